// Insert Code, Delete Code and Copy on copies of the demo project whose
// route files the tests lay out: each file carries its first code in its
// driver's page, so a test can tell where every file went.
#include "codeops.h"

#include "entrycommands.h"
#include "frmDestList.h"
#include "identity.h"
#include "lists_fixture.h"
#include "menubar.h"
#include "menus.h"
#include "profile.h"
#include "routecodes.h"
#include "wiring.h"

#include <QAction>
#include <QDialog>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CodeOpsTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    entry::windows() = entry::defaultWindows(nullptr);
  }
  void TearDown() override {
    entry::windows() = entry::defaultWindows(nullptr);
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    menus::commands() = menus::Commands{};
    ListsTest::TearDown();
  }

  // The files of `list` (0 the Destination list's route files, 1 the
  // Information list's) replaced by small ones of these codes, then the demo
  // opened with that list shown and nothing selected.
  void openWith(const std::vector<QString>& codes, int list = 0) {
    for (const auto& e : fs::directory_iterator(demo_)) {
      if (list == 0 && isRouteFile(e.path())) fs::remove(e.path());
      if (list == 1 && e.path().extension() == ".inf") fs::remove(e.path());
    }
    for (const QString& code : codes) writeRoute(code);
    openDemo();
    destlists::opDestInfo_Click(list);
    project::SelectGridRow(list, 0);
    core::state().Modified = basic::False;
    profile::writeString(demo_ / "demo.cor", "System", "Modified", "False");
    boxes_.clear();
  }
  void writeRoute(const QString& code) {
    core::state().IdMode = int16_t(code.size() == 2 ? 1 : 0);
    writeFile(file(code), "[setup]\r\nversion=3.3  \r\nid=" + code.toStdString() + "\r\n[driver]\r\nd1=ROUTE " +
                              code.toStdString() + "\r\n");
  }
  fs::path file(const QString& code) const { return demo_ / basic::toPath(core::routeFileName(code)).filename(); }
  // "????????.??r" in any case.
  static bool isRouteFile(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.size() == 12 && name[8] == '.' && (name[11] == 'r' || name[11] == 'R');
  }

  // Every file of the list shown (route files, or the Information list's
  // files): its name, its id and the code it was made for.
  struct Entry {
    std::string name, id, madeFor;
    bool operator==(const Entry&) const = default;
    friend void PrintTo(const Entry& e, std::ostream* os) { *os << e.name << " id=" << e.id << " for " << e.madeFor; }
  };
  std::vector<Entry> files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(demo_))
      if (core::state().CurrentList == 1 ? e.path().extension() == ".inf" : isRouteFile(e.path()))
        names.insert(e.path().filename().string());
    std::vector<Entry> out;
    for (const std::string& n : names) {
      const std::string d1 = profile::readString(demo_ / n, "driver", "d1").value_or("");
      out.push_back({n, profile::readString(demo_ / n, "setup", "id").value_or("<none>"),
                     d1.rfind("ROUTE ", 0) == 0 ? d1.substr(6) : d1});
    }
    return out;
  }
  static Entry moved(const std::string& name, const std::string& id, const std::string& madeFor) {
    return {name, id, madeFor};
  }

  void selectCode(const QString& code) {
    const auto codes = column(core::state().CurrentList, 0);
    for (size_t i = 0; i < codes.size(); ++i)
      if (codes[i] == code) project::SelectGridRow(core::state().CurrentList, int(i) + 1);
  }
  std::vector<QString> codes() const { return column(core::state().CurrentList, 0); }
  std::string modifiedKey() const {
    return profile::readString(demo_ / "demo.cor", "System", "Modified").value_or("<none>");
  }

  // Yes/No boxes answered `answer`; every box's text kept in `asked_`.
  void answer(ui::Result yesNo) {
    ui::setMessageBoxAnswerer([this, yesNo](const ui::MessageBoxRequest& r) {
      asked_.push_back(r.text);
      boxes_.push_back(r);
      return r.buttons == ui::Buttons::YesNo ? yesNo : ui::Result::Ok;
    });
  }

  std::vector<QString> asked_;
};

const std::vector<QString> kRun = {"0000000005", "0000000006", "0000000007", "0000000009"};

TEST_F(CodeOpsTest, RowCodesAndTheRunOfConsecutiveCodes) {
  auto& s = core::state();
  s.CurrentList = 0;
  s.IdLength = 10;
  makeList(0, {{"0000000005 ", ""}, {"0000000006xx", ""}, {"", ""}, {"2147483647", ""}, {"2147483648", ""},
               {"2147483649", ""}, {"2147483651", ""}, {"9999999999", ""}});
  EXPECT_EQ(codeops::GetRowCode(1), "0000000005");
  EXPECT_EQ(codeops::GetRowCode(2), "0000000006");
  EXPECT_EQ(codeops::GetRowCode(0), "");
  EXPECT_EQ(codeops::GetRowCode(9), "");
  // An empty code passes the digit test, a letter anywhere fails it.
  EXPECT_TRUE(codeops::AllCodesNumeric());

  struct Case {
    int selected, last;
  };
  // 5 and 6 run; the empty code breaks the run; values above 2^31 run; the
  // last row ends its run.
  for (const Case& c : {Case{1, 2}, Case{2, 2}, Case{3, 3}, Case{4, 6}, Case{5, 6}, Case{7, 7}, Case{8, 8}}) {
    SCOPED_TRACE(c.selected);
    project::SelectGridRow(0, c.selected);
    EXPECT_EQ(codeops::LastConsecutiveRow(), c.last);
  }
  list(0).rows[1].cells[0] = "000000000A";
  EXPECT_FALSE(codeops::AllCodesNumeric());
}

TEST_F(CodeOpsTest, InsertMovesTheRunUpHighestFirstAndFreesTheSelectedCode) {
  openWith(kRun);
  selectCode("0000000005");
  const codeops::ShiftPlan plan = codeops::planShift(1);
  std::vector<std::pair<QString, QString>> order;
  for (const codeops::CodeMove& m : plan.moves) order.emplace_back(m.from, m.to);
  EXPECT_EQ(order, (std::vector<std::pair<QString, QString>>{
                       {"0000000007", "0000000008"}, {"0000000006", "0000000007"}, {"0000000005", "0000000006"}}));

  answer(ui::Result::Yes);
  codeops::mnuRouteInsert_Click();

  EXPECT_EQ(asked_, std::vector<QString>{"Are you sure? The codes that follow this entry will be renumbered."});
  EXPECT_EQ(files(), (std::vector<Entry>{moved("00000000.06r", "0000000006", "0000000005"),
                                         moved("00000000.07r", "0000000007", "0000000006"),
                                         moved("00000000.08r", "0000000008", "0000000007"),
                                         moved("00000000.09r", "0000000009", "0000000009")}));
  EXPECT_EQ(codes(), (std::vector<QString>{"0000000006", "0000000007", "0000000008", "0000000009"}));
  EXPECT_EQ(list(0).selectedRow, 1);
  EXPECT_TRUE(bool(core::state().Modified));
  EXPECT_EQ(modifiedKey(), "True");
}

TEST_F(CodeOpsTest, InsertDeclinedChangesNothing) {
  openWith(kRun);
  selectCode("0000000005");
  const auto before = files();
  answer(ui::Result::No);
  codeops::mnuRouteInsert_Click();
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(files(), before);
  EXPECT_FALSE(bool(core::state().Modified));
}

TEST_F(CodeOpsTest, DeleteRemovesTheEntryAndMovesTheRunDownLowestFirst) {
  openWith(kRun);
  selectCode("0000000005");
  const codeops::ShiftPlan plan = codeops::planShift(-1);
  EXPECT_EQ(plan.deleted, "0000000005");
  ASSERT_EQ(plan.moves.size(), 2u);
  EXPECT_EQ(plan.moves[0].from, "0000000006");
  EXPECT_EQ(plan.moves[1].from, "0000000007");

  answer(ui::Result::Yes);
  codeops::mnuDeleteCode_Click();

  EXPECT_EQ(asked_, std::vector<QString>{"Are you sure? The codes that follow this entry will be renumbered."});
  EXPECT_EQ(files(), (std::vector<Entry>{moved("00000000.05r", "0000000005", "0000000006"),
                                         moved("00000000.06r", "0000000006", "0000000007"),
                                         moved("00000000.09r", "0000000009", "0000000009")}));
  EXPECT_EQ(codes(), (std::vector<QString>{"0000000005", "0000000006", "0000000009"}));
}

// Declining the question leaves everything but the modified mark.
TEST_F(CodeOpsTest, DeleteDeclinedOnlyMarksTheProjectModified) {
  openWith(kRun);
  selectCode("0000000006");
  const auto before = files();
  answer(ui::Result::No);
  codeops::InsertCode_DeleteCode(-1);
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(files(), before);
  EXPECT_EQ(codes(), kRun);
  EXPECT_TRUE(bool(core::state().Modified));
  EXPECT_EQ(modifiedKey(), "True");
}

TEST_F(CodeOpsTest, TheLastRowMovesAloneAndDeletingItMovesNothing) {
  openWith(kRun);
  selectCode("0000000009");
  answer(ui::Result::Yes);
  codeops::InsertCode_DeleteCode(1);
  EXPECT_EQ(codes(), (std::vector<QString>{"0000000005", "0000000006", "0000000007", "0000000010"}));
  EXPECT_EQ(files().back(), moved("00000000.10r", "0000000010", "0000000009"));

  selectCode("0000000010");
  codeops::InsertCode_DeleteCode(-1);
  EXPECT_EQ(codes(), (std::vector<QString>{"0000000005", "0000000006", "0000000007"}));
  EXPECT_EQ(files().size(), 3u);
  EXPECT_EQ(files().back(), moved("00000000.07r", "0000000007", "0000000007"));
}

// A refused shift shows its message and changes nothing: no file, no row,
// no modified mark, and Delete deletes nothing.
TEST_F(CodeOpsTest, RefusedShiftsChangeNothing) {
  struct Case {
    const char* name;
    std::vector<QString> codes;
    int list;
    QString selected;  // empty: the title row
    int16_t direction;
    QString message;
    std::function<void(const fs::path&)> afterOpening;
  };
  const std::vector<Case> cases = {
      {"a run reaching the top", {"9999999997", "9999999998", "9999999999"}, 0, "9999999998", 1,
       "The code 9999999999 cannot be moved any further. No code was moved.", {}},
      {"a one after the deleted zero", {"0000000000", "0000000001", "0000000002"}, 0, "0000000000", -1,
       "The code 0000000001 cannot be moved any further. No code was moved.", {}},
      {"Information 99 raised", {"97", "98", "99"}, 1, "98", 1,
       "The code 99 cannot be moved any further. No code was moved.", {}},
      {"Information 01 lowered", {"00", "01", "02"}, 1, "00", -1,
       "The code 01 cannot be moved any further. No code was moved.", {}},
      {"a letter, raising", {"0000000005", "00000000A6"}, 0, "0000000005", 1,
       "Every code in this list must be made of digits only.", {}},
      {"a letter, lowering", {"0000000005", "00000000A6"}, 0, "0000000005", -1,
       "Every code in this list must be made of digits only.", {}},
      {"no code selected", kRun, 0, "", 1, "Every code in this list must be made of digits only.", {}},
      {"the target on disk in another case", {"0000000005", "0000000006"}, 0, "0000000005", 1,
       "A route file for code 0000000007 exists already. No code was moved.",
       [](const fs::path& demo) { writeFile(demo / "00000000.07R", "[setup]\r\nid=0000000007\r\n"); }},
      {"a source file missing", kRun, 0, "0000000005", 1,
       "The route file of code 0000000006 is missing. No code was moved.",
       [](const fs::path& demo) { fs::remove(demo / "00000000.06r"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openWith(c.codes, c.list);
    if (c.afterOpening) c.afterOpening(demo_);
    if (!c.selected.isEmpty()) selectCode(c.selected);
    const auto before = files();
    asked_.clear();
    answer(ui::Result::Yes);
    codeops::InsertCode_DeleteCode(c.direction);
    EXPECT_EQ(asked_, std::vector<QString>{c.message});
    EXPECT_EQ(files(), before);
    EXPECT_EQ(codes(), c.codes);
    EXPECT_FALSE(bool(core::state().Modified));
    EXPECT_EQ(modifiedKey(), "False");
  }
}

// A code below a run that ends at the top moves down like any other.
TEST_F(CodeOpsTest, DeletingBeforeARunAtTheTopLowersIt) {
  openWith({"9999999997", "9999999998", "9999999999"});
  selectCode("9999999997");
  answer(ui::Result::Yes);
  codeops::InsertCode_DeleteCode(-1);
  EXPECT_EQ(codes(), (std::vector<QString>{"9999999997", "9999999998"}));
  EXPECT_EQ(files().back(), moved("99999999.98r", "9999999998", "9999999999"));
}

// A move that fails half way (here the [setup] id write, after its rename)
// is undone and ends the shift with a report; the move before it stays.
TEST_F(CodeOpsTest, AFailedMoveIsUndoneAndTheMovesBeforeItStay) {
  openWith(kRun);
  selectCode("0000000005");
  answer(ui::Result::Yes);
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  bool limited = false;
  // The first move's row change: from now on no file may grow past 16 bytes.
  project::setListObserver([&](int) {
    if (limited) return;
    struct rlimit small = old;
    small.rlim_cur = 16;
    limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  });
  codeops::InsertCode_DeleteCode(1);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  project::setListObserver({});

  ASSERT_TRUE(limited);
  EXPECT_EQ(files(), (std::vector<Entry>{moved("00000000.05r", "0000000005", "0000000005"),
                                         moved("00000000.06r", "0000000006", "0000000006"),
                                         moved("00000000.08r", "0000000008", "0000000007"),
                                         moved("00000000.09r", "0000000009", "0000000009")}));
  EXPECT_EQ(codes(), (std::vector<QString>{"0000000005", "0000000006", "0000000008", "0000000009"}));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_TRUE(asked_[0].startsWith("DESTLIST/InsertCode_DeleteCode :  75")) << asked_[0].toStdString();
}

// Route > Copy: New in copy mode through the identifier dialog's own logic.
class CopyTest : public CodeOpsTest {
 protected:
  // The identifier dialog tried with each typed code in turn until one is
  // accepted; Cancel when none is.
  void identifierTyping(std::vector<QString> typed) {
    entry::windows().showIdentifier = [this, typed](const QString& code) {
      shownFor_.push_back(code);
      driverShown_ = IDENTIFY::dialogFlags().CopyDriverMsg;
      IDENTIFY::IdentifierDialog dialog;
      const IDENTIFY::IdentifierSetup setup = dialog.load(code);
      for (const QString& t : typed) {
        IDENTIFY::CodeBoxes boxes{setup.routeText, t};
        if (dialog.ok(boxes, setup.driverText)) return int(QDialog::Accepted);
      }
      dialog.cancel();
      return int(QDialog::Rejected);
    };
  }
  std::vector<QString> shownFor_;
  QString driverShown_;
};

TEST_F(CopyTest, TheCopyIsTheSourceByteForByteButItsId) {
  openDemo();
  destlists::opDestInfo_Click(0);
  selectCode("0000340001");
  const std::string source = readFile(demo_ / "00003400.01r");
  identifierTyping({"0000340001", "77"});
  codeops::mnuCopyRoute_Click();

  EXPECT_EQ(shownFor_, std::vector<QString>{"0000340001"});
  EXPECT_EQ(driverShown_, QString::fromStdString(profile::readString(demo_ / "00003400.01r", "driver", "d1").value()));
  // The source's own code first: refused, the dialog stays.
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_[0].text, "An entry with this code exists already.");
  const fs::path copy = demo_ / "00000000.77r";
  ASSERT_TRUE(exists(copy));
  std::string expected = source;
  const std::string id = "id=0000340001";
  expected.replace(expected.find(id), id.size(), "id=0000000077");
  EXPECT_EQ(readFile(copy), expected);
  EXPECT_EQ(readFile(demo_ / "00003400.01r"), source);
  EXPECT_EQ(list(0).rows[size_t(list(0).selectedRow - 1)].cells.value(0), "0000000077");
  EXPECT_FALSE(bool(IDENTIFY::dialogFlags().CopyRouteMode));
  EXPECT_TRUE(bool(core::state().Modified));
}

TEST_F(CopyTest, CancelledMissingOrUnselectedCopiesNothing) {
  openDemo();
  destlists::opDestInfo_Click(0);
  const size_t rows = list(0).rows.size();
  const auto countFiles = [&] { return std::distance(fs::directory_iterator(demo_), fs::directory_iterator()); };
  const auto before = countFiles();

  // Cancelled in the identifier dialog.
  selectCode("0000120002");
  identifierTyping({});
  codeops::mnuCopyRoute_Click();
  EXPECT_EQ(shownFor_.size(), 1u);
  EXPECT_FALSE(bool(IDENTIFY::dialogFlags().CopyRouteMode));

  // The source's route file missing: no dialog, no message.
  fs::remove(demo_ / "00005600.01r");
  selectCode("0000560001");
  codeops::mnuCopyRoute_Click();
  EXPECT_EQ(shownFor_.size(), 1u);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(list(0).rows.size(), rows);
  EXPECT_EQ(countFiles(), before - 1);

  // The title row selected, then an empty list.
  project::SelectGridRow(0, 0);
  codeops::mnuCopyRoute_Click();
  destlists::opDestInfo_Click(2);
  codeops::mnuCopyRoute_Click();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, "Select a destination in the list first.");
  EXPECT_EQ(boxes_[1].text, "There are no entries in this list.");
  EXPECT_EQ(shownFor_.size(), 1u);
}

// The copy fails (the source went while the dialog was open): reported,
// and the file the dialog wrote for the new code stays.
TEST_F(CopyTest, AFailedCopyKeepsTheDialogsFile) {
  openDemo();
  destlists::opDestInfo_Click(0);
  selectCode("0000120002");
  identifierTyping({"77"});
  const auto accept = entry::windows().showIdentifier;
  entry::windows().showIdentifier = [&](const QString& code) {
    const int result = accept(code);
    fs::remove(demo_ / "00001200.02r");
    return result;
  };
  codeops::mnuCopyRoute_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("Destlist/mnuCopyRoute_Click :  53")) << boxes_[0].text.toStdString();
  const fs::path dialogs = demo_ / "00000000.77r";
  ASSERT_TRUE(exists(dialogs));
  EXPECT_EQ(profile::readString(dialogs, "setup", "id").value_or(""), "0000000077");
  EXPECT_EQ(profile::readString(dialogs, "driver", "d1").value_or(""), driverShown_.toStdString());
  EXPECT_FALSE(bool(IDENTIFY::dialogFlags().CopyRouteMode));
}

// The main window's Route menu runs the operations once wired.
TEST_F(CodeOpsTest, WiredRouteMenuRunsTheOperations) {
  frmDestList window;
  wiring::wireEntryCommands(&window);
  wiring::wireCodeCommands(&window);
  openWith(kRun);
  window.menuBarUi()->UpdateMenus(true);
  menus::MainMenusUi& ui = *window.menuBarUi();
  for (menus::Item item : {menus::mnuCopyRoute, menus::mnuRouteInsert, menus::mnuDeleteCode})
    EXPECT_TRUE(ui.action(item)->isEnabled()) << menus::info(item).name;

  selectCode("0000000007");
  answer(ui::Result::Yes);
  ui.action(menus::mnuRouteInsert)->trigger();
  EXPECT_EQ(codes(), (std::vector<QString>{"0000000005", "0000000006", "0000000008", "0000000009"}));
  selectCode("0000000008");
  ui.action(menus::mnuDeleteCode)->trigger();
  EXPECT_EQ(codes(), (std::vector<QString>{"0000000005", "0000000006", "0000000008"}));
  EXPECT_EQ(asked_.size(), 2u);

  // Out To Return reads conv2, Translate conv1 (absent here: nothing).
  const fs::path fonts = fs::path(binFolder().toStdString()) / "brimsel.fdb";
  writeTibroIni("[setup]\r\nmaxsigns=16\r\nFontFile=" + fonts.string() + "\r\n[convert]\r\nconv2=MOD,1,1,SWAP,1,3\r\n");
  ui.action(menus::mnuConvertAction1)->trigger();
  EXPECT_FALSE(exists(demo_ / "00000000.09r"));
  ui.action(menus::mnuConvertAction2)->trigger();
  EXPECT_EQ(profile::readString(demo_ / "00000000.09r", "setup", "id").value_or("<none>"), "0000000009");
  EXPECT_EQ(asked_.size(), 2u) << asked_.back().toStdString();
}

}  // namespace
