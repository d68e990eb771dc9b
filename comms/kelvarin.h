#pragma once
/* Kelvarin, the controller communications library: flat C interface.
 * One global instance per process. Strings are NUL-terminated 8-bit texts of
 * the ANSI code page; a returned char* points into a library buffer valid
 * until the next call that rewrites it. Every string getter has an OLE twin
 * returning a new UTF-16 string that the caller frees with KV_FreeOLEString. */
#include <stdint.h>

#if defined(__GNUC__)
#define KV_API __attribute__((visibility("default")))
#else
#define KV_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t kv_error;
enum {
  KV_NOERROR = 0,
  KVERR_UNSUPPORTED = 1,
  KVERR_INVALIDARGUMENT = 2,
  KVERR_OUTOFMEM = 3,
  KVERR_NOFILES = 4,
  KVERR_TOOMANYFILES = 5,
  KVERR_INVALIDPORT = 6,
  KVERR_DLLLOADFAILED = 7,
  KVERR_DLLVERUNKNOWN = 8,
  KVERR_DLLVERINCORRECT = 9,
  KVERR_DLLMISSINGFUNC = 10,
  KVERR_INVALIDFILETYPE = 11,
  KVERR_FILENOTFOUND = 12,
  KVERR_FILEERROR = 13,
  KVERR_INVALIDPROFILE = 14,
  KVERR_INPUTFILENONAME = 15,
  KVERR_INPUTFILENOTYPE = 16,
  KVERR_INPUTFILENOPROFILE = 17,
  KVERR_INPUTFILENOHEADER = 18,
  KVERR_INVALIDINPUTINDEX = 19,
  KVERR_INVALIDDECTID = 20,
  KVERR_HEADERANDHEADERFILE = 21,
  KVERR_INVALIDTIMERLOW = 22,
  KVERR_INVALIDTIMERHIGH = 23,
  KVERR_VERIFYERROR = 24,
  KVERR_WRAPERROR = 25,
  KVERR_COMPRESSERROR = 26,
  KVERR_WRAPCONTAINERERROR = 27,
  KVERR_INVALIDFLAGS = 28,
  KVERR_INVALIDDATABASE = 29,
  KVERR_INTELHEXERROR = 30,
  KVERR_WRAPSPECFORMAT = 31,
  KVERR_PORTOPENERROR = 32,
  KVERR_PORTNOTOPEN = 33,
  KVERR_PORTALREADYOPEN = 34,
  KVERR_COMMSERROR = 35,
  KVERR_INSUFFICIENTDBMEM = 36,
  KVERR_PROFILENOTFOUND = 37,
  KVERR_PROFILEINUSE = 38,
  KVERR_UNSUPPORTEDFILETYPE = 39,
  KVERR_CANNOTTRANSFER = 40,
  KVERR_INVALIDCOMMANDLINE = 41
};

/* Comms states of a download; each has a language text. */
typedef int32_t kv_state;
enum {
  ssIdle = 0,
  ssReady = 1,
  ssReadyExtended = 2,
  ssDetect = 3,
  ssDetails = 4,
  ssSendStart = 5,
  ssSending = 6,
  ssChecksum = 7,
  ssComplete = 8,
  ssError = 9,
  ssAborted = 10,
  ssRadioConnecting = 11,
  ssRadioConnected = 12,
  ssRadioError = 13
};

/* File types of inputs and records. */
typedef int32_t kv_filetype;
enum {
  ftInvalid = -1,
  ftUnknown = 0,
  ftPlain = 1,
  ftGzip = 2,
  ftUtak = 3,
  ftVutak = 4,
  ftSoftwareSlot5 = 5,
  ftSoftwareSlot6 = 6,
  ftSoftwareSlot7 = 7,
  ftSoftwareSlot8 = 8,
  ftUtest = 9,
  ftVtest = 10,
  ftUtakpp = 11,
  ftUpptest = 12,
  ftContainer = 16,
  ftElfRelocatable = 17
};

/* Link types, carried as bits of (port number - 1). */
typedef int32_t comPortType;
enum { ptNormal = 0, ptBluetooth = 1, ptUSB = 2, ptSiemens = 3, ptHoeftWessel = 4 };

/* Called after every comms state change with the host's own value. */
typedef void (*kv_progress_callback)(kv_state state, intptr_t param);

/* Called each time the library records an error, on the thread of the
 * failing call and before that call returns. */
typedef void (*kv_error_callback)(kv_error code, const char* text);

KV_API kv_error KV_GetLastError(void);
KV_API const char* KV_GetLastErrorMessage(void);
KV_API char16_t* KV_GetLastErrorMessageOLE(void);
KV_API void KV_SetErrorCallback(kv_error_callback errCallback);
KV_API kv_error KV_GetLastCommsError(void);
KV_API const char* KV_GetLastCommsErrorMessage(void);
KV_API char16_t* KV_GetLastCommsErrorMessageOLE(void);
KV_API kv_error KV_Reset(void);

/* Transfer command line. The line is split as the C runtime of Windows splits
 * program arguments; its first word is the program name. Flags: -1 true, 0 false. */
KV_API kv_error KV_ProcessCmdLine(const char* cmdLine);
KV_API kv_error KV_ProcessCmdLineArgs(int32_t argc, const char* const* argv);
KV_API const char* KV_GetUsageText(const char* appName);
KV_API char16_t* KV_GetUsageTextOLE(const char* appName);
KV_API int32_t KV_IsTibroMode(void);

/* Ports and link settings. */
KV_API int32_t KV_GetNumCommPorts(void);
KV_API int32_t KV_GetCommPortByIndex(int32_t portIndex);
KV_API const char* KV_GetCommPortName(int32_t portNum);
KV_API char16_t* KV_GetCommPortNameOLE(int32_t portNum);
KV_API kv_error KV_SetCommPort(int32_t portNum);
KV_API kv_error KV_SetCommPortByName(const char* portName);
KV_API kv_error KV_SetCommPortByUSBSerial(const char* usbSerial);
KV_API int32_t KV_GetCommPort(void);
KV_API kv_error KV_SetCommParameters(int32_t baudRate, int32_t dataBits, int32_t parity, int32_t stopBits);
KV_API kv_error KV_SetCommParametersOLE(int32_t baudRate, int32_t dataBits, const char* parity, int32_t stopBits);
KV_API kv_error KV_SetCommPortType(comPortType portType);
KV_API comPortType KV_GetCommPortType(void);
KV_API kv_error KV_SetDectID(const char* id);
KV_API const char* KV_GetDectID(void);
KV_API char16_t* KV_GetDectIDOLE(void);
KV_API kv_error KV_SetSiemensTimer(int32_t timerLow, int32_t timerHigh);
KV_API int32_t KV_GetSiemensTimerLow(void);
KV_API int32_t KV_GetSiemensTimerHigh(void);
KV_API kv_error KV_SetSiemensSendTimerOnly(int32_t flag);
KV_API int32_t KV_GetSiemensSendTimerOnly(void);
KV_API kv_error KV_SetPoll(int32_t polling);
KV_API int32_t KV_GetPoll(void);

/* Build options. */
KV_API kv_error KV_SetVerify(int32_t doVerify);
KV_API int32_t KV_GetVerify(void);
KV_API kv_error KV_SetHex(int32_t isHex);
KV_API int32_t KV_GetHex(void);
KV_API kv_error KV_SetContainerFile(int32_t isContainer);
KV_API int32_t KV_GetContainerFile(void);
KV_API kv_error KV_SetContainerHeader(const char* containerHeader);
KV_API const char* KV_GetContainerHeader(void);
KV_API char16_t* KV_GetContainerHeaderOLE(void);

/* Input list; indices count from 0. Input names are made full paths at once. */
KV_API kv_error KV_AddInputFile(const char* fileName);
/* typeChar is a kv_filetype value (0: none), not a type character. */
KV_API kv_error KV_AddInput(const char* fileName, char typeChar, const char* header);
KV_API kv_error KV_RemoveInputFile(int32_t fileInd);
KV_API kv_error KV_RemoveLastInputFile(void);
KV_API kv_error KV_ClearInputs(void);
KV_API int32_t KV_GetInputCount(void);
KV_API const char* KV_GetInputFile(int32_t fileInd);
KV_API char16_t* KV_GetInputFileOLE(int32_t fileInd);
KV_API kv_error KV_SetInputType(int32_t fileInd, kv_filetype type);
KV_API kv_filetype KV_GetInputType(int32_t fileInd);
KV_API kv_error KV_SetInputHeader(int32_t fileInd, const char* headerText);
KV_API const char* KV_GetInputHeader(int32_t fileInd);
KV_API char16_t* KV_GetInputHeaderOLE(int32_t fileInd);
KV_API kv_error KV_SetInputHeaderFile(int32_t fileInd, const char* headerFile);
KV_API const char* KV_GetInputHeaderFile(int32_t fileInd);
KV_API char16_t* KV_GetInputHeaderFileOLE(int32_t fileInd);
KV_API kv_error KV_AddInputProfile(int32_t fileInd, int32_t profileNum);
KV_API kv_error KV_RemoveInputProfile(int32_t fileInd, int32_t profileInd);
KV_API kv_error KV_RemoveLastInputProfile(int32_t fileInd);
KV_API int32_t KV_GetInputProfileCount(int32_t fileInd);
KV_API int32_t KV_GetInputProfile(int32_t fileInd, int32_t profileInd);

/* File types. */
KV_API char KV_ConvertTypeToTypeChar(kv_filetype type);
KV_API char16_t* KV_ConvertTypeToTypeCharOLE(kv_filetype type);
KV_API kv_filetype KV_ConvertTypeCharToType(char typeChar);
KV_API kv_filetype KV_ConvertTypeCharToTypeOLE(const char* typeChar);
KV_API const char* KV_GetTypeName(kv_filetype type);
KV_API char16_t* KV_GetTypeNameOLE(kv_filetype type);

/* Wrap list written by the database generator. */
KV_API kv_error KV_LoadWrapSpecFile(const char* fileName);
KV_API const char* KV_GetLoadedWsp(void);
KV_API char16_t* KV_GetLoadedWspOLE(void);

/* The wrapped output, built afresh from the input files by each call.
 * KV_GetOutput with a null buffer returns a new buffer that the caller
 * releases with free(); into a buffer passed in it copies at most the size
 * that the last KV_GetOutputSize() reported, even when the files have grown. */
KV_API kv_error KV_SaveOutput(const char* fileName);
KV_API int32_t KV_GetOutputSize(void);
KV_API uint8_t* KV_GetOutput(uint8_t* buff);

/* Transfer control. KV_OpenPort builds the output, opens the port and starts
 * meeting the controller; KV_Transfer sends once the state is ssReady or
 * ssReadyExtended. Closing or aborting stops the download and waits for its
 * thread. */
KV_API kv_error KV_OpenPort(void);
KV_API kv_error KV_ClosePort(void);
KV_API kv_error KV_AbortTransfer(void);
KV_API kv_error KV_Transfer(void);
/* Sends on the caller's thread and closes the port when done; returns the
 * last comms error. */
KV_API kv_error KV_TransferBlocking(void);
KV_API int32_t KV_IsPortOpen(void);

/* Comms state and progress. The progress callback runs on the thread that
 * changes the state, the library's own threads included. */
KV_API kv_state KV_GetCommsState(void);
KV_API const char* KV_GetCommsStateText(void);
KV_API char16_t* KV_GetCommsStateTextOLE(void);
KV_API void KV_SetCommsEventWait(int32_t commsEventWait);
KV_API int32_t KV_WaitCommsEvent(int32_t timeout);
KV_API void KV_ResetCommsEvent(void);
KV_API void KV_SetProgressCallback(kv_progress_callback newCallback, intptr_t param);
KV_API const char* KV_GetRemoteModel(void);
KV_API char16_t* KV_GetRemoteModelOLE(void);
KV_API const char* KV_GetTransferFileInfo(void);
KV_API char16_t* KV_GetTransferFileInfoOLE(void);
KV_API float KV_GetProgressPercent(void);
KV_API int32_t KV_GetSecondsRemaining(void);
KV_API int32_t KV_GetTotalTransferCount(void);
KV_API int32_t KV_GetTransferCount(void);
KV_API uint32_t KV_GetChecksum(void);

/* Frees a string returned by an OLE getter; null is allowed. */
KV_API void KV_FreeOLEString(char16_t* text);

#ifdef __cplusplus
}
#endif
