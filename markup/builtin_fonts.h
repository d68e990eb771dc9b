// The library's own dot-matrix fonts and the character map in front of them.
#pragma once

#include <cstdint>

namespace nevrall {

constexpr int kFontCount = 46;
constexpr int kFirstGlyph = 32;
constexpr int kLastGlyph = 194;
constexpr int kGlyphCount = kLastGlyph - kFirstGlyph + 1;

// Glyph g (code kFirstGlyph + g) starts at data[offsets[g]]: its width in
// columns, then width × bytes-per-column bytes, columns from the left, each
// column's bytes from the top, bit 0 the top row of its eight.
struct GlyphTable {
    const uint16_t* offsets;
    const uint8_t* data;
};

struct BuiltInFont {
    uint32_t kind;  // always 1
    uint8_t height;
    uint8_t bytesPerColumn;
    uint8_t spacing;
    uint8_t reserved;
    const GlyphTable* glyphs;
};

extern const BuiltInFont kBuiltInFonts[kFontCount];

// Input byte (Windows-1252) to glyph code; 0 drops the character.
uint8_t MapChar(uint8_t c);

// Makes font `number` current in `font` and returns true when it exists;
// otherwise leaves `font` as it was.
bool SelectFont(const BuiltInFont*& font, unsigned number);
// The font of a number, or nullptr when there is none.
const BuiltInFont* FontByNumber(unsigned number);

int FontHeight(const BuiltInFont& font);
int FontSpacing(const BuiltInFont& font);

// Width of a glyph code; 0 for codes without a glyph.
int GlyphWidth(const BuiltInFont& font, int code);
// The glyph's column bytes (width × bytes per column), or nullptr for a
// code without a glyph.
const uint8_t* GlyphColumns(const BuiltInFont& font, int code);
// Copies at most maxColumns columns of the glyph into buffer; returns the
// columns copied (0 for a code without a glyph).
int CopyGlyph(const BuiltInFont& font, int code, int maxColumns, uint8_t* buffer);

// Width in columns of input bytes; a spacing of 0 means the font's own.
int StringWidth(const BuiltInFont& font, const uint8_t* text, int length, int spacing);
int StringWidth(const BuiltInFont& font, const char* text, int spacing);

// Draws zero-terminated input bytes into a column-major bitmap of
// (bufferHeight + 7) / 8 bytes a column, setting lit dots only; returns the
// columns consumed. A spacing of 0 means the font's own.
int DrawText(const BuiltInFont& font, const char* text, int column, int row,
             int rightLimit, int bufferHeight, uint8_t* bitmap, int spacing);

}  // namespace nevrall
