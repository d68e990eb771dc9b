// The sixteen exports: each converts its arguments and calls the library.

#include <cstring>

#include "dump.h"
#include "library.h"
#include "nevrall.h"
#include "signtypes.h"

// C linkage keeps the names unmangled, and default visibility exports them even when the build
// hides other symbols.
#define NEVRALL_EXPORT extern "C" __attribute__((visibility("default")))

using nevrall::TheLibrary;

NEVRALL_EXPORT int32_t qBase64Long(uint8_t* buffer, int16_t length, const char* text)
{
    return nevrall::Base64Long(buffer, length, text);
}

NEVRALL_EXPORT int32_t qDump(char* text, int16_t size, const uint8_t* message, uint16_t length)
{
    return nevrall::DumpCompiledMessage(text, size, message, length);
}

// The index is cut to its low byte before the lookup, so 256 selects the same entry as 0. On
// success two values are written, width then height, so the caller needs room for both; on failure
// the array stays untouched.
NEVRALL_EXPORT int16_t qEnumSigns(int16_t* widthHeight, int32_t index)
{
    nevrall::SignTypeSelection selection;
    if (!widthHeight || !nevrall::SelectSignType(selection, uint8_t(index), 0))
        return 0;
    widthHeight[0] = int16_t(selection.type->width);
    widthHeight[1] = int16_t(selection.type->height);
    return 1;
}

NEVRALL_EXPORT int16_t qErrorCode(void)
{
    return int16_t(TheLibrary().errorCode());
}

NEVRALL_EXPORT int32_t qErrorText(char* buffer, int16_t size)
{
    return TheLibrary().errorText(buffer, size);
}

// Slot 0 of the binding pairs frame A with colour A and slot 1 pairs B with B.
NEVRALL_EXPORT int32_t qInit(uint8_t* frameA, uint8_t* colourA, uint8_t* frameB, uint8_t* colourB,
                             intptr_t value5, intptr_t value6, DisplaySync* sync, int32_t signType)
{
    nevrall::DisplayBinding display;
    display.frames[0] = frameA;
    display.colours[0] = colourA;
    display.frames[1] = frameB;
    display.colours[1] = colourB;
    display.value5 = value5;
    display.value6 = value6;
    display.sync = sync;
    return TheLibrary().init(display, signType) ? 1 : 0;
}

NEVRALL_EXPORT int32_t qInitExt(ExtHeader* header, ExtRegionArray** regions)
{
    return TheLibrary().initExt(header, regions) ? 1 : 0;
}

// Applies the low byte of the flag and returns that byte, not the earlier setting: 257 acts as 1,
// and 256 acts as 0.
NEVRALL_EXPORT int32_t qInvert(int32_t flag)
{
    const uint8_t low = uint8_t(flag);
    TheLibrary().invert(low);
    return low;
}

NEVRALL_EXPORT int32_t qParse(uint8_t* out, int16_t size, const char* markup)
{
    // This test must come before strlen, which may not be given a null pointer. The markup must
    // end in a zero byte, since its length is measured here.
    if (!markup)
        return 0;
    return TheLibrary().parse(out, size, reinterpret_cast<const uint8_t*>(markup), std::strlen(markup));
}

NEVRALL_EXPORT int16_t qProgRoute(const char* text)
{
    return TheLibrary().progRoute(text) ? 1 : 0;
}

NEVRALL_EXPORT int32_t qProperties(void)
{
    return TheLibrary().properties();
}

NEVRALL_EXPORT int16_t qRenderText(uint8_t* out, int16_t size, const char* routeText)
{
    return int16_t(TheLibrary().renderText(out, size, routeText));
}

// The signed length is read as unsigned 16-bit, so a message of 40000 bytes arrives as -25536 and
// is passed on as 40000.
NEVRALL_EXPORT int32_t qRun(const uint8_t* message, int16_t length)
{
    return TheLibrary().run(message, uint16_t(length)) ? 1 : 0;
}

NEVRALL_EXPORT int32_t qState(void)
{
    return TheLibrary().running() ? 1 : 0;
}

NEVRALL_EXPORT void qStop(void)
{
    TheLibrary().stop();
}

NEVRALL_EXPORT int32_t qVersion(char* buffer, int16_t size)
{
    return nevrall::CopyText(buffer, size, nevrall::kVersionText);
}
