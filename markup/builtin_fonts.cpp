#include "builtin_fonts.h"

#include <array>
#include <cstring>

namespace nevrall {

namespace {

constexpr std::array<uint8_t, 256> makeCharMap()
{
    std::array<uint8_t, 256> map{};
    for (int c = 32; c <= 128; ++c)
        map[size_t(c)] = uint8_t(c);
    for (int c = 129; c <= 254; ++c)
        map[size_t(c)] = 32;
    const struct { uint8_t in, out; } singles[] = {
        {133, 46}, {137, 37}, {138, 83}, {140, 69}, {154, 115}, {156, 101}, {159, 89},
        {161, 129}, {163, 130}, {164, 128}, {170, 131}, {171, 132}, {176, 133}, {183, 134},
        {186, 135}, {187, 136}, {191, 137}, {215, 88}, {223, 166}, {247, 47}, {255, 121},
    };
    for (auto s : singles)
        map[s.in] = s.out;
    const struct { int first, last, to; } runs[] = {
        {192, 207, 138}, {209, 214, 154}, {216, 221, 160}, {224, 239, 167}, {241, 246, 183}, {248, 253, 189},
    };
    for (auto r : runs)
        for (int c = r.first; c <= r.last; ++c)
            map[size_t(c)] = uint8_t(r.to + c - r.first);
    return map;
}

constexpr std::array<uint8_t, 256> kCharMap = makeCharMap();

const uint8_t* glyphRecord(const BuiltInFont& font, int code)
{
    if (code < kFirstGlyph || code > kLastGlyph || !font.glyphs)
        return nullptr;
    return font.glyphs->data + font.glyphs->offsets[code - kFirstGlyph];
}

}  // namespace

uint8_t MapChar(uint8_t c)
{
    return kCharMap[c];
}

const BuiltInFont* FontByNumber(unsigned number)
{
    return number < unsigned(kFontCount) ? &kBuiltInFonts[number] : nullptr;
}

bool SelectFont(const BuiltInFont*& font, unsigned number)
{
    const BuiltInFont* f = FontByNumber(number);
    if (!f)
        return false;
    font = f;
    return true;
}

int FontHeight(const BuiltInFont& font)
{
    return font.height;
}

int FontSpacing(const BuiltInFont& font)
{
    return font.spacing;
}

int GlyphWidth(const BuiltInFont& font, int code)
{
    const uint8_t* g = glyphRecord(font, code);
    return g ? g[0] : 0;
}

const uint8_t* GlyphColumns(const BuiltInFont& font, int code)
{
    const uint8_t* g = glyphRecord(font, code);
    return g && g[0] ? g + 1 : nullptr;
}

int CopyGlyph(const BuiltInFont& font, int code, int maxColumns, uint8_t* buffer)
{
    const uint8_t* g = glyphRecord(font, code);
    if (!g || maxColumns <= 0)
        return 0;
    const int columns = g[0] < maxColumns ? g[0] : maxColumns;
    std::memcpy(buffer, g + 1, size_t(columns) * font.bytesPerColumn);
    return columns;
}

int StringWidth(const BuiltInFont& font, const uint8_t* text, int length, int spacing)
{
    if (spacing == 0)
        spacing = font.spacing;
    int total = 0;
    bool any = false;
    for (int i = 0; i < length; ++i) {
        const uint8_t code = MapChar(text[i]);
        if (code == 0)
            continue;
        total += GlyphWidth(font, code) + spacing;
        any = true;
    }
    return any ? total - spacing : 0;
}

int StringWidth(const BuiltInFont& font, const char* text, int spacing)
{
    return StringWidth(font, reinterpret_cast<const uint8_t*>(text), int(std::strlen(text)), spacing);
}

int DrawText(const BuiltInFont& font, const char* text, int column, int row,
             int rightLimit, int bufferHeight, uint8_t* bitmap, int spacing)
{
    if (column > rightLimit || row > bufferHeight)
        return 0;
    const int rows = font.height < bufferHeight - row ? font.height : bufferHeight - row;
    if (spacing == 0)
        spacing = font.spacing;
    const int bufferBytes = (bufferHeight + 7) / 8;
    const int start = column;
    for (const char* p = text; *p && column < rightLimit; ++p) {
        const uint8_t code = MapChar(uint8_t(*p));
        const uint8_t* g = glyphRecord(font, code);
        if (!g)
            continue;
        const uint8_t* columns = g + 1;
        for (int c = 0; c < g[0] && column < rightLimit; ++c, ++column) {
            const uint8_t* src = columns + size_t(c) * font.bytesPerColumn;
            uint8_t* dst = bitmap + size_t(column) * size_t(bufferBytes);
            for (int r = 0; r < rows; ++r)
                if ((src[r / 8] >> (r % 8)) & 1) {
                    const int y = row + r;
                    dst[y / 8] |= uint8_t(1u << (y % 8));
                }
        }
        for (int s = 0; s < spacing && column < rightLimit; ++s)
            ++column;
    }
    return column - start;
}

}  // namespace nevrall
