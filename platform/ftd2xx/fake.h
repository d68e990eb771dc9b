#pragma once
// A driver that plays FTDI devices without hardware. A test installs it
// (installDriver), adds devices, plays the far end (feed, onWrite) and looks
// at what the host set and sent. Safe to use from the host's threads and
// the test's thread at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ftd2xx.h"

namespace ftd2xx {

class FakeDevice {
 public:
  FakeDevice(std::string description, std::string serialNumber);

  DeviceInfo info() const { return info_; }

  // Bytes the host will read.
  void feed(std::string_view bytes);
  // What the host wrote since the last call.
  std::string takeWritten();
  // Called after every write of the host, outside the device's lock, with
  // the bytes of that write; it may feed an answer.
  void setOnWrite(std::function<void(FakeDevice&, std::string_view)> handler);

  // Failures to play: the open is refused (the device is in use elsewhere),
  // and every later transfer or setting fails with this driver error code
  // (0 for none).
  void setRefuseOpen(bool refuse);
  void setFailure(int code);

  struct State {
    bool open = false;
    int opens = 0;
    uint32_t baud = 0;
    uint8_t dataBits = 8;
    serial::Parity parity = serial::Parity::None;
    serial::StopBits stopBits = serial::StopBits::One;
    bool breakOn = false;
    serial::Flow flow = serial::Flow::None;
    uint8_t xonChar = 0, xoffChar = 0;
    bool dtr = false, rts = false;
    uint8_t latencyMs = 16;  // the chip's own default
    uint32_t writeTimeoutMs = 0;
    // Every call of the host in order, e.g. "open", "baud 19200",
    // "line 8 N 1", "line 8 N 1 break", "flow none", "dtr 1", "rts 0",
    // "latency 1", "timeout 0", "purge in", "purge out", "close".
    std::vector<std::string> calls;
  };
  State state() const;

 private:
  friend class FakeLink;
  friend class FakeDriver;

  const DeviceInfo info_;
  mutable std::mutex mutex_;
  State state_;
  std::string toHost_;
  std::string fromHost_;
  bool refuseOpen_ = false;
  int failure_ = 0;
  std::function<void(FakeDevice&, std::string_view)> onWrite_;
};

class FakeDriver final : public Driver {
 public:
  // Devices are listed in the order they were added.
  std::shared_ptr<FakeDevice> add(std::string description, std::string serialNumber);
  // The device list cannot be read (the USB system is not there).
  void setListFails(bool fails);

  std::optional<std::vector<DeviceInfo>> listDevices() override;
  std::unique_ptr<Link> open(std::size_t index, Status& status) override;

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<FakeDevice>> devices_;
  bool listFails_ = false;
};

}  // namespace ftd2xx
