#pragma once
// FTDI USB serial devices (the USB radio base stations): the D2XX calls the
// serial backend needs, over libftdi1 loaded at run time. Without
// "libftdi1.so.2" (or with one that lacks a needed function) there are no
// devices and every open fails with Status::LibraryMissing; nothing is
// printed. Tests install a driver of their own (installDriver, fake.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line.h"

namespace ftd2xx {

enum class Status {
  Ok = 0,
  InvalidHandle,     // the device is closed
  DeviceNotFound,    // no device at that index or with that serial number
  DeviceNotOpened,   // the device is there but would not open (in use, no access)
  IoError,           // a transfer or a setting failed on the bus
  InvalidParameter,  // a setting the chip cannot make (5 or 6 data bits, speed 0)
  LibraryMissing,
};

struct DeviceInfo {
  std::string description;   // the USB product string
  std::string serialNumber;
  bool operator==(const DeviceInfo&) const = default;
};

// One open device as a driver offers it. Reads never wait longer than the
// chip's latency; Device builds the timeouts on top. Results: 0 (or a byte
// count) for success, a negative driver error code for failure.
class Link {
 public:
  virtual ~Link() = default;
  virtual int setBaudRate(uint32_t baud) = 0;
  virtual int setLineProperty(uint8_t dataBits, serial::StopBits stop, serial::Parity parity, bool breakOn) = 0;
  virtual int setFlowControl(serial::Flow flow, uint8_t xon, uint8_t xoff) = 0;
  virtual int setDtr(bool on) = 0;
  virtual int setRts(bool on) = 0;
  virtual int setLatencyTimer(uint8_t ms) = 0;
  virtual int setWriteTimeout(uint32_t ms) = 0;
  virtual int readAvailable(uint8_t* buffer, std::size_t count) = 0;
  virtual int write(const uint8_t* buffer, std::size_t count) = 0;
  virtual int purge(bool input, bool output) = 0;
  virtual std::string errorText(int code) = 0;
};

class Driver {
 public:
  virtual ~Driver() = default;
  // The devices in index order; nullopt when the list cannot be read.
  virtual std::optional<std::vector<DeviceInfo>> listDevices() = 0;
  // Opens the device at `index` of the list; null with `status` set on failure.
  virtual std::unique_ptr<Link> open(std::size_t index, Status& status) = 0;
};

// The driver in use: the one installed, else libftdi1 (null when the
// library or one of its functions is missing).
std::shared_ptr<Driver> driver();
// Replaces the driver for the whole process until removeDriver; a null
// driver plays a machine without the library. Devices opened before keep
// the driver they were opened with.
void installDriver(std::shared_ptr<Driver> driver);
void removeDriver();

// The devices attached; nullopt when the library is missing or the list
// cannot be read.
std::optional<std::vector<DeviceInfo>> listDevices();

enum class Purge { Input, Output, Both };

// One open device; used by one thread at a time.
class Device {
 public:
  // The device at a position of the list (what the backend's slot index
  // names), or the one with this serial number.
  static std::unique_ptr<Device> openByIndex(std::size_t index, Status& status);
  static std::unique_ptr<Device> openBySerialNumber(std::string_view serialNumber, Status& status);

  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Speed, word length, parity, stop bits and flow control, all applied at
  // every call (XON/XOFF limits have no meaning on the chip; its own are used).
  Status setLine(const serial::LineSettings& line);
  Status setBaudRate(uint32_t baud);
  const serial::LineSettings& line() const { return line_; }
  // read waits up to readMs for the whole count (0: only what is there);
  // write hands each transfer up to writeMs (0: the driver's own bound).
  Status setTimeouts(uint32_t readMs, uint32_t writeMs);
  Status setLatencyTimer(uint8_t ms);
  Status setDtr(bool on);
  Status setRts(bool on);
  Status setBreak(bool on);

  Status read(uint8_t* buffer, std::size_t count, std::size_t& got);
  Status write(const uint8_t* buffer, std::size_t count, std::size_t& written);
  // Bytes received and not yet read.
  Status queueStatus(std::size_t& inputBytes);
  Status purge(Purge which);

  // Closing twice is harmless; every call afterwards gives InvalidHandle.
  void close();
  bool isOpen() const { return link_ != nullptr; }

  // The driver's error code of the latest failure and its text (the
  // stand-in for the D2XX last-error query).
  int lastError() const { return lastError_; }
  const std::string& lastErrorText() const { return lastErrorText_; }

 private:
  Device(std::shared_ptr<Driver> driver, std::unique_ptr<Link> link);
  Status check(int result);
  Status pullInput();

  std::shared_ptr<Driver> driver_;
  std::unique_ptr<Link> link_;
  serial::LineSettings line_;
  bool breakOn_ = false;
  uint32_t readTimeoutMs_ = 0;
  std::vector<uint8_t> pending_;  // read from the chip, not yet by the caller
  int lastError_ = 0;
  std::string lastErrorText_;
};

}  // namespace ftd2xx
