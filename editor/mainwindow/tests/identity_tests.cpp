#include "identity.h"

#include "language.h"
#include "oskaproject.h"
#include "profile.h"
#include "routecodes.h"
#include "routemodel.h"
#include "test_support.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using IDENTIFY::AvlPrefix;
using IDENTIFY::CheckResult;
using IDENTIFY::CodeBoxes;
using IDENTIFY::CodeDialog;

// A data folder, the language texts and a reset route; the list is chosen
// per test.
class IdentityTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    auto& s = core::state();
    s.MaxSigns = 1;
    s.LastSignIndex = 0;
    s.MaxPages = 1;
    core::ResetRouteData();
    useList(0, false);
  }

  static void useList(int16_t list, bool routeCodeMode, int16_t digits = 2) {
    auto& s = core::state();
    s.CurrentList = list;
    s.MaxMsgIdDigits = digits;
    s.IdLength = list == 1 ? digits : 10;
    s.RouteColumnShown = routeCodeMode;
    s.DestColumnLength = routeCodeMode ? 4 : 10;
    core::setIdType(list);
  }

  fs::path routeFile(const QString& code) const { return basic::toPath(core::routeFileName(code)); }

  std::vector<QString> boxTexts() const {
    std::vector<QString> texts;
    for (const auto& b : boxes_) texts.push_back(b.text);
    return texts;
  }

  static std::string key(const fs::path& file, const char* section, const std::string& name) {
    return profile::readString(file, section, name).value_or("<none>");
  }
};

TEST_F(IdentityTest, KeyFilterPassesDigitsLettersAndBackspaceOnly) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {
      {'a', 'A'}, {'z', 'Z'}, {'Q', 'Q'}, {'0', '0'}, {'9', '9'}, {8, 8},
      {'-', 0},   {' ', 0},   {22, 0} /* Ctrl+V */,   {13, 0},    {0xE9, 0} /* é */, {'_', 0}};
  for (const auto& [in, out] : cases) EXPECT_EQ(IDENTIFY::codeKeyFilter(in), out) << in;
}

TEST_F(IdentityTest, BoxesAreNormalisedWhenLeft) {
  struct Case {
    int16_t list;
    bool routeMode;
    CodeDialog dialog;
    AvlPrefix prefix;
    QString in, out;
  };
  const std::vector<Case> cases = {
      {0, true, CodeDialog::NewDestination, AvlPrefix::Stop, " 7 ", "0007"},
      {0, false, CodeDialog::NewDestination, AvlPrefix::Stop, "ab12", "000000AB12"},
      {0, false, CodeDialog::NewDestination, AvlPrefix::Stop, "12345678901", "2345678901"},
      // The identifier dialog leaves an over-long code for its check to refuse.
      {0, false, CodeDialog::Identifier, AvlPrefix::Stop, "12345678901", "12345678901"},
      {1, false, CodeDialog::Identifier, AvlPrefix::Stop, "123", "23"},
      {1, false, CodeDialog::NewDestination, AvlPrefix::Stop, "5", "05"},
      {2, false, CodeDialog::NewDestination, AvlPrefix::Stop, "5", "ST00000005"},
      {2, false, CodeDialog::NewDestination, AvlPrefix::Preamble, "a5", "PR000000A5"},
      {2, false, CodeDialog::NewDestination, AvlPrefix::Other, "5", "0000000005"},
      {2, false, CodeDialog::Identifier, AvlPrefix::Preamble, "st5", "0000000ST5"},
  };
  for (const auto& c : cases) {
    useList(c.list, c.routeMode);
    EXPECT_EQ(IDENTIFY::msgIdBoxOnLeave(c.dialog, c.in, c.prefix), c.out) << c.list << " " << c.in.toStdString();
  }
  EXPECT_EQ(IDENTIFY::routeBoxOnLeave("12a"), "012A");
  EXPECT_EQ(IDENTIFY::routeBoxOnLeave("x12345"), "2345");
}

// The new-destination dialog's route box in the operator project mode:
// "0000" under the special missions' node, padded anywhere else.
TEST_F(IdentityTest, TheOperatorsSpecialMissionsTakeRouteZero) {
  struct Case {
    bool mode;
    const char* node;
    QString in, out, shown;
  };
  const Case cases[] = {
      {false, "MissionsSpéciales", "12a", "012A", "12A"},
      {true, "MissionsSpéciales", "12a", "0000", ""},
      {true, "LignesSpéciales", "12a", "012A", "12A"},
      {true, "centre0", "1020", "1020", "1020"},
  };
  for (const Case& c : cases) {
    core::state().OskaMode = c.mode;
    oska::state().selectedKey = QString::fromUtf8(c.node);
    const QString box = IDENTIFY::newRouteBoxOnLeave(c.in);
    EXPECT_EQ(box, c.out) << c.node;
    EXPECT_EQ(IDENTIFY::withoutLeadingZeros(box), c.shown) << c.node;
  }
  oska::state() = oska::ProjectState{};
}

// The identifier dialog's check on a new entry (no route file before it).
TEST_F(IdentityTest, CheckComposesOrRefusesTheCode) {
  struct Case {
    int16_t list;
    bool routeMode;
    QString route, msgId;
    QString message;  // empty: accepted
    QString routeAfter, msgIdAfter, id;
  };
  const QString zero = "This code is not allowed: a code cannot be zero.";
  const QString invalid = "This is not a valid code for this list.";
  const std::vector<Case> cases = {
      {0, true, "12a", "7", "", "012A", "0007", "00012A0007"},
      {0, true, "0000", "0000", zero, "0000", "0000", ""},
      // Cut to four characters the route is all zeros.
      {0, true, "10000", "0000", zero, "0000", "0000", ""},
      {0, true, "1-2", "7", invalid, "01-2", "0007", ""},
      {2, false, "", "AB00000000", zero, "", "AB00000000", ""},
      {2, false, "", "ST00000123", "", "", "ST00000123", "ST00000123"},
      {1, false, "", "123", "", "", "23", "23"},
      {1, false, "", "5", "", "", "05", "05"},
      {1, false, "", "100", zero, "", "00", ""},
      {0, false, "", "12345678901", "The code can have only 10 characters.", "", "12345678901", ""},
      {0, false, "", "ab12", "", "", "000000AB12", "000000AB12"},
      {0, false, "", "   ", zero, "", "   ", ""},
      // Both boxes blank in route-code mode: refused before any padding.
      {0, true, " ", "", zero, " ", "", ""},
  };
  for (const auto& c : cases) {
    useList(c.list, c.routeMode);
    core::state().CurrentId.clear();
    boxes_.clear();
    CodeBoxes boxes{c.route, c.msgId};
    const CheckResult r = IDENTIFY::updateDriverMsgs(boxes, QString(), 1, "DRIVER");
    const std::string name = c.route.toStdString() + "/" + c.msgId.toStdString();
    if (c.message.isEmpty()) {
      EXPECT_EQ(r, CheckResult::Accepted) << name;
      EXPECT_TRUE(boxes_.empty()) << name;
      EXPECT_EQ(key(routeFile(c.id), "setup", "id"), c.id.toStdString()) << name;
    } else {
      EXPECT_EQ(r, CheckResult::Refused) << name;
      EXPECT_EQ(boxTexts(), std::vector<QString>{c.message}) << name;
    }
    EXPECT_EQ(boxes.route, c.routeAfter) << name;
    EXPECT_EQ(boxes.msgId, c.msgIdAfter) << name;
    EXPECT_EQ(core::state().CurrentId, c.id) << name;
  }
  // A refusal, not a trapped failure: nothing reaches the error log.
  EXPECT_FALSE(exists(settingsPath() / "ERRLOG.DAT"));
}

TEST_F(IdentityTest, CodeOfAnExistingFileInAnyCaseIsRefusedAndNothingMoves) {
  for (const std::string other : {"00001200.02r", "00001200.02R"}) {
    fs::remove_all(dataPath());
    fs::create_directories(dataPath());
    writeFile(dataPath() / "00001200.01r", "[setup]\r\nid=0000120001\r\n");
    writeFile(dataPath() / other, "other");
    core::state().CurrentId = "0000120001";
    boxes_.clear();
    CodeBoxes boxes{"", "0000120002"};
    EXPECT_EQ(IDENTIFY::updateDriverMsgs(boxes, "0000120001", 1, ""), CheckResult::Refused) << other;
    EXPECT_EQ(boxTexts(), std::vector<QString>{"An entry with this code exists already."});
    EXPECT_EQ(readFile(dataPath() / "00001200.01r"), "[setup]\r\nid=0000120001\r\n");
    EXPECT_EQ(readFile(dataPath() / other), "other");
    EXPECT_EQ(core::state().CurrentId, "0000120001");
  }
}

TEST_F(IdentityTest, ChangedCodeMovesTheRouteFileAndWritesItsId) {
  writeFile(dataPath() / "00001200.01r", "[setup]\r\nid=0000120001\r\n[sign0]\r\nx=1\r\n");
  core::state().CurrentId = "0000120001";
  CodeBoxes boxes{"", "120003"};
  ASSERT_EQ(IDENTIFY::updateDriverMsgs(boxes, "0000120001", 1, "CITY"), CheckResult::Accepted);
  EXPECT_FALSE(exists(dataPath() / "00001200.01r"));
  const fs::path moved = dataPath() / "00001200.03r";
  EXPECT_EQ(key(moved, "setup", "id"), "0000120003");
  EXPECT_EQ(key(moved, "sign0", "x"), "1");
  EXPECT_EQ(key(moved, "driver", "d1"), "CITY");
  EXPECT_EQ(core::state().CurrentId, "0000120003");
}

TEST_F(IdentityTest, UnchangedCodeSkipsTheTestsAndTheRename) {
  // The file's name in another case, and a code this list would not accept:
  // an unchanged code is taken as it stands.
  useList(0, true);
  writeFile(dataPath() / "00R00100.42R", "[setup]\r\nid=00R0010042\r\n");
  core::state().CurrentId = "00R0010042";
  CodeBoxes boxes{"R001", "0042"};
  ASSERT_EQ(IDENTIFY::updateDriverMsgs(boxes, "00R0010042", 1, "HARBOUR"), CheckResult::Accepted);
  EXPECT_EQ(key(dataPath() / "00R00100.42R", "setup", "id"), "00R0010042");
  EXPECT_EQ(key(dataPath() / "00R00100.42R", "driver", "d1"), "HARBOUR");
  EXPECT_FALSE(exists(dataPath() / "00R00100.42r"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(IdentityTest, BlankDriverPagesAreTakenOutAndStaleKeysRemoved) {
  std::string stale = "[setup]\r\nid=0000120001\r\n[driver]\r\n";
  for (int k = 1; k <= 16; ++k) stale += "d" + std::to_string(k) + "=OLD\r\n";
  writeFile(dataPath() / "00001200.01r", stale);
  auto& pages = core::routeModel().DriverPages;
  pages(2) = "";
  pages(3) = "  ";
  pages(4) = "B";
  CodeBoxes boxes{"", "0000120001"};
  ASSERT_EQ(IDENTIFY::updateDriverMsgs(boxes, "0000120001", 1, "A"), CheckResult::Accepted);
  const fs::path file = dataPath() / "00001200.01r";
  EXPECT_EQ(key(file, "driver", "d1"), "A");
  EXPECT_EQ(key(file, "driver", "d2"), "B");
  for (int k = 3; k <= 16; ++k) EXPECT_EQ(key(file, "driver", "d" + std::to_string(k)), "<none>") << k;
  EXPECT_EQ(pages(1).text().trimmed(), "A");
  EXPECT_EQ(pages(2).text().trimmed(), "B");
  for (int k = 3; k <= 14; ++k) EXPECT_EQ(pages(k).text(), core::unfilledDriverPage()) << k;
  for (int k = 15; k <= 16; ++k) EXPECT_EQ(pages(k).text(), QString(32, u' ')) << k;
}

TEST_F(IdentityTest, FailingWriteMovesTheFileBackAndKeepsTheOldCode) {
  const std::string original = "[setup]\r\nid=0000120001\r\n[driver]\r\nd1=OLD\r\n";
  writeFile(dataPath() / "00001200.01r", original);
  core::state().CurrentId = "0000120001";
  const QString before = core::routeModel().DriverPages(1).text();
  CodeBoxes boxes{"", "0000120002"};
  // A line break cannot be stored in a profile value: the page write fails
  // after the id has been written.
  EXPECT_EQ(IDENTIFY::updateDriverMsgs(boxes, "0000120001", 1, "A\r\nB"), CheckResult::Failed);
  EXPECT_FALSE(exists(dataPath() / "00001200.02r"));
  EXPECT_EQ(readFile(dataPath() / "00001200.01r"), original);
  EXPECT_EQ(core::state().CurrentId, "0000120001");
  EXPECT_EQ(core::routeModel().DriverPages(1).text(), before);
  EXPECT_NE(readFile(settingsPath() / "ERRLOG.DAT").find("IDENTIFY/updateDriverMsgs : "), std::string::npos);
}

TEST_F(IdentityTest, NewDestinationCheckPadsTheBoxesAndWritesNothing) {
  useList(2, false);
  CodeBoxes boxes{"", "5"};
  ASSERT_EQ(IDENTIFY::updateDriverMsgs2(boxes, QString(), AvlPrefix::Preamble), CheckResult::Accepted);
  EXPECT_EQ(boxes.msgId, "PR00000005");
  EXPECT_EQ(core::state().CurrentId, "PR00000005");
  EXPECT_TRUE(fs::is_empty(dataPath()));
}

// The identifier dialog's logic, driven as its window would.
class IdentifierTest : public IdentityTest {
 protected:
  void SetUp() override {
    IdentityTest::SetUp();
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
  }
  void TearDown() override {
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    IdentityTest::TearDown();
  }
  IDENTIFY::IdentifierDialog dialog;
};

TEST_F(IdentifierTest, RouteCodeModeSplitsTheCodeAndOkWithItUnchangedKeepsTheFile) {
  useList(0, true);
  writeFile(dataPath() / "00R00100.42r", "[setup]\r\nid=00R0010042\r\n");
  core::state().CurrentId = "00R0010042";
  core::routeModel().DriverPages(1) = "HARBOUR";
  const auto w = dialog.load(QString());
  EXPECT_TRUE(w.routeVisible);
  EXPECT_EQ(w.routeText, "R001");
  EXPECT_EQ(w.msgIdText, "0042");
  EXPECT_EQ(w.msgIdMaxLength, 4);
  EXPECT_EQ(w.msgIdLeft, 1345);
  EXPECT_EQ(w.driverText, "HARBOUR");
  EXPECT_EQ(w.caption, "Edit Route Code and Name");
  CodeBoxes boxes{w.routeText, w.msgIdText};
  ASSERT_TRUE(dialog.ok(boxes, w.driverText));
  EXPECT_EQ(key(dataPath() / "00R00100.42r", "driver", "d1"), "HARBOUR");
  const auto& f = IDENTIFY::dialogFlags();
  EXPECT_EQ(f.DriverPageIndex, 1);
  EXPECT_EQ(f.DriverPageCount, 1);
  EXPECT_FALSE(bool(f.EditSignsRequested));
  EXPECT_FALSE(bool(core::state().DialogCancelled));
}

TEST_F(IdentifierTest, InformationListHasNoRouteBox) {
  useList(1, false);
  core::state().CurrentId = "05";
  const auto w = dialog.load(QString());
  EXPECT_FALSE(w.routeVisible);
  EXPECT_EQ(w.msgIdText, "05");
  EXPECT_EQ(w.msgIdWidth, 2295);
  EXPECT_EQ(w.msgIdLeft, 120);
  EXPECT_EQ(w.msgIdMaxLength, core::state().MaxDrvLen);
  EXPECT_EQ(w.caption, "Edit Information Code");
  EXPECT_EQ(dialog.initialId(), "05");
}

TEST_F(IdentifierTest, CopyModeStartsEmptyAndRefusesTheCopiedCode) {
  writeFile(dataPath() / "00001200.01r", "[setup]\r\nid=0000120001\r\n");
  auto& f = IDENTIFY::dialogFlags();
  f.CopyRouteMode = true;
  f.CopyDriverMsg = "CITY";
  const auto w = dialog.load("0000120001");
  EXPECT_EQ(w.msgIdText, "");
  EXPECT_EQ(w.driverText, "CITY");
  EXPECT_FALSE(w.pagesEnabled);
  EXPECT_FALSE(w.editSignsVisible);
  EXPECT_EQ(w.caption, "Save Route As");
  EXPECT_EQ(core::state().CurrentId, "0000120001");
  CodeBoxes boxes{"", "0000120001"};
  EXPECT_FALSE(dialog.ok(boxes, w.driverText));
  EXPECT_EQ(boxTexts(), std::vector<QString>{"An entry with this code exists already."});
}

TEST_F(IdentifierTest, PageStepsStoreThePagesAndOkWritesTheNonEmptyOnes) {
  writeFile(dataPath() / "00001200.01r", "[setup]\r\nid=0000120001\r\n");
  core::state().CurrentId = "0000120001";
  const auto w = dialog.load(QString());
  EXPECT_FALSE(dialog.previousPage("A").moved);  // page 1
  EXPECT_FALSE(dialog.nextPage("   ").moved);    // an empty page
  EXPECT_TRUE(dialog.nextPage("A").moved);
  const auto third = dialog.nextPage("B");
  EXPECT_EQ(third.page, 3);
  EXPECT_EQ(third.text, "");  // an unset page shows empty
  const auto second = dialog.previousPage("C");
  EXPECT_EQ(second.page, 2);
  EXPECT_EQ(second.text, "B");
  CodeBoxes boxes{"", w.msgIdText};
  ASSERT_TRUE(dialog.ok(boxes, ""));
  const fs::path file = dataPath() / "00001200.01r";
  EXPECT_EQ(key(file, "driver", "d1"), "A");
  EXPECT_EQ(key(file, "driver", "d2"), "C");
  EXPECT_EQ(key(file, "driver", "d3"), "<none>");
  EXPECT_EQ(IDENTIFY::dialogFlags().DriverPageCount, 2);
}

TEST_F(IdentifierTest, NextPageOnTheLastPageStoresItAndStays) {
  dialog.load(QString());
  for (int k = 1; k < 16; ++k) ASSERT_TRUE(dialog.nextPage(QString("P%1").arg(k)).moved);
  const auto last = dialog.nextPage("LAST");
  EXPECT_FALSE(last.moved);
  EXPECT_EQ(last.page, 16);
  EXPECT_EQ(core::routeModel().DriverPages(16).text().trimmed(), "LAST");
}

TEST_F(IdentifierTest, CancelLeavesTheFileButKeepsThePagesChanged) {
  const std::string original = "[setup]\r\nid=0000120001\r\n";
  writeFile(dataPath() / "00001200.01r", original);
  core::state().CurrentId = "0000120001";
  IDENTIFY::dialogFlags().EditSignsRequested = true;
  dialog.load(QString());
  dialog.nextPage("NEW");
  dialog.cancel();
  EXPECT_TRUE(bool(core::state().DialogCancelled));
  EXPECT_TRUE(bool(IDENTIFY::dialogFlags().EditSignsRequested));
  EXPECT_EQ(readFile(dataPath() / "00001200.01r"), original);
  EXPECT_EQ(core::routeModel().DriverPages(1).text().trimmed(), "NEW");
}

TEST_F(IdentifierTest, EditSignsAsksForTheDesigner) {
  core::state().CurrentId = "0000120001";
  writeFile(dataPath() / "00001200.01r", "[setup]\r\nid=0000120001\r\n");
  const auto w = dialog.load(QString());
  CodeBoxes boxes{"", w.msgIdText};
  ASSERT_TRUE(dialog.editSigns(boxes, ""));
  EXPECT_TRUE(bool(IDENTIFY::dialogFlags().EditSignsRequested));
  EXPECT_FALSE(bool(core::state().DialogCancelled));
}

}  // namespace
