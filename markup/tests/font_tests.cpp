// The built-in fonts against their bound metrics, the character map, and
// measuring and drawing text.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "builtin_fonts.h"

using namespace nevrall;

namespace {

// Says which character codes should have a glyph of nonzero width. kAs10 and kAs42 mark fonts that
// use the glyph data of font 10 or 42, so the zero widths in their rows are never compared.
enum Glyphs { kAll, kAllBut127, kRouteCapitals, kDigitsCapitals, kAs10, kAs42 };

// One expected font. The number is the index into kBuiltInFonts, and the widths from space to
// widest are in columns. A width of 0 means the font has no such glyph.
struct FontRow {
    int number, height, bytesPerColumn, spacing, space, zero, capitalA, capitalM, widest;
    Glyphs glyphs;
};

// The font table: heights, spacing and the bound widths.
const FontRow kFontTable[] = {
    {0, 24, 3, 2, 4, 15, 16, 19, 23, kAll},
    {1, 24, 3, 2, 4, 14, 15, 18, 22, kAll},
    {2, 24, 3, 2, 3, 13, 15, 16, 20, kAll},
    {3, 24, 3, 2, 4, 17, 19, 22, 27, kRouteCapitals},
    {4, 22, 3, 1, 0, 12, 14, 14, 14, kDigitsCapitals},
    {5, 22, 3, 1, 0, 16, 18, 20, 27, kDigitsCapitals},
    {6, 20, 3, 1, 0, 10, 10, 12, 14, kDigitsCapitals},
    {7, 20, 3, 1, 0, 14, 16, 18, 25, kDigitsCapitals},
    {8, 19, 3, 2, 4, 12, 10, 12, 12, kAll},
    {9, 19, 3, 2, 4, 13, 10, 12, 13, kAll},
    {10, 17, 3, 2, 4, 10, 10, 10, 11, kAll},
    {11, 17, 3, 2, 4, 10, 10, 10, 12, kAll},
    {12, 16, 2, 2, 4, 10, 10, 10, 11, kAll},
    {13, 16, 2, 2, 2, 6, 6, 9, 10, kAll},
    {14, 16, 2, 2, 3, 9, 10, 10, 10, kAll},
    {15, 16, 2, 2, 4, 10, 11, 12, 13, kAll},
    {16, 15, 2, 1, 3, 8, 8, 8, 9, kAll},
    {17, 15, 2, 1, 3, 6, 7, 7, 9, kAll},
    {18, 15, 2, 1, 2, 6, 6, 6, 9, kAll},
    {19, 16, 2, 1, 3, 8, 8, 8, 9, kAll},
    {20, 16, 2, 1, 3, 6, 7, 7, 9, kAll},
    {21, 16, 2, 1, 2, 6, 6, 6, 9, kAll},
    {22, 12, 2, 1, 4, 7, 7, 8, 10, kAllBut127},
    {23, 12, 2, 1, 3, 6, 7, 7, 7, kAllBut127},
    {24, 12, 2, 1, 2, 4, 4, 5, 5, kAllBut127},
    {25, 11, 2, 2, 4, 7, 8, 9, 11, kAll},
    {26, 11, 2, 1, 3, 6, 7, 7, 10, kAll},
    {27, 11, 2, 1, 4, 7, 7, 8, 10, kAll},
    {28, 11, 2, 1, 3, 6, 7, 7, 7, kAll},
    {29, 11, 2, 1, 2, 4, 4, 5, 5, kAll},
    {30, 9, 2, 2, 3, 6, 7, 8, 8, kAllBut127},
    {31, 9, 2, 2, 2, 6, 5, 8, 8, kAllBut127},
    {32, 9, 2, 2, 2, 5, 5, 5, 7, kAllBut127},
    {33, 10, 2, 1, 4, 7, 7, 7, 7, kAll},
    {34, 10, 2, 1, 3, 5, 5, 5, 5, kAll},
    {35, 10, 2, 1, 2, 4, 4, 5, 5, kAll},
    {36, 8, 1, 1, 3, 7, 7, 7, 8, kAll},
    {37, 8, 1, 1, 2, 5, 5, 6, 6, kAll},
    {38, 8, 1, 1, 2, 4, 4, 5, 7, kAll},
    {39, 7, 1, 1, 3, 6, 7, 7, 8, kAll},
    {40, 7, 1, 1, 2, 5, 5, 6, 6, kAll},
    {41, 7, 1, 1, 1, 4, 4, 5, 5, kAll},
    {42, 7, 1, 1, 1, 4, 4, 4, 5, kAll},
    {43, 5, 1, 1, 2, 4, 4, 5, 5, kAll},
    {44, 17, 3, 1, 0, 0, 0, 0, 0, kAs10},
    {45, 7, 1, 1, 0, 0, 0, 0, 0, kAs42},
};

// Tells whether a code should have a width above 0. The default branch serves kAll; rows with
// kAs10 or kAs42 are skipped by the caller before they get here.
bool hasGlyph(Glyphs g, int code)
{
    const bool digit = code >= '0' && code <= '9', capital = code >= 'A' && code <= 'Z';
    switch (g) {
    case kAllBut127: return code != 127;
    // 138 to 165 are codes after mapping, not input bytes: MapChar turns 192 into 138 and 221 into
    // 165, the accented capitals.
    case kRouteCapitals: return code == ' ' || digit || capital || (code >= 138 && code <= 165);
    case kDigitsCapitals: return digit || capital;
    default: return true;
    }
}

}  // namespace

TEST(NevrallFonts, MetricsMatchTheFontTable)
{
    // The rows index kBuiltInFonts below, so a table of another size must stop the test here.
    ASSERT_EQ(std::size(kFontTable), size_t(kFontCount));
    for (const FontRow& row : kFontTable) {
        SCOPED_TRACE("font " + std::to_string(row.number));
        const BuiltInFont& f = kBuiltInFonts[row.number];
        EXPECT_EQ(f.kind, 1u);
        EXPECT_EQ(f.height, row.height);
        EXPECT_EQ(f.bytesPerColumn, row.bytesPerColumn);
        EXPECT_EQ(f.spacing, row.spacing);
        EXPECT_EQ(f.reserved, 0);
        // These fonts differ from font 10 or 42 in their own fields, such as spacing, but must
        // refer to the same glyphs. The widths are then covered by the row of the font they share
        // with.
        if (row.glyphs == kAs10 || row.glyphs == kAs42) {
            EXPECT_EQ(f.glyphs, kBuiltInFonts[row.glyphs == kAs10 ? 10 : 42].glyphs);
            continue;
        }
        EXPECT_EQ(GlyphWidth(f, ' '), row.space);
        EXPECT_EQ(GlyphWidth(f, '0'), row.zero);
        EXPECT_EQ(GlyphWidth(f, 'A'), row.capitalA);
        EXPECT_EQ(GlyphWidth(f, 'M'), row.capitalM);
        int widest = 0;
        for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
            const int w = GlyphWidth(f, code);
            widest = std::max(widest, w);
            // The space had its exact width compared above. It is skipped only after the maximum
            // is taken, so it still counts towards the widest glyph.
            if (code == ' ')
                continue;
            // Checks both directions: a code the font should have needs a width, and a code it
            // should lack must have width 0.
            EXPECT_EQ(w > 0, hasGlyph(row.glyphs, code)) << "code " << code;
        }
        EXPECT_EQ(widest, row.widest);
    }
}

TEST(NevrallFonts, GlyphsKeepToTheirHeight)
{
    // Bits below the font's height in the last byte of a column stay clear.
    for (int n = 0; n < kFontCount; ++n) {
        const BuiltInFont& f = kBuiltInFonts[n];
        // Rows left over in the last byte of a column. Font 22 has 2 * 8 - 12 = 4 of them, font 0
        // has 3 * 8 - 24 = 0.
        const int spare = f.bytesPerColumn * 8 - f.height;
        if (spare == 0)
            continue;
        // Bit 0 is the top row of a byte, so the spare rows are the high bits. With 4 spare rows
        // the mask is 0xFF << 4, cut to 0xF0; with 2, as in font 4, it is 0xC0.
        const uint8_t mask = uint8_t(0xFF << (8 - spare));
        for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
            const uint8_t* columns = GlyphColumns(f, code);
            // The columns pointer is tested in the loop condition, so a code without column data
            // is passed over. Columns follow each other, bytesPerColumn bytes apiece, with the
            // lowest rows in the last byte.
            for (int c = 0; columns && c < GlyphWidth(f, code); ++c)
                ASSERT_EQ(columns[c * f.bytesPerColumn + f.bytesPerColumn - 1] & mask, 0)
                    << "font " << n << " code " << code;
        }
    }
}

TEST(NevrallFonts, CharacterMap)
{
    // The inputs sit at the edges of the mapped runs. The distance between input and output grows
    // by one at each gap: 207 - 153 = 54, 209 - 154 = 55, 216 - 160 = 56. The gaps themselves
    // become a space (208, 222) or a plain character (215 gives 88, the letter X). An output of 0
    // means the character is dropped.
    const struct { int in, out; } cases[] = {
        {0, 0}, {9, 0}, {31, 0}, {32, 32}, {65, 65}, {127, 127}, {128, 128},
        {129, 32}, {133, 46}, {137, 37}, {138, 83}, {140, 69}, {154, 115}, {156, 101}, {159, 89},
        {160, 32}, {161, 129}, {163, 130}, {164, 128}, {170, 131}, {171, 132}, {176, 133}, {183, 134},
        {186, 135}, {187, 136}, {191, 137}, {192, 138}, {207, 153}, {208, 32}, {209, 154}, {214, 159},
        {215, 88}, {216, 160}, {221, 165}, {222, 32}, {223, 166}, {224, 167}, {233, 176}, {239, 182},
        {240, 32}, {241, 183}, {246, 188}, {247, 47}, {248, 189}, {253, 194}, {254, 32}, {255, 121},
    };
    for (auto c : cases)
        EXPECT_EQ(MapChar(uint8_t(c.in)), c.out) << "input " << c.in;
}

TEST(NevrallFonts, SelectFontKeepsTheFontForAnUnknownNumber)
{
    // SelectFont changes the caller's pointer only when it returns true. 46 is the first number
    // past the table and 45 the last one in it.
    const BuiltInFont* font = &kBuiltInFonts[3];
    EXPECT_FALSE(SelectFont(font, 46));
    EXPECT_EQ(font, &kBuiltInFonts[3]);
    EXPECT_TRUE(SelectFont(font, 45));
    EXPECT_EQ(font, &kBuiltInFonts[45]);
}

TEST(NevrallFonts, StringWidth)
{
    const BuiltInFont& f36 = kBuiltInFonts[36];
    // The last argument of StringWidth is the spacing: 0 takes the font's own, which is 1 for font
    // 36, and 3 replaces it. Spacing counts between glyphs, not after the last one.
    const int a = GlyphWidth(f36, 'A'), b = GlyphWidth(f36, 'B');
    EXPECT_EQ(StringWidth(f36, "AB", 0), a + 1 + b);
    EXPECT_EQ(StringWidth(f36, "AB", 3), a + 3 + b);
    EXPECT_EQ(StringWidth(f36, "", 0), 0);
    EXPECT_EQ(StringWidth(f36, "\t\x01\x1f", 0), 0);
    EXPECT_EQ(StringWidth(f36, "A\tB", 0), a + 1 + b);  // dropped characters take nothing
    // Font 4 has no space glyph: a space is its spacing alone.
    EXPECT_EQ(StringWidth(kBuiltInFonts[4], "1 1", 0), 2 * GlyphWidth(kBuiltInFonts[4], '1') + 2);
    // A glyph of width 0 still takes its spacing.
    EXPECT_EQ(StringWidth(kBuiltInFonts[22], "A\x7f", 0), GlyphWidth(kBuiltInFonts[22], 'A') + 1);
}

TEST(NevrallFonts, DrawTextClipsRowsAtTheBufferBottom)
{
    // Font 43 is 5 rows high. Drawn from row 3 in a bitmap of 7 rows, it would cover rows 3 to 7,
    // so its fifth row falls outside.
    const BuiltInFont& f = kBuiltInFonts[43];
    const int width = GlyphWidth(f, 'A');
    uint8_t bitmap[32] = {};  // 7 rows: one byte a column
    const int used = DrawText(f, "A", 0, 3, 32, 7, bitmap, 0);
    // The columns used include the spacing after the glyph, unlike StringWidth.
    EXPECT_EQ(used, width + 1);
    const uint8_t* glyph = GlyphColumns(f, 'A');
    // The mask 0x0F keeps the four rows that fit and the shift moves them down by 3. A full column
    // 0x1F becomes 0x0F << 3 = 0x78, which leaves bit 7 clear.
    for (int c = 0; c < width; ++c)
        EXPECT_EQ(bitmap[c], uint8_t((glyph[c] & 0x0F) << 3)) << "column " << c;
    EXPECT_EQ(bitmap[width], 0);
}

TEST(NevrallFonts, DrawTextMergesAndStopsAtTheRightLimit)
{
    const BuiltInFont& f = kBuiltInFonts[39];
    // Font 39 is 7 rows high, so its glyphs never touch bit 7. A drawing that overwrote bytes
    // instead of merging would clear it.
    std::vector<uint8_t> bitmap(40, 0x80);  // row 7 already lit everywhere
    const int w = GlyphWidth(f, 'H');
    // The limit is the first column not drawn. The second H starts at 2 + w + 1 and gets two
    // columns before it, so the result is w + 1 + 2, with no spacing after the cut glyph.
    EXPECT_EQ(DrawText(f, "HH", 2, 0, 2 + w + 1 + 2, 8, bitmap.data(), 0), w + 1 + 2);
    const uint8_t* glyph = GlyphColumns(f, 'H');
    EXPECT_EQ(bitmap[2], uint8_t(glyph[0] | 0x80));
    EXPECT_EQ(bitmap[2 + w], 0x80);  // spacing is left as it was
    EXPECT_EQ(bitmap[2 + w + 1], uint8_t(glyph[0] | 0x80));
    EXPECT_EQ(bitmap[2 + w + 3], 0x80);  // past the limit
    // A start at column 41 lies past the limit of 40, and row 9 lies below the 8 rows of the
    // bitmap. Both calls report 0 columns used.
    EXPECT_EQ(DrawText(f, "H", 41, 0, 40, 8, bitmap.data(), 0), 0);
    EXPECT_EQ(DrawText(f, "H", 0, 9, 40, 8, bitmap.data(), 0), 0);
}
