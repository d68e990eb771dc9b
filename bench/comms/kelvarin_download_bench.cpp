// A whole download of a 1 MB image, the library as the host and kvsim's
// controller on the far side of a pseudo-terminal. A relay between the
// pty's master and the controller counts every byte on the wire in both
// directions. Two runs:
//  - over the pty with no baud limit (no drain waits): wall times and the
//    protocol's overhead, everything on the wire against the image;
//  - at 19,200 baud, modelled: the controller offers only that speed, the
//    engine's pauses are counted instead of slept, and the line time of
//    the bytes is taken from serial::TransmitClock; the sum is set against
//    bytes x 10 / 19,200 seconds.
// With --drain the 19,200 baud run is real instead: the engine waits for
// every block to leave the line as it does on a serial port (1 MB takes
// about nine minutes).
// Run by hand:
//   build/bench/comms/kelvarin_download_bench [--size BYTES] [--drain]
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "controller.h"
#include "corvanelang.h"
#include "kv_clock.h"
#include "kv_comms.h"
#include "kv_inputs.h"
#include "kv_library.h"
#include "kv_ports.h"
#include "kv_protocol.h"
#include "kv_tty.h"
#include "line.h"
#include "pty_support.h"
#include "state_log.h"

namespace {

namespace kv = kelvarin;
using Bytes = std::vector<uint8_t>;
using SteadyClock = std::chrono::steady_clock;

constexpr size_t kDefaultImageSize = 1000 * 1000;
constexpr uint32_t kBaud = 19200;
constexpr size_t kEngineBlock = 512;  // the engine hands the line its data in blocks of this size

double seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

Bytes makeImage(size_t size) {
  Bytes b(size);
  uint32_t x = 0x12345678;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    b[i] = static_cast<uint8_t>(x >> 16);
  }
  return b;
}

// Copies bytes between the host's pty master and the controller's socket,
// counting each direction.
class WireRelay {
 public:
  WireRelay(int hostFd, int simFd) : hostFd_(hostFd), simFd_(simFd) {
    thread_ = std::thread([this] { run(); });
  }
  ~WireRelay() {
    stop_ = true;
    thread_.join();
  }
  uint64_t toController() const { return toController_.load(); }
  uint64_t toHost() const { return toHost_.load(); }
  SteadyClock::time_point lastToController() const {
    std::lock_guard lock(mutex_);
    return lastToController_;
  }

 private:
  static bool writeAll(int fd, const uint8_t* data, size_t n, const std::atomic<bool>& stop) {
    while (n > 0 && !stop) {
      const ssize_t w = ::write(fd, data, n);
      if (w > 0) {
        data += w;
        n -= static_cast<size_t>(w);
      } else if (w < 0 && errno != EINTR && errno != EAGAIN) {
        return false;
      }
    }
    return n == 0;
  }
  void run() {
    uint8_t buffer[65536];
    while (!stop_) {
      pollfd p[2] = {{hostFd_, POLLIN, 0}, {simFd_, POLLIN, 0}};
      if (::poll(p, 2, 20) <= 0) continue;
      if (p[0].revents & POLLIN) {
        const ssize_t n = ::read(hostFd_, buffer, sizeof buffer);
        if (n > 0) {
          toController_ += static_cast<uint64_t>(n);
          {
            std::lock_guard lock(mutex_);
            lastToController_ = SteadyClock::now();
          }
          if (!writeAll(simFd_, buffer, static_cast<size_t>(n), stop_)) return;
        }
      } else if (p[0].revents) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the host has the line closed
      }
      if (p[1].revents & POLLIN) {
        const ssize_t n = ::read(simFd_, buffer, sizeof buffer);
        if (n > 0) {
          toHost_ += static_cast<uint64_t>(n);
          if (!writeAll(hostFd_, buffer, static_cast<size_t>(n), stop_)) return;
        } else if (n == 0) {
          return;
        }
      }
    }
  }

  int hostFd_, simFd_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> toController_{0}, toHost_{0};
  mutable std::mutex mutex_;
  SteadyClock::time_point lastToController_{};
  std::thread thread_;
};

// The engine's pauses, added up instead of slept while `counting` holds.
class ModelClock final : public kv::EngineClock {
 public:
  void sleepMs(unsigned ms) override {
    if (counting) pausedMs += ms;
    if (ms) std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  int readTimeoutMs(std::size_t) override { return 2; }
  std::atomic<bool> counting{false};
  std::atomic<uint64_t> pausedMs{0};
};

using kelvarin::testing::StateLog;

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = SteadyClock::now() + limit;
  while (SteadyClock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The library prints a line for every protocol event; kept out of the figures.
class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    saved_ = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::close(null);
    }
  }
  ~QuietStdout() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      ::dup2(saved_, 1);
      ::close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

struct RunOptions {
  uint16_t controllerSpeeds = 0x301F;
  bool drain = false;
  ModelClock* modelClock = nullptr;
  std::chrono::milliseconds limit{30000};
};

struct RunResult {
  bool ok = false;
  std::string why;
  bool meetingFailed = false;  // the download never reached the transfer
  int attempts = 1;
  uint32_t baud = 0;
  size_t dataBytes = 0;  // what the controller was told to load: the wrap record
  uint64_t sessionToController = 0, sessionToHost = 0;
  uint64_t transferToController = 0, transferToHost = 0;
  double sessionSeconds = 0, transferSeconds = 0, dataSeconds = 0;
  uint64_t transferPausedMs = 0;
};

RunResult runDownload(const std::string& imagePath, const Bytes& image, const RunOptions& o) {
  RunResult result;
  kv::testing::PtyPair pty;
  int sockets[2] = {-1, -1};
  if (!pty.open() || ::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0) {
    result.why = "no pseudo-terminal";
    return result;
  }
  kv::DlModuleLoader loader;
  auto lib = std::make_unique<kv::Library>(loader);
  if (lib->kv_ensure_init() != KV_NOERROR) {
    result.why = lib->state().lastErrorText;
    return result;
  }
  kv::setVerify(*lib, 0);
  kv::setCommPort(*lib, 1);
  if (kv::addInput(*lib, imagePath.c_str(), ftPlain, "BUS7") != KV_NOERROR ||
      kv::addInputProfile(*lib, 0, 0) != KV_NOERROR) {
    result.why = lib->state().lastErrorText;
    return result;
  }
  // No drain: the pty has no line to wait for.
  lib->state().portOptionBits = o.drain ? 0 : kv::ttyNoDrain;
  StateLog log;
  kv::Comms& comms = lib->comms();
  comms.setProgressCallback(&StateLog::record, reinterpret_cast<intptr_t>(&log));

  kvsim::Script script;
  script.speedMask = o.controllerSpeeds;
  script.freeSize = static_cast<uint32_t>(image.size() * 2 + 4096);
  script.timeoutMs = static_cast<int>(o.limit.count());
  std::atomic<bool> stopSim{false};
  kvsim::Transcript transcript;
  const int controllerFd = sockets[1];
  std::thread sim([&] { transcript = kvsim::Controller(controllerFd, script).run(stopSim); });
  {
    WireRelay relay(pty.master, sockets[0]);
    QuietStdout quiet;
    const auto opened = SteadyClock::now();
    const char* stage = "open";
    bool ok = comms.openPort() == KV_NOERROR;
    if (ok) stage = "meeting";
    ok = ok && waitUntil([&] { return log.has(ssDetails) && log.endsWith({ssReady}); }, o.limit);
    if (ok) stage = "transfer start";
    const uint64_t meetTo = relay.toController(), meetFrom = relay.toHost();
    const auto started = SteadyClock::now();
    if (o.modelClock) o.modelClock->counting = true;
    ok = ok && comms.transfer() == KV_NOERROR;
    if (ok) stage = "transfer";
    ok = ok && waitUntil([&] { return log.endsWith({ssComplete, ssIdle}); }, o.limit);
    const auto ended = SteadyClock::now();
    if (o.modelClock) {
      o.modelClock->counting = false;
      result.transferPausedMs = o.modelClock->pausedMs;
    }
    stopSim = !ok;
    sim.join();
    comms.closePort();
    result.meetingFailed = !ok && std::strcmp(stage, "transfer") != 0;
    if (!ok) result.why = std::string("download did not complete (") + stage + "): " + lib->state().lastErrorText;
    result.sessionToController = relay.toController();
    result.sessionToHost = relay.toHost();
    result.transferToController = relay.toController() - meetTo;
    result.transferToHost = relay.toHost() - meetFrom;
    result.sessionSeconds = seconds(ended - opened);
    result.transferSeconds = seconds(ended - started);
    result.dataSeconds = seconds(relay.lastToController() - started);
    result.ok = ok;
  }
  ::close(sockets[0]);
  ::close(sockets[1]);
  if (!result.ok || !transcript.ok) {
    result.ok = false;
    result.why.append("; controller: ").append(transcript.ok ? "ok" : transcript.error.c_str()).append("; states:");
    for (kv_state s : log.states) result.why.append(" ").append(std::to_string(s));
  }
  if (result.ok && !(transcript.wrappedValid && transcript.wrapped.record.data == image))
    result.ok = false, result.why = "the controller did not receive the image: " + transcript.wrappedWhy;
  result.dataBytes = transcript.data.size();
  if (transcript.speedBit >= 0 && transcript.speedBit < 14) result.baud = static_cast<uint32_t>(kv::SpeedTable[transcript.speedBit]);
  return result;
}

// Now and then the controller misses the host's answer to its speed packet
// and the meeting stalls (seen with and without the relay); the figures are
// those of a download that ran, so a stalled meeting is tried again.
RunResult runCompleted(const std::string& imagePath, const Bytes& image, const RunOptions& o) {
  RunResult r;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    if (o.modelClock) o.modelClock->pausedMs = 0;
    r = runDownload(imagePath, image, o);
    r.attempts = attempt;
    if (!r.meetingFailed) break;
  }
  return r;
}

// Line time of a transfer window at `baud`, 8N1: the host's bytes in the
// engine's blocks, each waited for as the drain wait does, then the
// controller's bytes.
double modelledLineSeconds(uint64_t hostBytes, uint64_t controllerBytes, uint32_t baud) {
  serial::LineSettings line;
  line.baud = baud;
  serial::TransmitClock clock;
  clock.setLine(line);
  auto t = serial::TransmitClock::Clock::time_point{};
  const auto start = t;
  for (uint64_t left = hostBytes; left > 0;) {
    const uint64_t n = left < kEngineBlock ? left : kEngineBlock;
    t = clock.noteWrite(n, t);
    left -= n;
  }
  if (controllerBytes) t = clock.noteWrite(controllerBytes, t);
  return seconds(t - start);
}

double wireSeconds(uint64_t bytes, uint32_t baud) { return static_cast<double>(bytes) * 10.0 / baud; }

}  // namespace

int main(int argc, char** argv) {
  size_t size = kDefaultImageSize;
  bool drain = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--drain") == 0)
      drain = true;
    else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
      size = std::strtoul(argv[++i], nullptr, 10);
    else {
      std::fprintf(stderr, "usage: %s [--size BYTES] [--drain]\n", argv[0]);
      return 2;
    }
  }
  if (size == 0) size = kDefaultImageSize;

  const char* bin = std::getenv("TIBRO_BIN_DIR");
  setLangCaseSens(1);
  setLanguageFilename((std::string(bin ? bin : KELVARIN_BENCH_BIN_DIR) + "/language.ini").c_str());
  initLang(44);

  const Bytes image = makeImage(size);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kelvarin-download-bench-" + std::to_string(getpid()) + ".bin");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
  int status = 0;

  // 1. Over the pty, no baud limit.
  {
    const RunResult r = runCompleted(path.string(), image, {});
    std::printf("Over a pseudo-terminal, no baud limit (%zu byte image)\n", size);
    if (!r.ok) {
      std::printf("  FAILED: %s\n", r.why.c_str());
      status = 1;
    } else {
      const uint64_t wire = r.sessionToController + r.sessionToHost;
      const double overhead = 100.0 * static_cast<double>(wire - size) / static_cast<double>(wire);
      std::printf("  payload (image)            %10zu bytes\n", size);
      std::printf("  data loaded (wrap record)  %10zu bytes\n", r.dataBytes);
      std::printf("  host -> controller         %10llu bytes\n", static_cast<unsigned long long>(r.sessionToController));
      std::printf("  controller -> host         %10llu bytes\n", static_cast<unsigned long long>(r.sessionToHost));
      std::printf("  on the wire, both ways     %10llu bytes\n", static_cast<unsigned long long>(wire));
      std::printf("  overhead                   %10.4f %% of the wire (target < 3 %%)\n", overhead);
      std::printf("  wall time: session %.3f s, transfer %.3f s (data %.3f s, %.1f MB/s)\n", r.sessionSeconds,
                  r.transferSeconds, r.dataSeconds, r.dataSeconds > 0 ? size / r.dataSeconds / 1e6 : 0.0);
      std::printf("  negotiated speed           %10u baud (not applied to the pty)\n", r.baud);
      std::printf("  sessions started           %10d\n", r.attempts);
      if (overhead >= 3.0) status = 1;
    }
  }

  // 2. At 19,200 baud: modelled, or real with the engine's drain waits.
  {
    ModelClock modelClock;
    RunOptions o;
    o.controllerSpeeds = 0x0008;  // 19,200 baud only
    o.drain = drain;
    if (drain) {
      o.limit = std::chrono::milliseconds(static_cast<int64_t>(wireSeconds(size, kBaud) * 1500) + 120000);
    } else {
      o.modelClock = &modelClock;
      kv::setEngineClock(&modelClock);
    }
    const RunResult r = runCompleted(path.string(), image, o);
    kv::setEngineClock(nullptr);
    std::printf("At %u baud, %s\n", kBaud, drain ? "real: the engine waits for every block to leave the line"
                                              : "modelled: line time from serial::TransmitClock + the engine's pauses");
    if (!r.ok) {
      std::printf("  FAILED: %s\n", r.why.c_str());
      status = 1;
    } else {
      const uint64_t wire = r.transferToController + r.transferToHost;
      const double reference = wireSeconds(wire, kBaud);
      const double line = modelledLineSeconds(r.transferToController, r.transferToHost, kBaud);
      const double pauses = static_cast<double>(r.transferPausedMs) / 1000.0;
      const double total = drain ? r.transferSeconds : line + pauses;
      const double deviation = 100.0 * (total - reference) / reference;
      std::printf("  negotiated speed           %10u baud\n", r.baud);
      std::printf("  sessions started           %10d\n", r.attempts);
      std::printf("  transfer window: host -> controller %llu bytes, controller -> host %llu bytes\n",
                  static_cast<unsigned long long>(r.transferToController),
                  static_cast<unsigned long long>(r.transferToHost));
      std::printf("  bytes x 10 / %u          %10.3f s (the image alone: %.3f s)\n", kBaud, reference,
                  wireSeconds(size, kBaud));
      if (drain) {
        std::printf("  wall time of the transfer  %10.3f s (data %.3f s)\n", r.transferSeconds, r.dataSeconds);
      } else {
        std::printf("  line time                  %10.3f s\n", line);
        std::printf("  engine pauses              %10.3f s\n", pauses);
        std::printf("  modelled transfer time     %10.3f s\n", total);
      }
      std::printf("  deviation                  %+10.3f %% (target within 5 %%)\n", deviation);
      if (deviation > 5.0 || deviation < -5.0) status = 1;
    }
  }
  std::filesystem::remove(path);
  return status;
}
