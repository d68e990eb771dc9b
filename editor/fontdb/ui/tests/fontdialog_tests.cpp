// The Windows font dialog's arithmetic and its round trip through the
// test answerer.
#include "fontdialog.h"

#include <gtest/gtest.h>

#include <QFont>

namespace {

using fontdb::FontChoice;

// Exercises both directions of a tie, a negative tie, the zero divisor and a product too large for
// 32 bits.
TEST(MulDivRounded, RoundsToTheNearestTiesToEvenAndGivesMinusOneForZero) {
  struct Case {
    int32_t a, b, c, result;
  };
  // 10 * 96 / 72 is 13.33 and gives 13; 10 * 120 / 72 is 16.67 and gives 17. The ties 2.5, 3.5 and
  // -2.5 go to the even neighbours 2, 4 and -2.
  for (const Case k : {Case{10, 96, 72, 13}, Case{10, 120, 72, 17}, Case{5, 1, 2, 2}, Case{7, 1, 2, 4},
                       Case{-5, 1, 2, -2}, Case{1, 1, 0, -1}, Case{100000, 100000, 100000, 100000}}) {
    EXPECT_EQ(fontdb::MulDivRounded(k.a, k.b, k.c), k.result) << k.a << "*" << k.b << "/" << k.c;
  }
}

class FontDialogTest : public ::testing::Test {
 protected:
  // The answerer is static and would outlive the test, along with its references to the test's
  // locals, so it is cleared after each one.
  void TearDown() override { fontdb::setFontDialogAnswerer({}); }

  // Serves both as the starting choice and, called afresh, as the expected values after a cancel.
  static FontChoice sample() {
    FontChoice c;
    c.Name = QStringLiteral("Old Face");
    c.Bold = true;
    c.Size = 14;
    c.Underline = true;
    c.Italic = false;
    c.Colour = 0x00123456;
    c.Charset = 178;
    return c;
  }
};

TEST_F(FontDialogTest, StartsFromTheChoiceWithTheNameCutTo32Characters) {
  FontChoice c = sample();
  c.Name = QString(40, u'x');
  QFont seen;
  // Records the starting font and then answers as Cancel, so the call must return false.
  fontdb::setFontDialogAnswerer([&](const QFont& f) {
    seen = f;
    return std::nullopt;
  });
  EXPECT_FALSE(fontdb::ShowFontDialog(c));
  EXPECT_EQ(seen.family(), QString(32, u'x'));
  EXPECT_EQ(seen.pointSize(), 14);
  EXPECT_EQ(int(seen.weight()), 700);
  EXPECT_TRUE(seen.underline());
  EXPECT_FALSE(seen.italic());
}

TEST_F(FontDialogTest, CancelLeavesEveryFieldAsItWas) {
  FontChoice c = sample();
  fontdb::setFontDialogAnswerer([](const QFont&) { return std::nullopt; });
  EXPECT_FALSE(fontdb::ShowFontDialog(c));
  const FontChoice s = sample();
  EXPECT_EQ(c.Name, s.Name);
  EXPECT_EQ(c.Bold, s.Bold);
  EXPECT_EQ(c.Size, s.Size);
  EXPECT_EQ(c.Underline, s.Underline);
  EXPECT_EQ(c.Italic, s.Italic);
  EXPECT_EQ(c.Colour, s.Colour);
  EXPECT_EQ(c.Charset, s.Charset);
}

// Each case answers with a font that differs from the sample in name, italic and underline, so a
// field that was not copied back fails the test.
TEST_F(FontDialogTest, TheChosenFontReplacesTheChoice) {
  struct Case {
    int weight;
    double points;
    bool bold;
    int16_t size;
  };
  // Weights 600 and 800 lie on either side of 700 and must both give Bold false. 10.5 points is
  // 105 tenths and ties down to 10, 11.5 ties up to 12, and 9.4 simply rounds to 9.
  for (const Case k : {Case{700, 12, true, 12}, Case{600, 12, false, 12}, Case{800, 12, false, 12},
                       Case{400, 10.5, false, 10}, Case{400, 11.5, false, 12}, Case{400, 9.4, false, 9}}) {
    SCOPED_TRACE(k.weight);
    SCOPED_TRACE(k.points);
    FontChoice c = sample();
    fontdb::setFontDialogAnswerer([&](const QFont&) {
      QFont f(QStringLiteral("New Face"));
      f.setWeight(QFont::Weight(k.weight));
      f.setPointSizeF(k.points);
      f.setItalic(true);
      f.setUnderline(false);
      return std::optional<QFont>(f);
    });
    EXPECT_TRUE(fontdb::ShowFontDialog(c));
    EXPECT_EQ(c.Name, QStringLiteral("New Face"));
    EXPECT_EQ(c.Bold, k.bold);
    EXPECT_EQ(c.Size, k.size);
    EXPECT_TRUE(c.Italic);
    EXPECT_FALSE(c.Underline);
    // The dialog has no colour or character-set controls: both come back as passed.
    EXPECT_EQ(c.Colour, 0x00123456);
    EXPECT_EQ(c.Charset, 178);
  }
}

}  // namespace
