/*
 * Drives File > New and Options > Sign config. through their click handlers and checks the files,
 * the editor state and the lists they leave behind. Both handlers can open modal windows, so a
 * test queues its file dialog answers and sets its message box answer before the call, and a timer
 * works the sign configuration editor while the handler waits. Tests in which nothing may change
 * compare a snapshot and the folders' bytes from before and after. The last fixture runs the
 * first-run script instead and checks the sign types it writes to tibro.ini.
 */
#include "newproject.h"

#include "project_fixture.h"

#include "codelists.h"
#include "frmSignEdit.h"
#include "msgbox.h"
#include "ordinary_user.h"
#include "signload.h"
#include "signstore.h"
#include "signtype.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

// The sign-message library's list of its built-in sign sizes (nevrall.h
// cannot be included beside Qt, whose qVersion it would redeclare).
extern "C" int16_t qEnumSigns(int16_t* widthHeight, int32_t index);

namespace {

namespace fs = std::filesystem;
using LANGUAGE::langStrOLE;
using project::SignConfigs;

// The two menu commands that can create a project. Parameterised tests send the same steps through
// both.
enum class Entry { New, SignEdit };

// googletest finds this function through the argument's type, so it has to stay in the namespace
// of Entry.
void PrintTo(Entry entry, std::ostream* os) { *os << (entry == Entry::New ? "FileNew" : "SignConfig"); }
// googletest accepts only letters, digits and underscores in these names, which rules out the menu
// texts themselves.
std::string entryName(const ::testing::TestParamInfo<Entry>& info) {
  return info.param == Entry::New ? "FileNew" : "SignConfig";
}

// Returns once the handler is done, which includes the time the sign configuration editor is open.
void run(Entry entry) {
  if (entry == Entry::New) {
    project::mnuNewList_Click();
  } else {
    project::mnuSignEdit_Click();
  }
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> folderFiles(const fs::path& folder) {
  // Keyed by name, so two readings of a folder compare equal whatever order the directory lists
  // its files in.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    files[e.path().filename().string()] = s.str();
  }
  return files;
}

// An open project in data/ with a sign and a listed code, the sign types
// that ship; the dialogs and the main window's hooks are answered and
// counted.
class NewProjectTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    // Has to be written before initSignTypes, which builds its table from this file. The shipped
    // sign types follow the [setup] section.
    writeTibroIni("[setup]\r\nmaxsigns=4\r\n" + readFile(binFolder().toStdString() + "/tibro-signtypes.ini"));
    SIGNTYPE::initSignTypes();
    makeFonts({{"A7", 7, 5, 1, 1, 10, std::vector<int>(96, 5)}});
    makeProject();
    // The sign uses font A7, which the font database made above contains.
    SignConfigs()(0) = sign(112, 16, 32, {QStringLiteral("A7")});
    project::SaveSigns();
    ASSERT_TRUE(project::loadSigns());
    // With a row in place, a test can tell a list that was emptied from one that was empty all
    // along.
    project::CodeList& dest = project::codeLists().lists[project::DestinationList];
    dest.rows.push_back({{QStringLiteral("0000120001"), QString(), QStringLiteral("0001"), QStringLiteral("12")}});
    core::EditorState& s = core::state();
    // Points into the old data folder, so a test can see whether a command moves it to the new
    // project.
    s.AdvertPath = s.DataFolder + QStringLiteral("ADVERT.TXT");
    s.ListsLoaded = basic::True;

    project::windowHooks().UpdateMenus = [this](bool someSign) { menus_.push_back(someSign); };
    project::windowHooks().UpdateCaption = [this] {
      ++captions_;
      // Overwritten at each call, so it tells what the latest title update saw.
      captionSawProject_ = bool(core::state().ListsLoaded);
    };
    ui::setFileDialogAnswerer([this](const ui::FileDialogRequest& r) -> std::optional<QString> {
      dialogs_.push_back(r);
      // A dialog without a queued answer fails the test and is then treated as cancelled, so the
      // handler still returns. A queued nullopt also means Cancel.
      if (answers_.empty()) {
        ADD_FAILURE() << "a file dialog nobody expected";
        return std::nullopt;
      }
      std::optional<QString> answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
    fs::create_directories(freshPath());
    // The sign configuration editor, once a handler shows it, is closed
    // with OK as it stands unless a test acts in it otherwise; what the
    // project database holds then is kept. (Its Cancel would reopen the
    // project.)
    QObject::connect(&editorWatch_, &QTimer::timeout, [this] {
      // The handler is waiting in the editor's own event loop at this point, and the timer keeps
      // firing there. That is how the test gets to act at all.
      auto* w = qobject_cast<frmSignEdit*>(QApplication::activeModalWidget());
      // Once Cancel has been clicked the editor is left alone, so later ticks neither click again
      // nor add more failures.
      if (w == nullptr || !w->isVisible() || w->property("cancelled").toBool()) return;
      if (w->property("answered").toBool()) {
        // Still open: what was done in it did not close it.
        ADD_FAILURE() << "the sign configuration editor stayed open";
        w->setProperty("cancelled", true);
        w->cmdCancel->click();
        return;
      }
      // Kept on the widget itself, so a second editor in the same test starts out unanswered. It
      // is set before anything is done, and a later tick that still finds this editor open knows
      // that the attempt did not close it.
      w->setProperty("answered", true);
      ++editorShown_;
      const core::EditorState& s = core::state();
      // Counted before OK is clicked, because OK saves the sign rows and would hide whether the
      // table was empty.
      tableInEditor_ = sqlite3(basic::toPath(s.DataFolder + s.ProjectDbName), "select count(*) from SignTable");
      if (inEditor_) {
        inEditor_(*w);
      } else {
        w->cmdDone->click();
      }
    });
    editorWatch_.start(5);
  }
  void TearDown() override {
    // The answerer holds a pointer to this fixture, so it is removed before the fixture goes away.
    ui::setFileDialogAnswerer({});
    ProjectTest::TearDown();
  }

  fs::path freshPath() const { return tempPath() / "fresh"; }
  // Ends in a slash because DataFolder does, and the two are compared as text.
  QString freshFolder() const { return QString::fromStdString(freshPath().string()) + QLatin1Char('/'); }
  void answer(const std::optional<QString>& path) { answers_.push_back(path); }

  // A project database with the open project's four sign rows, and its
  // settings file, made as the editor makes them (aside, then copied in).
  void makeDatabaseIn(const fs::path& folder, const QString& name) {
    core::EditorState& s = core::state();
    // One scratch folder per name, so that with several databases each copy step picks up just its
    // own files.
    const fs::path scratch = tempPath() / "scratch" / name.toStdString();
    fs::create_directories(scratch);
    // Making a database turns the editor's state to the new project. The old folder and name are
    // kept here and put back below.
    const QString oldFolder = s.DataFolder, oldName = s.ProjectDbName;
    ASSERT_TRUE(bool(project::MakeNewDB(QString::fromStdString(scratch.string()) + QLatin1Char('/'), name)));
    // Goes into the database just made, which gives it the open project's four sign rows.
    project::SaveSigns();
    // copy_file is called without an overwrite option, so it throws when the folder already holds
    // a file of that name.
    for (const auto& e : fs::directory_iterator(scratch)) fs::copy_file(e.path(), folder / e.path().filename());
    s.DataFolder = oldFolder;
    s.ProjectDbName = oldName;
    // Restoring the two names is not enough: the settings file has to be opened again, or settings
    // would still be read from the scratch project.
    core::OpenCorSettings(oldName);
    // Forgets what the preparation itself caused, so that the test counts just what its own
    // command does.
    boxes_.clear();
    captions_ = 0;
  }
  // Gives the same answer to all boxes that follow and still records them.
  void answerMessageBoxes(ui::Result result) {
    ui::setMessageBoxAnswerer([this, result](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return result;
    });
  }

  // The state that a refused or cancelled command has to leave alone. Of the signs it holds just
  // the widths, and of the lists just the row counts, so a change within a row would not show.
  struct Snapshot {
    QString DataFolder, ProjectDbName, ProjectCorName, AdvertPath;
    basic::Bool16 ListsLoaded, Modified, FontsChanged;
    std::vector<int16_t> widths;
    std::vector<size_t> rows;
    bool operator==(const Snapshot&) const = default;
  };
  static Snapshot snapshot() {
    const core::EditorState& s = core::state();
    // Filled by position, so a new field has to be added here in the order of its declaration. The
    // defaulted comparison picks it up by itself.
    Snapshot snap{s.DataFolder, s.ProjectDbName, s.ProjectCorName, s.AdvertPath, s.ListsLoaded, s.Modified,
                  s.FontsChanged, {}, {}};
    for (int32_t n = 0; n < s.MaxSigns; ++n) snap.widths.push_back(SignConfigs()(n).Width);
    for (const project::CodeList& l : project::codeLists().lists) snap.rows.push_back(l.rows.size());
    return snap;
  }

  QTimer editorWatch_;
  // Set by a test that wants to work in the editor. It must also close it, or the next tick
  // reports a failure.
  std::function<void(frmSignEdit&)> inEditor_;
  int editorShown_ = 0;
  std::string tableInEditor_;
  std::vector<bool> menus_;
  int captions_ = 0;
  bool captionSawProject_ = false;
  std::vector<ui::FileDialogRequest> dialogs_;
  std::deque<std::optional<QString>> answers_;
};

// The flags say what the two commands do differently on the way to the same new project.
struct CreateCase {
  Entry entry;
  bool advertPathSet;
  bool modifiedWritten;
  bool fontsChanged;
};
void PrintTo(const CreateCase& c, std::ostream* os) { PrintTo(c.entry, os); }

class CreateInEmptyFolderTest : public NewProjectTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateInEmptyFolderTest, TheNewProjectIsOpenWithNoSignsAndEmptyLists) {
  const CreateCase& c = GetParam();
  core::EditorState& s = core::state();
  const QString oldAdvert = s.AdvertPath;
  const QString oldFolder = s.DataFolder;
  // With a project open this command goes straight to the editor, so the project is closed first
  // and the question answered Yes.
  if (c.entry == Entry::SignEdit) {
    s.ListsLoaded = basic::False;
    answerMessageBoxes(ui::Result::Yes);
  }
  answer(freshFolder() + QStringLiteral("bus.mdb"));
  run(c.entry);

  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_TRUE(dialogs_[0].save);
  EXPECT_EQ(dialogs_[0].title, langStrOLE("createn"));
  EXPECT_EQ(dialogs_[0].folder, oldFolder);
  EXPECT_EQ(dialogs_[0].filter, QStringLiteral("DataBase (*.mdb);;All Files (*)"));
  if (c.entry == Entry::New) {
    EXPECT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
  } else {
    ASSERT_EQ(boxes_.size(), 1u);  // the question, answered Yes below
  }

  EXPECT_EQ(s.DataFolder, freshFolder());
  EXPECT_EQ(s.ProjectDbName, QStringLiteral("bus.mdb"));
  EXPECT_EQ(s.ProjectCorName, QStringLiteral("bus.cor"));
  EXPECT_EQ(s.AdvertPath, c.advertPathSet ? freshFolder() + QStringLiteral("ADVERT.TXT") : oldAdvert);
  // No rows existed when the editor appeared; the four counted next were written by its OK.
  EXPECT_EQ(tableInEditor_, "0\n");
  // sqlite3 separates columns with a bar: four rows, and all four have width 1, the width of a
  // sign that is not fitted.
  EXPECT_EQ(sqlite3(freshPath() / "bus.mdb", "select count(*), sum(Width = 1) from SignTable"), "4|4\n");
  ASSERT_TRUE(exists(freshPath() / "bus.cor"));
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("System"), QStringLiteral("Modified")),
            c.modifiedWritten ? QStringLiteral("True") : QString());
  EXPECT_EQ(bool(s.Modified), c.modifiedWritten);
  EXPECT_EQ(bool(s.FontsChanged), c.fontsChanged);
  EXPECT_TRUE(bool(s.ListsLoaded));
  for (int32_t n = 0; n < s.MaxSigns; ++n) EXPECT_EQ(SignConfigs()(n).Width, 1) << "sign " << n;
  for (const project::CodeList& l : project::codeLists().lists) {
    EXPECT_TRUE(l.rows.empty());
    // File > New titles the lists again; Options > Sign config. only empties them.
    if (c.entry == Entry::New) EXPECT_EQ(l.titles.size(), 4);
  }
  EXPECT_EQ(editorShown_, 1);
  // A single menu update, told that no sign is configured.
  EXPECT_EQ(menus_, std::vector<bool>{false});
  // How often the title is set is left open; what matters is that the last update saw the project
  // open.
  EXPECT_GE(captions_, 1);
  EXPECT_TRUE(captionSawProject_) << "the title still says no list is loaded";
  // The database is the folder's only file besides its settings file.
  std::vector<std::string> names;
  for (const auto& [name, bytes] : folderFiles(freshPath())) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"bus.cor", "bus.mdb"}));
  // The project left behind is untouched.
  EXPECT_EQ(sqlite3(dbPath(), "select count(*) from SignTable"), "4\n");
}

// File > New moves the advert path and records Modified in the settings file; Options > Sign
// config. does neither but leaves FontsChanged set.
INSTANTIATE_TEST_SUITE_P(Entries, CreateInEmptyFolderTest,
                         ::testing::Values(CreateCase{Entry::New, true, true, false},
                                           CreateCase{Entry::SignEdit, false, false, true}),
                         [](const auto& info) { return entryName({info.param.entry, info.index}); });

TEST_F(NewProjectTest, SignConfigAsksFirstWhenNoProjectIsOpenAndOffersTheNameChosenLast) {
  core::state().ListsLoaded = basic::False;
  answerMessageBoxes(ui::Result::Yes);
  // Cancelled, so no name has been chosen yet. The name offered later comes from the second,
  // completed run.
  answer(std::nullopt);
  project::mnuSignEdit_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, langStrOLE("asnolist") + QChar(13) + langStrOLE("doyouwant"));
  EXPECT_EQ(boxes_[0].buttons, ui::Buttons::YesNoCancel);
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Question);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_TRUE(dialogs_[0].fileName.isEmpty());

  answer(freshFolder() + QStringLiteral("bus.mdb"));
  project::mnuSignEdit_Click();
  ASSERT_TRUE(bool(core::state().ListsLoaded));
  // The dialog keeps the name for Options > Sign config.; File > New
  // starts empty.
  core::state().ListsLoaded = basic::False;
  dialogs_.clear();
  // Two answers, one for each command called below.
  answer(std::nullopt);
  answer(std::nullopt);
  project::mnuSignEdit_Click();
  project::mnuNewList_Click();
  ASSERT_EQ(dialogs_.size(), 2u);
  // What is offered again is the bare file name, without its folder.
  EXPECT_EQ(dialogs_[0].fileName, QStringLiteral("bus.mdb"));
  EXPECT_TRUE(dialogs_[1].fileName.isEmpty());
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> databases;  // already in the chosen folder
  Entry entry;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedFolderTest : public NewProjectTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFolderTest, KeepsTheOpenProjectAndTheFolder) {
  const RefusedCase& c = GetParam();
  for (const std::string& db : c.databases) makeDatabaseIn(freshPath(), QString::fromStdString(db));
  if (c.entry == Entry::SignEdit) {
    core::state().ListsLoaded = basic::False;
    answerMessageBoxes(ui::Result::Yes);
  }
  // Taken after ListsLoaded was changed above, so that this change does not count as a difference.
  const Snapshot before = snapshot();
  const auto files = folderFiles(freshPath());
  const auto ours = folderFiles(dataPath());
  // Making the databases and the preparation may leave entries; from here on they belong to the
  // command.
  boxes_.clear();
  captions_ = 0;
  answer(freshFolder() + QStringLiteral("bus.mdb"));
  run(c.entry);

  // The last box is checked because Options > Sign config. has shown its question first.
  EXPECT_EQ(boxTexts().back(), langStrOLE("alreadyoneMDBfile"));
  EXPECT_EQ(boxes_.back().icon, ui::Icon::Exclamation);
  EXPECT_TRUE(snapshot() == before);
  EXPECT_EQ(folderFiles(freshPath()), files);
  EXPECT_EQ(folderFiles(dataPath()), ours);
  EXPECT_TRUE(menus_.empty());
  EXPECT_EQ(captions_, 0);
  // The project still open reads its own settings file.
  EXPECT_EQ(core::projectSettingsFile(), corPath());
}

// A database other than the chosen one leads to refusal, even when the chosen one is there too.
// The extension is recognised in capitals, but the name is compared with its case: Bus.MDB is not
// bus.mdb.
INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedFolderTest,
    ::testing::Values(RefusedCase{"another", {"other.mdb"}, Entry::New},
                      RefusedCase{"anotherInCapitals", {"OTHER.MDB"}, Entry::New},
                      RefusedCase{"theChosenNameInOtherCase", {"Bus.MDB"}, Entry::New},
                      RefusedCase{"twoDatabasesOneOfThemChosen", {"bus.mdb", "second.mdb"}, Entry::New},
                      RefusedCase{"anotherFromSignConfig", {"other.mdb"}, Entry::SignEdit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewProjectTest, ChoosingTheFoldersOnlyDatabaseEmptiesItAndKeepsItsSettingsFile) {
  makeDatabaseIn(freshPath(), QStringLiteral("bus.mdb"));
  ASSERT_EQ(sqlite3(freshPath() / "bus.mdb", "select count(*) from SignTable"), "4\n");
  // The settings file carries the project's console set-up and its signs.
  writeFile(freshPath() / "bus.cor",
            "[proginfo]\r\nversion=3.3  \r\n[console]\r\ncpparams=RB=1,TU=1\r\n[System]\r\n"
            "SupercedesMDBfile=True\r\n[Sign0]\r\nFieldStyles=0\r\nHeight=8\r\nWidth=84\r\nDots=32\r\n"
            "X1=0\r\nY1=0\r\nY2=0\r\nJustify=0\r\nFeatures=0\r\nstdFont=A7\r\nRNfont=\r\n");
  answer(freshFolder() + QStringLiteral("bus.mdb"));
  project::mnuNewList_Click();

  EXPECT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
  // The table held four rows before the command and none when the editor opened, so it was emptied
  // in between.
  EXPECT_EQ(tableInEditor_, "0\n");
  const std::string cor = readFile(freshPath() / "bus.cor");
  EXPECT_NE(cor.find("cpparams=RB=1,TU=1\r\n"), std::string::npos);
  EXPECT_NE(cor.find("[Sign0]\r\n"), std::string::npos);
  const core::EditorState& s = core::state();
  // The string comes from the kept file, and the two flags below follow from it: TU=1 gives
  // TimedUpdateEnabled and RB=1 gives RouteColumnShown.
  EXPECT_EQ(s.ConsoleParams, QStringLiteral("RB=1,TU=1"));
  EXPECT_TRUE(bool(s.TimedUpdateEnabled));
  EXPECT_TRUE(bool(s.RouteColumnShown));
  // The signs are the settings file's, as for any project whose sections
  // supersede the table.
  EXPECT_EQ(SignConfigs()(0).Width, 84);
  // True because sign 0 came back from the settings file 84 wide, even though the table was empty.
  EXPECT_EQ(menus_, std::vector<bool>{true});
}

struct Declined {
  const char* name;
  ui::Result answer;
};
void PrintTo(const Declined& d, std::ostream* os) { *os << d.name; }

class DeclinedTest : public NewProjectTest, public ::testing::WithParamInterface<Declined> {};

// No and Cancel have the same effect: the question is the only window and no file dialog follows.
TEST_P(DeclinedTest, SignConfigAnsweredOtherThanYesChangesNothing) {
  core::state().ListsLoaded = basic::False;
  answerMessageBoxes(GetParam().answer);
  const Snapshot before = snapshot();
  boxes_.clear();
  project::mnuSignEdit_Click();
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(snapshot() == before);
  EXPECT_TRUE(menus_.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, DeclinedTest,
                         ::testing::Values(Declined{"No", ui::Result::No}, Declined{"Cancel", ui::Result::Cancel}),
                         [](const auto& info) { return std::string(info.param.name); });

class CancelledDialogTest : public NewProjectTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(CancelledDialogTest, ACancelledSaveDialogChangesNothing) {
  if (GetParam() == Entry::SignEdit) {
    core::state().ListsLoaded = basic::False;
    answerMessageBoxes(ui::Result::Yes);
  }
  const Snapshot before = snapshot();
  const auto files = folderFiles(dataPath());
  answer(std::nullopt);
  run(GetParam());
  EXPECT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(boxes_.size(), GetParam() == Entry::SignEdit ? 1u : 0u);  // the question alone
  EXPECT_TRUE(snapshot() == before);
  EXPECT_EQ(folderFiles(dataPath()), files);
  // The folder was there to be chosen, so a file in it would mean that something was built before
  // the dialog was answered.
  EXPECT_TRUE(fs::is_empty(freshPath()));
  EXPECT_TRUE(menus_.empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, CancelledDialogTest, ::testing::Values(Entry::New, Entry::SignEdit), entryName);

TEST_F(NewProjectTest, SignConfigWithAProjectOpenOnlyOpensTheEditor) {
  const Snapshot before = snapshot();
  project::mnuSignEdit_Click();
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
  Snapshot after = snapshot();
  EXPECT_TRUE(bool(after.FontsChanged));
  // FontsChanged is the one expected difference. With the old value put back, a single comparison
  // covers the rest.
  after.FontsChanged = before.FontsChanged;
  EXPECT_TRUE(after == before);
  EXPECT_EQ(editorShown_, 1);
  EXPECT_EQ(menus_, std::vector<bool>{true});
}

// The sizes that ship, in the editor File > New opens: the sign the user
// describes there is the new project's.
TEST_F(NewProjectTest, TheEditorOffersTheShippedSizesAndItsSignIsTheNewProjects) {
  inEditor_ = [](frmSignEdit& w) {
    const auto choose = [](QComboBox* box, const QString& text) {
      const int i = box->findText(text);
      // A failed ASSERT leaves just this lambda, so the steps after it still run and may add
      // failures of their own.
      ASSERT_GE(i, 0) << text.toStdString();
      box->setCurrentIndex(i);
      // Qt sends activated for a user's choice but not for setCurrentIndex, so it is sent by hand
      // for code that listens to it.
      emit box->activated(i);
    };
    choose(w.cmbSign, langStrOLE("externalLED"));
    // The text is matched exactly, including the blank in front.
    choose(w.cmbSignSize, QStringLiteral(" 112 x 16"));
    // Matched by its beginning, so whatever follows the name in the list entry does not matter.
    const QList<QListWidgetItem*> font = w.lstAllFonts->findItems(QStringLiteral("A7"), Qt::MatchStartsWith);
    ASSERT_EQ(font.size(), 1);
    // A real click at the middle of the item, so that the selection takes the same path as a
    // user's.
    QTest::mouseClick(w.lstAllFonts->viewport(), Qt::LeftButton, {},
                      w.lstAllFonts->visualItemRect(font[0]).center());
    w.ssAddFont->click();
    // The watch does not click OK when inEditor_ is set, so the editor has to be closed here.
    w.cmdDone->click();
  };
  answer(freshFolder() + QStringLiteral("bus.mdb"));
  project::mnuNewList_Click();
  EXPECT_EQ(editorShown_, 1);
  EXPECT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
  // Row 0 has to hold what was chosen in the editor: 112 by 16 with type word 32, the word that
  // the shipped "Ext" sizes carry.
  EXPECT_EQ(sqlite3(freshPath() / "bus.mdb", "select Width, Height, Dots from SignTable where Switch = 0"),
            "112|16|32\n");
  EXPECT_EQ(SignConfigs()(0).Width, 112);
  EXPECT_EQ(menus_, std::vector<bool>{true});
}

TEST_F(NewProjectTest, AFailedBuildInAFolderWeMayNotWriteKeepsTheDatabaseItWouldReplace) {
  makeDatabaseIn(freshPath(), QStringLiteral("bus.mdb"));
  const auto files = folderFiles(freshPath());
  // Only the folder refuses: the database itself is the user's to replace.
  if (testsupport::runningAsRoot()) {
    // Root would pass the folder's permissions, so the command later runs with ordinary rights.
    // The database then has to belong to that user, or the build could fail because of the file
    // and not the folder.
    ASSERT_TRUE(testsupport::giveToNobody(freshPath() / "bus.mdb"));
  }
  // The ordinary user must be able to reach and write the other folders, so that the one refusal
  // comes from the fresh folder.
  for (const fs::path& folder : {tempPath(), dataPath(), tempPath() / "private", settingsPath()})
    fs::permissions(folder, fs::perms::all);
  // Reading and entering stay allowed, but files can be neither created, renamed nor removed in
  // this folder.
  fs::permissions(freshPath(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const Snapshot before = snapshot();
  answer(freshFolder() + QStringLiteral("bus.mdb"));
  // The outcome comes back as a number: 1 when the error was not reported exactly once, 2 when the
  // state changed, 3 when the menus were updated, 0 when everything held.
  const int result = testsupport::asOrdinaryUser([this, &before] {
    project::mnuNewList_Click();
    if (reportsWith(QStringLiteral("DESTLIST/MakeNewDB : ")) != 1) return 1;
    if (!(snapshot() == before)) return 2;
    if (!menus_.empty()) return 3;
    return 0;
  });
  // Given back before the skip below can leave the test, so that the folder can be read again and
  // cleaned up.
  fs::permissions(freshPath(), fs::perms::owner_all, fs::perm_options::add);
  if (result == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
  EXPECT_EQ(result, 0);
  // The database that would have been replaced is still there with the same bytes, and no partly
  // built file lies beside it.
  EXPECT_EQ(folderFiles(freshPath()), files);
}

// A new user's tibro.ini, as scripts/first-run writes it from the program
// folder.
class FirstRunSignTypesTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    const fs::path home = tempPath() / "home";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Sends the script into the temporary folder, so that a test run does not write to the home of
    // whoever starts it.
    env.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    // If set, this variable would take the place of .local/share under HOME, and the settings
    // would not be where they are read below.
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), QString::fromStdString((home / "Documents").string()));
    QProcess firstRun;
    firstRun.setProcessEnvironment(env);
    firstRun.start(QStringLiteral("bash"), {QStringLiteral(TIBRO_SOURCE_DIR "/scripts/first-run"), binFolder()});
    ASSERT_TRUE(firstRun.waitForFinished(30000));
    ASSERT_EQ(firstRun.exitCode(), 0) << firstRun.readAllStandardError().toStdString();
    const fs::path settings = home / ".local/share/Corvane Voraduvo/Tibro";
    ini_ = readFile(settings / "tibro.ini");
    // initSignTypes reads tibro.ini from the settings folder, so the folder has to be changed
    // before the call.
    core::state().SettingsFolder = QString::fromStdString(settings.string());
    SIGNTYPE::initSignTypes();
  }
  std::string ini_;
};

TEST_F(FirstRunSignTypesTest, LoadsWithoutErrorsInCrLfLines) {
  EXPECT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
  // A size wider than 255 would be skipped with a line in this log, so its absence means that none
  // was.
  EXPECT_FALSE(exists(fs::path(core::state().SettingsFolder.toStdString()) / "ERRLOG.DAT"));
  // The sizes appear twice, once as Ext and once as Int, so 128 entries stand for 64 sizes. The
  // table has room for 150, which leaves 22 free.
  EXPECT_EQ(SIGNTYPE::signTypeTable().SignTypeCount, 128);
  ASSERT_NE(ini_.find("lastdatabase=demo.mdb\r\n[signtypes]\r\ns1="), std::string::npos);
  size_t lf = 0;
  // Counts line feeds without a carriage return before them. The test for i == 0 keeps the look
  // back from leaving the text.
  for (size_t i = 0; i < ini_.size(); ++i) lf += ini_[i] == '\n' && (i == 0 || ini_[i - 1] != '\r');
  EXPECT_EQ(lf, 0u);
}

TEST_F(FirstRunSignTypesTest, OffersEverySignOfTheDemo) {
  core::EditorState& s = core::state();
  s.DataFolder = binFolder() + QStringLiteral("/demo/");
  s.ProjectCorName = QStringLiteral("demo.cor");
  int signs = 0;
  for (int n = 0; n < 16; ++n) {
    const QString section = QStringLiteral("Sign%1").arg(n);
    const QString width = core::ReadCorSetting(section, QStringLiteral("Width"));
    // Section numbers may have gaps: one without a width is passed over and the search goes on to
    // Sign15.
    if (width.isEmpty()) continue;
    ++signs;
    // Settings are text; a missing or unreadable one becomes 0 through toInt.
    auto number = [&](const char* key) { return int16_t(core::ReadCorSetting(section, QLatin1String(key)).toInt()); };
    int16_t index = 0;
    // All four numbers have to match an entry. An empty name means that the table does not offer
    // this sign.
    EXPECT_FALSE(SIGNTYPE::lookupSignType(number("Dots"), number("Width"), number("Height"), number("Features"), index)
                     .isEmpty())
        << section.toStdString() << " " << width.toStdString() << "x"
        << core::ReadCorSetting(section, QStringLiteral("Height")).toStdString();
  }
  // Guards the loop itself: if demo.cor could not be read, no section would be found and the
  // checks above would pass without running.
  EXPECT_EQ(signs, 4);
}

// The template lists the sign-message library's built-in sizes: printed
// here whole when it no longer does, to replace the section.
TEST_F(FirstRunSignTypesTest, ListsEveryBuiltInSizeOfTheSignMessageLibrary) {
  std::vector<std::pair<int16_t, int16_t>> sizes;
  int16_t wh[2] = {0, 0};
  // The library is asked for index 0, 1, 2 and so on until it returns something other than 1. The
  // pair is reused, so its values are copied out in each round.
  for (int32_t i = 0; qEnumSigns(wh, i) == 1; ++i) sizes.emplace_back(wh[0], wh[1]);
  // With no sizes at all, the expected text would be just the section heading.
  ASSERT_FALSE(sizes.empty());
  std::ostringstream expected;
  expected << "[signtypes]\r\n";
  int key = 0;
  // The key runs on through both groups: with 64 sizes, s1 to s64 are the Ext entries and s65 to
  // s128 the Int entries.
  for (const auto& [prefix, dots, features] : {std::tuple{"Ext", 32, 0}, std::tuple{"Int", 4, 1}})
    for (const auto& [w, h] : sizes)
      expected << 's' << ++key << '=' << prefix << ' ' << w << 'x' << h << ',' << w << ',' << h << ',' << dots << ','
               << features << "\r\n";
  const size_t at = ini_.find("[signtypes]\r\n");
  ASSERT_NE(at, std::string::npos);
  // Compared up to the end of the file, so the section has to be the last one in it, and order and
  // line ends count as well.
  EXPECT_EQ(ini_.substr(at), expected.str());
}

}  // namespace
