/*
 * Checks reading and writing of two settings files: tibro.ini in the settings folder and the
 * project's .cor file in the data folder. Reads follow the rules of Windows profile files and give
 * an empty text or -1 for what is missing. Writes return false and leave the file alone when it
 * does not exist, may not be written or cannot hold the value. The .cor functions work on the file
 * named by ProjectCorName, which OpenCorSettings sets and, if needed, creates.
 */
#include "settings.h"

#include "language.h"
#include "ordinary_user.h"
#include "test_support.h"

#include <filesystem>

namespace fs = std::filesystem;
using core::state;

namespace {

// The exact bytes of a new project file. The blanks after 3.3 and after cpparams= are part of
// them.
constexpr char kDefaultCor[] = "[proginfo]\r\nversion=3.3  \r\n[console]\r\ncpparams= \r\n";

class SettingsTest : public CoreTest {};

TEST_F(SettingsTest, MissingTibroIniGivesDefaultsAndRefusesWrites) {
  EXPECT_EQ(core::ReadAppSetting("setup", "maxsigns"), QString());
  EXPECT_EQ(core::ReadAppSettingInt("setup", "maxsigns"), -1);
  EXPECT_FALSE(core::WriteAppSetting("setup", "maxsigns", QStringLiteral("8")));
  // A refused write must not create the file either.
  EXPECT_TRUE(fs::is_empty(settingsPath()));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SettingsTest, ReadsAsTheProfileRulesSay) {
  writeTibroIni(
      "[Setup]\r\n"
      "number=12abc\r\n"
      "negative=-5\r\n"
      "padded=   some value   \r\n"
      "quoted=\"quoted  \"\r\n"
      "empty=\r\n"
      "first=1\r\n"
      "FIRST=2\r\n"
      "[setup]\r\n"
      "later=in the second section\r\n");
  struct Case {
    const char* key;
    const char* text;
    int16_t number;
  };
  // Names match in any case, and the first of two equal keys or sections wins; "later" stands only
  // in the second [setup] and counts as missing. Blanks around a value go, and so do the quotes
  // and the blanks inside them. A number is read up to the first other character, so 12abc gives
  // 12.
  const Case cases[] = {
      {"number", "12abc", 12},
      {"negative", "-5", -5},
      {"padded", "some value", 0},
      {"quoted", "quoted", 0},
      {"empty", "", 0},
      {"first", "1", 1},
      {"missing", "", -1},
      {"later", "", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::ReadAppSetting("setup", c.key), QString::fromLatin1(c.text)) << c.key;
    // 0 marks cases where only the text is checked.
    if (c.number != 0) {
      EXPECT_EQ(core::ReadAppSettingInt("SETUP", c.key), c.number) << c.key;
    }
  }
  EXPECT_EQ(core::ReadAppSetting("nosection", "number"), QString());
}

TEST_F(SettingsTest, IntegerOutsideSixteenBitsIsOverflow) {
  // -32768 is the lowest value that fits 16 bits; 40000 is above the highest, 32767.
  writeTibroIni("[setup]\r\nbig=40000\r\nsmall=-32768\r\n");
  EXPECT_EQ(core::ReadAppSettingInt("setup", "small"), -32768);
  try {
    core::ReadAppSettingInt("setup", "big");
    ADD_FAILURE() << "no overflow";
  } catch (const basic::BasicError& e) {
    // 6 is "Overflow" in Visual Basic.
    EXPECT_EQ(e.number(), 6);
  }
}

TEST_F(SettingsTest, LongValuesAreCut) {
  const std::string value(40000, 'x');
  writeTibroIni("[setup]\r\nlong=" + value + "\r\n");
  // The two files have different limits: 2047 characters for tibro.ini and 32767 for the project
  // file.
  EXPECT_EQ(core::ReadAppSetting("setup", "long").size(), 2047);

  state().ProjectCorName = QStringLiteral("bus.cor");
  writeFile(dataPath() / "bus.cor", "[options]\r\nlong=" + value + "\r\n");
  EXPECT_EQ(core::ReadCorSetting("options", "long").size(), 32767);
}

TEST_F(SettingsTest, TextsAreAnsiInTheFile) {
  writeTibroIni("[setup]\r\nname=caf\xE9\r\n");
  EXPECT_EQ(core::ReadAppSetting("setup", "name"), QStringLiteral(u"café"));
  EXPECT_TRUE(core::WriteAppSetting("setup", "other", QStringLiteral(u"Straße")));
  // The literal is split after \xDF because the following e would otherwise be read as another hex
  // digit.
  EXPECT_NE(readFile(settingsPath() / "tibro.ini").find("other=Stra\xDF" "e"), std::string::npos);
}

TEST_F(SettingsTest, WritesIntoAnExistingTibroIni) {
  writeTibroIni("[setup]\r\nmaxsigns=16\r\n");
  // Section and key are matched without regard to case, so this changes the existing line: the
  // read below gives 8 and not 16.
  EXPECT_TRUE(core::WriteAppSetting("Setup", "MaxSigns", QStringLiteral("8")));
  EXPECT_EQ(core::ReadAppSettingInt("setup", "maxsigns"), 8);
  EXPECT_TRUE(core::WriteAppSetting("language", "lang", QStringLiteral("33")));
  EXPECT_EQ(core::ReadAppSetting("LANGUAGE", "lang"), QStringLiteral("33"));
  // No value means that the key is deleted; it then reads as missing, -1.
  EXPECT_TRUE(core::WriteAppSetting("setup", "maxsigns", std::nullopt));
  EXPECT_EQ(core::ReadAppSettingInt("setup", "maxsigns"), -1);
}

TEST_F(SettingsTest, LineBreaksInAValueAreNeverWritten) {
  const std::string before = "[setup]\r\nkey=old\r\n";
  writeTibroIni(before);
  // A lone CR or LF is refused as well as the pair. Written out, the rest of the value would
  // become a line of its own, and the [x] used below would open a new section.
  for (const QString& value : {QStringLiteral("a\r\nb"), QStringLiteral("a\nb"), QStringLiteral("a\rb")}) {
    EXPECT_FALSE(core::WriteAppSetting("setup", "key", value));
  }
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), before);

  state().ProjectCorName = QStringLiteral("bus.cor");
  writeFile(dataPath() / "bus.cor", kDefaultCor);
  EXPECT_FALSE(core::WriteCorSetting("console", "cpparams", QStringLiteral("TU=1\r\n[x]")));
  // The comparison covers the whole file, so a refused value must not leave even a version stamp
  // behind.
  EXPECT_EQ(readFile(dataPath() / "bus.cor"), kDefaultCor);
}

// Stored, such a value would read back with '?' in place of each character
// the code page lacks.
TEST_F(SettingsTest, AValueTheCodePageCannotHoldIsRefusedWithAMessage) {
  const std::string ini = "[setup]\r\nname=old\r\n";
  writeTibroIni(ini);
  const QString value = QStringLiteral(u"\u0422\u0438\u0431\u0440\u043E");
  EXPECT_FALSE(core::WriteAppSetting("setup", "name", value));
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), ini);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral(u"The value \u0422\u0438\u0431\u0440\u043E holds characters that "
                                           u"this computer's code page cannot store. It was not saved."));
  // The user is told here, unlike with a value refused for its line breaks.
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Exclamation);

  // Refused before the version stamp: the project file is not touched at all.
  const std::string cor = "[options]\r\nRNpaste=True\r\n";
  state().ProjectCorName = QStringLiteral("bus.cor");
  writeFile(dataPath() / "bus.cor", cor);
  EXPECT_FALSE(core::WriteCorSetting("options", "title", QStringLiteral(u"Linie \U0001F68C")));
  EXPECT_EQ(readFile(dataPath() / "bus.cor"), cor);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, LANGUAGE::langStrInStr(QStringLiteral("notincodepage@"), QStringLiteral(u"Linie \U0001F68C")));

  // Where there is no file to write, nothing is said, as for any value.
  fs::remove(settingsPath() / "tibro.ini");
  EXPECT_FALSE(core::WriteAppSetting("setup", "name", value));
  EXPECT_EQ(boxes_.size(), 2u);
}

// Root may write any file: the writes run as an ordinary user, who owns the
// files but has taken their write bits away.
TEST_F(SettingsTest, AFileWeMayNotWriteIsNotWritten) {
  const std::string ini = "[setup]\r\nmaxsigns=16\r\n";
  const std::string cor = "[proginfo]\r\nversion=3.3  \r\n";
  writeTibroIni(ini);
  writeFile(dataPath() / "bus.cor", cor);
  state().ProjectCorName = QStringLiteral("bus.cor");
  // The folders are open to everyone, so only the permissions of the files themselves can stop the
  // writes.
  for (const fs::path& folder : {tempPath(), settingsPath(), dataPath()}) fs::permissions(folder, fs::perms::all);
  for (const fs::path& file : {settingsPath() / "tibro.ini", dataPath() / "bus.cor"}) {
    if (testsupport::runningAsRoot()) {
      // Only root can give a file away; any other user already owns the files just written.
      ASSERT_TRUE(testsupport::giveToNobody(file));
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  const int written = testsupport::asOrdinaryUser([] {
    // Each call adds a bit of its own, so a failure names the writes that went through: 5 would
    // mean the first and the third.
    return (core::WriteAppSetting("setup", "maxsigns", QStringLiteral("8")) ? 1 : 0) +
           (core::WriteCorSetting("System", "Modified", QStringLiteral("True")) ? 2 : 0) +
           (core::DeleteCorSection("proginfo") ? 4 : 0) +
           (LANGUAGE::setLanguage(33) ? 8 : 0);
  });
  // Without the change of user the result would say nothing about permissions, so the test is
  // skipped.
  if (written == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
  EXPECT_EQ(written, 0);
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), ini);
  EXPECT_EQ(readFile(dataPath() / "bus.cor"), cor);
}

TEST_F(SettingsTest, ATibroIniThatIsNoOrdinaryFileCountsAsMissing) {
  // The name exists but is a folder, so a check for mere existence would not be enough.
  fs::create_directory(settingsPath() / "tibro.ini");
  EXPECT_FALSE(core::WriteAppSetting("setup", "key", QStringLiteral("v")));
}

TEST_F(SettingsTest, CorWritesNeedACurrentExistingFile) {
  EXPECT_EQ(core::ReadCorSetting("console", "cpparams"), QString());
  // No project is named yet, so there is no file to write and none may appear.
  EXPECT_FALSE(core::WriteCorSetting("System", "Modified", QStringLiteral("True")));
  EXPECT_TRUE(fs::is_empty(dataPath()));

  state().ProjectCorName = QStringLiteral("bus.cor");
  // Now a name is set but the file does not exist; a write still does not create it.
  EXPECT_FALSE(core::WriteCorSetting("System", "Modified", QStringLiteral("True")));
  EXPECT_FALSE(exists(dataPath() / "bus.cor"));
}

TEST_F(SettingsTest, CorWriteStampsTheVersionFirst) {
  state().ProjectCorName = QStringLiteral("bus.cor");
  // Has no [proginfo] section, so the version found below can only come from the write.
  writeFile(dataPath() / "bus.cor", "[options]\r\nRNpaste=True\r\n");
  EXPECT_TRUE(core::WriteCorSetting("System", "Modified", QStringLiteral("True")));
  const std::string bytes = readFile(dataPath() / "bus.cor");
  size_t version = bytes.find("[proginfo]\r\nversion=3.3  \r\n");
  size_t modified = bytes.find("[System]\r\nModified=True\r\n");
  EXPECT_NE(version, std::string::npos) << bytes;
  EXPECT_NE(modified, std::string::npos) << bytes;
  // The stamp stands before the new section, which shows that it was written first.
  EXPECT_LT(version, modified);
  EXPECT_EQ(core::ReadCorSetting("options", "rnpaste"), QStringLiteral("True"));

  EXPECT_TRUE(core::WriteCorSetting("options", "RNpaste", std::nullopt));
  EXPECT_EQ(core::ReadCorSetting("options", "RNpaste"), QString());
}

TEST_F(SettingsTest, DefaultProjectFileBytes) {
  // Longer than the default, so that any remainder of the old file would show in the comparison.
  writeFile(dataPath() / "bus.cor", "old contents that are longer than the default file\r\n");
  core::CreateDefaultCorFile(QStringLiteral("bus.cor"));
  EXPECT_EQ(readFile(dataPath() / "bus.cor"), kDefaultCor);
  state().ProjectCorName = QStringLiteral("bus.cor");
  EXPECT_EQ(core::ReadCorSetting("console", "cpparams"), QString());
}

TEST_F(SettingsTest, DefaultProjectFileInAMissingFolderFails) {
  // The folder ends in a slash because file names are appended to it directly.
  state().DataFolder = QString::fromStdString((tempPath() / "missing").string()) + '/';
  try {
    core::CreateDefaultCorFile(QStringLiteral("bus.cor"));
    ADD_FAILURE() << "no failure";
  } catch (const basic::BasicError& e) {
    EXPECT_EQ(e.number(), 76);
  }
}

TEST_F(SettingsTest, OpenCorSettingsNamesAndCreatesTheProjectFile) {
  // Only the last extension is replaced, and a name without one gets .cor.
  const std::pair<const char*, const char*> names[] = {
      {"bus.mdb", "bus.cor"}, {"my.bus.mdb", "my.bus.cor"}, {"bus", "bus.cor"}};
  for (const auto& [project, cor] : names) {
    core::OpenCorSettings(QString::fromLatin1(project));
    EXPECT_EQ(state().ProjectCorName, QString::fromLatin1(cor));
    // The third project name leads to the bus.cor of the first round, which is kept as it is.
    EXPECT_EQ(readFile(dataPath() / cor), kDefaultCor) << cor;
    EXPECT_EQ(state().ConsoleParams, QString());
    EXPECT_FALSE(state().TimedUpdateEnabled);
  }
}

TEST_F(SettingsTest, OpenCorSettingsKeepsAnExistingFileAndReadsItsConsole) {
  struct Case {
    const char* cpparams;
    bool timedUpdate;
  };
  // TU=1 counts in any case and at any place in the list, after a comma or a colon; TU=0 does not.
  const Case cases[] = {
      {"RB=1,tu=1", true}, {"TU=1", true}, {"XY=2:TU=1,AB=3", true}, {"TU=0", false}, {"", false}};
  for (const Case& c : cases) {
    const std::string bytes = std::string("[console]\r\ncpparams=") + c.cpparams + "\r\n";
    writeFile(dataPath() / "bus.cor", bytes);
    core::OpenCorSettings(QStringLiteral("bus.mdb"));
    EXPECT_EQ(state().ConsoleParams, QString::fromLatin1(c.cpparams));
    EXPECT_EQ(bool(state().TimedUpdateEnabled), c.timedUpdate) << c.cpparams;
    // Opening only reads an existing file: no version stamp is added.
    EXPECT_EQ(readFile(dataPath() / "bus.cor"), bytes);
  }
}

TEST_F(SettingsTest, ProjectFileIsFoundWithoutRegardToCase) {
  writeFile(dataPath() / "BUS.COR", "[console]\r\ncpparams=TU=1\r\n");
  core::OpenCorSettings(QStringLiteral("bus.mdb"));
  // On a file system that tells case apart, a plain lookup would miss BUS.COR and create a second
  // project file.
  EXPECT_FALSE(exists(dataPath() / "bus.cor"));
  EXPECT_TRUE(state().TimedUpdateEnabled);
  // The write must find the same file as the read did.
  EXPECT_TRUE(core::WriteCorSetting("System", "Modified", QStringLiteral("True")));
  EXPECT_NE(readFile(dataPath() / "BUS.COR").find("Modified=True"), std::string::npos);
}

}  // namespace
