/*
 * Loads the sign configurations back from the two places that can hold them, the project's
 * settings file and SignTable, and fills in font metrics from the font database. The
 * SupercedesMDBfile setting picks the store, so tests write it directly or let SaveSignsCor set
 * it. The usual path is to fill SignConfigs() and save, or to write raw settings text, then call
 * loadSigns and inspect the slots, core::state() and the message boxes collected in boxes_. Tests
 * that load several times clear boxes_ before each load, since it would otherwise still hold the
 * earlier messages.
 */
#include "project_fixture.h"

#include "fontread.h"
#include "mainsupport.h"
#include "signload.h"
#include "signstore.h"
#include "utils.h"

#include <filesystem>

namespace {

using project::SignConfigs;

// Widths run through seven values and start again, so a test can work out the width at index i as
// first + i % 7. For "Big" at index 223 that is 3 + 6 = 9.
std::vector<int> widthsFrom(int first, int count) {
  std::vector<int> w;
  for (int i = 0; i < count; ++i) w.push_back(first + i % 7);
  return w;
}

class SignLoadTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    makeFonts({{"Big", 16, 12, 4, 1, 20, widthsFrom(3, 224)},
               {"Small", 7, 6, 2, 1, 9, widthsFrom(1, 224)},
               {"Rn", 14, 10, 3, 2, 16, widthsFrom(2, 200)},
               // No FAverage, as every imported double-byte or Unicode font.
               {"Uni", 12, 8, 3, 1, std::nullopt, {4, 6, 5}}});
    makeProject();
  }
  void writeCor(const std::string& bytes) { writeFile(corPath(), bytes); }
  // Returns the first warning about missing fonts, or a null string if none was shown, so a
  // comparison with the expected text also fails when the box never came up.
  QString missingBox() const {
    for (const auto& b : boxes_)
      if (b.text.startsWith(LANGUAGE::langStrOLE("missingfonts"))) return b.text;
    return QString();
  }
};

TEST_F(SignLoadTest, BothStoresLoadTheSameConfigurationWithTheFontsMetrics) {
  project::SignConfig front = sign(112, 16, 288, {QStringLiteral("Small"), QStringLiteral("Big")}, {QStringLiteral("Rn")});
  for (int i = 0; i < 4; ++i) front.Masking(i) = int16_t(i + 1);
  front.X1 = 24;
  front.Y1 = 8;
  front.Y2 = 3;
  front.Justify = 1;
  // The same four slots go to both stores, so a difference between the two passes below comes from
  // the reader and not from the data.
  SignConfigs()(0) = front;
  SignConfigs()(1) = notFitted();
  SignConfigs()(2) = sign(28, 7, 4, {QStringLiteral("Small")});
  SignConfigs()(3) = notFitted();
  project::SaveSigns();
  project::SaveSignsCor();  // SupercedesMDBfile = True from here on

  for (bool fromSettings : {true, false}) {
    SCOPED_TRACE(fromSettings ? "settings file" : "SignTable");
    // The setting is matched with its case. Lower-case "true" does not count as set, so the second
    // pass reads SignTable, as the Features value of slot 2 confirms.
    if (!fromSettings) core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("SupercedesMDBfile"), QStringLiteral("true"));
    boxes_.clear();
    ASSERT_TRUE(project::loadSigns());
    EXPECT_TRUE(boxes_.empty());
    // The counter is left one past the last slot, 3.
    EXPECT_EQ(core::state().CurrentSign, 4);
    const project::SignConfig& s = SignConfigs()(0);
    EXPECT_EQ(s.Width, 112);
    EXPECT_EQ(s.Height, 16);
    // Derived on load, not stored: 16 rows take 2 bytes a column, and 112 columns of 2 bytes make
    // 224.
    EXPECT_EQ(s.ColumnBytes, 2);
    EXPECT_EQ(s.BitmapBytes, 224);
    EXPECT_EQ(s.Technology, project::colourRN);
    EXPECT_EQ(s.ColourPanelWidth, 32);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Masking(i), i + 1);
    EXPECT_EQ(s.X1, 24);
    EXPECT_EQ(s.Y2, 3);
    EXPECT_EQ(s.Justify, 1);
    EXPECT_EQ(s.StdFonts(1).Name, QStringLiteral("Small    "));
    EXPECT_EQ(s.StdFonts(1).FHeight, 7);
    EXPECT_EQ(s.StdFonts(2).FAverage, 20);
    EXPECT_EQ(s.StdFonts(2).Space, 4);
    EXPECT_EQ(s.StdFonts(2).Widths(0), 3);
    EXPECT_EQ(s.StdFonts(2).Widths(223), 3 + 223 % 7);
    // The font table holds 224 widths, indexes 0 to 223. The entry after them stays 0.
    EXPECT_EQ(s.StdFonts(2).Widths(224), 0);
    EXPECT_EQ(s.RnFonts(1).FHeight, 14);
    EXPECT_EQ(s.RnFonts(1).Inter, 2);
    // Not fitted: the values of an empty slot.
    EXPECT_EQ(SignConfigs()(1).Width, 1);
    EXPECT_EQ(SignConfigs()(1).Height, 1);
    // Dots 4: the table gives Features 1, the settings file what it holds.
    EXPECT_EQ(SignConfigs()(2).Features, fromSettings ? 0 : 1);
    EXPECT_EQ(bool(SignConfigs()(2).FeatureBit0), !fromSettings);
  }
}

TEST_F(SignLoadTest, SettingsSectionsAreReadAsNumbersAtTheStartOfTheirTexts) {
  // Sign0 is 4 wide and 16 high and counts as not fitted, so its font list is ignored. Sign1 is
  // just as narrow but 40 high, and is kept.
  writeCor("[System]\r\nSupercedesMDBfile=True\r\n"
           "[Sign0]\r\nWidth=4\r\nHeight=16\r\nstdFont=Big\r\n"
           "[Sign1]\r\nWidth=4\r\nHeight=40\r\nFieldStyles=1239\r\n"
           "[Sign2]\r\nWidth=96\r\nHeight=16.5\r\nFieldStyles=5\r\nDots=32\r\n"
           "[Sign3]\r\nWidth=96\r\nHeight=17.5xyz\r\n");
  ASSERT_TRUE(project::loadSigns());
  EXPECT_EQ(SignConfigs()(0).Width, 1);  // not fitted
  EXPECT_TRUE(UTILS::IsBlankText(SignConfigs()(0).StdFonts(1).Name));
  EXPECT_EQ(SignConfigs()(1).Width, 4);
  EXPECT_EQ(SignConfigs()(1).Height, 40);
  // FieldStyles packs four masking values as decimal digits, the last digit going to Masking(3).
  // 1239 gives 1, 2, 3, 9, and 5 is read as 0005.
  const std::vector<int16_t> m1{1, 2, 3, 9}, m2{0, 0, 0, 5};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(SignConfigs()(1).Masking(i), m1[size_t(i)]);
    EXPECT_EQ(SignConfigs()(2).Masking(i), m2[size_t(i)]);
  }
  EXPECT_EQ(SignConfigs()(2).Height, 16);
  EXPECT_EQ(SignConfigs()(2).Technology, project::ExternalLED);
  // A half goes to the even neighbour and trailing text is ignored: 17.5xyz becomes 18, while 16.5
  // above becomes 16.
  EXPECT_EQ(SignConfigs()(3).Height, 18);
}

TEST_F(SignLoadTest, FontListsKeepEmptyItemsAndListEachMissingFontOnce) {
  // The lists are split at commas without trimming, and an empty item keeps its place, so "Small"
  // after the double comma lands in slot 3.
  writeCor("[System]\r\nSupercedesMDBfile=True\r\n"
           "[Sign0]\r\nWidth=96\r\nHeight=16\r\nstdFont=Big,,Small, Small,Nowhere\r\nRNfont=nowhere,NOWHERE2\r\n"
           "[Sign1]\r\nWidth=96\r\nHeight=16\r\nstdFont=Where,Nowhere\r\n");
  ASSERT_TRUE(project::loadSigns());
  const project::SignConfig& s = SignConfigs()(0);
  EXPECT_EQ(s.StdFonts(1).FHeight, 16);
  EXPECT_TRUE(UTILS::IsBlankText(s.StdFonts(2).Name));
  EXPECT_EQ(s.StdFonts(3).FHeight, 7);
  EXPECT_EQ(s.StdFonts(4).Name, QStringLiteral(" Small   "));  // not trimmed: not found
  // A name that is not found still fills its slot but has no height. The warning lists it trimmed,
  // hence "Small" there although a font of that name exists.
  EXPECT_EQ(s.StdFonts(4).FHeight, 0);
  // "Where" occurs inside "Nowhere" (case ignored) and is not added.
  EXPECT_EQ(missingBox(), LANGUAGE::langStrOLE("missingfonts") + QStringLiteral("\r\nSmall, Nowhere, NOWHERE2\r\n") +
                              LANGUAGE::langStrOLE("fonterror"));
  // Two signs lack fonts, yet the names are gathered into one warning for the whole load.
  int warnings = 0;
  for (const auto& b : boxes_) warnings += b.text.startsWith(LANGUAGE::langStrOLE("missingfonts")) ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST_F(SignLoadTest, EachDistinctFontTableIsReadOncePerLoad) {
  std::string cor = "[System]\r\nSupercedesMDBfile=True\r\n";
  for (int n = 0; n < 4; ++n)
    cor += "[Sign" + std::to_string(n) + "]\r\nWidth=96\r\nHeight=16\r\nstdFont=Big,small,BIG,Small,Gone,Big\r\nRNfont=Rn,Big\r\n";
  writeCor(cor);
  const int64_t before = project::fontTableReads();
  ASSERT_TRUE(project::loadSigns());
  // Four signs with eight entries each name three tables that exist: Big, Small and Rn. Spellings
  // that differ in case share one read, and "Gone" adds none to the count.
  EXPECT_EQ(project::fontTableReads() - before, 3);
  for (int n = 0; n < 4; ++n) {
    // The name keeps the spelling of the settings file, while the metrics come from the font
    // stored as "Big".
    EXPECT_EQ(SignConfigs()(n).StdFonts(3).Name, QStringLiteral("BIG      "));
    EXPECT_EQ(SignConfigs()(n).StdFonts(3).FHeight, 16);
    EXPECT_EQ(SignConfigs()(n).StdFonts(4).Widths(5), 1 + 5 % 7);
    EXPECT_EQ(SignConfigs()(n).RnFonts(2).Widths(223), 3 + 223 % 7);
  }
}

TEST_F(SignLoadTest, AFontWithoutAnAverageTakesItFromItsTableInEveryReader) {
  SignConfigs()(0) = sign(96, 16, 32, {QStringLiteral("Big"), QStringLiteral("Uni"), QStringLiteral("Small")});
  project::SaveSigns();
  project::SaveSignsCor();
  // The order matters. SaveSignsCor has just made the settings file the active store, the second
  // pass switches to SignTable, and the refresh works on the slots that the second pass loaded.
  const char* readers[] = {"settings file", "SignTable", "metrics refresh"};
  for (const char* reader : readers) {
    SCOPED_TRACE(reader);
    if (std::string(reader) == "SignTable")
      core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("SupercedesMDBfile"), QStringLiteral("False"));
    boxes_.clear();
    if (std::string(reader) == "metrics refresh") {
      // 99 matches none of the expected averages, so a font the refresh skipped would be noticed.
      for (int i = 1; i <= 3; ++i) SignConfigs()(0).StdFonts(i).FAverage = 99;
      project::LoadAutoFontData();
    } else {
      ASSERT_TRUE(project::loadSigns());
    }
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].text.toStdString());
    const project::SignConfig& s = SignConfigs()(0);
    EXPECT_EQ(s.StdFonts(2).Name, QStringLiteral("Uni      "));
    EXPECT_EQ(s.StdFonts(2).FAverage, 10);  // 2 * (4 + 6 + 5) / 3
    EXPECT_EQ(s.StdFonts(2).Widths(1), 6);
    // The fonts after it are read too.
    EXPECT_EQ(s.StdFonts(3).FHeight, 7);
    // Worked out from its widths, the average of "Small" would be 8, twice the mean of 1 to 7. The
    // 9 shows that a stored average is used as it stands.
    EXPECT_EQ(s.StdFonts(3).FAverage, 9);
  }
}

TEST_F(SignLoadTest, ATwentyFirstFontIsReportedAndTheOtherSignsStillLoad) {
  std::string names;
  // Twenty times "Big" fills the standard fonts to their last slot, and "Small" is the one too
  // many.
  for (int i = 0; i < 21; ++i) names += (i ? "," : "") + std::string(i == 20 ? "Small" : "Big");
  writeCor("[System]\r\nSupercedesMDBfile=True\r\n[Sign0]\r\nWidth=96\r\nHeight=16\r\nstdFont=" + names +
           "\r\n[Sign1]\r\nWidth=84\r\nHeight=8\r\nstdFont=Small\r\n");
  ASSERT_TRUE(project::loadSigns());
  // The overflow ends the reading of this list with a report. What was read before it stays, slot
  // 20 included, and the load goes on to Sign1.
  EXPECT_EQ(reportsWith(QStringLiteral("UTILS/GetAutoFonts : ")), 1);
  EXPECT_EQ(SignConfigs()(0).StdFonts(20).FHeight, 16);
  EXPECT_EQ(SignConfigs()(1).StdFonts(1).FHeight, 7);
}

TEST_F(SignLoadTest, TheTableGivesTenFontsANullFieldAnEmptyEntryAndAMissingRowAnEmptySlot) {
  {
    // The inner block closes the recordset and the database before loadSigns opens the same file.
    // Field2 is left unset, which gives the Null column checked below.
    jet::Database db = jet::Database::open(dbPath(), false);
    jet::Recordset rs = db.openTable("SignTable");
    rs.addNew();
    rs.setField("Switch", 2);
    rs.setField("FieldStyles", 12);
    rs.setField("Height", 8);
    rs.setField("Width", 84);
    rs.setField("Dots", 4);
    rs.setField("X1", 0);
    rs.setField("Y1", 0);
    rs.setField("Y2", 0);
    rs.setField("Justify", 0);
    rs.setField("Field1", "Big");
    rs.setField("Field3", "Small");
    rs.update();
  }
  // Without SupercedesMDBfile the table supplies the sign. Eleven standard fonts are listed here
  // so that reading them by mistake would show in slots 2, 4 and 11.
  writeCor("[Sign2]\r\nRNfont=Rn\r\nstdFont=Small,Small,Small,Small,Small,Small,Small,Small,Small,Small,Big\r\n");
  ASSERT_TRUE(project::loadSigns());
  const project::SignConfig& s = SignConfigs()(2);
  EXPECT_EQ(s.Width, 84);
  EXPECT_EQ(s.Masking(2), 1);
  EXPECT_EQ(s.Masking(3), 2);
  EXPECT_EQ(s.Features, 1);
  EXPECT_EQ(s.StdFonts(1).FHeight, 16);
  EXPECT_TRUE(UTILS::IsBlankText(s.StdFonts(2).Name));  // Null column
  EXPECT_EQ(s.StdFonts(3).FHeight, 7);
  EXPECT_TRUE(UTILS::IsBlankText(s.StdFonts(4).Name));  // the settings list is not read
  EXPECT_TRUE(UTILS::IsBlankText(s.StdFonts(11).Name));
  // Route fonts come from the settings file even when the sign comes from SignTable, which has no
  // columns for them.
  EXPECT_EQ(s.RnFonts(1).FHeight, 14);
  for (int n : {0, 1, 3}) {
    EXPECT_EQ(SignConfigs()(n).Width, 1) << n;
    EXPECT_EQ(SignConfigs()(n).Height, 1) << n;
  }
}

TEST_F(SignLoadTest, AMissingFontDatabaseIsTriedOnceMoreAsBrimselFdb) {
  const std::filesystem::path other = settingsPath() / "fonts.fdb";
  core::state().FontFile = QString::fromStdString(other.string());
  // brimsel.fdb exists under the lower-case name: found without regard to case.
  SignConfigs()(0) = sign(96, 16, 32, {QStringLiteral("Big")});
  project::SaveSigns();
  ASSERT_TRUE(project::loadSigns());
  ASSERT_GE(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("fonts.fdb could not be found."));
  // The fallback is looked for in the folder of the file that was missing, and FontFile then keeps
  // the new path.
  EXPECT_EQ(core::state().FontFile, QString::fromStdString(settingsPath().string()) + QStringLiteral("/Brimsel.Fdb"));
  EXPECT_EQ(SignConfigs()(0).StdFonts(1).FHeight, 16);
}

TEST_F(SignLoadTest, AMissingFontTableOrFontDatabaseLeavesTheFontsNamedAndListedOnce) {
  // The listed names follow the order in which the signs mention them. Without a database that is
  // Big and Tableless from sign 0, then Small from sign 1, with Tableless not repeated.
  struct Case {
    const char* what;
    bool fromSettings;
    bool noDatabase;
    const char* listed;
  } cases[] = {
      {"SignTable, a font without its table", false, false, "Tableless"},
      {"SignTable, no font database", false, true, "Big, Tableless, Small"},
      {"settings file, a font without its table", true, false, "Tableless"},
      {"settings file, no font database", true, true, "Big, Tableless, Small"},
  };
  addTablelessFont("Tableless");
  const std::filesystem::path kept = tempPath() / "fonts-kept.fdb";
  std::filesystem::copy_file(fontsPath_, kept);
  SignConfigs()(0) = sign(96, 16, 32, {QStringLiteral("Big"), QStringLiteral("Tableless")});
  SignConfigs()(1) = sign(84, 8, 32, {QStringLiteral("Tableless"), QStringLiteral("Small")});
  project::SaveSigns();
  project::SaveSignsCor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("SupercedesMDBfile"),
                          c.fromSettings ? QStringLiteral("True") : QStringLiteral("False"));
    // Each case rebuilds the font database and sets FontFile again, because the case before may
    // have deleted the file and the fallback may have changed the path.
    std::filesystem::remove(fontsPath_);
    if (!c.noDatabase) std::filesystem::copy_file(kept, fontsPath_);
    core::state().FontFile = QString::fromStdString(fontsPath_.string());
    core::state().ListsLoaded = basic::True;
    boxes_.clear();
    EXPECT_TRUE(project::loadSigns());
    EXPECT_TRUE(bool(core::state().ListsLoaded));
    int notFound = 0;
    for (const auto& b : boxes_) notFound += b.text.endsWith(LANGUAGE::langStrOLE("nofontfile")) ? 1 : 0;
    EXPECT_EQ(notFound, c.noDatabase ? 2 : 0);  // FontFile, then Brimsel.Fdb beside it
    // One box for the fonts comes on top of those for the database, whichever store was read.
    EXPECT_EQ(boxes_.size(), size_t(notFound) + 1);
    EXPECT_EQ(missingBox(), QStringLiteral("These fonts of the signs are not in the font database:\r\n") +
                                QString::fromLatin1(c.listed) +
                                QStringLiteral("\r\nText in these fonts cannot be drawn until the fonts are added or "
                                               "the signs are given other fonts."));
    EXPECT_EQ(SignConfigs()(0).StdFonts(2).Name, QStringLiteral("Tableless"));
    EXPECT_EQ(SignConfigs()(0).StdFonts(2).FHeight, 0);
    EXPECT_EQ(SignConfigs()(1).StdFonts(1).Name, QStringLiteral("Tableless"));
    EXPECT_EQ(SignConfigs()(1).StdFonts(2).Name, QStringLiteral("Small    "));
    // Without a database the name is still there, but the height stays 0. Loading does not fail
    // over it.
    EXPECT_EQ(SignConfigs()(1).StdFonts(2).FHeight, c.noDatabase ? 0 : 7);
    EXPECT_EQ(SignConfigs()(1).Width, 84);
  }
}

TEST_F(SignLoadTest, AFontDatabaseWithoutHeaderTabEndsTheLoadWithThisis) {
  std::filesystem::remove(fontsPath_);
  // The database opens but has no tables. Unlike a missing font file, this ends the load and
  // clears ListsLoaded.
  jet::Database::create(fontsPath_).close();
  core::state().ListsLoaded = basic::True;
  EXPECT_FALSE(project::loadSigns());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("This is not a project of this editor, or its font database is incomplete: a table it needs is missing."));
  EXPECT_FALSE(bool(core::state().ListsLoaded));
}

TEST_F(SignLoadTest, AReadOnlyProjectReadsTheCopyInTheTemporaryFolder) {
  SignConfigs()(0) = sign(96, 16, 32);
  project::SaveSigns();
  std::filesystem::copy_file(dbPath(), tempPath() / "private" / "demo.mdb");
  // Saved after the copy was taken, so the two databases differ: 96 in the temporary folder, 40 in
  // the project. The width loaded tells which one was read.
  SignConfigs()(0) = sign(40, 8, 32);
  project::SaveSigns();
  core::state().DataReadOnly = basic::True;
  ASSERT_TRUE(project::loadSigns());
  EXPECT_EQ(SignConfigs()(0).Width, 96);
}

TEST_F(SignLoadTest, AMissingProjectDatabaseEndsTheLoadWhicheverStoreHoldsTheSigns) {
  for (const char* supersedes : {"True", "False"}) {
    SCOPED_TRACE(supersedes);
    writeCor(std::string("[System]\r\nSupercedesMDBfile=") + supersedes + "\r\n[Sign0]\r\nWidth=96\r\nHeight=16\r\n");
    // On the second pass the file is already gone. remove then returns false and does not throw.
    std::filesystem::remove(dbPath());
    core::state().ListsLoaded = basic::True;
    boxes_.clear();
    EXPECT_FALSE(project::loadSigns());
    EXPECT_FALSE(bool(core::state().ListsLoaded));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("UTILS/loadSigns :  3024\r"))) << boxes_[0].text.toStdString();
    // Neither the 96 of the settings section nor the 1 of an empty slot: the load stops before it
    // fills the slots, even when the settings file holds the signs.
    EXPECT_EQ(SignConfigs()(0).Width, 0);
  }
}

}  // namespace
