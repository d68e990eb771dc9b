/*
 * Covers creating a project database and saving the signs to its two stores, SignTable through
 * SaveSigns and the settings file through SaveSignsCor. Tests set up a project with makeProject,
 * fill SignConfigs() slots, save, and then look at the result from outside: SQL output for the
 * database, raw bytes for the settings file. Much of it concerns failure, where a save has to
 * leave the earlier contents untouched and report once. The last part follows a sign that is taken
 * away, including the question to the user and the regeneration hook.
 */
#include "project_fixture.h"

#include "msgbox.h"
#include "ordinary_user.h"
#include "signload.h"
#include "signstore.h"

#include <algorithm>
#include <filesystem>

namespace {

using project::SignConfigs;

class SignStoreTest : public ProjectTest {};

TEST_F(SignStoreTest, MakeNewDBCreatesSignTableAndSwitchIdxAsSqliteShowsThem) {
  makeProject();
  // The text is compared whole, so a change in column order, type or index name fails here. The
  // unique index on Switch allows one row for each sign slot.
  EXPECT_EQ(sqlite3(dbPath(), ".schema SignTable"),
            "CREATE TABLE IF NOT EXISTS \"SignTable\" (\"Switch\" SMALLINT NOT NULL, \"FieldStyles\" SMALLINT, "
            "\"Height\" SMALLINT, \"Width\" SMALLINT, \"Dots\" SMALLINT, \"X1\" SMALLINT, \"X2\" SMALLINT, "
            "\"Y1\" SMALLINT, \"Y2\" SMALLINT, \"Justify\" SMALLINT, \"Field1\" VARCHAR(9), \"Field2\" VARCHAR(9), "
            "\"Field3\" VARCHAR(9), \"Field4\" VARCHAR(9), \"Field5\" VARCHAR(9), \"Field6\" VARCHAR(9), "
            "\"Field7\" VARCHAR(9), \"Field8\" VARCHAR(9), \"Field9\" VARCHAR(9), \"Field10\" VARCHAR(9), "
            "\"Features\" SMALLINT);\n"
            "CREATE UNIQUE INDEX \"SignTable.SwitchIdx\" ON \"SignTable\" (\"Switch\");\n");
  EXPECT_EQ(sqlite3(dbPath(), "select count(*) from SignTable"), "0\n");
  EXPECT_TRUE(exists(corPath()));
}

TEST_F(SignStoreTest, MakeNewDBRefusesASecondProjectDatabaseAndReplacesItsOwn) {
  makeProject();
  SignConfigs()(0) = sign(112, 16, 32);
  project::SaveSigns();
  // The same name again: an empty database in its place.
  ASSERT_TRUE(bool(project::MakeNewDB()));
  EXPECT_EQ(sqlite3(dbPath(), "select count(*) from SignTable"), "0\n");

  // demo.mdb is still in the folder, so a project under another name is refused and no file is
  // created for it.
  core::state().ProjectDbName = QStringLiteral("other.mdb");
  boxes_.clear();
  EXPECT_FALSE(bool(project::MakeNewDB()));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, LANGUAGE::langStrOLE("alreadyoneMDBfile"));
  EXPECT_FALSE(exists(dataPath() / "other.mdb"));
}

TEST_F(SignStoreTest, MakeNewDBChecksForAnotherDatabaseBeforeItTouchesTheChosenOne) {
  makeProject();
  SignConfigs()(0) = sign(112, 16, 32);
  project::SaveSigns();
  const std::string before = readFile(dbPath());
  // The upper-case extension still counts as a project database. Comparing the bytes of demo.mdb
  // afterwards shows that the check comes before any change to it.
  std::filesystem::copy_file(dbPath(), dataPath() / "Other.MDB");
  EXPECT_FALSE(bool(project::MakeNewDB()));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            QStringLiteral("This folder already holds a project database. Choose another folder for the new project."));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Exclamation);
  EXPECT_EQ(readFile(dbPath()), before);
}

// Replacing a project's database empties its sign table but keeps the
// settings file of the same name, which holds the user's other settings.
TEST_F(SignStoreTest, ReplacingADatabaseKeepsItsSettingsFile) {
  makeProject();
  SignConfigs()(0) = sign(112, 16, 32, {QStringLiteral("A")});
  project::SaveSigns();
  project::SaveSignsCor();
  const std::string cor = readFile(corPath());
  ASSERT_NE(cor.find("[Sign0]"), std::string::npos);
  ASSERT_TRUE(bool(project::MakeNewDB()));
  EXPECT_EQ(readFile(corPath()), cor);
  EXPECT_EQ(sqlite3(dbPath(), "select count(*) from SignTable"), "0\n");
  // Nothing else is left in the folder, a temporary neither.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dataPath())) names.push_back(e.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"demo.cor", "demo.mdb"}));
}

// The new database is built in the temporary folder before the old one is replaced, so a failure
// there costs neither the database nor its settings file.
TEST_F(SignStoreTest, AFailedMakeNewDBIsReportedAndKeepsTheDatabaseItWouldReplace) {
  makeProject();
  SignConfigs()(0) = sign(112, 16, 32, {QStringLiteral("A")});
  project::SaveSigns();
  project::SaveSignsCor();
  const std::string db = readFile(dbPath());
  const std::string cor = readFile(corPath());
  // No folder to build the new database in.
  core::state().TempFolder = QString::fromStdString((tempPath() / "gone").string());
  boxes_.clear();
  EXPECT_FALSE(bool(project::MakeNewDB()));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(reportsWith(QStringLiteral("DESTLIST/MakeNewDB : ")), 1) << boxes_[0].text.toStdString();
  EXPECT_EQ(readFile(dbPath()), db);
  EXPECT_EQ(readFile(corPath()), cor);
}

TEST_F(SignStoreTest, SaveSignsWritesEverySlotAndLeavesX2AndFeaturesOfOldRows) {
  makeProject();
  // A row made elsewhere with X2 and Features set.
  {
    // With this row in place, slot 1 is an update while the other slots are inserts. X2 and
    // Features are not written by SaveSigns, so the update keeps 7 and 3 and the inserts leave
    // Null.
    jet::Database db = jet::Database::open(dbPath(), false);
    jet::Recordset rs = db.openTable("SignTable");
    rs.addNew();
    rs.setField("Switch", 1);
    rs.setField("X2", 7);
    rs.setField("Features", 3);
    rs.update();
  }
  project::SignConfig front = sign(112, 16, 32, {QStringLiteral("Big"), QStringLiteral("Small")});
  for (int i = 0; i < 4; ++i) front.Masking(i) = int16_t(i == 3 ? 5 : 0);
  front.X1 = 20;
  front.Y1 = 8;
  front.Y2 = 2;
  front.Justify = 1;
  SignConfigs()(0) = front;
  SignConfigs()(1) = sign(28, 7, 4);
  SignConfigs()(2) = notFitted();
  SignConfigs()(3) = notFitted();
  project::SaveSigns();
  EXPECT_TRUE(boxes_.empty());
  // quote() makes Null visible as text, and the brackets show that font names are padded to nine
  // characters, blank ones too. Slots without a sign still get a row, with size 1 by 1.
  EXPECT_EQ(sqlite3(dbPath(),
                    "select Switch, FieldStyles, Height, Width, Dots, X1, quote(X2), Y1, Y2, Justify, "
                    "'[' || Field1 || ']', '[' || Field2 || ']', quote(Features) from SignTable order by Switch"),
            "0|5|16|112|32|20|NULL|8|2|1|[Big      ]|[Small    ]|NULL\n"
            "1|0|7|28|4|0|7|0|0|0|[         ]|[         ]|3\n"
            "2|0|1|1|0|0|NULL|0|0|0|[         ]|[         ]|NULL\n"
            "3|0|1|1|0|0|NULL|0|0|0|[         ]|[         ]|NULL\n");
}

TEST_F(SignStoreTest, AFailedSaveSignsLeavesTheTableAsItWas) {
  makeProject();
  SignConfigs()(0) = sign(112, 16, 32);
  project::SaveSigns();
  const std::string before = sqlite3(dbPath(), "select * from SignTable order by Switch");
  // This change is valid and belongs to an earlier slot than the failing one. It must not reach
  // the table either, which shows that the slots are saved together or not at all.
  SignConfigs()(0) = sign(96, 8, 32);
  SignConfigs()(2) = sign(40, 8, 32);
  SignConfigs()(2).Justify = 70000;  // beyond the 16-bit column
  project::SaveSigns();
  EXPECT_EQ(reportsWith(QStringLiteral("SIGNEDIT/SaveSigns : ")), 1);
  EXPECT_EQ(sqlite3(dbPath(), "select * from SignTable order by Switch"), before);
}

TEST_F(SignStoreTest, SaveSignsCorWritesOneSectionForEachFittedSign) {
  makeProject();
  // The third font is empty and is left out when the list is written, giving A,B,D. The fonts
  // after a gap therefore move up one place in the file.
  project::SignConfig front =
      sign(112, 16, 32, {QStringLiteral("A"), QStringLiteral("B"), QString(), QStringLiteral("D")});
  front.Masking(1) = 1;
  front.Masking(2) = 2;
  front.Masking(3) = 3;
  front.X1 = -1;
  front.Features = 2;
  SignConfigs()(0) = front;
  SignConfigs()(2) = sign(4, 16, 32, {QStringLiteral("A")});  // too narrow: no section
  SignConfigs()(3) = sign(28, 7, 4, {QStringLiteral("S")}, {QStringLiteral("R1"), QStringLiteral("R2")});
  project::SaveSignsCor();
  EXPECT_TRUE(boxes_.empty());
  const std::string cor = readFile(corPath());
  EXPECT_NE(cor.find("[System]\r\nSupercedesMDBfile=True\r\n"), std::string::npos) << cor;
  // The masking values 0, 1, 2, 3 are joined as digits into one number, so the leading zero
  // disappears and FieldStyles is 123.
  EXPECT_NE(cor.find("[Sign0]\r\nFieldStyles=123\r\nHeight=16\r\nWidth=112\r\nDots=32\r\nX1=-1\r\nY1=0\r\n"
                     "Y2=0\r\nJustify=0\r\nFeatures=2\r\nstdFont=A,B,D\r\nRNfont=\r\n"),
            std::string::npos)
      << cor;
  EXPECT_NE(cor.find("[Sign3]\r\nFieldStyles=0\r\nHeight=7\r\nWidth=28\r\nDots=4\r\nX1=0\r\nY1=0\r\n"
                     "Y2=0\r\nJustify=0\r\nFeatures=0\r\nstdFont=S\r\nRNfont=R1,R2\r\n"),
            std::string::npos)
      << cor;
  // Slot 1 was never given a sign and slot 2 is too narrow, so neither has a section.
  EXPECT_EQ(cor.find("[Sign1]"), std::string::npos);
  EXPECT_EQ(cor.find("[Sign2]"), std::string::npos);

  // Written again: each section still holds its eleven keys once.
  project::SaveSignsCor();
  const std::string again = readFile(corPath());
  EXPECT_EQ(again.find("stdFont=A,B,D"), again.rfind("stdFont=A,B,D"));
}

// A save that fails part of the way must not leave a Sign<n> section
// without its fonts: with SupercedesMDBfile it would outrank SignTable.
TEST_F(SignStoreTest, SaveSignsCorWritesTheSettingsFileWholeOrNotAtAll) {
  makeProject();
  SignConfigs()(0) = sign(112, 16, 32, {QStringLiteral("A")});
  SignConfigs()(1) = sign(84, 8, 32, {QStringLiteral("B")});
  project::SaveSignsCor();
  const std::string saved = readFile(corPath());
  ASSERT_NE(saved.find("stdFont=B"), std::string::npos);
  // Sign 0 can be stored and comes first, yet font C must not appear in the file when sign 1 fails
  // after it.
  SignConfigs()(0) = sign(96, 16, 32, {QStringLiteral("C")});
  SignConfigs()(1) = sign(84, 8, 32, {QStringLiteral(u"\u4E2D\u6587")});  // no place in code page 1252
  project::SaveSignsCor();
  EXPECT_EQ(readFile(corPath()), saved);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral(u"The value \u4E2D\u6587 holds characters that this computer's code "
                                           u"page cannot store. It was not saved."));

  // The first save of a project fails whole too: SupercedesMDBfile is not set.
  makeProject();
  const std::string fresh = readFile(corPath());
  // A carriage return inside the name cannot be kept in a one-line setting, so this save fails by
  // another route than the code page and ends in a report.
  SignConfigs()(1) = sign(84, 8, 32, {QStringLiteral("B\rC")});
  project::SaveSignsCor();
  EXPECT_EQ(readFile(corPath()), fresh);
  EXPECT_EQ(reportsWith(QStringLiteral("SIGNEDIT/SaveSignsCor : ")), 1);
}

TEST_F(SignStoreTest, SaveSignsCorReportsASettingsFileItMayNotWrite) {
  makeProject();
  SignConfigs()(0) = sign(112, 16, 32, {QStringLiteral("A")});
  const std::string before = readFile(corPath());
  // The folders are opened to everyone so that the read-only settings file is the one thing
  // standing in the way of the save.
  for (const std::filesystem::path& folder : {tempPath(), dataPath(), tempPath() / "private"})
    std::filesystem::permissions(folder, std::filesystem::perms::all);
  // Root may write to a file whatever its permission bits say. The file is therefore given to
  // another owner and the save is run as an ordinary user.
  if (testsupport::runningAsRoot()) {
    ASSERT_TRUE(testsupport::giveToNobody(corPath()));
  }
  std::filesystem::permissions(corPath(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
  const int reports = testsupport::asOrdinaryUser([this] {
    project::SaveSignsCor();
    return reportsWith(QStringLiteral("SIGNEDIT/SaveSignsCor : "));
  });
  // If the rights could not be dropped, the result would say nothing about permissions, so the
  // test is skipped instead of failed.
  if (reports == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(readFile(corPath()), before);
}

// One answer to the question about a removed sign, paired with whether the regeneration should run
// after it.
struct Removal {
  ui::Result answer;
  bool regenerated;
};

class SignRemovalTest : public SignStoreTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(SignRemovalTest, ASignThatLostItsSignLosesItsSectionWhateverTheAnswer) {
  makeProject();
  SignConfigs()(1) = sign(84, 8, 32, {QStringLiteral("A")});
  project::SaveSignsCor();
  ASSERT_NE(readFile(corPath()).find("[Sign1]"), std::string::npos);

  // At 2 by 2 the slot no longer counts as a fitted sign, while the file still holds [Sign1] from
  // the save above. That mismatch is what triggers the question.
  SignConfigs()(1) = sign(2, 2, 32);
  int regenerations = 0;
  bool cleanUpDuringRegen = false;
  int16_t widthDuringRegen = 0;
  // The hook stands in for the regeneration and records the state at that moment, because
  // CleanUpMode is switched off again before SaveSignsCor returns.
  project::windowHooks().mnuFileRegen_Click = [&] {
    ++regenerations;
    cleanUpDuringRegen = bool(core::state().CleanUpMode);
    widthDuringRegen = SignConfigs()(1).Width;
  };
  std::vector<ui::MessageBoxRequest> asked;
  // Answers with the test parameter and keeps the request, so that the wording, the buttons and
  // the number of questions can be checked.
  ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
    asked.push_back(r);
    return GetParam().answer;
  });
  project::SaveSignsCor();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, QStringLiteral("Sign 1 has been removed. Remove its pages from every route and information file now?"));
  EXPECT_EQ(asked[0].buttons, ui::Buttons::YesNo);
  // The section goes with either answer. The answer decides only about the pages in the route and
  // information files.
  EXPECT_EQ(readFile(corPath()).find("[Sign1]"), std::string::npos);
  EXPECT_EQ(regenerations, GetParam().regenerated ? 1 : 0);
  if (GetParam().regenerated) {
    EXPECT_TRUE(cleanUpDuringRegen);
    // The slot has already been reset from 2 to the empty size of 1 when the regeneration starts,
    // so it sees no sign there.
    EXPECT_EQ(widthDuringRegen, 1);
  }
  // Holds for both answers. Left on, the mode would still apply to later work in the editor.
  EXPECT_FALSE(bool(core::state().CleanUpMode));
}

INSTANTIATE_TEST_SUITE_P(Answers, SignRemovalTest,
                         ::testing::Values(Removal{ui::Result::Yes, true}, Removal{ui::Result::No, false}));

}  // namespace
