/*
 * Drives the one-bit BMP writer, the picture reader and the bit grid helpers against real files in
 * the test's data folder. Pictures reach the reader from makeBmp, which builds the bytes
 * independently of the writer, while the writer's output is compared byte for byte or read back
 * through the grid. The route model is global state: the fixture sizes it and selects sign 1, page
 * 2, and the page helpers fill and copy exactly that page, so a test can show what a picture
 * changed and what it left alone. Columns are 32-bit words with row 1 in bit 0. Failures are
 * observed through the message boxes collected in boxes_.
 */
#include "bitmap.h"

#include "language.h"
#include "routemodel.h"
#include "test_support.h"

#include <functional>

using core::routeModel;
using core::state;

namespace fs = std::filesystem;

namespace {

// Lays the words into columns 1, 2, 3 and so on of a 1-based array; count must be at least the
// number of words, or the writes run past its upper bound.
basic::BasicArray<uint32_t> wordsOf(std::initializer_list<uint32_t> words, int32_t count) {
  basic::BasicArray<uint32_t> columns(1, count);
  int32_t c = 1;
  for (uint32_t w : words) columns(c++) = w;
  return columns;
}

// The character import of the font editor: the file read at its fixed
// offsets, its words laid out in the bit grid, the grid read back column by
// column.
std::vector<uint32_t> gridImport(const std::string& file) {
  // Reads a little-endian number by starting at its highest byte: the bytes 10 00 (hex) at offset
  // 18 give 0x0010, a width of 16.
  auto at = [&](size_t offset, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(file[offset + i]);
    return v;
  };
  const int32_t w = static_cast<int32_t>(at(18, 2));
  const int32_t h = static_cast<int32_t>(at(22, 2));
  // The mask drops the fourth byte of the palette entry, which is no part of the colour. With
  // colour 0 black, a set bit is a lit dot.
  const bool blackGround = (at(54, 4) & 0xFFFFFF) == 0;
  // BMP rows are padded to whole 32-bit words, so 8 columns take 32 grid cells and 40 columns take
  // 64.
  const int32_t rowBits = (w + 31) / 32 * 32;
  BITMAP::resetBitGrid(rowBits, h);
  // The rows start at 62: 54 bytes of headers and two palette entries of 4 bytes. The grid holds
  // exactly h rows of rowBits cells, so surplus words in the file would make appendBitsToGrid
  // fail.
  for (size_t k = 0; k < (file.size() - 62) / 4; ++k) {
    // Reading the word little-endian puts its first file byte lowest, but that byte holds the
    // leftmost dots. Reversing the bytes restores the order: 41 00 00 00 is read as 0x41 and
    // becomes 0x41000000, whose top bit is column 1.
    uint32_t word = static_cast<uint32_t>(
        BITMAP::hexToLongReversed(QString::number(at(62 + 4 * k, 4), 16).toUpper()));
    // This also turns the padding bits, which does no harm because the loop below stops at column
    // w.
    if (!blackGround) word = ~word;
    BITMAP::appendBitsToGrid(rowBits, word);
  }
  std::vector<uint32_t> columns;
  for (int32_t c = 1; c <= w; ++c) {
    QString digits;
    // Grid row 1 is the first row in the file, which is the bottom row of the picture. It becomes
    // the most significant digit, so the top row ends up in bit 0, as in the words that were
    // exported.
    for (int32_t r = 1; r <= h; ++r) digits += BITMAP::bitGrid().Cells(c, r);
    columns.push_back(static_cast<uint32_t>(BITMAP::binaryToLong(digits)));
  }
  return columns;
}

// A BMP as other programs write them: `depth` 1 or 24, the rows top-down when
// asked, `gap` bytes between the palette and the rows. pixel(row, column),
// both from 1 at the top left, gives the bit or the colour &H00RRGGBB.
std::string makeBmp(int32_t width, int32_t height, int depth, bool topDown, uint32_t colour0,
                    const std::function<uint32_t(int32_t, int32_t)>& pixel, int gap = 0,
                    uint32_t compression = 0) {
  auto put = [](std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // Bytes in a row, rounded up to a multiple of 4: 10 one-bit columns take (10 + 31) / 32 * 4 = 4
  // bytes, and 3 columns of 24 bits take (72 + 31) / 32 * 4 = 12.
  const uint32_t stride = (uint32_t(width) * depth + 31) / 32 * 4;
  const uint32_t palette = depth == 1 ? 8 : 0;
  const uint32_t offset = 54 + palette + gap;
  std::string s = "BM";
  put(s, offset + stride * height, 4);
  put(s, 0, 4);
  put(s, offset, 4);
  put(s, 40, 4);
  put(s, uint32_t(width), 4);
  // A negative height is how a BMP says that its first row is the top one.
  put(s, uint32_t(topDown ? -height : height), 4);
  put(s, 1, 2);
  put(s, uint32_t(depth), 2);
  put(s, compression, 4);
  put(s, stride * height, 4);
  s.append(16, '\0');
  if (depth == 1) {
    put(s, colour0, 4);
    // Colour 1 is the complement of colour 0, so black comes with white and the other way round.
    put(s, ~colour0 & 0xFFFFFF, 4);
  }
  // The filler has bits set, so a reader that ignored the offset in the file header would show
  // wrong dots instead of blank ones.
  s.append(size_t(gap), '\x55');
  for (int32_t k = 0; k < height; ++k) {
    // Picture row stored as the k-th row of the file: for 32 rows bottom-up, k = 0 gives row 32
    // and k = 31 gives row 1.
    const int32_t r = topDown ? k + 1 : height - k;
    std::string row(stride, '\0');
    for (int32_t c = 1; c <= width; ++c) {
      const uint32_t v = pixel(r, c);
      if (depth == 1) {
        // The leftmost dot is the top bit of its byte: column 10 is bit 0x40 of the second byte.
        if (v) row[size_t(c - 1) / 8] |= static_cast<char>(0x80 >> ((c - 1) % 8));
      } else {
        // Writing the low byte first stores blue, green, red, the order a BMP uses for &H00RRGGBB.
        for (int i = 0; i < 3; ++i) row[size_t(c - 1) * 3 + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
      }
    }
    s += row;
  }
  return s;
}

// Gives each test a fresh model of 2 signs and 3 pages. The limits are set before ResetRouteData,
// which takes no sizes itself, and the current sign and page must match the indices 1 and 2
// written out in fillPage and pageContent.
class BitmapTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    state().MaxSigns = 2;
    state().MaxPages = 3;
    core::ResetRouteData();
    state().CurrentSign = 1;
    state().CurrentPage = 2;
  }

  fs::path picture() const { return dataPath() / "PICTURE.BMP"; }

  // Every layer and the colour map of the current page filled with
  // recognisable values.
  static void fillPage() {
    core::RouteModel& m = routeModel();
    // With four layers, c * 4 + layer differs for each cell, so a word that moved to another
    // column or layer is noticed. Column 11 of layer 1 holds 0xA5000000 + 45.
    for (int32_t layer = 0; layer < core::kLayers; ++layer)
      for (int32_t c = 1; c <= core::kPageColumns; ++c)
        m.PageBitmaps(c, 1, 2, layer) = 0xA5000000u + uint32_t(c * 4 + layer);
    for (int32_t r = 1; r <= core::kColourMapRows; ++r)
      for (int32_t c = 1; c <= core::kColourMapColumns; ++c) m.RnColourMap(1, 2, r, c) = r * 100 + c;
  }
  // Copies the page as one list, the dot layers first and the colour map after them; the 24-bit
  // test relies on this order to compare the layers alone. The 64-bit elements hold both the
  // unsigned words and the signed colours unchanged.
  static std::vector<int64_t> pageContent() {
    std::vector<int64_t> all;
    const core::RouteModel& m = routeModel();
    for (int32_t layer = 0; layer < core::kLayers; ++layer)
      for (int32_t c = 1; c <= core::kPageColumns; ++c) all.push_back(m.PageBitmaps(c, 1, 2, layer));
    for (int32_t r = 1; r <= core::kColourMapRows; ++r)
      for (int32_t c = 1; c <= core::kColourMapColumns; ++c) all.push_back(m.RnColourMap(1, 2, r, c));
    return all;
  }
};

TEST_F(BitmapTest, CharacterOf8By16IsTheGolden126Bytes) {
  writeFile(picture(), std::string(300, 'x'));  // an older, longer file is replaced whole
  state().ProjectCorName = "test.cor";
  // Starts from Modified=False so that the change to True can be seen both in the project file and
  // in the state.
  writeFile(dataPath() / "test.cor", "[System]\r\nModified=False\r\n");
  // Column 1 row 1 (the top left dot), column 2 row 16, column 8 whole;
  // bits above row 16 and the columns beyond the width stay out.
  const auto columns = wordsOf({0x1u, 0x8000u, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFu}, 32);
  ASSERT_TRUE(BITMAP::ImagetoBitmap(32, 8, 16, columns, QString::fromStdString(picture().string())));

  std::string expected = {
      'B', 'M', 0x7E, 0, 0, 0,  0, 0, 0, 0,  0x3E, 0, 0, 0,  // file header
      0x28, 0, 0, 0,  8, 0, 0, 0,  16, 0, 0, 0,  1, 0,  1, 0,  0, 0, 0, 0,  0x40, 0, 0, 0,
      0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,
      0, 0, 0, 0,  char(0xFF), char(0xFF), char(0xFF), 0};  // black, white
  // Row 16 is lit in column 2 (0x40) and column 8 (0x01), giving 0x41. Rows 15 to 2 have column 8
  // alone, and row 1 adds column 1: 0x80 + 0x01 = 0x81. The ninth word lies beyond the width of 8
  // and must leave no trace in the padding.
  expected += std::string{0x41, 0, 0, 0};  // row 16 first
  for (int r = 15; r >= 2; --r) expected += std::string{0x01, 0, 0, 0};
  expected += std::string{char(0x81), 0, 0, 0};  // row 1 last
  ASSERT_EQ(expected.size(), 126u);
  EXPECT_EQ(readFile(picture()), expected);
  EXPECT_TRUE(bool(state().Modified));
  EXPECT_NE(readFile(dataPath() / "test.cor").find("Modified=True"), std::string::npos);
  EXPECT_TRUE(boxes_.empty());
}

// A project name without its file on disk: the picture is still written and the state marked as
// modified, but marking it must not create the settings file.
TEST_F(BitmapTest, WriteWithoutProjectSettingsFileMakesNone) {
  state().ProjectCorName = "test.cor";
  ASSERT_TRUE(BITMAP::ImagetoBitmap(32, 3, 5, wordsOf({1}, 32), QString::fromStdString(picture().string())));
  EXPECT_EQ(readFile(picture()).size(), 62u + 4 * 5);
  EXPECT_TRUE(bool(state().Modified));
  EXPECT_FALSE(exists(dataPath() / "test.cor"));
}

// Two failures at different stages: a folder that does not exist, and 33 columns in a row of 32
// bits. The second call passes an array of 40 columns, so it is the width that is refused and not
// a lack of data.
TEST_F(BitmapTest, FailedWriteIsReportedAndKeepsTheOldFile) {
  writeFile(picture(), "old");
  const QString inMissingFolder = QString::fromStdString((dataPath() / "none" / "A.BMP").string());
  EXPECT_FALSE(BITMAP::ImagetoBitmap(32, 8, 16, wordsOf({}, 32), inMissingFolder));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("BITMAP/ImagetoBitmap :  76\r")) << boxes_[0].text.toStdString();
  // A width beyond the row: refused before the file is touched.
  EXPECT_FALSE(BITMAP::ImagetoBitmap(32, 33, 16, wordsOf({}, 40), QString::fromStdString(picture().string())));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(boxes_[1].text.startsWith("BITMAP/ImagetoBitmap :  5\r"));
  EXPECT_EQ(readFile(picture()), "old");
  EXPECT_FALSE(bool(state().Modified));
}

TEST_F(BitmapTest, ExportThenGridImportGivesTheSameColumnWords) {
  struct Case {
    int32_t rowBits, width, height;
    std::vector<uint32_t> words;
  };
  const Case cases[] = {
      {32, 8, 16, {0x1, 0x8000, 0x5555, 0xAAAA, 0, 0xFFFF, 0x0F0F, 0x8001}},
      {32, 5, 7, {0x7F, 0x41, 0x41, 0x22, 0x1C}},
      // Two words a row, and the bottom row of a 32-row picture: the
      // column's most significant bit.
      {64, 40, 32, {0x80000001, 0xFFFFFFFF, 0x12345678, 0, 0xDEADBEEF}},
  };
  for (const Case& t : cases) {
    basic::BasicArray<uint32_t> columns(1, t.rowBits);
    // Multiplying by the column number makes columns differ even where the word list repeats. The
    // product can light bits above the picture: 0x8000 * 2 = 0x10000 lies in row 17 of a 16-row
    // picture, so nothing of it may come back.
    for (int32_t c = 1; c <= t.width; ++c) columns(c) = t.words[size_t(c - 1) % t.words.size()] * uint32_t(c);
    ASSERT_TRUE(BITMAP::ImagetoBitmap(t.rowBits, t.width, t.height, columns,
                                      QString::fromStdString(picture().string())));
    const std::vector<uint32_t> back = gridImport(readFile(picture()));
    ASSERT_EQ(back.size(), size_t(t.width));
    // Keeps the bits of the picture's rows, 0x7F for a height of 7. A height of 32 needs its own
    // branch because shifting a 32-bit value by 32 is undefined in C++.
    const uint32_t rows = t.height == 32 ? 0xFFFFFFFFu : (1u << t.height) - 1;
    for (int32_t c = 1; c <= t.width; ++c)
      EXPECT_EQ(back[size_t(c - 1)], columns(c) & rows) << t.width << " x " << t.height << ", column " << c;
  }
}

TEST_F(BitmapTest, GridImportOfABlackOnWhitePictureReadsTheSame) {
  const auto columns = wordsOf({0x1, 0x8000, 0x00F0, 0xFFFF}, 32);
  ASSERT_TRUE(BITMAP::ImagetoBitmap(32, 4, 16, columns, QString::fromStdString(picture().string())));
  std::string file = readFile(picture());
  // Swapping the palette and inverting the dots leaves the same picture, so the same words must
  // come back. The length 8 is given because the text contains zero bytes.
  file.replace(54, 8, std::string("\xFF\xFF\xFF\0\0\0\0\0", 8));  // colour 0 white, colour 1 black
  for (size_t i = 62; i < file.size(); ++i) file[i] = static_cast<char>(~file[i]);
  EXPECT_EQ(gridImport(file), (std::vector<uint32_t>{0x1, 0x8000, 0x00F0, 0xFFFF}));
}

TEST_F(BitmapTest, GridHelpers) {
  struct Binary {
    const char* digits;
    int32_t value;
  };
  // The result is a signed 32-bit number, so 32 digits with a leading 1 come out negative. Leading
  // zeros may exceed 32 digits, while a 33rd significant digit is an overflow, error 6.
  const Binary binary[] = {
      {"", 0},
      {"1", 1},
      {"10000000", 128},
      {"0000000000000000000000000000000000000011", 3},  // padding changes nothing
      {"10000000000000000000000000000000", INT32_MIN},
      {"11111111111111111111111111111111", -1},
  };
  for (const Binary& b : binary) EXPECT_EQ(BITMAP::binaryToLong(QString::fromLatin1(b.digits)), b.value) << b.digits;
  // Returns the number of the Basic error that fn raises, or 0 if it raises none, so a call that
  // wrongly succeeds fails the comparison.
  auto errorOf = [](const std::function<void()>& fn) {
    try {
      fn();
    } catch (const basic::BasicError& e) {
      return e.number();
    }
    return 0;
  };
  EXPECT_EQ(errorOf([] { BITMAP::binaryToLong("100000000000000000000000000000000"); }), 6);
  EXPECT_EQ(errorOf([] { BITMAP::binaryToLong("012"); }), 13);

  struct Hex {
    const char* text;
    uint32_t value;
  };
  // Short texts count as if padded with zeros on the left to eight digits before the bytes are
  // reversed: A0B is 00000A0B and becomes 0x0B0A0000.
  const Hex hex[] = {{"0", 0}, {"41", 0x41000000}, {"12345678", 0x78563412}, {"ffffffff", 0xFFFFFFFF},
                     {"A0B", 0x0B0A0000}};
  for (const Hex& h : hex)
    EXPECT_EQ(static_cast<uint32_t>(BITMAP::hexToLongReversed(QString::fromLatin1(h.text))), h.value) << h.text;
  EXPECT_EQ(errorOf([] { BITMAP::hexToLongReversed("123456789"); }), 13);
  EXPECT_EQ(errorOf([] { BITMAP::hexToLongReversed("0x12"); }), 13);

  // Two words a row: the third word starts row 2; a row beyond the grid fails.
  BITMAP::resetBitGrid(64, 1);
  // Each word fills 32 cells from its top bit down, the second one going on at column 33, so the
  // lowest bit of the second word lands in column 64.
  BITMAP::appendBitsToGrid(64, 0x80000000u);
  BITMAP::appendBitsToGrid(64, 0x00000001u);
  const BITMAP::BitGrid& g = BITMAP::bitGrid();
  EXPECT_EQ(g.Cells(1, 1), u'1');
  EXPECT_EQ(g.Cells(2, 1), u'0');
  EXPECT_EQ(g.Cells(64, 1), u'1');
  EXPECT_EQ(errorOf([] { BITMAP::appendBitsToGrid(64, 1); }), 9);
}

TEST_F(BitmapTest, OneBitPictureGoesToLayerZero) {
  // The dots of the page: column c holds rows c and 1; column 10 only row 32.
  auto dot = [](int32_t r, int32_t c) -> uint32_t { return (c == 10 ? r == 32 : (r == c || r == 1)) ? 1 : 0; };
  struct Case {
    const char* what;
    std::string file;
  };
  // Three encodings of the same dots. The second inverts both palette and bits, so the reader must
  // take the meaning of a bit from the palette.
  const Case cases[] = {
      {"bottom-up, white on black", makeBmp(10, 32, 1, false, 0x000000, dot)},
      {"top-down, black on white", makeBmp(10, 32, 1, true, 0xFFFFFF,
                                           [&](int32_t r, int32_t c) { return 1 - dot(r, c); })},
      {"rows after a gap", makeBmp(10, 32, 1, false, 0x000000, dot, 12)},
  };
  for (const Case& t : cases) {
    fillPage();
    writeFile(picture(), t.file);
    ASSERT_TRUE(BITMAP::BitmaptoImage(QString::fromStdString(picture().string()))) << t.what;
    // Column 3, for example, holds rows 3 and 1: 0b100 | 0b001 = 5. In column 1 both rows coincide
    // and give 1.
    for (int32_t c = 1; c <= 9; ++c) EXPECT_EQ(routeModel().PageBitmaps(c, 1, 2, 0), (1u << (c - 1)) | 1u) << t.what;
    EXPECT_EQ(routeModel().PageBitmaps(10, 1, 2, 0), 0x80000000u) << t.what;
    EXPECT_EQ(routeModel().PageBitmaps(11, 1, 2, 0), 0u) << t.what;  // the old dots are cleared
    EXPECT_EQ(routeModel().PageBitmaps(11, 1, 2, 1), 0xA5000000u + 45) << t.what;  // other layers stay
    EXPECT_EQ(routeModel().RnColourMap(1, 2, 1, 1), 101) << t.what;
  }
  EXPECT_TRUE(boxes_.empty());
}

// The lit dots in row 33 and column 256 lie just outside the part that is kept. If the cut were
// off by one or taken from the bottom, they would show up in columns 254 and 255.
TEST_F(BitmapTest, PicturesLargerThanThePageAreCut) {
  // 300 x 40 one-bit: the top 32 rows of the first 255 columns.
  writeFile(picture(), makeBmp(300, 40, 1, false, 0, [](int32_t r, int32_t c) -> uint32_t {
              return (r == 32 && c == 255) || r == 33 || c == 256 ? 1 : 0;
            }));
  ASSERT_TRUE(BITMAP::BitmaptoImage(QString::fromStdString(picture().string())));
  EXPECT_EQ(routeModel().PageBitmaps(255, 1, 2, 0), 0x80000000u);
  EXPECT_EQ(routeModel().PageBitmaps(254, 1, 2, 0), 0u);
  // 45 x 40 colours: rows 1..38, columns 1..42.
  writeFile(picture(), makeBmp(45, 40, 24, false, 0, [](int32_t r, int32_t c) { return uint32_t(r * 256 + c); }));
  ASSERT_TRUE(BITMAP::BitmaptoImage(QString::fromStdString(picture().string())));
  EXPECT_EQ(routeModel().RnColourMap(1, 2, 38, 42), 38 * 256 + 42);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(BitmapTest, TwentyFourBitPictureGoesToTheColourMapOnly) {
  // The colours are not symmetric, so exchanging red and blue or the two rows would be noticed.
  const uint32_t colours[2][3] = {{0xE30613, 0x00FF00, 0x0000FF}, {0x123456, 0xFFFFFF, 0x000001}};
  auto colour = [&](int32_t r, int32_t c) { return colours[r - 1][c - 1]; };
  for (bool topDown : {false, true}) {
    fillPage();
    const std::vector<int64_t> before = pageContent();
    writeFile(picture(), makeBmp(3, 2, 24, topDown, 0, colour));
    ASSERT_TRUE(BITMAP::BitmaptoImage(QString::fromStdString(picture().string())));
    for (int32_t r = 1; r <= 2; ++r)
      for (int32_t c = 1; c <= 3; ++c)
        EXPECT_EQ(routeModel().RnColourMap(1, 2, r, c), int32_t(colours[r - 1][c - 1])) << topDown;
    // Cells beside and below the picture are cleared, so no colours of the previous one remain.
    EXPECT_EQ(routeModel().RnColourMap(1, 2, 1, 4), 0);
    EXPECT_EQ(routeModel().RnColourMap(1, 2, 3, 1), 0);
    const std::vector<int64_t> after = pageContent();
    const size_t layers = size_t(core::kLayers) * core::kPageColumns;
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + layers, after.begin())) << "the dots stay";
  }
}

TEST_F(BitmapTest, OtherFilesAreRefusedWithAMessageAndChangeNothing) {
  EXPECT_EQ(LANGUAGE::langStrInStr("bmpformat@", "X.BMP"),
            "The file X.BMP is not a picture that can be read here. Choose an uncompressed BMP picture "
            "with 1 or 24 bits per pixel.");
  EXPECT_EQ(LANGUAGE::langStrInStr("bmpdamaged@", "X.BMP"),
            "The picture file X.BMP is incomplete: it ends before its picture does. Nothing was read.");
  auto any = [](int32_t r, int32_t c) { return uint32_t(r + c) & 1u; };
  const std::string oneBit = makeBmp(16, 8, 1, false, 0, any);
  std::string oldHeader = oneBit;
  // Changes the low byte of the header size from 40 to 12, the size of the old OS/2 header.
  oldHeader[14] = 12;
  std::string noPlane = oneBit;
  noPlane[26] = 0;
  struct Case {
    const char* what;
    std::string file;
    const char* key;
  };
  // An unsupported format and an incomplete file get different messages. In the 24-bit case, 54 +
  // 12 + 5 bytes hold the first row whole and 5 bytes of the second, so the page comparison below
  // would also catch rows stored before the end was checked.
  const Case cases[] = {
      {"8 bits a pixel", makeBmp(4, 4, 1, false, 0, any).replace(28, 1, 1, '\x08'), "bmpformat@"},
      {"4 bits a pixel", makeBmp(4, 4, 1, false, 0, any).replace(28, 1, 1, '\x04'), "bmpformat@"},
      {"run-length coded", makeBmp(4, 4, 24, false, 0, any, 0, 1), "bmpformat@"},
      {"bit fields", makeBmp(4, 4, 24, false, 0, any, 0, 3), "bmpformat@"},
      {"OS/2 header", oldHeader, "bmpformat@"},
      {"no plane", noPlane, "bmpformat@"},
      {"not a BMP", "PK\x03\x04 something else", "bmpformat@"},
      {"empty", "", "bmpformat@"},
      {"rows cut short", oneBit.substr(0, oneBit.size() - 1), "bmpdamaged@"},
      {"header cut short", oneBit.substr(0, 30), "bmpdamaged@"},
      {"24 bits cut short", makeBmp(3, 2, 24, true, 0, any).substr(0, 54 + 12 + 5), "bmpdamaged@"},
      {"palette missing", oneBit.substr(0, 56), "bmpdamaged@"},
  };
  fillPage();
  const std::vector<int64_t> before = pageContent();
  for (const Case& t : cases) {
    boxes_.clear();
    writeFile(picture(), t.file);
    const QString path = QString::fromStdString(picture().string());
    EXPECT_FALSE(BITMAP::BitmaptoImage(path)) << t.what;
    ASSERT_EQ(boxes_.size(), 1u) << t.what;
    EXPECT_EQ(boxes_[0].text, LANGUAGE::langStrInStr(t.key, path)) << t.what;
    EXPECT_EQ(pageContent(), before) << t.what;
  }
}

TEST_F(BitmapTest, UnreadableFileOrPageOutsideTheModelIsReported) {
  fillPage();
  const std::vector<int64_t> before = pageContent();
  EXPECT_FALSE(BITMAP::BitmaptoImage(QString::fromStdString((dataPath() / "MISSING.BMP").string())));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("BITMAP/BitmaptoImage :  53\r"));
  writeFile(picture(), makeBmp(2, 2, 1, false, 0, [](int32_t, int32_t) { return 1u; }));
  // The picture itself is valid here, so error 9, subscript out of range, comes from the page.
  // pageContent still reads page 2, whatever the current page is.
  state().CurrentPage = 4;  // the model has pages 1 to 3
  EXPECT_FALSE(BITMAP::BitmaptoImage(QString::fromStdString(picture().string())));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(boxes_[1].text.startsWith("BITMAP/BitmaptoImage :  9\r"));
  EXPECT_EQ(pageContent(), before);
}

}  // namespace
