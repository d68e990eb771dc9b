#pragma once
// The host's view of a download: KV_OpenPort to KV_ClosePort, the comms
// states the protocol's events turn into, and the state and progress
// getters.
//
// The host's calls and the protocol's threads share the comms state under
// one lock. Each open is a session; closing, aborting, resetting and
// unloading stop the protocol and join its thread, and the events of a
// session that has ended are dropped. A failure on a protocol thread closes
// the port internally: it records the comms error but never calls the
// host's error callback, which runs only on the host's own calls. The
// progress callback runs, without the lock held, on the thread that changes
// the state.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kv_library.h"
#include "kv_protocol.h"
#include "kv_tty.h"

namespace kelvarin {

// A signal that a waiter can take: auto-reset (a wait consumes it) or
// manual-reset (it stays until reset).
class CommsSignal {
 public:
  explicit CommsSignal(bool manualReset = false, bool signalled = false)
      : manual_(manualReset), signalled_(signalled) {}
  void set();
  void reset();
  // True when signalled within `ms`; gives up early when `cancel` turns true.
  bool waitFor(int64_t ms, const std::atomic<bool>* cancel = nullptr);
  void recreate(bool manualReset, bool signalled);

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool manual_;
  bool signalled_;
};

class Comms {
 public:
  explicit Comms(Library& lib);
  ~Comms();
  Comms(const Comms&) = delete;
  Comms& operator=(const Comms&) = delete;

  kv_error openPort();
  kv_error closePort();
  kv_error abortTransfer();
  kv_error transfer();
  kv_error transferBlocking();
  int32_t isPortOpen();

  kv_state commsState();
  const char* commsStateText();
  const char* stateTextUnguarded();  // the OLE twin runs no guard
  void setCommsEventWait(int32_t wait);
  int32_t waitCommsEvent(int32_t timeoutMs);
  void resetCommsEvent();
  void setProgressCallback(kv_progress_callback callback, intptr_t param);
  const char* remoteModel();
  const char* transferFileInfo();
  float progressPercent();
  int32_t secondsRemaining();
  int32_t totalTransferCount();
  int32_t transferCount();
  uint32_t checksum();
  kv_error lastCommsError();
  const char* lastCommsErrorText();

  // Stops and joins any download and closes the port (reset, unload).
  void shutDown();
  // The comms part of KV_Reset and of loading: events anew, wait mode off.
  void resetEvents();

  TtyLayer& tty() { return tty_; }
  ProtocolEngine& engine() { return engine_; }

 private:
  struct SnapshotInput {
    int32_t type = 0;
    std::vector<uint8_t> profiles;
    std::vector<uint8_t> wrap;
    std::optional<std::vector<uint8_t>> gzip;
  };
  // What the decision may choose from, copied at the open so that the host
  // may change its inputs while the download runs.
  struct Snapshot {
    bool hex = false;
    bool noInputs = false;
    std::vector<uint8_t> raw;
    std::string hexText;
    std::optional<std::vector<uint8_t>> container;
    std::vector<SnapshotInput> inputs;
    uint32_t inputChecksum = 0;
    std::string deviceText;
    bool hasDeviceText = false;
    std::string dect;
  };

  using Lock = std::unique_lock<std::mutex>;

  static void portEventThunk(QuordaPort* record, int event);
  void portEvent(int event);
  // False when the session ended while the lock was let go.
  bool setState(Lock& lock, kv_state s);
  void failDownload(Lock& lock, kv_error code, const ErrorArgs& args = {});
  void closeInternally(Lock& lock);
  void decision(Lock& lock);
  // Stops the protocol thread and joins it, with the lock let go meanwhile.
  void stopProtocol(Lock& lock);
  bool handleClosed() const { return record_.handle.load() == -1; }
  kv_error beginTransfer(uint8_t mode);
  kv_error prepareTransfer(Lock& lock, uint8_t mode);

  Library& lib_;
  TtyLayer tty_;
  QuordaPort record_;
  ProtocolEngine engine_;
  Snapshot snap_;

  std::mutex mutex_;
  std::atomic<bool> live_{false};  // events of the session count
  std::atomic<bool> ending_{false};
  CommsSignal commsEvent_{false, false};
  CommsSignal ackEvent_{false, true};
  bool checksumPhase_ = false;
  bool detailsAnnounced_ = false;
  uint32_t savedFree_ = 0;
  uint32_t hexChecksum_ = 0;
  std::string stateTexts_[14];

  // copies the host reads, rewritten only by its own calls
  char stateTextOut_[256] = {};
  char remoteModelOut_[32] = {};
  char transferInfoOut_[40] = {};
  char commsErrorOut_[kErrorTextSize] = {};
};

// Intel-HEX data byte sum; false when the text is malformed.
bool intelHexChecksum(const std::string& text, uint32_t& sum);

}  // namespace kelvarin
