#pragma once
// The tty layer of the download engine: 512 numbered port slots over two
// backends (COM ports on platform/serial, FTDI USB base stations on
// platform/ftd2xx) behind one small interface, the framing options of a
// write, and the trace file "tty.log".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace kelvarin {

// Option bits of tty_open.
inline constexpr uint32_t ttyRtsFrame = 0x01;
inline constexpr uint32_t ttyDtrOnOpen = 0x02;
inline constexpr uint32_t ttyHardwareFlow = 0x04;
inline constexpr uint32_t ttyXonXoff = 0x08;
inline constexpr uint32_t ttyBreakFrame = 0x10;
inline constexpr uint32_t ttyNoDrain = 0x20;
inline constexpr uint32_t ttyTrace = 0x40;
inline constexpr uint32_t ttyOwnSpeedMask = 0x80;

inline constexpr int kTtySlots = 512;
inline constexpr int kBackendSlots = 256;

struct TtySlot {
  uint32_t baud = 0;
  uint8_t wordCode = 0;
  uint8_t stopCode = 0;
  uint8_t parityCode = 0;
  uint8_t handshake = 0;
  uint32_t flags = 0;
  uint32_t preDelay = 0;
  uint32_t postDelay = 0;
  uint32_t breakTime = 0;
  uint32_t replyWait = 0;
};

// Backend control codes.
enum BackendControl {
  kDrain = 1, kDtrOn = 2, kDtrOff = 3, kRtsOn = 4, kRtsOff = 5, kBreakOn = 6, kBreakOff = 7,
  kPurgeAll = 9, kPurgeReads = 10, kPurgeWrites = 11, kInputQueue = 12, kOutputQueue = 13,
  kSwapMarkSpace = 17,
};

// One kind of port: five operations on a backend index 0-255.
class PortBackend {
 public:
  virtual ~PortBackend() = default;
  virtual int open(int index, const char* deviceText, const TtySlot& slot) = 0;
  virtual int close(int index) = 0;
  virtual int read(int index, uint8_t* buffer, std::size_t count) = 0;
  virtual int write(int index, const uint8_t* buffer, std::size_t count) = 0;
  virtual int control(int index, int code) = 0;
};

std::unique_ptr<PortBackend> makeComBackend();
std::unique_ptr<PortBackend> makeFtdiBackend();

// The FTDI description every base-station slot holds.
inline constexpr const char* kBaseStationDescription = "Pavix Base Station";

// Slot of a port number: 1-256 -> 0-255, 2049-2304 -> 256-511, else -1.
int port_to_slot(int32_t port);
// The speeds a line may run at.
bool speedAccepted(uint32_t baud);

class TtyLayer {
 public:
  TtyLayer();
  ~TtyLayer();

  int tty_open(int32_t port, const char* deviceText, uint32_t baud, int dataBits, char parity, int stopBits,
               uint32_t flags);
  int tty_close(int slot);
  int tty_read(int slot, uint8_t* buffer, std::size_t count);
  int tty_write(int slot, const uint8_t* buffer, std::size_t count);
  int tty_ioctl(int slot, int control, uint32_t argument = 0);
  // Entries hold port number - 1: COM ports, then (capacity above 256) the
  // FTDI base stations as 2048 + index after capacity - 256 entries of -1.
  // With `probe`, a COM port counts only when it opens (and is closed again
  // at once), each found one reported on standard output.
  int lookup_ports(int32_t* list, int capacity, bool probe = false);

  const TtySlot& slot(int index) const { return slots_[index]; }

  // Where "tty.log" is written; the current folder unless set.
  void setTraceFolder(std::string folder);

 private:
  bool slotValid(int slot) const;
  PortBackend& backendFor(int slot, const char* deviceText);
  int backendIndex(int slot) const { return slot < kBackendSlots ? slot : slot - kBackendSlots; }
  void traceRun(int direction, const uint8_t* buffer, int result, const char* errorRecord,
                const char* errorName);
  bool traceWrite(const char* what, const void* data, std::size_t size);
  void stopTracing();

  std::recursive_mutex mutex_;
  TtySlot slots_[kTtySlots];
  bool slotOpen_[kTtySlots] = {};
  bool slotFtdi_[kTtySlots] = {};
  std::unique_ptr<PortBackend> com_;
  std::unique_ptr<PortBackend> ftdi_;
  std::FILE* trace_ = nullptr;
  int direction_ = 3;
  bool tracedBefore_ = false;
  std::string traceFolder_;
};

}  // namespace kelvarin
