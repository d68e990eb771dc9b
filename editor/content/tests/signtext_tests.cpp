/*
 * Exercises SIGNTEXT::textToDrop, which turns the texts of a page's fields into the dots of a
 * sign's page bitmaps. The fixture stores small made-up fonts through the font database code; a
 * test then sets up a sign, fills a page, drops it and compares the DropResult and the bitmap
 * words. Signs, page records, bitmaps, editor state and the font cache are global, so the order of
 * steps matters: configure first, lay out next, drop last, and reset the route data where settings
 * of an earlier case must not carry over.
 */
#include "signtext.h"

#include "fontdb.h"
#include "fontread.h"
#include "graphicmarkup.h"
#include "jet.h"
#include "language.h"
#include "markupwriter.h"
#include "project_fixture.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "state.h"
#include "winfont.h"

#include <map>
#include <string>
#include <vector>

using SIGNTEXT::DropResult;
using SIGNTEXT::textToDrop;

namespace {

// A font of the font database, its glyphs by character code.
struct TestFont {
  // Glyphs are proportional: the space a character takes comes from its columns, not from the
  // font's width of 4. Bit 0 of a column word is the top row, so 'A' in Tall, {0x7F, 0x01}, is a
  // full seven-dot stroke followed by a single dot at the top.
  std::string name;
  // The tests use 2 for single-byte, 3 for double-byte and 4 for Unicode fonts; the kind decides
  // how the glyph keys are read.
  int16_t kind = 2;
  int16_t height = 7;
  int16_t width = 4;
  int16_t space = 2;
  // Blank columns between two glyphs. None is counted after the last one: "AB1" in Tall is 2 + 1 +
  // 2 + 1 + 1 = 7 columns.
  int16_t inter = 1;
  std::map<int32_t, std::vector<uint32_t>> glyphs;
};

// Three single-byte fonts, tallest first. Each glyph has its own shape so
// that a picture tells font, character and orientation apart; "Tall" has no
// "Z".
const TestFont kTall{"Tall", 2, 7, 4, 2, 1, {{'A', {0x7F, 0x01}}, {'B', {0x7F, 0x40}}, {'1', {0x7F}}, {'-', {0x08, 0x08, 0x08}}}};
const TestFont kMid{"Mid", 2, 5, 4, 1, 1,
                    {{'A', {0x1F, 0x01}}, {'B', {0x1F, 0x10}}, {'Z', {0x11, 0x1F}}, {'1', {0x1F}}, {'-', {0x04}}}};
// Every glyph here is one column wide, so "AB" takes 1 + 1 + 1 = 3 columns. There is no '-', so a
// text with a dash cannot fall back to this font.
const TestFont kSmall{"Small", 2, 3, 4, 1, 1, {{'A', {0x7}}, {'B', {0x5}}, {'Z', {0x3}}, {'1', {0x7}}}};

// Sign-type words: technology in bits 2-4, colour panel in bits 8-10.
constexpr int16_t kFlipDot = 0;
constexpr int16_t kInternalLED = 1 << 2;
constexpr int16_t kTFT = 3 << 2;
constexpr int16_t kFullColour = 5 << 2;
constexpr int16_t kFullColourRN32 = (6 << 2) | (1 << 8);  // 32-column panel
constexpr int16_t kColourRN32 = (2 << 2) | (1 << 8);

// Columns and rows count from 1 and both corners are inside the box, which leaves 0 free to mean
// that no dot was found.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // 0 when no dot
  friend bool operator==(const Box&, const Box&) = default;
};
// Lets a failed comparison print the corners instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Box& b) {
  return o << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

class SignTextTest : public ProjectTest {
 protected:
  // The base fixture runs first, as fontsPath_ is used right after it. The font cache is dropped
  // last, so that no font read by an earlier test is served in place of the ones stored here.
  // Signs 0 to 3 start as 1 x 1 flip-dot signs; a test enlarges the ones it needs.
  void SetUp() override {
    ProjectTest::SetUp();
    core::state().MaxPages = 4;
    fontdb::createFontDatabase(fontsPath_);
    addFonts({kTall, kMid, kSmall});
    for (int16_t j = 0; j < 4; ++j) configure(j, 1, 1, kFlipDot);
    core::ResetRouteData();
    SIGNTEXT::dropFontCache();
  }
  // The cache is global and would otherwise outlive the test's font database, so it is emptied
  // before the base fixture cleans up.
  void TearDown() override {
    SIGNTEXT::dropFontCache();
    ProjectTest::TearDown();
  }

  // The fonts through the font database's own code: HeaderTab row, table
  // and space row, then a row for each glyph.
  void addFonts(const std::vector<TestFont>& fonts) {
    jet::Database db = jet::Database::open(fontsPath_, false);
    for (const TestFont& f : fonts) {
      // createFont works with the font set here as the current one, so this has to come first. The
      // order of the values differs from TestFont: width, height, space, inter and then kind.
      fontdb::fontState().CurrentFont = {QString::fromStdString(f.name), f.width, f.height, f.space, f.inter, f.kind};
      fontdb::detail::createFont(db, QString::fromStdString(f.name));
      jet::Recordset t = db.openTable(f.name);
      for (const auto& [code, columns] : f.glyphs) {
        t.addNew();
        t.setField("Char", fontdb::storedChar(f.kind, code));
        // Number of the last column that has a dot, counted from 1, so blank columns at the end
        // are left out. The dash of Tall, with three columns of 0x08, gets 3; a glyph with no dot
        // at all would get 0.
        int summary = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
          t.setField("Col" + std::to_string(c + 1), int32_t(columns[c]));
          if (columns[c] != 0) summary = int(c) + 1;
        }
        t.setField("Summary", summary);
        t.update();
      }
    }
    // The current font is global state; resetting it keeps the last test font from showing up as
    // the editor's own choice.
    fontdb::fontState() = fontdb::FontState{};
  }
  // Replaces the whole configuration of sign j, so nothing set by an earlier call survives, masks
  // and route-number fonts included. The returned reference is the live entry, through which a
  // test adds what has no parameter here. Page records are not touched: a page laid out before can
  // be dropped again on the new size.
  static project::SignConfig& configure(int16_t j, int16_t width, int16_t height, int16_t dots,
                                        int16_t x1 = 0, int16_t y1 = 0, int32_t justify = 0,
                                        std::vector<QString> fonts = {"Tall", "Mid", "Small"}) {
    project::SignConfig& c = project::SignConfigs()(j);
    c = project::SignConfig{};
    c.Width = width;
    c.Height = height;
    c.Dots = dots;
    c.X1 = x1;
    c.Y1 = y1;
    c.Justify = justify;
    // The derived values are computed from the fields above, so those must all be assigned by now.
    project::deriveTypeFields(c);
    project::deriveSizes(c);
    // The sign's font list counts from 1 and is tried in this order, hence tallest first in the
    // default.
    for (size_t i = 0; i < fonts.size(); ++i) c.StdFonts(int32_t(i) + 1).Name = project::fontName9(fonts[i]);
    return c;
  }

  static core::PageRecord& page(int16_t j, int16_t p = 1) { return core::routeModel().PageRecords(j, p); }

  // A page of `layout` with the texts of fields 1 to 4, no space saving.
  static core::PageRecord& layout(int16_t j, int32_t mask, const std::vector<QString>& texts, int16_t p = 1) {
    core::PageRecord& r = page(j, p);
    r.FieldMask = mask;
    r.MsFlag = 0;
    for (size_t f = 0; f < texts.size(); ++f) r.Fields(int32_t(f) + 1).Text = texts[f];
    return r;
  }

  // One bitmap column as a word, with row r in bit r - 1. It is a reference, so tests can also
  // plant dots through it. Mind the order: sign, column, layer, page here, but column, sign, page,
  // layer in the model.
  static uint32_t& word(int16_t j, int32_t column, int32_t layer = 0, int16_t p = 1) {
    return core::routeModel().PageBitmaps(column, j, p, layer);
  }

  // The layer as rows of '#' (dot) and '.'.
  static std::vector<std::string> picture(int16_t j, int cols, int rows, int layer = 0, int16_t p = 1) {
    std::vector<std::string> out(size_t(rows), std::string(size_t(cols), '.'));
    for (int c = 1; c <= cols; ++c)
      for (int r = 1; r <= rows; ++r)
        if ((word(j, c, layer, p) >> (r - 1)) & 1) out[size_t(r - 1)][size_t(c - 1)] = '#';
    return out;
  }

  // The smallest box around the layer's dots.
  static Box bounds(int16_t j, int layer = 0, int16_t p = 1, int fromColumn = 1, int toColumn = 255) {
    Box b;
    for (int c = fromColumn; c <= toColumn; ++c)
      for (int r = 1; r <= 32; ++r) {
        if (!((word(j, c, layer, p) >> (r - 1)) & 1)) continue;
        // Columns start at 1, so a left edge of 0 can only mean that this is the first dot. It
        // sets all four edges, since taking minimums against the initial zeros would never move
        // them.
        if (b.left == 0) b = {c, r, c, r};
        b.left = std::min(b.left, c), b.top = std::min(b.top, r);
        b.right = std::max(b.right, c), b.bottom = std::max(b.bottom, r);
      }
    return b;
  }

};

// ---------------------------------------------------------------------------
// Placing and choosing

TEST_F(SignTextTest, GlyphsAreCentredWithTheOddDotRightAndBelow) {
  configure(0, 12, 9, kFlipDot);
  layout(0, 4, {"", "", "AB1"});
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  // A (2 columns), B (2), 1 (1) with one blank column between: 7 wide, 7 high.
  EXPECT_EQ(picture(0, 12, 9), (std::vector<std::string>{
                                   "............",
                                   "..##.#..#...",
                                   "..#..#..#...",
                                   "..#..#..#...",
                                   "..#..#..#...",
                                   "..#..#..#...",
                                   "..#..#..#...",
                                   "..#..##.#...",
                                   "............",
                               }));

  // Each size leaves a different remainder: 13 columns leave 6 spare, 3 on each side, so the text
  // starts in column 4; 12 leave 5, split 2 and 3, so it starts in column 3. On 10 rows 3 are
  // spare, 1 above and 2 below. The 7 x 7 sign fits exactly, with nothing spare.
  struct Case {
    int16_t width, height;
    Box box;
  };
  for (const Case& c : {Case{13, 9, {4, 2, 10, 8}}, Case{12, 10, {3, 2, 9, 8}}, Case{13, 10, {4, 2, 10, 8}},
                        Case{7, 7, {1, 1, 7, 7}}}) {
    core::ResetRouteData();
    configure(0, c.width, c.height, kFlipDot);
    layout(0, 4, {"", "", "AB1"});
    EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
    EXPECT_EQ(bounds(0), c.box) << c.width << " x " << c.height;
  }
}

// Goes through the font choice case by case. "A-A" needs 2 + 1 + 3 + 1 + 2 = 9 columns in Tall but
// 7 in Mid, so a sign 7 wide takes Mid. "ABABAB" needs 11 even in Small and fails on 5 columns. A
// font named in the field is the only one tried: there is no falling back to a smaller one. An
// unknown font gives another result than one that is merely too big.
TEST_F(SignTextTest, TheTallestFontThatFitsIsTakenAndAMissingGlyphPassesToTheNext) {
  addTablelessFont("NoTable");
  struct Case {
    const char* what;
    int16_t width, height;
    QString text, font;
    DropResult result;
    Box box;
  };
  const Case cases[] = {
      {"fits the tallest", 12, 9, "AB", "", DropResult::Done, {4, 2, 8, 8}},
      {"too low for it", 12, 6, "AB", "", DropResult::Done, {4, 1, 8, 5}},
      {"too narrow for it", 7, 9, "A-A", "", DropResult::Done, {1, 3, 7, 7}},
      {"a glyph it lacks", 12, 9, "AZ", "", DropResult::Done, {4, 3, 8, 7}},
      {"no font fits", 5, 9, "ABABAB", "", DropResult::NoFontFits, {}},
      {"no font has the glyph", 12, 9, "A?", "", DropResult::NoFontFits, {}},
      {"a named font", 12, 9, "AB", "Small", DropResult::Done, {5, 4, 7, 6}},
      {"a named font too big", 12, 6, "AB", "Tall", DropResult::NoFontFits, {}},
      {"a named font lacking a glyph", 12, 9, "AZ", "Tall", DropResult::NoFontFits, {}},
      {"a font not in the database", 12, 9, "AB", "Nope", DropResult::FontMissing, {}},
      {"a font without its table", 12, 9, "AB", "NoTable", DropResult::FontMissing, {}},
  };
  for (const Case& c : cases) {
    core::ResetRouteData();
    configure(0, c.width, c.height, kFlipDot);
    // Planted after the reset and before the drop. The cases that fail expect an empty box, so a
    // failed drop must still clear the old dots.
    word(0, 1) = 0xFF;  // dots of an earlier drop
    layout(0, 4, {"", "", c.text}).Fields(3).FontName = c.font;
    EXPECT_EQ(textToDrop(0, 1, false), c.result) << c.what;
    EXPECT_EQ(bounds(0), c.box) << c.what;
  }
  // None of these outcomes, missing fonts included, may open a message box.
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SignTextTest, AutomaticFontsComeFromTheSignsListsAndTheAlternativeList) {
  // Single-byte text in field 1 of a route layout takes the route-number
  // fonts when the sign has them; an Arabic auto font (kind 1) tries the
  // alternative list first.
  configure(0, 30, 9, kFlipDot, 10).RnFonts(1).Name = project::fontName9("Small");
  // Field 1 has columns 1 to 10 and field 3 has columns 11 to 30. "1" is one column wide, leaving
  // 9 spare, 4 of them on the left: column 5. "A" is two wide in 20, leaving 9 on each side:
  // columns 20 and 21.
  layout(0, 5, {"1", "", "A"});
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(bounds(0, 0, 1, 1, 10), (Box{5, 4, 5, 6}));  // Small
  EXPECT_EQ(bounds(0, 0, 1, 11, 30), (Box{20, 2, 21, 8}));  // Tall

  core::EditorState& s = core::state();
  s.AltAutoFonts.redim(1, 2);
  s.AltAutoFonts(1) = QString();
  s.AltAutoFonts(2) = project::fontName9("Mid");
  layout(0, 5, {"1", "", "A"}).Fields(3).FontKind = 1;
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(bounds(0, 0, 1, 11, 30), (Box{20, 3, 21, 7}));  // Mid
  // layout() does not touch the font kind, so it is set back by hand. The alternative list is
  // still filled here, which shows that it is the kind that brings the list into play.
  layout(0, 5, {"1", "", "A"}).Fields(3).FontKind = 0;
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(bounds(0, 0, 1, 11, 30), (Box{20, 2, 21, 8}));  // Tall again
}

TEST_F(SignTextTest, EachFontKindReadsItsOwnCharacterCodes) {
  // A single-byte font by the ANSI code page (1252: é is E9), a double-byte
  // font by code page 950 (中 is A4A4), a Unicode font by code point; text
  // that the code page cannot hold tries the alternative list first.
  addFonts({{"Ansi", 2, 6, 3, 1, 1, {{0xE9, {0x3F}}}},
            {"Big5", 3, 6, 3, 1, 1, {{0xA4A4, {0x3F, 0x3F}}, {'A', {0x3F, 0x3F, 0x3F}}}},
            {"Uni", 4, 6, 3, 1, 1, {{0x4E2D, {0x3F, 0x3F, 0x3F}}}}});
  // Big5 and Uni both have a glyph for the Chinese character but with 2 and 3 columns, so the
  // drawn width tells which of the two was taken.
  core::state().AltAutoFonts.redim(1, 2);
  core::state().AltAutoFonts(1) = project::fontName9("Big5");
  core::state().AltAutoFonts(2) = project::fontName9("Uni");
  struct Case {
    QString text, font;
    DropResult result;
    int width;  // of the drawn text
  };
  const Case cases[] = {
      {QStringLiteral("\u00E9"), "Ansi", DropResult::Done, 1},
      {QStringLiteral("\u00E9"), "Big5", DropResult::NoFontFits, 0},
      {QStringLiteral("\u4E2D"), "Big5", DropResult::Done, 2},
      {QStringLiteral("A\u4E2D"), "Big5", DropResult::Done, 6},
      {QStringLiteral("\u4E2D"), "Uni", DropResult::Done, 3},
      {QStringLiteral("\u4E2D"), "Ansi", DropResult::NoFontFits, 0},
      {QStringLiteral("\u4E2D"), "", DropResult::Done, 2},  // Big5 first of the alternatives
  };
  // Only Ansi is in the sign's own list, so the Chinese text without a named font can succeed only
  // by way of the alternative list.
  configure(0, 20, 8, kFlipDot, 0, 0, 0, {"Ansi"});
  for (const Case& c : cases) {
    layout(0, 4, {"", "", c.text}).Fields(3).FontName = c.font;
    EXPECT_EQ(textToDrop(0, 1, false), c.result) << c.text.toStdString() << " in " << c.font.toStdString();
    const Box b = bounds(0);
    // Both edges are inside the box, hence the + 1; a box without dots counts as width 0 instead
    // of 1.
    EXPECT_EQ(b.left == 0 ? 0 : b.right - b.left + 1, c.width) << c.text.toStdString() << " in " << c.font.toStdString();
  }
}

// Both lines share one font, chosen by their joint height. Two lines of Tall need 7 + 1 + 7 = 15
// of the 16 rows; the spare row goes below, so the text covers rows 1 to 15.
TEST_F(SignTextTest, TwoLinesAreCentredEachWithABlankRowBetween) {
  configure(0, 12, 16, kFlipDot);
  layout(0, 4, {"", "", "AB\r\n1"});
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  // "AB" is the wider line and sets the columns, 4 to 8. Column 6 is the blank between its two
  // letters, so any dot found there belongs to the second line.
  EXPECT_EQ(bounds(0, 0, 1, 1, 12), (Box{4, 1, 8, 15}));
  EXPECT_EQ(bounds(0, 0, 1, 6, 6), (Box{6, 9, 6, 15}));  // "1", alone on line 2

  // Two lines of Tall need 15 rows, of Mid 11: on 9 rows only Small fits.
  configure(0, 12, 9, kFlipDot);
  // The page laid out above is still in place; only the sign has become lower. Small needs 3 + 1 +
  // 3 = 7 rows, leaving one blank row above and one below.
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(picture(0, 12, 9), (std::vector<std::string>{
                                   "............",
                                   "....#.#.....",
                                   "....#.......",
                                   "....#.#.....",
                                   "............",
                                   ".....#......",
                                   ".....#......",
                                   ".....#......",
                                   "............",
                               }));
}

// ---------------------------------------------------------------------------
// Layouts and rectangles

TEST_F(SignTextTest, LayoutsPlaceTheirFieldsAndSetTheRouteNumbersWidth) {
  struct Case {
    const char* what;
    int32_t layout;
    int16_t width, height, x1, y1;
    int32_t justify;
    int16_t msFlag;
    std::vector<QString> texts;
    // Expected RnWidth after the drop. Without space saving it is the width of the field's area,
    // not of the drawn text: X1 = 8 at the left, and 24 - 8 - 1 = 15 at the right. With space
    // saving it is the 3 columns that "11" takes. A layout without field 1 gives 0.
    int16_t rnWidth;
    std::vector<std::string> dots;
  };
  const Case cases[] = {
      {"5: the route number in X1 columns", 5, 24, 7, 8, 0, 0, 0, {"11", "", "AB"}, 8,
       {"..#.#........##.#.......",
        "..#.#........#..#.......",
        "..#.#........#..#.......",
        "..#.#........#..#.......",
        "..#.#........#..#.......",
        "..#.#........#..#.......",
        "..#.#........#..##......"}},
      {"5, space saving: as wide as it draws, then a gap", 5, 24, 7, 8, 0, 0, -1, {"11", "", "AB"}, 3,
       {"#.#........##.#.........",
        "#.#........#..#.........",
        "#.#........#..#.........",
        "#.#........#..#.........",
        "#.#........#..#.........",
        "#.#........#..#.........",
        "#.#........#..##........"}},
      {"5, the route number at the right", 5, 24, 7, 8, 0, 1, 0, {"11", "", "AB"}, 15,
       {"..##.#.........#.#......",
        "..#..#.........#.#......",
        "..#..#.........#.#......",
        "..#..#.........#.#......",
        "..#..#.........#.#......",
        "..#..#.........#.#......",
        "..#..##........#.#......"}},
      {"5, at the right with space saving", 5, 24, 7, 8, 0, 1, -1, {"11", "", "AB"}, 3,
       {"........##.#........#.#.",
        "........#..#........#.#.",
        "........#..#........#.#.",
        "........#..#........#.#.",
        "........#..#........#.#.",
        "........#..#........#.#.",
        "........#..##.......#.#."}},
      {"10: two lines split below Y1 + 1", 10, 12, 13, 0, 5, 0, 0, {"", "AB", "", "1"}, 0,
       {"...##.#.....", "...#..#.....", "...#..#.....", "...#..#.....", "...#..##....", "............",
        ".....#......", ".....#......", ".....#......", ".....#......", ".....#......", ".....#......",
        ".....#......"}},
      {"11: the route number beside two lines", 11, 16, 9, 4, 3, 0, 0, {"1", "AB", "", "B1"}, 4,
       {"........#.#.....", ".#......#.......", ".#......#.#.....", ".#..............", ".#......#..#....",
        ".#......#..#....", ".#......#..#....", ".#......#..#....", "........##.#...."}},
  };
  for (const Case& c : cases) {
    core::ResetRouteData();
    configure(0, c.width, c.height, kFlipDot, c.x1, c.y1, c.justify);
    layout(0, c.layout, c.texts).MsFlag = c.msFlag;
    EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done) << c.what;
    EXPECT_EQ(page(0).RnWidth, c.rnWidth) << c.what;
    EXPECT_EQ(picture(0, c.width, c.height), c.dots) << c.what;
  }
}

TEST_F(SignTextTest, MasksKeepTheTextOffTheMaskedRowsAndColumns) {
  // The same layout-5 page on a sign with masks draws as on the unmasked
  // sign inside it, shifted past the top and left masks.
  configure(1, 24, 7, kFlipDot, 8);
  layout(1, 5, {"11", "", "AB"});
  project::SignConfig& masked = configure(0, 27, 9, kFlipDot, 8);
  // The third value is the left mask. With 2 columns off the left and 1 off the right, 27 - 3 = 24
  // remain; 1 row off the top and 1 off the bottom leave 9 - 2 = 7. That is exactly the size of
  // sign 1.
  for (int i : {0, 1, 2, 3}) masked.Masking(i) = int16_t(std::vector<int>{1, 1, 2, 1}[size_t(i)]);
  layout(0, 5, {"11", "", "AB"});
  ASSERT_EQ(textToDrop(1, 1, false), DropResult::Done);
  ASSERT_EQ(textToDrop(0, 1, false), DropResult::Done);
  std::vector<std::string> expected(9, std::string(27, '.'));
  const std::vector<std::string> inner = picture(1, 24, 7);
  // Pastes the unmasked picture one row down and two columns in; all that lies outside it must
  // stay blank.
  for (int r = 0; r < 7; ++r) expected[size_t(r + 1)].replace(2, 24, inner[size_t(r)]);
  EXPECT_EQ(picture(0, 27, 9), expected);
}

TEST_F(SignTextTest, AnInternalSignRunsATooWideTextOnToColumn255) {
  // No font fits 20 columns: the tallest that fits the height starts at the
  // first column and runs on; past column 255 it is cut.
  configure(0, 20, 7, kInternalLED);
  layout(0, 4, {"", "", QString(25, u'A')});
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  // Twenty-five As of 2 columns with 24 gaps make 74 columns.
  EXPECT_EQ(bounds(0), (Box{1, 1, 74, 7}));
  // Two hundred narrow digits would take 200 + 199 = 399 columns, well past the last column of a
  // page.
  layout(0, 4, {"", "", QString(200, u'1')});
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(bounds(0), (Box{1, 1, 255, 7}));
  // A text that some font fits is centred as on any sign.
  layout(0, 4, {"", "", "ABAB"});
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(bounds(0), (Box{5, 1, 15, 7}));

  // The same text on a flip-dot sign is refused and the page comes out blank, so running on
  // depends on the sign's technology and not on the text.
  configure(0, 20, 7, kFlipDot);
  layout(0, 4, {"", "", QString(25, u'A')});
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::NoFontFits);
  EXPECT_EQ(bounds(0), Box{});
}

// Kept means that the dots already on the page stay as they are. A failed drop differs from this:
// it clears the page.
TEST_F(SignTextTest, PagesWithoutALaidOutTextKeepTheirDots) {
  struct Case {
    const char* what;
    int16_t dots, width;
    int32_t layout;
    std::vector<QString> texts;
  };
  const Case cases[] = {
      {"no layout", kFlipDot, 12, 0, {"", "", "AB"}},
      {"another layout", kFlipDot, 12, 6, {"", "AB", "AB"}},
      {"blank texts", kFlipDot, 12, 4, {"", "", "   "}},
      {"a text led by NUL", kFlipDot, 12, 4, {"", "", QString(QChar(0)) + "AB"}},
      {"text outside the layout's fields", kFlipDot, 12, 4, {"AB", "AB", "", "AB"}},
      {"a sign not fitted", kFlipDot, 4, 4, {"", "", "AB"}},
      {"a TFT sign", kTFT, 12, 4, {"", "", "AB"}},
      {"a full-colour page without text", kFullColour, 12, 10, {"", "", "AB"}},
  };
  for (const Case& c : cases) {
    core::ResetRouteData();
    configure(0, c.width, 9, c.dots);
    core::PageRecord& r = layout(0, c.layout, c.texts);
    // Set after layout(), which zeroes the flag. It shows the one side effect of a kept page: the
    // full-colour case turns space saving off, the others leave the flag alone.
    r.MsFlag = -1;
    // Dots in two different layers, so that clearing any one of these would be noticed.
    word(0, 3, 0) = 0x1F;
    word(0, 4, 2) = 0x300;
    EXPECT_EQ(textToDrop(0, 1, false), DropResult::Kept) << c.what;
    EXPECT_EQ(word(0, 3, 0), 0x1Fu) << c.what;
    EXPECT_EQ(word(0, 4, 2), 0x300u) << c.what;
    EXPECT_EQ(r.MsFlag, c.dots == kFullColour ? 0 : -1) << c.what;
  }
}

TEST_F(SignTextTest, APercentSignLeavesTheRouteNumberToTheController) {
  configure(0, 24, 7, kFlipDot, 8);
  // An old dot column in the route number's area. It must be gone after the drop, although nothing
  // new is drawn there.
  word(0, 4) = 0x7F;
  layout(0, 5, {"%", "", "AB"}).MsFlag = -1;
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  // Space saving is on, but there is no drawn width to shrink to, so the area keeps its X1
  // columns.
  EXPECT_EQ(page(0).RnWidth, 8);  // the controller's route number, not a drawn one
  EXPECT_EQ(bounds(0), (Box{14, 1, 18, 7}));
  // Blanks round the percent sign make no difference. The page counts as done, although no dot is
  // on it.
  layout(0, 4, {"", "", " % "});
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(bounds(0), Box{});
}

TEST_F(SignTextTest, APictureItemIsDrawnCentredInsteadOfTheText) {
  configure(0, 12, 9, kFlipDot);
  basic::BasicArray<uint32_t> columns(1, 3);
  columns(1) = 0x01;
  columns(2) = 0x1F;
  columns(3) = 0x10;
  // Three columns by five rows. On 12 x 9 that leaves 9 spare columns, 4 of them on the left, and
  // 4 spare rows, 2 above: columns 5 to 7, rows 3 to 7.
  const QString item = content::ConvertToMvGraphic(columns, 5, 0);
  ASSERT_FALSE(item.isEmpty());
  layout(0, 4, {"", "", "AB"}).Fields(3).ImageItem = item;
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(picture(0, 12, 9), (std::vector<std::string>{
                                   "............",
                                   "............",
                                   "....##......",
                                   ".....#......",
                                   ".....#......",
                                   ".....#......",
                                   ".....##.....",
                                   "............",
                                   "............",
                               }));

  // A colour image is the controller's: nothing is drawn, the page is done.
  page(0).Fields(3).ImageItem = QStringLiteral("{\\img\\imgw40\\imgh24 00}");
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(bounds(0), Box{});

  // A malformed picture fails its field; the route number is still drawn.
  configure(0, 24, 7, kFlipDot, 8);
  // One bad field decides the result of the whole page, but it does not stop the other fields from
  // being drawn.
  layout(0, 5, {"1", "", ""}).Fields(3).ImageItem = QStringLiteral("{\\pic\\picw2 ZZ}");
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::BadPicture);
  EXPECT_EQ(bounds(0), (Box{4, 1, 4, 7}));
}

// ---------------------------------------------------------------------------
// Colour layers

TEST_F(SignTextTest, FullColourTextGoesToItsForePenAndEveryDotToOneLayer) {
  // Pens are layer numbers here: the text lands in the layer of ForePen and the dots round it in
  // that of BackPen. With all pens 0 both would fall in layer 0, so the first case expects the
  // rest in layer 3, as with the default pens.
  struct Case {
    const char* what;
    int16_t fore, back, outline, stripe;
    int textLayer;
    int restLayer;  // of the dots round the text
  };
  const Case cases[] = {
      {"all pens 0", 0, 0, 0, 0, 0, 3},
      {"pens of the field", 2, 1, 0, 3, 2, 1},
      {"the default pens", 0, 3, 1, 2, 0, 3},
  };
  // Sign 1 drops the same text in one colour and serves as the reference for the shape.
  configure(1, 12, 9, kFlipDot);
  layout(1, 4, {"", "", "AB1"});
  ASSERT_EQ(textToDrop(1, 1, false), DropResult::Done);
  for (const Case& c : cases) {
    configure(0, 12, 9, kFullColour);
    core::PageRecord& r = layout(0, 4, {"", "", "AB1"});
    core::TextField& f = r.Fields(3);
    f.ForePen = c.fore, f.BackPen = c.back, f.OutlinePen = c.outline, f.StripePen = c.stripe;
    EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done) << c.what;
    EXPECT_EQ(picture(0, 12, 9, c.textLayer), picture(1, 12, 9)) << c.what;
    for (int col = 1; col <= 12; ++col) {
      // Gathers the dots layer by layer. A dot already gathered must not come up again, and after
      // four layers all nine rows, 0x1FF, must be covered: each dot is lit in exactly one layer.
      uint32_t all = 0;
      for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(all & word(0, col, l), 0u) << c.what << ": column " << col << " in two layers";
        all |= word(0, col, l);
      }
      EXPECT_EQ(all, 0x1FFu) << c.what << ": column " << col;
      EXPECT_EQ(word(0, col, c.restLayer), 0x1FFu & ~word(1, col)) << c.what << ": column " << col;
    }
  }
}

TEST_F(SignTextTest, ThePanelsStripeIsLaidAndAStripeEntryOutsideThePanelIsNone) {
  // A right-justified route number wider than the 32-column panel: its
  // first columns lie left of the panel and get no stripe. Type 11 on a
  // 32 x 17 panel is row 17.
  project::SignConfig& c = configure(0, 40, 17, kFullColourRN32, 4, 0, 1);
  ASSERT_EQ(c.ColourPanelWidth, 32);
  core::PageRecord& r = layout(0, 5, {"1", "", "A"});
  r.RnInsetType = 11;
  for (int f = 1; f <= 4; ++f) {
    core::TextField& t = r.Fields(f);
    t.ForePen = 0, t.BackPen = 3, t.OutlinePen = 1, t.StripePen = 2;
  }
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_TRUE(boxes_.empty());
  // 40 columns less X1 = 4 and one more leave 35, columns 6 to 40. The panel takes the last 32 of
  // them, from column 9, so columns 6 to 8 are the ones without a stripe. Row 17 is bit 16, hence
  // 0x10000.
  EXPECT_EQ(r.RnWidth, 35);
  for (int col = 6; col <= 40; ++col)
    EXPECT_EQ(word(0, col, 2), col >= 9 ? 0x10000u : 0u) << "column " << col;

  // A colour-panel sign that is not full-colour keeps its text in layer 0
  // and gets its colour layers as well.
  configure(1, 40, 17, kColourRN32, 4, 0, 1);
  core::PageRecord& rn = layout(1, 5, {"1", "", "A"});
  rn.RnInsetType = 11;
  for (int f = 1; f <= 4; ++f) rn.Fields(f).BackPen = 3, rn.Fields(f).StripePen = 2;
  EXPECT_EQ(textToDrop(1, 1, false), DropResult::Done);
  // The text is placed as on a one-colour sign: "A" starts in column 2 of the left part, and "1"
  // has 17 of the 34 spare columns before it, which puts it in column 23.
  EXPECT_EQ(bounds(1, 0), (Box{2, 6, 23, 12}));
  EXPECT_EQ(word(1, 20, 2), 0x10000u);
  EXPECT_NE(word(1, 1, 3), 0u);
}

TEST_F(SignTextTest, AFailureIsReportedAndTold) {
  // A full-colour sign wider than a page: the colour step runs past column 255.
  configure(0, 300, 9, kFullColour);
  layout(0, 4, {"", "", "AB"}).Fields(3).BackPen = 3;
  // The subscript error does not leave textToDrop as an exception: it comes back as Failed,
  // together with one message box that gives the place, the error number and its text.
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Failed);
  EXPECT_FALSE(SIGNTEXT::laidOut(DropResult::Failed));
  EXPECT_EQ(boxTexts(), (std::vector<QString>{
                            "SIGNTEXT/textToDrop :  9\rSubscript out of range\r"
                            "Please report this error to Corvane Voraduvo."}));
}

// ---------------------------------------------------------------------------
// Markup, the route file and the font cache

TEST_F(SignTextTest, ControllerFormatPagesGetTheirMarkupUnlessKeptByHand) {
  // A manual page keeps its own markup unless the caller asks for a rebuild; a page that is not
  // manual is rewritten either way.
  struct Case {
    int16_t manual;
    bool rebuild;
    bool written;
  };
  configure(0, 24, 7, kFlipDot, 8);
  for (const Case& c : {Case{0, false, true}, Case{-1, false, false}, Case{-1, true, true}}) {
    core::PageRecord& r = layout(0, 4, {"", "", "AB"});
    r.MvPage = -1;
    r.MvManual = c.manual;
    r.ExtText = QStringLiteral("{\\mode0{by hand}}");
    // The expected markup is made from a copy before the drop, so the page under test still holds
    // the hand-written text when textToDrop sees it.
    core::PageRecord copy = r;
    const QString markup = content::CreateMVstring(project::SignConfigs()(0), copy);
    ASSERT_FALSE(markup.isEmpty());
    EXPECT_EQ(textToDrop(0, 1, c.rebuild), DropResult::Done);
    EXPECT_EQ(r.ExtText, c.written ? markup : QStringLiteral("{\\mode0{by hand}}")) << c.manual << c.rebuild;
  }
  // Without the controller format even a rebuild writes no markup.
  layout(0, 4, {"", "", "AB"}).MvPage = 0;
  page(0).ExtText.clear();
  EXPECT_EQ(textToDrop(0, 1, true), DropResult::Done);
  EXPECT_TRUE(page(0).ExtText.isEmpty());
}

TEST_F(SignTextTest, RenderedDotsComeBackFromTheRouteFile) {
  core::EditorState& s = core::state();
  s.ProjectCorName = "test.cor";
  writeFile(dataPath() / "test.cor", "[System]\r\nModified=False\r\n");
  configure(0, 24, 7, kFlipDot, 8);
  layout(0, 5, {"11", "", "AB"});
  layout(0, 4, {"", "", "AB\r\n1"}, 2);
  configure(1, 12, 9, kFullColour);
  core::PageRecord& colour = layout(1, 4, {"", "", "AB1"});
  colour.Fields(3).ForePen = 2, colour.Fields(3).BackPen = 1;
  configure(2, 20, 7, kInternalLED);
  layout(2, 4, {"", "", QString(25, u'A')});
  // Page 2 of signs 1 and 2 was given no layout, so laidOut must accept a kept page as well as a
  // drawn one.
  for (int16_t j = 0; j < 3; ++j)
    for (int16_t p = 1; p <= 2; ++p) ASSERT_TRUE(SIGNTEXT::laidOut(textToDrop(j, p, false)));
  // Taken before the reset, because loading refills the model that these words come from.
  const core::PageBitmapArray rendered = core::routeModel().PageBitmaps;
  ASSERT_TRUE(content::saveRouteFile("ABCDEFGH12"));
  core::ResetRouteData();
  ASSERT_EQ(content::loadRouteFile(-1, "ABCDEFGH12"), -1);
  for (int16_t j = 0; j < 3; ++j)
    for (int16_t p = 1; p <= 2; ++p)
      for (int l = 0; l < (j == 1 ? 4 : 1); ++l)
        for (int col = 1; col <= 255; ++col)
          ASSERT_EQ(word(j, col, l, p), rendered(col, j, p, l)) << "sign " << j << " page " << p << " layer " << l
                                                                << " column " << col;
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SignTextTest, EachFontTableIsReadOnceUntilTheFontsChange) {
  configure(0, 12, 9, kFlipDot);
  const int64_t before = SIGNTEXT::fontTableReads();
  for (int i = 0; i < 20; ++i) {
    layout(0, 4, {"", "", i % 2 ? "AZ" : "AB"});
    ASSERT_EQ(textToDrop(0, 1, false), DropResult::Done);
  }
  // "AB" needs only Tall. "AZ" looks in Tall, finds no Z and goes on to Mid. Small is never
  // reached and so never read: tables are read on demand, not all at once.
  EXPECT_EQ(SIGNTEXT::fontTableReads() - before, 2);  // Tall and Mid

  // The font editor stores a Z in Tall: the changed file is read again.
  {
    // The inner block ends the life of the recordset and the database before the next drop looks
    // at the file.
    jet::Database db = jet::Database::open(fontsPath_, false);
    jet::Recordset t = db.openTable("Tall");
    t.addNew();
    t.setField("Char", 'Z');
    t.setField("Col1", 0x41);
    t.setField("Summary", 1);
    t.update();
  }
  layout(0, 4, {"", "", "AZ"});
  ASSERT_EQ(textToDrop(0, 1, false), DropResult::Done);
  // A, a gap and the new one-column Z make 4 columns, which start in column 5 of 12. In Mid the
  // text would cover only 5 rows, so rows 2 to 8 prove that Tall was taken.
  EXPECT_EQ(bounds(0), (Box{5, 2, 8, 8}));  // Tall now
  EXPECT_EQ(SIGNTEXT::fontTableReads() - before, 3);

  // FontsChanged newly set forgets them too.
  ASSERT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(SIGNTEXT::fontTableReads() - before, 3);
  // The flag stays set over both drops, yet only the first reads Tall again: the change of the
  // flag counts, not its value.
  core::state().FontsChanged = basic::True;
  ASSERT_EQ(textToDrop(0, 1, false), DropResult::Done);
  ASSERT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(SIGNTEXT::fontTableReads() - before, 4);
}

// TextMask(n) has the lowest n bits set, one for each row from the top. The entry for 38 rows
// needs more than 32 bits, so the table must hold 64-bit values.
TEST_F(SignTextTest, TheTablesHoldRowMasksAndColumnNames) {
  SIGNTEXT::initTextMasks();
  EXPECT_EQ(SIGNTEXT::TextMask(0), 0u);
  EXPECT_EQ(SIGNTEXT::TextMask(7), 0x7Fu);
  EXPECT_EQ(SIGNTEXT::TextMask(32), 0xFFFFFFFFu);
  EXPECT_EQ(SIGNTEXT::TextMask(38), 0x3FFFFFFFFFull);
  EXPECT_EQ(SIGNTEXT::ColumnName(1), QStringLiteral("COL1"));
  EXPECT_EQ(SIGNTEXT::ColumnName(32), QStringLiteral("COL32"));
}

// The font's full 38 rows count when it is fitted, so the sign has to be that high, but a bitmap
// column has only 32 bits and the rows below them are dropped.
TEST_F(SignTextTest, AFontTallerThan32RowsDrawsItsTop32) {
  addFonts({{"Huge", 2, 38, 2, 1, 1, {{'I', {0xFFFFFFFF}}}}});
  configure(0, 12, 38, kFlipDot, 0, 0, 0, {"Huge"});
  layout(0, 4, {"", "", "I"});
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(bounds(0), (Box{6, 1, 6, 32}));
}

// ---------------------------------------------------------------------------
// Windows fonts

TEST_F(SignTextTest, AWindowsFontIsDrawnMonochromeByFreeType) {
  // DejaVu Sans (fonts-dejavu-core) at 7.5 points, 10 pixels: a cell of 13
  // rows centred on a sign of 14, the baseline on row 10.
  configure(0, 16, 14, kFlipDot);
  core::TextField& f = layout(0, 4, {"", "", "HI"}).Fields(3);
  f.FontKind = 3;
  f.TrueType.Name = QStringLiteral("DejaVu Sans");
  // At 96 dots per inch, 7.5 points are 7.5 * 96 / 72 = 10 pixels.
  f.TrueType.Size = 7.5f;
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(picture(0, 16, 14), (std::vector<std::string>{
                                    "................",
                                    "................",
                                    "................",
                                    "...#....#..#....",
                                    "...#....#..#....",
                                    "...#....#..#....",
                                    "...######..#....",
                                    "...#....#..#....",
                                    "...#....#..#....",
                                    "...#....#..#....",
                                    "................",
                                    "................",
                                    "................",
                                    "................",
                                }));

  // Too large a size does not fit.
  f.TrueType.Size = 20;
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::NoFontFits);

  // Size 0 takes the largest em size that fits both ways.
  auto face = winfont::Face::find("DejaVu Sans");
  ASSERT_TRUE(face);
  auto fits = [&](int px) {
    return face->setPixelSize(px) && face->cellHeight() <= 14 && face->advance(U"HI") <= 16;
  };
  int largest = 1;
  while (fits(largest + 1)) ++largest;
  // Makes sure that the fitted size differs from the 10 pixels drawn above; otherwise a Size of 0
  // could pass by drawing just the same picture.
  ASSERT_GT(largest, 10);
  f.TrueType.Size = 0;
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  const std::vector<std::string> fitted = picture(0, 16, 14);
  // Turns pixels back into points, the reverse of the step above: 12 pixels would be 9 points.
  // Multiples of 0.75 are exact in a float, so no rounding can shift the size.
  f.TrueType.Size = float(largest * 72.0 / 96.0);
  EXPECT_EQ(textToDrop(0, 1, false), DropResult::Done);
  EXPECT_EQ(picture(0, 16, 14), fitted);
  // The search stops at the first size that fails. This checks that the one after it fails too, so
  // no larger fit hides right behind a single gap.
  EXPECT_FALSE(fits(largest + 2));
}

}  // namespace
