#pragma once
// Kelvarin's library frame: the one state record of the process, the
// initialisation guard that binds zlib, the last error and the last comms
// error with their texts, the error callback, the reset, and what loading
// and unloading do. The exports (exports.cpp) only call into this.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kelvarin.h"
#include "kv_errors.h"
#include "kv_zlib.h"

namespace kelvarin {

class Comms;

inline constexpr size_t kErrorTextSize = 1024;

struct PortSettings {
  int32_t portNumber = 1;
  int32_t baud = 19200;
  int32_t dataBits = 8;
  char parity = 'N';
  int32_t stopBits = 1;
};

inline constexpr size_t kMaxInputs = 255;  // the count is one byte
inline constexpr uint8_t kUnassignedProfile = 0xFF;

struct Input {
  std::string path;
  int32_t type = 0;  // kv_filetype
  // The host's header text, or the header that a build derived; kept
  // without its terminating zero, which the record adds.
  std::optional<std::string> headerText;
  // A file whose bytes are the header; each build reads it afresh and takes
  // its bytes with their own length, apart from the header text.
  std::optional<std::string> headerFile;
  std::vector<uint8_t> profiles{kUnassignedProfile};

  // results of the last build
  std::vector<uint8_t> wrapRecord;
  std::optional<std::vector<uint8_t>> gzipRecord;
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
  int32_t timerLow = 0, timerHigh = 0;
  bool timersSet = false;
  char dectSendBuffer[12] = {};
  std::vector<int32_t> portList;  // port number - 1 of each port found
  char portNameText[10] = {};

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

  // inputs and build options
  std::vector<Input> inputs;
  std::optional<std::string> containerHeader;
  bool typed = false;
  std::optional<std::string> loadedWsp;
  char typeNameText[256] = {};

  // results of the last build
  std::vector<uint8_t> rawData;
  uint32_t inputChecksum = 0;
  std::optional<std::vector<uint8_t>> containerRecord;
  std::optional<std::string> hexText;
  size_t reportedOutputSize = 0;  // what KV_GetOutputSize last told the host

  // command line
  bool tibroMode = false;
  std::string usageText;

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
  Comms& comms() { return *comms_; }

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

  // KV_ClearInputs without the guard: inputs, built outputs and the
  // container header text go; the options stay.
  void clearInputs();

 private:
  bool tryZlibFile(const ZlibFile& file);
  void unbindZlib();
  void restoreDefaults();
  void resetCommsState();

  void freeOutputBuffers();
  void readPortList();

  void createCommsEvents();  // the comms event and the acknowledgement event
  void closePortAtUnload();  // stop the download and close an open port

  ModuleLoader& loader_;
  State s_;
  std::unique_ptr<Comms> comms_;
};

// An owned UTF-16 copy of an ANSI text for the OLE twins; null stays null.
char16_t* kv_to_bstr(const char* text);
void kv_free_bstr(char16_t* text);

}  // namespace kelvarin
