/*
 * Checks the conversion between a picture, held as one 32-bit word per column, and its \pic text,
 * in both directions. The text gives width and height, then the columns as hex bytes, low byte
 * first, with as many bytes a column as the height needs. The converter's trimming of blank end
 * columns depends on mvGraphicNoTrim, so tests that need those columns kept write the settings
 * file before they convert.
 */
#include "graphicmarkup.h"
#include "test_support.h"

#include <QClipboard>
#include <QGuiApplication>

#include <initializer_list>
#include <string>

using namespace content;

namespace {

// Copies the words into an array numbered from 1, the column numbering the tests use throughout.
basic::BasicArray<uint32_t> columns(std::initializer_list<uint32_t> words) {
  basic::BasicArray<uint32_t> a(1, int32_t(words.size()));
  int32_t c = 1;
  for (uint32_t w : words) a(c++) = w;
  return a;
}

class GraphicMarkup : public CoreTest {};

}  // namespace

// At 16 rows 0x1FF becomes FF01 and 0x100 becomes 0001. Trimming drops the blank columns at both
// ends, so {0, 1, 0x80, 0} shrinks to width 2; TRUE and true both switch it off, no does not.
TEST_F(GraphicMarkup, ColumnsToPictureGroups) {
  struct Case {
    std::initializer_list<uint32_t> words;
    int16_t height;
    const char* noTrim;  // mvGraphicNoTrim, or nullptr for none
    const char* markup;
  } cases[] = {
      {{0, 1, 0x80, 0}, 8, nullptr, "{\\pic\\picw2\\pich8 0180}"},
      {{0, 1, 0x80, 0}, 8, "TRUE", "{\\pic\\picw4\\pich8 00018000}"},
      {{0, 1, 0x80, 0}, 8, "no", "{\\pic\\picw2\\pich8 0180}"},
      {{0x1FF, 0x100}, 16, nullptr, "{\\pic\\picw2\\pich16 FF010001}"},
      // Two bytes a column at 12 rows; the bits above row 12 stay in the last byte.
      {{0xFABC, 0x1}, 12, nullptr, "{\\pic\\picw2\\pich12 BCFA0100}"},
      {{0x80000001}, 32, nullptr, "{\\pic\\picw1\\pich32 01000080}"},
      // One non-blank column is a picture of its own.
      {{0, 0x5, 0}, 8, nullptr, "{\\pic\\picw1\\pich8 05}"},
      {{0, 0, 0}, 8, nullptr, ""},
      {{0, 0}, 8, "true", "{\\pic\\picw2\\pich8 0000}"},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so that one case's setting does not carry over to the next.
    writeTibroIni(c.noTrim ? std::string("[setup]\r\nmvGraphicNoTrim=") + c.noTrim + "\r\n" : "");
    EXPECT_EQ(ConvertToMvGraphic(columns(c.words), c.height, 0), QString(c.markup)) << c.markup;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(GraphicMarkup, LongRunsAreCutIntoGroupsOf255Columns) {
  // With trimming on, only column 256 would be left and there would be nothing to cut.
  writeTibroIni("[setup]\r\nmvGraphicNoTrim=True\r\n");
  basic::BasicArray<uint32_t> words(1, 300);
  // Column 256 opens the second group of 300 - 255 = 45 columns: A5, then 44 blank columns of two
  // digits each, 88 zeros.
  words(256) = 0xA5;
  const QString markup = ConvertToMvGraphic(words, 8, 0);
  const QString first = "{\\pic\\picw255\\pich8 " + QString(510, u'0') + "}";
  EXPECT_EQ(markup, first + "{\\pic\\picw45\\pich8 A5" + QString(88, u'0') + "}");
}

// The third argument asks for the copy; with 0 the same text is returned but the clipboard is left
// alone.
TEST_F(GraphicMarkup, CopyPutsTheTextOnTheClipboard) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText("before");
  EXPECT_EQ(ConvertToMvGraphic(columns({0, 0}), 8, -1), "");
  EXPECT_EQ(clipboard->text(), "before");  // nothing to copy: untouched
  EXPECT_EQ(ConvertToMvGraphic(columns({3}), 8, 0), "{\\pic\\picw1\\pich8 03}");
  EXPECT_EQ(clipboard->text(), "before");
  EXPECT_EQ(ConvertToMvGraphic(columns({3}), 8, 1), "{\\pic\\picw1\\pich8 03}");
  EXPECT_EQ(clipboard->text(), "{\\pic\\picw1\\pich8 03}");
}

// The heights just outside 1 to 32 each give empty text and one message box.
TEST_F(GraphicMarkup, HeightOutsideTheColumnWordIsReported) {
  // A 33rd row has no bit in a column word.
  EXPECT_EQ(ConvertToMvGraphic(columns({1}), 33, 0), "");
  EXPECT_EQ(ConvertToMvGraphic(columns({1}), 0, 0), "");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text,
            "UTILS/ConvertToMvGraphic :  5\rInvalid procedure call or argument\r"
            "Please report this error to Corvane Voraduvo.");
  EXPECT_EQ(boxes_[0].title, "System error");
}

TEST_F(GraphicMarkup, DecodingUndoesTheConversion) {
  writeTibroIni("[setup]\r\nmvGraphicNoTrim=true\r\n");  // blank end columns too
  // Heights around the byte boundaries: 7 and 8 rows take one byte a column, 12 and 16 two, 24
  // three and 32 four.
  for (int16_t height : {1, 7, 8, 12, 16, 24, 32}) {
    const uint32_t mask = height == 32 ? 0xFFFFFFFFu : (1u << height) - 1;
    basic::BasicArray<uint32_t> words(1, 20);
    // The mask is needed because the converter keeps bits above the height in the last byte and
    // the reader clears them: at 12 rows 0xFABC would come back as 0xABC.
    for (int32_t c = 1; c <= 20; ++c) words(c) = (0x9E3779B9u * uint32_t(c)) & mask;
    const std::optional<MvPicture> picture = DecodeMvGraphic(ConvertToMvGraphic(words, height, 0));
    ASSERT_TRUE(picture) << height;
    EXPECT_EQ(picture->Width, 20);
    EXPECT_EQ(picture->Height, height);
    for (int32_t c = 1; c <= 20; ++c) EXPECT_EQ(picture->Columns(c), words(c)) << height << " " << c;
  }
}

// Three columns of 10 rows need 3 x 2 = 6 bytes; given only 01, the first column gets its low byte
// and the rest is blank.
TEST_F(GraphicMarkup, DecodesWhatTheSignReads) {
  struct Case {
    const char* item;
    int16_t width, height;
    std::initializer_list<uint32_t> words;
  } cases[] = {
      {"{\\pic\\picw2\\pich8 FF01}", 2, 8, {0xFF, 0x01}},
      {"  {\\pic\\pich8\\picw2 ff01}  ", 2, 8, {0xFF, 0x01}},  // order, case, blanks
      {"{\\pic \\picw2 \\pich8 FF\r\n01}", 2, 8, {0xFF, 0x01}},
      {"{\\pic\\picw2\\pich16 FF010001}", 2, 16, {0x1FF, 0x100}},
      {"{\\pic\\picw2\\pich12 BCFA0100}", 2, 12, {0xABC, 0x1}},  // rows above 12 cleared
      // Missing bytes are blank, surplus bytes and a lone digit dropped.
      {"{\\pic\\picw3\\pich10 01}", 3, 10, {0x01, 0, 0}},
      {"{\\pic\\picw1\\pich8 0102030}", 1, 8, {0x01}},
      {"{\\pic\\picw1\\pich8 }", 1, 8, {0}},
      // Groups back to back make one picture.
      {"{\\pic\\picw1\\pich8 01}{\\pic\\picw2\\pich8 0203}", 3, 8, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const std::optional<MvPicture> picture = DecodeMvGraphic(QString(c.item));
    ASSERT_TRUE(picture) << c.item;
    EXPECT_EQ(picture->Width, c.width) << c.item;
    EXPECT_EQ(picture->Height, c.height) << c.item;
    ASSERT_EQ(picture->Columns.ubound(), c.width) << c.item;
    int32_t col = 1;
    for (uint32_t w : c.words) EXPECT_EQ(picture->Columns(col++), w) << c.item;
  }
}

// One bad group refuses the whole item, even after a good one. The limit of 255 columns is on the
// sum of the groups: 200 + 56 = 256 is one too many, though each width is allowed by itself.
TEST_F(GraphicMarkup, RefusesWhatIsNoPicture) {
  const char* items[] = {
      "",
      "{\\img\\imgw40\\imgh24 0A1B}",
      "{\\PIC\\picw1\\pich8 01}",          // words are case-sensitive
      "{\\picw1\\pich8 01}",               // no \pic
      "{\\pic\\picw1\\pich8 01",           // no closing brace
      "{\\pic\\picw1\\pich8 0 1}",         // a blank inside the data
      "{\\pic\\picw1\\pich8 0G}",
      "{\\pic\\picw1\\pich8\\isp2 01}",    // another word
      "{\\pic\\picw1 01}",                 // no height
      "{\\pic\\pich8 01}",                 // no width
      "{\\pic\\picw0\\pich8 }",
      "{\\pic\\picw1\\pich0 }",
      "{\\pic\\picw1\\pich33 0000000000}",
      "{\\pic\\picw-1\\pich8 01}",
      "{\\pic\\picw\\pich8 01}",
      "{\\pic\\picw1\\pich8 01}x",
      "{\\pic\\picw1\\pich8 01}{\\pic\\picw1\\pich16 0100}",  // heights differ
      "{\\pic\\picw200\\pich8 }{\\pic\\picw56\\pich8 }",     // 256 columns
      "{\\pic\\picw99999999999999999999\\pich8 }",
      "{{\\pic\\picw1\\pich8 01}}",
  };
  for (const char* item : items) EXPECT_FALSE(DecodeMvGraphic(QString(item))) << item;
}
