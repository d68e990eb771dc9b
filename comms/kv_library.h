#pragma once
// Kelvarin's library frame: the one state record of the process, the
// initialisation guard that binds zlib, the last error and the last comms
// error with their texts, the error callback, the reset, and what loading
// and unloading do. The exports (exports.cpp) only call into this.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "kelvarin.h"
#include "kv_errors.h"
#include "kv_zlib.h"

namespace kelvarin {

inline constexpr size_t kErrorTextSize = 1024;

struct PortSettings {
  int32_t portNumber = 1;
  int32_t baud = 19200;
  int32_t dataBits = 8;
  char parity = 'N';
  int32_t stopBits = 1;
};

struct State {
  // zlib
  bool initDone = false;
  ModuleHandle zlibModule = nullptr;
  uint8_t zlibVariant = 0;  // 2 libz.so.1, 1 libz.so
  Compress2Fn compress2 = nullptr;
  Crc32Fn crc32 = nullptr;

  // errors
  kv_error lastError = KV_NOERROR;
  char lastErrorText[kErrorTextSize] = {};
  kv_error lastCommsError = KV_NOERROR;
  char lastCommsErrorText[kErrorTextSize] = {};
  kv_error_callback errorCallback = nullptr;

  // selected link settings
  PortSettings selected;
  std::optional<std::string> usbSerial;
  std::optional<std::string> dectId;
  bool dectIdInUse = false;
  char timerDigits[5] = {'0', '0', '0', '0', '0'};  // low: hundreds, tens, units; high: tens, units
  bool polling = false;

  // the download protocol's port context
  PortSettings portContext;
  uint32_t portOptionBits = 0;

  // build flags
  bool verify = true;
  bool hex = false;
  bool container = false;
  bool sendTimerOnly = false;
  bool severalInputs = false;
  bool noInputs = false;
  uint8_t extendedStage = 0;

  // comms state
  intptr_t portHandle = 0;
  int32_t openFlag = 0;
  kv_state commsState = ssIdle;
  char stateText[256] = {};
  char remoteModel[32] = {};
  char transferInfo[40] = {};
  bool waitMode = false;
  kv_progress_callback progressCallback = nullptr;
  intptr_t progressParam = 0;
};

class Library {
 public:
  // Loading into a process: the language is English, the defaults are set,
  // both errors are cleared; zlib is bound by the first guarded call.
  explicit Library(ModuleLoader& loader);
  // Unloading: the error callback is removed.
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  State& state() { return s_; }
  const State& state() const { return s_; }

  // Binds zlib once; a failed binding is tried again by every later call.
  kv_error kv_ensure_init();
  kv_error kv_bind_zlib();
  // The opening of nearly every export: the guard, then the last error cleared.
  kv_error enterCall();

  // Records an error, calls the error callback and returns the code.
  kv_error kv_set_error(kv_error code, const ErrorArgs& args = {});
  // Records a download failure; the callback is not called.
  kv_error kv_set_comms_error(kv_error code, const ErrorArgs& args = {});
  void clearLastError();
  void clearCommsError();

  kv_error reset();  // KV_Reset

 private:
  bool tryZlibFile(const ZlibFile& file);
  void unbindZlib();
  void restoreDefaults();
  void resetCommsState();

  // Work of later parts of the library; each is a named place for it.
  void freeOutputBuffers() {}   // container header, Intel-HEX text, raw input, container buffer
  void clearInputs() {}         // KV_ClearInputs
  void readPortList() {}        // the port list of the machine
  void createCommsEvents() {}   // the comms event and the acknowledgement event
  void closeCommsEvents() {}
  void closePortAtUnload() {}   // abort and close an open port

  ModuleLoader& loader_;
  State s_;
};

// An owned UTF-16 copy of an ANSI text for the OLE twins; null stays null.
char16_t* kv_to_bstr(const char* text);
void kv_free_bstr(char16_t* text);

}  // namespace kelvarin
