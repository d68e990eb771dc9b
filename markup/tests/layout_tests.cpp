// Layouts and font fitting on sign types of several heights, seen in the
// compiled REGION and PHRASE records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin_fonts.h"
#include "message_reader.h"

using namespace nevrall;
using namespace nevrall::test;

namespace {

// Sign type numbers, named after the columns and rows of the sign.
constexpr int k32x8 = 2, k36x10 = 8, k28x12 = 11, k32x16 = 25, k32x17 = 30, k32x24 = 48, k128x32 = 60;

// The area a region draws in, in the order x, y, width, height used by the tables below.
std::vector<int> rectOf(const Region& r)
{
    return {r.x, r.y, r.width, r.height};
}

// The part of the sign that belongs to a region, gaps included. In layout 1 on 32 by 8 the text
// has the cell {7, 0, 25, 8} but draws in {9, 0, 23, 8}.
std::vector<int> cellOf(const Region& r)
{
    return {r.cellX, r.cellY, r.cellWidth, r.cellHeight};
}

// Markup that opens every region of a layout and lets any text be clipped.
std::string allRegions(int layout)
{
    // Each \fs goes on to the next region. Four texts serve layouts of up to four regions, and the
    // surplus ones cause no error in smaller layouts. Without \fit1 a narrow region could end in
    // error 14 instead of a message.
    return "{\\mode" + std::to_string(layout) + "\\fit1 1\\fs\\fit1 A\\fs\\fit1 B\\fs\\fit1 C}";
}

// Spacing 0 takes the font's own, so this is the width the text has when the markup sets no
// spacing.
int widthIn(int font, const std::string& text)
{
    return StringWidth(kBuiltInFonts[font], text.c_str(), 0);
}

// The shortest run of c that is wider than `room` in font a but not in font b.
std::string runBetween(char c, int a, int b, int room)
{
    // The width grows with every character, so the first match is the shortest. For '0' between
    // fonts 34 and 35 with 36 columns, six need 35 in font 34 and still fit; seven need 41 there
    // but 34 in font 35, so the result is seven zeros.
    for (int n = 1; n < 60; ++n) {
        const std::string s(size_t(n), c);
        if (widthIn(a, s) > room && widthIn(b, s) <= room)
            return s;
    }
    // If the two fonts are too alike in width there is no such run. The test is then marked as
    // failed, and the empty result keeps the caller going.
    ADD_FAILURE() << "no run of " << c << " between fonts " << a << " and " << b;
    return "";
}

}  // namespace

TEST(NevrallLayouts, LayoutsASignCannotShowAreLowered)
{
    // The rectangles are those of the layout used in the end. Layout 9 appears three times: on 16
    // rows it falls to three regions, on 24 and 32 rows it keeps its four.
    const struct { int type; int mode; std::vector<std::vector<int>> rects; } cases[] = {
        {k32x8, 3, {{0, 0, 7, 8}, {9, 0, 23, 8}}},                          // 8 high: 3 becomes 1
        {k32x8, 2, {{0, 0, 32, 8}}},                                        // and 2 becomes 0
        {k28x12, 5, {{0, 0, 7, 12}, {9, 0, 19, 5}, {9, 6, 19, 5}}},         // 12 high: 5 becomes 3
        {k32x16, 9, {{0, 0, 11, 10}, {12, 0, 20, 10}, {0, 11, 32, 5}}},    // 16 high: 9 becomes 6
        {k32x24, 9, {{0, 0, 13, 16}, {15, 0, 17, 8}, {15, 8, 17, 8}, {0, 16, 32, 8}}},
        {k128x32, 9, {{0, 0, 36, 21}, {38, 0, 90, 10}, {38, 11, 90, 10}, {0, 22, 128, 10}}},
        {k32x24, 40, {{0, 0, 13, 24}, {15, 0, 17, 12}, {15, 12, 17, 12}}},  // above 11: 11
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("type " + std::to_string(k.type) + " mode " + std::to_string(k.mode));
        const Compiled c = Compile(k.type, allRegions(k.mode));
        ASSERT_EQ(c.error, 0);
        // The count tells a lowered layout from the requested one, and must hold before the
        // regions are indexed.
        ASSERT_EQ(c.message.regions.size(), k.rects.size());
        for (size_t i = 0; i < k.rects.size(); ++i)
            EXPECT_EQ(rectOf(c.message.regions[i]), k.rects[i]) << "region " << i;
    }
}

TEST(NevrallLayouts, FontListsOfTheRegions)
{
    // No \fit here, so each text has to fit. The route number fills the 12 rows with font 22,
    // which is 12 high, while the two lines of 5 rows take font 43, which is 5 high.
    const Compiled c = Compile(k28x12, "{\\mode3 1\\fs A\\fs B}");
    ASSERT_EQ(c.error, 0);
    ASSERT_EQ(c.message.regions.size(), 3u);
    EXPECT_EQ(c.message.regions[0].font, 22);
    EXPECT_EQ(c.message.regions[1].font, 43);
    EXPECT_EQ(c.message.regions[2].font, 43);
    // Layout 1 takes the route-number list for the route number: its first
    // font in which "1" fits the 13 columns.
    int expected = -1;
    // The order is that of the font list, not of the numbers. Once expected is set, later fonts
    // are passed over, so the first fit wins. Computing it from the real widths keeps the test
    // right if a glyph of "1" changes.
    for (int font : {3, 5, 4, 7, 6, 9, 8, 11, 10})
        if (expected < 0 && widthIn(font, "1") <= 13)
            expected = font;
    const Compiled route = Compile(k32x24, "{\\mode1 1\\fs A}");
    ASSERT_EQ(route.error, 0);
    EXPECT_EQ(route.message.regions[0].font, expected);
    EXPECT_EQ(route.message.regions[1].font, 0);
}

TEST(NevrallLayouts, Cells)
{
    // The cells cover the sign without holes or overlap: in layout 9 on 128 by 32, 36 + 92 = 128
    // columns and 22 + 10 = 32 rows.
    const struct { int type; int mode; std::vector<std::vector<int>> cells; } cases[] = {
        {k32x8, 1, {{0, 0, 7, 8}, {7, 0, 25, 8}}},
        {k32x16, 2, {{0, 0, 32, 8}, {0, 8, 32, 8}}},
        {k32x16, 6, {{0, 0, 11, 11}, {11, 0, 21, 11}, {0, 11, 32, 5}}},
        {k32x24, 7, {{0, 0, 32, 8}, {0, 8, 32, 8}, {0, 16, 32, 8}}},
        {k32x24, 8, {{0, 0, 13, 24}, {13, 0, 19, 8}, {13, 8, 19, 8}, {13, 16, 19, 8}}},
        {k128x32, 9, {{0, 0, 36, 22}, {36, 0, 92, 11}, {36, 11, 92, 11}, {0, 22, 128, 10}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("type " + std::to_string(k.type) + " mode " + std::to_string(k.mode));
        const Compiled c = Compile(k.type, allRegions(k.mode));
        ASSERT_EQ(c.error, 0);
        ASSERT_EQ(c.message.regions.size(), k.cells.size());
        for (size_t i = 0; i < k.cells.size(); ++i)
            EXPECT_EQ(cellOf(c.message.regions[i]), k.cells[i]) << "region " << i;
    }
}

TEST(NevrallLayouts, RouteNumberWidthAndGap)
{
    // \rw sets the width of the route number and \hs the gap after it, which is 2 by default. With
    // \rw12\hs1 the text starts at 12 + 1 = 13 and keeps 32 - 13 = 19 columns. A width of 40 is
    // cut to 32, which leaves the text a region of width 0 that still gets its record.
    const struct { const char* markup; std::vector<int> route, text, routeCell; } cases[] = {
        {"{\\mode1\\rw40 1\\fs}", {0, 0, 32, 8}, {32, 0, 0, 8}, {0, 0, 32, 8}},   // wider than the sign
        {"{\\mode1\\hs3\\fit1 1\\fs\\fit1 A}", {0, 0, 7, 8}, {10, 0, 22, 8}, {0, 0, 7, 8}},
        {"{\\mode1\\rw12\\hs1\\fit1 1\\fs\\fit1 A}", {0, 0, 12, 8}, {13, 0, 19, 8}, {0, 0, 12, 8}},
        {"{\\mode1\\rw12\\fit1 1\\fs\\fit1 A}", {0, 0, 12, 8}, {14, 0, 18, 8}, {0, 0, 12, 8}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.markup);
        const Compiled c = Compile(k32x8, k.markup);
        ASSERT_EQ(c.error, 0);
        ASSERT_EQ(c.message.regions.size(), 2u);
        EXPECT_EQ(rectOf(c.message.regions[0]), k.route);
        EXPECT_EQ(rectOf(c.message.regions[1]), k.text);
        // The route cell ends with the route number itself, so the gap counts as part of the
        // text's cell.
        EXPECT_EQ(cellOf(c.message.regions[0]), k.routeCell);
    }
}

TEST(NevrallLayouts, RouteNumberWidthFollowsItsText)
{
    const Compiled c = Compile(k32x24, "{\\mode1\\mss 1\\fs A}");
    ASSERT_EQ(c.error, 0);
    const Region& route = c.message.regions[0];
    const Region& text = c.message.regions[1];
    // With \mss the region is as wide as the text in the font chosen for it. The text region
    // starts after the default gap of 2 and takes the rest, up to column 32.
    EXPECT_EQ(route.width, widthIn(route.font, "1"));
    EXPECT_EQ(text.x, route.width + 2);
    EXPECT_EQ(text.x + text.width, 32);
    // With a width of its own the route number keeps it.
    const Compiled fixed = Compile(k32x24, "{\\mode1\\mss\\rw13 1\\fs A}");
    ASSERT_EQ(fixed.error, 0);
    EXPECT_EQ(fixed.message.regions[0].width, 13);
}

TEST(NevrallLayouts, ChosenFontIndex)
{
    // Type 8 lists fonts 33, 34 and 35, all as tall as the sign.
    const std::string run = runBetween('0', 34, 35, 36);
    // \f counts from 0 within the region's font list, so \f1 is font 34. A chosen font is kept
    // even when the text is too wide; then \fit decides between error 14 and clipping.
    const struct { std::string markup; int error; int font; } cases[] = {
        {"{\\f1 A}", 0, 34},
        {"{\\f5 A}", 0, 33},             // beyond the list: ignored
        {"{" + run + "}", 0, 35},        // automatic: the largest that fits
        {"{\\f1 " + run + "}", 14, 0},   // chosen: no smaller font is tried
        {"{\\f0\\fit1 " + run + "}", 0, 33},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.markup);
        const Compiled c = Compile(k36x10, k.markup);
        EXPECT_EQ(c.error, k.error);
        // After an error Compile leaves the message without regions, so there is no font to look
        // at.
        if (k.error == 0) {
            EXPECT_EQ(c.message.regions[0].font, k.font);
        }
    }
}

TEST(NevrallLayouts, InsetBorder)
{
    // Every font of type 8 fills its height: the border is dropped.
    const Compiled flat = Compile(k36x10, "{\\pa1\\inset A}");
    ASSERT_EQ(flat.error, 0);
    EXPECT_EQ(flat.message.regions[0].font, 33);
    EXPECT_EQ(flat.message.regions[0].phrases[0].y, 0);
    // On 24 rows the first font with room for a one-dot border is font 9.
    const Compiled border = Compile(k32x24, "{\\pa1\\inset A}");
    ASSERT_EQ(border.error, 0);
    const Phrase& p = border.message.regions[0].phrases[0];
    EXPECT_EQ(border.message.regions[0].font, 9);
    // The border leaves 22 rows and 30 columns inside. Font 9 is 19 high, so y is 1 + 3 / 2 = 2,
    // rounded down; with an "A" of 10 columns x is 1 + 20 / 2 = 11.
    EXPECT_EQ(p.y, 1 + (22 - 19) / 2);
    EXPECT_EQ(p.x, 1 + (30 - widthIn(9, "A")) / 2);
    // Effects that do not reach the region leave no border.
    EXPECT_EQ(Compile(k32x24, "{\\inset A}").message.regions[0].font, 0);
}

TEST(NevrallLayouts, TextWiderThanEveryFont)
{
    // Thirty glyphs have 29 gaps of at least one column between them, so no font can bring the
    // text down to 32 columns.
    const std::string wide(30, 'W');
    // \fit0 refuses the text with error 14, \fit1 clips it and \fit2 makes it scroll. The scroll
    // value is 1, or 2 when \rtl turns the direction.
    const struct { std::string markup; int error; int scroll; } cases[] = {
        {"{\\fit0 " + wide + "}", 14, 0},
        {"{\\fit1 " + wide + "}", 0, 0},
        {"{\\fit2 " + wide + "}", 0, 1},
        {"{\\rtl\\fit2 " + wide + "}", 0, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.markup);
        const Compiled c = Compile(k32x8, k.markup);
        ASSERT_EQ(c.error, k.error);
        if (k.error)
            continue;
        const Region& r = c.message.regions[0];
        EXPECT_EQ(r.phrases[0].scroll, k.scroll);
        EXPECT_EQ(r.font, 45);  // the last font tried stays
        EXPECT_EQ(r.phrases[0].x, 0);
        // Text that scrolls because it did not fit gets repeat 0, clipped text gets 1.
        if (k.scroll) {
            EXPECT_EQ(r.repeat, 0);
            EXPECT_EQ(r.phrases[0].scrollOut, 32);  // maxsp -1: the region's width
        } else {
            EXPECT_EQ(r.repeat, 1);
        }
    }
}

TEST(NevrallLayouts, ScrollingSpacings)
{
    // Without a number, \minsp and \maxsp take the region's spacing, 1 here. Other negative values
    // such as \maxsp-5 end as 0. The record has one byte for each, so 300 is stored as 300 - 256 =
    // 44.
    const struct { const char* markup; int minSpacing, scrollOut; } cases[] = {
        {"{\\sl A}", 0, 32},
        {"{\\sl\\minsp\\maxsp A}", 1, 1},  // -2: the region's spacing
        {"{\\sl\\minsp-1\\maxsp-5 A}", 0, 0},
        {"{\\sl\\minsp7\\maxsp300 A}", 7, 300 & 0xFF},
        {"{\\sl\\rep3 A}", 0, 32},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.markup);
        const Compiled c = Compile(k32x8, k.markup);
        ASSERT_EQ(c.error, 0);
        EXPECT_EQ(c.message.regions[0].phrases[0].minSpacing, k.minSpacing);
        EXPECT_EQ(c.message.regions[0].phrases[0].scrollOut, k.scrollOut);
    }
    EXPECT_EQ(Compile(k32x8, "{\\sl\\rep3 A}").message.regions[0].repeat, 3);
}

TEST(NevrallLayouts, LinkedFonts)
{
    // Type 25, layout 2: two lines with fonts 39, 40, 41, 42.
    const std::string second = runBetween('W', 39, 41, 32);
    const auto fonts = [](const Compiled& c) {
        std::vector<int> f;
        for (const Region& r : c.message.regions)
            f.push_back(r.font);
        return f;
    };
    const Compiled apart = Compile(k32x16, "{\\mode2 A\\fs " + second + "}");
    ASSERT_EQ(apart.error, 0);
    EXPECT_EQ(fonts(apart)[0], 39);
    const int secondFont = fonts(apart)[1];
    // Only "greater" is certain, since font 40 may already be narrow enough.
    EXPECT_GT(secondFont, 39);

    const Compiled linked = Compile(k32x16, "{\\mode2\\link A\\fs " + second + "}");
    ASSERT_EQ(linked.error, 0);
    // "A" alone would keep font 39, as it did above. Linking brings it down to the font the longer
    // line needs.
    EXPECT_EQ(fonts(linked), (std::vector<int>{secondFont, secondFont}));

    // With link 2 the second line takes the next smaller font.
    const Compiled stepped = Compile(k32x16, "{\\mode2\\link2 A\\fs " + std::string("B") + "}");
    ASSERT_EQ(stepped.error, 0);
    // "B" would fit in font 39 too, so the step to 40 comes from the link and not from the width.
    EXPECT_EQ(fonts(stepped), (std::vector<int>{39, 40}));
}

TEST(NevrallLayouts, TallVariant)
{
    // Type 30 (17 rows): layout 2 has lines of 8 rows, layout 10 of 9 and 7.
    const Compiled tall = Compile(k32x17, "{\\mode2\\dh9 A\\fs B}");
    ASSERT_EQ(tall.error, 0);
    ASSERT_EQ(tall.message.regions.size(), 2u);
    EXPECT_EQ(rectOf(tall.message.regions[0]), (std::vector<int>{0, 0, 32, 9}));
    EXPECT_EQ(tall.message.regions[0].font, 30);
    const Compiled same = Compile(k32x17, "{\\mode2\\dh8 A\\fs B}");
    ASSERT_EQ(same.error, 0);
    EXPECT_EQ(rectOf(same.message.regions[0]), (std::vector<int>{0, 0, 32, 8}));
    // Kind 3 looks at the region after the current one.
    const Compiled route = Compile(k32x17, "{\\mode3\\dh9 1\\fs A\\fs B}");
    ASSERT_EQ(route.error, 0);
    EXPECT_EQ(rectOf(route.message.regions[1]), (std::vector<int>{14, 0, 18, 9}));
}

TEST(NevrallLayouts, Mirroring)
{
    // \rh mirrors across the width: x becomes 32 - x - width. The route number moves from 0 to 32
    // - 0 - 7 = 25 and the text from 9 to 32 - 9 - 23 = 0. The gap is now columns 23 and 24, still
    // inside the text's cell.
    const Compiled left = Compile(k32x8, "{\\mode1\\rh\\fit1 1\\fs\\fit1 A}");
    ASSERT_EQ(left.error, 0);
    EXPECT_EQ(rectOf(left.message.regions[0]), (std::vector<int>{25, 0, 7, 8}));
    EXPECT_EQ(cellOf(left.message.regions[0]), (std::vector<int>{25, 0, 7, 8}));
    EXPECT_EQ(rectOf(left.message.regions[1]), (std::vector<int>{0, 0, 23, 8}));
    EXPECT_EQ(cellOf(left.message.regions[1]), (std::vector<int>{0, 0, 25, 8}));
    // \bh does the same with the rows: y becomes 16 - y - height, so the first line goes from 0 to
    // 16 - 0 - 7 = 9 and ends up below the second.
    const Compiled up = Compile(k32x16, "{\\mode2\\bh A\\fs B}");
    ASSERT_EQ(up.error, 0);
    EXPECT_EQ(rectOf(up.message.regions[0]), (std::vector<int>{0, 9, 32, 7}));
    EXPECT_EQ(rectOf(up.message.regions[1]), (std::vector<int>{0, 1, 32, 7}));
}

TEST(NevrallLayouts, Alignment)
{
    // Font 9 (19 rows) chosen in a 24-row region, so both directions have room.
    const int w = widthIn(9, "A");
    // \f3 is index 3 of the list, font 9. Its "A" is 10 columns wide, so centred text is at (32 -
    // 10) / 2 = 11 and 5 / 2 = 2, and text at the right and bottom is at 22 and 5. In the last row
    // \ac overrides the earlier \al.
    const struct { const char* markup; int x, y; } cases[] = {
        {"{\\f3 A}", (32 - w) / 2, (24 - 19) / 2},
        {"{\\f3\\al\\at A}", 0, 0},
        {"{\\f3\\ar\\ab A}", 32 - w, 24 - 19},
        {"{\\al\\f3\\ac\\am A}", (32 - w) / 2, (24 - 19) / 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.markup);
        const Compiled c = Compile(k32x24, k.markup);
        ASSERT_EQ(c.error, 0);
        EXPECT_EQ(c.message.regions[0].font, 9);
        EXPECT_EQ(c.message.regions[0].phrases[0].x, k.x);
        EXPECT_EQ(c.message.regions[0].phrases[0].y, k.y);
    }
}

TEST(NevrallLayouts, RegionsNeverOpenedGetNoRecord)
{
    // Layout 8 has four regions, but the markup opens only the first two.
    const Compiled c = Compile(k32x24, "{\\mode8 1\\fs A}");
    ASSERT_EQ(c.error, 0);
    EXPECT_EQ(c.message.regions.size(), 2u);
    // Linked fitting is not held back by a line no phrase opened.
    const Compiled linked = Compile(k32x16, "{\\mode2\\link " + runBetween('W', 39, 41, 32) + "}");
    ASSERT_EQ(linked.error, 0);
    EXPECT_EQ(linked.message.regions.size(), 1u);
}
