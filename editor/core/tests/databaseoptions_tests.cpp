/*
 * Exercises the database options dialog without a window: a test writes tibro.ini and the project
 * file bus.cor, loads a DatabaseOptions, sets its public fields as the controls would, and
 * confirms with cmdOK_Click. Results are read back from both files and from the global core state.
 * Several options come from the project if it has them and otherwise from tibro.ini, and the
 * tables cover that choice. Confirming needs a valid port, so a test that replaces tibro.ini
 * without an uploadport must set one first. The plain TEST cases check the conversion helpers on
 * their own.
 */
#include "databaseoptions.h"

#include "language.h"
#include "settings.h"
#include "test_support.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using core::state;
using dboptions::DatabaseOptions;
using LANGUAGE::langStrOLE;

namespace {

// The valid uploadport lets tests confirm the dialog without touching the port. The text of
// compression_4 is what a double-click at the top level brings up for editing.
constexpr char kIni[] =
    "[setup]\r\n"
    "uploadport=3\r\n"
    "compression_1=-c1\r\n"
    "compression_2=-c2\r\n"
    "compression_3=-c3\r\n"
    "compression_4=-auto -window 9\r\n"
    "compression_5=\r\n";

// A project open with its lists loaded; its settings file bus.cor.
class DatabaseOptionsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    writeTibroIni(kIni);
    // Makes 4 the top level, in step with the last non-empty compression entry of kIni.
    state().CompressionMax = 4;
    openProject("[proginfo]\r\nversion=3.3  \r\n[options]\r\n");
  }

  // Replaces the whole project file and may be called again within a test. Other state, such as
  // the option flags or CustomCompressionString, is left as it was, so tests that depend on it set
  // it themselves.
  void openProject(const std::string& cor) {
    state().ProjectCorName = QStringLiteral("bus.cor");
    writeFile(corPath(), cor);
    state().ListsLoaded = basic::True;
  }

  fs::path corPath() const { return dataPath() / "bus.cor"; }
  fs::path iniPath() const { return settingsPath() / "tibro.ini"; }

  static QString option(const char* key) {
    return core::ReadCorSetting(QStringLiteral("options"), QString::fromLatin1(key));
  }
  // Whether the key is in the project file at all (a removed key is not).
  bool hasOption(const char* key) const {
    // The line break in front keeps the key from matching the tail of a longer one. The search is
    // case-sensitive, so the key must be spelled as the file has it.
    return readFile(corPath()).find(std::string("\r\n") + key + "=") != std::string::npos;
  }

  // Each call builds a new dialog from the files and the state as they are at that moment, so
  // changes made before it are seen and edits in an earlier dialog are not.
  DatabaseOptions loaded() {
    DatabaseOptions o;
    o.Form_Load();
    return o;
  }
};

TEST(PortText, NumbersFromOneTo256RoundedHalvesToEven) {
  struct Case {
    const char* text;
    std::optional<int16_t> port;
  };
  // The range applies after rounding: 0.5 becomes 0 and is refused, 256.5 becomes 256 and passes,
  // 256.6 becomes 257 and is refused. The whole text must be a number, so 2abc does not count as
  // 2.
  const Case cases[] = {
      {"1", 1},       {"16", 16},       {"256", 256},   {" 7 ", 7},     {"2.5", 2},
      {"3.5", 4},     {"0.5", std::nullopt}, {"256.5", 256}, {"256.6", std::nullopt},
      {"0", std::nullopt},   {"257", std::nullopt}, {"-1", std::nullopt},  {"abc", std::nullopt},
      {"", std::nullopt},    {"2abc", std::nullopt}, {".", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dboptions::portFromText(QString::fromLatin1(c.text)), c.port) << c.text;
  }
}

TEST_F(DatabaseOptionsTest, RefusedPortMarksTheComboAndWritesNothing) {
  for (const char* text : {"0", "257", "abc", ""}) {
    const std::string ini = readFile(iniPath());
    const std::string cor = readFile(corPath());
    DatabaseOptions o = loaded();
    o.port = QString::fromLatin1(text);
    // Other fields are changed as well, so a confirmation that stored part of the dialog before
    // checking the port would show in the files or the state.
    o.fileOption = dboptions::RadioTransferFile;
    o.caseOption = dboptions::UpperLowerCase;
    o.marvexAsymmetric = true;
    EXPECT_FALSE(o.cmdOK_Click()) << text;
    EXPECT_TRUE(o.portRefused) << text;
    EXPECT_EQ(readFile(iniPath()), ini) << text;
    EXPECT_EQ(readFile(corPath()), cor) << text;
    EXPECT_FALSE(state().AsymmetricTwoLineMVEnabled) << text;
    EXPECT_FALSE(state().ReloadPending) << text;

    // Returning to the combo box takes the mark away before anything is typed.
    o.cmbPortList_GotFocus();
    EXPECT_FALSE(o.portRefused);
  }
  // The mark on the combo box is the whole report of a refused port; no message appears.
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DatabaseOptionsTest, AcceptedPortIsStoredRounded) {
  for (const auto& [text, stored] : {std::pair{"2.5", "2"}, std::pair{"3.5", "4"}, std::pair{"200", "200"}}) {
    DatabaseOptions o = loaded();
    o.port = QString::fromLatin1(text);
    ASSERT_TRUE(o.cmdOK_Click()) << text;
    EXPECT_EQ(core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("uploadport")),
              QString::fromLatin1(stored));
  }
}

TEST_F(DatabaseOptionsTest, StoredPortOutsideItsRangeShowsNoText) {
  struct Case {
    const char* value;  // nullptr: no key
    const char* shown;
  };
  // A stored port outside 1 to 256 is shown as blank and not moved to the nearest limit. Blank
  // text is itself refused on confirming, so the user has to choose a port.
  const Case cases[] = {{"12", "12"}, {"256", "256"}, {"0", ""}, {"300", ""}, {"-1", ""}, {nullptr, ""}};
  for (const Case& c : cases) {
    writeTibroIni(c.value ? std::string("[setup]\r\nuploadport=") + c.value + "\r\n" : std::string("[setup]\r\n"));
    EXPECT_EQ(loaded().port, QString::fromLatin1(c.shown)) << (c.value ? c.value : "none");
  }
  // The list offers 1 to 16 although higher numbers up to 256 can be typed. No port is stored at
  // this point, so the list does not depend on one.
  EXPECT_EQ(loaded().ports.first(), QStringLiteral("1"));
  EXPECT_EQ(loaded().ports.last(), QStringLiteral("16"));
  EXPECT_EQ(loaded().ports.size(), 16);
}

TEST_F(DatabaseOptionsTest, StoredPortBeyondSixteenBitsIsReportedAndTheRestStillLoads) {
  // 40000 does not fit a signed 16-bit number, whose maximum is 32767, and raises error 6,
  // overflow; 300 in the test above fits and is merely left blank. The driver case proves that
  // loading went on after the message.
  writeTibroIni("[setup]\r\nuploadport=40000\r\ndriverLowerCase=1\r\n");
  const DatabaseOptions o = loaded();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("frmDatabaseOptions/Form_Load :  6"))) << boxes_[0].text.toStdString();
  EXPECT_EQ(o.port, QString());
  EXPECT_EQ(o.caseOption, dboptions::UpperLowerCase);
}

TEST_F(DatabaseOptionsTest, OutputFileKindFromProjectElseTibroIni) {
  struct Case {
    const char* project;
    const char* ini;
    int shown;
  };
  // If both keys are set, the container file wins. Any number but 0 counts as set, as the 2 shows.
  // A project value of 0 still overrides a 1 in tibro.ini, and keys match whatever their upper and
  // lower case.
  const Case cases[] = {
      {"containerFileEnable=1\r\ncreateCompressedFile=1\r\n", "", dboptions::ContainerFile},
      {"ContainerFileEnable=0\r\nCreateCompressedFile=1\r\n", "containerFileEnable=1\r\n", dboptions::RadioTransferFile},
      {"", "containerFileEnable=1\r\n", dboptions::ContainerFile},
      {"", "createCompressedFile=2\r\n", dboptions::RadioTransferFile},
      // Text that is no number reads 0; each key falls back on its own.
      {"containerFileEnable=yes\r\n", "createCompressedFile=1\r\n", dboptions::RadioTransferFile},
      {"containerFileEnable=yes\r\ncreateCompressedFile=0\r\n", "createCompressedFile=1\r\n", dboptions::StandardFile},
      {"", "", dboptions::StandardFile},
  };
  for (const Case& c : cases) {
    writeTibroIni(std::string("[setup]\r\n") + c.ini);
    openProject(std::string("[options]\r\n") + c.project);
    EXPECT_EQ(loaded().fileOption, c.shown) << c.project << " / " << c.ini;
  }
}

TEST_F(DatabaseOptionsTest, ConfirmingAnOutputKindWritesBothKeys) {
  struct Case {
    int chosen;
    const char* compressed;
    const char* container;
  };
  const Case cases[] = {{dboptions::StandardFile, "0", "0"},
                        {dboptions::RadioTransferFile, "1", "0"},
                        {dboptions::ContainerFile, "0", "1"}};
  for (const Case& c : cases) {
    // Both keys start as 1, so each choice has to write the key it turns off as well as the one it
    // turns on.
    openProject("[options]\r\ncontainerFileEnable=1\r\ncreateCompressedFile=1\r\n");
    DatabaseOptions o = loaded();
    ASSERT_EQ(o.fileOption, dboptions::ContainerFile);
    o.fileOption = c.chosen;
    ASSERT_TRUE(o.cmdOK_Click());
    EXPECT_EQ(option("CreateCompressedFile"), QString::fromLatin1(c.compressed)) << c.chosen;
    EXPECT_EQ(option("ContainerFileEnable"), QString::fromLatin1(c.container)) << c.chosen;
  }
}

TEST_F(DatabaseOptionsTest, DriverCaseFromProjectElseTibroIni) {
  struct Case {
    const char* project;
    const char* ini;
    int shown;
  };
  // An empty project value falls back to tibro.ini, but text that is no number is a value: yes
  // reads as 0 and hides the 1 in tibro.ini.
  const Case cases[] = {
      {"driverLowerCase=0\r\n", "driverLowerCase=1\r\n", dboptions::UppercaseOnly},
      {"driverLowerCase=\r\n", "driverLowerCase=1\r\n", dboptions::UpperLowerCase},
      {"", "driverlowercase=1\r\n", dboptions::UpperLowerCase},
      {"driverLowerCase=1\r\n", "", dboptions::UpperLowerCase},
      {"driverLowerCase=yes\r\n", "driverLowerCase=1\r\n", dboptions::UppercaseOnly},
  };
  for (const Case& c : cases) {
    writeTibroIni(std::string("[setup]\r\n") + c.ini);
    openProject(std::string("[options]\r\n") + c.project);
    DatabaseOptions o = loaded();
    EXPECT_EQ(o.caseOption, c.shown) << c.project << " / " << c.ini;
    // These versions of tibro.ini have no uploadport, so the port is set before confirming. The
    // case shown is then written to the project, even where it came from tibro.ini.
    ASSERT_TRUE((o.port = QStringLiteral("1"), o.cmdOK_Click()));
    EXPECT_EQ(option("driverLowerCase"), c.shown == dboptions::UpperLowerCase ? QStringLiteral("1") : QStringLiteral("0"));
  }
}

TEST(CompressionLevel, StoredValueShowsTheNearestLevel) {
  struct Case {
    const char* stored;
    int16_t max;
    int16_t level;
  };
  // The value is rounded with halves to even and then limited to 0 up to max: 2.5 gives 2, 3.5
  // gives 4, 9 gives 4 and -3 gives 0. Text that is no number gives 0, while a number too large
  // for any integer gives max.
  const Case cases[] = {
      {"", 4, 0},    {"2", 4, 2},   {"2.5", 4, 2},  {"3.5", 4, 4},   {"4", 4, 4},
      {"9", 4, 4},   {"-3", 4, 0},  {"abc", 4, 0},  {"99999999999999999999", 4, 4},
      {"3", 0, 0},   {"1", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dboptions::compressionLevelOf(QString::fromLatin1(c.stored), c.max), c.level)
        << c.stored << " max " << c.max;
  }
}

TEST_F(DatabaseOptionsTest, CompressionTextsOfTheLevels) {
  const QString none = langStrOLE("compressionnone");
  const QString standard = langStrOLE("compressionstandard");
  const QString automatic = langStrOLE("compressionauto");
  // The top level is called automatic, except where it is 0 or 1: with a maximum of 1, level 1 is
  // both standard and top, and standard wins.
  EXPECT_EQ(dboptions::compressionText(0, 4), none);
  EXPECT_EQ(dboptions::compressionText(1, 4), standard);
  EXPECT_EQ(dboptions::compressionText(2, 4), langStrOLE("compressionlevel") + QStringLiteral(" 2"));
  EXPECT_EQ(dboptions::compressionText(4, 4), automatic);
  // Levels 0 and 1 come first.
  EXPECT_EQ(dboptions::compressionText(1, 1), standard);
  EXPECT_EQ(dboptions::compressionText(0, 0), none);
  // If these texts were equal, the comparisons above could not tell one level from another.
  EXPECT_NE(none, standard);
  EXPECT_NE(standard, automatic);
}

TEST_F(DatabaseOptionsTest, TopLevelTextCanBeEditedOnceForTheNextBuild) {
  openProject("[options]\r\nCompressionValue=2\r\n");
  DatabaseOptions o = loaded();
  EXPECT_EQ(o.compression, 2);
  EXPECT_EQ(o.compressionTop, 4);
  EXPECT_EQ(o.compressionString, langStrOLE("compressionlevel") + QStringLiteral(" 2"));
  EXPECT_TRUE(o.compressionLocked);

  // Below the top level the double-click does nothing.
  o.txtCompressionString_DblClick();
  EXPECT_TRUE(o.compressionLocked);
  EXPECT_EQ(o.compressionString, langStrOLE("compressionlevel") + QStringLiteral(" 2"));

  o.udCompression_Change(4);
  EXPECT_EQ(o.compressionString, langStrOLE("compressionauto"));
  // At the top level the double-click unlocks the field and replaces its label with the command
  // text that tibro.ini holds for that level.
  o.txtCompressionString_DblClick();
  EXPECT_FALSE(o.compressionLocked);
  EXPECT_EQ(o.compressionString, QStringLiteral("-auto -window 9"));

  o.compressionString = QStringLiteral("-auto -window 12");
  ASSERT_TRUE(o.cmdOK_Click());
  // The edited text goes to the state, while CompressionValue in the project stays the number of
  // the level.
  EXPECT_EQ(state().CustomCompressionString, QStringLiteral("-auto -window 12"));
  EXPECT_EQ(option("CompressionValue"), QStringLiteral("4"));
}

TEST_F(DatabaseOptionsTest, MovingTheUpDownRelocksTheText) {
  // A text from an earlier confirmation. Confirming with the field locked must clear it, or it
  // would outlive the user's return to the standard settings.
  state().CustomCompressionString = QStringLiteral("left over");
  openProject("[options]\r\nCompressionValue=4\r\n");
  DatabaseOptions o = loaded();
  o.txtCompressionString_DblClick();
  ASSERT_FALSE(o.compressionLocked);
  o.compressionString = QStringLiteral("-edited");
  // Moving away and back discards the edit: the field is locked and shows the label of level 4
  // again, not the typed text.
  o.udCompression_Change(3);
  o.udCompression_Change(4);
  EXPECT_TRUE(o.compressionLocked);
  EXPECT_EQ(o.compressionString, langStrOLE("compressionauto"));
  ASSERT_TRUE(o.cmdOK_Click());
  EXPECT_EQ(state().CustomCompressionString, QString());
}

// No key and level 0 mean the same on loading, since an empty stored value reads as 0; confirming
// level 0 therefore removes the key.
TEST_F(DatabaseOptionsTest, LevelZeroRemovesTheKey) {
  openProject("[options]\r\nCompressionValue=3\r\n");
  DatabaseOptions o = loaded();
  o.udCompression_Change(0);
  ASSERT_TRUE(o.cmdOK_Click());
  EXPECT_FALSE(hasOption("CompressionValue"));
}

TEST(FontDatabaseName, SelectsTheEntryOfTheSameFileName) {
  const QStringList entries = {QStringLiteral("Brimsel"), QStringLiteral("Other"), QStringLiteral(" Spaced ")};
  struct Case {
    const char* configured;
    int index;
  };
  // The name is what follows the last slash or backslash, trimmed and with its last four
  // characters cut off, whatever they are: brimsel becomes bri and abcd becomes empty, so neither
  // is found. Entries are compared trimmed and without regard to case.
  const Case cases[] = {
      {".\\Brimsel.fdb", 0},
      {"C:\\Program Files\\Fonts\\BRIMSEL.FDB", 0},
      {"/usr/share/tibro/other.fdb", 1},
      {"D:\\a/b\\OTHER.fdb", 1},
      {"  brimsel.fdb  ", 0},
      {"spaced.fdb", 2},
      {"brimsel", -1},  // "bri": no entry
      {"Missing.fdb", -1},
      {".fdb", -1},
      {"C:\\x\\abcd", -1},
      {"", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dboptions::fontDatabaseIndex(entries, QString::fromLatin1(c.configured)), c.index) << c.configured;
  }
}

TEST_F(DatabaseOptionsTest, FontDatabasesOfTheSettingsFolder) {
  writeFile(settingsPath() / "Brimsel.fdb", "");
  writeFile(settingsPath() / "Other.FDB", "");
  writeFile(settingsPath() / "notes.txt", "");
  openProject("[options]\r\nFontFile=C:\\Elsewhere\\other.fdb\r\n");
  DatabaseOptions o = loaded();
  // The extension is matched in either case and dropped from the names shown. The configured
  // folder does not matter for the selection, just the file name.
  EXPECT_EQ(o.fontDatabases, (QStringList{QStringLiteral("Brimsel"), QStringLiteral("Other")}));
  EXPECT_EQ(o.fontDatabase, QStringLiteral("Other"));
  ASSERT_TRUE(o.cmdOK_Click());
  // Confirming stores the path relative to the settings folder, with the file name spelled as on
  // disk, in place of the path the project had.
  EXPECT_EQ(option("FontFile"), QStringLiteral(".\\Other.FDB"));

  // The project names none: tibro.ini's counts.
  writeTibroIni("[setup]\r\nuploadport=2\r\nfontfile=.\\BRIMSEL.fdb\r\n");
  openProject("[options]\r\n");
  EXPECT_EQ(loaded().fontDatabase, QStringLiteral("Brimsel"));
}

TEST_F(DatabaseOptionsTest, NoFontDatabaseChosenKeepsTheProjects) {
  openProject("[options]\r\nFontFile=C:\\Fonts\\Gone.fdb\r\n");
  DatabaseOptions o = loaded();
  // The configured database is not in the settings folder, so nothing is selected. Confirming in
  // that condition must leave FontFile alone, or opening the dialog would lose the project's
  // setting.
  EXPECT_EQ(o.fontDatabase, QString());
  ASSERT_TRUE(o.cmdOK_Click());
  EXPECT_EQ(option("FontFile"), QStringLiteral("C:\\Fonts\\Gone.fdb"));
}

TEST_F(DatabaseOptionsTest, FlagsAndTheirKeys) {
  state().RnPasteEnabled = basic::True;
  state().ValidateImageEnabled = basic::True;
  state().AsymmetricTwoLineMVEnabled = basic::False;
  openProject("[options]\r\nRNpaste=True\r\n");
  DatabaseOptions o = loaded();
  EXPECT_TRUE(o.rnPaste);
  EXPECT_FALSE(o.marvexAsymmetric);
  o.rnPaste = false;
  o.marvexAsymmetric = true;
  ASSERT_TRUE(o.cmdOK_Click());
  // The flags are stored in two ways: RNpaste and ValidateImage lose their key when off, whereas
  // AsymmetricTwoLineMV is written as False, as the second half shows.
  EXPECT_FALSE(hasOption("RNpaste"));
  EXPECT_TRUE(state().RnPasteEnabled);  // until the project opens again
  // The test sets no dialog field for this key; its value follows ValidateImageEnabled in the
  // state.
  EXPECT_EQ(option("ValidateImage"), QStringLiteral("True"));
  EXPECT_EQ(option("AsymmetricTwoLineMV"), QStringLiteral("True"));
  // Unlike the paste flag, this one takes effect in the running state as soon as the dialog is
  // confirmed.
  EXPECT_TRUE(state().AsymmetricTwoLineMVEnabled);
  EXPECT_TRUE(state().ReloadPending);

  state().ValidateImageEnabled = basic::False;
  DatabaseOptions again = loaded();
  EXPECT_TRUE(again.marvexAsymmetric);
  again.rnPaste = true;
  again.marvexAsymmetric = false;
  ASSERT_TRUE(again.cmdOK_Click());
  EXPECT_EQ(option("RNpaste"), QStringLiteral("True"));
  EXPECT_FALSE(hasOption("ValidateImage"));
  EXPECT_EQ(option("AsymmetricTwoLineMV"), QStringLiteral("False"));
  EXPECT_FALSE(state().AsymmetricTwoLineMVEnabled);
}

TEST_F(DatabaseOptionsTest, WithoutAProjectOnlyThePortIsStored) {
  // Without a project name and loaded lists the project options are disabled. Confirming then
  // stores the port in tibro.ini and requests no reload.
  state().ProjectCorName.clear();
  state().ListsLoaded = basic::False;
  DatabaseOptions o = loaded();
  EXPECT_FALSE(o.projectOptionsEnabled);
  o.port = QStringLiteral("9");
  ASSERT_TRUE(o.cmdOK_Click());
  EXPECT_EQ(core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("uploadport")), QStringLiteral("9"));
  EXPECT_FALSE(state().ReloadPending);
}

}  // namespace
