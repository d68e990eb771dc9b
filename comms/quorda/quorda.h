#pragma once
/* Quorda, the sign-controller download interface: the download protocol
 * for outside callers, who own the port record, start the meeting and
 * follow the link by reading the record's state byte:
 *   fill the record; QuordaInitPort; QuordaPoll; QuordaMeet;
 *   poll QuordaGetState until 8 (decision), 2, 3 or 7;
 *   at 8 set size and data and write 9 into state (10 once for an extended
 *   controller, then wait for 8 again), or call QuordaStopIt;
 *   after 2 call QuordaTransfer (modes 3 and 4: poll state until 2, 3 or 7);
 *   finally QuordaClosePort.
 * One link at a time per process. */
#include <stdint.h>

#if defined(__GNUC__)
#define QUORDA_API __attribute__((visibility("default")))
#else
#define QUORDA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QuordaPort {
  int32_t port;           /* COM number, 2049+ for a USB base station, with link-type bits */
  int32_t dataBits;
  char parity;
  int32_t stopBits;
  uint32_t ttyFlags;
  int32_t baud;
  int32_t charsPerSecond; /* set by the library */
  int32_t handle;         /* set by the library */
  uint8_t state;          /* last event, or the caller's decision */
  uint16_t speedMask;
  uint8_t model, variant, versionMajor, versionMinor;
  uint32_t typeMask;
  uint32_t freeSize;      /* after a threaded transfer: the byte sum */
  uint32_t size;
  const uint8_t* data;
  uint8_t mode;           /* 0 none, 1 stdout, 2 stderr, 3 and 4 percent in count */
  uint16_t count;
} QuordaPort;

QUORDA_API int32_t QuordaInitPort(QuordaPort* record);
QUORDA_API int32_t QuordaResetPort(QuordaPort* record);
QUORDA_API int32_t QuordaClosePort(QuordaPort* record);
QUORDA_API int32_t QuordaMeet(QuordaPort* record);
QUORDA_API int32_t QuordaGetState(QuordaPort* record);
QUORDA_API int32_t QuordaStopIt(QuordaPort* record);
QUORDA_API int32_t QuordaTransfer(QuordaPort* record);
QUORDA_API int32_t QuordaPoll(int32_t flag);
QUORDA_API uint8_t QuordaListen(void);
QUORDA_API int32_t QuordaLookupPorts(int32_t* list, int32_t capacity);

#ifdef __cplusplus
}
#endif
