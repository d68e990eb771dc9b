// The regeneration options window and its exceptions window, offscreen:
// the real widgets clicked and typed into, the options they leave.
#include "frmExceptions.h"
#include "frmRegenSigns.h"

#include "regen_fixture.h"
#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Clicks and types into the regeneration and exceptions windows and reads the result from
// content::regenOptions(), content::titleCaseOptions() and core::state(). The fixture prepares
// settings, sign slots and route files before a window is built, because the windows take their
// lists and boxes from them when they open; a test that changes the slots or the shown list does
// so before making its window. Some options are stored at the click and others at OK, so Cancel
// has to withdraw the early ones. Tests of the whole command call mnuFileRegen_Click with hooks in
// place of the route work and the modal window.
class RegenSignsTest : public RegenTest {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    // The delimiters are split at the bar and a blank is put in front, so "-|/" becomes " ", "-"
    // and "/". The exceptions are split at commas, and their window shows "of,the" as two lines.
    writeTibroIni("[setup]\r\nmaxsigns=16\r\ndelimiters=-|/\r\nexceptions=of,the\r\n");
    // Names become codes without the dot and the final r: 00000001.00r is listed as 0000000100. 3
    // stands before 2 here so that the sorting of the list shows.
    useSigns(16);
    for (const char* name : {"00000001.00r", "00000003.00r", "00000002.00r", "ABCDEFGH.12r", "0000000X.1.r"})
      writeFile(dataPath() / name, "");
  }

  // `count` sign slots; 0, 1 and 12 fitted, 5 a TFT.
  static void useSigns(int16_t count) {
    // Set before the slots are made, since newSignConfigs is given no count of its own. The signs
    // are fitted last, into the new slots.
    core::state().MaxSigns = count;
    project::newSignConfigs();
    for (int16_t j : {0, 1, 12}) {
      // With 8 or 9 slots there is no slot 12 to fit, so such a project has just 0, 1 and 5.
      if (j < count) fit(j);
    }
    if (count > 5) fit(5, true);
  }

  // Box numbers in ascending order, so the expected lists must be ascending too. Enabled says
  // nothing about checked: a box can be checked and still be missing here.
  static std::vector<int> usableBoxes(const frmRegenSigns& w) {
    std::vector<int> out;
    for (int s = 0; s < regen::kSignBoxes; ++s) {
      if (w.chksign[size_t(s)]->isEnabled()) out.push_back(s);
    }
    return out;
  }
  // Real key presses, so the edit reacts as it does to a user. The box opens with a text already
  // in it, which has to go first or the typed text would be added to it.
  static void type(QComboBox* box, const QString& text) {
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), text);
  }
  // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so it
  // is sent by hand. The entry must match in full, with the leading blank of " Sign 5".
  static void choose(QComboBox* box, const QString& entry) {
    box->setCurrentIndex(box->findText(entry));
    emit box->activated(box->currentIndex());
  }
};

TEST_F(RegenSignsTest, OpensWithTheProjectsCodesSignsAndCaptions) {
  frmRegenSigns w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Regenerate Signs"));
  EXPECT_EQ(w.chksign[12]->text(), QStringLiteral(" Sign 12"));
  EXPECT_EQ(w.chkCleanUp->text(), QStringLiteral("Remove Unused Signs Data"));
  EXPECT_EQ(w.cmdCancel->text(), QStringLiteral("Cancel"));
  // The window is not shown here, so isVisible would be false for any of its widgets; isVisibleTo
  // tells whether the button would appear with the window.
  EXPECT_FALSE(w.cmdReset->isVisibleTo(&w));
  // Destination codes only, sorted, the lowest and highest shown.
  ASSERT_EQ(w.Combo1->count(), 3);
  EXPECT_EQ(w.Combo1->itemText(0), QStringLiteral("0000000100"));
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("0000000100"));
  EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("0000000300"));
  EXPECT_EQ(w.cmbNewSign->currentText(), QStringLiteral("-"));
  EXPECT_EQ(w.cmbNewSign->count(), 5) << "\"-\" and the fitted signs 0, 1, 5 and 12";
  EXPECT_EQ(usableBoxes(w), (std::vector<int>{0, 1, 5, 12}));
  EXPECT_TRUE(w.optCaseChange[0]->isChecked());
  EXPECT_FALSE(w.chkExceptions->isEnabled());
  EXPECT_EQ(content::titleCaseOptions().TitleDelimiters, (QStringList{" ", "-", "/"}));
}

TEST_F(RegenSignsTest, TheShownListChoosesTheRangeCodes) {
  struct Case {
    int16_t list;
    QStringList codes;
  };
  // The fixture's files divide among the lists by their codes: three of digits in list 0,
  // ABCDEFGH12 in list 2, none in list 1. 0000000X.1.r turns up in none of them.
  const Case cases[] = {{0, {"0000000100", "0000000200", "0000000300"}}, {1, {}}, {2, {"ABCDEFGH12"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    core::state().CurrentList = c.list;
    frmRegenSigns w;
    QStringList codes;
    for (int i = 0; i < w.Combo2->count(); ++i) codes << w.Combo2->itemText(i);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(w.Combo1->count(), c.codes.size());
  }
}

TEST_F(RegenSignsTest, TheSignSlotsOfTheProjectDecideTheUsableBoxes) {
  struct Case {
    int16_t maxSigns;
    std::vector<int> usable;
  };
  const Case cases[] = {{8, {0, 1, 5}}, {9, {0, 1, 5}}, {16, {0, 1, 5, 12}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxSigns);
    useSigns(c.maxSigns);
    // Boxes past the last slot stay off, even 9 to 15 of a 9-sign project.
    project::SignConfigs()(c.maxSigns - 1).Width = 60;
    // With a width and a height the last slot counts as fitted, so its box must be usable: box 7
    // of 8 slots, 8 of 9, 15 of 16.
    project::SignConfigs()(c.maxSigns - 1).Height = 12;
    frmRegenSigns w;
    std::vector<int> usable = c.usable;
    // Appending keeps the list ascending, because the last slot lies above the other fitted ones.
    // The condition would keep box 12 from being listed twice in a project of 13 slots.
    if (c.maxSigns - 1 != 12) usable.push_back(c.maxSigns - 1);
    EXPECT_EQ(usableBoxes(w), usable);
  }
}

TEST_F(RegenSignsTest, OkStoresTheChosenSignsRangeAndSource) {
  frmRegenSigns w;
  w.chksign[1]->click();
  w.chksign[12]->click();
  w.chkBlankOnly->click();
  w.chkPageLock->click();
  type(w.Combo1, QStringLiteral("123"));
  type(w.Combo2, QStringLiteral("A12"));
  // Sign 12 is no TFT, so choosing it as the source leaves the ticks on boxes 1 and 12 in place.
  choose(w.cmbNewSign, QStringLiteral(" Sign 12"));
  w.cmdDone->click();

  EXPECT_EQ(w.result(), QDialog::Accepted);
  const content::RegenOptions& o = content::regenOptions();
  EXPECT_EQ(o.RegenSignCount, 2);
  // The chosen signs are packed from index 0 in box order; the index is not the sign number.
  EXPECT_EQ(o.RegenSigns(0), 1);
  EXPECT_EQ(o.RegenSigns(1), 12);
  EXPECT_EQ(o.RegenRangeStart, QStringLiteral("0000000123"));
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("0000000123")) << "shown so in its box";
  EXPECT_EQ(o.RegenRangeStop, QStringLiteral("A12"));
  EXPECT_EQ(o.RegenSourceSign, 12);
  EXPECT_FALSE(bool(o.RegenNoSourceSign));
  EXPECT_TRUE(bool(o.RegenBlankOnly));
  EXPECT_TRUE(bool(o.RegenRemovePageLock));
  EXPECT_FALSE(bool(o.RegenSinglePage));
  EXPECT_FALSE(bool(o.RegenCancelled));
}

TEST_F(RegenSignsTest, RangeTextsOfDigitsGetLeadingZeros) {
  // A text made up only of the digits 0 to 9 is filled to ten places, so "123" gets seven zeros. A
  // letter, a trailing blank or digits of another script leave it as typed, and an empty text
  // stays empty instead of becoming ten zeros.
  const std::pair<const char*, const char*> cases[] = {
      {"123", "0000000123"}, {"A12", "A12"}, {"", ""}, {"0000000001", "0000000001"}, {"12 ", "12 "}, {"١٢", "١٢"}};
  for (const auto& [typed, stored] : cases) EXPECT_EQ(regen::rangeCode(QString::fromUtf8(typed)), QString::fromUtf8(stored)) << typed;
}

TEST_F(RegenSignsTest, ATypedSourceWithoutASignNumberMeansNoSourceSign) {
  // In turn: no number, a number without a sign, the entry for no source, and a number too large
  // for a signed 64-bit integer. Each must end as -1 with RegenNoSourceSign set.
  for (const char* typed : {"Sign", "Sign 99", "-", "12345678901234567890"}) {
    SCOPED_TRACE(typed);
    frmRegenSigns w;
    // One sign has to be ticked, or OK would stop at the message asking for signs.
    w.chksign[0]->click();
    type(w.cmbNewSign, QString::fromLatin1(typed));
    w.cmdDone->click();
    EXPECT_EQ(content::regenOptions().RegenSourceSign, -1);
    EXPECT_TRUE(bool(content::regenOptions().RegenNoSourceSign));
  }
}

TEST_F(RegenSignsTest, ATftSourceLeavesOnlyItsOwnBoxAndAnyOtherSourceTheNonTftSigns) {
  frmRegenSigns w;
  w.chksign[0]->click();
  w.chksign[1]->click();
  choose(w.cmbNewSign, QStringLiteral(" Sign 5"));
  EXPECT_EQ(usableBoxes(w), std::vector<int>{5});
  EXPECT_FALSE(w.chksign[0]->isChecked()) << "the other boxes are cleared";

  // Ticked while sign 5 is still the source. The next choice disables this box without clearing
  // it, unlike the change to a TFT source, which cleared boxes 0 and 1.
  w.chksign[5]->click();
  choose(w.cmbNewSign, QStringLiteral(" Sign 0"));
  EXPECT_EQ(usableBoxes(w), (std::vector<int>{0, 1, 12}));
  EXPECT_TRUE(w.chksign[5]->isChecked()) << "boxes keep their state";

  choose(w.cmbNewSign, QStringLiteral("-"));
  EXPECT_EQ(usableBoxes(w), (std::vector<int>{0, 1, 5, 12}));
}

TEST_F(RegenSignsTest, OkWithOnlyDisabledBoxesCheckedAsksForSigns) {
  frmRegenSigns w;
  w.chksign[0]->click();
  choose(w.cmbNewSign, QStringLiteral(" Sign 5"));  // clears box 0
  w.chksign[0]->setChecked(true);                  // checked, but disabled
  w.cmdDone->click();
  // Has to hold before boxes_[0] is read.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("You need to select at least one sign to regenerate."));
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Select Signs"));
  EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(RegenSignsTest, TitleCaseAloneOffersTheExceptions) {
  frmRegenSigns w;
  w.optCaseChange[3]->click();
  // The mode is the index of the option button and is stored at the click, without waiting for OK.
  EXPECT_EQ(content::regenOptions().CaseChangeMode, 3);
  ASSERT_TRUE(w.chkExceptions->isEnabled());
  w.chkExceptions->click();
  EXPECT_TRUE(bool(content::titleCaseOptions().TitleExceptionsOn));
  w.optCaseChange[1]->click();
  EXPECT_EQ(content::regenOptions().CaseChangeMode, 1);
  // Leaving title case also clears the tick and the stored option, so a disabled box cannot keep
  // the exceptions in force.
  EXPECT_FALSE(w.chkExceptions->isEnabled());
  EXPECT_FALSE(w.chkExceptions->isChecked());
  EXPECT_FALSE(bool(content::titleCaseOptions().TitleExceptionsOn));
}

TEST_F(RegenSignsTest, OkWithExceptionsOnShowsTheExceptionsFirst) {
  frmRegenSigns w;
  int shown = 0;
  // Stands in for the exceptions window, so OK does not open a real one and the calls can be
  // counted.
  w.model().showExceptions = [&] { ++shown; };
  w.chksign[0]->click();
  // Title case comes first: until then chkExceptions is disabled, and a click on a disabled box
  // does nothing.
  w.optCaseChange[3]->click();
  w.chkExceptions->click();
  w.cmdDone->click();
  EXPECT_EQ(shown, 1);
}

TEST_F(RegenSignsTest, CleanUpLocksTheSignChoicesAndCancelForgetsIt) {
  frmRegenSigns w;
  w.chksign[1]->click();
  w.optCaseChange[2]->click();
  w.chkBlankOnly->click();
  w.chkCleanUp->click();
  EXPECT_FALSE(w.FraSigns->isEnabled());
  EXPECT_FALSE(w.fraCaseChange->isEnabled());
  EXPECT_FALSE(w.cmbNewSign->isEnabled());
  EXPECT_FALSE(w.chkBlankOnly->isEnabled());
  // Clean-up does more than disable the choices: ticks are removed and the case change goes back
  // to option 0.
  EXPECT_FALSE(w.chksign[1]->isChecked());
  EXPECT_TRUE(w.optCaseChange[0]->isChecked());
  EXPECT_FALSE(w.chkBlankOnly->isChecked());
  // Both flags are set by the tick itself, before OK, which is why Cancel has to take them back
  // further down.
  EXPECT_TRUE(bool(core::state().CleanUpMode));
  EXPECT_TRUE(bool(content::regenOptions().RegenCleanUpChosen));

  // Ticked off again, the choices come back.
  w.chkCleanUp->click();
  EXPECT_TRUE(w.FraSigns->isEnabled());
  EXPECT_TRUE(w.chkBlankOnly->isEnabled());
  EXPECT_FALSE(bool(core::state().CleanUpMode));

  w.chkCleanUp->click();
  w.cmdCancel->click();
  EXPECT_TRUE(bool(content::regenOptions().RegenCancelled));
  EXPECT_FALSE(bool(core::state().CleanUpMode));
  EXPECT_FALSE(bool(content::regenOptions().RegenCleanUpChosen));
}

TEST_F(RegenSignsTest, ACancelledCleanUpDoesNotSkipTheNextRunsWindow) {
  int windows = 0;
  // Replaces the work on each route, so the command runs through without regenerating anything.
  regen::runHooks().regenerateRoute = [](QString&) {};
  regen::runHooks().showOptions = [&] {
    ++windows;
    frmRegenSigns w;
    if (windows == 1) {
      w.chkCleanUp->click();
      // If the clean-up flags outlived this, the second command would pass over its window and the
      // count would stay at 1.
      w.close();  // the close box
    } else {
      w.cmdCancel->click();
    }
  };
  regen::mnuFileRegen_Click();
  regen::mnuFileRegen_Click();
  EXPECT_EQ(windows, 2);
}

TEST_F(RegenSignsTest, TheTextAndMarvexBoxesShowTheirOptions) {
  core::state().EnableTextMode = basic::True;
  regen::runHooks().regenerateRoute = [](QString&) {};
  regen::runHooks().showOptions = [] {
    frmRegenSigns w;
    EXPECT_FALSE(w.chkText->isChecked());
    w.chksign[0]->click();
    w.chkText->click();
    w.cmdDone->click();
  };
  regen::mnuFileRegen_Click();
  ASSERT_TRUE(bool(content::regenOptions().RegenAllText)) << "the option outlives the run";

  frmRegenSigns next;
  // A new window takes its tick from the stored option, not from the window before it.
  EXPECT_TRUE(next.chkText->isChecked());
  EXPECT_TRUE(next.chkText->isEnabled());
  EXPECT_FALSE(next.chkMarvex->isChecked()) << "the run's end turned Marvex off";
  // Set before the next window is made, which decides at opening whether its text box is usable.
  core::state().EnableTextMode = basic::False;
  frmRegenSigns noText;
  EXPECT_FALSE(noText.chkText->isEnabled());
}

TEST_F(RegenSignsTest, ExceptionsOkStoresTheTrimmedWordsAndCancelTurnsThemOff) {
  {
    frmExceptions w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Exceptions"));
    EXPECT_EQ(w.txtExceptions->toPlainText(), QStringLiteral("of\nthe"));
    // Words are trimmed and blank lines dropped, while order and case are kept: these five lines
    // leave "of", "and" and "USA".
    w.txtExceptions->setPlainText(QStringLiteral("  of \n\nand\n   \nUSA"));
    w.cmdOK->click();
  }
  EXPECT_EQ(content::titleCaseOptions().TitleExceptions, (QStringList{"of", "and", "USA"}));
  EXPECT_EQ(core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("exceptions")), QStringLiteral("of,and,USA"));

  // Switched on by hand, so that the false after Cancel is the window's doing.
  content::titleCaseOptions().TitleExceptionsOn = basic::True;
  {
    frmExceptions w;
    w.txtExceptions->setPlainText(QStringLiteral("changed"));
    w.cmdCancel->click();
  }
  EXPECT_FALSE(bool(content::titleCaseOptions().TitleExceptionsOn));
  EXPECT_EQ(content::titleCaseOptions().TitleExceptions, (QStringList{"of", "and", "USA"}));
  EXPECT_EQ(core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("exceptions")), QStringLiteral("of,and,USA"));

  {
    frmExceptions w;
    // Blanks alone leave no word, and OK stores the empty list instead of keeping the last one.
    w.txtExceptions->setPlainText(QStringLiteral(" \n"));
    w.cmdOK->click();
  }
  EXPECT_TRUE(content::titleCaseOptions().TitleExceptions.isEmpty());
  EXPECT_EQ(core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("exceptions")), QString());
}

}  // namespace
