/*
 * Opens, drives and closes serial lines by slot number, passing each operation on to the COM or
 * the FTDI backend chosen when the slot was opened. tty_open checks and stores the line settings,
 * and tty_write later reads them to frame each transfer with RTS, a break and delays. Open, close,
 * read, write and ioctl hold one mutex for their whole run, pauses included, so a slow transfer on
 * one slot holds up the others. All slots share a single trace file.
 */
#include "kv_tty.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "ftd2xx.h"
#include "kv_clock.h"
#include "port.h"
#include "ports.h"

namespace kelvarin {

namespace {

constexpr uint32_t kSpeeds[] = {50,    75,    110,   134,   150,   200,   300,    600,    1200,
                                1800,  2400,  3600,  4800,  7200,  9600,  19200,  38400,  44642,
                                52083, 57600, 62500, 78125, 104167, 115200, 156250, 312500};

constexpr char kOpenBanner[] = "\n*** Open connection to device ***\n";
constexpr char kCloseBanner[] = "\n*** Close connection to device ***\n";
constexpr char kReadError[] = "\n!!! ERROR: Reading from device !!!\n";
constexpr char kWriteError[] = "\n!!! ERROR: Writing to device !!!\n";

void pauseMs(uint32_t ms) {
  if (ms > 0) engineClock().sleepMs(ms);
}

void systemError(const char* what, int error) { std::fprintf(stderr, "%s: %s\n", what, std::strerror(error)); }

}  // namespace

int port_to_slot(int32_t port) {
  if (port >= 1 && port <= 256) return port - 1;
  if (port >= 2049 && port <= 2304) return port - 1793;
  return -1;
}

bool speedAccepted(uint32_t baud) { return std::find(std::begin(kSpeeds), std::end(kSpeeds), baud) != std::end(kSpeeds); }

TtyLayer::TtyLayer() : com_(makeComBackend()), ftdi_(makeFtdiBackend()) {}

TtyLayer::~TtyLayer() {
  // The slots are closed while the backends still exist, which also lowers DTR where the open
  // raised it and writes the trace's close banner.
  for (int i = 0; i < kTtySlots; ++i)
    if (slotOpen_[i]) tty_close(i);
  stopTracing();
}

void TtyLayer::setTraceFolder(std::string folder) {
  std::lock_guard lock(mutex_);
  traceFolder_ = std::move(folder);
}

bool TtyLayer::slotValid(int slot) const { return slot >= 0 && slot < kTtySlots && slotOpen_[slot]; }

PortBackend& TtyLayer::backendFor(int slot, const char* deviceText) {
  return (deviceText || slot >= kBackendSlots) ? *ftdi_ : *com_;
}

void TtyLayer::stopTracing() {
  if (trace_) std::fclose(trace_);
  trace_ = nullptr;
}

// A failed trace write stops tracing; the device operation's result stands.
bool TtyLayer::traceWrite(const char* what, const void* data, std::size_t size) {
  if (!trace_) return false;
  if (std::fwrite(data, 1, size, trace_) == size && std::fflush(trace_) == 0) return true;
  systemError(what, errno);
  stopTracing();
  return false;
}

// While a trace runs, the traffic of every open slot goes into it, whether or not that slot asked
// for tracing. Empty reads leave no mark. A marker is written only when the direction changes:
// reads of "a" and "b" and a write of "c" give "\n<<< ab\n>>> c".
void TtyLayer::traceRun(int direction, const uint8_t* buffer, int result, const char* errorRecord,
                        const char* errorName) {
  if (!trace_ || result == 0) return;
  if (result < 0) {
    traceWrite(errorName, errorRecord, std::strlen(errorRecord));
    return;
  }
  if (direction_ != direction) {
    const char* marker = direction == 0 ? "\n<<< " : "\n>>> ";
    if (!traceWrite("fwrite newline", marker, 5)) return;
    direction_ = direction;
  }
  traceWrite("fwrite buf", buffer, static_cast<std::size_t>(result));
}

// Returns the slot, or -1 for a bad port, a slot already open, a bad setting or a backend that
// fails to open. Even a call that returns -1 ends a running trace, as that comes before the
// checks.
int TtyLayer::tty_open(int32_t port, const char* deviceText, uint32_t baud, int dataBits, char parity, int stopBits,
                       uint32_t flags) {
  std::lock_guard lock(mutex_);
  // The trace of an earlier open is given up; its close banner came with its close.
  if (trace_) stopTracing();
  const int slot = port_to_slot(port);
  if (slot < 0 || slotOpen_[slot]) return -1;
  const char p = static_cast<char>(std::toupper(static_cast<unsigned char>(parity)));
  const char* parities = "NOEMS";
  // strchr would find the string's terminator for a zero parity and give index 5, past the end of
  // the code table; hence the test of p.
  const char* at = p ? std::strchr(parities, p) : nullptr;
  if (!speedAccepted(baud) || dataBits < 5 || dataBits > 8 || !at || (stopBits != 1 && stopBits != 2)) return -1;
  static constexpr uint8_t kParityCodes[] = {0x00, 0x08, 0x18, 0x28, 0x38};
  TtySlot& s = slots_[slot];
  // The reset drops delays and a reply wait left by an earlier use of the slot, so tty_ioctl has
  // to set them after each open.
  s = TtySlot{};
  s.baud = baud;
  s.wordCode = static_cast<uint8_t>(dataBits - 5);
  s.stopCode = stopBits == 2 ? 0x04 : 0x00;
  s.parityCode = kParityCodes[at - parities];
  if (flags & ttyBreakFrame) {
    // Counts the start bit as well, and the result is ten character times in milliseconds. 8N1 at
    // 9600 has 10 bits, so 100000 / 9600 gives 10; at 115200 the division gives 0 and the minimum
    // of 1 applies.
    const uint32_t bits = static_cast<uint32_t>(dataBits + (p != 'N' ? 1 : 0) + stopBits + 1);
    s.breakTime = std::max<uint32_t>(1, bits * 10000 / baud);
  }
  s.flags = flags;
  // One value is kept even if several bits are set: hardware flow wins over XON/XOFF, and that
  // over RTS framing.
  s.handshake = (flags & ttyHardwareFlow) ? 2 : (flags & ttyXonXoff) ? 1 : (flags & ttyRtsFrame) ? 4 : 0;

  const bool ftdi = deviceText || slot >= kBackendSlots;
  PortBackend& backend = backendFor(slot, deviceText);
  const int index = ftdi ? slot - kBackendSlots : slot;
  if (backend.open(index, deviceText, s) < 0) return -1;
  slotOpen_[slot] = true;
  slotFtdi_[slot] = ftdi;
  backend.control(index, kPurgeAll);
  if (flags & ttyDtrOnOpen) {
    backend.control(index, kDtrOn);
    pauseMs(100);
  }
  if (flags & ttyTrace) {
    const std::string path = (traceFolder_.empty() ? std::string() : traceFolder_ + "/") + "tty.log";
    // Never through a symbolic link: the log is ours, not what a link points at.
    const int mode = tracedBefore_ ? (O_WRONLY | O_CREAT | O_APPEND) : (O_WRONLY | O_CREAT | O_TRUNC);
    const int fd = ::open(path.c_str(), mode | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, tracedBefore_ ? "ab" : "wb") : nullptr;
    // A log that can't be opened is reported but doesn't fail the open; the slot works untraced.
    if (!file) {
      systemError("fopen logfile", errno);
      if (fd >= 0) ::close(fd);
    } else {
      trace_ = file;
      tracedBefore_ = true;
      // Neither 2 nor the 3 set at close is a transfer direction, so the first read or write after
      // a banner gets its marker.
      if (traceWrite("fwrite T_LOG_OPEN", kOpenBanner, sizeof kOpenBanner - 1)) direction_ = 2;
    }
  }
  return slot;
}

int TtyLayer::tty_close(int slot) {
  std::lock_guard lock(mutex_);
  if (!slotValid(slot)) return -1;
  PortBackend& backend = slotFtdi_[slot] ? *ftdi_ : *com_;
  const int index = slotFtdi_[slot] ? slot - kBackendSlots : slot;
  if (slots_[slot].flags & ttyDtrOnOpen) backend.control(index, kDtrOff);
  if ((slots_[slot].flags & ttyTrace) && trace_) {
    if (traceWrite("fwrite T_LOG_CLOSE", kCloseBanner, sizeof kCloseBanner - 1)) direction_ = 3;
    stopTracing();
  }
  // The slot is given free even if the backend's close then reports an error.
  slotOpen_[slot] = false;
  return backend.close(index);
}

int TtyLayer::tty_read(int slot, uint8_t* buffer, std::size_t count) {
  std::lock_guard lock(mutex_);
  if (!slotValid(slot)) {
    std::fputs("tty_read: Error\n", stderr);
    return -1;
  }
  PortBackend& backend = slotFtdi_[slot] ? *ftdi_ : *com_;
  const int result = backend.read(backendIndex(slot), buffer, count);
  traceRun(0, buffer, result, kReadError, "fwrite T_LOG_READ_ERROR");
  return result;
}

// The order is RTS on, delay, break, data, drain, delay, RTS off. The drain has to come before RTS
// is dropped, or the line could be released with bytes still queued.
int TtyLayer::tty_write(int slot, const uint8_t* buffer, std::size_t count) {
  std::lock_guard lock(mutex_);
  if (!slotValid(slot)) {
    std::fputs("tty_write: Error\n", stderr);
    return -1;
  }
  TtySlot& s = slots_[slot];
  PortBackend& backend = slotFtdi_[slot] ? *ftdi_ : *com_;
  const int index = backendIndex(slot);
  if (s.flags & ttyRtsFrame) {
    backend.control(index, kRtsOn);
    pauseMs(s.preDelay);
  }
  if (s.flags & ttyBreakFrame) {
    backend.control(index, kBreakOn);
    pauseMs(s.breakTime);
    backend.control(index, kBreakOff);
  }
  const int result = backend.write(index, buffer, count);
  if (!(s.flags & ttyNoDrain)) backend.control(index, kDrain);
  if (s.flags & ttyRtsFrame) {
    pauseMs(s.postDelay);
    backend.control(index, kRtsOff);
  }
  // replyWait goes in as a limit and comes out as the milliseconds waited. With 500 set and input
  // after 20 rounds it becomes 20, which control 113 returns and clears. Without that call, 20 is
  // the limit for the next write. A queue query that fails counts as an empty queue.
  if (s.replyWait > 0) {
    uint32_t waited = 0;
    while (backend.control(index, kInputQueue) < 1 && waited < s.replyWait) {
      engineClock().sleepMs(1);
      ++waited;
    }
    s.replyWait = waited;
  }
  traceRun(1, buffer, result, kWriteError, "fwrite T_LOG_WRITE_ERROR");
  return result;
}

int TtyLayer::tty_ioctl(int slot, int control, uint32_t argument) {
  std::lock_guard lock(mutex_);
  int result = -1;
  if (slotValid(slot)) {
    TtySlot& s = slots_[slot];
    PortBackend& backend = slotFtdi_[slot] ? *ftdi_ : *com_;
    const int index = backendIndex(slot);
    switch (control) {
      case 101: s.preDelay = argument; result = 0; break;
      case 102: s.postDelay = argument; result = 0; break;
      case 103: result = backend.control(index, kInputQueue); break;
      case 104: result = backend.control(index, kOutputQueue); break;
      case 105: result = backend.control(index, kDtrOn); break;
      case 106: result = backend.control(index, kDtrOff); break;
      case 107: result = backend.control(index, kRtsOn); break;
      case 108: result = backend.control(index, kRtsOff); break;
      case 109: result = backend.control(index, kBreakOn); break;
      case 110: result = backend.control(index, kBreakOff); break;
      case 111: result = -1; break;
      case 112: s.replyWait = argument; result = 0; break;
      case 113: result = static_cast<int>(s.replyWait); s.replyWait = 0; break;
      case 115: s.breakTime = argument; result = 0; break;
      default: result = -1;
    }
  }
  // The message covers every negative result, so it also appears for a closed slot or a control
  // the backend refused.
  if (result < 0) std::printf("*** ioctl %d not implemented\n", control);
  return result;
}

// Returns the number of entries found, without the -1 fill. With capacity 512, COM3 and COM5 give
// 2 and 4, the next 256 entries become -1, and a base station at device index 1 then overwrites
// the first of these with 2049.
int TtyLayer::lookup_ports(int32_t* list, int capacity, bool probe) {
  if (!list || capacity <= 0) return 0;
  int n = 0;
  for (int com : serial::listPorts()) {
    // The limit of 256 COM entries leaves room for the fill below: at most 256 entries plus
    // capacity - 256 fit the list exactly.
    if (n >= std::min(capacity, kBackendSlots)) break;
    if (probe) {
      if (com > capacity) break;  // the names tried go up to the capacity
      serial::Port port;
      if (!port.openCom(com)) continue;
      port.close();
      if (com < 10)
        std::printf("Found serial port: COM%d\n", com);
      else
        std::printf("Found serial port: \\\\.\\COM%d\n", com);
    }
    list[n++] = com - 1;
  }
  if (capacity > kBackendSlots) {
    const int usbCapacity = capacity - kBackendSlots;
    for (int i = 0; i < usbCapacity; ++i) list[n + i] = -1;
    std::optional<std::vector<ftd2xx::DeviceInfo>> devices = ftd2xx::listDevices();
    if (devices) {
      const int last = std::min({usbCapacity, kBackendSlots, static_cast<int>(devices->size())});
      for (int i = 0; i < last; ++i)
        if ((*devices)[i].description == kBaseStationDescription) list[n++] = 2048 + i;
    }
  }
  return n;
}

}  // namespace kelvarin
