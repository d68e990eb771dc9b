#include "kv_library.h"

#include <cstring>

#include "codepage.h"
#include "corvanelang.h"
#include "kv_comms.h"
#include "kv_texts.h"

namespace kelvarin {

Library::Library(ModuleLoader& loader) : loader_(loader), comms_(std::make_unique<Comms>(*this)) {
  s_.initDone = false;
  initLang(44);
  restoreDefaults();
  resetCommsState();
  clearLastError();
  clearCommsError();
}

Library::~Library() {
  s_.errorCallback = nullptr;
  closePortAtUnload();
}

void Library::closePortAtUnload() { comms_->shutDown(); }

void Library::createCommsEvents() { comms_->resetEvents(); }

kv_error Library::kv_ensure_init() {
  if (s_.initDone) return KV_NOERROR;
  s_.initDone = true;
  clearLastError();
  if (kv_bind_zlib() == KV_NOERROR) {
    readPortList();
    return KV_NOERROR;
  }
  s_.initDone = false;
  return s_.lastError;
}

kv_error Library::enterCall() {
  if (kv_error e = kv_ensure_init()) return e;
  clearLastError();
  return KV_NOERROR;
}

bool Library::tryZlibFile(const ZlibFile& file) {
  // A module that loaded but failed the version test stays loaded.
  s_.zlibModule = loader_.open(file.name);
  s_.zlibVariant = file.variant;
  if (!s_.zlibModule) {
    kv_set_error(KVERR_DLLLOADFAILED, file.name);
    return false;
  }
  const ZlibVersion& min = file.minimum;
  auto versionFn = reinterpret_cast<ZlibVersionFn>(loader_.symbol(s_.zlibModule, "zlibVersion"));
  std::optional<ZlibVersion> version = versionFn ? parseZlibVersion(versionFn()) : std::nullopt;
  if (!version) {
    kv_set_error(KVERR_DLLVERUNKNOWN, {file.name, min.major, min.minor, min.third});
    return false;
  }
  if (!versionAccepted(*version, min)) {
    kv_set_error(KVERR_DLLVERINCORRECT, {file.name, min.major, min.minor, min.third});
    return false;
  }
  return true;
}

void Library::unbindZlib() {
  if (s_.zlibModule) loader_.close(s_.zlibModule);
  s_.zlibModule = nullptr;
  s_.compress2 = nullptr;
  s_.crc32 = nullptr;
}

kv_error Library::kv_bind_zlib() {
  bool accepted = false;
  for (const ZlibFile& file : kZlibFiles)
    if ((accepted = tryZlibFile(file))) break;
  if (!accepted) {
    unbindZlib();
    return s_.lastError;
  }
  void* compress2 = loader_.symbol(s_.zlibModule, "compress2");
  void* crc32 = compress2 ? loader_.symbol(s_.zlibModule, "crc32") : nullptr;
  if (!compress2 || !crc32) {
    kv_set_error(KVERR_DLLMISSINGFUNC, compress2 ? "crc32" : "compress2");
    unbindZlib();
    return s_.lastError;
  }
  s_.compress2 = reinterpret_cast<Compress2Fn>(compress2);
  s_.crc32 = reinterpret_cast<Crc32Fn>(crc32);
  return KV_NOERROR;
}

kv_error Library::kv_set_error(kv_error code, const ErrorArgs& args) {
  s_.lastError = code;
  formatErrorText(s_.lastErrorText, sizeof s_.lastErrorText, code, args);
  if (s_.errorCallback) s_.errorCallback(code, s_.lastErrorText);
  return code;
}

kv_error Library::kv_set_comms_error(kv_error code, const ErrorArgs& args) {
  s_.lastCommsError = code;
  formatErrorText(s_.lastCommsErrorText, sizeof s_.lastCommsErrorText, code, args);
  return code;
}

void Library::clearLastError() {
  s_.lastError = KV_NOERROR;
  formatErrorText(s_.lastErrorText, sizeof s_.lastErrorText, KV_NOERROR, {});
}

void Library::clearCommsError() {
  s_.lastCommsError = KV_NOERROR;
  formatErrorText(s_.lastCommsErrorText, sizeof s_.lastCommsErrorText, KV_NOERROR, {});
}

void Library::freeOutputBuffers() {
  s_.containerHeader.reset();
  s_.hexText.reset();
  s_.rawData.clear();
  s_.rawData.shrink_to_fit();
  s_.containerRecord.reset();
}

void Library::clearInputs() {
  s_.inputs.clear();
  freeOutputBuffers();
  s_.typed = false;
  s_.loadedWsp.reset();
}

void Library::readPortList() {
  std::vector<int32_t> list(512);
  const int n = comms_->tty().lookup_ports(list.data(), static_cast<int>(list.size()));
  list.resize(static_cast<size_t>(n));
  s_.portList = std::move(list);
}

void Library::restoreDefaults() {
  s_.selected = PortSettings{};
  s_.usbSerial.reset();
  s_.portContext = PortSettings{};
  s_.portOptionBits = 0;
  s_.dectIdInUse = false;
  std::memset(s_.timerDigits, '0', sizeof s_.timerDigits);
  s_.timersSet = false;
  s_.timerLow = s_.timerHigh = 0;
  s_.reportedOutputSize = 0;
  s_.verify = true;
  s_.hex = false;
  s_.container = false;
  s_.sendTimerOnly = false;
  s_.severalInputs = false;
  s_.noInputs = false;
  s_.extendedStage = 0;
}

void Library::resetCommsState() {
  s_.portHandle = 0;
  s_.openFlag = 0;
  s_.commsState = ssIdle;
  copyCut(s_.stateText, sizeof s_.stateText, langStr(stateKey(ssIdle)));
  copyCut(s_.remoteModel, sizeof s_.remoteModel, "Unknown");
  s_.transferInfo[0] = 0;
  s_.polling = false;
  s_.progressCallback = nullptr;
  s_.progressParam = 0;
  s_.waitMode = false;
  createCommsEvents();
}

kv_error Library::reset() {
  if (kv_error e = kv_ensure_init()) return e;
  // A download still running ends first: its thread is stopped and joined.
  comms_->shutDown();
  freeOutputBuffers();
  s_.dectId.reset();
  clearInputs();
  restoreDefaults();
  readPortList();
  resetCommsState();
  clearLastError();
  clearCommsError();
  return KV_NOERROR;  // the error callback stays set
}

char16_t* kv_to_bstr(const char* text) {
  if (!text) return nullptr;
  std::u16string wide = codepage::toUnicode(text);
  auto* out = new char16_t[wide.size() + 1];
  std::memcpy(out, wide.data(), wide.size() * sizeof(char16_t));
  out[wide.size()] = 0;
  return out;
}

void kv_free_bstr(char16_t* text) { delete[] text; }

}  // namespace kelvarin
