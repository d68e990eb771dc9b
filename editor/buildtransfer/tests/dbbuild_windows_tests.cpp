// The build options, calendar and blank pages windows offscreen: what they
// show from the project, what their OK stores, how each way out leaves
// DialogCancelled, and a double-click reaching the designer.
#include "frmBlankPages.h"
#include "frmCalender.h"
#include "frmSaveFile.h"

#include "dbbuild_fixture.h"
#include "designermodel.h"
#include "settings.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// Drives the three dialogs directly, without a build around them. Each test prepares the settings
// files, data folder or shared state first, because the windows take their initial values from
// there when constructed, then works the widgets and checks what was stored. Results land in the
// project settings, the ini file, buildState() and core::state(), so a test that goes several
// rounds must put these back itself. BlankPagesWindow adds a prepared list and a designer hook
// that records where a double-click leads.
class BuildWindows : public BuildTest {
 protected:
  QString cor(const char* section, const char* key) const {
    return core::ReadCorSetting(QLatin1String(section), QLatin1String(key));
  }
  QString app(const char* key) const { return core::ReadAppSetting(QStringLiteral("setup"), QLatin1String(key)); }
};

TEST_F(BuildWindows, CodeLengthPreselectedFromTheSettings) {
  struct Case {
    const char* project;
    const char* ini;
    bool ten;
  };
  // A numeric project value wins over the ini file, and "abc" counts as none, so the ini's 10
  // applies. Only 10 selects the ten-digit button; 7 falls to the four-digit one.
  const Case cases[] = {
      {"UtakIdLen=7\r\n", "", false},        {"UtakIdLen=10\r\n", "utakidlen=4\r\n", true},
      {"", "utakidlen=10\r\n", true},        {"UtakIdLen=abc\r\n", "utakidlen=10\r\n", true},
      {"UtakIdLen=4\r\n", "utakidlen=10\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.project) + c.ini);
    // writeCor ends its own text inside [System], so a bare key line appended here belongs to that
    // section.
    writeCor(c.project);
    writeTibroIni(std::string("[setup]\r\n") + c.ini);
    frmSaveFile w;
    EXPECT_EQ(w.optID10->isChecked(), c.ten);
    EXPECT_EQ(w.optID4->isChecked(), !c.ten);
  }
}

TEST_F(BuildWindows, FourDigitsForcedToTenByALongRouteCode) {
  writeTibroIni("[setup]\r\nutakidlen=4\r\n");
  writeRoute("00000002.03r", "0000000203");
  {
    // With 0000000203 as the only route code, the choice of 4 is kept. The scope destroys this
    // window before the second one is built.
    frmSaveFile w;
    w.cmdDone->click();
  }
  EXPECT_EQ(cor("System", "UtakIdLen"), QStringLiteral("4"));
  writeRoute("ABCDEFGH.12r", "ABCDEFGH12");
  frmSaveFile w;
  // The user picks 4 once more, but ABCDEFGH12 is now among the routes, so OK stores 10 in both
  // the project settings and the ini file.
  w.optID4->click();
  w.txtDataLoaderMessage->setText(QStringLiteral("Fleet 7"));
  w.cmdDone->click();
  EXPECT_EQ(cor("System", "UtakIdLen"), QStringLiteral("10"));
  EXPECT_EQ(app("utakidlen"), QStringLiteral("10"));
  EXPECT_EQ(cor("System", "Modified"), QStringLiteral("True"));
  EXPECT_EQ(cor("console", "dlmessage"), QStringLiteral("Fleet 7"));
  EXPECT_TRUE(bool(core::state().Modified));
}

TEST_F(BuildWindows, ConfigurationBoxFromTheConsoleParameters) {
  struct Case {
    const char* params;
    const char* ini;
    bool enabled, ticked;
  };
  // Both ":::" and an empty text count as no parameters and disable the box. With parameters it
  // starts ticked, and addconfigparams=0 only removes the tick while the box stays usable.
  const Case cases[] = {
      {":::", "", false, false}, {"", "", false, false}, {"AL=1", "", true, true}, {"AL=1", "addconfigparams=0\r\n", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.params) + "/" + c.ini);
    core::state().ConsoleParams = QString::fromLatin1(c.params);
    writeTibroIni(std::string("[setup]\r\n") + c.ini);
    frmSaveFile w;
    EXPECT_EQ(w.chkConfigParams->isEnabled(), c.enabled);
    EXPECT_EQ(w.chkConfigParams->isChecked(), c.ticked);
    w.cmdDone->click();
    EXPECT_EQ(dbbuild::buildState().IncludeConfig, c.ticked ? 1 : 0);
  }
}

TEST_F(BuildWindows, ExtraDataUserFileAndSizeFromTheDataFolder) {
  writeFile(dataPath() / "advert.txt", "A");
  writeFile(dataPath() / "ASE.BIN", "A");
  // The spelling differs on purpose from the User.bin of the demo tests: the file is found
  // whatever the case of its name.
  writeFile(dataPath() / "user.BIN", "U");
  dbbuild::buildState().IncludeUserFile = 1;
  core::state().TimedUpdateEnabled = basic::True;
  {
    frmSaveFile w;
    // With both extra files present the window starts on option 2, while option 1 can still be
    // chosen.
    EXPECT_TRUE(w.optXtraMsg[2]->isChecked());
    EXPECT_TRUE(w.optXtraMsg[1]->isEnabled());
    EXPECT_FALSE(w.optXtraMsg[1]->isChecked());
    EXPECT_TRUE(w.chkUser->isEnabled());
    EXPECT_TRUE(w.chkUser->isChecked());
    EXPECT_TRUE(w.chkTime->isChecked());
    EXPECT_FALSE(w.chkTime->isEnabled());
    EXPECT_EQ(w.lblOutputSize->text(), QStringLiteral("0"));
    w.optXtraMsg[1]->click();
    w.chkUser->click();
    w.cmdDone->click();
  }
  EXPECT_EQ(dbbuild::buildState().ExtraDataKind, 1);
  EXPECT_EQ(dbbuild::buildState().IncludeUserFile, 0);

  std::filesystem::remove(dataPath() / "ASE.BIN");
  std::filesystem::remove(dataPath() / "advert.txt");
  std::filesystem::remove(dataPath() / "user.BIN");
  // Sizes are shown in KiB rounded up: 2048 bytes give 2 and 2049 give 3. ExtraDataKind is still 1
  // from the window above, yet option 0 is checked because neither extra file is left.
  for (const auto& [bytes, shown] : {std::pair{1, "1 "}, std::pair{2048, "2 "}, std::pair{2049, "3 "}}) {
    writeFile(dataPath() / "UTAK.BIN", std::string(size_t(bytes), 'x'));
    frmSaveFile w;
    EXPECT_EQ(w.lblOutputSize->text(), QString::fromLatin1(shown));
    EXPECT_TRUE(w.optXtraMsg[0]->isChecked());
    EXPECT_FALSE(w.optXtraMsg[1]->isEnabled());
    EXPECT_FALSE(w.optXtraMsg[2]->isEnabled());
    EXPECT_FALSE(w.chkUser->isEnabled());
    EXPECT_FALSE(w.chkUser->isChecked());
  }
}

TEST_F(BuildWindows, CompressionLabel) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "None"}, {"CompressionValue=0\r\n", "None"}, {"CompressionValue=1\r\n", "Level 1 (Standard)"},
      {"CompressionValue=3\r\n", "Level 3"}};
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(value);
    // Opens a new section after writeCor's [System], as the compression level is read from
    // [options].
    writeCor(std::string("[options]\r\n") + value);
    frmSaveFile w;
    EXPECT_EQ(w.lblCompression->text(), QString::fromLatin1(text));
    EXPECT_EQ(w.lblCompression->palette().color(QPalette::WindowText),
              QString::fromLatin1(text) == QStringLiteral("None") ? QColor(Qt::black) : QColor(Qt::red));
  }
}

// Every way out of both windows: only Cancel, Esc and the close box cancel.
TEST_F(BuildWindows, DialogCancelledByEachWayOut) {
  enum Way { Ok, Cancel, Escape, CloseBox };
  const std::pair<Way, bool> ways[] = {{Ok, false}, {Cancel, true}, {Escape, true}, {CloseBox, true}};
  for (const auto& [way, cancels] : ways) {
    SCOPED_TRACE(int(way));
    // The init-capture copies way, since C++17 does not let a lambda capture a structured binding
    // by name.
    auto leave = [way = way](QDialog& w, QPushButton* ok, QPushButton* cancel) {
      w.show();
      switch (way) {
        case Ok: ok->click(); break;
        case Cancel: cancel->click(); break;
        case Escape: QTest::keyClick(&w, Qt::Key_Escape); break;
        case CloseBox: w.close(); break;
      }
    };
    // Written anew in each round, because the OK round replaces "kept" with "typed". In the same
    // way "old" shows whether the calendar stored a value.
    writeCor("[console]\r\ndlmessage=kept\r\n");
    dbbuild::buildState().TimedUpdateValue = QStringLiteral("old");
    core::state().DialogCancelled = basic::False;
    {
      frmSaveFile w;
      w.txtDataLoaderMessage->setText(QStringLiteral("typed"));
      leave(w, w.cmdDone, w.cmdCancel);
    }
    EXPECT_EQ(bool(core::state().DialogCancelled), cancels);
    EXPECT_EQ(cor("console", "dlmessage"), cancels ? QStringLiteral("kept") : QStringLiteral("typed"));
    // Reset between the two windows, so that the second check sees the calendar's own result and
    // not what the options window left.
    core::state().DialogCancelled = basic::False;
    {
      frmCalender w;
      leave(w, w.cmdOk, w.cmdCancel);
    }
    EXPECT_EQ(bool(core::state().DialogCancelled), cancels);
    EXPECT_EQ(dbbuild::buildState().TimedUpdateValue == QStringLiteral("old"), cancels);
  }
}

TEST_F(BuildWindows, CalendarTextInGermanAndTodayPreselected) {
  // Holds the default locale from before the test. Only non-fatal checks follow, so the line that
  // restores it is reached even when one of them fails.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    frmCalender w;
    EXPECT_EQ(w.MonthView1->selectedDate(), QDate::currentDate());
    EXPECT_LT(w.MonthView1->minimumDate(), QDate::currentDate().addYears(-1));
    EXPECT_EQ(w.DTPicker1->displayFormat(), QStringLiteral("HH:mm"));
    EXPECT_EQ(w.cmdOk->text(), QStringLiteral("&OK"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Calender"));
    w.MonthView1->setSelectedDate(QDate(2026, 3, 5));
    w.DTPicker1->setTime(QTime(9, 7));
    w.cmdOk->click();
  }
  QLocale::setDefault(before);
  // Day, month, two-digit year, hour and minute, each padded to two digits: 5 March 2026 at 9:07
  // gives 05:03:26:09:07.
  EXPECT_EQ(dbbuild::buildState().TimedUpdateValue, QStringLiteral("05:03:26:09:07"));
  EXPECT_EQ(dbbuild::timedUpdateText(QDate(1999, 12, 31), QTime(23, 59)), QStringLiteral("31:12:99:23:59"));
}

class BlankPagesWindow : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    // Only these two codes get a file. 0000000909 in the list below has none, which gives the
    // missing file case.
    writeRoute("00000002.03r", "0000000203");
    writeRoute("12.inf", "12");
    // Copies the state at the moment the designer would open, because IdMode is set back after the
    // double-click has been handled.
    project::windowHooks().showDesigner = [this] {
      const core::EditorState& s = core::state();
      opened_.push_back({s.CurrentId, s.IdMode, s.CurrentSign, designer::DesignerStartPage()});
    };
    dbbuild::buildState().BlankPageList = {QStringLiteral("0000000203    1    3"), QStringLiteral("I-12          0    5"),
                                           QStringLiteral("0000000909    0    1"), QStringLiteral("0000000203    1    2")};
    dbbuild::buildState().BlankPageCount = 4;
    core::state().CurrentList = 0;
  }
  struct Opened {
    QString code;
    int16_t mode, sign, page;
    bool operator==(const Opened&) const = default;
  };
  // Rows are counted in the list as it stands now, so repeated calls with row 0 work through it
  // from the top. The assertion leaves only this helper, not the calling test.
  static void doubleClick(frmBlankPages& w, int row) {
    QListWidgetItem* item = w.lstBlankPages->item(row);
    ASSERT_NE(item, nullptr);
    const QRect r = w.lstBlankPages->visualItemRect(item);
    // A double-click comes after a click (QTest's sends only the second press).
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(w.lstBlankPages->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(w.lstBlankPages->viewport(), Qt::LeftButton, {}, r.center());
  }
  std::vector<Opened> opened_;
};

TEST_F(BlankPagesWindow, DoubleClicksReachTheDesignerAtSignAndPage) {
  frmBlankPages w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Blank Pages"));
  EXPECT_EQ(w.lblBlankPages->text(), QStringLiteral(" ID          Sign Page"));
  EXPECT_TRUE(w.lblBlankPages->font().fixedPitch());
  ASSERT_EQ(w.lstBlankPages->count(), 4);
  doubleClick(w, 0);
  doubleClick(w, 0);  // the information line moved up
  EXPECT_EQ(opened_, (std::vector<Opened>{{QStringLiteral("0000000203"), 0, 1, 3}, {QStringLiteral("12"), 1, 0, 5}}));
  EXPECT_EQ(core::state().IdMode, 0);  // back from CurrentList
  // A route file that is missing: the message, no designer, the line gone.
  boxes_.clear();
  // The first two lines are gone, so row 0 is now 0000000909.
  doubleClick(w, 0);
  EXPECT_EQ(opened_.size(), 2u);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("No route file exists for this code."));
  // Takes the last line, page 2 of 0000000203. The window stays open with an empty list.
  doubleClick(w, 0);
  EXPECT_EQ(w.lstBlankPages->count(), 0);
  EXPECT_TRUE(w.isVisible());
  // Only the window's own rows were removed; the build's list keeps its four entries. Leaving the
  // window sets just the count to 0.
  EXPECT_EQ(dbbuild::buildState().BlankPageList.size(), 4);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(dbbuild::buildState().BlankPageCount, 0);
  EXPECT_EQ(designer::DesignerStartPage(), 0);
}

TEST_F(BlankPagesWindow, CodeNoRouteFileCanHaveGivesTheMissingFileMessage) {
  dbbuild::buildState().BlankPageList = {QStringLiteral("../x    1    3")};
  dbbuild::buildState().BlankPageCount = 1;
  // The line itself has list mode 0, so finding IdMode at 1 afterwards shows that it was set back
  // from CurrentList even though no designer opened.
  core::state().CurrentList = 1;
  frmBlankPages w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  doubleClick(w, 0);
  EXPECT_TRUE(opened_.empty());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("No route file exists for this code."));
  EXPECT_EQ(core::state().IdMode, 1);
  w.cmdDone->click();
  EXPECT_EQ(dbbuild::buildState().BlankPageCount, 0);
}

// The build shows the window when the log named blank pages.
TEST_F(BlankPagesWindow, BuildShowsTheBlankPagesItFound) {
  log_ = "Database.exe \nWarning: page 3 of sign 1 is blank in 00000002.03r\n";
  QStringList shown;
  dbbuild::buildHooks().showBlankPages = [&] {
    frmBlankPages w;
    for (int i = 0; i < w.lstBlankPages->count(); ++i) shown << w.lstBlankPages->item(i)->text();
  };
  ASSERT_TRUE(save());
  // The four lines from SetUp are gone: the build replaces the list with what its log names.
  EXPECT_EQ(shown, QStringList{QStringLiteral("0000000203    1    3")});
  log_ = "Database.exe \n";
  shown.clear();
  // The hook's window was neither confirmed nor closed, so the count is cleared by hand before the
  // build with a log free of warnings.
  dbbuild::buildState().BlankPageCount = 0;
  ASSERT_TRUE(save());
  EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
