#pragma once
// One serial device opened for exclusive use, raw, with bounded waits.
//
// The device is opened non-blocking and all waits are poll() timeouts.
// Speeds are set through termios2 (BOTHER), so the protocol's non-standard
// speeds (44642, 52083, 62500 ...) work wherever the driver can make them.
// Failures return false or -1 and leave the errno value in lastError().
#include <cstddef>
#include <cstdint>
#include <string>

#include "line.h"

namespace serial {

enum class Purge { Input, Output, Both };

class Port {
 public:
  Port() = default;
  ~Port();
  Port(Port&& other) noexcept;
  Port& operator=(Port&& other) noexcept;
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;

  // Opens the device for reading and writing, not as a controlling tty,
  // closed on exec, and exclusively: a second open of the same device fails
  // with EBUSY while this one is open, for this process and others (TIOCEXCL,
  // and an advisory lock that also holds against root, whom TIOCEXCL lets
  // through). The line is made raw, 9600 8N1 without flow control, with the
  // modem lines ignored for reading (CLOCAL) until setLine. Fails when a
  // port is already open on this object.
  bool open(const std::string& path);
  // The device of a COM port number by the map in force (ports.h); ENOENT
  // when the map has none.
  bool openCom(int comNumber);
  // Safe on a closed port.
  void close();
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Speed, data bits (5-8), parity (mark and space through CMSPAR), stop
  // bits (one and a half is asked for as two, which the UART turns into one
  // and a half at 5 data bits) and flow control. EINVAL for a speed of 0 or
  // data bits outside 5-8.
  bool setLine(const LineSettings& line);
  const LineSettings& line() const { return line_; }

  // Reads until `count` bytes have come or `timeoutMs` has passed; returns
  // the bytes read (0 when nothing came in time) or -1 on an error before
  // any byte came. 0 ms takes only what is already there.
  int read(uint8_t* buffer, std::size_t count, int timeoutMs);
  // Writes until all `count` bytes are taken or `timeoutMs` has passed;
  // returns the bytes written or -1 on an error before any byte went.
  int write(const uint8_t* buffer, std::size_t count, int timeoutMs);

  // Waits until the driver has sent everything written (tcdrain).
  bool drain();
  // Drops what is queued in the given direction (tcflush).
  bool purge(Purge which);

  // Modem lines and break. A pseudo-terminal has no modem lines: DTR and
  // RTS fail there with ENOTTY.
  bool setDtr(bool on);
  bool setRts(bool on);
  bool setBreak(bool on);

  // Bytes waiting in the input queue / still in the output queue; -1 on failure.
  int inputQueued();
  int outputQueued();

  int lastError() const { return lastError_; }

 private:
  bool fail(int error);
  template <typename Io>
  int transfer(Io io, short events, std::size_t count, int timeoutMs);

  int fd_ = -1;
  std::string path_;
  LineSettings line_;
  int lastError_ = 0;
};

}  // namespace serial
