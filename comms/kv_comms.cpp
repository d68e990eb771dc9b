#include "kv_comms.h"

#include <cstdio>
#include <cstring>

#include "corvanelang.h"
#include "kv_build.h"
#include "kv_inputs.h"
#include "kv_ports.h"
#include "kv_texts.h"

namespace kelvarin {

// ---- CommsSignal

void CommsSignal::set() {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
  }
  cv_.notify_all();
}

void CommsSignal::reset() {
  std::lock_guard lock(mutex_);
  signalled_ = false;
}

void CommsSignal::recreate(bool manualReset, bool signalled) {
  std::lock_guard lock(mutex_);
  manual_ = manualReset;
  signalled_ = signalled;
}

bool CommsSignal::waitFor(int64_t ms, const std::atomic<bool>* cancel) {
  std::unique_lock lock(mutex_);
  const bool forever = ms < 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(forever ? 0 : ms);
  while (!signalled_) {
    if (cancel && cancel->load()) return false;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
    if (!forever) {
      if (std::chrono::steady_clock::now() >= end) return false;
      if (until > end) until = end;
    }
    cv_.wait_until(lock, until);
  }
  if (!manual_) signalled_ = false;
  return true;
}

// ---- Intel-HEX data sum

bool intelHexChecksum(const std::string& text, uint32_t& sum) {
  auto hexDigit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  sum = 0;
  const size_t n = text.size();
  size_t i = 9;  // the first data pair of the first record
  for (;;) {
    if (i + 2 < n && text[i + 2] == '\r') {
      // the pair before CR is the record's checksum
      const size_t p = i + 2;
      if (p + 2 < n && text[p + 1] == '\n' && text[p + 2] == ':') {
        i = p + 11;
        continue;
      }
      if (p + 1 < n && text[p + 1] == ':') {
        i = p + 10;
        continue;
      }
      return p + 2 >= n;
    }
    if (i + 1 >= n) return false;
    const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    sum += static_cast<uint32_t>(hi * 16 + lo);
    i += 2;
  }
}

// ---- Comms

Comms::Comms(Library& lib) : lib_(lib), engine_(tty_) {
  record_.user = this;
  record_.callback = &Comms::portEventThunk;
}

Comms::~Comms() { shutDown(); }

void Comms::portEventThunk(QuordaPort* record, int event) { static_cast<Comms*>(record->user)->portEvent(event); }

bool Comms::setState(Lock& lock, kv_state s) {
  State& st = lib_.state();
  if (s == st.commsState && s != ssSending) return true;
  if (st.waitMode) {
    lock.unlock();
    ackEvent_.waitFor(8000, &ending_);
    lock.lock();
    if (!live_) return false;
  }
  st.commsState = s;
  copyCut(st.stateText, sizeof st.stateText, langStr(stateKey(s)));
  commsEvent_.set();
  if (kv_progress_callback cb = st.progressCallback) {
    const intptr_t param = st.progressParam;
    lock.unlock();
    cb(s, param);
    lock.lock();
    if (!live_) return false;
  }
  return true;
}

// The port is closed from the protocol's own thread, which then ends by
// itself; the host's last error and error callback are left alone.
void Comms::closeInternally(Lock&) {
  record_.state.store(peStop);
  lib_.state().commsState = ssIdle;
  engine_.QuordaClosePort(record_);
  lib_.state().openFlag = 0;
}

void Comms::failDownload(Lock& lock, kv_error code, const ErrorArgs& args) {
  closeInternally(lock);
  lib_.kv_set_comms_error(code, args);
  setState(lock, ssError);
  live_ = false;  // what the stopped thread still reports is dropped
}

void Comms::stopProtocol(Lock& lock) {
  ending_ = true;
  lock.unlock();
  engine_.QuordaStopIt(record_);
  lock.lock();
  ending_ = false;
}

void Comms::portEvent(int event) {
  std::printf("Callback: %u\n", static_cast<unsigned>(event));
  Lock lock(mutex_);
  if (!live_) return;
  State& s = lib_.state();
  switch (event) {
    case peOpened:
      std::puts("Thread is not running");
      if (s.openFlag == 0) setState(lock, ssIdle);
      break;
    case peListening:
      std::puts("Thread is listening");
      setState(lock, ssReady);
      break;
    case peFinished:
      std::puts("Thread termintated");
      if (s.openFlag == 1) setState(lock, s.extendedStage ? ssReadyExtended : ssReady);
      break;
    case peAborted:
      std::puts("Thread has been aborted");
      if (s.openFlag == 3) setState(lock, ssAborted);
      break;
    case peDetected:
      std::puts("UTAK/VUTAK detected");
      setState(lock, ssDetect);
      break;
    case peAccepted: std::puts("UTAK/VUTAK accepted"); break;
    case peError:
      std::puts("Thread error");
      failDownload(lock, KVERR_COMMSERROR);
      s.openFlag = 3;
      break;
    case peDecision:
      if (!snap_.noInputs) std::puts("Thread is waiting for decision");
      decision(lock);
      break;
    case peProgress: setState(lock, ssSending); break;
    case peSendStart: setState(lock, ssSendStart); break;
    case peComplete:
      if (checksumPhase_) {
        if (!setState(lock, ssChecksum)) break;
        checksumPhase_ = false;
      }
      if (setState(lock, ssComplete)) setState(lock, ssIdle);
      break;
    case peRadioConnecting: setState(lock, ssRadioConnecting); break;
    case peRadioConnected: setState(lock, ssRadioConnected); break;
    case peRadioError: setState(lock, ssRadioError); break;
    default: break;
  }
  std::fflush(stdout);
}

void Comms::decision(Lock& lock) {
  State& s = lib_.state();
  QuordaPort& r = record_;
  char* info = s.transferInfo;
  const size_t infoSize = sizeof s.transferInfo;
  auto choose = [&](const std::vector<uint8_t>& bytes) {
    r.data = bytes.data();
    r.size = static_cast<uint32_t>(bytes.size());
  };
  if (s.extendedStage == 1) {
    s.extendedStage = 2;
  } else if (s.extendedStage == 0 && (r.typeMask & 0x800000)) {
    s.extendedStage = 1;
    savedFree_ = r.freeSize;
  }
  const size_t inputs = snap_.inputs.size();
  if (!snap_.noInputs) {
    if (s.extendedStage == 2) {
      if (inputs >= 2) {
        // The remote asks for the container; without one built the file of
        // its profile goes.
        if ((r.typeMask & 0x10000) && snap_.container) {
          if (snap_.container->size() > savedFree_) return failDownload(lock, KVERR_INSUFFICIENTDBMEM);
          choose(*snap_.container);
          checksumPhase_ = false;
          std::snprintf(info, infoSize, "%i (%c)", static_cast<int>(r.size), 'c');
        } else {
          const uint32_t profile = r.freeSize;
          const SnapshotInput* found = nullptr;
          for (const SnapshotInput& in : snap_.inputs) {
            for (uint8_t p : in.profiles)
              if (p == profile) found = &in;
            if (found) break;
          }
          if (!found) return failDownload(lock, KVERR_PROFILENOTFOUND, static_cast<int32_t>(profile));
          if (found->wrap.size() > savedFree_) return failDownload(lock, KVERR_INSUFFICIENTDBMEM);
          const char typeCh = typeChar(found->type);
          const std::vector<uint8_t>* chosen = &found->wrap;
          if (found->type == ftGzip && found->gzip && found->gzip->size() + found->wrap.size() <= savedFree_)
            chosen = &*found->gzip;
          choose(*chosen);
          std::snprintf(info, infoSize, "%i (%c) PF=%i", static_cast<int>(r.size), typeCh, static_cast<int>(profile));
        }
      }
    } else {
      const char* modelWord = r.model == 0x44 ? "VUTAK" : r.model == 0x45 ? "UTAK" : r.model == 0x4B ? "PAVIX" : "";
      const char* variantText = r.variant == '+'   ? "+ "
                                : r.variant == 'A' ? " AVL "
                                : r.variant == 'S' ? " H8S "
                                : r.variant == 'f' ? " "
                                : r.variant == 'm' ? "+ Mic "
                                                   : "";
      std::snprintf(s.remoteModel, sizeof s.remoteModel, "%s%s%x.%02x", modelWord, variantText, r.versionMajor,
                    r.versionMinor);
      if (s.extendedStage == 0 || inputs == 1) {
        if (snap_.hex) {
          r.data = reinterpret_cast<const uint8_t*>(snap_.hexText.data());
          r.size = static_cast<uint32_t>(snap_.hexText.size());
          checksumPhase_ = true;
          std::snprintf(info, infoSize, "%i Intel-HEX", static_cast<int>(r.size));
        } else {
          const SnapshotInput& first = snap_.inputs.at(0);
          if (first.type < 0 || first.type > 23 || !(r.typeMask & (1u << (8 + first.type)))) {
            closeInternally(lock);
            lib_.kv_set_comms_error(KVERR_UNSUPPORTEDFILETYPE);
            setState(lock, ssError);
            live_ = false;
            return;
          }
          if (snap_.raw.size() > r.freeSize) return failDownload(lock, KVERR_INSUFFICIENTDBMEM);
          choose(snap_.raw);
          checksumPhase_ = true;
          std::snprintf(info, infoSize, "%i (%c)", static_cast<int>(r.size), ' ');
          const char typeCh = typeChar(first.type);
          if (first.wrap.size() <= r.freeSize) {
            choose(first.wrap);
            checksumPhase_ = false;
            std::snprintf(info, infoSize, "%i (%c)", static_cast<int>(r.size), typeCh);
          }
          if (first.type == ftGzip && first.gzip && first.gzip->size() + snap_.raw.size() <= r.freeSize) {
            choose(*first.gzip);
            checksumPhase_ = false;
            std::snprintf(info, infoSize, "%i (%c)", static_cast<int>(r.size), typeCh);
          }
        }
      }
    }
  }
  r.state.store(s.extendedStage == 1 ? peSendNext : peSend);
  if (!detailsAnnounced_) {
    detailsAnnounced_ = true;
    setState(lock, ssDetails);
  }
}

kv_error Comms::openPort() {
  if (kv_error e = lib_.enterCall()) return e;
  Lock lock(mutex_);
  State& s = lib_.state();
  if (s.openFlag != 0 && handleClosed()) s.openFlag = 0;
  if (s.openFlag != 0) {
    lock.unlock();
    return lib_.kv_set_error(KVERR_PORTALREADYOPEN);
  }
  lib_.clearCommsError();
  s.commsState = ssIdle;
  copyCut(s.stateText, sizeof s.stateText, langStr(stateKey(ssIdle)));
  const int32_t bits = s.selected.portNumber - 1;
  const bool dectMissing = (bits & kHoeftWesselBit) && !(bits & kSiemensBit) && !s.dectIdInUse;
  lock.unlock();
  if (dectMissing) return lib_.kv_set_error(KVERR_INVALIDDECTID, s.dectId ? s.dectId->c_str() : "");
  // The thread of an earlier session that failed is ending by itself.
  engine_.join();
  s.portContext = s.selected;
  s.extendedStage = 0;
  if (kv_error e = kv_build_output(lib_)) return e;
  lock.lock();

  snap_ = Snapshot{};
  snap_.hex = s.hex;
  snap_.noInputs = s.noInputs;
  snap_.raw = s.rawData;
  if (s.hexText) snap_.hexText = *s.hexText;
  snap_.container = s.containerRecord;
  for (const Input& in : s.inputs) snap_.inputs.push_back({in.type, in.profiles, in.wrapRecord, in.gzipRecord});
  snap_.inputChecksum = s.inputChecksum;
  snap_.hasDeviceText = s.usbSerial.has_value();
  if (s.usbSerial) snap_.deviceText = *s.usbSerial;
  if (s.dectId) snap_.dect = *s.dectId;

  QuordaPort& r = record_;
  r.port = s.portContext.portNumber;
  r.deviceText = snap_.hasDeviceText ? snap_.deviceText.c_str() : nullptr;
  r.baud = s.portContext.baud;
  r.dataBits = s.portContext.dataBits;
  r.parity = s.portContext.parity;
  r.stopBits = s.portContext.stopBits;
  r.ttyFlags = s.portOptionBits;
  r.state.store(peOpened);
  checksumPhase_ = true;
  copyCut(s.remoteModel, sizeof s.remoteModel, "Unknown");
  s.transferInfo[0] = 0;
  r.mode.store(5);
  r.percent.store(0);
  r.secondsLeft.store(0);
  r.count.store(0);
  detailsAnnounced_ = false;
  if (snap_.hex) {
    if (!intelHexChecksum(snap_.hexText, hexChecksum_)) {
      lock.unlock();
      return lib_.kv_set_error(KVERR_INTELHEXERROR);
    }
    r.baud = 9600;
    r.ttyFlags = (r.ttyFlags & ~0xFFu) | ttyXonXoff;
    r.data = reinterpret_cast<const uint8_t*>(snap_.hexText.data());
    r.size = static_cast<uint32_t>(snap_.hexText.size());
  } else {
    r.data = snap_.raw.data();
    r.size = static_cast<uint32_t>(snap_.raw.size());
  }
  if (s.dectIdInUse) {
    r.data = reinterpret_cast<const uint8_t*>(snap_.dect.data());
    r.size = static_cast<uint32_t>(snap_.dect.size());
  }
  const bool polling = s.polling;
  live_ = true;
  lock.unlock();
  if (engine_.QuordaInitPort(r) == -1) {
    lock.lock();
    live_ = false;
    lock.unlock();
    return lib_.kv_set_error(KVERR_PORTOPENERROR);
  }
  lock.lock();
  s.openFlag = 1;  // before the thread starts, so that its first events see an open port
  lock.unlock();
  engine_.QuordaPoll(polling ? 1 : 0);
  if (engine_.QuordaMeet(r) == -1) {
    lock.lock();
    live_ = false;
    s.openFlag = 0;
    engine_.QuordaClosePort(r);
    lock.unlock();
    return lib_.kv_set_error(KVERR_COMMSERROR);
  }
  return KV_NOERROR;
}

kv_error Comms::closePort() {
  if (kv_error e = lib_.enterCall()) return e;
  Lock lock(mutex_);
  State& s = lib_.state();
  if (s.openFlag == 0) {
    lock.unlock();
    return lib_.kv_set_error(KVERR_PORTNOTOPEN);
  }
  live_ = false;
  stopProtocol(lock);
  s.commsState = ssIdle;
  copyCut(s.stateText, sizeof s.stateText, langStr(stateKey(ssIdle)));
  engine_.QuordaClosePort(record_);
  s.openFlag = 0;
  return KV_NOERROR;
}

kv_error Comms::abortTransfer() {
  if (kv_error e = lib_.enterCall()) return e;
  Lock lock(mutex_);
  State& s = lib_.state();
  if (s.openFlag == 0) {
    lock.unlock();
    return lib_.kv_set_error(KVERR_PORTNOTOPEN);
  }
  s.openFlag = 3;
  live_ = true;  // the abort itself is reported
  ending_ = true;  // a state change waiting for its acknowledgement gives way
  setState(lock, ssAborted);
  live_ = false;
  stopProtocol(lock);
  return KV_NOERROR;
}

// The checks and the set-up both transfers share; on success the lock is
// held, openFlag is 2 and the record is ready for QuordaTransfer in `mode`.
kv_error Comms::prepareTransfer(Lock& lock, uint8_t mode) {
  State& s = lib_.state();
  kv_error e = KV_NOERROR;
  if (s.commsState == ssError)
    e = KVERR_COMMSERROR;
  else if (s.openFlag != 1)
    e = KVERR_PORTNOTOPEN;
  else if (s.commsState != ssReady && s.commsState != ssReadyExtended)
    e = KVERR_CANNOTTRANSFER;
  if (e) return e;
  lib_.clearCommsError();
  if (record_.state.load() != peFinished) {
    live_ = false;  // the meet thread's last words are not the transfer's
    stopProtocol(lock);
    live_ = true;
  }
  record_.mode.store(mode);
  // The radio modem's timer digits travel in the masks on every kind of link.
  record_.speedMask = static_cast<uint16_t>((s.timerDigits[3] << 8) | s.timerDigits[4]);
  record_.typeMask = (uint32_t{static_cast<uint8_t>(s.timerDigits[0])} << 24) |
                     (uint32_t{static_cast<uint8_t>(s.timerDigits[1])} << 16) |
                     (uint32_t{static_cast<uint8_t>(s.timerDigits[2])} << 8);
  s.openFlag = 2;  // before the thread starts: its peFinished must not read as the meeting's
  return KV_NOERROR;
}

// The start both transfers share: the guard, then the checks and the record
// prepared under the lock; a refusal is recorded as the last error.
kv_error Comms::beginTransfer(uint8_t mode) {
  if (kv_error e = lib_.enterCall()) return e;
  Lock lock(mutex_);
  const kv_error e = prepareTransfer(lock, mode);
  lock.unlock();
  return e ? lib_.kv_set_error(e) : KV_NOERROR;
}

kv_error Comms::transfer() {
  if (kv_error e = beginTransfer(5)) return e;
  if (engine_.QuordaTransfer(record_) == -1) {
    Lock lock(mutex_);
    lib_.state().openFlag = 1;
    lib_.kv_set_comms_error(KVERR_COMMSERROR);
    lock.unlock();
    return lib_.kv_set_error(KVERR_COMMSERROR);
  }
  return KV_NOERROR;
}

kv_error Comms::transferBlocking() {
  if (kv_error e = beginTransfer(6)) return e;
  engine_.QuordaTransfer(record_);
  Lock lock(mutex_);
  // Done: the port closes with the transfer, so that a closed flag never
  // stands for an open line.
  live_ = false;
  engine_.QuordaClosePort(record_);
  lib_.state().openFlag = 0;
  return lib_.state().lastCommsError;
}

int32_t Comms::isPortOpen() {
  Lock lock(mutex_);
  State& s = lib_.state();
  if (handleClosed()) s.openFlag = 0;
  return s.openFlag != 0 ? 1 : 0;
}

kv_state Comms::commsState() {
  if (lib_.kv_ensure_init()) return ssError;
  Lock lock(mutex_);
  return lib_.state().commsState;
}

const char* Comms::commsStateText() {
  if (lib_.enterCall()) return nullptr;
  Lock lock(mutex_);
  copyCut(stateTextOut_, sizeof stateTextOut_, lib_.state().stateText);
  return stateTextOut_;
}

const char* Comms::stateTextUnguarded() {
  Lock lock(mutex_);
  copyCut(stateTextOut_, sizeof stateTextOut_, lib_.state().stateText);
  return stateTextOut_;
}

void Comms::setCommsEventWait(int32_t wait) {
  if (lib_.enterCall()) return;
  Lock lock(mutex_);
  State& s = lib_.state();
  const bool on = wait != 0;
  if (on == s.waitMode) return;
  commsEvent_.recreate(s.waitMode, false);
  s.waitMode = on;
}

int32_t Comms::waitCommsEvent(int32_t timeoutMs) {
  if (lib_.enterCall()) return 0;
  return commsEvent_.waitFor(timeoutMs) ? -1 : 0;
}

void Comms::resetCommsEvent() {
  if (lib_.enterCall()) return;
  commsEvent_.reset();
  Lock lock(mutex_);
  if (lib_.state().waitMode) ackEvent_.set();
}

void Comms::setProgressCallback(kv_progress_callback callback, intptr_t param) {
  if (lib_.enterCall()) return;
  Lock lock(mutex_);
  lib_.state().progressCallback = callback;
  lib_.state().progressParam = param;
}

const char* Comms::remoteModel() {
  if (lib_.enterCall()) return nullptr;
  Lock lock(mutex_);
  copyCut(remoteModelOut_, sizeof remoteModelOut_, lib_.state().remoteModel);
  return remoteModelOut_;
}

const char* Comms::transferFileInfo() {
  if (lib_.enterCall()) return nullptr;
  Lock lock(mutex_);
  copyCut(transferInfoOut_, sizeof transferInfoOut_, lib_.state().transferInfo);
  return transferInfoOut_;
}

float Comms::progressPercent() {
  if (kv_error e = lib_.enterCall()) return static_cast<float>(e);
  return record_.percent.load();
}

int32_t Comms::secondsRemaining() {
  if (kv_error e = lib_.kv_ensure_init()) return e;
  return record_.secondsLeft.load();
}

int32_t Comms::totalTransferCount() {
  if (kv_error e = lib_.kv_ensure_init()) return e;
  Lock lock(mutex_);
  return static_cast<int32_t>(record_.size);
}

int32_t Comms::transferCount() {
  if (kv_error e = lib_.kv_ensure_init()) return e;
  return record_.count.load();
}

uint32_t Comms::checksum() {
  if (kv_error e = lib_.enterCall()) return static_cast<uint32_t>(e);
  Lock lock(mutex_);
  return lib_.state().hex ? hexChecksum_ : lib_.state().inputChecksum;
}

kv_error Comms::lastCommsError() {
  Lock lock(mutex_);
  return lib_.state().lastCommsError;
}

const char* Comms::lastCommsErrorText() {
  lib_.kv_ensure_init();
  Lock lock(mutex_);
  copyCut(commsErrorOut_, sizeof commsErrorOut_, lib_.state().lastCommsErrorText);
  return commsErrorOut_;
}

void Comms::shutDown() {
  Lock lock(mutex_);
  live_ = false;
  stopProtocol(lock);
  if (!handleClosed()) engine_.QuordaClosePort(record_);
  lib_.state().openFlag = 0;
}

void Comms::resetEvents() {
  commsEvent_.recreate(false, false);
  ackEvent_.recreate(false, true);
}

}  // namespace kelvarin
