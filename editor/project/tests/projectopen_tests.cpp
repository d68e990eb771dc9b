/*
 * Opens real project folders through project::FileLoad and checks what reaches the editor state,
 * the code lists, the sign records and tibro.ini. The file dialog is replaced by a function that
 * records the request and returns answer_, so a test picks a project by setting answer_ and then
 * calling FileLoad. Failed opens are tried with the demo already open, because the open project
 * and the settings must survive them. The last test checks the font path conversion alone.
 */
#include "project_fixture.h"

#include "frmDestList.h"
#include "projectopen.h"
#include "shell.h"
#include "utils.h"

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using project::codeLists;
using project::SignConfigs;

// The demo project of the program folder, copied into a folder of the test.
class ProjectOpenTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    const fs::path demo = fs::path(binFolder().toStdString()) / "demo";
    ASSERT_TRUE(fs::exists(demo / "demo.mdb")) << demo;
    project_ = tempPath() / "projects" / "demo";
    // Just the parent is created; the recursive copy makes the demo folder itself. Working on a
    // copy lets tests change contents and permissions without touching the program's folder.
    fs::create_directories(project_.parent_path());
    fs::copy(demo, project_, fs::copy_options::recursive);
    fontDb_ = (fs::path(binFolder().toStdString()) / "brimsel.fdb").string();
    writeTibroIni("[setup]\r\nmaxsigns=16\r\nFontFile=" + fontDb_ + "\r\n");
    core::state().MaxSigns = 16;
    // The base fixture names a project; clearing the name starts these tests with none open.
    core::state().ProjectDbName.clear();
    // answer_ is read when the dialog is asked for, so a test can change it between two loads. An
    // empty optional stands for a cancelled dialog.
    ui::setFileDialogAnswerer([this](const ui::FileDialogRequest& r) -> std::optional<QString> {
      dialogs_.push_back(r);
      return answer_;
    });
    answer_ = QString::fromStdString((project_ / "demo.mdb").string());
    project::windowHooks().UpdateMenus = [this](bool some) { menus_.push_back(some); };
  }
  void TearDown() override {
    std::error_code ec;
    // Some tests take the write bits away, and a folder without them cannot be emptied. The
    // error_code form keeps a missing folder, as after a SetUp that stopped early, from throwing.
    fs::permissions(project_, fs::perms::owner_all, fs::perm_options::add, ec);
    ui::setFileDialogAnswerer({});
    ProjectTest::TearDown();
  }
  static std::vector<QString> codes(int list) {
    std::vector<QString> out;
    for (const auto& r : codeLists().lists[size_t(list)].rows) out.push_back(r.cells[0]);
    return out;
  }
  // Also called after a failed open, where it proves that the demo's name, folder, lists and signs
  // were not replaced. Slot 4 is not fitted, hence its width of 1.
  void expectDemoOpen() const {
    const core::EditorState& s = core::state();
    EXPECT_EQ(s.ProjectDbName, QStringLiteral("demo.mdb"));
    EXPECT_EQ(s.DataFolder, QString::fromStdString(project_.string()) + QLatin1Char('/'));
    EXPECT_TRUE(bool(s.ListsLoaded));
    EXPECT_EQ(codes(0), (std::vector<QString>{"0000120001", "0000120002", "0000340001", "0000340002", "0000560001"}));
    EXPECT_EQ(codes(1), (std::vector<QString>{"01", "02", "03"}));
    EXPECT_TRUE(codes(2).empty());
    EXPECT_EQ(SignConfigs()(0).Width, 112);
    EXPECT_EQ(SignConfigs()(3).Technology, project::InternalLED);
    EXPECT_EQ(SignConfigs()(4).Width, 1);
  }

  fs::path project_;
  std::string fontDb_;
  std::optional<QString> answer_;
  std::vector<ui::FileDialogRequest> dialogs_;
  std::vector<bool> menus_;
};

TEST_F(ProjectOpenTest, OpeningTheDemoFillsTheThreeLists) {
  project::FileLoad();
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].text.toStdString());
  expectDemoOpen();
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].title, LANGUAGE::langStrOLE("loade"));
  EXPECT_EQ(codeLists().lists[1].rows[0].cells, (QStringList{"01", "", "01", "NOT IN SERVICE"}));
  EXPECT_EQ(codeLists().lists[0].rows[4].cells[3], QStringLiteral("56 AIRPORT"));
  // The signs' fonts come with their metrics from the shipped font database.
  EXPECT_EQ(SignConfigs()(0).StdFonts(1).FHeight, 16);
  // Widths counts a font's rows from 0, so this reads the 34th row. A value above 0 shows that the
  // widths were read along with the height.
  EXPECT_GT(SignConfigs()(0).StdFonts(1).Widths(33), 0);
  EXPECT_EQ(core::state().FontFile, QString::fromStdString(fontDb_));
  EXPECT_FALSE(bool(core::state().ViewOnly));
  EXPECT_FALSE(bool(core::state().Modified));
  EXPECT_EQ(menus_, std::vector<bool>{true});
  const std::string ini = readFile(settingsPath() / "tibro.ini");
  EXPECT_NE(ini.find("datapathspec=" + project_.string() + "/\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("lastdatabase=demo.mdb\r\n"), std::string::npos) << ini;
}

TEST_F(ProjectOpenTest, AFolderWithoutWriteBitsOpensViewOnlyOnCopiesInThePrivateTemporaryFolder) {
  writeFile(project_ / "utak.wsp", "wrap list");
  // Removing the write bits from the folder alone is enough for view-only mode; the permissions of
  // demo.mdb are not changed.
  fs::permissions(project_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  project::FileLoad();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("The data folder or the project database is read-only. The project opens for viewing only."));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Exclamation);
  EXPECT_TRUE(bool(core::state().ViewOnly));
  EXPECT_TRUE(bool(core::state().DataReadOnly));
  const fs::path temp = tempPath() / "private";
  EXPECT_EQ(readFile(temp / "demo.mdb"), readFile(project_ / "demo.mdb"));
  // The source was written as utak.wsp: the lookup has to ignore case, and the copy gets the fixed
  // spelling.
  EXPECT_EQ(readFile(temp / "Utak.Wsp"), "wrap list");
  expectDemoOpen();
}

// The counterpart of the test above: here the folder stays writable and the database file alone is
// read-only, with the same box and the same copy as a result.
TEST_F(ProjectOpenTest, ADatabaseWithTheReadOnlyAttributeOpensViewOnly) {
  fs::permissions(project_ / "demo.mdb", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  project::FileLoad();
  EXPECT_EQ(boxTexts(), std::vector<QString>{LANGUAGE::langStrOLE("seldata")});
  EXPECT_TRUE(bool(core::state().ViewOnly));
  EXPECT_TRUE(exists(tempPath() / "private" / "demo.mdb"));
  expectDemoOpen();
}

TEST_F(ProjectOpenTest, ShutdownLeavesAFileOfTheSameNameInTheSharedTemporaryFolder) {
  const fs::path shared = tempPath() / "shared";
  fs::create_directories(shared);
  writeFile(shared / "demo.mdb", "someone else's database");
  writeFile(shared / "Utak.Wsp", "someone else's wrap list");
  // TMPDIR names the shared folder for this test only.
  struct RestoreTmpdir {
    // Remembers whether TMPDIR was set at all, since an unset variable must be unset again and not
    // left empty. The destructor runs even when an ASSERT leaves the test early.
    std::optional<std::string> old;
    ~RestoreTmpdir() {
      if (old) {
        ::setenv("TMPDIR", old->c_str(), 1);
      } else {
        ::unsetenv("TMPDIR");
      }
      shell::removePrivateTempFolder();
    }
  } restore{std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt};
  ::setenv("TMPDIR", shared.c_str(), 1);
  // Drops a private folder made earlier, so that GetTempFolder makes its folder under the TMPDIR
  // just set.
  shell::removePrivateTempFolder();
  core::state().TempFolder = UTILS::GetTempFolder();
  ASSERT_FALSE(core::state().TempFolder.isEmpty());
  const fs::path privateFolder = basic::toPath(core::state().TempFolder);
  // On a path that ends in a slash the first parent_path only takes the slash off; the second
  // gives the folder above.
  EXPECT_EQ(privateFolder.parent_path().parent_path(), shared);

  writeFile(project_ / "Utak.Wsp", "our wrap list");
  fs::permissions(project_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  project::FileLoad();
  EXPECT_TRUE(bool(core::state().ViewOnly));
  EXPECT_TRUE(exists(privateFolder / "demo.mdb"));

  {
    // The window is unloaded and destroyed before Shutdown runs. Neither step may delete by bare
    // file name in the shared folder, where both names exist with other contents.
    frmDestList window;
    window.Form_Unload();
  }
  modMain::Shutdown();
  EXPECT_FALSE(exists(privateFolder));
  EXPECT_EQ(readFile(shared / "demo.mdb"), "someone else's database");
  EXPECT_EQ(readFile(shared / "Utak.Wsp"), "someone else's wrap list");
}

TEST_F(ProjectOpenTest, AProjectDatabaseThatIsNoDatabaseIsReportedAndTheOpenProjectStays) {
  project::FileLoad();
  ASSERT_TRUE(boxes_.empty());
  const fs::path bad = tempPath() / "projects" / "bad";
  fs::create_directories(bad);
  const std::string garbage = "This is a text file, not a database.\r\n";
  writeFile(bad / "bad.mdb", garbage);
  // With False the signs come from the database, so the load has to read the garbage file and
  // fails there.
  writeFile(bad / "bad.cor", "[System]\r\nSupercedesMDBfile=False\r\n");
  const std::string iniBefore = readFile(settingsPath() / "tibro.ini");
  answer_ = QString::fromStdString((bad / "bad.mdb").string());
  project::FileLoad();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("UTILS/loadSigns : "))) << boxes_[0].text.toStdString();
  EXPECT_TRUE(boxes_[0].text.contains(QStringLiteral("3343"))) << boxes_[0].text.toStdString();
  expectDemoOpen();
  // A failed open must neither repair nor overwrite the chosen file, nor record it in tibro.ini as
  // the last database.
  EXPECT_EQ(readFile(bad / "bad.mdb"), garbage);
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), iniBefore);
  // The demo still saves to its own files.
  EXPECT_EQ(core::state().ProjectCorName, QStringLiteral("demo.cor"));
}

TEST_F(ProjectOpenTest, AMissingProjectDatabaseBesideItsSettingsFileFailsTheOpen) {
  project::FileLoad();
  ASSERT_TRUE(boxes_.empty());
  // The settings file alone still says that it holds the signs.
  const fs::path gone = tempPath() / "projects" / "gone";
  fs::create_directories(gone);
  writeFile(gone / "gone.cor", "[System]\r\nSupercedesMDBfile=True\r\n[Sign0]\r\nWidth=96\r\nHeight=16\r\n");
  // Taken after the demo opened, so the comparison below shows that the failed open wrote nothing,
  // not even the new data path.
  const std::string iniBefore = readFile(settingsPath() / "tibro.ini");
  answer_ = QString::fromStdString((gone / "gone.mdb").string());
  project::FileLoad();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("UTILS/loadSigns :  3024\r"))) << boxes_[0].text.toStdString();
  expectDemoOpen();
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), iniBefore);
  EXPECT_EQ(core::state().ProjectCorName, QStringLiteral("demo.cor"));
}

TEST_F(ProjectOpenTest, SignsFromSignTableOpenWithoutTheirFontDatabase) {
  std::string cor = readFile(project_ / "demo.cor");
  const size_t at = cor.find("SupercedesMDBfile=True");
  ASSERT_NE(at, std::string::npos);
  // 22 is the length of "SupercedesMDBfile=True". The switch to False makes SignTable the source
  // of the signs.
  cor.replace(at, 22, "SupercedesMDBfile=False");
  // This path in the project's own settings takes precedence over the existing font database named
  // in tibro.ini, so the metrics cannot be found while the names still come from SignTable.
  cor += "[options]\r\nFontFile=" + (tempPath() / "nowhere" / "fonts.fdb").string() + "\r\n";
  writeFile(project_ / "demo.cor", cor);
  project::FileLoad();
  expectDemoOpen();
  EXPECT_EQ(SignConfigs()(0).StdFonts(1).Name, QStringLiteral("DejaVu16 "));
  int missing = 0;
  for (const auto& b : boxes_) missing += b.text.startsWith(LANGUAGE::langStrOLE("missingfonts")) ? 1 : 0;
  // The missing fonts are announced once for the whole project, not per sign or font, and the open
  // still completes.
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(menus_, std::vector<bool>{true});
}

TEST_F(ProjectOpenTest, ACancelledDialogChangesNothing) {
  core::state().ViewOnly = basic::False;
  writeTibroIni("[setup]\r\ned=1\r\nFontFile=" + fontDb_ + "\r\n");
  answer_.reset();
  project::FileLoad();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(bool(core::state().ViewOnly));
  EXPECT_TRUE(core::state().ProjectDbName.isEmpty());
  EXPECT_TRUE(menus_.empty());
}

TEST_F(ProjectOpenTest, AReloadOpensTheCurrentProjectWithoutTheDialog) {
  project::FileLoad();
  const std::string ini = readFile(settingsPath() / "tibro.ini");
  // With this flag set FileLoad reopens the current project. The lists are emptied first, so that
  // finding them filled proves a real reload; the dialog count stays at the 1 of the first open.
  core::state().ReloadPending = basic::True;
  codeLists() = project::CodeLists{};
  project::FileLoad();
  EXPECT_EQ(dialogs_.size(), 1u);
  EXPECT_FALSE(bool(core::state().ReloadPending));
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), ini);
  expectDemoOpen();
}

TEST_F(ProjectOpenTest, ProjectOptionsAndTheModifiedMark) {
  std::string cor = readFile(project_ / "demo.cor");
  cor += "[options]\r\nRNpaste=TRUE\r\nValidateImage=no\r\nMarvexdefault=yes\r\nAsymmetricTwoLineMV=True\r\n";
  const size_t at = cor.find("Modified=False");
  ASSERT_NE(at, std::string::npos);
  cor.replace(at, 14, "Modified=true");
  writeFile(project_ / "demo.cor", cor);
  // Starts as True so that the False below must come from the file: "yes" does not count as true.
  // "TRUE" does, so the options ignore case, unlike the Modified mark.
  core::state().MarvexDefaultOn = basic::True;
  project::FileLoad();
  const core::EditorState& s = core::state();
  EXPECT_TRUE(bool(s.RnPasteEnabled));
  EXPECT_FALSE(bool(s.ValidateImageEnabled));
  EXPECT_FALSE(bool(s.MarvexDefaultOn));
  EXPECT_TRUE(bool(s.AsymmetricTwoLineMVEnabled));
  EXPECT_FALSE(bool(s.Modified));  // only "True" as written counts
}

TEST_F(ProjectOpenTest, FontFileSettings) {
  const QString folder = core::state().SettingsFolder;
  struct Case {
    const char* value;
    QString path;
  };
  // A bare name, or one after a single ".\", lies in the settings folder, and an empty value gives
  // brimsel.fdb there. A name with a folder but no leading ".\" stays relative, and paths with a
  // drive or root keep their place.
  for (const Case& c : {Case{".\\fonts.fdb", folder + "/fonts.fdb"}, Case{"fonts.fdb", folder + "/fonts.fdb"},
                        Case{"", folder + "/brimsel.fdb"}, Case{"D:fonts.fdb", "D:fonts.fdb"},
                        Case{"/opt/fonts/x.fdb", "/opt/fonts/x.fdb"},
                        // Every backslash of a stored path is a folder separator.
                        Case{".\\fonts\\my.fdb", folder + "/fonts/my.fdb"},
                        Case{"fonts\\my.fdb", "fonts/my.fdb"}, Case{"D:\\fonts\\x.fdb", "D:/fonts/x.fdb"}}) {
    EXPECT_EQ(project::fontFileFromSetting(QString::fromLatin1(c.value)), c.path) << c.value;
  }
}

}  // namespace
