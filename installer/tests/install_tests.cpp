// Whole runs of the installer over a shipped tree in a temporary folder,
// the destination dialog answered by the test.
#include "install.h"
#include "installer_fixture.h"
#include "profile.h"

#include <QProcess>

namespace {

namespace fs = std::filesystem;
using custom::installMain;

class InstallFlowTest : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    ship_ = root_ / "ship";
    dest_ = root_ / "dest";
    fs::create_directories(dest_);
    settings_ = root_ / "xdg" / "Corvane Voraduvo" / "Tibro";
    destAnswer_ = q(dest_) + "/";
  }

  fs::path custom() const { return ship_ / "Custom"; }
  fs::path project(const std::string& name) const { return custom() / "Database" / name; }
  // A valid project: a database and its settings file.
  void shipProject(const std::string& name, const std::string& db = "demo.mdb") {
    writeFile(project(name) / db, "db of " + name);
    writeFile(project(name) / "demo.cor", "[System]\r\n");
  }
  void shipCommonFiles() {
    writeFile(custom() / "tibro.ini", "[setup]\r\n[signtypes]\r\ns1=Ext 40x7,40,7,32,0\r\n");
    writeFile(custom() / "brimsel.fdb", "fonts");
  }

  int run(const std::string& arguments) {
    custom::InstallContext context;
    context.arguments = QString::fromStdString(arguments);
    context.programFolder = q(root_ / "prog");
    context.askDestination = [this] {
      ++asked_;
      return destAnswer_;
    };
    return installMain(context);
  }
  int run() { return run(ship_.string() + "/"); }

  std::optional<std::string> setting(const char* key) const {
    return profile::readString(settings_ / "tibro.ini", "setup", key);
  }
  static std::vector<std::string> tree(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
      out.push_back(it->path().lexically_relative(folder).string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path ship_, dest_, settings_;
  QString destAnswer_;
  int asked_ = 0;
};

// The settings point at the installed demo: its folder with one "/" and its
// database's bare name; the common files lie in the settings folder.
TEST_F(InstallFlowTest, InstallsProjectAndCommonFilesAndPointsTheSettingsAtIt) {
  shipProject("demo");
  shipCommonFiles();
  EXPECT_EQ(run(), custom::kRunOk);
  EXPECT_TRUE(boxes_.empty()) << boxTexts();
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(readFile(dest_ / "demo" / "demo.mdb"), "db of demo");
  EXPECT_TRUE(fs::exists(dest_ / "demo" / "demo.cor"));
  EXPECT_EQ(readFile(settings_ / "brimsel.fdb"), "fonts");
  EXPECT_EQ(setting("datapathspec"), (dest_ / "demo").string() + "/");
  EXPECT_EQ(setting("lastdatabase"), "demo.mdb");
  // The template's other sections stay.
  EXPECT_EQ(profile::readString(settings_ / "tibro.ini", "signtypes", "s1"), "Ext 40x7,40,7,32,0");
}

TEST_F(InstallFlowTest, BaseFolderWithOrWithoutTrailingSlashAndWithoutArgument) {
  struct Case {
    std::string arguments;
    fs::path shipAt;
  } cases[] = {
      {(root_ / "a b").string(), root_ / "a b"},
      {(root_ / "c").string() + "/", root_ / "c"},
      {"", root_ / "prog" / "setup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    fs::remove_all(dest_);
    fs::create_directories(dest_);
    ship_ = c.shipAt;
    shipProject("demo");
    EXPECT_EQ(run(c.arguments), custom::kRunOk) << boxTexts();
    EXPECT_TRUE(fs::exists(dest_ / "demo" / "demo.mdb"));
  }
}

TEST_F(InstallFlowTest, WithoutCustomFolderNothingHappens) {
  shipProject("demo");
  // "ship" + "Custom" is not "ship/Custom".
  EXPECT_EQ(run((root_ / "shi").string()), custom::kNoCustomFolder);
  EXPECT_EQ(run((root_ / "nowhere").string() + "/"), custom::kNoCustomFolder);
  EXPECT_TRUE(boxes_.empty()) << boxTexts();
  EXPECT_EQ(asked_, 0);
  EXPECT_TRUE(tree(dest_).empty());
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(InstallFlowTest, WithoutDataFolderTheProjectIsCopiedButNoSettingsWritten) {
  shipProject("demo");
  shipCommonFiles();
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  EXPECT_EQ(run(), custom::kRunFailed);
  EXPECT_TRUE(fs::exists(dest_ / "demo" / "demo.mdb"));
  ASSERT_EQ(boxes_.size(), 1u) << boxTexts();
  EXPECT_EQ(boxes_[0].text, "Error in locating Common Application Data Folder");
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Critical);
  EXPECT_EQ(boxes_[0].title, "Tibro");
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(InstallFlowTest, WithoutProjectsOnlyTheCommonFilesAreCopied) {
  struct Case {
    const char* name;
    bool databaseFolder;
    int exitCode;
    const char* box;
  } cases[] = {
      {"no database folder", false, custom::kRunOk, nullptr},
      {"no project in it", true, custom::kRunFailed, "No Database found in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(ship_);
    fs::remove_all(root_ / "xdg");
    boxes_.clear();
    shipCommonFiles();
    if (c.databaseFolder) {
      fs::create_directories(custom() / "Database");
      writeFile(custom() / "Database" / "readme.txt", "not a project");
    }
    EXPECT_EQ(run(), c.exitCode);
    EXPECT_EQ(asked_, 0);
    EXPECT_EQ(readFile(settings_ / "brimsel.fdb"), "fonts");
    EXPECT_EQ(setting("datapathspec"), std::nullopt);
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes_.empty()) << boxTexts();
    } else {
      ASSERT_EQ(boxes_.size(), 1u) << boxTexts();
      EXPECT_EQ(boxes_[0].text, c.box + q(custom() / "Database"));
      EXPECT_EQ(boxes_[0].title, "Custom");
    }
  }
}

TEST_F(InstallFlowTest, CancelInstallsNoProjectButTheCommonFiles) {
  shipProject("demo");
  shipCommonFiles();
  destAnswer_.clear();
  EXPECT_EQ(run(), custom::kRunOk);
  EXPECT_EQ(asked_, 1);
  EXPECT_TRUE(tree(dest_).empty());
  EXPECT_EQ(readFile(settings_ / "brimsel.fdb"), "fonts");
  EXPECT_EQ(setting("datapathspec"), std::nullopt);
  EXPECT_TRUE(boxes_.empty()) << boxTexts();
}

// Projects go in byte-wise name order; the settings point at the last one
// installed, skipping one refused; its first database by name.
TEST_F(InstallFlowTest, SeveralProjectsSettingsAtTheLastInstalled) {
  shipProject("beta");
  writeFile(project("beta") / "A.MDB", "first by name");
  shipProject("Alpha");
  shipProject("alpha");
  writeFile(project("zeta") / "zeta.mdb", "no settings file beside it");
  shipCommonFiles();
  EXPECT_EQ(run(), custom::kRunFailed);
  for (const char* name : {"Alpha", "alpha", "beta"}) EXPECT_TRUE(fs::exists(dest_ / name / "demo.cor")) << name;
  EXPECT_FALSE(fs::exists(dest_ / "zeta"));
  ASSERT_EQ(boxes_.size(), 1u) << boxTexts();
  EXPECT_EQ(boxes_[0].text, "A valid database has not been found in " + q(project("zeta")));
  EXPECT_EQ(boxes_[0].title, "Custom");
  EXPECT_EQ(setting("datapathspec"), (dest_ / "beta").string() + "/");
  EXPECT_EQ(setting("lastdatabase"), "A.MDB");
}

TEST_F(InstallFlowTest, WithoutCommonFilesTheSettingsAreStillWritten) {
  shipProject("demo", "Demo.Mdb");
  EXPECT_EQ(run(), custom::kRunOk);
  EXPECT_TRUE(boxes_.empty()) << boxTexts();
  EXPECT_EQ(tree(settings_), std::vector<std::string>{"Tibro.Ini"});
  EXPECT_EQ(profile::readString(settings_ / "Tibro.Ini", "setup", "datapathspec"), (dest_ / "demo").string() + "/");
  EXPECT_EQ(profile::readString(settings_ / "Tibro.Ini", "setup", "lastdatabase"), "Demo.Mdb");
}

// Whatever the shipped modes, nothing written is writable by others and the
// common files are the owner's to write; a link is copied as a link, and
// neither it nor what it points at is followed.
TEST_F(InstallFlowTest, ShippedModesAndLinks) {
  shipProject("demo");
  shipCommonFiles();
  writeFile(project("demo") / "sub" / "route.dat", "r");
  writeFile(root_ / "outside" / "secret", "s");
  fs::create_symlink(root_ / "outside" / "secret", project("demo") / "secret.lnk");
  fs::create_directory_symlink(root_ / "outside", project("demo") / "outside.lnk");
  for (const fs::path& p : {project("demo"), project("demo") / "sub", project("demo") / "sub" / "route.dat",
                            project("demo") / "demo.mdb", custom() / "brimsel.fdb", root_ / "outside" / "secret",
                            root_ / "outside"})
    fs::permissions(p, fs::perms::all);
  // A read-only settings template still gives a settings file the editor can write.
  fs::permissions(custom() / "tibro.ini", fs::perms(0444));

  EXPECT_EQ(run(), custom::kRunOk) << boxTexts();
  std::vector<fs::path> written{dest_ / "demo", settings_ / "brimsel.fdb", settings_ / "tibro.ini"};
  for (const std::string& p : tree(dest_ / "demo")) written.push_back(dest_ / "demo" / p);
  for (const fs::path& p : written) {
    if (fs::is_symlink(p)) continue;
    EXPECT_EQ(modeOf(p) & 022, 0u) << p;
    EXPECT_NE(modeOf(p) & 0600, 0u) << p;
  }
  EXPECT_EQ(modeOf(settings_ / "brimsel.fdb"), 0755u);
  EXPECT_EQ(modeOf(settings_ / "tibro.ini"), 0644u);
  EXPECT_EQ(modeOf(dest_ / "demo" / "sub"), 0755u);
  EXPECT_EQ(modeOf(dest_ / "demo" / "sub" / "route.dat"), 0755u);
  EXPECT_TRUE(fs::is_symlink(dest_ / "demo" / "secret.lnk"));
  EXPECT_EQ(fs::read_symlink(dest_ / "demo" / "secret.lnk"), root_ / "outside" / "secret");
  EXPECT_TRUE(fs::is_symlink(dest_ / "demo" / "outside.lnk"));
  EXPECT_EQ(modeOf(root_ / "outside" / "secret"), 0777u);
  EXPECT_EQ(modeOf(root_ / "outside"), 0777u);
  EXPECT_EQ(tree(root_ / "outside"), std::vector<std::string>{"secret"});
}

TEST_F(InstallFlowTest, ReadOnlyIsClearedAtTheTopLevelOnly) {
  shipProject("demo");
  writeFile(project("demo") / "sub" / "old.dat", "o");
  fs::permissions(project("demo") / "demo.mdb", fs::perms(0444));
  fs::permissions(project("demo") / "sub" / "old.dat", fs::perms(0444));
  EXPECT_EQ(run(), custom::kRunOk) << boxTexts();
  EXPECT_EQ(modeOf(dest_ / "demo" / "demo.mdb"), 0644u);
  EXPECT_EQ(modeOf(dest_ / "demo" / "sub" / "old.dat"), 0444u);
}

// A second run asks before it replaces anything; No keeps, Yes replaces
// the shipped files; the user's own files and settings stay either way.
TEST_F(InstallFlowTest, SecondRunAsksBeforeReplacing) {
  shipProject("demo");
  shipCommonFiles();
  ASSERT_EQ(run(), custom::kRunOk) << boxTexts();
  writeFile(dest_ / "demo" / "demo.mdb", "the user's work");
  writeFile(dest_ / "demo" / "mine.txt", "mine");
  writeFile(settings_ / "brimsel.fdb", "the user's fonts");
  ASSERT_EQ(profile::writeString(settings_ / "tibro.ini", "setup", "maxsigns", "8"), profile::WriteStatus::Ok);
  ASSERT_EQ(profile::writeString(settings_ / "tibro.ini", "setup", "datapathspec", "/elsewhere/"),
            profile::WriteStatus::Ok);

  const QString folderQuestion =
      "The folder " + q(dest_ / "demo") + " already exists. Replace the files of the shipped project in it?";
  struct Case {
    ui::Result answer;
    const char* database;
    const char* fonts;
  } cases[] = {
      {ui::Result::No, "the user's work", "the user's fonts"},
      {ui::Result::Yes, "db of demo", "fonts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database);
    boxes_.clear();
    answers_ = {c.answer, c.answer};
    EXPECT_EQ(run(), custom::kRunOk);
    ASSERT_EQ(boxes_.size(), 2u) << boxTexts();
    EXPECT_EQ(boxes_[0].text, folderQuestion);
    EXPECT_EQ(boxes_[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(boxes_[1].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(boxes_[1].text.contains("brimsel.fdb")) << boxTexts();
    EXPECT_FALSE(boxes_[1].text.contains("tibro.ini", Qt::CaseInsensitive)) << boxTexts();
    EXPECT_EQ(readFile(dest_ / "demo" / "demo.mdb"), c.database);
    EXPECT_EQ(readFile(dest_ / "demo" / "mine.txt"), "mine");
    EXPECT_EQ(readFile(settings_ / "brimsel.fdb"), c.fonts);
    EXPECT_EQ(setting("maxsigns"), "8");
    EXPECT_EQ(setting("datapathspec"), (dest_ / "demo").string() + "/");
    EXPECT_EQ(profile::readString(settings_ / "tibro.ini", "signtypes", "s1"), "Ext 40x7,40,7,32,0");
  }
  // Nothing differs any more: no question.
  boxes_.clear();
  answers_ = {ui::Result::No};
  EXPECT_EQ(run(), custom::kRunOk);
  ASSERT_EQ(boxes_.size(), 1u) << boxTexts();
  EXPECT_EQ(boxes_[0].text, folderQuestion);
}

// The settings hold the installed folder in the ANSI code page; a folder
// the code page cannot carry is reported ("Main") and nothing is written,
// though the project was copied.
TEST_F(InstallFlowTest, SettingsHoldTheFolderInTheAnsiCodePage) {
  struct Case {
    const char* destination;                // UTF-8, below the test's folder
    std::optional<std::string> datapathspec;  // its bytes below the test's folder
    int exitCode;
  } cases[] = {
      {"Projets \xc3\xa9t\xc3\xa9", "Projets \xe9t\xe9/demo/", custom::kRunOk},
      {"\xce\xa9mega", std::nullopt, custom::kRunFailed},
  };
  shipProject("demo");
  shipCommonFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    fs::remove_all(root_ / "xdg");
    boxes_.clear();
    const fs::path dest = root_ / c.destination;
    fs::create_directories(dest);
    destAnswer_ = q(dest) + "/";
    EXPECT_EQ(run(), c.exitCode);
    EXPECT_TRUE(fs::exists(dest / "demo" / "demo.mdb"));
    EXPECT_EQ(setting("datapathspec"),
              c.datapathspec ? std::optional<std::string>(root_.string() + "/" + *c.datapathspec) : std::nullopt);
    EXPECT_EQ(setting("lastdatabase"), c.datapathspec ? std::optional<std::string>("demo.mdb") : std::nullopt);
    if (c.exitCode == custom::kRunOk) {
      EXPECT_TRUE(boxes_.empty()) << boxTexts();
    } else {
      ASSERT_EQ(boxes_.size(), 1u) << boxTexts();
      EXPECT_TRUE(boxes_[0].text.startsWith("Error in \"Main\"\nDescription: ")) << boxTexts();
      EXPECT_EQ(boxes_[0].title, "Custom");
    }
  }
}

// A common file that cannot be put in place is reported; the files copied
// before it stay and the settings are still pointed at the project.
TEST_F(InstallFlowTest, AFailedCommonFileIsReportedAndTheSettingsStillWritten) {
  shipProject("demo");
  shipCommonFiles();
  writeFile(custom() / "zz.dat", "shipped");
  fs::create_directories(settings_ / "zz.dat" / "in the way");
  answers_ = {ui::Result::Yes};  // replace the one that differs
  EXPECT_EQ(run(), custom::kRunFailed);
  ASSERT_EQ(boxes_.size(), 2u) << boxTexts();
  EXPECT_TRUE(boxes_[0].text.contains("zz.dat")) << boxTexts();
  EXPECT_TRUE(boxes_[1].text.startsWith("Error in \"CopyToCOMMONAPPDATA\"\nDescription: ")) << boxTexts();
  EXPECT_EQ(boxes_[1].title, "Custom");
  EXPECT_EQ(readFile(settings_ / "brimsel.fdb"), "fonts");
  EXPECT_TRUE(fs::is_directory(settings_ / "zz.dat" / "in the way"));
  EXPECT_EQ(setting("datapathspec"), (dest_ / "demo").string() + "/");
  EXPECT_EQ(setting("lastdatabase"), "demo.mdb");
}

// A destination inside the shipped project: the copy is not copied again
// into itself.
TEST_F(InstallFlowTest, ADestinationInsideTheShippedProject) {
  shipProject("demo");
  destAnswer_ = q(project("demo")) + "/";
  EXPECT_EQ(run(), custom::kRunOk) << boxTexts();
  EXPECT_EQ(readFile(project("demo") / "demo" / "demo.mdb"), "db of demo");
  EXPECT_FALSE(fs::exists(project("demo") / "demo" / "demo"));
}

// A copy that fails half-way: the message and the report with both paths;
// the project is not the installed one.
TEST_F(InstallFlowTest, AFailedCopyIsReportedAndNotInstalled) {
  shipProject("alpha");
  shipProject("beta");
  shipCommonFiles();
  writeFile(project("beta") / "sub" / "x.dat", "x");
  writeFile(dest_ / "beta" / "sub", "a file where the shipped folder goes");
  answers_ = {ui::Result::Yes};
  EXPECT_EQ(run(), custom::kRunFailed);
  ASSERT_EQ(boxes_.size(), 3u) << boxTexts();
  EXPECT_EQ(boxes_[1].text, "An error has occured when copying a database");
  EXPECT_EQ(boxes_[1].title, "Custom");
  EXPECT_TRUE(boxes_[2].text.startsWith("Error in \"CopyList\"\nDescription: ")) << boxTexts();
  EXPECT_TRUE(boxes_[2].text.endsWith("\nSource Path: " + q(project("beta")) + "\nDestination Path: " +
                                      q(dest_) + "/"))
      << boxTexts();
  EXPECT_EQ(setting("datapathspec"), (dest_ / "alpha").string() + "/");
}

// The program itself: its arguments joined by blanks are the base folder;
// the exit code tells a run without a custom folder from one that worked.
// (Only runs that show no window: a box would wait for a user.)
TEST_F(InstallFlowTest, TheProgramJoinsItsArgumentsAndGivesItsExitCode) {
  const char* bin = std::getenv("TIBRO_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  ship_ = root_ / "a  b";
  shipCommonFiles();
  struct Case {
    QStringList arguments;
    int exitCode;
    bool installed;
  } cases[] = {
      {{q(root_ / "nowhere")}, custom::kNoCustomFolder, false},
      {{q(root_ / "a"), "b"}, custom::kNoCustomFolder, false},  // one blank, not two
      {{q(root_ / "a"), "", "b/"}, custom::kRunOk, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(u'|').toStdString());
    fs::remove_all(root_ / "xdg");
    QProcess custom;
    custom.start(QString::fromLocal8Bit(bin) + "/Custom", c.arguments);
    ASSERT_TRUE(custom.waitForFinished(60000)) << "Custom did not end (a box waiting?)";
    EXPECT_EQ(custom.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(custom.exitCode(), c.exitCode) << custom.readAllStandardError().toStdString();
    EXPECT_EQ(fs::exists(settings_ / "brimsel.fdb"), c.installed);
    EXPECT_EQ(fs::exists(settings_ / "tibro.ini"), c.installed);
  }
}

}  // namespace
