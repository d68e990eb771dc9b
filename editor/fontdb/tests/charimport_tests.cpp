// Characters of a desktop font as dot characters: the sampling of a drawn
// surface, a real DejaVu glyph, and the import run into the font's table.
#include "charimport.h"

#include "fonttools_fixture.h"

#include <bit>
#include <functional>
#include <map>

namespace {

// A white surface with these pixels set to `grey`, and the text's cell.
winfont::GreyImage surface(const std::vector<std::pair<int, int>>& ink, uint8_t grey = 0, int textWidth = 10,
                           int textHeight = 12) {
  winfont::GreyImage s;
  s.width = fontdb::kSampleWidth;
  s.height = fontdb::kSampleHeight;
  s.grey.assign(size_t(s.width) * size_t(s.height), 255);
  for (auto [x, y] : ink) s.grey[size_t(y) * size_t(s.width) + size_t(x)] = grey;
  s.textWidth = textWidth;
  s.textHeight = textHeight;
  return s;
}

TEST(CharSampling, LeftAlignedFromTheFirstInkColumnAndCutAtTheWidth) {
  // Ink in the fourth sampled column (x = 8), rows 0 and 2 from the top.
  const auto s = surface({{8, 5}, {8, 7}, {10, 6}});
  EXPECT_EQ(fontdb::sampleColumns(s, 4, 8, false, 0, 0), (std::vector<uint32_t>{0x5, 0, 0x2, 0}));
  // A glyph wider than the font is cut after its last column.
  const auto wide = surface({{5, 5}, {6, 5}, {7, 5}, {8, 5}});
  EXPECT_EQ(fontdb::sampleColumns(wide, 3, 8, false, 0, 0), (std::vector<uint32_t>{1, 1, 1}));
  // Nothing drawn: all zero.
  EXPECT_EQ(fontdb::sampleColumns(surface({}), 3, 8, false, 0, 0), (std::vector<uint32_t>{0, 0, 0}));
}

TEST(CharSampling, RowOffsetMovesTheCharacterUpOrDown) {
  const auto s = surface({{5, 5}, {5, 6}, {5, 9}});  // rows 0, 1 and 4
  struct Case {
    int16_t offset;
    uint32_t column;
  };
  for (const Case k : {Case{0, 0x13}, Case{-2, 0x4}, Case{2, 0x4C}}) {
    EXPECT_EQ(fontdb::sampleColumns(s, 2, 8, false, k.offset, 0)[0], k.column) << k.offset;
  }
  // Ink above row 0 still starts the character.
  const auto high = surface({{5, 5}, {6, 8}});
  EXPECT_EQ(fontdb::sampleColumns(high, 2, 8, false, -1, 0), (std::vector<uint32_t>{0, 0x4}));
  // Rows past bit 31 are dropped; in a double-byte font the column ends there.
  const auto deep = surface({{5, 5}, {5, 40}}, 0, 10, 40);
  EXPECT_EQ(fontdb::sampleColumns(deep, 1, 32, false, 0, 0)[0], 0x1u);
  EXPECT_EQ(fontdb::sampleColumns(deep, 1, 32, false, -8, 0)[0], 1u << 27);
  EXPECT_EQ(fontdb::sampleColumns(surface({{5, 5}, {5, 37}}), 1, 32, true, 0, 0)[0], 0x1u);
}

TEST(CharSampling, ContrastIsTheGreyLevelThatStillCountsAsInk) {
  struct Case {
    uint8_t grey;
    int16_t contrast;
    bool ink;
  };
  for (const Case k : {Case{0, 0, true}, Case{1, 0, false}, Case{254, 254, true}, Case{255, 254, false},
                       Case{128, 216, true}, Case{217, 216, false}}) {
    const auto s = surface({{5, 5}}, k.grey);
    EXPECT_EQ(fontdb::sampleColumns(s, 1, 8, false, 0, k.contrast)[0] != 0, k.ink)
        << int(k.grey) << " at " << k.contrast;
  }
}

TEST(CharSampling, TheSampledAreaFollowsTheTextOrTheDoubleByteCell) {
  // Ink right of the text's cell + 10 is outside; for a double-byte font
  // the area is FWidth + 10 across.
  const auto s = surface({{5 + 4 + 10 + 1, 5}}, 0, 4, 12);
  EXPECT_EQ(fontdb::sampleColumns(s, 2, 8, false, 0, 0)[0], 0u);
  EXPECT_EQ(fontdb::sampleColumns(s, 16, 8, true, 0, 0)[0], 1u);
}

TEST(CharSampling, DejaVuSansCapitalAAt10PointsIsTheGoldenDots) {
  fontdb::CharSampler sampler;
  fontdb::SampleFont f;
  f.Name = QStringLiteral("DejaVu Sans");
  f.Size = 10;
  sampler.setFont(f);
  ASSERT_EQ(sampler.family(), QStringLiteral("DejaVu Sans"));
  const winfont::GreyImage drawn = sampler.draw(65, false, false);
  const std::vector<uint32_t> columns = fontdb::sampleColumns(drawn, 12, 16, false, 0, 0);
  QStringList rows;
  for (int r = 0; r < 16; ++r) {
    QString row;
    for (uint32_t c : columns) row += ((c >> r) & 1u) ? QLatin1Char('#') : QLatin1Char('.');
    rows << row;
  }
  // Drawn monochrome at 13 pixels, the cell's top rows above the capital.
  const QStringList golden = {
      "............", "............", "............", "............",  //
      "....#.......", "...#.#......", "...#.#......", "..#...#.....",  //
      "..#...#.....", ".#######....", ".#.....#....", ".#.....#....",  //
      "#.......#...", "............", "............", "............",
  };
  EXPECT_EQ(rows, golden) << rows.join(QLatin1Char('\n')).toStdString();
  // Smoothed, the grey edges count as ink only with contrast.
  const winfont::GreyImage smooth = sampler.draw(65, false, true);
  const auto hard = fontdb::sampleColumns(smooth, 12, 16, false, 0, 0);
  const auto soft = fontdb::sampleColumns(smooth, 12, 16, false, 0, 216);
  int hardDots = 0, softDots = 0;
  for (uint32_t c : hard) hardDots += std::popcount(c);
  for (uint32_t c : soft) softDots += std::popcount(c);
  EXPECT_GT(softDots, hardDots);
}

TEST(CharSampling, TheTextOfACode) {
  EXPECT_EQ(fontdb::sampleText(65, false), U"A");
  EXPECT_EQ(fontdb::sampleText(0xE9, false), U"\u00E9");  // ANSI 1252
  EXPECT_EQ(fontdb::sampleText(0xA440, true), U"\u4E00");  // Big5: the character "one"
  EXPECT_EQ(fontdb::sampleText(0x41, true), U"A");
  EXPECT_TRUE(fontdb::isValidBig5(0xA440));
  EXPECT_TRUE(fontdb::isValidBig5(0x8840));
  EXPECT_TRUE(fontdb::isValidBig5(0xFEFE));
  EXPECT_FALSE(fontdb::isValidBig5(0xA47F));
  EXPECT_FALSE(fontdb::isValidBig5(0xA4A0));
  EXPECT_FALSE(fontdb::isValidBig5(0x883F));
  EXPECT_FALSE(fontdb::isValidBig5(0xFF40));
}

class ImportRunTest : public FontToolsTest {
 protected:
  void makeFont(const QString& name, int16_t kind, int16_t width, const std::map<int32_t, uint32_t>& rows) {
    std::map<int32_t, std::vector<uint32_t>> full;
    for (auto [code, col1] : rows) full[code] = {col1};
    FontToolsTest::makeFont(name, kind, width, 16, full);
  }
  // Char -> Col1 of every row.
  std::map<int64_t, int64_t> stored(const QString& name) {
    std::map<int64_t, int64_t> out;
    for (const auto& [ch, r] : storedRows(name, 1)) out[ch] = r[1];
    return out;
  }
  // A window that "draws" each code as Col1 = the code, Col2 = 0.
  fontdb::ImportRunWindow window(std::vector<int32_t>& shown, int cancelAt = -1) {
    fontdb::ImportRunWindow w;
    w.show = [&shown](int32_t p) { shown.push_back(p); };
    w.sample = [&shown] { return std::vector<uint32_t>{uint32_t(shown.back() & 0xFFFF), 0}; };
    w.cancelRequested = [&shown, cancelAt] { return cancelAt >= 0 && int(shown.size()) > cancelAt; };
    return w;
  }
};

TEST_F(ImportRunTest, BlankEntriesOnlyKeepsEveryRowThatExists) {
  makeFont("Keep", 2, 2, {{65, 0}, {66, 0x7}});
  std::vector<int32_t> shown;
  ASSERT_EQ(fontdb::SaveAll(64, 67, true, window(shown)), fontdb::ImportEnd::Done);
  auto rows = stored("Keep");
  EXPECT_EQ(rows[64], 64);
  EXPECT_EQ(rows[65], 0) << "an all-zero row that exists is kept";
  EXPECT_EQ(rows[66], 7);
  EXPECT_EQ(rows[67], 67);
  // Without it the rows are overwritten.
  shown.clear();
  ASSERT_EQ(fontdb::SaveAll(65, 66, false, window(shown)), fontdb::ImportEnd::Done);
  rows = stored("Keep");
  EXPECT_EQ(rows[65], 65);
  EXPECT_EQ(rows[66], 66);
}

TEST_F(ImportRunTest, CancelKeepsWhatWasStoredBeforeTheCodeShown) {
  makeFont("Stop", 2, 2, {});
  std::vector<int32_t> shown;
  ASSERT_EQ(fontdb::SaveAll(40, 50, false, window(shown, 3)), fontdb::ImportEnd::Cancelled);
  const auto rows = stored("Stop");
  EXPECT_EQ(rows.count(40) + rows.count(41) + rows.count(42), 3u);
  EXPECT_EQ(rows.count(43), 0u) << "the code shown at Cancel is not stored";
  EXPECT_EQ(shown.back(), 43);
}

TEST_F(ImportRunTest, AFailureUndoesTheRunAndIsReported) {
  makeFont("Fail", 2, 2, {{33, 9}});
  std::vector<int32_t> shown;
  fontdb::ImportRunWindow w = window(shown);
  w.sample = [&shown]() -> std::vector<uint32_t> {
    if (shown.back() == 36) throw jet::JetError(3022, "The disk is full.");
    return {1, 0};
  };
  EXPECT_EQ(fontdb::SaveAll(33, 40, false, w), fontdb::ImportEnd::Failed);
  EXPECT_EQ(reports("frmCharImp/SaveAll : ").size(), 1u);
  const auto rows = stored("Fail");
  EXPECT_EQ(rows.size(), 2u);  // the space and 33, as before
  EXPECT_EQ(rows.at(33), 9);
}

TEST_F(ImportRunTest, ADoubleByteRunVisitsOnlySingleByteAndBig5Codes) {
  makeFont("Big", 3, 2, {});
  std::vector<int32_t> shown;
  // 0x7E .. 0x8841 and 0xA47E .. 0xA4A2: codes 256 to 0x883F and the
  // trail bytes 7F to A0 are skipped without drawing.
  ASSERT_EQ(fontdb::SaveAll(0x7E, 0x8841, false, window(shown)), fontdb::ImportEnd::Done);
  ASSERT_EQ(fontdb::SaveAll(0xA47E, 0xA4A2, false, window(shown)), fontdb::ImportEnd::Done);
  std::vector<int32_t> expected;
  for (int32_t c = 0x7E; c <= 0xFF; ++c) expected.push_back(c);
  for (int32_t c : {0x8840, 0x8841, 0xA47E, 0xA4A1, 0xA4A2}) expected.push_back(c);
  std::vector<int32_t> codes;
  for (int32_t p : shown) codes.push_back(p + 32768);
  EXPECT_EQ(codes, expected);
  // Single-byte codes keep their code as key, Big5 codes code - 32768.
  const auto rows = stored("Big");
  EXPECT_EQ(rows.count(0x7E), 1u);
  EXPECT_EQ(rows.count(255), 1u);
  EXPECT_EQ(rows.count(256), 0u);
  EXPECT_EQ(rows.count(0x8840 - 32768), 1u);
  EXPECT_EQ(rows.count(0xA47E - 32768), 1u);
  EXPECT_EQ(rows.count(0xA47F - 32768), 0u);
  EXPECT_EQ(rows.count(0xA4A1 - 32768), 1u);
}

TEST_F(ImportRunTest, AWholeFontRunOfASingleByteKindWritesCodes33To255) {
  makeFont("Whole", 4, 2, {});
  std::vector<int32_t> shown;
  ASSERT_EQ(fontdb::SaveAll(33, 255, true, window(shown)), fontdb::ImportEnd::Done);
  const auto rows = stored("Whole");
  EXPECT_EQ(rows.size(), 224u);  // 33 to 255 and the space
  EXPECT_EQ(rows.begin()->first, 32);
  EXPECT_EQ(rows.rbegin()->first, 255);
}

}  // namespace
