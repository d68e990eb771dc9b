/*
 * Checks how the fonts of a sign are ordered, averaged and masked, along with two small tests on a
 * sign's size and technology. The tests fill the shared SignConfigs() slots or a font database
 * built by makeFonts, call one project function, and read the same arrays or the fixture's boxes_
 * afterwards. Sorting works in place, so the references taken before the call show the new order
 * after it.
 */
#include "project_fixture.h"

#include "signfonts.h"

namespace {

using project::SignConfigs;

// Pads the name to nine characters, the width at which font names are held, so names() has to trim
// before it compares.
project::FontMetrics font(const char* name, int16_t height, int16_t average, int16_t width = 5) {
  project::FontMetrics f;
  f.Name = QString::fromLatin1(name).leftJustified(9, u' ');
  f.FHeight = height;
  f.FAverage = average;
  f.FWidth = width;
  return f;
}

std::vector<QString> names(const basic::BasicArray<project::FontMetrics>& list, int n) {
  std::vector<QString> out;
  for (int i = 1; i <= n; ++i) out.push_back(list(i).Name.trimmed());
  return out;
}

class SignFontsTest : public ProjectTest {};

// Height decides first, then average, then width: h16a14 precedes h16a12 on 14 against 12, and
// wide precedes narrow on 6 against 4. Blank entries between fonts move to the end.
TEST_F(SignFontsTest, SortSignFieldsPutsTheTallestFirstThenTheWidest) {
  project::SignConfig& s = SignConfigs()(0);
  s.Height = 16;
  s.StdFonts(1) = font("h7", 7, 10);
  s.StdFonts(3) = font("h16a12", 16, 12);
  s.StdFonts(4) = font("h16a14", 16, 14);
  s.StdFonts(6) = font("h9", 9, 8);
  s.RnFonts(1) = font("narrow", 8, 10, 4);
  s.RnFonts(2) = font("wide", 8, 10, 6);
  // A slot of height 1 has no sign, so its list keeps its order even though the 16-high font
  // stands second.
  project::SignConfig& unfitted = SignConfigs()(1);
  unfitted.Height = 1;
  unfitted.StdFonts(1) = font("small", 7, 10);
  unfitted.StdFonts(2) = font("big", 16, 10);
  // This sign is fitted, but its first route font is blank, and that leaves the route list
  // unsorted.
  project::SignConfig& blankRn = SignConfigs()(2);
  blankRn.Height = 8;
  blankRn.RnFonts(2) = font("small", 7, 10);
  blankRn.RnFonts(3) = font("big", 16, 10);

  project::SortSignFields();
  EXPECT_EQ(names(s.StdFonts, 5), (std::vector<QString>{"h16a14", "h16a12", "h9", "h7", ""}));
  EXPECT_EQ(names(s.RnFonts, 2), (std::vector<QString>{"wide", "narrow"}));
  EXPECT_EQ(names(unfitted.StdFonts, 2), (std::vector<QString>{"small", "big"}));
  EXPECT_EQ(names(blankRn.RnFonts, 3), (std::vector<QString>{"", "small", "big"}));
}

TEST_F(SignFontsTest, ASortKeyBeyondSixteenBitsFails) {
  SignConfigs()(0).Height = 16;
  // With an average of 0 the height of 128 alone takes the key past the limit. The error reaches
  // the caller and is not turned into a report.
  SignConfigs()(0).StdFonts(1) = font("huge", 128, 0);
  EXPECT_THROW(project::SortSignFields(), basic::BasicError);
}

TEST_F(SignFontsTest, SortAltAutoFontDataKeepsTheFontsTheDatabaseHoldsTallestFirst) {
  makeFonts({{"Low", 7, 5, 2, 1, 10, {5}}, {"High", 16, 9, 2, 1, std::nullopt, {4, 6}}});
  basic::BasicArray<QString> list(1, 3);
  list(1) = QStringLiteral("Low");
  list(2) = QStringLiteral("Gone");
  list(3) = QStringLiteral("High");
  project::SortAltAutoFontData(list);
  // The array itself shrinks from three entries to two, because "Gone" is dropped without a
  // message.
  ASSERT_EQ(list.ubound(), 2);
  EXPECT_EQ(list(1), QStringLiteral("High     "));
  EXPECT_EQ(list(2), QStringLiteral("Low      "));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SignFontsTest, SortAltAutoFontDataWithoutAFontDatabaseKeepsTheListSilently) {
  basic::BasicArray<QString> list(1, 2);
  list(1) = QStringLiteral("A");
  list(2) = QStringLiteral("B");
  project::SortAltAutoFontData(list);
  ASSERT_EQ(list.ubound(), 2);
  EXPECT_EQ(list(1), QStringLiteral("A"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SignFontsTest, CalculateFAverageIsTwiceTheMeanWidthCutTowardZero) {
  std::vector<int> widths(100, 5);
  for (int i = 0; i < 50; ++i) widths[size_t(i)] = 6;  // 550 in all
  makeFonts({{"Hundred", 7, 6, 2, 1, 0, widths}, {"Empty", 7, 6, 2, 1, 0, {}}});
  jet::Database db = jet::Database::open(fontsPath_, true);
  // Twice 550 over 100 gives 11. Cutting the mean of 5.5 to 5 before doubling would give 10.
  EXPECT_EQ(project::CalculateFAverage(db, QStringLiteral("Hundred")), 11);
  EXPECT_EQ(project::CalculateFAverage(db, QStringLiteral("Empty")), 0);
  EXPECT_EQ(project::CalculateFAverage(db, QStringLiteral("Nowhere")), 0);
  EXPECT_EQ(reportsWith(QStringLiteral("UTILS/CalculateFAverage : ")), 1);
}

TEST_F(SignFontsTest, SignTests) {
  struct Case {
    int16_t width, height;
    bool fitted;
  };
  for (const Case& c : {Case{4, 16, false}, Case{16, 4, false}, Case{5, 5, true}, Case{1, 1, false}}) {
    SignConfigs()(0).Width = c.width;
    SignConfigs()(0).Height = c.height;
    EXPECT_EQ(bool(project::IsSignFitted(0, SignConfigs())), c.fitted) << c.width << "x" << c.height;
  }
  for (int32_t t = 0; t <= 7; ++t) {
    SignConfigs()(1).Technology = t;
    EXPECT_EQ(bool(project::IsMarvexSign(1)), t == 2 || t == 4 || t == 5 || t == 6) << t;
  }
}

TEST_F(SignFontsTest, FillFieldMaskSetsTheRowsOfTheRectanglesColumns) {
  basic::BasicArray<uint32_t> columns(1, 10);
  for (int c = 1; c <= 10; ++c) columns(c) = 0xFFFF0000u;
  project::fillFieldMask({3, 3, 4, 4}, columns);
  EXPECT_EQ(columns(2), 0xFFFF0000u);
  // Rows 3 to 6 are bits 2 to 5, so 4 + 8 + 16 + 32 = 60. The old high bits are gone: a column is
  // overwritten, not merged.
  for (int c = 3; c <= 6; ++c) EXPECT_EQ(columns(c), 60u) << c;
  EXPECT_EQ(columns(7), 0xFFFF0000u);
  project::fillFieldMask({1, 1, 1, 0}, columns);
  EXPECT_EQ(columns(1), 0u);
  EXPECT_THROW(project::fillFieldMask({1, 1, 1, 32}, columns), basic::BasicError);
  // Columns 9 to 11 run past the array's upper bound of 10.
  EXPECT_THROW(project::fillFieldMask({9, 1, 3, 2}, columns), basic::BasicError);
}

}  // namespace
