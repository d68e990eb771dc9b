/*
 * Starts the editor's main window in-process and checks what the start, a project load and the
 * close leave on screen, in the global editor state and on disk. A test usually writes tibro.ini
 * first, then calls modMain::Main(), which reads it, and then compares core::state(), the window's
 * menus and the settings folder with what is expected. Message boxes and the file dialog are
 * replaced by callbacks, so no test waits for a user. Because the state, the callbacks and the
 * environment belong to the whole process, the fixture sets them up before and puts them back
 * after each of its tests.
 */
#include "frmDestList.h"

#include "language.h"
#include "destlistview.h"
#include "menubar.h"
#include "msgbox.h"
#include "projectopen.h"
#include "state.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test gets a home, a data folder and a temporary folder of its own,
// so the editor's folders all lie inside the test's folder.
class MainWindowTest : public ::testing::Test {
 protected:
  // The old values are copied before the first setenv, since a pointer from getenv may go stale
  // once the environment changes. The folders must exist and the variables must be set before a
  // test calls modMain::Main().
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // The process id and the test name together keep test programs that run at the same time out
    // of each other's folders.
    root_ = fs::temp_directory_path() /
            ("tibro-mainwindow-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an aborted run could have the same name. Without
    // this, an old tibro.ini could steer the test.
    fs::remove_all(root_);
    settings_ = root_ / "data" / "Corvane Voraduvo" / "Tibro";
    fs::create_directories(settings_);
    fs::create_directories(root_ / "home" / "Documents");
    fs::create_directories(root_ / "tmp");
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
    ::setenv("XDG_CONFIG_HOME", (root_ / "home" / ".config").c_str(), 1);
    ::setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    // The state is one global object that outlives a test; a fresh one keeps values loaded by the
    // previous test from passing as this test's results.
    core::state() = core::EditorState();
    // The callback holds this fixture's address, so TearDown has to replace it before the fixture
    // is destroyed. It records the text and answers OK at once.
    ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return ui::Result::Ok;
    });
  }
  // The window is closed and the editor shut down while the folders and variables are still the
  // test's own. Only then are the folders removed and the environment put back.
  void TearDown() override {
    // A test may have closed the window already, and then there is no window left to close here.
    if (frmDestList* w = modMain::mainWindow()) {
      w->close();
      QApplication::processEvents();
    }
    modMain::Shutdown();
    ui::setMessageBoxAnswerer({});
    fs::remove_all(root_);
    // The next test's folders must not lie in this test's removed TMPDIR.
    for (const auto& [name, value] : saved_) {
      // An empty optional means that the variable was not set at all, which differs from a
      // variable set to an empty text; the first is unset again, the second set.
      if (value)
        ::setenv(name, value->c_str(), 1);
      else
        ::unsetenv(name);
    }
  }

  static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "HOME", "XDG_DOCUMENTS_DIR",
                                               "XDG_CONFIG_HOME", "TMPDIR"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;

  // Replaces the whole file. The stream is a temporary, so the text is written out and the file
  // closed by the end of the statement, and binary mode keeps the CR LF pairs as given.
  void writeIni(const std::string& text) {
    std::ofstream(settings_ / "tibro.ini", std::ios::binary) << text;
  }

  // A missing file reads as an empty string, so the callers' check for 256 bytes also catches a
  // file that was never written.
  std::string remapFile() {
    std::ifstream in(settings_ / "REMAP.BIN", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
  fs::path settings_;
  // The texts of the message boxes in the order they came up; an empty list means that the editor
  // reported nothing.
  std::vector<QString> boxes_;
};

TEST_F(MainWindowTest, StartsWithoutProjectAndWritesTheRemapFile) {
  modMain::Main();
  frmDestList* w = modMain::mainWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(),
            LANGUAGE::langStrOLE("tibrodl") + ": " + LANGUAGE::langStrOLE("nolist"));

  std::string remap = remapFile();
  ASSERT_EQ(remap.size(), 256u);
  // With no setting given, a byte maps to itself here: position 97 holds 0x61, which is 97.
  EXPECT_EQ(static_cast<unsigned char>(remap[97]), 0x61);

  const core::EditorState& s = core::state();
  EXPECT_EQ(s.SettingsFolder.toStdString(), settings_.string());
  // The data folder ends in a slash and the settings folder does not, so the two are not
  // interchangeable when a file name is appended.
  EXPECT_EQ(s.DataFolder.toStdString(), (root_ / "home" / "Documents").string() + "/");
  EXPECT_EQ(s.MaxSigns, 16);
  EXPECT_EQ(s.MaxPages, 16);
  EXPECT_EQ(s.InfoFilePattern, "??.inf");
  EXPECT_EQ(s.CompressionMax, 0);
  EXPECT_FALSE(bool(s.ListsLoaded));
  ASSERT_FALSE(s.TempFolder.isEmpty());
  EXPECT_TRUE(s.TempFolder.endsWith('/'));
  EXPECT_TRUE(fs::is_directory(s.TempFolder.toStdString()));
  EXPECT_TRUE(boxes_.empty());
}

// A first start on a new home: nothing has made the settings folder yet.
TEST_F(MainWindowTest, MakesAMissingSettingsFolderBeforeWritingIntoIt) {
  // With XDG_DATA_HOME unset, the data folder falls back to .local/share under HOME, so this path
  // exists only if the start itself makes it.
  const fs::path home = root_ / "newhome";
  fs::create_directories(home);
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
  modMain::Main();
  const fs::path settings = home / ".local/share/Corvane Voraduvo/Tibro";
  EXPECT_EQ(core::state().SettingsFolder.toStdString(), settings.string());
  ASSERT_TRUE(fs::is_directory(settings));
  // The mask drops the set-id and sticky bits; what remains must be exactly 0700, with nothing for
  // group or others.
  EXPECT_EQ(fs::status(settings).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::file_size(settings / "REMAP.BIN"), 256u);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowTest, ReadsTheFirstSetupKeys) {
  fs::path projects = root_ / "projects";
  fs::create_directories(projects);
  // The folder needs a file in it, because an empty data folder is ignored and the documents
  // folder used instead.
  std::ofstream(projects / "bus.mdb") << "x";
  writeIni("[setup]\r\nmaxsigns=8\r\nmaxsignpages=4\r\nmaxMsgIdDigits=3\r\n"
           "compression_1=-c1\r\ncompression_2=\r\ncompression_3=-c3\r\n"
           "datapathspec=" + projects.string() + "\r\nMarvexdefault=TRUE\r\n");
  modMain::Main();
  const core::EditorState& s = core::state();
  EXPECT_EQ(s.MaxSigns, 8);
  EXPECT_EQ(s.MaxPages, 4);
  EXPECT_EQ(s.InfoFilePattern, "***.inf");
  EXPECT_EQ(s.CompressionMax, 1);  // counting stops at the first empty key
  EXPECT_EQ(s.DataFolder.toStdString(), projects.string() + "/");
  EXPECT_TRUE(bool(s.MarvexDefaultOn));
  EXPECT_EQ(s.Link, 1);  // absent
  EXPECT_FALSE(bool(s.SpecialRnWidthMode));
  EXPECT_FALSE(bool(s.InhibitMvEnhancedColours));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowTest, ReadsTheContentKeysAndWarnsOfTheSpecialRouteNumberWidth) {
  // The number in the file and the one expected after the load: 3 and 0 are taken over, while -2
  // gives 1, the same as an absent key.
  struct Case {
    const char* link;
    int16_t expected;
  };
  for (const Case c : {Case{"3", 3}, Case{"0", 0}, Case{"-2", 1}}) {
    SCOPED_TRACE(c.link);
    // SetUp runs once for the whole loop, so the boxes and the state are emptied by hand.
    // Otherwise the second round would find two warnings, and values of the first.
    boxes_.clear();
    writeIni(std::string("[setup]\r\nLink=") + c.link +
             "\r\ninhibitMVenhancedColourFeatures=True\r\nspecialRNwidth=1\r\n");
    core::state() = core::EditorState();
    modMain::Main();
    const core::EditorState& s = core::state();
    EXPECT_EQ(s.Link, c.expected);
    EXPECT_TRUE(bool(s.InhibitMvEnhancedColours));
    EXPECT_TRUE(bool(s.SpecialRnWidthMode));
    EXPECT_EQ(boxes_, (std::vector<QString>{
                          "Warning ZPT Special Mode - Remove \"specialRNwidth\" from Tibro.Ini if this "
                          "message is unexpected"}));
    // The window must be gone and the editor shut down before the next round calls Main() again.
    modMain::mainWindow()->close();
    QApplication::processEvents();
    modMain::Shutdown();
  }
}

TEST_F(MainWindowTest, AnEmptyDataPathFolderIsIgnored) {
  fs::path empty = root_ / "empty";
  fs::create_directories(empty);
  writeIni("[setup]\r\ndatapathspec=" + empty.string() + "/\r\n");
  modMain::Main();
  EXPECT_EQ(core::state().DataFolder.toStdString(), (root_ / "home" / "Documents").string() + "/");
}

// A settings value the 16-bit field cannot hold is skipped, not reported:
// the default stays and the load goes on to write the remap file.
TEST_F(MainWindowTest, AFailingStepIsSkippedSilently) {
  // 99999 is above 65535, so no 16-bit field, signed or unsigned, can hold it.
  writeIni("[setup]\r\nmaxsigns=99999\r\n");
  modMain::Main();
  EXPECT_EQ(core::state().MaxSigns, 16);
  EXPECT_EQ(remapFile().size(), 256u);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowTest, UnloadDeletesOnlyTheTemporaryCopies) {
  modMain::Main();
  // The path is taken now because it is still needed after the shutdown.
  fs::path temp = core::state().TempFolder.toStdString();
  std::ofstream(temp / "copy.mdb") << "x";
  std::ofstream(temp / "utak.wsp") << "x";
  std::ofstream(temp / "keep.txt") << "x";
  std::ofstream(root_ / "tmp" / "other.mdb") << "x";  // the shared temporary folder
  // Cleaning up has two stages: closing the window deletes the project copies but leaves keep.txt,
  // and Shutdown() then removes the folder with what is left in it.
  modMain::mainWindow()->close();
  QApplication::processEvents();
  EXPECT_FALSE(fs::exists(temp / "copy.mdb"));
  EXPECT_FALSE(fs::exists(temp / "utak.wsp"));
  EXPECT_TRUE(fs::exists(temp / "keep.txt"));
  modMain::Shutdown();
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(fs::exists(root_ / "tmp" / "other.mdb"));
}

// The project code updates the window's title through its hook.
TEST_F(MainWindowTest, OpeningAProjectPutsItsPathInTheTitle) {
  // TIBRO_BIN_DIR must be set, to a folder that holds the demo project and the font file.
  const fs::path bin = std::getenv("TIBRO_BIN_DIR");
  fs::path project = root_ / "projects" / "demo";
  // A recursive copy creates the target folder itself but not its missing parents.
  fs::create_directories(project.parent_path());
  fs::copy(bin / "demo", project, fs::copy_options::recursive);
  writeIni("[setup]\r\nfontfile=" + (bin / "brimsel.fdb").string() + "\r\n");
  modMain::Main();
  // The callback refers to the local project path, so it is taken out again right after the load.
  ui::setFileDialogAnswerer([&](const ui::FileDialogRequest&) -> std::optional<QString> {
    return QString::fromStdString((project / "demo.mdb").string());
  });
  project::FileLoad();
  ui::setFileDialogAnswerer({});
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].toStdString());
  EXPECT_EQ(modMain::mainWindow()->windowTitle().toStdString(),
            (LANGUAGE::langStrOLE("tibrodl") + ": ").toStdString() + project.string() + "/demo.mdb");
}

// The load sets the captions and the menus of an editor without a project;
// File > Exit (Ctrl+Q) unloads the window.
TEST_F(MainWindowTest, StartsWithTheNoProjectMenusAndExitsOnCtrlQ) {
  modMain::Main();
  frmDestList* w = modMain::mainWindow();
  menus::MainMenusUi* ui = w->menuBarUi();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->action(menus::mnuFileLoad)->text(), LANGUAGE::langStrOLE("load"));
  EXPECT_EQ(ui->button(menus::cmdPreview)->text(), LANGUAGE::langStrOLE("preview1"));
  EXPECT_EQ(w->lists()->opDestInfo(2)->text(), LANGUAGE::langStrOLE("avl1"));
  EXPECT_TRUE(ui->action(menus::mnuFileLoad)->isEnabled());
  EXPECT_FALSE(ui->action(menus::mnuFileSave)->isEnabled());
  EXPECT_FALSE(ui->action(menus::mnuConvert)->isEnabled());
  EXPECT_FALSE(ui->button(menus::cmdNew)->isEnabled());
  QAction* exit = ui->action(menus::mnuExit);
  EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  std::ofstream(fs::path(core::state().TempFolder.toStdString()) / "copy.mdb") << "x";
  exit->trigger();
  QApplication::processEvents();
  // The window pointer is null after the exit, which is why TearDown tests it before closing.
  EXPECT_EQ(modMain::mainWindow(), nullptr);
  EXPECT_FALSE(fs::exists(fs::path(core::state().TempFolder.toStdString()) / "copy.mdb"));  // the unload ran
}

// File > Load from the AVL list: the Destination switch on, the project
// open, and the menus of a project with entries.
TEST_F(MainWindowTest, LoadTurnsTheDestinationSwitchOnAndOpensTheProject) {
  const fs::path bin = std::getenv("TIBRO_BIN_DIR");
  fs::path project = root_ / "projects" / "demo";
  fs::create_directories(project.parent_path());
  fs::copy(bin / "demo", project, fs::copy_options::recursive);
  writeIni("[setup]\r\nfontfile=" + (bin / "brimsel.fdb").string() + "\r\n");
  modMain::Main();
  frmDestList* w = modMain::mainWindow();
  // Starting from list 2, the load has to switch back to list 0; from list 0 the checks below
  // would prove nothing.
  w->opDestInfo_Click(2);
  ui::setFileDialogAnswerer([&](const ui::FileDialogRequest&) -> std::optional<QString> {
    return QString::fromStdString((project / "demo.mdb").string());
  });
  w->menuBarUi()->action(menus::mnuFileLoad)->trigger();
  ui::setFileDialogAnswerer({});
  EXPECT_TRUE(w->lists()->opDestInfo(0)->isChecked());
  EXPECT_EQ(core::state().CurrentList, 0);
  EXPECT_TRUE(bool(core::state().ListsLoaded));
  EXPECT_TRUE(w->menuBarUi()->action(menus::mnuConvert)->isEnabled());
  EXPECT_TRUE(w->menuBarUi()->action(menus::mnuFind)->isEnabled());
}

TEST(RegisterDLLPath, PutsTheFolderInFrontOfALongPath) {
  std::string longPath(5000, 'p');
  ::setenv("PATH", longPath.c_str(), 1);
  modMain::RegisterDLLPath("/opt/tibro");
  // The result is 5011 characters long, 10 for the folder, one for the colon and 5000 for the old
  // value, so a fixed buffer of a few thousand characters would cut it.
  EXPECT_EQ(std::string(std::getenv("PATH")), "/opt/tibro:" + longPath);
}

}  // namespace

// The operator project mode stays off as the load leaves it: its items,
// its tree and its box are hidden and the project it last started is
// neither read nor written, even when that is a whole project.
TEST_F(MainWindowTest, TheOperatorModeStaysOffAndItsProjectKeyUntouched) {
  const fs::path project = root_ / "projet";
  // The project folder gets its four subfolders, so the key below names a folder that could be
  // opened.
  for (const char* f : {"Centres bus", "Données partagées", "Lignes spéciales", "Missions spéciales"})
    fs::create_directories(project / f);
  const std::string ini = "[setup]\r\nLastOskaProject=" + project.string() + "\r\n";
  writeIni(ini);
  modMain::Main();
  frmDestList* w = modMain::mainWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(bool(core::state().OskaMode));
  for (const char* name : {"ProjectView", "txtSelected"}) {
    // The widgets are looked up by object name; renaming one in the window makes the ASSERT fail
    // instead of skipping the check.
    QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(c, nullptr) << name;
    EXPECT_FALSE(c->isVisible()) << name;
  }
  for (const menus::ItemInfo& it : menus::items()) {
    if (it.shown != menus::Shown::OnlyInOperatorMode && it.shown != menus::Shown::Never) continue;
    QAction* a = w->menuBarUi()->action(it.item);
    ASSERT_NE(a, nullptr) << it.name;
    EXPECT_FALSE(a->isVisible()) << it.name;
  }
  // A child of a hidden window is never visible, so this shows that the window is up and that the
  // widgets above are hidden for themselves.
  EXPECT_TRUE(w->lists()->frInfoDest()->isVisible());
  std::ifstream in(settings_ / "tibro.ini", std::ios::binary);
  // The file is compared byte for byte, so even a rewrite with the same keys in another form would
  // fail.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ini);
}
