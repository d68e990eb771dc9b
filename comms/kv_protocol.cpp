#include "kv_protocol.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "kv_clock.h"

namespace kelvarin {

namespace {

constexpr int kWriteCountdown = 1000;
constexpr int kReadCountdown = 15000;
constexpr int kSyncTries = 15000;
constexpr uint16_t kUsbMask = 0x3FBF;
constexpr uint16_t kSerialMask = 0x301F;
constexpr uint32_t kLoadCommand = 0x9E3F00;
constexpr uint32_t kExtendedLoadCommand = 0x20000;
constexpr uint32_t kExtendedBit = 0x800000;

void sleepMs(unsigned ms) { engineClock().sleepMs(ms); }

std::FILE* reportStream(const QuordaPort& r) {
  const uint8_t mode = r.mode.load();
  return mode == 1 ? stdout : mode == 2 ? stderr : nullptr;
}

const char* traceName(uint8_t kind) {
  static const char* const names[] = {"+LOAD", "+STAT", "+CRC ", "+CONF"};
  return kind < 4 ? names[kind] : nullptr;
}

// The progress line of the console modes; one per process.
std::mutex progressLineMutex;
std::string progressLine;

}  // namespace

int baud_select(uint16_t mask) {
  if (mask == 0) return 3;
  int top = 15;
  while (!(mask & (1u << top))) --top;
  if (top == 13) return (mask & (1u << 11)) ? 11 : (mask & (1u << 10)) ? 10 : 13;
  if (top == 12) {
    for (int bit : {11, 10, 9, 8, 7})
      if (mask & (1u << bit)) return bit;
    return 12;
  }
  return top;
}

// A thread still running when the engine goes is stopped, never waited for
// without end.
ProtocolEngine::~ProtocolEngine() {
  {
    std::lock_guard lock(threadMutex_);
    if (thread_.joinable() && running_) running_->state.store(peStop);
  }
  join();
}

// Joins outside the lock: the thread joined may be starting a successor.
void ProtocolEngine::join() {
  std::vector<std::thread> ending;
  {
    std::lock_guard lock(threadMutex_);
    const auto self = std::this_thread::get_id();
    for (auto it = retired_.begin(); it != retired_.end();) {
      if (it->get_id() != self) {
        ending.push_back(std::move(*it));
        it = retired_.erase(it);
      } else {
        ++it;
      }
    }
    if (thread_.joinable() && thread_.get_id() != self) ending.push_back(std::move(thread_));
  }
  for (std::thread& t : ending) t.join();
}

bool ProtocolEngine::onEngineThread() const { return threadId_.load() == std::this_thread::get_id(); }

void ProtocolEngine::quorda_notify(QuordaPort& r, int event) {
  if (event >= peProgress) {
    if ((r.mode.load() == 5 || !options_.callbackMode) && r.callback) r.callback(&r, event);
    return;
  }
  r.state.store(static_cast<uint8_t>(event));
  if (options_.callbackMode) r.mode.store(5);
  if (r.callback) r.callback(&r, event);
}

bool ProtocolEngine::pause(const QuordaPort& r, unsigned ms) {
  while (ms > 0) {
    if (stopped(r)) return false;
    const unsigned step = ms < 10 ? ms : 10;
    sleepMs(step);
    ms -= step;
  }
  return !stopped(r);
}

int ProtocolEngine::QuordaInitPort(QuordaPort& r) {
  pollFlag_ = 0;
  listen_ = 0;
  siemens_ = hoeftWessel_ = noPoll_ = usb_ = false;
  const int32_t bits = r.port - 1;
  auto strip = [&](int32_t b) { r.port = ((r.port - 1) & ~b) + 1; };
  if ((bits & 0x300) == 0x300) {
    noPoll_ = true;
    strip(0x300);
  } else if (bits & 0x100) {
    siemens_ = true;
    strip(0x100);
  } else if (bits & 0x200) {
    hoeftWessel_ = true;
    strip(0x200);
  } else if (bits & 0x400) {
    noPoll_ = true;
    strip(0x400);
  } else if (bits & 0x800) {
    usb_ = true;
  }
  hostMask_ = (r.ttyFlags & ttyOwnSpeedMask) ? r.speedMask : usb_ ? kUsbMask : kSerialMask;
  uint32_t flags = r.ttyFlags;
  if (hoeftWessel_ && !(r.data && r.size == 7 && std::memcmp(r.data, "octopus", 7) == 0)) flags |= ttyHardwareFlow;
  const char parity = static_cast<char>(std::toupper(static_cast<unsigned char>(r.parity)));
  const int slot = tty_.tty_open(r.port, r.deviceText, static_cast<uint32_t>(r.baud), r.dataBits, parity, r.stopBits,
                                 flags & ~ttyOwnSpeedMask);
  if (slot < 0) {
    if (std::FILE* out = reportStream(r)) std::fputs("cannot open port\n", out);
    return -1;
  }
  r.charsPerSecond = r.baud / (r.dataBits + r.stopBits + 1);
  r.handle.store(slot);
  quorda_notify(r, peOpened);
  return 0;
}

int ProtocolEngine::QuordaPoll(int flag) {
  pollFlag_ = flag ? 1 : 0;
  return 0;
}

int ProtocolEngine::startThread(QuordaPort& r, void (ProtocolEngine::*body)(QuordaPort*)) {
  join();
  std::lock_guard lock(threadMutex_);
  // Still joinable only when the caller is that thread (a host that starts
  // the transfer from its callback): it ends by itself.
  if (thread_.joinable()) retired_.push_back(std::move(thread_));
  running_ = &r;
  try {
    thread_ = std::thread([this, &r, body] {
      threadId_.store(std::this_thread::get_id());
      (this->*body)(&r);
    });
  } catch (const std::system_error&) {
    return -1;
  }
  return 0;
}

// The meeting is listening from here on: the state is set before the thread
// runs, so that a stop asked for at once (a port closed right after it was
// opened) is not overwritten by the thread's first step and then missed.
int ProtocolEngine::QuordaMeet(QuordaPort& r) {
  join();
  r.state.store(peListening);
  return startThread(r, &ProtocolEngine::meetThread);
}

int ProtocolEngine::QuordaGetState(const QuordaPort& r) const {
  const uint8_t s = r.state.load();
  return s <= peSendNext ? s : -1;
}

int ProtocolEngine::QuordaStopIt(QuordaPort& r) {
  r.state.store(peStop);
  if (!onEngineThread()) join();
  return 0;
}

int ProtocolEngine::QuordaClosePort(QuordaPort& r) {
  const int handle = r.handle.exchange(-1);
  return tty_.tty_close(handle);
}

int ProtocolEngine::QuordaResetPort(QuordaPort& r) {
  if (QuordaClosePort(r) == -1) return -1;
  return QuordaInitPort(r);
}

bool ProtocolEngine::sendByte(QuordaPort&, int slot, uint8_t b) { return tty_.tty_write(slot, &b, 1) == 1; }

int ProtocolEngine::poll_remote(QuordaPort& r, int slot) {
  if (stopped(r)) {
    quorda_notify(r, peAborted);
    return 2;
  }
  if (pollFlag_) sendByte(r, slot, 0xB6);
  sleepMs(10);
  uint8_t b = 0;
  if (tty_.tty_read(slot, &b, 1) != 1 || (b != 0xB6 && b != 0xD4 && b != 0x00)) return 1;
  sleepMs(10);
  if (b == 0x00) return 1;
  if (b == 0xB6) {
    listen_ = 1;
    return 0;
  }
  sendByte(r, slot, 0xD4);
  return 0;
}

bool ProtocolEngine::wait_sync(QuordaPort& r, int slot, bool& f5) {
  for (int tries = 0; tries < kSyncTries; ++tries) {
    if (stopped(r)) return false;
    uint8_t b = 0;
    const int n = tty_.tty_read(slot, &b, 1);
    if (n == 1 && (b == 0xE3 || b == 0xF5)) {
      sendByte(r, slot, b);
      f5 = b == 0xF5;
      return true;
    }
    if (n == 1 && b == 0x00) continue;
    sleepMs(10);
  }
  return false;
}

int ProtocolEngine::packet_write(int slot, QuordaPort& r, uint8_t* bytes) {
  bytes[0] = 0xA5;
  int countdown = kWriteCountdown;
  for (int i = 0; i < 12;) {
    if (countdown == 0 || stopped(r)) return 1;
    sleepMs(1);
    --countdown;
    if (tty_.tty_write(slot, bytes + i, 1) == 1) {
      countdown = kWriteCountdown;
      ++i;
    }
  }
  return 0;
}

int ProtocolEngine::packet_read(int slot, QuordaPort& r, uint8_t* bytes) {
  int countdown = kReadCountdown;
  for (int i = 0; i < 12;) {
    if (stopped(r) || countdown == 0) return 1;
    uint8_t b = 0;
    const int n = tty_.tty_read(slot, &b, 1);
    sleepMs(1);
    --countdown;
    if (n == 1 && (i > 0 || b == 0xA5)) {
      bytes[i++] = b;
      countdown = kReadCountdown;
    }
  }
  return 0;
}

void ProtocolEngine::packet_trace(const QuordaPort& r, const DownloadPacket& p, bool sent) {
  std::FILE* out = reportStream(r);
  if (!out) return;
  const char dir = sent ? '<' : '>';
  if (const char* name = traceName(p.kind()))
    std::fprintf(out, " %c %s %.7ld\n", dir, name, static_cast<long>(p.word[1]));
  else if (options_.traceUnknownKinds)
    std::fprintf(out, " %c ? [%08lX] [%08lX] [%08lX]\n", dir, static_cast<unsigned long>(p.word[0]),
                 static_cast<unsigned long>(p.word[1]), static_cast<unsigned long>(p.word[2]));
}

int ProtocolEngine::packet_send(QuordaPort& r, int slot, DownloadPacket& p) {
  packet_trace(r, p, true);
  uint8_t bytes[12];
  for (int w = 0; w < 3; ++w)
    for (int b = 0; b < 4; ++b) bytes[w * 4 + b] = static_cast<uint8_t>(p.word[w] >> (24 - 8 * b));
  std::memcpy(p.word, bytes, sizeof bytes);  // the words are left in wire order
  return packet_write(slot, r, bytes);
}

int ProtocolEngine::packet_receive(QuordaPort& r, int slot, DownloadPacket& p) {
  const uint8_t expected = p.kind();
  for (;;) {
    uint8_t bytes[12];
    if (packet_read(slot, r, bytes)) return 1;
    for (int w = 0; w < 3; ++w)
      p.word[w] = (uint32_t{bytes[w * 4]} << 24) | (uint32_t{bytes[w * 4 + 1]} << 16) |
                  (uint32_t{bytes[w * 4 + 2]} << 8) | bytes[w * 4 + 3];
    packet_trace(r, p, false);
    if (p.kind() == expected) return 0;
  }
}

int ProtocolEngine::receive_status(QuordaPort& r, int slot, uint16_t& status) {
  DownloadPacket p;
  p.word[0] = 1;
  if (packet_receive(r, slot, p)) return 1;
  status = static_cast<uint16_t>(p.word[1] & 0xFFFF);
  return 0;
}

void ProtocolEngine::storeHello(QuordaPort& r, const DownloadPacket& p) {
  r.typeMask = p.word[0] & 0xFFFFFF00u;
  r.freeSize = p.word[1];
  r.model = static_cast<uint8_t>(p.word[2] >> 24);
  r.variant = static_cast<uint8_t>(p.word[2] >> 16);
  r.versionMajor = static_cast<uint8_t>(p.word[2] >> 8);
  r.versionMinor = static_cast<uint8_t>(p.word[2]);
}

bool ProtocolEngine::waitDecision(QuordaPort& r) {
  quorda_notify(r, peDecision);
  sleepMs(50);
  while (r.state.load() == peDecision) sleepMs(2);
  return true;
}

void ProtocolEngine::radioMeet(QuordaPort& r, int slot) {
  std::FILE* out = reportStream(r);
  if (siemens_) {
    if (radio_modem_command(slot, 0, r) != 0) return;
  } else {
    const std::string id = r.data ? std::string(reinterpret_cast<const char*>(r.data), r.size) : std::string();
    if (dect_base_setup(slot, id, r) != 0) return;
    for (;;) {
      if (stopped(r)) return quorda_notify(r, peAborted);
      if (out) std::fputs("pinging\n", out);
      dect_ping(r, slot);
      if (out) std::fputs("listening\n", out);
      if (dect_echo(r, slot) == 0) break;
      if (out) std::fputs("failed\n", out);
    }
  }
  if (out) std::fputs("transmitting\n", out);
  DownloadPacket hello;
  if (packet_receive(r, slot, hello)) return quorda_notify(r, peError);
  storeHello(r, hello);
  extended_ = (hello.word[0] & kExtendedBit) != 0;
  if (!decide(r, slot)) return;
  DownloadPacket load;
  load.word[0] = kLoadCommand;
  load.word[1] = r.size;
  load.word[2] = 1;
  if (packet_send(r, slot, load)) return quorda_notify(r, peError);
  if (r.size != 0) {
    uint16_t status = 0;
    if (receive_status(r, slot, status) || status != 0) return quorda_notify(r, peError);
    if (receive_status(r, slot, status) || status != 3) return quorda_notify(r, peError);
  }
  quorda_notify(r, peFinished);
  sleepMs(50);
}

// After the hello: the host's decision, one send-next step for an extended
// remote, and peSend required. False when the thread is to end (the event
// has been raised).
bool ProtocolEngine::decide(QuordaPort& r, int slot) {
  if (stopped(r)) return quorda_notify(r, peAborted), false;
  waitDecision(r);
  if (extended_ && r.state.load() == peSendNext) {
    if (r.size == 0) return quorda_notify(r, peAborted), false;
    DownloadPacket next;
    next.word[0] = kLoadCommand;
    next.word[1] = r.size;
    next.word[2] = 1;
    if (packet_send(r, slot, next)) return quorda_notify(r, peError), false;
    DownloadPacket second;
    if (packet_receive(r, slot, second)) return quorda_notify(r, peError), false;
    storeHello(r, second);
    if (stopped(r)) return quorda_notify(r, peAborted), false;
    waitDecision(r);
  }
  if (r.state.load() != peSend) return quorda_notify(r, peAborted), false;
  return true;
}

void ProtocolEngine::meetThread(QuordaPort* rp) {
  QuordaPort& r = *rp;
  const int slot = r.handle.load();
  const int32_t port = r.port;
  const int dataBits = r.dataBits, stopBits = r.stopBits;
  const char parity = static_cast<char>(std::toupper(static_cast<unsigned char>(r.parity)));
  const uint32_t flags = r.ttyFlags & ~ttyOwnSpeedMask;
  extended_ = false;
  // QuordaMeet has stored peListening; a stop that came since stays, and the
  // poll below ends on it.
  if (stopped(r)) return quorda_notify(r, peAborted);
  if (options_.callbackMode) r.mode.store(5);
  if (r.callback) r.callback(&r, peListening);
  if (siemens_ || hoeftWessel_) return radioMeet(r, slot);
  if (!noPoll_) {
    for (int rc; (rc = poll_remote(r, slot)) != 0;)
      if (rc == 2) return;  // poll_remote has raised peAborted
    quorda_notify(r, peDetected);
    DownloadPacket speed;
    if (packet_receive(r, slot, speed)) return quorda_notify(r, peError);
    quorda_notify(r, peAccepted);
    sleepMs(50);
    r.speedMask = static_cast<uint16_t>(speed.word[1] & 0xFFFF);
    const uint16_t remoteMask = r.speedMask;
    speed.word[1] = hostMask_;
    if (packet_send(r, slot, speed)) return quorda_notify(r, peError);
    tty_.tty_close(slot);
    // Bits 14 and 15 name no speed: the shared mask is cut to the table.
    const int bit = baud_select(static_cast<uint16_t>(remoteMask & hostMask_ & 0x3FFF));
    r.baud = SpeedTable[bit];
    if (tty_.tty_open(port, r.deviceText, static_cast<uint32_t>(r.baud), dataBits, parity, stopBits, flags) != slot)
      return quorda_notify(r, peError);
  }
  r.charsPerSecond = r.baud / (dataBits + stopBits + 1);
  bool f5 = false;
  if (!wait_sync(r, slot, f5)) return quorda_notify(r, peError);
  syncF5_ = f5;
  DownloadPacket hello;
  if (packet_receive(r, slot, hello)) return quorda_notify(r, peError);
  storeHello(r, hello);
  extended_ = (hello.word[0] & kExtendedBit) != 0;
  if (!decide(r, slot)) return;
  if (r.size == 0) return quorda_notify(r, peAborted);
  DownloadPacket load;
  load.word[0] = !f5 ? 0 : extended_ ? kExtendedLoadCommand : kLoadCommand;
  load.word[1] = r.size;
  load.word[2] = 1;
  if (packet_send(r, slot, load)) return quorda_notify(r, peError);
  uint16_t status = 0;
  if (receive_status(r, slot, status) || status != 0) return quorda_notify(r, peError);
  if (receive_status(r, slot, status) || status != 3) return quorda_notify(r, peError);
  quorda_notify(r, peFinished);
  sleepMs(50);
}

void ProtocolEngine::show_progress(QuordaPort& r, uint32_t size, uint32_t sent) {
  const uint8_t mode = r.mode.load();
  if (mode == 3 || mode == 4) {
    if (size) r.count.store(static_cast<int32_t>(uint64_t{sent} * 100 / size));
    if (size && !options_.callbackMode) quorda_notify(r, peProgress);
    return;
  }
  const int32_t left = (size && r.charsPerSecond > 0) ? static_cast<int32_t>((size - sent) / r.charsPerSecond) : 0;
  if (mode == 5) {
    if (!size) return;
    r.count.store(static_cast<int32_t>(sent));
    r.percent.store(static_cast<float>(sent * 100.0 / size));
    r.secondsLeft.store(left);
    quorda_notify(r, peProgress);
    return;
  }
  std::FILE* out = reportStream(r);
  if (!out) return;
  std::lock_guard lock(progressLineMutex);
  std::string line;
  if (size) {
    char text[96];
    std::snprintf(text, sizeof text, "%ld (%ld%%) %d min %d secs", static_cast<long>(sent),
                  static_cast<long>(uint64_t{sent} * 100 / size), left / 60, left % 60);
    line = text;
  }
  std::string erase(progressLine.size(), '\b');
  std::fputs(erase.c_str(), out);
  std::fputs(line.c_str(), out);
  if (line.size() < progressLine.size()) {
    const size_t d = progressLine.size() - line.size();
    std::fputs(std::string(d, ' ').c_str(), out);
    std::fputs(std::string(d, '\b').c_str(), out);
  }
  progressLine = line;
}

// The data in blocks of 512: 0 when all went, 1 on a stop request (thread
// path), 2 when the line refused the data.
int ProtocolEngine::sendData(QuordaPort& r, bool threadPath, uint32_t& sum) {
  const int slot = r.handle.load();
  const uint32_t size = r.size;
  sum = 0;
  uint32_t sent = 0;
  auto due = std::chrono::steady_clock::time_point{};
  while (sent < size) {
    const uint32_t block = std::min<uint32_t>(512, size - sent);
    for (uint32_t i = 0; i < block; ++i) sum += r.data[sent + i];
    uint32_t done = 0;
    int idle = 0;
    while (done < block) {
      if (threadPath) {
        show_progress(r, size, sent + done);
        if (stopped(r)) return 1;
      } else if (std::chrono::steady_clock::now() >= due) {
        show_progress(r, size, sent + done);
        due = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
      }
      const int n = tty_.tty_write(slot, r.data + sent + done, block - done);
      if (n < 0) return 2;
      // A line that takes nothing for a second of tries is as good as gone.
      if (n == 0 && ++idle >= kWriteCountdown) return 2;
      if (n == 0) sleepMs(1);
      done += static_cast<uint32_t>(n);
    }
    sent += block;
  }
  show_progress(r, 0, 0);
  return 0;
}

bool ProtocolEngine::closingExchange(QuordaPort& r, int slot) {
  DownloadPacket crc;
  crc.word[0] = 2;
  if (packet_receive(r, slot, crc)) return false;
  sleepMs(50);
  DownloadPacket conf;
  if (siemens_) {
    conf.word[0] = (uint32_t{r.speedMask} << 8) | 3;
    conf.word[1] = r.typeMask + 0x10;
  } else {
    conf.word[0] = 3;
  }
  return packet_send(r, slot, conf) == 0;
}

void ProtocolEngine::transferThread(QuordaPort* rp) {
  QuordaPort& r = *rp;
  transferSteps(r);
  if (siemens_) {
    // The modem goes back to command mode after every transfer, also a
    // stopped one (whose stop the sequence then reports at once).
    sleepMs(1100);
    radio_modem_command(r.handle.load(), 43, r);
  }
}

void ProtocolEngine::transferSteps(QuordaPort& r) {
  const int slot = r.handle.load();
  if (stopped(r)) return quorda_notify(r, peAborted);
  quorda_notify(r, peAccepted);
  const uint8_t mode = r.mode.load();
  if (mode == 5) {
    r.count.store(0);
    quorda_notify(r, peSendStart);
  } else if (mode == 3 || mode == 4) {
    r.count.store(0);
  }
  uint32_t sum = 0;
  const int result = sendData(r, true, sum);
  if (result == 1) return quorda_notify(r, peAborted);
  if (result == 2) return quorda_notify(r, peError);
  if (std::FILE* out = reportStream(r)) std::fprintf(out, "%06lX\n", static_cast<unsigned long>(sum));
  r.freeSize = sum;
  if ((radioLink() || extended_) && !closingExchange(r, slot)) return quorda_notify(r, peError);
  quorda_notify(r, peFinished);
  if (r.mode.load() == 5) {
    r.count.store(0);
    r.percent.store(100.0f);
    r.secondsLeft.store(0);
    quorda_notify(r, peProgress);
    if (r.callback && (!options_.completePause || pause(r, 5000))) quorda_notify(r, peComplete);
  }
}

int ProtocolEngine::QuordaTransfer(QuordaPort& r) {
  join();
  sleepMs(100);
  const uint8_t mode = r.mode.load();
  if (mode == 3 || mode == 4 || (mode == 5 && options_.threadInMode5)) {
    quorda_notify(r, peOpened);
    return startThread(r, &ProtocolEngine::transferThread);
  }
  if (mode == 6 && options_.callbackMode) r.mode.store(5);
  std::FILE* out = reportStream(r);
  if (out) std::fprintf(out, "%ld bytes, ", static_cast<long>(r.size));
  if (r.mode.load() == 5) {
    r.count.store(0);
    quorda_notify(r, peSendStart);
  }
  uint32_t sum = 0;
  if (sendData(r, false, sum) == 2) {
    quorda_notify(r, peError);
    return -1;
  }
  if (out) std::fprintf(out, "%06lX\n", static_cast<unsigned long>(sum));
  sleepMs(1);
  if ((radioLink() || extended_) && !closingExchange(r, r.handle.load())) {
    quorda_notify(r, peError);
    return -1;
  }
  if (siemens_) {
    sleepMs(1100);
    radio_modem_command(r.handle.load(), 43, r);
    std::fputs("Termination completed...\n", stderr);
  }
  if (r.mode.load() == 5) {
    r.count.store(0);
    r.percent.store(100.0f);
    r.secondsLeft.store(0);
    quorda_notify(r, peProgress);
    quorda_notify(r, peComplete);
  }
  return 0;
}

}  // namespace kelvarin

namespace kelvarin {

namespace {
EngineClock realClock;
std::atomic<EngineClock*> installedClock{nullptr};
}  // namespace

EngineClock& engineClock() {
  EngineClock* clock = installedClock.load();
  return clock ? *clock : realClock;
}

void setEngineClock(EngineClock* clock) { installedClock.store(clock); }

}  // namespace kelvarin
