/*
 * Writes small route and information files into the data folder, runs project::LoadLists over them
 * and compares what codeLists() then holds. What the load depends on (CurrentList, the console
 * parameters, the information file pattern) is set in core::state() beforehand, because LoadLists
 * takes no arguments. The outcome is read from the rows of the three lists, the message boxes and
 * ListsLoaded.
 */
#include "project_fixture.h"

#include "codelists.h"
#include "windowhooks.h"

namespace {

using project::codeLists;

class CodeListsTest : public ProjectTest {
 protected:
  // The id goes in as given, so a test can pad it, make it too long or let it contradict the file
  // name. The same text serves for .inf files.
  void route(const std::string& name, const std::string& id, const std::string& d1 = "",
             const std::string& d2 = "") {
    writeFile(dataPath() / name, "[setup]\r\nversion=3.3  \r\nid=" + id + "\r\n[driver]\r\nd1=" + d1 +
                                     "\r\nd2=" + d2 + "\r\n[sign0T]\r\nms1=-1\r\n");
  }
  static std::vector<QStringList> rows(int list) {
    std::vector<QStringList> out;
    for (const auto& r : codeLists().lists[size_t(list)].rows) out.push_back(r.cells);
    return out;
  }
  static std::vector<bool> shading() {
    std::vector<bool> out;
    for (const auto& r : codeLists().lists[0].rows) out.push_back(r.shaded);
    return out;
  }
};

TEST_F(CodeListsTest, RouteFilesGoToTheDestinationOrAvlListByTheirNames) {
  // A second line of blanks counts as empty, so 12 CITY is listed bare; 12 HARBOUR, whose second
  // line has text, gets "..." appended.
  route("00001200.01r", "0000120001", "12 CITY", "   ");
  route("00001200.02r", "120002", "12 HARBOUR", "VIA MARKET");  // padded to ten
  route("AB001200.01r", "XYAB00120001", "AVL ONE");             // twelve: cut to ten
  // A letter in second place is enough for list 2, while 000A0001 in a later test stays in list 0.
  route("1A001200.01r", "1A00120001");
  route("01.inf", "01", "NOT IN SERVICE");
  route("02.inf", " 02 ", "PRIVATE HIRE", "x");
  core::state().CurrentList = 0;
  project::LoadLists();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(bool(core::state().ListsLoaded));
  // Codes begin with "000012": long codes, so the code column shows all ten.
  EXPECT_EQ(core::state().DestColumnLength, 10);
  // The second cell is characters three to six of the code: 0000120001 gives 0012. Lists 1 and 2
  // leave it empty.
  EXPECT_EQ(rows(0), (std::vector<QStringList>{{"0000120001", "0012", "0000120001", "12 CITY"},
                                               {"0000120002", "0012", "0000120002", "12 HARBOUR..."}}));
  EXPECT_EQ(rows(2), (std::vector<QStringList>{{"1A00120001", "", "1A00120001", ""},
                                               {"AB00120001", "", "AB00120001", "AVL ONE"}}));
  EXPECT_EQ(rows(1), (std::vector<QStringList>{{"01", "", "01", "NOT IN SERVICE"},
                                               {"02", "", "02", "PRIVATE HIRE..."}}));
  EXPECT_EQ(codeLists().lists[0].selectedRow, 1);
  EXPECT_FALSE(codeLists().lists[0].hidden);
}

TEST_F(CodeListsTest, AFileThatIsNotARouteFileIsReportedLeftAloneAndNotListed) {
  route("00001200.01r", "0000120001", "12 CITY");
  // Name and extension together spell the code, here 00001200 and 02, so the id should be
  // 0000120002.
  route("00001200.02r", "0000999999", "WRONG CODE");
  // The length is passed because the text holds zero bytes, and "ELF" is a separate literal
  // because its E would otherwise be read as part of the hex escape.
  const std::string garbage("\x7f" "ELF\x01\x00\x00[setup\r\n\xff\xfe id", 20);
  writeFile(dataPath() / "00001200.03r", garbage);
  project::LoadLists();
  EXPECT_EQ(boxTexts(), (std::vector<QString>{LANGUAGE::langStrOLE("filemaybecorrupt") + QStringLiteral(" 00001200.02r"),
                                              LANGUAGE::langStrOLE("filemaybecorrupt") + QStringLiteral(" 00001200.03r")}));
  EXPECT_EQ(rows(0).size(), 1u);
  EXPECT_EQ(readFile(dataPath() / "00001200.03r"), garbage);
  EXPECT_TRUE(bool(core::state().ListsLoaded));
}

TEST_F(CodeListsTest, WithTheRouteColumnAlternateRunsOfRoutesAreShaded) {
  core::state().ConsoleParams = QStringLiteral("TU=0,RB=1");
  route("000A0001.01r", "000A000101");
  route("000A0001.02r", "000A000102");
  route("000B0001.01r", "000B000101");
  route("000B0001.02r", "000B000102");
  route("000C0001.01r", "000C000101");
  project::LoadLists();
  EXPECT_EQ(core::state().DestColumnLength, 4);
  EXPECT_EQ(codeLists().lists[0].widths[1], 1000);
  // The shade flips when the route cell changes: 0A00 twice plain, 0B00 twice shaded, 0C00 plain
  // again.
  EXPECT_EQ(shading(), (std::vector<bool>{false, false, true, true, false}));
  EXPECT_EQ(rows(0)[2], (QStringList{"000B000101", "0B00", "0101", ""}));
}

TEST_F(CodeListsTest, WithoutRouteFilesNothingIsListed) {
  route("01.inf", "01", "NOT IN SERVICE");
  // This leftover row shows that the load empties the lists even when it finds no route file.
  codeLists().lists[1].rows.push_back({{"99", "", "99", "old"}, false});
  core::state().ListsLoaded = basic::False;
  // The title names the project, open with empty lists.
  bool captionSawProject = false;
  project::windowHooks().UpdateCaption = [&] { captionSawProject = bool(core::state().ListsLoaded); };
  project::LoadLists();
  // The hook refers to a local variable, so it is removed before that variable goes out of scope.
  project::windowHooks().UpdateCaption = nullptr;
  EXPECT_EQ(boxTexts(), (std::vector<QString>{"This project has no route files yet."}));
  EXPECT_TRUE(bool(core::state().ListsLoaded));
  EXPECT_TRUE(captionSawProject);
  for (int l = 0; l < 3; ++l) EXPECT_TRUE(rows(l).empty()) << l;
}

TEST_F(CodeListsTest, TheCurrentListIsSortedAndTheOthersKeepTheListingOrder) {
  route("00001200.01r", "0000120001");
  // Listed by name as bytes (Z before a); sorted without regard to case.
  route("Za001200.01r", "Za00120001");
  route("ab001200.01r", "ab00120001");
  // Three-digit codes: the names' order (10, 100, 20) is neither the codes'
  // numeric order nor the order the files were made in.
  core::state().MaxMsgIdDigits = 3;
  core::state().InfoFilePattern = QStringLiteral("***.inf");
  route("20.inf", "20");
  route("100.inf", "100");
  route("10.inf", "10");
  core::state().CurrentList = 2;
  project::LoadLists();
  EXPECT_TRUE(boxes_.empty());
  ASSERT_EQ(rows(2).size(), 2u);
  EXPECT_EQ(rows(2)[0][0], QStringLiteral("ab00120001"));
  EXPECT_EQ(rows(2)[1][0], QStringLiteral("Za00120001"));
  std::vector<QString> information;
  for (const QStringList& row : rows(1)) information.push_back(row[0]);
  // By name, 10.inf comes before 100.inf because a full stop sorts before the digit 0.
  EXPECT_EQ(information, (std::vector<QString>{"10", "100", "20"}));  // the listing's order, by name
}

}  // namespace
