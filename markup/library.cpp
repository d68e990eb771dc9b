/*
 * Holds one sign selection and passes work on to the compiler, the renderer and the player. init
 * must succeed first: until then parse and renderText return 0 and run returns false. parse keeps
 * the compiler's error code and scrolling flag, which errorText and properties report later. The
 * route text stored by progRoute feeds both later compiles and renderText, while compiled messages
 * live in the caller's buffers, not here.
 */
#include "library.h"

#include <cstring>

namespace nevrall {

Library& TheLibrary()
{
    static Library library;
    return library;
}

int CopyText(char* buffer, int size, const char* text)
{
    if (!buffer || size <= 0)
        return 0;
    int n = 0;
    while (n < size && text[n]) {
        buffer[n] = text[n];
        ++n;
    }
    return n;
}

int Base64Long(uint8_t* buffer, int length, const char* text)
{
    if (length <= 0)
        return length;
    if (!buffer || !text)
        return 0;
    // The first digit is the least significant; the shifts wrap at 32 bits.
    uint32_t value = 0;
    for (size_t i = 0; text[i]; ++i) {
        const uint8_t c = uint8_t(text[i]);
        uint32_t digit = 0;
        if (c >= 'A' && c <= 'Z')
            digit = c - 'A';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            digit = c - '0' + 52;
        else if (c == '+')
            digit = 62;
        else if (c == '/')
            digit = 63;
        // Digit i adds at bit 6 * i: "AB" gives 1 << 6 = 64, so the first byte is 64 and the rest
        // are 0. A character outside the alphabet counts as digit 0 but still takes up its
        // position.
        value += digit << ((6 * i) % 32u);
    }
    for (int i = 0; i < length; ++i) {
        buffer[i] = uint8_t(value);
        value >>= 8;
    }
    return 0;
}

int Library::parse(uint8_t* out, int size, const uint8_t* markup, size_t length)
{
    if (!selected_ || !out || !markup)
        return 0;
    const CompileTarget target{selection_.type, colourMode_, routeText_};
    const CompileResult result = compiler_.compile(out, size, markup, length, target);
    lastError_ = result.error;
    scrolling_ = result.scrolling;
    return result.length;
}

int Library::errorText(char* buffer, int size) const
{
    if (lastError_ >= kErrorCount)
        return 0;
    return CopyText(buffer, size, kErrorTexts[lastError_]);
}

bool Library::progRoute(const char* text)
{
    if (!text)
        return false;
    const size_t n = std::strlen(text);
    // Four characters and their zero fill the five bytes of routeText_. A refused text leaves the
    // earlier one in force.
    if (n < 1 || n > 4)
        return false;
    std::memcpy(routeText_, text, n + 1);
    return true;
}

int Library::renderText(uint8_t* out, int size, const char* text)
{
    if (!selected_ || !out || !text)
        return 0;
    return renderer_.render(*selection_.type, routeText_, text, out, size);
}

bool Library::init(const DisplayBinding& display, int32_t signType)
{
    // The player reads the bindings while it runs.
    if (player_.running())
        return false;
    if (!SelectSignType(selection_, uint8_t(signType), 1))
        return false;
    selected_ = true;
    width_ = selection_.type->width;
    height_ = selection_.type->height;
    rowBytes_ = (width_ + 7) / 8;
    frameSize_ = rowBytes_ * height_;
    // A high byte of 0 gives mode 2, otherwise the mode is one less: 0x0205 selects type 5 with
    // high = 2, so mode 1.
    const int high = int16_t(uint16_t(signType)) / 256;
    colourMode_ = high == 0 ? 2 : uint8_t(high - 1);
    player_.bind(display, width_, height_);
    player_.clearFlags();
    return true;
}

bool Library::initExt(ExtHeader* header, ExtRegionArray** regions)
{
    if (player_.running() || !header || !regions || !*regions)
        return false;
    ExtBinding ext;
    ext.header = header;
    ext.regions = (*regions)->data;
    ext.count = uint8_t((*regions)->bounds[0].elements);
    player_.bindExt(ext);
    return true;
}

bool Library::run(const uint8_t* message, uint16_t length)
{
    // Nothing to play for an empty message (a failed compile gives length 0).
    if (!selected_ || !message || length == 0 || !player_.hasDisplay())
        return false;
    return player_.start(message, length);
}

}  // namespace nevrall
