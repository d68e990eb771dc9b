// The profile window driven through its real widgets, offscreen: the 16
// slots, Modify through the real configuration dialog, Clear, OK, Cancel.
#include "frmCPProfile.h"

#include "console_fixture.h"
#include "frmCPConfigure.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace consoleparams;

namespace {

class ProfileWindowTest : public ConsoleWindowTest {};

// The two looks of a slot button: bold 14 for a slot with a profile, normal 8 for an empty one.
// pointSize() gives whole points, so a font of 8.25 points also reads as 8.
bool boldFourteen(const QPushButton* b) { return b->font().bold() && b->font().pointSize() == 14; }
bool normalEight(const QPushButton* b) { return !b->font().bold() && b->font().pointSize() == 8; }

TEST_F(ProfileWindowTest, CaptionsAreTheEnglishTexts) {
  frmCPProfile window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Edit Profile"));
  EXPECT_EQ(window.lblSelectProfile->text(), QStringLiteral("Select profile"));
  EXPECT_EQ(window.cmdModify->text(), QStringLiteral("Modify"));
  EXPECT_EQ(window.cmdClear->text(), QStringLiteral("Clear"));
  EXPECT_EQ(window.cmdOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(window.cmdCancel->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(window.cmdProfile[15]->text(), QStringLiteral("15"));
  // Eight buttons a row: 8 stands under 0.
  EXPECT_EQ(window.cmdProfile[8]->x(), window.cmdProfile[0]->x());
  EXPECT_GT(window.cmdProfile[8]->y(), window.cmdProfile[0]->y());
}

// An untouched empty text must stay empty on OK and not turn into a row of colons. The first
// window lives in its own block, so it is gone before the second one reads the text.
TEST_F(ProfileWindowTest, EmptyTextGivesSixteenEmptySlots) {
  {
    frmCPProfile window;
    for (int i = 0; i < kProfileSlots; ++i) {
      EXPECT_TRUE(window.model().slot(i).isEmpty());
      EXPECT_TRUE(normalEight(window.cmdProfile[size_t(i)])) << i;
    }
    window.cmdOK->click();
  }
  EXPECT_EQ(core::state().ConsoleParams, QString());
  EXPECT_FALSE(consoleState().ConsoleParamsChanged);

  frmCPProfile window;
  // Clearing a slot that is already empty still counts as a change, so OK now writes all sixteen
  // empty slots joined by colons.
  window.cmdClear->click();
  window.cmdOK->click();
  EXPECT_EQ(core::state().ConsoleParams, QStringLiteral(":::::::::::::::"));
  EXPECT_TRUE(consoleState().ConsoleParamsChanged);
}

TEST_F(ProfileWindowTest, EighteenProfilesKeepSixteen) {
  QStringList eighteen;
  // The remainder makes the expected values easy to follow: slot 2 holds AL=2, and slot 15 holds
  // AL=0 because 15 % 5 is 0.
  for (int i = 0; i < 18; ++i) eighteen << QStringLiteral("AL=%1").arg(i % 5);
  core::state().ConsoleParams = eighteen.join(u':');
  frmCPProfile window;
  EXPECT_TRUE(boldFourteen(window.cmdProfile[15]));
  window.cmdProfile[3]->click();
  window.cmdClear->click();
  EXPECT_TRUE(normalEight(window.cmdProfile[3]));
  window.cmdOK->click();
  const QStringList stored = core::state().ConsoleParams.split(u':');
  // Profiles 16 and 17 are dropped when the text is written back. The assertion stops the test
  // here if the count is wrong, before the list is indexed.
  ASSERT_EQ(stored.size(), 16);
  EXPECT_EQ(stored[2], QStringLiteral("AL=2"));
  EXPECT_TRUE(stored[3].isEmpty());
  EXPECT_EQ(stored[15], QStringLiteral("AL=0"));
}

TEST_F(ProfileWindowTest, ModifyOnAnEmptySlotStoresAFullProfile) {
  // The text has one profile, so slot 2 starts empty and whatever it holds later comes from the
  // dialog.
  core::state().ConsoleParams = QStringLiteral("AL=2");
  frmCPProfile window;
  window.cmdProfile[2]->click();
  EXPECT_TRUE(window.cmdProfile[2]->isChecked()) << "the selected slot stays pressed";
  EXPECT_FALSE(window.cmdProfile[0]->isChecked());
  QString title;
  // The handler is set up before Modify is clicked; the checks after the click rely on the dialog
  // having been answered by then.
  whenShown<frmCPConfigure>([&](frmCPConfigure* dialog) {
    title = dialog->windowTitle();
    dialog->cmdOK->click();
  });
  window.cmdModify->click();
  EXPECT_EQ(title, QStringLiteral("Configure parameters 2"));
  EXPECT_TRUE(boldFourteen(window.cmdProfile[2]));
  const QStringList items = window.model().slot(2).split(u',');
  // A profile accepted in the dialog holds every code, one item each and in write order, even when
  // the slot was empty before.
  ASSERT_EQ(items.size(), kCodeCount);
  for (int i = 0; i < kCodeCount; ++i) {
    EXPECT_EQ(splitKeyValue(items[i]).key, QLatin1String(codesInWriteOrder()[size_t(i)]));
  }
  // Nothing reaches the project's text before this window's OK.
  EXPECT_EQ(core::state().ConsoleParams, QStringLiteral("AL=2"));
  window.cmdOK->click();
  // The empty slot 1 is written as an empty piece between two colons, which keeps slot 2 at index
  // 2.
  EXPECT_EQ(core::state().ConsoleParams.split(u':').at(2), window.model().slot(2));
  EXPECT_TRUE(consoleState().ConsoleParamsChanged);
}

TEST_F(ProfileWindowTest, DialogCancelLeavesSlotAndButton) {
  core::state().ConsoleParams = QStringLiteral("AL=2,TU=0");
  // Starting from True shows that OK leaves the flag alone; from False, a window that reset it
  // would go unnoticed.
  consoleState().ConsoleParamsChanged = true;  // as an earlier run left it
  frmCPProfile window;
  whenShown<frmCPConfigure>([](frmCPConfigure* dialog) {
    // Changes something in the dialog first, so that its Cancel has an edit to drop.
    dialog->chkRemote->click();
    dialog->cmdCancel->click();
  });
  window.cmdModify->click();
  EXPECT_EQ(window.model().slot(0), QStringLiteral("AL=2,TU=0"));
  EXPECT_TRUE(boldFourteen(window.cmdProfile[0]));
  window.cmdOK->click();
  EXPECT_EQ(core::state().ConsoleParams, QStringLiteral("AL=2,TU=0"));
  EXPECT_TRUE(consoleState().ConsoleParamsChanged) << "OK without a change leaves the flag";
}

// Opening the window already brings the profiles in line with TimedUpdateEnabled. Slot 0 has a TU
// item and turns from 0 to 1, while slot 1 has none and gets none. In slot 2 neither XTU nor the
// lower-case tu counts as TU, so the slot only loses its outer blanks.
TEST_F(ProfileWindowTest, TimedUpdateGoesOnlyIntoSlotsHoldingIt) {
  core::state().TimedUpdateEnabled = basic::True;
  core::state().ConsoleParams = QStringLiteral("AL=1,TU=0:AL=2: XTU=5,tu=0 ");
  frmCPProfile window;
  EXPECT_EQ(window.model().slot(0), QStringLiteral("AL=1,TU=1"));
  EXPECT_EQ(window.model().slot(1), QStringLiteral("AL=2"));
  EXPECT_EQ(window.model().slot(2), QStringLiteral("XTU=5,tu=0"));
}

// The dialog's OK changes TimedUpdateEnabled at once, before the profile window is accepted, so
// cancelling that window has to restore the setting as well as drop the slots.
TEST_F(ProfileWindowTest, CancelDropsEverythingAndPutsTimedUpdateBack) {
  struct Case {
    const char* how;
    std::function<void(frmCPProfile&)> cancel;
  };
  const Case cases[] = {
      {"Cancel", [](frmCPProfile& w) { w.cmdCancel->click(); }},
      {"Escape", [](frmCPProfile& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
  };
  // Each way of cancelling starts from the same state, set again here because a round changes it.
  // The result flag starts True so that its reset by the cancel can be seen.
  for (const Case& c : cases) {
    core::state().TimedUpdateEnabled = basic::False;
    core::state().ConsoleParams = QStringLiteral("AL=2,TU=0");
    consoleState().ConsoleParamsChanged = true;
    frmCPProfile window;
    // The window must be visible for the later isVisible check to show that the cancel closed it.
    window.show();
    // The dialog's Timed Update box, accepted there.
    whenShown<frmCPConfigure>([](frmCPConfigure* dialog) {
      dialog->tabs->setCurrentIndex(1);
      dialog->chkTimedUpdate->click();
      dialog->cmdOK->click();
    });
    // No slot button was clicked, so Modify works on slot 0, the one selected when the window
    // opens.
    window.cmdModify->click();
    EXPECT_TRUE(bool(core::state().TimedUpdateEnabled)) << c.how;
    EXPECT_TRUE(window.model().slot(0).endsWith(QStringLiteral(",TU=1"))) << c.how;
    c.cancel(window);
    EXPECT_FALSE(window.isVisible()) << c.how;
    EXPECT_FALSE(bool(core::state().TimedUpdateEnabled)) << c.how;
    EXPECT_FALSE(consoleState().ConsoleParamsChanged) << c.how;
    EXPECT_EQ(core::state().ConsoleParams, QStringLiteral("AL=2,TU=0")) << c.how;
  }
}

// Closing the window this way also drops the cleared slot, but unlike Cancel and Escape it does
// not reset ConsoleParamsChanged.
TEST_F(ProfileWindowTest, CloseBoxLeavesTheResultFlag) {
  consoleState().ConsoleParamsChanged = true;
  frmCPProfile window;
  window.show();
  window.cmdClear->click();
  window.close();
  EXPECT_TRUE(consoleState().ConsoleParamsChanged);
  EXPECT_EQ(core::state().ConsoleParams, QString());
}

}  // namespace
