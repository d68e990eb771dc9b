/*
 * Checks which menu items and buttons of the main window can be used, what running them does and
 * which captions they carry. The fixture copies the demo project into the test's folder, writes a
 * tibro.ini and replaces the commands with fakes that append a name to one shared list, so a test
 * can read off what ran and in which order. UpdateMenus works out one flag per item from the
 * global project state, the ini file and the commands that are set; a test changes one of these
 * and calls it again. A derived fixture adds a language file and collects the captions passed to
 * the observer. The window tests build a real QMainWindow and look for the same flags and captions
 * on its actions and buttons.
 */
#include "menus.h"

#include "menubar.h"

#include "codelists.h"
#include "destlists.h"
#include "language.h"
#include "mainsupport.h"
#include "project_fixture.h"
#include "projectopen.h"
#include "settings.h"
#include "state.h"
#include "windowhooks.h"

#include <QAction>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace menus;

namespace {

// usable() gets the whole flag array and so can take other items into account, while disabledItems
// below reads nothing but an item's own flag. The two sets need not complement each other.
std::set<Item> usableItems(const ItemFlags& on) {
  std::set<Item> out;
  for (int i = 0; i < kItemCount; ++i) {
    if (usable(on, Item(i))) out.insert(Item(i));
  }
  return out;
}

std::set<Item> disabledItems(const ItemFlags& on) {
  std::set<Item> out;
  for (int i = 0; i < kItemCount; ++i) {
    // A menu that is off does not bring its entries into this set; they appear only when their own
    // flags are off too.
    if (!on[size_t(i)]) out.insert(Item(i));
  }
  return out;
}

// The operator project mode's items, hidden and off outside that mode.
std::set<Item> withOperatorItems(std::set<Item> items) {
  // The set is a copy, so a test can pass just the items it is about: two items given make ten
  // expected ones.
  items.insert({mnuSelectProject, mnuNewItem, mnuNewProject, mnuNewCentre, mnuNewSpecialLines,
                mnuNewSpecialMissions, mnuCreateFontLib, mnuDefaults});
  return items;
}

// For failure messages, where the bare enum values would print as numbers. The names come in the
// order of the set, each followed by a blank.
std::string names(const std::set<Item>& items) {
  std::string out;
  for (Item i : items) out += std::string(info(i).name) + " ";
  return out;
}

// The demo project of the program folder, copied into the test's folder,
// and every command of the window set to a fake that notes its name.
class MenusTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    bin_ = binFolder().toStdString();
    demo_ = tempPath() / "projects" / "demo";
    // The parent folder is made first because a recursive copy creates the target folder but not
    // the folders above it. Tests work on a copy since they write into the project, as with
    // regenlog.dat.
    fs::create_directories(demo_.parent_path());
    fs::copy(bin_ / "demo", demo_, fs::copy_options::recursive);
    writeIni("");
    core::state().MaxSigns = 16;
    core::state().ProjectDbName.clear();
    // Takes the place of the file dialog: it picks the demo's database at once and counts the
    // requests, which tells a load that asks the user from a reload that does not.
    ui::setFileDialogAnswerer([this](const ui::FileDialogRequest&) -> std::optional<QString> {
      ++fileDialogs_;
      return QString::fromStdString((demo_ / "demo.mdb").string());
    });
    setAllCommands();
  }
  // The answerer and the fake commands capture this fixture, so they are emptied while it still
  // exists. The caption observer is the one CaptionsTest sets; its TearDown ends by calling this
  // one.
  void TearDown() override {
    ui::setFileDialogAnswerer({});
    commands() = Commands{};
    destlists::listCommands() = destlists::ListCommands{};
    setCaptionObserver({});
    project::setListObserver({});
    ProjectTest::TearDown();
  }

  // tibro.ini: the demo's sizes and fonts, then `more` lines of [setup].
  void writeIni(const std::string& more, const std::string& sections = std::string()) {
    // The complete file text is put together on each call, so a key from an earlier call does not
    // carry over. `more` stands before `sections` to stay inside [setup]; `sections` therefore has
    // to start with a header of its own.
    writeTibroIni("[setup]\r\nmaxsigns=16\r\nFontFile=" + (bin_ / "brimsel.fdb").string() + "\r\n" + more +
                  sections);
  }

  void setAllCommands() {
    // The closure keeps the pointer and not a copy of the text, so `name` has to be a string
    // literal or something else that outlives the fakes.
    auto note = [this](const char* name) { return [this, name] { ran_.push_back(name); }; };
    Commands& c = commands();
    c.mnuNewList_Click = note("new");
    c.mnuFileSave_Click = note("save");
    c.mnuFileSaveAs_Click = note("saveas");
    c.mnuFileTransfer_Click = note("transfer");
    c.mnuLoadFirmware_Click = note("firmware");
    c.mnuFilePrinter_Click = note("print");
    c.mnuPrintSetup_Click = note("printsetup");
    c.mnuViewRegLock_Click = note("reglock");
    c.mnuSignEdit_Click = note("signedit");
    c.mnuConsoleConfig_Click = note("consoleconfig");
    c.mnuConsoleEdit_Click = note("consoleedit");
    c.showDatabaseOptions = note("frmDatabaseOptions");
    c.showFontEditor = note("frmFontEd");
    c.showAdvertConverter = note("frmEdled");
    c.showFind = note("frmFind");
    c.showAbout = note("about");
    c.showLanguage = note("frmLanguage");
    c.mnuCopyRoute_Click = note("copy");
    c.mnuRouteInsert_Click = note("insert");
    c.mnuDeleteCode_Click = note("deletecode");
    // The index becomes part of the name, so the two convert items can be told apart as convert1
    // and convert2.
    c.mnuConvertAction_Click = [this](int i) { ran_.push_back("convert" + std::to_string(i)); };
    c.cmdNew_Click = note("cmdNew");
    c.cmdPreview_Click = note("cmdPreview");
    destlists::listCommands().cmdEdit_Click = note("cmdEdit");
    destlists::listCommands().cmdDelete_Click = note("cmdDelete");
    project::windowHooks().mnuFileRegen_Click = note("regen");
    project::windowHooks().showRegenErrors = note("regenerrors");
    // This fake only notes the call and computes no flags. Tests that want flags call the
    // UpdateMenus function itself, or build a MainMenusUi, which connects the hook to the window.
    project::windowHooks().UpdateMenus = [this](bool) { ran_.push_back("UpdateMenus"); };
    project::windowHooks().UpdateCaption = note("UpdateCaption");
  }

  // The second check makes sure that the demo has a sign, so the `true` that tests then pass to
  // UpdateMenus agrees with the project. Loading runs hooks that note their names, so the list is
  // emptied and a test sees only its own calls.
  void openDemo() {
    project::FileLoad();
    ASSERT_TRUE(bool(core::state().ListsLoaded));
    ASSERT_TRUE(bool(project::anySignConfigured()));
    ran_.clear();
  }

  fs::path bin_;
  fs::path demo_;
  // Stands at 1 after openDemo, so tests that expect no further dialog compare with 1 and not with
  // 0.
  int fileDialogs_ = 0;
  // Shared by the commands, the list commands and the window hooks, so the order of calls between
  // these groups shows as well.
  std::vector<std::string> ran_;
};

TEST_F(MenusTest, WithoutAProjectOnlyTheProjectAndProgramCommandsAreReachable) {
  const ItemFlags on = UpdateMenus(false);
  const std::set<Item> expected = {mnuFile,     mnuNewList,  mnuFileLoad, mnuPrintSetup, mnuLanguage,
                                   mnuExit,     mnuOptions,  mnuFontEdit, mnuLoadFirmware, mnuHelp,
                                   mnuHelpAbout, opDestInfo0, opDestInfo1, opDestInfo2};
  EXPECT_EQ(usableItems(on), expected) << names(usableItems(on));
  // These read the items' own flags: they have to be off themselves, not just out of reach through
  // something else.
  EXPECT_FALSE(on[mnuConvert]);
  for (Item i : {cmdEdit, cmdNew, cmdDelete, cmdPreview}) EXPECT_FALSE(on[i]) << info(i).name;
}

TEST_F(MenusTest, WithTheDemoOpenOnlyTheRegenLogAndConsoleEditWait) {
  openDemo();
  const ItemFlags on = UpdateMenus(true);
  // No REGENLOG.DAT yet, and no consoleEditDisable = 0 in tibro.ini.
  EXPECT_EQ(disabledItems(on), withOperatorItems({mnuRegenErrors, mnuConsoleEdit})) << names(disabledItems(on));
  // Not configured: what needs a sign goes off, what needs entries stays.
  const ItemFlags bare = UpdateMenus(false);
  // The project is the same as above and only the argument differs, so the nine items added to the
  // first set are those that depend on a configured sign. cmdNew is not among them: an entry can
  // be added without a sign.
  EXPECT_EQ(disabledItems(bare),
            withOperatorItems({mnuRegenErrors, mnuConsoleEdit, mnuConsoleConfig, mnuFileSave, mnuFileSaveAs,
                               mnuFileTransfer, mnuOptionsEditLEDs, mnuConfiguration, cmdEdit, cmdDelete,
                               cmdPreview}))
      << names(disabledItems(bare));
}

TEST_F(MenusTest, TibroIniKeysTurnTheirItemsOnAndOff) {
  struct Case {
    const char* lines;
    Item item;
    bool enabled;
  };
  // A missing key does not mean the same for both console items: without consoleEditDisable the
  // item is off, without consoleConfigDisable it is on. That is why each has a case with an empty
  // line.
  const Case cases[] = {
      {"", mnuFileSaveAs, true},
      {"ContainerFileEnable=0\r\n", mnuFileSaveAs, true},
      {"ContainerFileEnable=1\r\n", mnuFileSaveAs, false},
      {"ContainerFileEnable=1\r\n", mnuFileSave, true},
      // Beyond 16 bits: still a number greater than 0, and no failure.
      {"ContainerFileEnable=99999\r\n", mnuFileSaveAs, false},
      {"ContainerFileEnable=-99999\r\n", mnuFileSaveAs, true},
      {"OldKvGui=TRUE\r\n", mnuLoadFirmware, false},
      {"OldKvGui=false\r\n", mnuLoadFirmware, true},
      {"", mnuConsoleEdit, false},
      {"consoleEditDisable=0\r\n", mnuConsoleEdit, true},
      {"consoleEditDisable=1\r\n", mnuConsoleEdit, false},
      {"", mnuConsoleConfig, true},
      {"consoleConfigDisable=0\r\n", mnuConsoleConfig, true},
      {"consoleConfigDisable=1\r\n", mnuConsoleConfig, false},
      {"consoleConfigDisable=99999\r\n", mnuConsoleConfig, false},
  };
  openDemo();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lines) + info(c.item).name);
    // The project stays open while the file changes, so this also checks that UpdateMenus reads
    // the ini on each call and keeps no value from the load.
    writeIni(c.lines);
    EXPECT_EQ(UpdateMenus(true)[c.item], c.enabled);
  }
  // OldKvGui says so in any case, without a project too.
  writeIni("OldKvGui=True\r\n");
  EXPECT_FALSE(UpdateMenus(false)[mnuLoadFirmware]);
  // The numbers beyond 16 bits were taken without a message box.
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MenusTest, AReadOnlyProjectCannotBeSavedButCanBeTransferred) {
  openDemo();
  // As a read-only folder opens: view-only as well.
  core::state().DataReadOnly = basic::True;
  core::state().ViewOnly = basic::True;
  const ItemFlags on = UpdateMenus(true);
  // ViewOnly alone leaves both Save items on, as the next test shows, so it is DataReadOnly that
  // turns them off here.
  EXPECT_FALSE(on[mnuFileSave]);
  EXPECT_FALSE(on[mnuFileSaveAs]);
  EXPECT_TRUE(on[mnuFileTransfer]);
}

TEST_F(MenusTest, AViewOnlyEditorLeavesOnlyViewingAndTheProjectsOutput) {
  // Written before the demo is opened; the ASSERT below confirms that the open project took the
  // key up.
  writeIni("ed=0\r\n");
  openDemo();
  ASSERT_TRUE(bool(core::state().ViewOnly));
  const ItemFlags on = UpdateMenus(true);
  // mnuConvert is in this set but mnuConvertAction1 is not: turning a menu off leaves the flags of
  // the convert items as they were.
  EXPECT_EQ(disabledItems(on),
            withOperatorItems({mnuConvert, mnuOptions, mnuNewList, mnuFileRegen, mnuRegenErrors, mnuViewRegLock,
                               mnuOptionsEditLEDs, cmdDelete, cmdEdit, cmdNew, mnuConsoleEdit}))
      << names(disabledItems(on));
  EXPECT_TRUE(on[cmdPreview]);
  EXPECT_TRUE(on[mnuFileSave]);
}

TEST_F(MenusTest, TheRegenLogTurnsRegenErrorsOn) {
  openDemo();
  // The log appears after the project was opened and the next UpdateMenus finds it, so it is
  // looked for on each call and not just at loading.
  writeFile(demo_ / "regenlog.dat", "00001200 1 1\r\n");
  EXPECT_TRUE(UpdateMenus(true)[mnuRegenErrors]);
  ran_.clear();
  run(mnuRegenErrors);
  EXPECT_EQ(ran_, std::vector<std::string>{"regenerrors"});
}

TEST_F(MenusTest, TheAvlListHasNoCodesToInsertOrDelete) {
  openDemo();
  // The flags in `on` are a snapshot. Switching the list does not change them, so they are
  // computed again after each switch.
  destlists::opDestInfo_Click(project::AvlList);
  ItemFlags on = UpdateMenus(true);
  EXPECT_FALSE(on[mnuRouteInsert]);
  EXPECT_FALSE(on[mnuDeleteCode]);
  // The demo's AVL list is empty: no entry to edit, but the project's
  // commands stay.
  EXPECT_FALSE(on[cmdEdit]);
  EXPECT_FALSE(on[cmdPreview]);
  EXPECT_TRUE(on[mnuFileSave]);
  EXPECT_TRUE(on[mnuConvert]);
  // The same project with another list brings the items back, so the list shown turned them off
  // and not the project. cmdEdit returns because the demo has entries here.
  destlists::opDestInfo_Click(project::InformationList);
  on = UpdateMenus(true);
  EXPECT_TRUE(on[mnuRouteInsert]);
  EXPECT_TRUE(on[mnuDeleteCode]);
  EXPECT_TRUE(on[cmdEdit]);
}

// An item whose command nobody has set stays off whatever its rule says,
// and running it does nothing; every other item is left as it was.
TEST_F(MenusTest, AnUnsetCommandDisablesItsItemAlone) {
  struct Case {
    Item item;
    std::function<void()> unset;
  };
  // References to the global objects. setAllCommands assigns to members of the same objects, so
  // the references and the closures below stay valid through the loop.
  Commands& c = commands();
  destlists::ListCommands& l = destlists::listCommands();
  project::WindowHooks& h = project::windowHooks();
  const Case cases[] = {
      {mnuNewList, [&] { c.mnuNewList_Click = nullptr; }},
      {mnuFileSave, [&] { c.mnuFileSave_Click = nullptr; }},
      {mnuFileTransfer, [&] { c.mnuFileTransfer_Click = nullptr; }},
      {mnuPrintSetup, [&] { c.mnuPrintSetup_Click = nullptr; }},
      {mnuFileRegen, [&] { h.mnuFileRegen_Click = nullptr; }},
      {mnuLanguage, [&] { c.showLanguage = nullptr; }},
      {mnuConsoleConfig, [&] { c.mnuConsoleConfig_Click = nullptr; }},
      {mnuFontEdit, [&] { c.showFontEditor = nullptr; }},
      {mnuConfiguration, [&] { c.showDatabaseOptions = nullptr; }},
      {mnuCopyRoute, [&] { c.mnuCopyRoute_Click = nullptr; }},
      {mnuFind, [&] { c.showFind = nullptr; }},
      {mnuHelpAbout, [&] { c.showAbout = nullptr; }},
      {cmdEdit, [&] { l.cmdEdit_Click = nullptr; }},
      {cmdPreview, [&] { c.cmdPreview_Click = nullptr; }},
  };
  openDemo();
  const ItemFlags all = UpdateMenus(true);
  for (const Case& k : cases) {
    SCOPED_TRACE(info(k.item).name);
    // Puts back what the previous case removed. Otherwise two items would be off, and `expected`,
    // which differs from `all` in one flag, would not match.
    setAllCommands();
    k.unset();
    ItemFlags expected = all;
    expected[k.item] = false;
    // Comparing the whole array shows both that the item went off and that no other flag moved.
    EXPECT_EQ(UpdateMenus(true), expected);
    ran_.clear();
    run(k.item);
    // Configuration still marks the project and brings the menus up to
    // date; nothing else runs.
    if (k.item == mnuConfiguration) {
      EXPECT_EQ(ran_, std::vector<std::string>{"UpdateMenus"});
    } else if (k.item != mnuFontEdit && k.item != mnuLanguage) {
      // The font editor and language items are left out because they do more than call their
      // command: one sets FontsChanged, the other can go on to set the captions, as their own
      // tests show.
      EXPECT_TRUE(ran_.empty());
    }
  }
  // Transfer follows Save's rule, not its function.
  setAllCommands();
  c.mnuFileSave_Click = nullptr;
  EXPECT_TRUE(UpdateMenus(true)[mnuFileTransfer]);
}

TEST_F(MenusTest, EachItemRunsItsOwnCommand) {
  struct Case {
    Item item;
    const char* ran;
  };
  const Case cases[] = {
      {mnuNewList, "new"},           {mnuFileSave, "save"},           {mnuFileSaveAs, "saveas"},
      {mnuFileTransfer, "transfer"}, {mnuLoadFirmware, "firmware"},   {mnuFilePrinter, "print"},
      {mnuPrintSetup, "printsetup"}, {mnuFileRegen, "regen"},         {mnuViewRegLock, "reglock"},
      {mnuSignEdit, "signedit"},     {mnuConsoleConfig, "consoleconfig"}, {mnuConsoleEdit, "consoleedit"},
      {mnuOptionsEditLEDs, "frmEdled"}, {mnuFind, "frmFind"},         {mnuHelpAbout, "about"},
      {mnuCopyRoute, "copy"},        {mnuRouteInsert, "insert"},      {mnuDeleteCode, "deletecode"},
      {mnuConvertAction1, "convert1"}, {mnuConvertAction2, "convert2"}, {cmdEdit, "cmdEdit"},
      {cmdNew, "cmdNew"},            {cmdDelete, "cmdDelete"},        {cmdPreview, "cmdPreview"},
  };
  // No project is open, so Save, for one, is not usable here, yet run() carries it out. It goes by
  // the item alone, and whether the item is enabled is for the caller to respect.
  for (const Case& c : cases) {
    SCOPED_TRACE(info(c.item).name);
    ran_.clear();
    run(c.item);
    // Comparing the whole list also fails when a command runs twice or brings another one along.
    EXPECT_EQ(ran_, std::vector<std::string>{c.ran});
  }
  ran_.clear();
  // Menu heads and operator items run none of the fakes. Neither does Exit, which the window
  // handles itself.
  for (Item i : {mnuFile, mnuOptions, mnuConvert, mnuHelp, mnuExit, mnuNewItem, mnuDefaults}) run(i);
  EXPECT_TRUE(ran_.empty());
}

TEST_F(MenusTest, LoadShowsTheDestinationListAndOpensAProject) {
  // Starts from another list, so that the change to the destination list can be seen after the
  // load.
  destlists::opDestInfo_Click(project::AvlList);
  run(mnuFileLoad);
  EXPECT_EQ(fileDialogs_, 1);
  EXPECT_EQ(core::state().CurrentList, project::DestinationList);
  EXPECT_FALSE(project::codeLists().lists[0].hidden);
  EXPECT_TRUE(bool(core::state().ListsLoaded));
}

TEST_F(MenusTest, ConfigurationMarksTheProjectModifiedEvenWhenCancelled) {
  openDemo();
  ASSERT_FALSE(bool(core::state().Modified));
  mnuConfiguration_Click();  // the fake dialog sets nothing: a Cancel
  EXPECT_TRUE(bool(core::state().Modified));
  EXPECT_EQ(core::ReadCorSetting("System", "Modified"), "True");
  // The menus are brought up to date before the dialog opens, and nothing after the dialog takes
  // the modified mark back. A Cancel therefore leaves the project marked.
  EXPECT_EQ(ran_, (std::vector<std::string>{"UpdateMenus", "frmDatabaseOptions"}));
  EXPECT_EQ(fileDialogs_, 1);  // the open; no reload
}

TEST_F(MenusTest, ConfigurationReopensTheProjectWhenTheDialogAsksForIt) {
  openDemo();
  commands().showDatabaseOptions = [this] {
    ran_.push_back("frmDatabaseOptions");
    // The dialog asks for the reload through this flag. The click handler has to clear it, or the
    // next Configuration would reload again without being asked.
    core::state().ReloadPending = basic::True;
  };
  project::codeLists().lists[0].rows.clear();  // shows whether the lists come back
  mnuConfiguration_Click();
  EXPECT_FALSE(bool(core::state().ReloadPending));
  EXPECT_EQ(fileDialogs_, 1);  // the same project, without the dialog
  EXPECT_FALSE(project::codeLists().lists[0].rows.empty());
  // The last two names come from the reload; without one the list ends at the dialog, as in the
  // test before.
  EXPECT_EQ(ran_,
            (std::vector<std::string>{"UpdateMenus", "frmDatabaseOptions", "UpdateCaption", "UpdateMenus"}));
}

TEST_F(MenusTest, FontsOpensTheFontEditorAndHasTheMetricsReloaded) {
  ASSERT_FALSE(bool(core::state().FontsChanged));
  run(mnuFontEdit);
  EXPECT_EQ(ran_, std::vector<std::string>{"frmFontEd"});
  // The fake editor changes no font, so opening it is enough to set the flag.
  EXPECT_TRUE(bool(core::state().FontsChanged));
}

// The captions of a language file of the test's own: [49] with a few texts,
// no text at all for "conv2".
class CaptionsTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    const fs::path app = tempPath() / "app";
    fs::create_directories(app);
    writeFile(app / "language.ini",
              "[44]\r\nfile=&File\r\nconv1=&Translate\r\nnolist=No list loaded\r\n"
              "[49]\r\nfile=&Datei\r\nexit=&Beenden\r\nfilesaveas=Datei speichern &unter\r\nnEw=&Neu\r\n"
              "avl1=&AVL-Liste\r\nconv1=&Übersetzen\r\nnolist=Keine Liste\r\n");
    // The folder and the language code are set before the library is started, so that it starts
    // with this test's file and language.
    core::state().AppFolder = QString::fromStdString(app.string());
    core::state().LanguageCode = 49;
    LANGUAGE::startLanguageLibrary();
    setCaptionObserver([this](const Captions& c) {
      captions_.push_back(c);
    });
  }
  void TearDown() override {
    // The language texts are global, so the folder and code 44 are put back and the library is
    // started again; otherwise later tests would get the German captions.
    core::state().AppFolder = binFolder();
    core::state().LanguageCode = 44;
    LANGUAGE::startLanguageLibrary();
    MenusTest::TearDown();
  }
  // One element per observer call, so its size tells how often captions were sent out.
  std::vector<Captions> captions_;
};

TEST_F(CaptionsTest, CaptionsComeFromTheLanguageTexts) {
  // Both convert items are named here because an item the ini does not name is hidden, and the
  // missing text of conv2 is to be checked on an item that is shown.
  writeIni("", "[convert]\r\nconv1=x.map\r\nconv2=y.map\r\n");
  const Captions c = languageCaptions();
  EXPECT_EQ(c.text[mnuFile], "&Datei");
  EXPECT_EQ(c.text[mnuExit], "&Beenden");
  EXPECT_EQ(c.text[mnuFileSaveAs], "Datei speichern &unter");
  EXPECT_EQ(c.text[cmdNew], "&Neu");
  EXPECT_EQ(c.text[opDestInfo2], "&AVL-Liste");
  EXPECT_EQ(c.text[mnuConvertAction1], "&Übersetzen");
  // No text in either language: the item is shown with no caption.
  EXPECT_TRUE(c.shown[mnuConvertAction2]);
  EXPECT_EQ(c.text[mnuConvertAction2], "");
  // Items without a key keep their design captions; the operator mode's
  // items are hidden.
  EXPECT_EQ(c.text[mnuNewCentre], "Nouveau &Centre bus");
  for (Item i : {mnuSelectProject, mnuNewItem, mnuNewProject, mnuNewCentre, mnuNewSpecialLines,
                 mnuNewSpecialMissions, mnuCreateFontLib, mnuDefaults}) {
    EXPECT_FALSE(c.shown[i]) << info(i).name;
  }
  for (Item i : {mnuNewList, mnuFileLoad, mnuFileTransfer, mnuLoadFirmware, mnuLanguage, mnuConsoleConfig,
                 mnuConsoleEdit, mnuFontEdit, mnuOptionsEditLEDs, mnuFileSave, mnuHelpAbout}) {
    EXPECT_TRUE(c.shown[i]) << info(i).name;
  }
}

TEST_F(CaptionsTest, TranslateAndOutToReturnAreShownOnlyWhenTibroIniNamesThem) {
  struct Case {
    const char* convert;
    bool conv1, conv2;
  };
  // In the last case conv1 is present but has no value, which counts the same as a missing key:
  // the item stays hidden.
  for (const Case k : {Case{"", false, false}, Case{"[convert]\r\nconv1=x.map\r\n", true, false},
                       Case{"[convert]\r\nconv2=y.map\r\n", false, true},
                       Case{"[convert]\r\nconv1=\r\nconv2=y.map\r\n", false, true}}) {
    SCOPED_TRACE(k.convert);
    writeIni("", k.convert);
    const Captions c = languageCaptions();
    EXPECT_EQ(c.shown[mnuConvertAction1], k.conv1);
    EXPECT_EQ(c.shown[mnuConvertAction2], k.conv2);
  }
}

TEST_F(CaptionsTest, SetLanguageCaptionsNamesTheMissingProjectAndSetsTheTitle) {
  SetLanguageCaptions();
  ASSERT_EQ(captions_.size(), 1u);
  EXPECT_EQ(captions_[0].text[mnuFile], "&Datei");
  // With no project open the name is filled with the nolist text of the language. An open project
  // keeps its own name, as the next test checks.
  EXPECT_EQ(core::state().ProjectDbName, "Keine Liste");
  EXPECT_EQ(ran_, std::vector<std::string>{"UpdateCaption"});
}

TEST_F(CaptionsTest, ANewLanguageSetsTheCaptionsAndSelectsRowOne) {
  openDemo();
  // Any row but 1 would do: it makes the later jump to row 1 visible and shows that a Cancel
  // leaves the selection alone.
  project::SelectGridRow(0, 3);
  const QString name = core::state().ProjectDbName;
  commands().showLanguage = [this] { ran_.push_back("frmLanguage"); };  // Cancel
  // The fake does not touch DialogCancelled, and that counts as a Cancel: captions and selection
  // change only when the dialog sets it to False.
  mnuLanguage_Click();
  EXPECT_EQ(ran_, std::vector<std::string>{"frmLanguage"});
  EXPECT_TRUE(captions_.empty());
  EXPECT_EQ(project::codeLists().lists[0].selectedRow, 3);

  commands().showLanguage = [this] {
    ran_.push_back("frmLanguage");
    core::state().DialogCancelled = basic::False;
  };
  ran_.clear();
  mnuLanguage_Click();
  EXPECT_EQ(ran_, (std::vector<std::string>{"frmLanguage", "UpdateCaption"}));
  ASSERT_EQ(captions_.size(), 1u);
  EXPECT_EQ(project::codeLists().lists[0].selectedRow, 1);
  EXPECT_EQ(core::state().ProjectDbName, name);  // a project is open
  EXPECT_FALSE(project::codeLists().lists[0].rows.empty());
}

// The shipped English texts: each caption as the design has it.
TEST_F(MenusTest, TheEnglishCaptionsAreTheDesignCaptions) {
  const Captions c = languageCaptions();
  for (const ItemInfo& it : items()) EXPECT_EQ(c.text[it.item], QString::fromUtf8(it.design)) << it.name;
}

// The window's side: the menus as designed, the enable map and the captions
// on the actions and buttons, and the clicks.
TEST_F(MenusTest, TheWindowShowsTheMenusAndFollowsUpdateMenus) {
  QMainWindow window;
  // Has to be built after the fixture's SetUp, because it puts its own UpdateMenus hook in the
  // place of the fake. From here on the hook changes the window and no longer just notes a name.
  MainMenusUi ui(&window);
  std::vector<QString> file;
  for (QAction* a : ui.action(mnuFile)->menu()->actions()) {
    // Hidden actions are skipped, so the operator items do not appear, and a separator left
    // visible beside them would show up as an extra dash.
    if (a->isVisible()) file.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
  }
  EXPECT_EQ(file, (std::vector<QString>{"&New", "Loa&d", "-", "&Save File", "File Save &As", "&Transfer File", "-",
                                        "Load &Firmware", "-", "&Print", "Print &Setup", "-", "&Regenerate",
                                        "Regen. &Errors", "&ViewRegenLock", "-", "&Language", "-", "E&xit"}));
  EXPECT_EQ(ui.action(mnuExit)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_FALSE(ui.frCommands()->accessibleName().isEmpty());

  // The project code's UpdateMenus reaches the window.
  project::windowHooks().UpdateMenus(false);
  EXPECT_TRUE(ui.action(mnuNewList)->isEnabled());
  EXPECT_FALSE(ui.action(mnuFileSave)->isEnabled());
  EXPECT_FALSE(ui.action(mnuConvert)->isEnabled());
  EXPECT_FALSE(ui.button(cmdNew)->isEnabled());
  openDemo();
  // Removing the command changes nothing on the button until the next UpdateMenus. There it goes
  // off although the demo is open and cmdNew stays on.
  commands().cmdPreview_Click = nullptr;
  project::windowHooks().UpdateMenus(true);
  EXPECT_TRUE(ui.action(mnuFileSave)->isEnabled());
  EXPECT_TRUE(ui.action(mnuConvert)->isEnabled());
  EXPECT_TRUE(ui.button(cmdNew)->isEnabled());
  EXPECT_FALSE(ui.button(cmdPreview)->isEnabled());

  ran_.clear();
  ui.button(cmdNew)->click();
  ui.action(mnuCopyRoute)->trigger();
  EXPECT_EQ(ran_, (std::vector<std::string>{"cmdNew", "copy"}));
}

TEST_F(MenusTest, ExitClosesTheWindow) {
  QMainWindow window;
  MainMenusUi ui(&window);
  // Shown first, because a window that was never shown is not visible either and the check below
  // would prove nothing.
  window.show();
  ui.action(mnuExit)->trigger();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(CaptionsTest, TheWindowTakesTheCaptionsOfTheLanguage) {
  QMainWindow window;
  MainMenusUi ui(&window);
  // Names conv1 only, so one convert action has to appear with its German text while the other
  // stays hidden. The captions reach the window through the SetLanguageCaptions call, so the file
  // is written before it.
  writeIni("", "[convert]\r\nconv1=x.map\r\n");
  SetLanguageCaptions();
  EXPECT_EQ(ui.action(mnuFile)->text(), "&Datei");
  EXPECT_EQ(ui.button(cmdNew)->text(), "&Neu");
  EXPECT_TRUE(ui.action(mnuConvertAction1)->isVisible());
  EXPECT_EQ(ui.action(mnuConvertAction1)->text(), "&Übersetzen");
  EXPECT_FALSE(ui.action(mnuConvertAction2)->isVisible());
  EXPECT_FALSE(ui.action(mnuNewCentre)->isVisible());
}

}  // namespace
