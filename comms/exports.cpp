// Kelvarin's exported functions: each converts its arguments and calls the
// library frame.
#include "kelvarin.h"
#include "kv_library.h"

namespace {

// Constructed when the library is loaded into a process, destroyed when it
// is unloaded; the loader outlives the library that uses it.
kelvarin::DlModuleLoader zlibLoader;
kelvarin::Library library(zlibLoader);

kelvarin::State& state() { return library.state(); }

}  // namespace

extern "C" {

kv_error KV_GetLastError(void) { return state().lastError; }

const char* KV_GetLastErrorMessage(void) {
  library.kv_ensure_init();
  return state().lastErrorText;
}

char16_t* KV_GetLastErrorMessageOLE(void) { return kelvarin::kv_to_bstr(KV_GetLastErrorMessage()); }

void KV_SetErrorCallback(kv_error_callback errCallback) {
  library.kv_ensure_init();
  state().errorCallback = errCallback;
}

kv_error KV_GetLastCommsError(void) { return state().lastCommsError; }

const char* KV_GetLastCommsErrorMessage(void) {
  library.kv_ensure_init();
  return state().lastCommsErrorText;
}

char16_t* KV_GetLastCommsErrorMessageOLE(void) {
  return kelvarin::kv_to_bstr(KV_GetLastCommsErrorMessage());
}

kv_error KV_Reset(void) { return library.reset(); }

void KV_FreeOLEString(char16_t* text) { kelvarin::kv_free_bstr(text); }

}  // extern "C"
