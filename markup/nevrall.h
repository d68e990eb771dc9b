/* Nevrall, the sign-message library: compiles sign-message markup into
 * compiled messages for one of its built-in sign types and plays them on a
 * thread of its own into the frame buffers of an emulated dot-matrix display.
 *
 * All state is per process and the library serves one sign at a time; call
 * it from one thread. The records below are shared with the display
 * library's thread: the words it reads and writes concurrently are atomics
 * with the layout of plain 16-bit words.
 */
#ifndef NEVRALL_H
#define NEVRALL_H

#ifdef __cplusplus
#include <atomic>
#include <cstddef>
#include <cstdint>
#define NEVRALL_ATOMIC_U16 std::atomic<uint16_t>
#else
#include <stddef.h>
#include <stdint.h>
#define NEVRALL_ATOMIC_U16 _Atomic uint16_t
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The two buffer pairs of the display, in the order qInit takes them. The
 * player draws only into the frame buffers: the sign's dots row by row from
 * the top, (width + 7) / 8 bytes a row, bit 7 the leftmost dot of its byte. */
typedef struct DisplayBuffers {
    uint8_t* frameA;
    uint8_t* colourA;
    uint8_t* frameB;
    uint8_t* colourB;
    intptr_t value5;
    intptr_t value6;
} DisplayBuffers;

/* word[0]: the pair the player fills next (0 pair A, any other value pair B),
 * written by the display; word[1], word[2]: pair A, pair B holds a finished
 * frame, set by the player and cleared by the display. */
typedef struct DisplaySync {
    NEVRALL_ATOMIC_U16 word[3];
} DisplaySync;

/* Written by the player when it loads a message. `ready` becomes 1 (stored
 * last, with release order) once every record of the message is read. */
typedef struct ExtHeader {
    NEVRALL_ATOMIC_U16 ready;
    uint16_t reserved1;
    int16_t regionCount;
    uint16_t reserved2;
    uint32_t pens[4]; /* Windows colours 0x00BBGGRR of pens A to D */
} ExtHeader;

/* One region of the loaded message. */
typedef struct ExtRegion {
    uint16_t cellX, cellY, cellWidth, cellHeight;
    uint16_t x, y, width, height;
    uint16_t insetType;
    uint16_t outlineType;
    uint16_t reserved[2];
    uint16_t forePen, outlinePen, insetPen, backPen;
} ExtRegion;

/* A one-dimensional array descriptor of ExtRegion records, laid out as the
 * host's SAFEARRAY: the player takes `data` and bounds[0].elements. */
typedef struct ExtRegionBound {
    uint32_t elements;
    int32_t lowerBound;
} ExtRegionBound;

typedef struct ExtRegionArray {
    uint16_t dimensions;
    uint16_t features;
    uint32_t elementSize;
    uint32_t locks;
    ExtRegion* data;
    ExtRegionBound bounds[1];
} ExtRegionArray;

/* Base-64 digits (first digit least significant) to `length` little-endian
 * bytes; returns 0, or `length` when it is 0 or less. */
int32_t qBase64Long(uint8_t* buffer, int16_t length, const char* text);
/* A readable dump of a compiled message of `length` bytes; returns the
 * characters written including the terminating zero. */
int32_t qDump(char* text, int16_t size, const uint8_t* message, uint16_t length);
/* Width and height of built-in sign type `index` (its low 8 bits): 1, or 0
 * past the last type. */
int16_t qEnumSigns(int16_t* widthHeight, int32_t index);
int16_t qErrorCode(void);
/* Copies at most `size` characters of the last error's text, no zero. */
int32_t qErrorText(char* buffer, int16_t size);
/* Selects the built-in sign type (low byte of signType; the high byte gives
 * the colour mode) and binds the display; 1, or 0 for no such type. */
int32_t qInit(uint8_t* frameA, uint8_t* colourA, uint8_t* frameB, uint8_t* colourB,
              intptr_t value5, intptr_t value6, DisplaySync* sync, int32_t signType);
/* Binds the extension records that the player fills; 1. */
int32_t qInitExt(ExtHeader* header, ExtRegionArray** regions);
/* Draws every later row upside down while the flag's low byte is set. */
int32_t qInvert(int32_t flag);
/* Compiles markup for the current sign type into `out`; the length of the
 * compiled message including its END byte, or 0 (qErrorCode says why). */
int32_t qParse(uint8_t* out, int16_t size, const char* markup);
/* Sets the route text of \prn (1 to 4 characters): 1, else 0. */
int16_t qProgRoute(const char* text);
/* 1 when the last compile wrote a scrolling region. */
int32_t qProperties(void);
/* Renders route text into a bitmap of the whole sign; the bytes written, or 0. */
int16_t qRenderText(uint8_t* out, int16_t size, const char* routeText);
/* Starts the player on a compiled message: 1, or 0 when it did not start. */
int32_t qRun(const uint8_t* message, int16_t length);
/* 1 while the player runs. */
int32_t qState(void);
/* Asks the player to stop; poll qState until it returns 0. */
void qStop(void);
/* Copies at most `size` characters of the version text, no zero. */
int32_t qVersion(char* buffer, int16_t size);

#ifdef __cplusplus
}  /* extern "C" */

static_assert(sizeof(DisplaySync) == 6, "DisplaySync is three 16-bit words");
static_assert(sizeof(ExtHeader) == 24, "ExtHeader is 24 bytes");
static_assert(sizeof(ExtRegion) == 32, "ExtRegion is 32 bytes");
static_assert(std::atomic<uint16_t>::is_always_lock_free, "the shared words must be plain 16-bit words");
#endif

#undef NEVRALL_ATOMIC_U16

#endif /* NEVRALL_H */
