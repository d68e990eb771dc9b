/*
 * Covers the helpers behind the main window: refreshing the font metrics kept with a sign, opening
 * the designer, telling whether a sign is configured, listing locked pages and reading font lists
 * from tibro.ini. The fixture builds a font database and an open project; the tests then change
 * SignConfigs() and core::state() directly and call the function under test. Counters in
 * windowHooks() stand in for the windows, so a test sees that one would have been shown.
 */
#include "project_fixture.h"

#include "mainsupport.h"
#include "routemodel.h"

namespace {

using project::SignConfigs;

class MainSupportTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    // Tall has 200 width rows against the 257 entries of Widths, so a refresh has nothing for
    // entries 200 to 256.
    makeFonts({{"Tall", 16, 10, 3, 1, 18, std::vector<int>(200, 7)},
               {"Short", 7, 5, 2, 1, 8, std::vector<int>(224, 4)}});
    makeProject();
    // Marks the project as open; anySignConfigured, for one, answers False without it.
    core::state().ListsLoaded = basic::True;
  }
  static std::vector<QString> names(const project::SignConfig& s) {
    std::vector<QString> out;
    for (int i = 1; i <= 20; ++i)
      if (!s.StdFonts(i).Name.trimmed().isEmpty()) out.push_back(s.StdFonts(i).Name.trimmed());
    return out;
  }
  // Fills a font with one marker number. With 99, which neither font database entry uses, a value
  // still at 99 afterwards was not refreshed. The name is padded to nine characters.
  project::FontMetrics named(const char* name, int16_t fill) {
    project::FontMetrics f;
    f.Name = QString::fromLatin1(name).leftJustified(9, u' ');
    for (int w = 0; w <= 256; ++w) f.Widths(w) = fill;
    f.FHeight = fill;
    return f;
  }
};

TEST_F(MainSupportTest, LoadAutoFontDataRefreshesTheStandardFontsOnly) {
  project::SignConfig& s = SignConfigs()(0);
  s.Height = 16;
  s.Width = 96;
  s.StdFonts(1) = named("Short", 99);
  s.StdFonts(3) = named("Tall", 99);  // entry 2 is empty: skipped, not the end
  s.StdFonts(4) = named("Gone", 99);
  // Tall is in the database, so RnFonts keeping its 99 shows that this array is left out of the
  // refresh.
  s.RnFonts(1) = named("Tall", 99);
  project::LoadAutoFontData();
  EXPECT_TRUE(boxes_.empty());
  // Sorted again: Tall (16) before Gone (99 kept, not found) ... by key.
  const project::FontMetrics* tall = nullptr;
  const project::FontMetrics* gone = nullptr;
  // The refresh sorts the entries again, so the fonts are looked up by name and not by their old
  // index.
  for (int i = 1; i <= 20; ++i) {
    if (s.StdFonts(i).Name.startsWith(QStringLiteral("Tall"))) tall = &s.StdFonts(i);
    if (s.StdFonts(i).Name.startsWith(QStringLiteral("Gone"))) gone = &s.StdFonts(i);
  }
  ASSERT_TRUE(tall && gone);
  EXPECT_EQ(tall->FHeight, 16);
  EXPECT_EQ(tall->FAverage, 18);
  EXPECT_EQ(tall->Widths(199), 7);
  EXPECT_EQ(tall->Widths(200), 99);  // beyond the table's rows: kept
  EXPECT_EQ(tall->Widths(256), 99);
  EXPECT_EQ(gone->FHeight, 99);
  EXPECT_EQ(gone->Widths(0), 99);
  EXPECT_EQ(s.RnFonts(1).FHeight, 99);
  // The order runs from tallest to lowest: Gone kept 99, Tall now has 16 and Short 7.
  EXPECT_EQ(names(s), (std::vector<QString>{"Gone", "Tall", "Short"}));
}

TEST_F(MainSupportTest, WithoutAnOpenProjectNothingIsRead) {
  // ListsLoaded is still True from SetUp, so it is the missing files that stop the refresh, and
  // they do so without a message.
  std::filesystem::remove(dbPath());
  std::filesystem::remove(fontsPath_);
  SignConfigs()(0).StdFonts(1) = named("Tall", 99);
  project::LoadAutoFontData();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(SignConfigs()(0).StdFonts(1).FHeight, 99);
}

TEST_F(MainSupportTest, AFontWithoutItsTableShowsFontdatabaseAndUnloadsTheLists) {
  addTablelessFont("Tableless");
  SignConfigs()(0).Height = 8;
  SignConfigs()(0).StdFonts(1) = named("Tableless", 99);
  project::LoadAutoFontData();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("The font database lacks a table that a sign's fonts need. Check the font database, then open the project again."));
  // Clearing the flag matches the message, which asks the user to open the project again.
  EXPECT_FALSE(bool(core::state().ListsLoaded));
}

TEST_F(MainSupportTest, OpenDesignerRefreshesTheFontsOnlyWhileFontsChanged) {
  int designers = 0, counts = 0;
  int16_t signShown = -1;
  project::windowHooks().howManyPages = [&] { ++counts; };
  project::windowHooks().showDesigner = [&] {
    ++designers;
    // Read inside the hook, this shows that CurrentSign is set before the designer appears.
    signShown = core::state().CurrentSign;
  };
  SignConfigs()(0).Height = 16;
  SignConfigs()(0).StdFonts(1) = named("Tall", 99);
  core::state().FontsChanged = basic::True;
  project::openDesigner(2);
  EXPECT_EQ(SignConfigs()(0).StdFonts(1).FHeight, 16);
  EXPECT_FALSE(bool(core::state().FontsChanged));
  // A mark that a second refresh would overwrite with 16. It survives because the first call
  // cleared FontsChanged.
  SignConfigs()(0).StdFonts(1).FHeight = 55;
  project::openDesigner(3);
  EXPECT_EQ(SignConfigs()(0).StdFonts(1).FHeight, 55);
  EXPECT_EQ(designers, 2);
  EXPECT_EQ(counts, 2);
  EXPECT_EQ(signShown, 3);
}

TEST_F(MainSupportTest, AnySignConfigured) {
  for (int n = 0; n < 4; ++n) SignConfigs()(n) = notFitted();
  EXPECT_FALSE(bool(project::anySignConfigured()));
  // A technology alone makes a sign count, and so does a width of 2 alone further down.
  SignConfigs()(2).Technology = project::TFT;
  EXPECT_TRUE(bool(project::anySignConfigured()));
  SignConfigs()(2).Technology = 0;
  SignConfigs()(3).Width = 2;
  EXPECT_TRUE(bool(project::anySignConfigured()));
  // Sign 3 is still set up in memory, but without an open project it does not count.
  core::state().ListsLoaded = basic::False;
  EXPECT_FALSE(bool(project::anySignConfigured()));
}

TEST_F(MainSupportTest, RegenLockLinesAndTheirWindows) {
  core::EditorState& st = core::state();
  st.MaxPages = 12;
  core::ResetRouteData();
  for (int n = 0; n < 4; ++n) SignConfigs()(n) = notFitted();
  SignConfigs()(3) = sign(96, 16, 32);
  st.CurrentId = QStringLiteral("ABCDEFGH12");
  int lockWindows = 0, errorWindows = 0;
  project::windowHooks().showRegenLocks = [&] { ++lockWindows; };
  project::windowHooks().showRegenErrors = [&] { ++errorWindows; };

  project::writeRegenLocks();  // nothing locked: no file
  EXPECT_FALSE(exists(dataPath() / "REGLOCK.DAT"));
  project::checkRegenLock();
  EXPECT_EQ(lockWindows, 0);

  core::routeModel().PageRecords(3, 12).PageLock = -1;
  core::routeModel().PageRecords(0, 1).PageLock = -1;  // not fitted: left out
  project::writeRegenLocks();
  // A line holds the current id, the sign counted from 0 and the page number, with six blanks
  // before each number.
  EXPECT_EQ(readFile(dataPath() / "REGLOCK.DAT"), "ABCDEFGH12      3      12\r\n");
  project::checkRegenLock();
  EXPECT_EQ(lockWindows, 1);

  project::checkRegenLog();
  EXPECT_EQ(errorWindows, 0);
  // The content does not matter here: a log with one short line is enough to bring up the window.
  writeFile(dataPath() / "REGENLOG.DAT", " x\r\n");
  project::checkRegenLog();
  EXPECT_EQ(errorWindows, 1);
}

TEST_F(MainSupportTest, ReadSettingListSplitsWithoutTrimmingThenSortsAndFilters) {
  basic::BasicArray<QString> list;
  writeTibroIni("[setup]\r\nAltArabicAutoFonts=\r\nAltChineseAutoFonts=Short,Gone,,Tall\r\n");
  project::readSettingList(list, QStringLiteral("AltArabicAutoFonts"));
  // An empty setting yields one empty item, not an array without items.
  ASSERT_EQ(list.lbound(), 1);
  ASSERT_EQ(list.ubound(), 1);
  EXPECT_EQ(list(1), QString());
  project::readSettingList(list, QStringLiteral("AltChineseAutoFonts"));
  // Of Short, Gone, the empty item and Tall, the two in the font database remain, the taller first
  // and padded to nine characters.
  ASSERT_EQ(list.ubound(), 2);
  EXPECT_EQ(list(1), QStringLiteral("Tall     "));
  EXPECT_EQ(list(2), QStringLiteral("Short    "));
  // Without a font database the split list stays as it is: four items.
  std::filesystem::remove(fontsPath_);
  writeTibroIni("[setup]\r\nAltChineseAutoFonts=A,B,,C\r\n");
  project::readSettingList(list, QStringLiteral("AltChineseAutoFonts"));
  ASSERT_EQ(list.ubound(), 4);
  EXPECT_EQ(list(2), QStringLiteral("B"));
  EXPECT_EQ(list(3), QString());
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
