/*
 * Drives the progress window through its start, show and end calls. A start sets the title and the
 * range, and a shown position then becomes a percentage in the label and a value of the bar. One
 * window serves successive starts, so the fixture ends the progress after each test. Failures
 * inside the calls are observed as message boxes in boxes_.
 */
#include "progress.h"

#include "test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

namespace {

class ProgressTest : public CoreTest {
 protected:
  // Ended before the base teardown, so that a window left open by one test does not reach the
  // next.
  void TearDown() override {
    progress::endProgress();
    CoreTest::TearDown();
  }
};

struct Shown {
  int16_t position;
  const char* label;
  int bar;
};

TEST_F(ProgressTest, LabelAndBarFollowThePosition) {
  progress::startProgress(QStringLiteral("Loading"), 0, 7);
  ASSERT_NE(progress::progressWindow(), nullptr);
  EXPECT_EQ(progress::progressWindow()->windowTitle(), QStringLiteral("Loading"));
  EXPECT_EQ(progress::progressWindow()->lblProgress->text(), QStringLiteral("0%"));
  // 3 of 7 is 42.86 percent, cut to 42. Position 9 lies past the end and is held at 100% and 7.
  // The last case goes back to 0, so a position may also fall.
  for (const Shown& c : {Shown{3, "42%", 3}, Shown{7, "100%", 7}, Shown{9, "100%", 7}, Shown{0, "0%", 0}}) {
    progress::showProgress(c.position);
    EXPECT_EQ(progress::progressWindow()->lblProgress->text(), QString::fromLatin1(c.label)) << c.position;
    EXPECT_EQ(progress::progressWindow()->gaProgress->value(), c.bar) << c.position;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgressTest, PercentagesOfLargeRangesDoNotOverflow) {
  // 32,000 * 100 is beyond 16 bits.
  EXPECT_EQ(progress::progressPercent(32000, 0, 32767), 97);
  EXPECT_EQ(progress::progressPercent(2, 0, 3), 66);  // cut toward zero
  // The same range through the window: 3,200,000 / 32767 is 97.66, which the label shows as 97%.
  progress::startProgress(QStringLiteral("Many"), 0, 32767);
  progress::showProgress(32000);
  EXPECT_EQ(progress::progressWindow()->lblProgress->text(), QStringLiteral("97%"));
}

TEST_F(ProgressTest, AnEmptyRangeIsReportedAsADivisionFailure) {
  progress::startProgress(QStringLiteral("Empty"), 0, 0);
  progress::showProgress(0);
  progress::showProgress(1);
  // With both ends at 0 there is nothing to divide by, so each of the two calls reports its own
  // box, the one for position 0 included.
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("progress/showProgress : "))) << boxes_[0].text.toStdString();
  // 11 is the Visual Basic error number for division by zero.
  EXPECT_TRUE(boxes_[0].text.contains(QStringLiteral("11"))) << boxes_[0].text.toStdString();
  EXPECT_EQ(progress::progressWindow()->lblProgress->text(), QStringLiteral("0%"));
}

TEST_F(ProgressTest, EscapeSetsCancelRequested) {
  progress::startProgress(QStringLiteral("Esc"), 0, 5);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  QApplication::sendEvent(progress::progressWindow(), &esc);
  EXPECT_TRUE(bool(core::state().CancelRequested));
}

TEST_F(ProgressTest, ASecondStartReusesTheWindow) {
  progress::startProgress(QStringLiteral("One"), 0, 5);
  progress::frmProgress* first = progress::progressWindow();
  progress::showProgress(5);
  progress::startProgress(QStringLiteral("Two"), 0, 10);
  EXPECT_EQ(progress::progressWindow(), first);
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Two"));
  EXPECT_EQ(first->lblProgress->text(), QStringLiteral("0%"));
  // 5 is half of the new range; the old range of 5 would give 100%.
  progress::showProgress(5);
  EXPECT_EQ(first->lblProgress->text(), QStringLiteral("50%"));
}

}  // namespace
