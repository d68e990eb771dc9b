// The new-destination dialog's window, offscreen: where its frames stand,
// and how its keys, boxes, arrows and buttons reach the dialog's logic.
#include "frmNewId.h"
#include "oskadefaults.h"

#include "destlists.h"
#include "keyboard.h"
#include "language.h"
#include "newid_fixture.h"
#include "routecodes.h"
#include "routemodel.h"
#include "signconfig.h"
#include "test_support.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

using newidtest::kExternalLed;
using newidtest::kInternalLed;
using newidtest::Sign;

// Opens the dialog on a list-0 project with three external LED signs: 112x16 in slot 0, 96x8 in
// slot 1 and 28x16 in slot 2. Their sizes matter, since they decide which text boxes and arrows a
// sign starts with, and the tests below rely on them by slot number.
class NewIdWindowTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    auto& s = core::state();
    s.CurrentList = 0;
    s.IdLength = 10;
    s.MaxDrvLen = 16;
    // The id type has to follow the list number, so a test that changes CurrentList calls
    // setIdType again before it builds the window.
    core::setIdType(0);
    useSigns({{112, 16, kExternalLed}, {96, 8, kExternalLed}, {28, 16, kExternalLed}}, 16);
  }
  void TearDown() override {
    // The project state and the dialog flags are global; default values keep one test's signs and
    // flags from reaching the next.
    project::projectState() = project::ProjectState{};
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    CoreTest::TearDown();
  }

  // May be called again by a test to replace the signs of SetUp, but before the window is built,
  // since the frames are laid out while it loads.
  static void useSigns(const std::vector<Sign>& signs, int16_t pages) {
    newidtest::useSigns(signs, pages);
    // Page 1 of the driver's message starts as 32 spaces, not as an empty text.
    core::routeModel().DriverPages(1) = QString(32, u' ');
  }

  // Opens the dialog without blocking, unlike exec(), so the test can go on to send keys. The
  // window has to be active before focusWidget() and key clicks mean anything.
  static void show(frmNewId& w) {
    w.open();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }

  // A twip is 1/1440 inch, so at 96 dpi 1050 twips are 70 pixels. Expected positions go through
  // the same conversion as the window's own and hold at other resolutions too. Add up in twips and
  // convert once, because rounding the parts separately can be a pixel off.
  static int px(const QWidget& w, int twips) { return destlists::twipsToPixels(twips, w.logicalDpiX()); }

  // The boxes of a frame that are shown, by number.
  static std::vector<int> shownBoxes(frmNewId& w, int sign) {
    // The boxes are numbered from 1 to 5, as the array index is. isVisibleTo also works while the
    // dialog itself has not been shown.
    std::vector<int> out;
    for (int b = 1; b <= 5; ++b)
      if (w.signs[size_t(sign)].txtField[size_t(b)]->isVisibleTo(&w)) out.push_back(b);
    return out;
  }
};

// Frames stand 1050 twips apart from 1920 down. The eighth (k = 7) is at 100, 9270; the ninth (k =
// 8) starts again at the top, at 6700, 1920.
TEST_F(NewIdWindowTest, EightFramesFillTheFirstColumnAndANinthOpensTheSecond) {
  struct Case {
    int framed;
    int width;  // designed twips
  };
  for (const Case& c : {Case{8, 6675}, Case{9, 13390}}) {
    SCOPED_TRACE(c.framed);
    // Slot 0 has no sign: the frames count in slot order, not by slot.
    std::vector<Sign> signs = {{1, 1}};
    for (int i = 0; i < c.framed; ++i) signs.push_back({112, 16, kExternalLed});
    useSigns(signs, 4);
    frmNewId w;
    ASSERT_TRUE(w.loaded());
    EXPECT_FALSE(w.signs[0].frSign->isVisibleTo(&w));
    // k counts the frames and k + 1 is the slot, because slot 0 gets no frame.
    for (int k = 0; k < c.framed; ++k) {
      const QGroupBox* frame = w.signs[size_t(k + 1)].frSign;
      ASSERT_TRUE(frame->isVisibleTo(&w)) << k;
      const bool second = k >= 8;
      EXPECT_EQ(frame->pos(), QPoint(px(w, second ? 6700 : 100), px(w, 1920 + 1050 * (second ? k - 8 : k)))) << k;
    }
    // The window is 60 twips narrower than the designed width: 6615 for one column and 13330 for
    // two.
    EXPECT_EQ(w.width(), px(w, c.width - 60));
    // As high as eight frames need, in both cases.
    EXPECT_EQ(w.height(), px(w, 1920 + 8 * 1050 + 550 - 400));
    // Slot 8 holds the eighth frame. It starts at 9270 and is 1050 high, so it ends at 10320,
    // within the window's 10470 twips.
    const QGroupBox* lowest = w.signs[8].frSign;
    EXPECT_GT(w.height(), lowest->geometry().bottom());
    // OK and Cancel share one left edge and move right together when the second column opens.
    EXPECT_EQ(w.cmdDone->x(), px(w, c.framed > 8 ? 12100 : 5400));
    EXPECT_EQ(w.cmdCancel->x(), w.cmdDone->x());
    EXPECT_EQ(w.signs[1].lblSignNo->text(), " Sign 1");
    EXPECT_EQ(w.signs[1].lblSignName->text(), "112x16");
  }
}

TEST_F(NewIdWindowTest, NoFrameGivesTheShortDialog) {
  useSigns({}, 4);
  frmNewId w;
  ASSERT_TRUE(w.loaded());
  // 2600 twips, against the 10470 of the window with eight frames.
  EXPECT_EQ(w.height(), px(w, 3000 - 400));
}

TEST_F(NewIdWindowTest, TheAvlListFramesOnlyInternalLedSigns) {
  // The external sign comes first, so the test also shows that a sign left out takes no place:
  // slot 1 stands at the top and slot 2 one step of 1050 below it.
  useSigns({{112, 16, kExternalLed}, {112, 16, kInternalLed}, {96, 8, kInternalLed}}, 4);
  core::state().CurrentList = 2;
  core::setIdType(2);
  frmNewId w;
  ASSERT_TRUE(w.loaded());
  EXPECT_FALSE(w.signs[0].frSign->isVisibleTo(&w));
  EXPECT_TRUE(w.signs[1].frSign->isVisibleTo(&w));
  EXPECT_EQ(w.signs[1].frSign->pos(), QPoint(px(w, 100), px(w, 1920)));
  EXPECT_EQ(w.signs[2].frSign->pos(), QPoint(px(w, 100), px(w, 2970)));
  // A tall internal LED sign with its route number left starts on one line.
  EXPECT_EQ(shownBoxes(w, 1), (std::vector<int>{3}));
  for (QRadioButton* b : w.optPre) EXPECT_TRUE(b->isVisibleTo(&w));
  // The first prefix is chosen from the start, so a code can be typed without touching the
  // buttons.
  EXPECT_TRUE(w.optPre[0]->isChecked());
  EXPECT_EQ(w.lblMsgId->x(), px(w, 600));
  EXPECT_EQ(w.windowTitle(), "Stop code");
}

TEST_F(NewIdWindowTest, APrefixButtonEmptiesTheCodeBoxAndPrefixesTheCode) {
  core::state().CurrentList = 2;
  core::setIdType(2);
  frmNewId w;
  show(w);
  // These digits must vanish with the change of prefix; if they stayed, the code at the end would
  // not be 42.
  QTest::keyClicks(w.txtMsgId, "99");
  QTest::mouseClick(w.optPre[1], Qt::LeftButton);  // "PR"
  EXPECT_EQ(w.txtMsgId->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), w.txtMsgId);
  QTest::keyClicks(w.txtMsgId, "42");
  QTest::keyClick(w.txtMsgId, Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // The prefix takes the first two of the ten places and the typed number is filled up with zeros
  // to the other eight.
  EXPECT_EQ(core::state().CurrentId, "PR00000042");
}

// The two boxes make one code of ten characters: "12a-" becomes 012A, "7" becomes 0007, and with
// two leading zeros the result is 00012A0007.
TEST_F(NewIdWindowTest, InRouteCodeModeTheRouteBoxIsPartOfTheCode) {
  auto& s = core::state();
  s.RouteColumnShown = true;
  s.DestColumnLength = 4;
  frmNewId w;
  show(w);
  EXPECT_TRUE(w.txtRoute->isVisibleTo(&w));
  EXPECT_EQ(QApplication::focusWidget(), w.txtRoute);
  // Beside the route box the code box stands further right and is narrower than without it, 1345
  // and 1240 twips instead of 1000 and 1595.
  EXPECT_EQ(w.txtMsgId->geometry(), QRect(px(w, 1345), px(w, 1440), px(w, 1240), px(w, 510)));
  QTest::keyClicks(w.txtRoute, "12a-");
  QTest::keyClick(w.txtRoute, Qt::Key_Tab);
  // Leaving the box fills the code up to the four places of DestColumnLength and puts it in upper
  // case; the minus is gone.
  EXPECT_EQ(w.txtRoute->text(), "012A");
  QTest::keyClicks(w.txtMsgId, "7");
  QTest::keyClick(w.txtMsgId, Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(s.CurrentId, "00012A0007");
}

// The partial-service box exists only in the operator project mode, where
// it puts the operator's text into the side sign's fourth box and takes it out.
TEST_F(NewIdWindowTest, ThePartialServiceBoxFillsTheSideSignsFourthBox) {
  {
    frmNewId off;
    show(off);
    EXPECT_FALSE(off.chkServicePartiel->isVisibleTo(&off));
  }
  // The mode is on just while the window is built and shown. The checks run with it off again, so
  // they also show that the window keeps the layout it came up with.
  core::state().OskaMode = basic::True;
  // A text other than the default shows that the box is filled from this setting. The setting is
  // global, so the default is put back at the end.
  oska::PartialServiceText() = QStringLiteral("Service réduit");
  frmNewId w;
  show(w);
  core::state().OskaMode = basic::False;
  ASSERT_TRUE(w.chkServicePartiel->isVisibleTo(&w));
  EXPECT_EQ(w.chkServicePartiel->text(), QStringLiteral("Service Partiel"));
  EXPECT_EQ(w.chkServicePartiel->geometry().topLeft(), QPoint(px(w, 240), px(w, 600)));
  // Slot 1 is the side sign. The text has to reach both the box on screen and the model's page 1,
  // because OK works with more than what is visible.
  w.chkServicePartiel->click();
  EXPECT_EQ(w.signs[1].txtField[4]->text(), QStringLiteral("Service réduit"));
  EXPECT_EQ(w.model().pageEntries(1, 1).Text[4], QStringLiteral("Service réduit"));
  w.chkServicePartiel->click();
  EXPECT_EQ(w.signs[1].txtField[4]->text(), QString());
  oska::PartialServiceText() = oska::kDefaultPartialService;
}

// The operator project mode's layout: wide, OK and Cancel at the right, no
// page, Marvex or Drop-from controls, the French titles.
TEST_F(NewIdWindowTest, TheOperatorLayout) {
  core::state().OskaMode = basic::True;
  frmNewId w;
  show(w);
  core::state().OskaMode = basic::False;
  // The comparison window is built here, after the mode went off, so it has the normal width; the
  // operator's window is 14800 - 6675 = 8125 twips wider.
  EXPECT_EQ(w.width(), frmNewId().width() + px(w, 14800 - 6675));
  EXPECT_EQ(w.cmdDone->pos(), QPoint(px(w, 13400), px(w, 240)));
  EXPECT_EQ(w.cmdCancel->pos(), QPoint(px(w, 13400), px(w, 840)));
  EXPECT_EQ(w.signs[0].frSign->width(), px(w, 14415));
  EXPECT_EQ(w.signs[0].spnStyle->x(), px(w, 14000));
  EXPECT_EQ(w.signs[0].txtField[2]->width(), px(w, 11895));
  // The casts give the list a single element type, which the loop needs as the controls are of
  // different classes.
  for (QWidget* hidden : {static_cast<QWidget*>(w.signs[0].spnPage), static_cast<QWidget*>(w.signs[0].lblPage),
                          static_cast<QWidget*>(w.signs[0].chkMarvex), static_cast<QWidget*>(w.spnDpage),
                          static_cast<QWidget*>(w.cmdMarvex), static_cast<QWidget*>(w.fraView)})
    EXPECT_FALSE(hidden->isVisibleTo(&w)) << hidden->objectName().toStdString();
  EXPECT_EQ(w.lblMsgId->text(), QStringLiteral("Mission:"));
  // The Marvex controls are hidden in this layout, yet the model counts all the boxes as checked.
  EXPECT_TRUE(w.model().allMarvexChecked());
}

// The operator mode's boxes 2 to 4 grow tall with their frame on a click
// (box 3 only on a sign of 43 columns or more) and shrink back when left;
// Enter in them is swallowed. With the mode off a click grows nothing.
TEST_F(NewIdWindowTest, TheOperatorsBoxesGrowWhileInUseAndSwallowEnter) {
  {
    frmNewId off;
    show(off);
    // Boxes that the style hides are skipped, so the loop could pass without a click. Sign 0
    // starts with boxes 1, 2 and 4, which makes two clicks, and the count proves that there was at
    // least one.
    int clicked = 0;
    for (int box = 2; box <= 4; ++box) {
      if (!off.signs[0].txtField[size_t(box)]->isVisible()) continue;
      ++clicked;
      QTest::mouseClick(off.signs[0].txtField[size_t(box)], Qt::LeftButton);
      EXPECT_EQ(off.signs[0].frSign->height(), px(off, 1050));
      EXPECT_EQ(off.signs[0].txtField[size_t(box)]->height(), px(off, 405));
    }
    EXPECT_GT(clicked, 0);
  }
  // Here the mode stays on until the last click is made, since growing and shrinking are what the
  // clicks set off.
  core::state().OskaMode = basic::True;
  frmNewId w;
  show(w);
  // Gives the heights of a sign's frame and of one of its boxes together, as the two must change
  // together.
  const auto heights = [&](int sign, int box) {
    return std::pair{w.signs[size_t(sign)].frSign->height(), w.signs[size_t(sign)].txtField[size_t(box)]->height()};
  };
  // The front sign's two lines.
  QTest::mouseClick(w.signs[0].spnStyle->up, Qt::LeftButton);
  ASSERT_TRUE(w.signs[0].txtField[2]->isVisible());
  QTest::mouseClick(w.signs[0].txtField[2], Qt::LeftButton);
  // In use, the frame goes from 1050 to 3000 twips and box 2 from 405 to 2700. Box 3 grows to
  // 2445.
  EXPECT_EQ(heights(0, 2), std::pair(px(w, 3000), px(w, 2700)));
  QTest::keyClicks(w.signs[0].txtField[2], "Gare");
  // With the mode off, Enter in this same box accepts the dialog; here it must leave both the
  // window and the text alone.
  QTest::keyClick(w.signs[0].txtField[2], Qt::Key_Return);
  EXPECT_TRUE(w.isVisible()) << "Enter pressed OK";
  EXPECT_EQ(w.model().pageEntries(0, 1).Text[2], "Gare");

  ASSERT_TRUE(w.signs[1].txtField[3]->isVisible());
  // Clicking into another sign's box takes the focus from the first, so one click checks both the
  // shrinking of sign 0 and the growing of sign 1, which with 96 columns is wide enough.
  QTest::mouseClick(w.signs[1].txtField[3], Qt::LeftButton);
  EXPECT_EQ(heights(0, 2), std::pair(px(w, 1050), px(w, 405)));
  EXPECT_EQ(heights(1, 3), std::pair(px(w, 3000), px(w, 2445)));
  ASSERT_TRUE(w.signs[2].txtField[3]->isVisible());
  // Sign 2 has 28 columns, fewer than the 43 needed, so its box 3 keeps its height while sign 1
  // shrinks back.
  QTest::mouseClick(w.signs[2].txtField[3], Qt::LeftButton);
  core::state().OskaMode = basic::False;
  EXPECT_EQ(heights(1, 3), std::pair(px(w, 1050), px(w, 405)));
  EXPECT_EQ(heights(2, 3), std::pair(px(w, 1050), px(w, 405))) << "a narrow sign's line does not grow";
}

TEST_F(NewIdWindowTest, CaptionsAndFirstStyles) {
  frmNewId w;
  ASSERT_TRUE(w.loaded());
  EXPECT_EQ(w.windowTitle(), "Enter New Destination");
  EXPECT_EQ(w.cmdDone->text(), "OK");
  EXPECT_EQ(w.cmdCancel->text(), "Cancel");
  EXPECT_EQ(w.cmdDrop->text(), "&Drop");
  EXPECT_EQ(w.lblMsgId->text(), "Destination");
  EXPECT_FALSE(w.txtRoute->isVisibleTo(&w));
  EXPECT_EQ(w.txtMsgId->geometry(), QRect(px(w, 1000), px(w, 1440), px(w, 1595), px(w, 510)));
  EXPECT_TRUE(w.optView[1]->isChecked());
  // The first style depends on the size of the sign: 112x16 starts with boxes 1, 2 and 4, 96x8
  // with 1 and 3, and 28x16 with box 3 alone.
  EXPECT_EQ(shownBoxes(w, 0), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(shownBoxes(w, 1), (std::vector<int>{1, 3}));
  EXPECT_EQ(shownBoxes(w, 2), (std::vector<int>{3}));
  // Only wide signs have style arrows; only Marvex signs a Marvex box.
  EXPECT_TRUE(w.signs[0].spnStyle->isVisibleTo(&w));
  EXPECT_FALSE(w.signs[2].spnStyle->isVisibleTo(&w));
  EXPECT_TRUE(w.signs[0].chkMarvex->isVisibleTo(&w));
  EXPECT_EQ(w.signs[1].chkMarvex->text(), "Marvex");
  EXPECT_FALSE(w.chkAllMarvex->isVisibleTo(&w));
  EXPECT_FALSE(w.chkScroll->isVisibleTo(&w));
  EXPECT_FALSE(w.signs[0].txtField[1]->accessibleName().isEmpty());
}

// Follows an accepted entry through to its results: the code is filled up to 0000000042, the
// driver's text goes to page 1 of the route model, and the sign's text to the page records.
TEST_F(NewIdWindowTest, EnterAcceptsTheCodeAndClosesTheDialog) {
  frmNewId w;
  show(w);
  EXPECT_EQ(QApplication::focusWidget(), w.txtMsgId);
  QTest::keyClicks(w.txtMsgId, "4-2");  // the minus is refused
  EXPECT_EQ(w.txtMsgId->text(), "42");
  QTest::keyClicks(w.txtDrivers, "5 Bahnhof");
  QTest::mouseClick(w.signs[0].txtField[2], Qt::LeftButton);
  QTest::keyClicks(w.signs[0].txtField[2], "Bahnhof");
  // Enter is pressed in a sign box, not in the code box, so this also checks that OK can be
  // reached from there.
  QTest::keyClick(w.signs[0].txtField[2], Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  auto& s = core::state();
  EXPECT_EQ(s.CurrentId, "0000000042");
  EXPECT_FALSE(bool(s.DialogCancelled));
  // This flag is set on OK alone; after a refused code or Esc it is still false.
  EXPECT_TRUE(bool(s.NewDestinationPending));
  EXPECT_EQ(IDENTIFY::driverPageShown(core::routeModel().DriverPages(1).text()), "5 Bahnhof");
  EXPECT_EQ(core::routeModel().PageRecords(0, 1).Fields(2).Text, "Bahnhof");
}

TEST_F(NewIdWindowTest, ARefusedCodeKeepsTheDialogOpen) {
  frmNewId w;
  show(w);
  // Nothing was typed, and an empty code is refused with the same message as a zero one.
  QTest::keyClick(w.txtMsgId, Qt::Key_Return);  // an empty code
  EXPECT_TRUE(w.isVisible());
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "This code is not allowed: a code cannot be zero.");
  EXPECT_EQ(QApplication::focusWidget(), w.txtMsgId);
  EXPECT_FALSE(bool(core::state().NewDestinationPending));
}

TEST_F(NewIdWindowTest, EscCancelsWithoutPageRecords) {
  frmNewId w;
  show(w);
  QTest::keyClicks(w.txtMsgId, "42");
  w.signs[0].txtField[2]->setFocus();
  QTest::keyClicks(w.signs[0].txtField[2], "Bahnhof");
  QTest::keyClick(w.signs[0].txtField[2], Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_TRUE(bool(core::state().DialogCancelled));
  EXPECT_FALSE(bool(core::state().NewDestinationPending));
  // The typed text was in the dialog when Esc was pressed; it must not reach the page records,
  // which the accepted dialog does fill.
  EXPECT_EQ(core::routeModel().PageRecords(0, 1).Fields(2).Text, "");
  EXPECT_EQ(core::state().CurrentId, "");
}

// The two kinds of page arrows end differently: a sign's pages go round from 16 to 1, while the
// driver's pages stay at 16. Both stay at 1 when stepped down.
TEST_F(NewIdWindowTest, PageArrowsStopAtOneAndWrapAfterSixteen) {
  frmNewId w;
  show(w);
  frmNewId::SignControls& front = w.signs[0];
  QTest::mouseClick(front.spnPage->down, Qt::LeftButton);
  EXPECT_EQ(front.lblPage->text(), "1");
  // Sixteen steps from page 1 write P1 to P16 and go once round, so page 1 is shown again with its
  // own text.
  for (int page = 1; page <= 16; ++page) {
    front.txtField[2]->setText(QStringLiteral("P%1").arg(page));
    QTest::mouseClick(front.spnPage->up, Qt::LeftButton);
  }
  EXPECT_EQ(front.lblPage->text(), "1");
  EXPECT_EQ(front.txtField[2]->text(), "P1");
  QTest::mouseClick(front.spnPage->up, Qt::LeftButton);
  EXPECT_EQ(front.txtField[2]->text(), "P2");
  // The step puts the focus into the style's first box.
  EXPECT_EQ(QApplication::focusWidget(), front.txtField[1]);

  // The driver's pages stop at 1 and at 16.
  QTest::mouseClick(w.spnDpage->down, Qt::LeftButton);
  EXPECT_EQ(w.lblDPageNo->text(), "1");
  // Round 16 writes D16 on page 16 and the arrow moves no further, so round 17 overwrites it with
  // D17. Page 15 keeps D15.
  for (int page = 1; page <= 17; ++page) {
    w.txtDrivers->setText(QStringLiteral("D%1").arg(page));
    QTest::mouseClick(w.spnDpage->up, Qt::LeftButton);
  }
  EXPECT_EQ(w.lblDPageNo->text(), "16");
  EXPECT_EQ(w.txtDrivers->text(), "D17");
  QTest::mouseClick(w.spnDpage->down, Qt::LeftButton);
  EXPECT_EQ(w.txtDrivers->text(), "D15");
  EXPECT_EQ(QApplication::focusWidget(), w.txtDrivers);
}

TEST_F(NewIdWindowTest, StyleArrowsAndCtrlKeysChangeTheBoxesShown) {
  frmNewId w;
  show(w);
  frmNewId::SignControls& front = w.signs[0];
  QTest::mouseClick(front.spnStyle->up, Qt::LeftButton);
  // One step up takes box 1 away, and the focus goes to the first box that the new style shows,
  // box 2.
  EXPECT_EQ(shownBoxes(w, 0), (std::vector<int>{2, 4}));
  EXPECT_EQ(QApplication::focusWidget(), front.txtField[2]);
  // Ctrl+Up in a box of sign 1 steps sign 1; the key does not reach the box.
  w.signs[1].txtField[3]->setFocus();
  // Sign 1 goes from boxes 1 and 3 to box 3 alone, which still has the focus for the typing that
  // follows.
  QTest::keyClick(w.signs[1].txtField[3], Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(shownBoxes(w, 1), (std::vector<int>{3}));
  QTest::keyClicks(w.signs[1].txtField[3], "Markt");
  // A line edit would normally delete the word before the cursor on this key; the text staying
  // whole shows that the dialog took the key.
  QTest::keyClick(w.signs[1].txtField[3], Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(w.signs[1].txtField[3]->text(), "Markt");
  EXPECT_EQ(w.model().pageEntries(1, 1).Text[3], "Markt");
  // Ctrl+Down with the focus outside the sign boxes: the first framed sign.
  w.txtDrivers->setFocus();
  // Sign 0 was stepped up at the start of the test, so one step down brings back boxes 1, 2 and 4.
  QTest::keyClick(w.txtDrivers, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(shownBoxes(w, 0), (std::vector<int>{1, 2, 4}));
}

// The characters Ctrl types still reach the box that has the focus: a sign
// box pastes and undoes, the code box's key filter refuses the paste; no
// style changes.
TEST_F(NewIdWindowTest, CtrlVPastesIntoASignBoxButNotIntoTheCodeBox) {
  frmNewId w;
  show(w);
  QGuiApplication::clipboard()->setText(QStringLiteral("Bahnhof"));
  QLineEdit* box = w.signs[0].txtField[2];
  box->setFocus();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  // A paste has to update the model as typing does, otherwise OK would lose the text.
  EXPECT_EQ(box->text(), "Bahnhof");
  EXPECT_EQ(w.model().pageEntries(0, 1).Text[2], "Bahnhof");
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->text(), "");
  w.txtMsgId->setFocus();
  // setText does not pass through the key filter, so the box has a known content that a paste
  // would change.
  w.txtMsgId->setText(QStringLiteral("42"));
  QTest::keyClick(w.txtMsgId, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.txtMsgId->text(), "42");
  EXPECT_EQ(shownBoxes(w, 0), (std::vector<int>{1, 2, 4}));
}

// The box remembers a script and a font beside its text, chosen by the keyboard layout in force
// while the character is typed, not by the character: a Latin x under a Hebrew layout is recorded
// as script 3.
TEST_F(NewIdWindowTest, TypingInASignBoxRecordsTheScriptOfTheActiveLayout) {
  const std::vector<uint32_t> layouts = ui::installedKeyboardLayouts();
  frmNewId w;
  show(w);
  ui::setInstalledKeyboardLayouts({0x040D});  // Hebrew
  QTest::keyClicks(w.signs[0].txtField[2], "x");
  // The list of layouts is shared by the whole process, so it is restored as soon as the key has
  // been sent.
  ui::setInstalledKeyboardLayouts(layouts);
  const IDENTIFY::PageEntry& e = w.model().pageEntries(0, 1);
  EXPECT_EQ(e.Text[2], "x");
  EXPECT_EQ(e.Script[2], 3);
  EXPECT_EQ(e.FontName[2], "Levenim MT");
}

// The first drop starts from the front sign: 5 is the route number, Bahnhof and Markt are its two
// lines. Sign 1 has one line, so it ends on page 2 with Markt; sign 2 has no number box and shows
// 5 in box 3; the driver's page 2 joins number and line to "5 Markt".
TEST_F(NewIdWindowTest, DropFillsTheOtherSignsBoxes) {
  frmNewId w;
  show(w);
  frmNewId::SignControls& front = w.signs[0];
  front.txtField[1]->setText("5");
  front.txtField[2]->setText("Bahnhof");
  front.txtField[4]->setText("Markt");
  QTest::mouseClick(w.cmdDrop, Qt::LeftButton);
  EXPECT_EQ(w.signs[1].txtField[1]->text(), "5");
  EXPECT_EQ(w.signs[1].txtField[3]->text(), "Markt");
  EXPECT_EQ(w.signs[1].lblPage->text(), "2");
  EXPECT_EQ(w.signs[2].txtField[3]->text(), "5");
  EXPECT_EQ(w.txtDrivers->text(), "5 Markt");
  EXPECT_EQ(w.lblDPageNo->text(), "2");
  // From the driver's message instead.
  w.optView[0]->setChecked(true);
  // The driver's page 2 is still the one shown after the first drop, so this text replaces "5
  // Markt" and page 1 stays as it was.
  w.txtDrivers->setText("7 Zoo");
  QTest::mouseClick(w.cmdDrop, Qt::LeftButton);
  // Page 1 gives the route number; page 2 shown, "7 Zoo", keeps its own.
  EXPECT_EQ(w.signs[1].txtField[1]->text(), "5");
  EXPECT_EQ(w.signs[1].txtField[3]->text(), "7 Zoo");
}

TEST_F(NewIdWindowTest, MarvexButtonChecksTheMarvexSignsBoxes) {
  frmNewId w;
  show(w);
  QTest::mouseClick(w.cmdMarvex, Qt::LeftButton);
  EXPECT_TRUE(w.signs[0].chkMarvex->isChecked());
  EXPECT_TRUE(w.signs[1].chkMarvex->isChecked());
  // The button also switches the default in the editor state on, beside checking the boxes of this
  // dialog.
  EXPECT_TRUE(bool(core::state().MarvexDefaultOn));
  QTest::mouseClick(w.signs[1].chkMarvex, Qt::LeftButton);
  EXPECT_FALSE(w.signs[1].chkMarvex->isChecked());
  // The model keeps a checked box as -1 and an unchecked one as 0, so compare with these numbers
  // and not with 1. Unchecking sign 1 leaves sign 0 as it is.
  EXPECT_EQ(w.model().pageEntries(1, 1).Marvex, 0);
  EXPECT_EQ(w.model().pageEntries(0, 1).Marvex, -1);
}

TEST_F(NewIdWindowTest, ShowNewIdAfterAFailingLoadCountsAsCancel) {
  core::state().MaxPages = 0;  // no page to show
  // Set to false first, so that the true found below can come only from this call.
  core::state().DialogCancelled = false;
  // The load fails, so the call returns without waiting for input, and the caller sees the same
  // flag as after Cancel. The reason is found only in the error log.
  IDENTIFY::showNewId(nullptr);
  EXPECT_TRUE(bool(core::state().DialogCancelled));
  EXPECT_FALSE(bool(core::state().NewDestinationPending));
  EXPECT_NE(readFile(settingsPath() / "ERRLOG.DAT").find("IDENTIFY/Form_Load : "), std::string::npos);
}

}  // namespace
