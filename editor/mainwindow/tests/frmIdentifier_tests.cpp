// The identifier dialog's window, offscreen: what it shows, and how its
// keys, boxes and buttons reach the dialog's logic.
#include "frmIdentifier.h"

#include "destlists.h"
#include "language.h"
#include "profile.h"
#include "routecodes.h"
#include "routemodel.h"
#include "signconfig.h"
#include "test_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A data folder with the route files of two entries, the language texts
// and a reset route.
class IdentifierWindowTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    auto& s = core::state();
    s.MaxSigns = 1;
    s.LastSignIndex = 0;
    s.MaxPages = 1;
    core::ResetRouteData();
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    useList(0, false);
    writeFile(dataPath() / "00001200.01r", "[setup]\r\nid=0000120001\r\n[driver]\r\nd1=CITY\r\n");
    writeFile(dataPath() / "00001200.02r", "[setup]\r\nid=0000120002\r\n");
    s.CurrentId = "0000120001";
    core::routeModel().DriverPages(1) = "CITY";
  }
  void TearDown() override {
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    CoreTest::TearDown();
  }

  static void useList(int16_t list, bool routeCodeMode) {
    auto& s = core::state();
    s.CurrentList = list;
    s.MaxMsgIdDigits = 2;
    s.IdLength = list == 1 ? 2 : 10;
    s.RouteColumnShown = routeCodeMode;
    s.DestColumnLength = routeCodeMode ? 4 : 10;
    core::setIdType(list);
  }

  // The window shown and active, so that the focus moves as for the user.
  static void show(frmIdentifier& w) {
    w.open();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }

  static void replaceText(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  static std::string key(const fs::path& file, const char* section, const char* name) {
    return profile::readString(file, section, name).value_or("<none>");
  }
};

TEST_F(IdentifierWindowTest, BoxesShowTheCodeOfTheEntry) {
  struct Case {
    bool routeMode;
    QString id;
    bool routeShown;
    QString route, msgId;
    int msgIdLeft;
  };
  const std::vector<Case> cases = {
      {false, "0000120001", false, "", "0000120001", 120},
      {true, "00R0010042", true, "R001", "0042", 1345},
  };
  for (const auto& c : cases) {
    useList(0, c.routeMode);
    core::state().CurrentId = c.id;
    core::state().Modified = false;
    frmIdentifier w{QString()};
    ASSERT_TRUE(w.loaded());
    SCOPED_TRACE(c.id.toStdString());
    EXPECT_EQ(w.windowTitle(), "Edit Route Code and Name");
    EXPECT_EQ(w.txtRoute->isVisibleTo(&w), c.routeShown);
    EXPECT_EQ(w.txtRoute->text(), c.route);
    EXPECT_EQ(w.txtMsgId->text(), c.msgId);
    EXPECT_EQ(w.txtMsgId->x(), destlists::twipsToPixels(c.msgIdLeft, w.logicalDpiX()));
    EXPECT_EQ(w.txtDrivers->text(), "CITY");
    EXPECT_EQ(w.lblPageNo->text(), "1");
    EXPECT_EQ(w.txtMsgId->accessibleName(), w.lblMsgId->text());
    // The titles show their whole captions.
    for (const QLabel* title : {w.lblMsgId, w.lblDrivers}) EXPECT_GE(title->width(), title->sizeHint().width());
    if (c.routeShown) EXPECT_GE(w.lblRoute->width(), w.lblRoute->sizeHint().width());
    EXPECT_EQ(w.cmdDone->text(), "OK");
    // The page the load put into the driver's box marks the project changed.
    EXPECT_TRUE(bool(core::state().Modified));
  }
}

TEST_F(IdentifierWindowTest, RefusedCodeKeepsTheDialogOpenWithTheFocusInTheCodeBox) {
  frmIdentifier w{QString()};
  show(w);
  replaceText(w.txtMsgId, "120002");  // the code of the other entry
  QTest::keyClick(w.txtMsgId, Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "An entry with this code exists already.");
  EXPECT_EQ(w.txtMsgId->text(), "0000120002");
  EXPECT_EQ(QApplication::focusWidget(), w.txtMsgId);
  EXPECT_EQ(core::state().CurrentId, "0000120001");
  EXPECT_TRUE(exists(dataPath() / "00001200.01r"));
  // Clicked, OK takes the focus; a refusal gives it back to the code box.
  QTest::mouseClick(w.cmdDone, Qt::LeftButton);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(QApplication::focusWidget(), w.txtMsgId);
}

TEST_F(IdentifierWindowTest, AcceptedNewCodeClosesTheDialogAndMovesTheRouteFile) {
  frmIdentifier w{QString()};
  show(w);
  replaceText(w.txtMsgId, "120003");
  replaceText(w.txtDrivers, "HARBOUR");
  QTest::mouseClick(w.cmdDone, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(exists(dataPath() / "00001200.01r"));
  const fs::path moved = dataPath() / "00001200.03r";
  EXPECT_EQ(key(moved, "setup", "id"), "0000120003");
  EXPECT_EQ(key(moved, "driver", "d1"), "HARBOUR");
  EXPECT_EQ(core::state().CurrentId, "0000120003");
  EXPECT_FALSE(bool(core::state().DialogCancelled));
  EXPECT_FALSE(bool(IDENTIFY::dialogFlags().EditSignsRequested));
  EXPECT_EQ(IDENTIFY::dialogFlags().DriverPageCount, 1);
}

// The driver's box limits typing only: a stored page longer than the limit
// is shown and written back whole, and is edited within its own length.
TEST_F(IdentifierWindowTest, ALongerStoredDriversPageIsKeptWhole) {
  core::state().MaxDrvLen = 16;
  const QString longPage = QStringLiteral("CITY CENTRE VIA PARK");  // 20 characters
  core::routeModel().DriverPages(1) = longPage;
  frmIdentifier w{QString()};
  show(w);
  EXPECT_EQ(w.txtDrivers->text(), longPage);
  w.txtDrivers->setFocus();
  w.txtDrivers->end(false);
  QTest::keyClicks(w.txtDrivers, "X");  // nothing more goes in
  EXPECT_EQ(w.txtDrivers->text(), longPage);
  QTest::keyClick(w.txtDrivers, Qt::Key_Backspace);
  QTest::keyClicks(w.txtDrivers, "S");  // back to its own length
  const QString edited = longPage.left(19) + QLatin1Char('S');
  EXPECT_EQ(w.txtDrivers->text(), edited);
  QTest::mouseClick(w.cmdDone, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(key(dataPath() / "00001200.01r", "driver", "d1"), edited.toStdString());
}

TEST_F(IdentifierWindowTest, EscCancelsAndLeavesTheFile) {
  const std::string before = readFile(dataPath() / "00001200.01r");
  frmIdentifier w{QString()};
  show(w);
  replaceText(w.txtMsgId, "120003");
  QTest::keyClick(w.txtMsgId, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_TRUE(bool(core::state().DialogCancelled));
  EXPECT_EQ(readFile(dataPath() / "00001200.01r"), before);
  EXPECT_FALSE(exists(dataPath() / "00001200.03r"));
  EXPECT_EQ(core::state().CurrentId, "0000120001");
}

TEST_F(IdentifierWindowTest, KeyFilterDropsRefusedKeysAndUpperCasesLetters) {
  frmIdentifier w{QString()};
  show(w);
  w.txtMsgId->clear();
  QTest::keyClicks(w.txtMsgId, "a-b c_9");
  EXPECT_EQ(w.txtMsgId->text(), "ABC9");
  QTest::keyClick(w.txtMsgId, Qt::Key_Backspace);
  EXPECT_EQ(w.txtMsgId->text(), "ABC");
  // Ctrl+V is a refused key too: nothing is pasted.
  w.txtMsgId->setFocus();
  QTest::keyClick(w.txtMsgId, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.txtMsgId->text(), "ABC");
  // The route code box has no filter.
  useList(0, true);
  frmIdentifier r{QString()};
  show(r);
  r.txtRoute->clear();
  QTest::keyClicks(r.txtRoute, "a-");
  EXPECT_EQ(r.txtRoute->text(), "a-");
}

TEST_F(IdentifierWindowTest, LeavingACodeBoxNormalisesIt) {
  {
    frmIdentifier w{QString()};
    show(w);
    replaceText(w.txtMsgId, " ab12 ");
    w.cmdCancel->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.txtMsgId->text(), "000000AB12");
  }
  useList(0, true);
  core::state().CurrentId = "00R0010042";
  frmIdentifier w{QString()};
  show(w);
  replaceText(w.txtRoute, "12a");
  QTest::keyClick(w.txtRoute, Qt::Key_Tab);
  EXPECT_EQ(w.txtRoute->text(), "012A");
  replaceText(w.txtMsgId, "7");
  w.cmdDone->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(w.txtMsgId->text(), "0007");
}

// Route > Copy runs New with the dialog in copy mode: the code box starts
// empty, the copied driver's page shows in a box that is off with its page
// arrows, and Edit Signs is not offered, though a sign is configured.
TEST_F(IdentifierWindowTest, CopyModeAsksForANewCodeOnly) {
  auto& s = core::state();
  s.ListsLoaded = true;
  project::newSignConfigs();
  project::SignConfigs()(0).Width = 112;
  {
    frmIdentifier edit{QString()};
    ASSERT_TRUE(edit.loaded());
    EXPECT_TRUE(edit.cmdEdit->isVisibleTo(&edit));
    EXPECT_TRUE(edit.txtDrivers->isEnabled());
  }
  s.CurrentId.clear();  // as New leaves it
  auto& f = IDENTIFY::dialogFlags();
  f.CopyRouteMode = true;
  f.CopyDriverMsg = "CITY VIA PARK";
  frmIdentifier w{"0000120001"};
  show(w);
  EXPECT_EQ(w.windowTitle(), "Save Route As");
  EXPECT_EQ(w.txtMsgId->text(), "");
  EXPECT_TRUE(w.txtMsgId->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), w.txtMsgId);
  EXPECT_EQ(w.txtDrivers->text(), "CITY VIA PARK");
  EXPECT_FALSE(w.txtDrivers->isEnabled());
  EXPECT_FALSE(w.spnPage->isEnabled());
  EXPECT_FALSE(w.cmdEdit->isVisibleTo(&w));
  EXPECT_EQ(s.CurrentId, "0000120001");  // the entry being copied

  QTest::keyClicks(w.txtMsgId, "120003");
  QTest::keyClick(w.txtMsgId, Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(boxes_.empty());
  // The copy's own file; the copied entry's stays where it was.
  EXPECT_EQ(key(dataPath() / "00001200.03r", "setup", "id"), "0000120003");
  EXPECT_EQ(key(dataPath() / "00001200.03r", "driver", "d1"), "CITY VIA PARK");
  EXPECT_EQ(key(dataPath() / "00001200.01r", "driver", "d1"), "CITY");
  EXPECT_EQ(s.CurrentId, "0000120003");
}

TEST_F(IdentifierWindowTest, PageArrowsStopAtOneAndAtSixteen) {
  frmIdentifier w{QString()};
  show(w);
  QTest::mouseClick(w.spnPageDown, Qt::LeftButton);
  EXPECT_EQ(w.lblPageNo->text(), "1");
  EXPECT_EQ(w.txtDrivers->text(), "CITY");
  // No moving on from an empty page.
  w.txtDrivers->clear();
  QTest::mouseClick(w.spnPageUp, Qt::LeftButton);
  EXPECT_EQ(w.lblPageNo->text(), "1");
  for (int page = 1; page <= 17; ++page) {
    w.txtDrivers->setText(QStringLiteral("P%1").arg(page));
    QTest::mouseClick(w.spnPageUp, Qt::LeftButton);
  }
  // Page 16 takes the text typed last and stays shown.
  EXPECT_EQ(w.lblPageNo->text(), "16");
  EXPECT_EQ(w.txtDrivers->text(), "P17");
  QTest::mouseClick(w.spnPageDown, Qt::LeftButton);
  EXPECT_EQ(w.lblPageNo->text(), "15");
  EXPECT_EQ(w.txtDrivers->text(), "P15");
  EXPECT_EQ(core::routeModel().DriverPages(16).text().trimmed(), "P17");
}

TEST_F(IdentifierWindowTest, FailingLoadIsReportedAndTheWindowNotShown) {
  // No driver's pages at all: the load cannot show page 1.
  core::routeModel().DriverPages = basic::BasicArray<core::DriverPage>();
  core::state().DialogCancelled = false;  // left so by an earlier dialog
  EXPECT_EQ(IDENTIFY::showIdentifier(nullptr, QString()), QDialog::Rejected);
  EXPECT_TRUE(bool(core::state().DialogCancelled));
  EXPECT_NE(readFile(settingsPath() / "ERRLOG.DAT").find("IDENTIFY/Form_Load : "), std::string::npos);
}

}  // namespace
