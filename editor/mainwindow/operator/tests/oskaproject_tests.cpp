// The project tree's operations on projects in temporary folders, with the
// demo project's database as the shipped template.
#include "lists_fixture.h"

#include "colourcorrectionfile.h"
#include "fontdb.h"
#include "identity.h"
#include "profile.h"
#include "routemodel.h"
#include "menus.h"
#include "oskadefaults.h"
#include "oskaproject.h"

#include <map>

namespace fs = std::filesystem;

namespace {

// Builds a program folder with the shipped files, answers the dialogs from members and records
// what the commands do to menus and dialogs. The commands work on global state, hooks and
// answerers, so TearDown has to empty these or the next test would start with the project of the
// last one.
class OskaProject : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    core::EditorState& s = core::state();
    // Without this flag loadStep does nothing, as the test of the load's step shows.
    s.OskaMode = basic::True;
    s.AppFolder = QString::fromStdString(program_.string());
    const fs::path oska = program_ / "OSKA";
    fs::create_directories(oska / "Templates");
    // Each file holds its own name, so a copy that lands under the wrong name shows up when the
    // trees are compared.
    for (const char* f : {"fontlib.bin", "oska24f.fnt", "oska14s.fnt", "oska10s.fnt"})
      writeFile(oska / f, std::string("shipped ") + f);
    writeFile(oska / "ColourCorrection.Dat", "Rouge,#E30613,#FF0000\r\n");
    writeFile(oska / "Parameters.xml",
              "<parameters><SPtext>SP</SPtext><signs><sign sign=\"0\"><height>16</height><width>112</width>"
              "<style/><type/></sign></signs></parameters>");
    fs::copy_file(demo_ / "demo.mdb", oska / "Templates" / "Template.mdb");
    fs::copy_file(demo_ / "demo.cor", oska / "Templates" / "Template.cor");
    // folderAnswer_ is looked up at the time of the call, so a test can change it between two
    // commands. An empty one stands for a cancelled dialog.
    ui::setFolderDialogAnswerer([this](const ui::FolderDialogRequest& r) -> std::optional<QString> {
      folderTitles_.push_back(r.title);
      if (folderAnswer_.empty()) return std::nullopt;
      return QString::fromStdString(folderAnswer_);
    });
    // File dialogs are cancelled and counted, so that a test can show that a node opens its
    // database without asking for a file.
    ui::setFileDialogAnswerer([this](const ui::FileDialogRequest&) -> std::optional<QString> {
      ++fileDialogs_;
      return std::nullopt;
    });
    // The map keeps the last state sent for an item. An item that was not touched has no entry, so
    // at() throws for it, and an empty map means that no state was sent.
    oska::hooks().setEnabled = [this](menus::Item item, bool on) { enabled_[item] = on; };
    writeTibroIni("[setup]\r\nmaxsigns=16\r\nFontFile=" + (fs::path(binFolder().toStdString()) / "brimsel.fdb").string() +
                  "\r\n");
  }
  // The folder answerer and the setEnabled hook capture this, and a test's input box answerer
  // captures its locals, so they must be gone before those objects are. The base fixture comes
  // down last, in the reverse order of SetUp.
  void TearDown() override {
    ui::setFolderDialogAnswerer({});
    fontdb::setInputBoxAnswerer({});
    oska::hooks() = oska::Hooks{};
    oska::state() = oska::ProjectState{};
    project::TargetDatabase().clear();
    content::OskaProjectFolder().clear();
    content::ColourCorrectionTable().erase();
    oska::OskaSignDefaults().clear();
    ListsTest::TearDown();
  }

  // A new project made by File > New project in `folder`.
  void newProject(const fs::path& folder) {
    fs::create_directories(folder);
    // The answer stays set afterwards: a later mnuSelectProject_Click in the same test picks this
    // folder again unless the test changes it.
    folderAnswer_ = folder.string();
    oska::mnuNewProject_Click();
  }
  // The keys come in the order of the nodes, so a comparison checks the order of the tree as well
  // as its content.
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& n : oska::state().nodes) out.push_back(n.key.toStdString());
    return out;
  }
  std::string lastProject() {
    const std::string ini = readFile(settingsPath() / "tibro.ini");
    const auto at = ini.find("LastOskaProject=");
    if (at == std::string::npos) return "<none>";
    return ini.substr(at + 16, ini.find('\r', at) - at - 16);
  }
  std::vector<QString> texts() const {
    std::vector<QString> out;
    for (const auto& b : boxes_) out.push_back(b.text);
    return out;
  }
  // Every file below `folder` (relative path -> bytes).
  static std::map<std::string, std::string> tree(const fs::path& folder) {
    // Folders are entered as "<dir>", so an empty one counts too. The map sorts by path, which
    // makes the comparison independent of the order in which the file system lists the entries.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      out[fs::relative(e.path(), folder).string()] = e.is_directory() ? "<dir>" : readFile(e.path());
    return out;
  }

  // Lies beside the test's project folders and not inside them, so it does not turn up in tree()
  // of a project.
  fs::path program_ = tempPath() / "program";
  std::string folderAnswer_;
  std::vector<QString> folderTitles_;
  int fileDialogs_ = 0;
  std::map<menus::Item, bool> enabled_;
};

TEST_F(OskaProject, NewProjectMakesTheLayoutWithByteIdenticalCopiesAndStartsIt) {
  const fs::path p = tempPath() / "Réseau";
  newProject(p);
  const fs::path oska = program_ / "OSKA";
  const std::string mdb = readFile(oska / "Templates" / "Template.mdb");
  const std::string cor = readFile(oska / "Templates" / "Template.cor");
  // The whole tree is listed, so a file too many fails the test as much as a missing one. The two
  // template files are copied twice, each time under the name of the folder that receives them.
  const std::map<std::string, std::string> expected = {
      {"Centres bus", "<dir>"},
      {"Données partagées", "<dir>"},
      {"Données partagées/Couleurs", "<dir>"},
      {"Données partagées/Couleurs/ColourCorrection.Dat", readFile(oska / "ColourCorrection.Dat")},
      {"Données partagées/Paramètres", "<dir>"},
      {"Données partagées/Paramètres/Parameters.xml", readFile(oska / "Parameters.xml")},
      {"Données partagées/Polices", "<dir>"},
      {"Données partagées/Polices/fontlib.bin", "shipped fontlib.bin"},
      {"Données partagées/Polices/oska10s.fnt", "shipped oska10s.fnt"},
      {"Données partagées/Polices/oska14s.fnt", "shipped oska14s.fnt"},
      {"Données partagées/Polices/oska24f.fnt", "shipped oska24f.fnt"},
      {"Lignes spéciales", "<dir>"},
      {"Lignes spéciales/Lignes spéciales.cor", cor},
      {"Lignes spéciales/Lignes spéciales.mdb", mdb},
      {"Missions spéciales", "<dir>"},
      {"Missions spéciales/Missions spéciales.cor", cor},
      {"Missions spéciales/Missions spéciales.mdb", mdb},
  };
  EXPECT_EQ(tree(p), expected);
  EXPECT_EQ(folderTitles_, std::vector<QString>{QStringLiteral("Please select a folder")});
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(content::OskaProjectFolder(), QString::fromStdString(p.string()));
  // The ini file holds ANSI bytes, so the é of the folder name has to be converted before the two
  // can be equal.
  EXPECT_EQ(lastProject(), basic::toAnsi(QString::fromStdString(p.string())));
  EXPECT_EQ(keys(), (std::vector<std::string>{"root", "centrebus", "LignesSpéciales", "MissionsSpéciales"}));
  EXPECT_EQ(oska::state().nodes[0].text, QStringLiteral("Réseau"));
  EXPECT_EQ(oska::state().FontLibFile, QString::fromStdString((p / "Données partagées/Polices/fontlib.bin").string()));
  // The text and the single colour record come from the copied files: the new project was also
  // started, not just laid out on disk.
  EXPECT_EQ(oska::PartialServiceText(), QStringLiteral("SP"));
  EXPECT_EQ(content::ColourCorrectionTable().ubound(), 1);
  EXPECT_TRUE(enabled_.at(menus::mnuNewCentre));
}

TEST_F(OskaProject, TheLoadsStepStartsTheProjectLastStartedOnlyWithTheFlag) {
  const fs::path p = tempPath() / "p";
  newProject(p);
  // Emptying the folder and the nodes imitates a fresh start of the program. What is left for
  // loadStep to go by is the key that newProject saved in the ini file.
  content::OskaProjectFolder().clear();
  oska::state().nodes.clear();
  int widened = 0;
  oska::hooks().widen = [&] { ++widened; };
  core::state().OskaMode = basic::False;
  oska::loadStep();
  EXPECT_EQ(widened, 0);
  EXPECT_TRUE(content::OskaProjectFolder().isEmpty());
  core::state().OskaMode = basic::True;
  oska::loadStep();
  EXPECT_EQ(widened, 1);
  EXPECT_EQ(content::OskaProjectFolder(), QString::fromStdString(p.string()));
  // The root and its three fixed branches; no bus centre exists yet.
  EXPECT_EQ(oska::state().nodes.size(), 4u);
  // Every menu item of the mode can run now, the hidden ones never.
  for (menus::Item i : {menus::mnuSelectProject, menus::mnuNewProject, menus::mnuNewCentre, menus::mnuCreateFontLib})
    EXPECT_TRUE(menus::UpdateMenus(false)[i]) << i;
  for (menus::Item i : {menus::mnuNewItem, menus::mnuNewSpecialLines, menus::mnuNewSpecialMissions})
    EXPECT_FALSE(menus::UpdateMenus(false)[i]) << i;
}

TEST_F(OskaProject, NewProjectMakesNothingInAPartOfAProjectOrForAFile) {
  const fs::path p = tempPath() / "p";
  // One folder with a project's folder name is enough for the refusal, and "centres BUS" shows
  // that capitals do not matter.
  fs::create_directories(p / "centres BUS");
  newProject(p);
  EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral(
                         "This folder already holds a part of a project. Choose an empty folder.")});
  // The one entry is the folder made above, so the refused command created nothing.
  EXPECT_EQ(tree(p).size(), 1u);
  writeFile(tempPath() / "file", "x");
  folderAnswer_ = (tempPath() / "file").string();
  oska::mnuNewProject_Click();
  // A path that is a file is turned down without a message: the count is still the one box from
  // the refusal before.
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(content::OskaProjectFolder().isEmpty());
  EXPECT_EQ(lastProject(), "<none>");
}

TEST_F(OskaProject, SelectCancelledClosesTheProjectAndEmptiesTheKey) {
  newProject(tempPath() / "p");
  folderAnswer_.clear();
  oska::mnuSelectProject_Click();
  EXPECT_TRUE(content::OskaProjectFolder().isEmpty());
  EXPECT_EQ(lastProject(), "");
  EXPECT_TRUE(oska::state().nodes.empty());
  EXPECT_TRUE(oska::state().txtSelected.isEmpty());
  for (menus::Item i : {menus::cmdNew, menus::cmdEdit, menus::cmdDelete, menus::cmdPreview, menus::mnuNewCentre})
    EXPECT_FALSE(enabled_.at(i)) << i;
  // With no project open the font library falls back to the program's own copy.
  EXPECT_EQ(oska::state().FontLibFile, QString::fromStdString((program_ / "OSKA" / "fontlib.bin").string()));
}

TEST_F(OskaProject, SelectingAnIncompleteProjectWarnsAndStartsItWithAnEmptyTree) {
  const fs::path p = tempPath() / "p";
  newProject(p);
  // The missing branch makes the project incomplete, while the missing font library is reported on
  // its own. The two removals therefore give two boxes.
  fs::remove_all(p / "Missions spéciales");
  fs::remove(p / "Données partagées/Polices/fontlib.bin");
  boxes_.clear();
  // folderAnswer_ still names p from newProject, so the dialog picks the damaged project.
  oska::mnuSelectProject_Click();
  ASSERT_EQ(boxes_.size(), 2u);
  // The first 33 characters are enough to recognise the message; the rest of its wording is left
  // open.
  EXPECT_EQ(boxes_[0].text.left(33), QStringLiteral("This folder is not a complete pro"));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Information);
  EXPECT_EQ(boxes_[1].text, QStringLiteral("The project has no file Fontlib.Bin; the program's own copy is used."));
  EXPECT_EQ(boxes_[1].icon, ui::Icon::Exclamation);
  EXPECT_TRUE(oska::state().nodes.empty());
  // The warning does not stop the start: the folder becomes the current project although its tree
  // is empty.
  EXPECT_EQ(content::OskaProjectFolder(), QString::fromStdString(p.string()));
  EXPECT_EQ(oska::state().FontLibFile, QString::fromStdString((program_ / "OSKA" / "fontlib.bin").string()));
}

TEST_F(OskaProject, CentresAreKeyedInNameOrderAndTheirNodesOpenTheirDatabases) {
  const fs::path p = tempPath() / "p";
  newProject(p);
  // Zeta is made before Alpha, so keys given in the order of creation would be the wrong way
  // round. In name order Alpha is centre0 and Zeta centre1. Zeta alone gets a database, which
  // makes Alpha the case of a centre without one.
  fs::create_directories(p / "Centres bus" / "Zeta");
  fs::create_directories(p / "Centres bus" / "Alpha");
  fs::copy_file(demo_ / "demo.mdb", p / "Centres bus" / "Zeta" / "Zeta.mdb");
  fs::copy_file(demo_ / "demo.cor", p / "Centres bus" / "Zeta" / "Zeta.cor");
  // A plain file among the centres must not become a node.
  writeFile(p / "Centres bus" / "not a centre", "");
  oska::RefreshTreeView();
  EXPECT_EQ(keys(), (std::vector<std::string>{"root", "centrebus", "LignesSpéciales", "MissionsSpéciales", "centre0",
                                              "centre1"}));
  EXPECT_EQ(oska::state().nodes[4].text, QStringLiteral("Alpha"));
  EXPECT_EQ(oska::state().nodes[5].parent, QStringLiteral("centrebus"));

  // "Lignes spéciales": its database, Save File and Save As off.
  boxes_.clear();
  oska::ProjectView_NodeClick(QStringLiteral("LignesSpéciales"));
  EXPECT_EQ(texts(), std::vector<QString>{});
  EXPECT_EQ(fileDialogs_, 0);
  EXPECT_EQ(core::state().DataFolder, QString::fromStdString((p / "Lignes spéciales").string()) + u'/');
  EXPECT_EQ(core::state().ProjectDbName, QStringLiteral("Lignes spéciales.mdb"));
  EXPECT_EQ(oska::state().txtSelected, QStringLiteral("Lignes spéciales"));
  EXPECT_FALSE(enabled_.at(menus::mnuFileSave));
  EXPECT_FALSE(enabled_.at(menus::mnuFileSaveAs));
  // The hook shows what the click sent; UpdateMenus works the states out afresh and must come to
  // the same result, or the next update would switch Save File on again.
  EXPECT_FALSE(menus::UpdateMenus(true)[menus::mnuFileSave]);
  // A centre: Save File on again.
  oska::ProjectView_NodeClick(QStringLiteral("centre1"));
  EXPECT_EQ(core::state().ProjectDbName, QStringLiteral("Zeta.mdb"));
  EXPECT_EQ(oska::state().txtSelected, QStringLiteral("Zeta"));
  EXPECT_TRUE(enabled_.at(menus::mnuFileSave));
  // A centre without a database: lists and box empty, the buttons as they were.
  enabled_.clear();
  oska::ProjectView_NodeClick(QStringLiteral("centre0"));
  EXPECT_TRUE(oska::state().txtSelected.isEmpty());
  EXPECT_TRUE(list(0).rows.empty());
  EXPECT_TRUE(enabled_.empty());
  // The root: everything off.
  oska::ProjectView_NodeClick(QStringLiteral("root"));
  for (menus::Item i : {menus::cmdNew, menus::cmdPreview, menus::mnuFileSave, menus::mnuFileSaveAs, menus::mnuFileRegen})
    EXPECT_FALSE(enabled_.at(i)) << i;
}

TEST_F(OskaProject, NewBusCentreAsksAgainForAUsedOrRefusedNameThenCopiesAndOpens) {
  const fs::path p = tempPath() / "p";
  newProject(p);
  fs::create_directories(p / "Centres bus" / "Nord");
  // One answer for each of the four prompts. " NORD " is trimmed and matches the existing Nord
  // without regard to capitals, which gives the one box. ".." and "a/b" cannot be folder names and
  // lead to a new prompt without a box. " Sud " is trimmed and accepted.
  std::vector<QString> answers = {QStringLiteral(" NORD "), QStringLiteral(".."), QStringLiteral("a/b"),
                                  QStringLiteral(" Sud ")};
  std::vector<std::pair<QString, QString>> asked;
  // Each call uses up one answer, so the list must hold as many as the command asks for.
  fontdb::setInputBoxAnswerer([&](const QString& prompt, const QString& title, const QString&) {
    asked.emplace_back(prompt, title);
    const QString a = answers.front();
    answers.erase(answers.begin());
    return a;
  });
  boxes_.clear();
  oska::mnuNewCentre_Click();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0], std::pair(QStringLiteral("Enter the name of the copy."), QStringLiteral("New bus centre")));
  EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Centre bus existant")});
  const fs::path c = p / "Centres bus" / "Sud";
  // The copies of a new centre end in .Mdb and .Cor, unlike the .mdb and .cor of a new project's
  // own folders. The spelling matters where the file system tells capitals apart.
  EXPECT_EQ(readFile(c / "Sud.Mdb"), readFile(program_ / "OSKA" / "Templates" / "Template.mdb"));
  EXPECT_EQ(readFile(c / "Sud.Cor"), readFile(program_ / "OSKA" / "Templates" / "Template.cor"));
  // "a/b" must be refused before anything is created, or the folder "a" would be left behind.
  EXPECT_FALSE(fs::exists(p / "Centres bus" / "a"));
  EXPECT_EQ(core::state().DataFolder, QString::fromStdString(c.string()) + u'/');
  EXPECT_TRUE(bool(core::state().ListsLoaded));
  EXPECT_EQ(oska::state().txtSelected, QStringLiteral("Sud"));
  // Nord comes first by name and is centre0, so the new centre is centre1. It is selected and
  // opened without a click on its node.
  EXPECT_EQ(oska::state().selectedKey, QStringLiteral("centre1"));
  EXPECT_TRUE(oska::state().NewProjectFolder.isEmpty());
  EXPECT_TRUE(enabled_.at(menus::cmdNew));

  // An empty name ends the command.
  answers = {QStringLiteral("  ")};
  asked.clear();
  oska::mnuNewCentre_Click();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(tree(p / "Centres bus").size(), 4u);  // Nord, Sud and its two files
}

TEST_F(OskaProject, FontLibraryWithoutFontsStartsNothingElseTheToolThenTheLog) {
  const fs::path p = tempPath() / "p";
  newProject(p);
  const fs::path fonts = p / "Données partagées" / "Polices";
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
  // The starter is global and TearDown does not put it back, so the test keeps the old one and
  // restores it in its last line.
  const auto saved = oska::processStarter();
  // Takes the place of the real tool: it notes the program and its arguments, runs nothing and
  // returns 0.
  oska::processStarter() = [&](const std::string& program, const std::vector<std::string>& args) {
    started.emplace_back(program, args);
    return 0;
  };
  std::vector<QString> edited;
  oska::hooks().editText = [&](const QString& f) { edited.push_back(f); };
  // These are the fonts that newProject copied. fontlib.bin stays in the folder, but it is not a
  // .fnt file and so does not count.
  for (const char* f : {"oska24f.fnt", "oska14s.fnt", "oska10s.fnt"}) fs::remove(fonts / f);
  boxes_.clear();
  oska::mnuCreateFontLib_Click();
  EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("The fonts folder of the project holds no font file (.fnt).")});
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(edited.empty());

  // The capitals in the extension check that a .FNT file is accepted as a font as well.
  writeFile(fonts / "a.FNT", "x");
  oska::mnuCreateFontLib_Click();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].first, (program_ / "OSKA" / "fontlib").string());
  const std::string f = fonts.string();
  // The arguments are compared in order. The pattern for the fonts is handed over unexpanded, as a
  // single argument.
  EXPECT_EQ(started[0].second,
            (std::vector<std::string>{"--log=" + f + "/fontlib.log", "-Fxml", "-c", f + "/fontlib.bin", f + "/*.fnt"}));
  // One entry from two clicks: the log is opened after the tool was started, and not when the
  // command ended for want of fonts.
  EXPECT_EQ(edited, std::vector<QString>{QString::fromStdString(f + "/fontlib.log")});
  oska::processStarter() = saved;
}

TEST_F(OskaProject, CopyToAnotherCentreCopiesTheRouteFileUnderItsCheckedCode) {
  const fs::path p = tempPath() / "p";
  newProject(p);
  for (const char* c : {"Nord", "Sud"}) {
    fs::copy(demo_, p / "Centres bus" / c, fs::copy_options::recursive);
    const std::string cor = readFile(p / "Centres bus" / c / "demo.cor");
    // The pattern stops at the carriage return, so the value of cpparams is replaced and the line
    // end survives. Both centres get the same setting.
    writeFile(p / "Centres bus" / c / "demo.cor", std::regex_replace(cor, std::regex("cpparams=[^\r]*"), "cpparams=RB=1"));
  }
  // The centre folders were made by hand, so the tree must be read again before centre0 has a node
  // to click.
  oska::RefreshTreeView();
  oska::ProjectView_NodeClick(QStringLiteral("centre0"));
  ASSERT_TRUE(bool(core::state().RouteColumnShown));
  // Kept to show at the end that copying did not switch to the other centre.
  const QString nord = core::state().DataFolder;
  core::ResetRouteData();  // as New leaves it
  core::state().IdLength = 10;  // the Destination list, as the load selects it
  // Set before load, whose result then offers the list of centres. The flags are global and
  // outlive the dialog.
  IDENTIFY::dialogFlags().CopyRouteMode = true;
  IDENTIFY::IdentifierDialog d;
  const IDENTIFY::IdentifierSetup w = d.load(QStringLiteral("0000120001"));
  EXPECT_TRUE(w.centresVisible);
  EXPECT_EQ(w.centres, (QStringList{QStringLiteral("Nord"), QStringLiteral("Sud")}));
  // Nord is the centre that is open, so it is the one preselected.
  EXPECT_EQ(w.centre, 0);

  boxes_.clear();
  IDENTIFY::CodeBoxes boxes{QStringLiteral("77"), QStringLiteral("5")};
  ASSERT_TRUE(d.ok(boxes, QString(), QStringLiteral("Sud")));
  EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Ligne 0077 Mission 0005 copiée vers le centre Sud")});
  // The id is the line in six digits and the mission in four: 77 and 5 give 0000770005. The file
  // name splits that into its first eight digits, a dot, the last two and an r: 00007700.05r.
  const fs::path copied = p / "Centres bus" / "Sud" / "00007700.05r";
  ASSERT_TRUE(fs::exists(copied));
  EXPECT_EQ(profile::readString(copied, "setup", "id").value_or(""), "0000770005");
  // The dialog counts as cancelled although the copy was made, and the current id and data folder
  // are still those of the source route: the open centre is left as it was.
  EXPECT_TRUE(bool(core::state().DialogCancelled));
  EXPECT_EQ(core::state().CurrentId, QStringLiteral("0000120001"));
  EXPECT_EQ(core::state().DataFolder, nord);
  EXPECT_FALSE(fs::exists(fs::path(nord.toStdString()) / "00007700.05r"));

  // The same code again: its file is there already; a code of zeros is refused.
  boxes = {QStringLiteral("77"), QStringLiteral("5")};
  EXPECT_FALSE(d.ok(boxes, QString(), QStringLiteral("Sud")));
  EXPECT_EQ(texts().back(), QStringLiteral("An entry with this code exists already."));
  boxes = {QStringLiteral("0"), QStringLiteral("0")};
  EXPECT_FALSE(d.ok(boxes, QString(), QStringLiteral("Sud")));
  EXPECT_EQ(texts().back(), QStringLiteral("This code is not allowed: a code cannot be zero."));
  EXPECT_EQ(core::state().CurrentId, QStringLiteral("0000120001"));
  // TearDown does not reset these flags, so the copy mode would otherwise carry over into the next
  // test.
  IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
}

}  // namespace
