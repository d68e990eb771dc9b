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

/* Frees a string returned by an OLE getter; null is allowed. */
KV_API void KV_FreeOLEString(char16_t* text);

#ifdef __cplusplus
}
#endif
