// Quorda's exported functions over the download engine. The caller's record
// is kept in step with the engine's own: its fields go in at each call, and
// every event writes the engine's results and the new state back. The
// caller's decisions reach the engine from the decision event, which waits
// for the caller to write its answer into its record's state.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "kv_protocol.h"
#include "kv_tty.h"
#include "ports.h"
#include "quorda.h"

namespace {

namespace kv = kelvarin;

kv::EngineOptions quordaOptions() {
  kv::EngineOptions o;
  o.callbackMode = false;
  o.threadInMode5 = false;
  o.completePause = false;
  o.traceUnknownKinds = true;
  o.dectExitPauseMs = 10000;
  return o;
}

// Members go in reverse order: the engine (which stops its thread) before
// the record that thread uses, and both before the line.
struct Link {
  kv::TtyLayer tty;
  kv::QuordaPort inner;
  kv::ProtocolEngine engine{tty, quordaOptions()};
  std::atomic<QuordaPort*> caller{nullptr};
  std::mutex mutex;  // one host call at a time
};

Link& link() {
  static Link l;
  return l;
}

std::atomic_ref<uint8_t> callerState(QuordaPort* r) { return std::atomic_ref<uint8_t>(r->state); }

void copyIn(QuordaPort* from, kv::QuordaPort& to) {
  to.port = from->port;
  to.deviceText = nullptr;
  to.dataBits = from->dataBits;
  to.parity = from->parity;
  to.stopBits = from->stopBits;
  to.ttyFlags = from->ttyFlags;
  to.baud = from->baud;
  to.speedMask = from->speedMask;
  to.typeMask = from->typeMask;
  to.size = from->size;
  to.data = from->data;
  // Modes other than 1-4 report nothing; 5 and 6 are Kelvarin's.
  to.mode.store(from->mode >= 1 && from->mode <= 4 ? from->mode : 0);
}

void copyOut(const kv::QuordaPort& from, QuordaPort* to) {
  to->port = from.port;
  to->baud = from.baud;
  to->charsPerSecond = from.charsPerSecond;
  to->handle = from.handle.load();
  to->speedMask = from.speedMask;
  to->model = from.model;
  to->variant = from.variant;
  to->versionMajor = from.versionMajor;
  to->versionMinor = from.versionMinor;
  to->typeMask = from.typeMask;
  to->freeSize = from.freeSize;
}

void onEvent(kv::QuordaPort* inner, int event) {
  Link& l = link();
  QuordaPort* r = l.caller.load();
  if (!r) return;
  std::atomic_ref<uint16_t>(r->count).store(static_cast<uint16_t>(inner->count.load()));
  if (event >= kv::peProgress) return;  // this interface has no such events
  copyOut(*inner, r);
  callerState(r).store(static_cast<uint8_t>(event));
  if (event != kv::peDecision) return;
  // The caller answers from its own thread; a stop ends the wait.
  while (callerState(r).load() == kv::peDecision && inner->state.load() != kv::peStop)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (inner->state.load() == kv::peStop) return;
  inner->size = r->size;
  inner->data = r->data;
  inner->state.store(callerState(r).load());
}

// The caller's fields go in, then the engine works on its own record.
int32_t withRecord(QuordaPort* record, int (kv::ProtocolEngine::*operation)(kv::QuordaPort&)) {
  if (!record) return -1;
  Link& l = link();
  std::lock_guard lock(l.mutex);
  l.engine.join();
  l.caller.store(record);
  copyIn(record, l.inner);
  l.inner.callback = &onEvent;
  return (l.engine.*operation)(l.inner);
}

}  // namespace

extern "C" {

int32_t QuordaInitPort(QuordaPort* record) { return withRecord(record, &kv::ProtocolEngine::QuordaInitPort); }

int32_t QuordaResetPort(QuordaPort* record) {
  if (!record) return -1;
  if (QuordaClosePort(record) == -1) return -1;
  return QuordaInitPort(record);
}

int32_t QuordaClosePort(QuordaPort* record) {
  if (!record) return -1;
  Link& l = link();
  std::lock_guard lock(l.mutex);
  // A thread still running is stopped first: the line goes with it.
  if (l.inner.state.load() != kv::peFinished) l.engine.QuordaStopIt(l.inner);
  l.engine.join();
  const int result = l.engine.QuordaClosePort(l.inner);
  record->handle = -1;
  return result;
}

int32_t QuordaMeet(QuordaPort* record) { return withRecord(record, &kv::ProtocolEngine::QuordaMeet); }

int32_t QuordaGetState(QuordaPort* record) {
  if (!record) return -1;
  const uint8_t s = callerState(record).load();
  return s <= kv::peSendNext ? s : -1;
}

int32_t QuordaStopIt(QuordaPort* record) {
  if (!record) return 0;
  Link& l = link();
  callerState(record).store(kv::peStop);
  l.engine.QuordaStopIt(l.inner);
  return 0;
}

int32_t QuordaTransfer(QuordaPort* record) { return withRecord(record, &kv::ProtocolEngine::QuordaTransfer); }

int32_t QuordaPoll(int32_t flag) { return link().engine.QuordaPoll(flag); }

uint8_t QuordaListen(void) { return link().engine.QuordaListen(); }

// The COM ports that open, then the base stations.
int32_t QuordaLookupPorts(int32_t* list, int32_t capacity) { return link().tty.lookup_ports(list, capacity, true); }

}  // extern "C"
