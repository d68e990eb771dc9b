// View Regen Lock and the errors and lock lists: what they list, what a
// click or double-click opens in the (here recording) designer, and the
// files they leave.
#include "regenlists.h"

#include "frmRegLock.h"
#include "frmRegenErr.h"

#include "codelists.h"
#include "regen_fixture.h"
#include "windowhooks.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

namespace {

// What the designer would find in the shared state at the moment it opens. The defaulted
// comparison covers all four fields, so a right code opened in the wrong mode still fails.
struct Opened {
  int16_t sign;
  int16_t page;
  int16_t idMode;
  QString code;
  bool operator==(const Opened&) const = default;
};

void PrintTo(const Opened& o, std::ostream* os) {
  *os << "{" << o.sign << ", " << o.page << ", " << o.idMode << ", " << o.code.toStdString() << "}";
}

class RegenListsTest : public RegenTest {
 protected:
  // The base fixture goes first, since the state, the hooks and the data folder used here are set
  // on top of it. Of the 16 signs only 0 and 12 are fitted.
  void SetUp() override {
    RegenTest::SetUp();
    core::state().MaxSigns = 16;
    project::newSignConfigs();
    fit(0);
    fit(12);
    // The values are copied while the hook runs, because the caller puts the start page and the
    // mode back once the designer returns. Reading them after the click would show the restored
    // ones.
    project::windowHooks().showDesigner = [this] {
      const core::EditorState& s = core::state();
      opened_.push_back({s.CurrentSign, designer::DesignerStartPage(), s.IdMode, s.CurrentId});
    };
    // The lock file is read as the window is asked for: a later listing overwrites it and closing
    // the window deletes it.
    project::windowHooks().showRegenLocks = [this] {
      ++lockWindows_;
      lockFileAtShow_ = data("REGLOCK.DAT");
    };
    // Sign 12 locks page 3; sign 2, not configured, keeps a lock of page 1.
    writeRoute("00000002.03r", "0000000203", "[sign2T]\r\nrl1=-1\r\n[sign12T]\r\nrl3=-1\r\n");
    // This file exists but holds no lock, and 0000000999 has no file at all; neither may add a
    // line to the list.
    writeRoute("00000002.04r", "0000000204");
    list(0, {"0000000203", "0000000204", "0000000999"});
  }

  // Replaces the rows of one code list; only the first column, the code, is filled. An index past
  // the lists throws from at() instead of writing beyond them.
  static void list(int index, std::initializer_list<const char*> codes) {
    project::CodeList& l = project::codeLists().lists.at(size_t(index));
    l.rows.clear();
    for (const char* code : codes) l.rows.push_back({{QString::fromLatin1(code), "", "", ""}, false});
  }

  std::vector<Opened> opened_;
  int lockWindows_ = 0;
  std::string lockFileAtShow_;
};

// The key rl3=-1 under [sign12T] becomes a line for sign 12, page 3. Clicking it opens that page,
// and the route file is then read anew, so a lock changed in the designer shows in the next list.
TEST_F(RegenListsTest, ViewRegenLockListsLockedPagesAndAClickOpensOneAndListsAgain) {
  regen::mnuViewRegLock_Click();
  const std::string lines = "0000000203      12      3\r\n";
  EXPECT_EQ(lockWindows_, 1);
  EXPECT_EQ(lockFileAtShow_, lines) << "no line of the sign that is not configured";
  EXPECT_TRUE(boxes_.empty()) << "a listed code without a file is passed over";

  regen::RegLockModel lock;
  lock.Form_Load();
  ASSERT_EQ(lock.lstRegenLock, QStringList{QString::fromLatin1("0000000203      12      3")});
  // The designer takes the lock off.
  project::windowHooks().showDesigner = [this] {
    // The opening is recorded first, then the route file is rewritten with page 4 locked in place
    // of page 3. Only a listing made after the designer returns can therefore show page 4.
    opened_.push_back({core::state().CurrentSign, designer::DesignerStartPage(), core::state().IdMode,
                       core::state().CurrentId});
    writeRoute("00000002.03r", "0000000203", "[sign12T]\r\nrl4=-1\r\n");
  };
  // True goes with a page that opened and a list made again; a failure gives false and lists
  // nothing.
  EXPECT_TRUE(lock.lstRegenLock_Click(0));
  EXPECT_EQ(opened_, (std::vector<Opened>{{12, 3, 0, "0000000203"}}));
  // The start page is set just for this opening and is back at 0 afterwards.
  EXPECT_EQ(designer::DesignerStartPage(), 0);
  EXPECT_EQ(lockWindows_, 2) << "listed again once the designer closed";
  EXPECT_EQ(lockFileAtShow_, "0000000203      12      4\r\n");

  lock.cmdClose_Click();
  EXPECT_FALSE(exists(dataPath() / "REGLOCK.DAT"));
}

// The mode of the opened page comes from the "I-" of its line, not from the list on show:
// CurrentList is changed to 0 before the click, yet the page opens in mode 1. Afterwards IdMode is
// 0, taken from CurrentList, and not the 1 it had before the click.
TEST_F(RegenListsTest, AnInformationLockOpensInTheInformationMode) {
  core::state().CurrentList = 1;
  core::setIdType(1);
  writeRoute("07.inf", "07", "[sign0T]\r\nrl2=-1\r\n");
  list(1, {"07"});
  regen::mnuViewRegLock_Click();
  EXPECT_EQ(lockFileAtShow_, "I-07            0      2\r\n");

  regen::RegLockModel lock;
  lock.Form_Load();
  core::state().CurrentList = 0;
  ASSERT_TRUE(lock.lstRegenLock_Click(0));
  EXPECT_EQ(opened_, (std::vector<Opened>{{0, 2, 1, "07"}}));
  EXPECT_EQ(core::state().IdMode, 0);
}

TEST_F(RegenListsTest, OnlyATitleRowGivesAnEmptyLockList) {
  list(0, {});
  // A line left by an earlier listing. The new listing has to empty the file even though it has
  // nothing to write, or the window would show this old lock.
  writeFile(dataPath() / "REGLOCK.DAT", "0000000203      12      3\r\n");
  regen::mnuViewRegLock_Click();
  EXPECT_EQ(lockWindows_, 1);
  EXPECT_EQ(lockFileAtShow_, "");
  regen::RegLockModel lock;
  lock.Form_Load();
  EXPECT_TRUE(lock.lstRegenLock.isEmpty());
}

TEST_F(RegenListsTest, ALockFileThatCannotBeWrittenIsReportedAndNoListOpens) {
  // A directory under the file's name makes opening it for writing fail whatever rights the test
  // runs with, which removing write permission would not do for root.
  std::filesystem::create_directory(dataPath() / "REGLOCK.DAT");
  regen::mnuViewRegLock_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("DESTLIST.FRM/mnuViewRegLock : "))) << boxes_[0].text.toStdString();
  EXPECT_EQ(lockWindows_, 0);
}

TEST_F(RegenListsTest, ALogLineOpensItsPageInItsModeAndOneWithoutAFileOpensNothing) {
  writeRoute("07.inf", "07");
  writeFile(dataPath() / "REGENLOG.DAT",
            " 0000000203  12    3\r\n I-07        0    4\r\n 0000000777  0    1\r\n ../x        0    1\r\n");
  regen::RegenErrModel errors;
  errors.Form_Load();
  ASSERT_EQ(errors.lstRegenErr.size(), 4);
  EXPECT_EQ(errors.lstRegenErr[0], QStringLiteral(" 0000000203  12    3")) << "listed as it stands";
  // Mode 2 differs from the 0 and 1 of the two pages opened next, so finding 2 afterwards proves
  // that the mode was put back and not merely left alone.
  core::state().CurrentList = 2;

  errors.lstRegenErr_DblClick(0);
  errors.lstRegenErr_DblClick(1);
  EXPECT_EQ(opened_, (std::vector<Opened>{{12, 3, 0, "0000000203"}, {0, 4, 1, "07"}}));
  EXPECT_EQ(core::state().IdMode, 2);
  EXPECT_TRUE(boxes_.empty());

  for (int line : {2, 3}) {
    SCOPED_TRACE(line);
    boxes_.clear();
    errors.lstRegenErr_DblClick(line);
    EXPECT_EQ(opened_.size(), 2u);
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("No route file exists for this code.")});
    EXPECT_EQ(core::state().IdMode, 2) << "the list mode comes back after a failure too";
  }
  errors.Form_Unload();
  EXPECT_EQ(designer::DesignerStartPage(), 0);
}

// A click closes the clicked window after the new list has been written to the same file. That
// window must then not delete the file on its way out, while a window closed by the user must.
TEST_F(RegenListsTest, AClickInTheLockWindowLeavesTheNewListsFileAndTheCloseBoxDeletesIt) {
  regen::mnuViewRegLock_Click();
  {
    frmRegLock window;
    window.show();
    ASSERT_EQ(window.lstRegenLock->count(), 1);
    // The signal is emitted directly, so the test needs no mouse position and runs the slot before
    // the next line.
    emit window.lstRegenLock->itemClicked(window.lstRegenLock->item(0));
    EXPECT_EQ(opened_, (std::vector<Opened>{{12, 3, 0, "0000000203"}}));
    EXPECT_EQ(lockWindows_, 2);
    EXPECT_FALSE(window.isVisible()) << "the list of now is open in its place";
  }
  // Checked after the block, so that the window's destructor has run as well as its hiding.
  EXPECT_EQ(data("REGLOCK.DAT"), "0000000203      12      3\r\n") << "the window that closed keeps the new file";

  frmRegLock next;
  next.show();
  next.close();
  EXPECT_FALSE(exists(dataPath() / "REGLOCK.DAT"));
}

TEST_F(RegenListsTest, AFailureOpeningAPageIsReportedWithItsWindowsPlace) {
  writeFile(dataPath() / "REGENLOG.DAT", " 0000000203  12    3\r\n");
  writeFile(dataPath() / "REGLOCK.DAT", "0000000203      12      3\r\n");
  // The designer fails with a BASIC error. Each handler has to catch it, name its own place in the
  // box and still put the mode back to that of list 2.
  project::windowHooks().showDesigner = [] { throw basic::BasicError(7, QStringLiteral("Out of memory")); };
  core::state().CurrentList = 2;
  struct Case {
    const char* place;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"frmRegenErr/lstRegenErr_DblClick : ",
       [] {
         regen::RegenErrModel errors;
         errors.Form_Load();
         errors.lstRegenErr_DblClick(0);
       }},
      {"frmRegLock/lstRegenLock_Click : ",
       [] {
         regen::RegLockModel lock;
         lock.Form_Load();
         EXPECT_FALSE(lock.lstRegenLock_Click(0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    boxes_.clear();
    c.open();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("System error"));
    EXPECT_TRUE(boxes_[0].text.startsWith(QString::fromLatin1(c.place))) << boxes_[0].text.toStdString();
    EXPECT_EQ(core::state().IdMode, 2);
  }
  // Neither the failed click nor the model going out of scope touches the lock file; it is still
  // there for another try.
  EXPECT_EQ(lockWindows_, 0) << "nothing listed again after a failure";
  EXPECT_TRUE(exists(dataPath() / "REGLOCK.DAT"));
}

TEST_F(RegenListsTest, RegenErrorsOpensTheWindowOnlyForALogWithLines) {
  struct Case {
    const char* log;
    int windows;
  };
  // An empty log exists as a file but has no line, so the window must stay shut.
  const Case cases[] = {{"", 0}, {" 0000000203  12    3\r\n", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    writeFile(dataPath() / "REGENLOG.DAT", c.log);
    int windows = 0;
    QTimer closer;
    closer.setSingleShot(true);
    // The errors window is modal and holds the call until it is closed, so the closer has to be
    // queued beforehand and fires from the window's own event loop. With an empty log no such loop
    // runs, and the timer is destroyed unfired at the end of the round.
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        ++windows;
        w->close();
      }
    });
    closer.start(0);
    showRegenErrors(nullptr);
    EXPECT_EQ(windows, c.windows);
  }
}

}  // namespace
