#pragma once
// The download protocol: link set-up, negotiation with the remote, and the
// transfer of the prepared bytes in packets and blocks. One link at a time
// per engine. The meet and transfer threads are joined: stopping the engine
// returns only when its thread has ended, which every wait's bound makes
// quick.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kv_tty.h"

namespace kelvarin {

enum ProtocolEvent : uint8_t {
  peOpened = 0, peListening = 1, peFinished = 2, peAborted = 3, peDetected = 4, peAccepted = 5,
  peStop = 6, peError = 7, peDecision = 8, peSend = 9, peSendNext = 10, peProgress = 11,
  peSendStart = 12, peComplete = 13, peRadioConnecting = 14, peRadioConnected = 15, peRadioError = 16,
};

struct QuordaPort;
using QuordaCallback = void (*)(QuordaPort* record, int event);

// The port record. The host and the engine's thread share it: `state`,
// `handle`, `mode` and the progress fields are atomic; the rest is written
// by the host before the thread starts or by the thread before the event
// that hands it to the host's callback.
struct QuordaPort {
  int32_t port = 0;
  const char* deviceText = nullptr;
  int32_t dataBits = 8;
  char parity = 'N';
  int32_t stopBits = 1;
  uint32_t ttyFlags = 0;
  int32_t baud = 19200;
  int32_t charsPerSecond = 0;
  std::atomic<int32_t> handle{-1};
  std::atomic<uint8_t> state{0};
  uint16_t speedMask = 0;
  uint8_t model = 0, variant = 0, versionMajor = 0, versionMinor = 0;
  uint32_t typeMask = 0;
  uint32_t freeSize = 0;
  uint32_t size = 0;
  const uint8_t* data = nullptr;
  std::atomic<uint8_t> mode{0};
  std::atomic<int32_t> count{0};
  QuordaCallback callback = nullptr;
  std::atomic<float> percent{0};
  std::atomic<int32_t> secondsLeft{0};
  void* user = nullptr;  // the host's own pointer, for its callback
};

// Speed of each capability bit.
inline constexpr int32_t SpeedTable[14] = {2400,  4800,  9600,  19200,  38400,  44642,  52083,
                                           62500, 78125, 104167, 156250, 312500, 57600, 115200};

// Highest shared speed bit by the protocol's preference.
int baud_select(uint16_t mask);

// A packet as three host-order words; the kind is the low byte of word 0.
struct DownloadPacket {
  uint32_t word[3] = {};
  uint8_t kind() const { return static_cast<uint8_t>(word[0] & 0xFF); }
};

// The Siemens modem's command string with its "AT^SENB" code: the one the
// environment variable CORVANE_SIEMENS_SENB gives (four digits), else 6093.
std::string siemensCommands();
inline constexpr const char* kSiemensCodeVariable = "CORVANE_SIEMENS_SENB";

// Where the older build of the engine that Quorda exports behaves apart.
struct EngineOptions {
  // Events set `mode` to 5 (callback mode); Quorda's leave it alone and
  // hand every event, progress included, to the callback.
  bool callbackMode = true;
  // Modes whose transfer runs on a thread: 3, 4 and 5, or (Quorda) 3 and 4.
  bool threadInMode5 = true;
  // The 5 s pause before peComplete on the thread path.
  bool completePause = true;
  // Packets of other kinds than 0-3 are traced with their words (Quorda).
  bool traceUnknownKinds = false;
  // The pause after the DECT base station's "EXIT".
  unsigned dectExitPauseMs = 1000;
};

class ProtocolEngine {
 public:
  explicit ProtocolEngine(TtyLayer& tty, EngineOptions options = {}) : tty_(tty), options_(options) {}
  ~ProtocolEngine();
  ProtocolEngine(const ProtocolEngine&) = delete;
  ProtocolEngine& operator=(const ProtocolEngine&) = delete;

  int QuordaInitPort(QuordaPort& r);
  int QuordaPoll(int flag);
  uint8_t QuordaListen() const { return listen_.load(); }
  int QuordaMeet(QuordaPort& r);
  int QuordaGetState(const QuordaPort& r) const;
  // Writes peStop and joins the running thread (at once when called from
  // that thread, which ends by itself).
  int QuordaStopIt(QuordaPort& r);
  int QuordaClosePort(QuordaPort& r);
  int QuordaResetPort(QuordaPort& r);
  int QuordaLookupPorts(int32_t* list, int capacity) { return tty_.lookup_ports(list, capacity); }
  int QuordaTransfer(QuordaPort& r);

  // Joins a thread that has ended or is ending by itself.
  void join();
  bool onEngineThread() const;

  void quorda_notify(QuordaPort& r, int event);
  bool extendedRemote() const { return extended_; }

 private:
  int startThread(QuordaPort& r, void (ProtocolEngine::*body)(QuordaPort*));
  void meetThread(QuordaPort* r);
  void transferThread(QuordaPort* r);
  void transferSteps(QuordaPort& r);
  void radioMeet(QuordaPort& r, int slot);
  bool decide(QuordaPort& r, int slot);
  bool stopped(const QuordaPort& r) const { return r.state.load() == peStop; }
  // Sleeps, returning early (false) on a stop request.
  bool pause(const QuordaPort& r, unsigned ms);
  int poll_remote(QuordaPort& r, int slot);
  bool wait_sync(QuordaPort& r, int slot, bool& f5);
  int packet_write(int slot, QuordaPort& r, uint8_t* bytes);
  int packet_read(int slot, QuordaPort& r, uint8_t* bytes);
  int packet_send(QuordaPort& r, int slot, DownloadPacket& p);
  int packet_receive(QuordaPort& r, int slot, DownloadPacket& p);
  int receive_status(QuordaPort& r, int slot, uint16_t& status);
  void packet_trace(const QuordaPort& r, const DownloadPacket& p, bool sent);
  void storeHello(QuordaPort& r, const DownloadPacket& p);
  bool waitDecision(QuordaPort& r);
  bool sendByte(QuordaPort& r, int slot, uint8_t b);
  bool closingExchange(QuordaPort& r, int slot);
  void show_progress(QuordaPort& r, uint32_t size, uint32_t sent);
  int sendData(QuordaPort& r, bool threadPath, uint32_t& sum);
  bool radioLink() const { return siemens_ || hoeftWessel_; }

  // radio links
  int radio_modem_command(int slot, int start, QuordaPort& r);
  int dect_base_setup(int slot, const std::string& id, QuordaPort& r);
  int dect_ping(QuordaPort& r, int slot);
  int dect_echo(QuordaPort& r, int slot);
  bool writeAll(int slot, const std::string& text);
  bool readAnswer(int slot, uint8_t (&answer)[6], int tries, unsigned pauseMs);
  void radioEnd(QuordaPort& r, bool ok);

  TtyLayer& tty_;
  const EngineOptions options_;
  std::mutex threadMutex_;
  std::thread thread_;
  // Threads that started a successor from their own callback; joined later
  // from another thread.
  std::vector<std::thread> retired_;
  std::atomic<std::thread::id> threadId_{};
  QuordaPort* running_ = nullptr;  // the record of the latest thread

  bool siemens_ = false, hoeftWessel_ = false, noPoll_ = false, usb_ = false;
  std::atomic<uint8_t> pollFlag_{0};
  std::atomic<uint8_t> listen_{0};
  bool extended_ = false;
  uint16_t hostMask_ = 0;
  bool syncF5_ = false;
};

}  // namespace kelvarin
