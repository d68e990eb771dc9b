// Options > Console config. and Console Edit as the main window wires them,
// on a copy of the demo project: the real windows, answered as they show.
#include "commands.h"

#include "console_fixture.h"
#include "frmCPConfigure.h"
#include "frmCPEdit.h"
#include "frmCPProfile.h"
#include "lists_fixture.h"
#include "menus.h"
#include "wiring.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace consoleparams;

namespace {

// Fixture for the two console commands run through the menu table. A test opens the demo,
// registers with whenShown what to do in the coming window, runs the menu item and then compares
// three places: demo.cor on disk, core::state() and the list windows. The console state and the
// menu table are shared by the tests, so both are emptied before and after each one.
class ConsoleCommandsTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    consoleState() = ConsoleState{};
    menus::commands() = menus::Commands{};
    wiring::wireConsoleCommands(nullptr);
  }
  void TearDown() override {
    menus::commands() = menus::Commands{};
    consoleState() = ConsoleState{};
    ListsTest::TearDown();
  }

  // Console config.: in the profile window, slot `slot` through the
  // dialog (where `inDialog` acts before OK), then the window's OK.
  void configure(int slot, std::function<void(frmCPConfigure*)> inDialog) {
    // The answer is registered before menus::run, since the command opens the window itself and
    // everything has to be clicked by the time it returns. slot indexes cmdProfile directly and
    // must lie in 0 to 15.
    whenShown<frmCPProfile>([slot, inDialog](frmCPProfile* window) {
      window->cmdProfile[size_t(slot)]->click();
      // Registered before cmdModify is clicked, for the same reason. The window's own OK comes
      // after that click, when the dialog has already handed its profile back.
      whenShown<frmCPConfigure>([inDialog](frmCPConfigure* dialog) {
        // configure(1, nullptr) passes an empty std::function; calling that would throw.
        if (inDialog) inDialog(dialog);
        dialog->cmdOK->click();
      });
      window->cmdModify->click();
      window->cmdOK->click();
    });
    menus::run(menus::mnuConsoleConfig);
  }
  void countReloads() {
    // Counts the notices for -1 and ignores those for a single list. Call it after the steps that
    // load lists themselves, so that the count belongs to the command alone.
    project::setListObserver([this](int list) {
      if (list == -1) ++reloads_;
    });
  }
  // Read from disk every time, so it shows what was written and not what the state holds.
  std::string cor() { return readFile(demo_ / "demo.cor"); }

  int reloads_ = 0;
};

TEST_F(ConsoleCommandsTest, AcceptedConsoleConfigWritesTheParameters) {
  openDemo(" ");
  configure(1, nullptr);
  const QString stored = core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("cpparams"));
  const QStringList profiles = stored.split(u':');
  // Fifteen colons are written even when fifteen slots are empty. An ASSERT, because the indexes
  // below rely on it.
  ASSERT_EQ(profiles.size(), 16);
  EXPECT_TRUE(profiles[0].isEmpty());
  // No default value holds a comma and there are no extension items, so the pieces equal the
  // codes.
  EXPECT_EQ(profiles[1].split(u',').size(), kCodeCount);
  EXPECT_EQ(stored, core::state().ConsoleParams);
  EXPECT_TRUE(bool(core::state().Modified));
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("System"), QStringLiteral("Modified")), QStringLiteral("True"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ConsoleCommandsTest, RouteBrowseNewlyOnShowsTheDestinationListWithItsRouteColumn) {
  openDemo(" ");
  // Starts from another list, so that the change to the destination list can be seen.
  destlists::opDestInfo_Click(project::InformationList);
  ASSERT_EQ(core::state().CurrentList, project::InformationList);
  ASSERT_FALSE(bool(core::state().RouteColumnShown));
  countReloads();
  configure(0, [](frmCPConfigure* dialog) {
    dialog->tabs->setCurrentIndex(1);
    dialog->chkRouteBrowse->click();
  });
  EXPECT_TRUE(cor().find("RB=1") != std::string::npos);
  EXPECT_EQ(core::state().CurrentList, project::DestinationList);
  EXPECT_FALSE(list(0).hidden);
  EXPECT_TRUE(bool(core::state().RouteColumnShown));
  // Column 1 is the route column: 1000 wide when shown, 0 when hidden.
  EXPECT_EQ(list(0).widths[1], 1000);
  EXPECT_FALSE(list(0).rows.empty());
  EXPECT_GE(reloads_, 1);
}

TEST_F(ConsoleCommandsTest, UnchangedRouteBrowseReloadsNothing) {
  openDemo("RB=1,AL=2");
  destlists::opDestInfo_Click(project::InformationList);
  countReloads();
  configure(4, nullptr);
  // The colon straight after AL=2 shows that slot 0 kept its short text; only slot 4, which went
  // through the dialog, was written out in full.
  EXPECT_TRUE(core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("cpparams")).startsWith("RB=1,AL=2:"));
  EXPECT_EQ(reloads_, 0);
  EXPECT_EQ(core::state().CurrentList, project::InformationList);
  EXPECT_TRUE(bool(core::state().RouteColumnShown));
}

TEST_F(ConsoleCommandsTest, CancelledConsoleConfigWritesNothing) {
  openDemo("AL=2");
  const std::string before = cor();
  whenShown<frmCPProfile>([](frmCPProfile* window) {
    // Clear changes the window's copy only; the file must stay the same byte for byte after
    // Cancel.
    window->cmdClear->click();
    window->cmdCancel->click();
  });
  menus::run(menus::mnuConsoleConfig);
  EXPECT_EQ(cor(), before);
  EXPECT_EQ(core::state().ConsoleParams, QStringLiteral("AL=2"));
}

TEST_F(ConsoleCommandsTest, AProjectSettingsFileThatHasGoneReportsTheFailedWrite) {
  struct Case {
    menus::Item item;
    const char* place;
    // Registers the window's answer; it has to be called anew before each run.
    std::function<void()> answer;
  };
  const Case cases[] = {
      {menus::mnuConsoleConfig, "DESTLIST/mnuConsoleConfig : ",
       [] {
         whenShown<frmCPProfile>([](frmCPProfile* window) {
           window->cmdClear->click();
           window->cmdOK->click();
         });
       }},
      {menus::mnuConsoleEdit, "DESTLIST/mnuConsoleEdit : ",
       [] {
         whenShown<frmCPEdit>([](frmCPEdit* window) {
           QTest::keyClicks(window->txtEdit, QStringLiteral("X"));
           window->cmdOK->click();
         });
       }},
  };
  for (const Case& c : cases) {
    openDemo("AL=2");
    // Removed after opening, so the command still has its project in memory but no file to write
    // to. The next case opens the demo again.
    std::filesystem::remove(demo_ / "demo.cor");
    boxes_.clear();
    c.answer();
    menus::run(c.item);
    ASSERT_EQ(boxes_.size(), 1u) << c.place;
    EXPECT_TRUE(boxes_[0].text.startsWith(QString::fromLatin1(c.place))) << boxes_[0].text.toStdString();
    // A failed write must not leave a new, partial settings file behind.
    EXPECT_FALSE(exists(demo_ / "demo.cor"));
  }
}

TEST_F(ConsoleCommandsTest, TextTheCodePageCannotHoldIsRefusedWithOneMessage) {
  openDemo("AL=2");
  boxes_.clear();
  whenShown<frmCPEdit>([](frmCPEdit* window) {
    window->txtEdit->moveCursor(QTextCursor::End);
    window->txtEdit->insertPlainText(QStringLiteral(u",X=\u0416"));
    window->cmdOK->click();
  });
  menus::run(menus::mnuConsoleEdit);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral(u"The value AL=2,X=\u0416 holds characters that this computer's code page "
                                           u"cannot store. It was not saved."));
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("cpparams")), QStringLiteral("AL=2"));
}

TEST_F(ConsoleCommandsTest, ConsoleEditAddingTimedUpdateSetsTheFlag) {
  openDemo("AL=1,TU=0");
  ASSERT_FALSE(bool(core::state().TimedUpdateEnabled));
  consoleState().ConsoleParamsChanged = true;  // cleared by the command before the window
  countReloads();
  whenShown<frmCPEdit>([](frmCPEdit* window) {
    window->txtEdit->moveCursor(QTextCursor::End);
    // The raw editor stores the text as typed, so both TU items stay. The flag goes on although
    // TU=0 stands first, unlike a parsed profile, where the first occurrence of a code wins.
    QTest::keyClicks(window->txtEdit, QStringLiteral(",TU=1"));
    window->cmdOK->click();
  });
  menus::run(menus::mnuConsoleEdit);
  EXPECT_TRUE(bool(core::state().TimedUpdateEnabled));
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("cpparams")), "AL=1,TU=0,TU=1");
  // Route Browse did not change, so the lists have no reason to load again.
  EXPECT_EQ(reloads_, 0);

  // Cancelled: nothing written, the flag stays.
  whenShown<frmCPEdit>([](frmCPEdit* window) { window->cmdCancel->click(); });
  menus::run(menus::mnuConsoleEdit);
  EXPECT_FALSE(consoleState().ConsoleParamsChanged);
  EXPECT_TRUE(bool(core::state().TimedUpdateEnabled));
}

TEST_F(ConsoleCommandsTest, ConsoleEditTakingRouteBrowseAwayReloadsTheLists) {
  openDemo("RB=1");
  ASSERT_TRUE(bool(core::state().RouteColumnShown));
  whenShown<frmCPEdit>([](frmCPEdit* window) {
    // With all text selected the first key replaces it, so RB=1 becomes RB=0 and not RB=1RB=0.
    window->txtEdit->selectAll();
    QTest::keyClicks(window->txtEdit, QStringLiteral("RB=0"));
    window->cmdOK->click();
  });
  menus::run(menus::mnuConsoleEdit);
  EXPECT_FALSE(bool(core::state().RouteColumnShown));
  EXPECT_EQ(list(0).widths[1], 0);
}

}  // namespace
