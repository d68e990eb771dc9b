// The current character as a one-bit picture and back: the file written,
// pictures of other sizes and colours read, and files that are no
// character picture refused.
#include "charbitmap.h"

#include "fonttools_fixture.h"

#include <functional>

namespace {

class CharBitmapTest : public FontToolsTest {
 protected:
  void TearDown() override {
    // The last test installs an answerer that captures its locals by reference, so it must not
    // outlive the test.
    ui::setFileDialogAnswerer({});
    FontToolsTest::TearDown();
  }
  QString file(const char* name) const { return QString::fromStdString((dataPath() / name).string()); }
  // Returns a reference, so the tests use it for writing and for reading. Columns count from 0,
  // and bit 0 is the top row.
  static uint32_t& col(int32_t slot, int32_t c) { return fontdb::fontState().FontColumns(slot, c); }

  // A picture of `w` x `h` written by the export from a font of that size.
  std::string picture(int16_t w, int16_t h, const std::function<uint32_t(int)>& column) {
    // The whole font state is copied and put back, so building a picture does not disturb the
    // test's own working copy.
    fontdb::FontState saved = fontdb::fontState();
    newWorkingCopy("Pic", 2, w, h);
    for (int c = 0; c < w; ++c) col(65, c) = column(c);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a string.
    EXPECT_TRUE(fontdb::exportCharBitmap(65, file("PIC.BMP")));
    fontdb::fontState() = saved;
    return readFile(dataPath() / "PIC.BMP");
  }
};

TEST_F(CharBitmapTest, ExportOf8By16IsTheGoldenFile) {
  newWorkingCopy("Eight", 2, 8, 16);
  col(65, 0) = 0x1;     // row 1, column 1
  col(65, 7) = 0x8000;  // row 16, column 8
  ASSERT_TRUE(fontdb::exportCharBitmap(65, file("A.BMP")));
  const std::string bmp = readFile(dataPath() / "A.BMP");
  // 62 bytes of headers and palette plus 16 rows of 4 bytes make 126.
  ASSERT_EQ(bmp.size(), 126u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(uint8_t(bmp[18]), 8);   // width
  EXPECT_EQ(uint8_t(bmp[22]), 16);  // height
  // Rows bottom first, 4 bytes each: row 16 holds column 8, row 1 column 1.
  EXPECT_EQ(bmp.substr(62, 4), std::string("\x01\0\0\0", 4));
  // Row 1 comes last, at 62 + 4 * 15 = 122. Column 1 is the highest bit of its byte, and the three
  // bytes after it pad the row to 4.
  EXPECT_EQ(bmp.substr(122, 4), std::string("\x80\0\0\0", 4));
  for (int r = 1; r < 15; ++r) EXPECT_EQ(bmp.substr(size_t(62 + 4 * r), 4), std::string(4, '\0')) << r;
}

// Takes a character out and back in for a small font, for one with the full 32 rows and for one
// with the full 32 columns.
TEST_F(CharBitmapTest, ExportThenImportGivesTheSameCharacterAndMarksTheFontChanged) {
  struct Case {
    int16_t kind, width, height;
    int16_t scroll;  // the editor's code - 32768
  };
  // A single-byte font at 65; a Unicode page at code 0x4E01 uses slot 1.
  for (const Case k : {Case{2, 5, 7, int16_t(65 - 32768)}, Case{4, 12, 32, int16_t(0x4E01 - 32768)},
                       Case{2, 32, 16, int16_t(200 - 32768)}}) {
    newWorkingCopy("Round", k.kind, k.width, k.height);
    // The scroll value is the code moved down by 32768 so that it fits a signed 16-bit number: 65
    // becomes -32703 and 0x4E01 becomes -12799.
    const int32_t slot = fontdb::slotOfScrollValue(k.scroll);
    // Keeps only the bits of existing rows, so 7 rows give 0x7F. A height of 32 has its own branch
    // because shifting a 32-bit value by 32 is undefined.
    const uint32_t rows = k.height == 32 ? 0xFFFFFFFFu : (1u << k.height) - 1;
    for (int c = 0; c < k.width; ++c) col(slot, c) = (0x9E3779B9u * uint32_t(c + 1)) & rows;
    std::vector<uint32_t> before;
    for (int c = 0; c < k.width; ++c) before.push_back(col(slot, c));
    ASSERT_TRUE(fontdb::exportCharBitmap(slot, file("R.BMP")));
    // Every column is overwritten with ones, so the import passes only if it writes each of them,
    // clear bits included.
    for (int c = 0; c < k.width; ++c) col(slot, c) = 0xFFFFFFFFu;
    fontdb::fontState().FontChanged = basic::False;
    ASSERT_EQ(fontdb::importCharBitmap(slot, file("R.BMP")), fontdb::CharBitmapRead::Taken);
    for (int c = 0; c < k.width; ++c) EXPECT_EQ(col(slot, c), before[size_t(c)]) << k.width << " column " << c;
    EXPECT_TRUE(bool(fontdb::fontState().FontChanged));
  }
  EXPECT_EQ(fontdb::slotOfScrollValue(int16_t(0x4E01 - 32768)), 1);
}

TEST_F(CharBitmapTest, PicturesOfOtherSizesFillFromTheTopLeft) {
  // 40 wide into 32 columns keeps the left 32; 4 wide clears columns 5 on.
  const std::string wide = picture(40, 8, [](int c) { return uint32_t(c + 1); });
  // A diagonal: column 4 holds 0x80 >> 3 = 0x10, the last value before the columns that must be
  // cleared.
  const std::string narrow = picture(4, 8, [](int c) { return 0x80u >> c; });
  // 20 high into a 16-row font: the lower rows stay in bits 16 to 19.
  const std::string tall = picture(3, 20, [](int) { return 0xF8001u; });
  // Dots in rows 1 and 10 only.
  const std::string low = picture(3, 10, [](int) { return 0x201u; });
  newWorkingCopy("Target", 2, 32, 16);
  writeFile(dataPath() / "X.BMP", wide);
  ASSERT_EQ(fontdb::importCharBitmap(70, file("X.BMP")), fontdb::CharBitmapRead::Taken);
  for (int c = 0; c < 32; ++c) EXPECT_EQ(col(70, c), uint32_t(c + 1));
  // The imports go to the same slot one after another, so columns 5 on still hold the wide
  // picture's values and must be cleared by this one.
  writeFile(dataPath() / "X.BMP", narrow);
  ASSERT_EQ(fontdb::importCharBitmap(70, file("X.BMP")), fontdb::CharBitmapRead::Taken);
  EXPECT_EQ(col(70, 3), 0x10u);
  for (int c = 4; c < 32; ++c) EXPECT_EQ(col(70, c), 0u) << c;
  writeFile(dataPath() / "X.BMP", tall);
  ASSERT_EQ(fontdb::importCharBitmap(70, file("X.BMP")), fontdb::CharBitmapRead::Taken);
  // 0xF8001 has bit 0 and bits 15 to 19 set, and all of them must survive, though the font has
  // only 16 rows.
  EXPECT_EQ(col(70, 0), 0xF8001u);
  writeFile(dataPath() / "X.BMP", low);
  ASSERT_EQ(fontdb::importCharBitmap(70, file("X.BMP")), fontdb::CharBitmapRead::Taken);
  // An exact match shows that the bits the tall picture left in rows 16 to 20 are gone.
  EXPECT_EQ(col(70, 2), 0x201u);
}

TEST_F(CharBitmapTest, AWhitePaletteReadsItsClearBitsAsDots) {
  // Column c has its dot in row 5 * c + 1, that is rows 1, 6, 11 and 16.
  std::string bmp = picture(4, 16, [](int c) { return 0x1u << (c * 5); });
  // Colour 0 white and colour 1 black, every bit flipped: the same picture
  // as black on white.
  bmp.replace(54, 8, std::string("\xFF\xFF\xFF\0\0\0\0\0", 8));
  // Starts at 62, where the rows begin, and flips the padding bits too, which must not matter to
  // the reader.
  for (size_t i = 62; i < bmp.size(); ++i) bmp[i] = char(~bmp[i]);
  newWorkingCopy("Target", 2, 4, 16);
  writeFile(dataPath() / "W.BMP", bmp);
  ASSERT_EQ(fontdb::importCharBitmap(66, file("W.BMP")), fontdb::CharBitmapRead::Taken);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(col(66, c), 0x1u << (c * 5)) << c;
}

TEST_F(CharBitmapTest, FilesThatAreNoCharacterPictureAreInvalidAndChangeNothing) {
  const std::string good = picture(8, 16, [](int c) { return uint32_t(c * 3 + 1); });
  // Overwrites bytes in place, so the file keeps its length and only the field under test is
  // wrong.
  auto with = [&](size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // Gives v as n bytes, lowest first, the order BMP headers use: le(108, 4) is 6C 00 00 00.
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case starts from a good file and spoils one thing. The height of -16 is stored in two's
  // complement, which is how a BMP marks rows running from the top down.
  const Case cases[] = {
      {"no BM", with(0, "BA")},
      {"a 108-byte header", with(14, le(108, 4))},
      {"two planes", with(26, le(2, 2))},
      {"four bits", with(28, le(4, 2))},
      {"compressed", with(30, le(1, 4))},
      {"33 rows", with(22, le(33, 4))},
      {"top-down rows", with(22, le(uint32_t(-16), 4))},
      {"no rows", with(22, le(0, 4))},
      {"161 columns", with(18, le(161, 4))},
      {"16 colours", with(46, le(16, 4))},
      {"cut short", good.substr(0, good.size() - 1)},
      {"only a header", good.substr(0, 40)},
      {"empty", std::string()},
  };
  newWorkingCopy("Target", 2, 8, 16);
  // A known value in each column, so that a partly read file would show.
  for (int c = 0; c < 8; ++c) col(67, c) = 0xA5u;
  for (const Case& k : cases) {
    // Emptied for each case, so the count of 1 below means one message per file.
    boxes_.clear();
    writeFile(dataPath() / "BAD.BMP", k.bytes);
    EXPECT_EQ(fontdb::importCharBitmap(67, file("BAD.BMP")), fontdb::CharBitmapRead::Invalid) << k.what;
    ASSERT_EQ(boxes_.size(), 1u) << k.what;
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Invalid File"));
    for (int c = 0; c < 8; ++c) EXPECT_EQ(col(67, c), 0xA5u) << k.what;
  }
  // Checked once after all cases, since a single one setting the flag would leave it set.
  EXPECT_FALSE(bool(fontdb::fontState().FontChanged));
  // The picture offset is the header's own: rows placed further on read.
  std::string later = with(10, le(70, 4));
  // Eight filler bytes move the rows from 62 to 70. A reader that ignored the offset field would
  // take the filler for rows and miss the 7 that column 3 holds, 2 * 3 + 1.
  later.insert(62, 8, '\x55');
  writeFile(dataPath() / "LATER.BMP", later);
  EXPECT_EQ(fontdb::importCharBitmap(67, file("LATER.BMP")), fontdb::CharBitmapRead::Taken);
  EXPECT_EQ(col(67, 2), 7u);
  // A missing file is a failure reported with the command's place.
  boxes_.clear();
  // A file that cannot be opened is Failed, not Invalid, and goes through the error report.
  EXPECT_EQ(fontdb::importCharBitmap(67, file("NONE.BMP")), fontdb::CharBitmapRead::Failed);
  EXPECT_EQ(reports("frmFontEd/mnuImportBmp : ").size(), 1u);
}

TEST_F(CharBitmapTest, TheMenuCommandsWorkOnTheEditorsCurrentCharacter) {
  newWorkingCopy("Menu", 2, 6, 9);
  // Nine set bits fill all nine rows of the column.
  col(90, 1) = 0x1FF;
  int shown = 0;
  fontdb::FontEditorWindows& w = fontdb::fontEditorWindows();
  // The commands take the character from the editor's scroll position, here code 90, and not from
  // an argument.
  w.scrollValue = [] { return int16_t(90 - 32768); };
  w.showChar = [&] { ++shown; };
  std::vector<ui::FileDialogRequest> asked;
  std::optional<QString> answer = file("Z");  // no extension: ".BMP" is added
  // answer is captured by reference, so assigning to it later changes what the next dialog
  // returns.
  ui::setFileDialogAnswerer([&](const ui::FileDialogRequest& r) {
    asked.push_back(r);
    return answer;
  });
  fontdb::exportCurrentCharBitmap();
  ASSERT_TRUE(exists(dataPath() / "Z.BMP"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].save);
  EXPECT_EQ(asked[0].title, QStringLiteral("Save Bitmap As"));
  // Cleared so that only the import can bring the dots back.
  col(90, 1) = 0;
  answer = file("Z.BMP");
  fontdb::importCurrentCharBitmap();
  EXPECT_EQ(col(90, 1), 0x1FFu);
  // The export has run too, so a count of 1 means that the import alone redraws the character.
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(asked[1].save);
  EXPECT_EQ(asked[1].title, QStringLiteral("Load Bitmap"));
  // Cancel does nothing and says nothing.
  answer = std::nullopt;
  fontdb::importCurrentCharBitmap();
  fontdb::exportCurrentCharBitmap();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
