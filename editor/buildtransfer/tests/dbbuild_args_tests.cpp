// The generator's words from the sign table and the settings, the appendix
// the build assembles, and the build's outcomes over a generator stand-in:
// what it deletes, keeps, asks and reports.
#include "dbbuild_fixture.h"

#include "settings.h"

#include <algorithm>

namespace {

using Words = std::vector<std::string>;

// Two fitted signs that differ in technology and justification, so the expected words show both
// differences. The helpers spell out the words that contain folders of the test.
class BuildArgs : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    // Sign 0 exterior left-justified, sign 1 internal right-justified.
    project::SignConfigs()(1).Technology = project::InternalLED;
    project::SignConfigs()(1).Justify = 1;
    dbbuild::buildState().IncludeConfig = 1;
  }
  std::string remap(char mode) const { return std::string("-r") + mode + settingsFolder() + "/REMAP.BIN"; }
  std::string cor() const { return "-h" + dataFolder() + "/demo.cor"; }
  std::string out() const { return "-o" + dataFolder() + "/UTAK.BIN"; }
  // Compares whole words, so a switch that is glued to another word does not count as found.
  static bool has(const Words& w, const std::string& word) { return std::find(w.begin(), w.end(), word) != w.end(); }
};

TEST_F(BuildArgs, TwoSignsTenDigitsWithConfigurationAndRemap) {
  writeTibroIni("[setup]\r\nutakidlen=10\r\n");
  // Compares the complete list, so order counts as well: signs, key size, remap, project file,
  // output and, last, the data folder. The exterior sign gives a capital letter and the internal
  // one a small letter.
  EXPECT_EQ(words(), (Words{"-0L", "-1r", "-k10", remap('3'), cor(), out(), dataFolder()}));
}

TEST_F(BuildArgs, SignPiecesOnlyForConfiguredSlotsAndTwoDigitNumbers) {
  core::state().MaxSigns = 16;
  project::newSignConfigs();
  for (int16_t s : {0, 1, 3, 12}) fit(s);
  // Slot 2 gets a width but is not fitted, so no word may appear for it.
  project::SignConfigs()(2).Width = 1;
  project::SignConfigs()(3).Justify = 1;
  const Words w = words();
  EXPECT_EQ(Words(w.begin(), w.begin() + 4), (Words{"-0L", "-1L", "-3R", "-12L"}));
  // The key size directly after the fourth sign word shows that the other twelve slots gave
  // nothing. Slot 12 is written with both digits, and slot 3 turns to R through its Justify value.
  EXPECT_EQ(w[4], "-k4");
}

TEST_F(BuildArgs, KeySizeFromUtakidlen) {
  // Among these values, just an absent setting and 4 give the short key; 7 and 20 both end up as
  // 10.
  const std::pair<const char*, const char*> cases[] = {{"", "-k4"}, {"utakidlen=7\r\n", "-k10"},
                                                      {"utakidlen=20\r\n", "-k10"}, {"utakidlen=4\r\n", "-k4"}};
  for (const auto& [ini, expected] : cases) {
    SCOPED_TRACE(ini);
    writeTibroIni(std::string("[setup]\r\n") + ini);
    // Position 2, because the fixture's two signs take positions 0 and 1.
    EXPECT_EQ(words().at(2), expected);
  }
}

TEST_F(BuildArgs, RemapModeFromRemapAndLowerCaseSettings) {
  struct Case {
    const char* ini;
    const char* project;
    char mode;
  };
  // The digit encodes two settings at once. With remap on it is 3 for lower case and 4 for upper
  // case; with remap off it is 0 and 2. In the last row the general setting asks for lower case
  // and the project's for upper, and the 2 shows which one is used.
  const Case cases[] = {
      {"", "", '3'},                                              // both absent count as on
      {"driverRemapEnable=1\r\ndriverlowercase=0\r\n", "", '4'},  // remap, upper case
      {"driverRemapEnable=0\r\n", "", '0'},                       // no remap, lower case
      {"driverRemapEnable=0\r\ndriverlowercase=1\r\n", "[options]\r\ndriverlowercase=0\r\n", '2'},  // project wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ini) + c.project);
    writeTibroIni(std::string("[setup]\r\n") + c.ini);
    writeCor(c.project);
    EXPECT_EQ(words().at(3), remap(c.mode));
  }
}

TEST_F(BuildArgs, OptionalSwitchesInTheirPlaces) {
  writeTibroIni("[setup]\r\nProgRNbackCompat=TRUE\r\ncontainerFileEnable=1\r\n");
  core::state().NoFirstdrvMsg = 1;
  // Undoes the value from SetUp, so this list also covers a build without the configuration.
  dbbuild::buildState().IncludeConfig = 0;
  // The exact list is compared, so a switch that moves fails the test just as a missing one does.
  EXPECT_EQ(words(QString(), true), (Words{"-0L", "-1r", "-k4", "-c", "-%", remap('3'), "-a" + dataFolder() + "/APPEND.BIN",
                                           cor(), "-p", "-f", out(), dataFolder()}));
}

TEST_F(BuildArgs, CompressionTextSplitIntoWholeWords) {
  writeTibroIni("[setup]\r\ncompression_1=-j\"-S -D\"\r\n");
  writeCor("[options]\r\nCompressionValue=1\r\n");
  const Words w = words();
  // The quotes go, but the blank between them stays inside one word: -j"-S -D" arrives as the
  // single argument "-j-S -D". The remap word moves from position 3 to 4.
  EXPECT_EQ(w.at(3), "-j-S -D");
  EXPECT_EQ(w.at(4), remap('3'));
}

TEST_F(BuildArgs, OneShotCompressionTextUsedOnceAtTheHighestLevel) {
  writeTibroIni("[setup]\r\ncompression_1=-jA\r\ncompression_2=-jB\r\n");
  writeCor("[options]\r\nCompressionValue=2\r\n");
  core::EditorState& s = core::state();
  // The level in use equals the maximum, which is the condition for the one-shot text to replace
  // compression_2.
  s.CompressionMax = 2;
  s.CustomCompressionString = QStringLiteral("-j\"-Z3 -v\"");
  EXPECT_TRUE(has(words(), "-j-Z3 -v"));
  // The first call to words() used the text up, so the second call falls back to the stored
  // setting for level 2.
  EXPECT_TRUE(s.CustomCompressionString.isEmpty());
  EXPECT_TRUE(has(words(), "-jB"));
  // Below the highest level the one-shot text waits.
  s.CustomCompressionString = QStringLiteral("-jC");
  writeCor("[options]\r\nCompressionValue=1\r\n");
  EXPECT_TRUE(has(words(), "-jA"));
  // At level 1 of 2 the text is neither used nor cleared.
  EXPECT_EQ(s.CustomCompressionString, QStringLiteral("-jC"));
}

TEST_F(BuildArgs, SaveAsNamesTheChosenFolderAndBaseName) {
  const std::filesystem::path outFolder = tempPath() / "Out";
  std::filesystem::create_directories(outFolder);
  // With or without an extension, the choice must lead to the same fleet.BIN.
  for (const char* chosen : {"fleet.dat", "fleet"}) {
    SCOPED_TRACE(chosen);
    writeFile(outFolder / "fleet.BIN", "old");
    writeFile(outFolder / "fleet.WZF", "old");
    const QString path = QString::fromStdString((outFolder / chosen).string());
    std::vector<ui::FileDialogRequest> asked;
    ui::setFileDialogAnswerer([&](const ui::FileDialogRequest& r) -> std::optional<QString> {
      asked.push_back(r);
      // The old outputs are still there while the dialog is open.
      image_ = exists(outFolder / "fleet.BIN") ? "NEW" : "MISSING";
      return path;
    });
    ASSERT_TRUE(save(-1));
    ui::setFileDialogAnswerer({});
    ASSERT_EQ(asked.size(), 1u);
    // The output is the last word but one; the data folder follows it.
    EXPECT_EQ(runs_.back().at(runs_.back().size() - 2), "-o" + (outFolder / "fleet.BIN").string());
    EXPECT_EQ(readFile(outFolder / "fleet.BIN"), "NEW");
    EXPECT_FALSE(exists(outFolder / "fleet.WZF"));
    // The setting keeps the path as the user chose it, not the output name made from it.
    EXPECT_EQ(core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("LastSaveAsFileName")), path);
  }
  // The next Save As opens in that folder on that name.
  ui::setFileDialogAnswerer([&](const ui::FileDialogRequest& r) -> std::optional<QString> {
    EXPECT_EQ(r.folder.toStdString(), outFolder.string() + "/");
    EXPECT_EQ(r.fileName, QStringLiteral("fleet"));
    return std::nullopt;
  });
  // The dialog is now cancelled, so the number of runs must stay the same, and DialogCancelled
  // must not be left set.
  const size_t before = runs_.size();
  EXPECT_FALSE(save(-1));
  ui::setFileDialogAnswerer({});
  EXPECT_EQ(runs_.size(), before);
  EXPECT_FALSE(bool(core::state().DialogCancelled));
}

// The appendix as the generator finds it, and whether -a names it.
TEST_F(BuildArgs, AppendixFromExtraDataAndUserFile) {
  struct Case {
    const char* name;
    int16_t extra;
    bool user;
    bool advertConverts;
    bool userFile;
    bool aseFile;
    // No value means that the build makes no appendix and passes no -a word. An empty string is
    // different: the file exists and is named, but holds nothing.
    std::optional<std::string> appendix;
  };
  using namespace std::string_literals;
  // The s suffix matters here: it keeps the zero byte at the end of a literal, which a plain C
  // string would lose. A ticked user file gives that byte even when the file is missing, while
  // missing AVL data gives an empty appendix.
  const Case cases[] = {
      {"advert", 1, false, true, true, true, "ADV"s},
      {"advert that fails", 1, false, false, true, true, std::nullopt},
      {"user file", 0, true, true, true, true, "USR\0"s},
      {"advert and user file", 1, true, true, true, true, "ADVUSR\0"s},
      {"user file missing", 0, true, true, false, true, "\0"s},
      {"AVL data", 2, false, true, true, true, "ASE"s},
      {"AVL data missing", 2, false, true, true, false, ""s},
      {"nothing", 0, false, true, true, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed first, since a file written for one case would otherwise still be there for the
    // next.
    std::filesystem::remove(dataPath() / "User.bin");
    std::filesystem::remove(dataPath() / "ASE.BIN");
    if (c.userFile) writeFile(dataPath() / "User.bin", "USR");
    if (c.aseFile) writeFile(dataPath() / "ASE.BIN", "ASE");
    // Old contents that must never reach the generator; they would show up in appendixAtRun_.
    writeFile(dataPath() / "APPEND.BIN", "left from before");
    dbbuild::buildState().ExtraDataKind = c.extra;
    dbbuild::buildState().IncludeUserFile = c.user ? 1 : 0;
    // A conversion that fails writes no file and returns false, as the row "advert that fails"
    // needs.
    dbbuild::buildHooks().convertAdvert = [&](int16_t) {
      if (c.advertConverts) writeFile(dataPath() / "ADUTAK.BIN", "ADV");
      return c.advertConverts;
    };
    ASSERT_TRUE(save());
    EXPECT_EQ(appendixAtRun_, c.appendix);
    const std::string a = "-a" + dataFolder() + "/APPEND.BIN";
    EXPECT_EQ(has(runs_.back(), a), c.appendix.has_value());
    // After a successful build the appendix is gone again, whether this run made it or found it.
    EXPECT_FALSE(exists(dataPath() / "APPEND.BIN"));
  }
}

TEST_F(BuildArgs, TickedUserFileGoneAfterTheOptionsGivesTheTerminatorAlone) {
  writeFile(dataPath() / "User.bin", "USR");
  dbbuild::buildState().IncludeUserFile = 1;
  // Removes the file while the options are being handled, after the box was ticked, so the build
  // must cope with a choice whose file has vanished.
  onOptions_ = [this] { std::filesystem::remove(dataPath() / "User.bin"); };
  ASSERT_TRUE(save());
  // One zero byte, written with a length because a literal would come out as an empty string.
  EXPECT_EQ(appendixAtRun_, std::string(1, '\0'));
}

TEST_F(BuildArgs, ConcatenateFollowsAnySourceNamingTheUserFileWithNul) {
  const QString target = core::state().DataFolder + QStringLiteral("T.BIN");
  writeFile(dataPath() / "myuser.bin.old", "X");
  // The name merely contains "user.bin", in mixed letter case and with more text around it, and
  // still gets the zero byte after its contents.
  dbbuild::concatenateFiles(target, core::state().DataFolder + QStringLiteral("myUSER.BIN.old"), false);
  // A missing source adds nothing with false as the last argument, and a single zero byte with
  // true.
  dbbuild::concatenateFiles(target, core::state().DataFolder + QStringLiteral("none.bin"), false);
  dbbuild::concatenateFiles(target, core::state().DataFolder + QStringLiteral("none.bin"), true);
  // Three bytes: X and its terminator from the first call, and the terminator of the third. The
  // length is given because the literal would otherwise end at the first zero.
  EXPECT_EQ(readFile(dataPath() / "T.BIN"), std::string("X\0\0", 3));
}

// A successful build: the image and wrap list kept, the last outputs and
// the intermediates deleted, the created files reported, the project built.
TEST_F(BuildArgs, SuccessDeletesIntermediatesAndClearsModified) {
  for (const char* f : {"Utak3.Bin", "UTAK.WZF", "DNUTAK.BIN", "TMP.BIN", "00000002.03O", "PREAMBLE.LST", "utak.log"})
    writeFile(dataPath() / f, "x");
  // A name of eleven characters before the extension, which the build is expected to remove with
  // the intermediates.
  writeFile(dataPath() / "0123456789A.Inf", "long");
  core::state().Modified = basic::True;
  std::vector<bool> menus;
  // Records each call, so the comparison below also fails when the menus are updated twice.
  project::windowHooks().UpdateMenus = [&](bool on) { menus.push_back(on); };
  ASSERT_TRUE(save());
  for (const char* f : {"Utak3.Bin", "UTAK.WZF", "DNUTAK.BIN", "TMP.BIN", "00000002.03O", "PREAMBLE.LST",
                        "0123456789A.Inf"})
    EXPECT_FALSE(exists(dataPath() / f)) << f;
  // utak.wsp was not among the files written above, so it has to come from the run itself.
  for (const char* f : {"UTAK.BIN", "utak.wsp", "utak.log"}) EXPECT_TRUE(exists(dataPath() / f)) << f;
  EXPECT_FALSE(bool(core::state().Modified));
  // The flag is cleared in the project's settings too, not just in the editor state.
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("System"), QStringLiteral("Modified")), QStringLiteral("False"));
  EXPECT_EQ(menus, std::vector<bool>{true});
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back().title, QStringLiteral("The file has been made:\n"));
  EXPECT_EQ(boxes_.back().text, QStringLiteral("UTAK.BIN      2k\r\n"));
  EXPECT_EQ(program_, core::state().AppFolder + QStringLiteral("/Database"));
}

TEST_F(BuildArgs, RadioTransferFileReportsItAndTheImage) {
  writeTibroIni("[setup]\r\ncreatecompressedfile=1\r\n");
  // Four bytes, reported below as 1k: sizes are rounded up, so a small file never shows as 0k.
  image_ = "tiny";
  ASSERT_TRUE(save());
  EXPECT_EQ(readFile(dataPath() / "UTAK.WZF"), "WZF");
  EXPECT_EQ(boxes_.back().text, QStringLiteral("UTAK.WZF      1k\r\nUTAK.BIN      1k\r\n"));
  // The container output switches it off.
  writeCor("[options]\r\ncontainerFileEnable=1\r\n");
  ASSERT_TRUE(save());
  // The UTAK.WZF line is gone from the report although createcompressedfile is still set.
  EXPECT_EQ(boxes_.back().text, QStringLiteral("UTAK.BIN      1k\r\n"));
}

// Failures: what the user sees and what stays.
TEST_F(BuildArgs, ErrorLineStopsTheBuildAndKeepsIntermediates) {
  // "Error:" also stands in the middle of the directory line, which must not be taken for a
  // failure. The one that counts begins its line, and the text after it is what the box shows.
  log_ = "Database.exe -0L \nOpen directory: /x/Error: here\nWarning: page 3 of sign 1 is blank in 00000002.03r\n"
         "Error: cannot find setup section in:  00000002.03r\n";
  writeFile(dataPath() / "User.bin", "USR");
  dbbuild::buildState().IncludeUserFile = 1;
  core::state().Modified = basic::True;
  bool blankWindow = false;
  dbbuild::buildHooks().showBlankPages = [&] { blankWindow = true; };
  image_.clear();
  // An intermediate that a successful build would delete; it must outlast this one.
  writeFile(dataPath() / "TMP.BIN", "x");
  EXPECT_FALSE(save());
  // A single box: the warning in the log brings up no message of its own, and the blank pages
  // window stays closed too.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("Database.Exe:  cannot find setup section in:  00000002.03r"));
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Tibro"));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Critical);
  EXPECT_TRUE(exists(dataPath() / "APPEND.BIN"));
  EXPECT_TRUE(exists(dataPath() / "TMP.BIN"));
  // The project still counts as changed, because no new image was made from it.
  EXPECT_TRUE(bool(core::state().Modified));
  EXPECT_FALSE(blankWindow);
  EXPECT_FALSE(bool(core::state().DialogCancelled));
}

TEST_F(BuildArgs, FailurePathsReportFromFileSave) {
  struct Case {
    const char* name;
    std::optional<std::string> log;
    int exitCode;
    bool image;
    int32_t number;
  };
  // The reported number depends on what went wrong: file not found when no log was written, the
  // exit code itself when the log holds no error line, and 0 when the wrap list is empty.
  const Case cases[] = {
      {"no log", std::nullopt, 0, true, basic::kFileNotFound},
      {"exit code without error line", std::string("Database.exe \n"), 3, true, 3},
      {"empty wrap list", std::string("Database.exe \n"), 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    // A log of an earlier run. In the row "no log" it must not be taken for the result of this
    // one.
    writeFile(dataPath() / "utak.log", "from the last run");
    log_ = c.log;
    exitCode_ = c.exitCode;
    image_ = c.image ? "IMG" : "";
    core::state().Modified = basic::True;
    core::state().CurrentList = 1;
    // Starts with an ID mode that differs from CurrentList, so the 1 expected at the end proves
    // that the failure path sets the mode back.
    core::setIdType(0);
    EXPECT_FALSE(save());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("System error"));
    EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("DESTLIST/fileSave : ") + basic::numberWithSign(c.number)))
        << boxes_[0].text.toStdString();
    EXPECT_TRUE(bool(core::state().Modified));
    EXPECT_EQ(core::state().IdMode, 1);
  }
}

TEST_F(BuildArgs, MissingGeneratorTakesTheFailurePath) {
  dbbuild::buildHooks().runGenerator = nullptr;
  // Points the program folder at the test's own folder, where no generator stands, so that leaving
  // out the hook leads to a file that cannot be found.
  core::state().AppFolder = QString::fromStdString(tempPath().string());
  EXPECT_FALSE(save());
  ASSERT_EQ(boxes_.size(), 1u);
  // 53 is the number for a file not found. The second blank before it is the place of the sign.
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("DESTLIST/fileSave :  53"))) << boxes_[0].text.toStdString();
}

// Where the build stops before the generator, and DialogCancelled after.
TEST_F(BuildArgs, StopsBeforeTheGenerator) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    // Raw values of the flag: -1 is True and 0 is False. The first two rows start from -1 to show
    // that an early stop leaves the flag alone, and "options cancelled" starts from 0 to show that
    // it is set.
    int16_t cancelledBefore;
    int16_t cancelledAfter;
  };
  const Case cases[] = {
      {"lists not loaded", [] { core::state().ListsLoaded = basic::False; }, -1, -1},
      {"destination list empty", [] { project::codeLists().lists[0].rows.clear(); }, -1, -1},
      {"options cancelled", [this] { onOptions_ = [] { core::state().DialogCancelled = basic::True; }; }, 0, -1},
      {"time warning answered No",
       [this] {
         // Level 2 with a maximum of 2 is what brings up the time question that is answered with
         // No.
         writeCor("[options]\r\nCompressionValue=2\r\n");
         core::state().CompressionMax = 2;
         ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
           boxes_.push_back(r);
           return ui::Result::No;
         });
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::state().DialogCancelled = basic::Bool16::fromValue(c.cancelledBefore);
    c.arrange();
    EXPECT_FALSE(save());
    EXPECT_TRUE(runs_.empty());
    EXPECT_EQ(core::state().DialogCancelled.value(), c.cancelledAfter);
    // Nothing may be written to the project before the generator is due, so the timed update key
    // has to be absent or empty.
    EXPECT_TRUE(core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("al")).isNull() ||
                core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("al")).isEmpty());
    EXPECT_FALSE(exists(dataPath() / "utak.log"));
    // Back to a project that builds.
    core::state().ListsLoaded = basic::True;
    // The rows build on one another, so the entry removed by the second one is put back here for
    // those that follow.
    if (project::codeLists().lists[0].rows.empty())
      project::codeLists().lists[0].rows.push_back(project::ListRow{QStringList{QStringLiteral("0000000203")}, false});
    onOptions_ = nullptr;
    writeCor("");
    core::state().CompressionMax = 0;
    // Replaces the answerer that says No, which would otherwise stay in place for later builds.
    ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return ui::Result::Ok;
    });
  }
}

TEST_F(BuildArgs, TimeWarningOnlyAtTheHighestLevelFromOne) {
  writeTibroIni("[setup]\r\ncompression_1=-jA\r\n");
  core::state().CompressionMax = 0;
  ASSERT_TRUE(save());  // level 0 equals 0: no question
  // The one box is the report of the finished build.
  EXPECT_EQ(boxes_.size(), 1u);
  core::state().CompressionMax = 1;
  writeCor("[options]\r\nCompressionValue=1\r\n");
  boxes_.clear();
  ASSERT_TRUE(save());
  // The question comes first and the report second, so both the number and the order are checked.
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].buttons, ui::Buttons::YesNo);
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Tibro"));
}

TEST_F(BuildArgs, TimedUpdateStoredOrEmptyAfterACancelledCalendar) {
  core::EditorState& s = core::state();
  s.TimedUpdateEnabled = basic::True;
  dbbuild::buildHooks().showCalendar = [] { dbbuild::buildState().TimedUpdateValue = QStringLiteral("05:03:26:09:07"); };
  ASSERT_TRUE(save());
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("al")), QStringLiteral("05:03:26:09:07"));
  EXPECT_FALSE(bool(s.DialogCancelled));

  dbbuild::buildHooks().showCalendar = [] { core::state().DialogCancelled = basic::True; };
  // A cancelled calendar does not stop the build: the generator runs a second time, the key is
  // emptied and DialogCancelled stays set.
  EXPECT_TRUE(save());
  EXPECT_EQ(runs_.size(), 2u);
  EXPECT_TRUE(core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("al")).isEmpty());
  EXPECT_TRUE(bool(s.DialogCancelled));

  // Without timed updates the key is written empty too.
  s.TimedUpdateEnabled = basic::False;
  // Puts an old time into the project first, so that the empty key below can only come from the
  // build.
  writeCor("[console]\r\nal=01:01:26:10:00\r\n");
  ASSERT_TRUE(save());
  EXPECT_TRUE(core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("al")).isEmpty());
  EXPECT_TRUE(exists(corPath()));
}

}  // namespace
