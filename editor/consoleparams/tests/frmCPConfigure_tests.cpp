// The configuration dialog driven through its real widgets, offscreen.
#include "frmCPConfigure.h"

#include "console_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace consoleparams;

namespace {

// Fixture that builds the real dialog over one profile and works its widgets. The dialog reads
// CurrentProfile when it is constructed and writes it back on OK, so a test passes a text to open,
// clicks or types, and then checks the widgets or the stored line. The dialog is not shown unless
// a test does so itself.
class ConfigureDialogTest : public ConsoleWindowTest {
 protected:
  // The code table must be set up before the constructor fills the widgets from it. slot is only
  // the number in the title here. The caller owns the dialog, which goes at the end of the test or
  // of the loop pass.
  std::unique_ptr<frmCPConfigure> open(const QString& profile, int slot = 0) {
    loadSysConfig();
    initConsoleParams();
    consoleState().SelectedProfile = slot;
    consoleState().CurrentProfile = profile;
    consoleState().ProfileAccepted = false;
    return std::make_unique<frmCPConfigure>();
  }
  // Sends the focus event directly, since a dialog that is not shown has no real focus to lose.
  // sendEvent returns after the box has handled it, so the completed text can be read at once and
  // the event may live on the stack.
  static void leave(QWidget* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
  }
  // Clears and types with key events, so that the box applies its typing rules; setText would go
  // round them.
  static void retype(QLineEdit* box, const char* keys) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromLatin1(keys));
  }
  // The five function boxes: Route Browse, Destination, Information,
  // Route Number, Advertising.
  static std::string functions(const frmCPConfigure& d) {
    std::string out;
    // All five in one string, so a failure shows the whole combination: 01100 is Destination and
    // Information only.
    for (const QCheckBox* b : {d.chkRouteBrowse, d.chkDest, d.chkInfo, d.chkRoute, d.chkAdvert})
      out += b->isChecked() ? '1' : '0';
    return out;
  }
};

TEST_F(ConfigureDialogTest, EightTabsWithTheirEnglishCaptions) {
  auto d = open(QString(), 3);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Configure parameters 3"));
  const char* tabs[] = {"General", "Advanced", "Destination", "Route Number",
                        "Information", "Advertising", "Ports", "Signs"};
  ASSERT_EQ(d->tabs->count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d->tabs->tabText(i), QString::fromLatin1(tabs[i]));
  EXPECT_EQ(d->tabs->currentIndex(), 0);
  // The defaults DN=1 and IN=0 give 01000, which is not the standard set 01100.
  EXPECT_EQ(d->cboType->currentText(), QStringLiteral("User Defined"));  // no information file
  EXPECT_EQ(d->lblLockCode->text(), QStringLiteral("Lock Code"));
  EXPECT_EQ(d->chkTimedUpdate->text(), QStringLiteral("Timed Update"));
  EXPECT_EQ(d->btnUtakPlusDefaults->text(), QStringLiteral("Utak+ Defaults"));
  EXPECT_EQ(d->lblPort[5]->text(), QStringLiteral("Port 5"));
  EXPECT_EQ(d->lblSign[0]->text(), QStringLiteral("Switch 0"));
  EXPECT_EQ(d->txtLockCode->text(), QStringLiteral("4729"));
  EXPECT_EQ(d->txtLockCode->accessibleName(), QStringLiteral("Lock Code"));
  // OK and Cancel beside the tabs.
  EXPECT_GT(d->cmdOK->x(), d->tabs->geometry().right());
}

TEST_F(ConfigureDialogTest, RouteBrowseExcludesDestinationAndRouteNumber) {
  // Starts as 10100, the Route Browse type. Each click below changes one box, and the dialog then
  // clears what excludes it and picks the type that fits the five boxes, or the user-defined one.
  auto d = open(QStringLiteral("RB=1,DN=0,IN=1,RN=0,AN=0"));
  EXPECT_EQ(d->cboType->currentIndex(), int(routbrwse));
  d->tabs->setCurrentIndex(1);
  d->chkDest->click();
  EXPECT_EQ(functions(*d), "01100");
  EXPECT_EQ(d->cboType->currentIndex(), int(standard));
  d->chkRoute->click();
  EXPECT_EQ(functions(*d), "01110");
  EXPECT_EQ(d->cboType->currentIndex(), int(userdef));
  // Turning Route Browse on clears two boxes at once: 01110 becomes 10100.
  d->chkRouteBrowse->click();
  EXPECT_EQ(functions(*d), "10100");
  EXPECT_EQ(d->cboType->currentIndex(), int(routbrwse));
  // Route Number clears Route Browse but does not bring Destination back, so 00110 fits no fixed
  // type.
  d->chkRoute->click();
  EXPECT_EQ(functions(*d), "00110");
  EXPECT_EQ(d->cboType->currentIndex(), int(userdef));
}

TEST_F(ConfigureDialogTest, AdvertOnlyDisablesTheDestinationControlsButNotTheSizeBar) {
  auto d = open(QString());
  d->cboType->setCurrentIndex(int(advertonly));
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // emits it.
  emit d->cboType->activated(int(advertonly));
  EXPECT_EQ(functions(*d), "00001");
  EXPECT_EQ(d->cboType->currentIndex(), int(advertonly));
  for (QWidget* w : std::initializer_list<QWidget*>{d->txtDest1stPage, d->vsbDest1stPage, d->lblDest1stPage,
                                                    d->txtDestOtherPages, d->vsbDestOtherPages, d->txtBlankCode,
                                                    d->lblBlankCode, d->txtDestSize, d->lblDestSize}) {
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  }
  // The bar stays usable although the size box beside it is disabled.
  EXPECT_TRUE(d->vsbDestSize->isEnabled());
  EXPECT_TRUE(d->txtNoOfLeds->isEnabled());
  EXPECT_FALSE(d->chkHideInfos->isEnabled());
  d->cmdOK->click();
  // Disabled controls keep their values.
  EXPECT_TRUE(consoleState().CurrentProfile.contains(QStringLiteral(",T0=30,T1=30,")));
  EXPECT_TRUE(consoleState().CurrentProfile.contains(QStringLiteral("AN=1,")));
}

TEST_F(ConfigureDialogTest, CodeSizeCutsAndPadsTheBlankCode) {
  auto d = open(QStringLiteral("DS=6,BC=A1B2C3"));
  d->tabs->setCurrentIndex(2);
  EXPECT_EQ(d->txtDestSize->text(), QStringLiteral("6"));
  // The lower arrow lowers the size.
  d->vsbDestSize->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  d->vsbDestSize->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(d->txtDestSize->text(), QStringLiteral("4"));
  EXPECT_EQ(d->txtBlankCode->text(), QStringLiteral("B2C3"));
  // Growing again pads with zeros on the left. The digits cut before are not remembered, so the
  // result is 00B2C3 and not A1B2C3.
  d->vsbDestSize->triggerAction(QAbstractSlider::SliderSingleStepSub);
  d->vsbDestSize->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(d->txtDestSize->text(), QStringLiteral("6"));
  EXPECT_EQ(d->txtBlankCode->text(), QStringLiteral("00B2C3"));
  d->cmdOK->click();
  EXPECT_TRUE(consoleState().CurrentProfile.contains(QStringLiteral(",BC=00B2C3,")));
  EXPECT_TRUE(consoleState().CurrentProfile.contains(QStringLiteral(",DS=6,")));
}

TEST_F(ConfigureDialogTest, LeftBoxesAreCompleted) {
  struct Case {
    const char* profile;
    // A pointer to member, because each case builds a new dialog and the box exists only then.
    QLineEdit* frmCPConfigure::*box;
    const char* typed;
    const char* shown;
  };
  // The blank code is filled with zeros to the size in DS and set in upper case: 7 gives 0007 at
  // size 4, a gives 0000A at size 5. A code of zeros only becomes empty. The lock code is always
  // filled to four digits.
  const Case cases[] = {
      {"DS=4", &frmCPConfigure::txtBlankCode, "00", ""},
      {"DS=4", &frmCPConfigure::txtBlankCode, "7", "0007"},
      {"DS=5", &frmCPConfigure::txtBlankCode, "a", "0000A"},
      {"", &frmCPConfigure::txtLockCode, "5", "0005"},
  };
  for (const Case& c : cases) {
    auto d = open(QString::fromLatin1(c.profile));
    QLineEdit* box = (*d).*c.box;
    retype(box, c.typed);
    leave(box);
    EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
  }
}

TEST_F(ConfigureDialogTest, RefusedKeysBeep) {
  struct Case {
    const char* profile;
    QLineEdit* frmCPConfigure::*box;
    const char* typed;
    const char* shown;
    int beeps;
  };
  // One beep for each refused key. In the route characters C is new, while A and b (as B) are
  // already there and the blank is not allowed: three beeps and ABC. A blank code takes no more
  // digits than DS says, so the 5 is refused.
  const Case cases[] = {
      {"LC=12", &frmCPConfigure::txtLockCode, "a3", "123", 1},
      {"ID=", &frmCPConfigure::txtIdent, "ab c-1234", "ABC123", 3},  // blank, "-", the seventh
      {"RC=AB", &frmCPConfigure::txtRouteChars, "cAb ", "ABC", 3},
      {"DS=4", &frmCPConfigure::txtBlankCode, "12345", "1234", 1},
  };
  for (const Case& c : cases) {
    auto d = open(QString::fromLatin1(c.profile));
    // Reset after opening, so that only the typing is counted.
    beeps_ = 0;
    QLineEdit* box = (*d).*c.box;
    // The cursor goes behind the existing text without selecting it; keys are added to 12 and do
    // not replace it.
    box->end(false);
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_EQ(beeps_, c.beeps) << c.typed;
  }
}

TEST_F(ConfigureDialogTest, PastedTextMeetsTheTypingRules) {
  auto d = open(QStringLiteral("AL=2,XX"));
  beeps_ = 0;
  // The colon and the blank are dropped, the letters raised and the rest cut at six characters:
  // ABCD12.
  d->txtIdent->insert(QStringLiteral("ab:c d12345"));
  EXPECT_EQ(d->txtIdent->text(), QStringLiteral("ABCD12"));
  d->tabs->setCurrentIndex(1);
  d->txtExtensions->moveCursor(QTextCursor::End);
  // A colon would end the profile in the joined text of all slots, and a line break has no place
  // in it, so both are taken out.
  d->txtExtensions->insertPlainText(QStringLiteral(",A:B\nC"));
  EXPECT_EQ(d->txtExtensions->toPlainText(), QStringLiteral("XX,ABC"));
  // One beep for each insertion, however many characters it lost.
  EXPECT_EQ(beeps_, 2);
  QTest::keyClick(d->txtExtensions, Qt::Key_Return);
  QTest::keyClick(d->txtExtensions, ':');
  EXPECT_EQ(d->txtExtensions->toPlainText(), QStringLiteral("XX,ABC"));
  d->cmdOK->click();
  // The edited extension items return to their place between the last time and TU.
  EXPECT_TRUE(consoleState().CurrentProfile.endsWith(QStringLiteral(",XX,ABC,TU=0")));
  EXPECT_TRUE(consoleState().CurrentProfile.contains(QStringLiteral(",ID=ABCD12,")));
}

TEST_F(ConfigureDialogTest, TimesShowInTenthsAndUpArrowsRaise) {
  // The profile holds tenths of a second as whole numbers: 25 shows as 2.5.
  auto d = open(QStringLiteral("T0=25,T3=0,AN=1,AL=2"));
  EXPECT_EQ(d->txtDest1stPage->text(), QStringLiteral("2.5"));
  EXPECT_EQ(d->txtScrollTime->text(), QStringLiteral("0.0"));
  d->UdScrollTimeUp->click();
  EXPECT_EQ(d->txtScrollTime->text(), QStringLiteral("0.1"));
  d->UdScrollTimeDown->click();
  // The second click finds the time at 0.0 already and must not take it below zero.
  d->UdScrollTimeDown->click();
  EXPECT_EQ(d->txtScrollTime->text(), QStringLiteral("0.0"));
  // On these bars subtracting is the upper arrow and raises the time: a single step adds 0.1, a
  // page step 1.0. From 2.5 this gives 2.6 and then 3.6, stored as T0=36.
  d->vsbDest1stPage->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(d->txtDest1stPage->text(), QStringLiteral("2.6"));
  d->vsbDest1stPage->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(d->txtDest1stPage->text(), QStringLiteral("3.6"));
  d->vsbNoOfLeds->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(d->txtNoOfLeds->text(), QStringLiteral("3"));
  d->cmdOK->click();
  const QString out = consoleState().CurrentProfile;
  EXPECT_TRUE(out.startsWith(QStringLiteral("AL=3,")));
  EXPECT_TRUE(out.contains(QStringLiteral(",T0=36,T1=30,T2=30,T3=0,")));
}

TEST_F(ConfigureDialogTest, PortDefaults) {
  struct Case {
    const char* ini;
    bool utak;
    std::array<const char*, 6> ports;
  };
  // The Utak+ button puts SIGN on port 1, the other one on port 0, and the remaining ports get
  // "-". SIGN is the third choice of the default list. With protocols=- the list is just *,- and
  // the last choice, "-", stands in for it.
  const Case cases[] = {
      {"", true, {"-", "SIGN", "-", "-", "-", "-"}},
      {"", false, {"SIGN", "-", "-", "-", "-", "-"}},
      // Two choices only: the last one.
      {"[console]\r\nprotocols=-\r\n", true, {"-", "-", "-", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    writeTibroIni(c.ini);
    auto d = open(QStringLiteral("P0=*,P1=*"));
    (c.utak ? d->btnUtakPlusDefaults : d->btnVutakPlusDefaults)->click();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d->cboPort[size_t(i)]->currentText(), QLatin1String(c.ports[size_t(i)])) << i;
    d->cmdOK->click();
    // Checks the stored line as well, since the lists could show the new choice while OK still
    // wrote the old *.
    EXPECT_TRUE(consoleState().CurrentProfile.contains(QStringLiteral(",P1=") + QLatin1String(c.ports[1]) + u','));
  }
}

TEST_F(ConfigureDialogTest, SignPagesSwapTheSwitches) {
  auto d = open(QStringLiteral("S9=@"));
  d->tabs->setCurrentIndex(7);
  // isVisibleTo asks whether the box would show with the dialog; isVisible would be false for all
  // of them, as the dialog is not open.
  EXPECT_FALSE(d->cboSign[8]->isVisibleTo(d.get()));
  // Taken before the pages change: switch 8 must appear where 0 was, and 12 where 4 was.
  const QRect first = d->cboSign[0]->geometry();
  const QRect fifth = d->cboSign[4]->geometry();
  d->cmdExtend->click();
  EXPECT_EQ(d->cmdExtend->text(), QStringLiteral("<< 0 -> 7"));
  EXPECT_FALSE(d->cboSign[0]->isVisibleTo(d.get()));
  // The eight labels serve both pages with new captions. The second page has only seven switches,
  // 8 to E, so the last label is hidden.
  EXPECT_FALSE(d->lblSign[7]->isVisibleTo(d.get()));
  EXPECT_TRUE(d->cboSign[8]->isVisibleTo(d.get()));
  EXPECT_EQ(d->cboSign[8]->geometry(), first);
  EXPECT_EQ(d->cboSign[12]->geometry(), fifth);
  EXPECT_EQ(d->lblSign[1]->text(), QStringLiteral("Switch  9"));
  EXPECT_EQ(d->cboSign[9]->currentText(), QStringLiteral("@"));
  d->cmdExtend->click();
  EXPECT_EQ(d->cmdExtend->text(), QStringLiteral("8 -> E >>"));
  EXPECT_TRUE(d->cboSign[0]->isVisibleTo(d.get()));
  EXPECT_EQ(d->lblSign[1]->text(), QStringLiteral("Switch  1"));
}

TEST_F(ConfigureDialogTest, ConfirmBrowseBoxesMoveTogether) {
  auto d = open(QStringLiteral("BR=1,RB=1,DN=0"));
  d->tabs->setCurrentIndex(3);
  // Two boxes on different tabs stand for the single code CB, so a click on one must carry the
  // other along.
  d->chkConfirmBrowse[1]->click();
  EXPECT_TRUE(d->chkConfirmBrowse[0]->isChecked());
  d->cmdOK->click();
  EXPECT_TRUE(consoleState().CurrentProfile.contains(QStringLiteral(",CB=1,")));
}

TEST_F(ConfigureDialogTest, TimedUpdateChangedThenCancelledIsPutBack) {
  struct Case {
    const char* how;
    std::function<void(frmCPConfigure&)> close;
  };
  const Case cases[] = {
      {"Cancel", [](frmCPConfigure& d) { d.cmdCancel->click(); }},
      {"Escape", [](frmCPConfigure& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](frmCPConfigure& d) { d.close(); }},
  };
  for (const Case& c : cases) {
    // Set again for each case, so that a flag left on by the case before cannot hide a failure.
    core::state().TimedUpdateEnabled = basic::False;
    auto d = open(QStringLiteral("AL=2,TU=0"));
    // Shown here because Escape and the close box act on an open window, and the test then checks
    // that it has gone.
    d->show();
    d->tabs->setCurrentIndex(1);
    d->chkTimedUpdate->click();
    // The flag changes with the click and not only on OK, which is why each way of leaving without
    // OK has to restore it.
    EXPECT_TRUE(bool(core::state().TimedUpdateEnabled)) << c.how;
    c.close(*d);
    EXPECT_FALSE(d->isVisible()) << c.how;
    EXPECT_FALSE(bool(core::state().TimedUpdateEnabled)) << c.how;
    // The profile text and the accepted mark stay as open set them, so the caller can tell that
    // there is nothing to store.
    EXPECT_EQ(consoleState().CurrentProfile, QStringLiteral("AL=2,TU=0"));
    EXPECT_FALSE(consoleState().ProfileAccepted);
  }
}

}  // namespace
