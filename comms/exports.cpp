// Kelvarin's exported functions: each converts its arguments and calls the
// library frame.
#include "kelvarin.h"
#include "kv_build.h"
#include "kv_cmdline.h"
#include "kv_comms.h"
#include "kv_inputs.h"
#include "kv_library.h"
#include "kv_ports.h"

namespace {

// Constructed when the library is loaded into a process, destroyed when it
// is unloaded; the loader outlives the library that uses it.
kelvarin::DlModuleLoader zlibLoader;
// Must stay below zlibLoader: objects of one source file are constructed in the order they are
// declared and destroyed in reverse. With the two swapped, the library would be handed a loader
// whose constructor has not run yet.
kelvarin::Library library(zlibLoader);

// Plain access to the shared state. KV_GetLastErrorMessage and KV_SetErrorCallback call
// kv_ensure_init() themselves before using it, while KV_GetLastError reads the code without that
// step.
kelvarin::State& state() { return library.state(); }

// Shared by the OLE twins. A twin normally calls its plain getter and converts the result, so it
// rewrites the library buffer just as the plain getter does; only the converted copy belongs to
// the caller.
char16_t* ole(const char* text) { return kelvarin::kv_to_bstr(text); }

}  // namespace

extern "C" {

// With C linkage these functions cannot be overloaded, so a definition whose parameters differ
// from the prototype in kelvarin.h is a compile error, not a second function. Change both
// together.
kv_error KV_GetLastError(void) { return state().lastError; }

// The code comes back by value but this text by pointer, so a host that wants to keep the message
// must copy it before a later error replaces it.
const char* KV_GetLastErrorMessage(void) {
  // Comes before the read, because this may be the first call a host makes into the library.
  library.kv_ensure_init();
  return state().lastErrorText;
}

// Goes through the exported getter instead of reading the state, so the initialization step is
// included.
char16_t* KV_GetLastErrorMessageOLE(void) { return kelvarin::kv_to_bstr(KV_GetLastErrorMessage()); }

void KV_SetErrorCallback(kv_error_callback errCallback) {
  // Runs before the pointer is stored: an error recorded during initialization goes to the
  // callback set earlier, if there is one, and not to the new one.
  library.kv_ensure_init();
  // Holds one callback at a time; a second call replaces the first. The pointer is stored as
  // given, null included.
  state().errorCallback = errCallback;
}

// Comms errors are read from the comms object, not from state().lastError, so a host that wants
// both codes has to ask for each.
kv_error KV_GetLastCommsError(void) { return library.comms().lastCommsError(); }

const char* KV_GetLastCommsErrorMessage(void) { return library.comms().lastCommsErrorText(); }

char16_t* KV_GetLastCommsErrorMessageOLE(void) {
  return kelvarin::kv_to_bstr(KV_GetLastCommsErrorMessage());
}

kv_error KV_Reset(void) { return library.reset(); }

// Only for the char16_t strings of the OLE getters. The char pointers stay with the library, and a
// buffer allocated by KV_GetOutput is released with free() instead.
void KV_FreeOLEString(char16_t* text) { kelvarin::kv_free_bstr(text); }

// command line
kv_error KV_ProcessCmdLine(const char* cmdLine) { return kelvarin::processCmdLine(library, cmdLine); }
// The words arrive already split here, so a host that has its own argument array need not join it
// into one line.
kv_error KV_ProcessCmdLineArgs(int32_t argc, const char* const* argv) {
  return kelvarin::processCmdLineArgs(library, argc, argv);
}
const char* KV_GetUsageText(const char* appName) { return kelvarin::usageText(library, appName); }
char16_t* KV_GetUsageTextOLE(const char* appName) { return ole(KV_GetUsageText(appName)); }
int32_t KV_IsTibroMode(void) { return kelvarin::isTibroMode(library); }

// ports and link settings
int32_t KV_GetNumCommPorts(void) { return kelvarin::getNumCommPorts(library); }
// Turns a position in the list into a port number. To list the ports, run the index from 0 to
// KV_GetNumCommPorts() - 1 and pass the number returned here, not the index, to KV_GetCommPortName
// or KV_SetCommPort.
int32_t KV_GetCommPortByIndex(int32_t portIndex) { return kelvarin::getCommPortByIndex(library, portIndex); }
const char* KV_GetCommPortName(int32_t portNum) { return kelvarin::getCommPortName(library, portNum); }
char16_t* KV_GetCommPortNameOLE(int32_t portNum) { return ole(KV_GetCommPortName(portNum)); }
kv_error KV_SetCommPort(int32_t portNum) { return kelvarin::setCommPort(library, portNum); }
kv_error KV_SetCommPortByName(const char* portName) { return kelvarin::setCommPortByName(library, portName); }
kv_error KV_SetCommPortByUSBSerial(const char* usbSerial) {
  return kelvarin::setCommPortByUSBSerial(library, usbSerial);
}
int32_t KV_GetCommPort(void) { return kelvarin::getCommPort(library); }
kv_error KV_SetCommParameters(int32_t baudRate, int32_t dataBits, int32_t parity, int32_t stopBits) {
  return kelvarin::setCommParameters(library, baudRate, dataBits, parity, stopBits);
}
// OLE marks a different argument here, not a returned string: parity is a text instead of a
// number, and there is nothing to free.
kv_error KV_SetCommParametersOLE(int32_t baudRate, int32_t dataBits, const char* parity, int32_t stopBits) {
  return kelvarin::setCommParametersOLE(library, baudRate, dataBits, parity, stopBits);
}
kv_error KV_SetCommPortType(comPortType portType) { return kelvarin::setCommPortType(library, portType); }
comPortType KV_GetCommPortType(void) { return kelvarin::getCommPortType(library); }
kv_error KV_SetDectID(const char* id) { return kelvarin::setDectID(library, id); }
const char* KV_GetDectID(void) { return kelvarin::getDectID(library); }
char16_t* KV_GetDectIDOLE(void) { return ole(KV_GetDectID()); }
kv_error KV_SetSiemensTimer(int32_t timerLow, int32_t timerHigh) {
  return kelvarin::setSiemensTimer(library, timerLow, timerHigh);
}
int32_t KV_GetSiemensTimerLow(void) { return kelvarin::getSiemensTimerLow(library); }
int32_t KV_GetSiemensTimerHigh(void) { return kelvarin::getSiemensTimerHigh(library); }
kv_error KV_SetSiemensSendTimerOnly(int32_t flag) { return kelvarin::setSiemensSendTimerOnly(library, flag); }
int32_t KV_GetSiemensSendTimerOnly(void) { return kelvarin::getSiemensSendTimerOnly(library); }
kv_error KV_SetPoll(int32_t polling) { return kelvarin::setPoll(library, polling); }
int32_t KV_GetPoll(void) { return kelvarin::getPoll(library); }

// build options
kv_error KV_SetVerify(int32_t doVerify) { return kelvarin::setVerify(library, doVerify); }
int32_t KV_GetVerify(void) { return kelvarin::getVerify(library); }
kv_error KV_SetHex(int32_t isHex) { return kelvarin::setHex(library, isHex); }
int32_t KV_GetHex(void) { return kelvarin::getHex(library); }
kv_error KV_SetContainerFile(int32_t isContainer) { return kelvarin::setContainerFile(library, isContainer); }
int32_t KV_GetContainerFile(void) { return kelvarin::getContainerFile(library); }
kv_error KV_SetContainerHeader(const char* containerHeader) {
  return kelvarin::setContainerHeader(library, containerHeader);
}
const char* KV_GetContainerHeader(void) { return kelvarin::getContainerHeader(library); }
char16_t* KV_GetContainerHeaderOLE(void) { return ole(KV_GetContainerHeader()); }

// input list
kv_error KV_AddInputFile(const char* fileName) { return kelvarin::addInputFile(library, fileName); }
// The type travels as a small number in a char: ftUtak is passed as the value 3, whereas the
// character '3' would arrive as 51.
kv_error KV_AddInput(const char* fileName, char typeChar, const char* header) {
  return kelvarin::addInput(library, fileName, typeChar, header);
}
kv_error KV_RemoveInputFile(int32_t fileInd) { return kelvarin::removeInputFile(library, fileInd); }
kv_error KV_RemoveLastInputFile(void) { return kelvarin::removeLastInputFile(library); }
kv_error KV_ClearInputs(void) { return kelvarin::clearInputs(library); }
int32_t KV_GetInputCount(void) { return kelvarin::getInputCount(library); }
const char* KV_GetInputFile(int32_t fileInd) { return kelvarin::getInputFile(library, fileInd); }
char16_t* KV_GetInputFileOLE(int32_t fileInd) { return ole(KV_GetInputFile(fileInd)); }
kv_error KV_SetInputType(int32_t fileInd, kv_filetype type) { return kelvarin::setInputType(library, fileInd, type); }
kv_filetype KV_GetInputType(int32_t fileInd) { return kelvarin::getInputType(library, fileInd); }
kv_error KV_SetInputHeader(int32_t fileInd, const char* headerText) {
  return kelvarin::setInputHeader(library, fileInd, headerText);
}
const char* KV_GetInputHeader(int32_t fileInd) { return kelvarin::getInputHeader(library, fileInd); }
char16_t* KV_GetInputHeaderOLE(int32_t fileInd) { return ole(KV_GetInputHeader(fileInd)); }
kv_error KV_SetInputHeaderFile(int32_t fileInd, const char* headerFile) {
  return kelvarin::setInputHeaderFile(library, fileInd, headerFile);
}
const char* KV_GetInputHeaderFile(int32_t fileInd) { return kelvarin::getInputHeaderFile(library, fileInd); }
char16_t* KV_GetInputHeaderFileOLE(int32_t fileInd) { return ole(KV_GetInputHeaderFile(fileInd)); }
kv_error KV_AddInputProfile(int32_t fileInd, int32_t profileNum) {
  return kelvarin::addInputProfile(library, fileInd, profileNum);
}
// profileInd is a position in the input's profile list, while KV_AddInputProfile takes the profile
// number itself. KV_GetInputProfile translates a position into the number.
kv_error KV_RemoveInputProfile(int32_t fileInd, int32_t profileInd) {
  return kelvarin::removeInputProfile(library, fileInd, profileInd);
}
kv_error KV_RemoveLastInputProfile(int32_t fileInd) { return kelvarin::removeLastInputProfile(library, fileInd); }
int32_t KV_GetInputProfileCount(int32_t fileInd) { return kelvarin::getInputProfileCount(library, fileInd); }
int32_t KV_GetInputProfile(int32_t fileInd, int32_t profileInd) {
  return kelvarin::getInputProfile(library, fileInd, profileInd);
}

// file types
char KV_ConvertTypeToTypeChar(kv_filetype type) { return kelvarin::typeToTypeChar(library, type); }
char16_t* KV_ConvertTypeToTypeCharOLE(kv_filetype type) {
  // The conversion needs a terminated text, so the single character is given its own zero. A type
  // character of 0 becomes an empty string.
  const char text[2] = {KV_ConvertTypeToTypeChar(type), 0};
  return ole(text);
}
kv_filetype KV_ConvertTypeCharToType(char typeChar) { return kelvarin::typeCharToType(library, typeChar); }
// Takes a text where the plain form takes one character; the result is an ordinary number, so
// nothing has to be freed.
kv_filetype KV_ConvertTypeCharToTypeOLE(const char* typeChar) {
  return kelvarin::typeCharToTypeOLE(library, typeChar);
}
const char* KV_GetTypeName(kv_filetype type) { return kelvarin::typeName(library, type); }
char16_t* KV_GetTypeNameOLE(kv_filetype type) { return ole(KV_GetTypeName(type)); }

// wrap list
kv_error KV_LoadWrapSpecFile(const char* fileName) { return kelvarin::loadWrapSpecFile(library, fileName); }
const char* KV_GetLoadedWsp(void) { return kelvarin::getLoadedWsp(library); }
char16_t* KV_GetLoadedWspOLE(void) { return ole(KV_GetLoadedWsp()); }

// output
kv_error KV_SaveOutput(const char* fileName) { return kelvarin::saveOutput(library, fileName); }
int32_t KV_GetOutputSize(void) { return kelvarin::getOutputSize(library); }
// For a buffer of the host's own, call KV_GetOutputSize() first, allocate that many bytes, then
// call this. The reported size is also the copy limit, so asking for the size again after
// allocating can raise the limit above the buffer's real size.
uint8_t* KV_GetOutput(uint8_t* buff) { return kelvarin::getOutput(library, buff); }

// transfer control
kv_error KV_OpenPort(void) { return library.comms().openPort(); }
kv_error KV_ClosePort(void) { return library.comms().closePort(); }
kv_error KV_AbortTransfer(void) { return library.comms().abortTransfer(); }
kv_error KV_Transfer(void) { return library.comms().transfer(); }
kv_error KV_TransferBlocking(void) { return library.comms().transferBlocking(); }
int32_t KV_IsPortOpen(void) { return library.comms().isPortOpen(); }

// comms state and progress
kv_state KV_GetCommsState(void) { return library.comms().commsState(); }
const char* KV_GetCommsStateText(void) { return library.comms().commsStateText(); }
// Unlike the other twins, this one does not go through its plain getter but calls
// stateTextUnguarded(), so a change made to KV_GetCommsStateText or commsStateText() does not by
// itself reach it.
char16_t* KV_GetCommsStateTextOLE(void) { return ole(library.comms().stateTextUnguarded()); }
void KV_SetCommsEventWait(int32_t commsEventWait) { library.comms().setCommsEventWait(commsEventWait); }
int32_t KV_WaitCommsEvent(int32_t timeout) { return library.comms().waitCommsEvent(timeout); }
void KV_ResetCommsEvent(void) { library.comms().resetCommsEvent(); }
// param is wide enough to carry a pointer. What it points to must stay alive while the callback is
// installed and must bear use from the library's threads.
void KV_SetProgressCallback(kv_progress_callback newCallback, intptr_t param) {
  library.comms().setProgressCallback(newCallback, param);
}
const char* KV_GetRemoteModel(void) { return library.comms().remoteModel(); }
char16_t* KV_GetRemoteModelOLE(void) { return ole(KV_GetRemoteModel()); }
const char* KV_GetTransferFileInfo(void) { return library.comms().transferFileInfo(); }
char16_t* KV_GetTransferFileInfoOLE(void) { return ole(KV_GetTransferFileInfo()); }
// Each progress getter is a separate call, so while a download runs, the percentage, the seconds
// and the counts read one after another can belong to different moments.
float KV_GetProgressPercent(void) { return library.comms().progressPercent(); }
int32_t KV_GetSecondsRemaining(void) { return library.comms().secondsRemaining(); }
int32_t KV_GetTotalTransferCount(void) { return library.comms().totalTransferCount(); }
int32_t KV_GetTransferCount(void) { return library.comms().transferCount(); }
uint32_t KV_GetChecksum(void) { return library.comms().checksum(); }

}  // extern "C"
