#include "oskaproject.h"
#include "oskacolours.h"
#include "oskadefaults.h"
#include "oskapaths.h"

#include "basic.h"
#include "codelists.h"
#include "colourcorrectionfile.h"
#include "edled.h"
#include "errorreport.h"
#include "fontdb.h"
#include "language.h"
#include "msgbox.h"
#include "projectopen.h"
#include "settings.h"
#include "shell.h"
#include "state.h"

#include <algorithm>

namespace oska {

namespace fs = std::filesystem;

namespace {

const QString kSetup = QStringLiteral("setup");
const QString kLastProject = QStringLiteral("LastOskaProject");

QString& projectFolder() { return content::OskaProjectFolder(); }
fs::path projectPath() { return basic::toPath(projectFolder()); }

void call(const std::function<void()>& f) {
  if (f) f();
}
void enable(menus::Item item, bool on) {
  if (hooks().setEnabled) hooks().setEnabled(item, on);
}
void setSelected(const QString& text) {
  state().txtSelected = text;
  call(hooks().selectedChanged);
}
void emptyLists() { project::SetupGrids(true); }

bool isFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Runs a command under its error trap: its own failures are reported
// with its place text and end it.
template <typename Body>
void trapped(const char* place, Body&& body) {
  try {
    body();
  } catch (const basic::BasicError& e) {
    core::reportError(QString::fromLatin1(place), e);
  }
}

void copyShipped(const QString& from, const fs::path& to) {
  const fs::path source = shippedFile(from);
  std::error_code ec;
  fs::copy_file(source, to, fs::copy_options::none, ec);
  if (ec) basic::throwFileError(ec, fs::exists(source) ? to : source);
}

void makeFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::create_directory(folder, ec)) basic::throwFileError(ec ? ec : std::make_error_code(std::errc::file_exists), folder);
}

// The folder browser; an empty text when cancelled.
QString browseForFolder(const QString& defaultPath) {
  ui::FolderDialogRequest request;
  request.title = QStringLiteral("Please select a folder");
  request.folder = defaultPath;
  return ui::folderDialog(request).value_or(QString());
}

}  // namespace

ProjectState& state() {
  static ProjectState s;
  return s;
}

Hooks& hooks() {
  static Hooks h;
  return h;
}

void loadStep() {
  if (!core::state().OskaMode) return;
  call(hooks().widen);
  InitOskaProject(core::ReadAppSetting(kSetup, kLastProject));
}

bool isOperatorProject(const QString& folder) {
  if (folder.isEmpty()) return false;
  const fs::path p = basic::toPath(folder);
  for (const QString& name : {kCentres, kShared, kSpecialLines, kSpecialMissions})
    if (!isFolder(underNoCase(p, {name}))) return false;
  return true;
}

void InitOskaProject(const QString& folder) {
  ProjectState& st = state();
  core::WriteAppSetting(kSetup, kLastProject, folder);
  projectFolder() = folder;
  if (!folder.isEmpty()) {
    RefreshTreeView();
    const fs::path lib = underNoCase(projectPath(), {kShared, QStringLiteral("Polices"), QStringLiteral("fontlib.bin")});
    if (fs::is_regular_file(lib)) {
      st.FontLibFile = basic::fromPath(lib);
    } else {
      ui::msgBox(LANGUAGE::langStrInStr(QStringLiteral("oskaMissingprojectfile@"), QStringLiteral("Fontlib.Bin")),
                 ui::Buttons::Ok, ui::Icon::Exclamation);
      st.FontLibFile = basic::fromPath(shippedFile(QStringLiteral("fontlib.bin")));
    }
    enable(menus::mnuNewCentre, true);
    enable(menus::mnuCreateFontLib, true);
    ReadOskaDefaults();
  } else {
    emptyLists();
    st.nodes.clear();
    st.selectedKey.clear();
    call(hooks().treeChanged);
    setSelected(QString());
    for (menus::Item i : {menus::cmdNew, menus::cmdEdit, menus::cmdDelete, menus::cmdPreview}) enable(i, false);
    st.FontLibFile = basic::fromPath(shippedFile(QStringLiteral("fontlib.bin")));
    enable(menus::mnuNewCentre, false);
    enable(menus::mnuCreateFontLib, false);
  }
  ReadColourCorrection();
}

std::vector<QString> centreNames() {
  std::vector<std::string> names;
  if (projectFolder().isEmpty()) return {};
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(underNoCase(projectPath(), {kCentres}), ec))
    if (e.is_directory(ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<QString> out;
  for (const std::string& n : names) out.push_back(basic::fromPath(n));
  return out;
}

fs::path centreFolder(const QString& centre) { return underNoCase(projectPath(), {kCentres, centre}); }

void RefreshTreeView() {
  ProjectState& st = state();
  st.nodes.clear();
  st.selectedKey.clear();
  if (isOperatorProject(projectFolder())) {
    st.treeLines = true;
    const QString rootText = basic::fromPath(projectPath().filename());
    st.nodes.push_back({QStringLiteral("root"), rootText, QString(), true});
    st.nodes.push_back({QStringLiteral("centrebus"), kCentres, QStringLiteral("root"), true});
    st.nodes.push_back({QStringLiteral("LignesSpéciales"), kSpecialLines, QStringLiteral("root"), false});
    st.nodes.push_back({QStringLiteral("MissionsSpéciales"), kSpecialMissions, QStringLiteral("root"), false});
    int counter = 0;
    for (const QString& name : centreNames())
      st.nodes.push_back({QStringLiteral("centre%1").arg(counter++), name, QStringLiteral("centrebus"), false});
  }
  call(hooks().treeChanged);
}

void mnuNewProject_Click() {
  trapped("DESTLIST/mnuNewProject : ", [] {
    const QString answer = browseForFolder(QString());
    if (answer.isEmpty()) return;
    const fs::path folder = basic::toPath(answer);
    if (!isFolder(folder)) return;
    for (const QString& part : {kCentres, kShared, kSpecialLines, kSpecialMissions}) {
      if (existsNoCase(folder, part)) {
        ui::msgBox(LANGUAGE::langStrOLE("oskaExistingProject"), ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
      }
    }
    setSelected(QString());
    emptyLists();
    const fs::path shared = folder / basic::toPath(kShared);
    const fs::path fonts = shared / "Polices";
    for (const fs::path& f : {folder / basic::toPath(kCentres), folder / basic::toPath(kSpecialLines),
                              folder / basic::toPath(kSpecialMissions), shared, fonts, shared / "Couleurs",
                              shared / basic::toPath(QStringLiteral("Paramètres"))})
      makeFolder(f);
    for (const char* file : {"fontlib.bin", "oska24f.fnt", "oska14s.fnt", "oska10s.fnt"})
      copyShipped(QString::fromLatin1(file), fonts / file);
    copyShipped(QStringLiteral("ColourCorrection.Dat"), shared / "Couleurs" / "ColourCorrection.Dat");
    copyShipped(QStringLiteral("Parameters.xml"), shared / basic::toPath(QStringLiteral("Paramètres")) / "Parameters.xml");
    for (const QString& special : {kSpecialLines, kSpecialMissions}) {
      const fs::path dir = folder / basic::toPath(special);
      copyShipped(QStringLiteral("Templates/Template.cor"), dir / basic::toPath(special + QStringLiteral(".cor")));
      copyShipped(QStringLiteral("Templates/Template.mdb"), dir / basic::toPath(special + QStringLiteral(".mdb")));
    }
    InitOskaProject(answer);
  });
}

void mnuSelectProject_Click() {
  trapped("DESTLIST/mnuSelectProject : ", [] {
    const QString answer = browseForFolder(QString());
    if (!answer.isEmpty() && isFolder(basic::toPath(answer)) && !isOperatorProject(answer))
      ui::msgBox(LANGUAGE::langStrOLE("oskaInvalidProject"), ui::Buttons::Ok, ui::Icon::Information);
    setSelected(QString());
    emptyLists();
    InitOskaProject(answer);
  });
}

void ProjectView_NodeClick(const QString& key) {
  try {
    ProjectState& st = state();
    const auto node = std::find_if(st.nodes.begin(), st.nodes.end(), [&](const TreeNode& n) { return n.key == key; });
    if (node == st.nodes.end()) return;
    st.selectedKey = key;
    if (key == QLatin1String("root") || key == QLatin1String("centrebus")) {
      emptyLists();
      setSelected(QString());
      for (menus::Item i : {menus::cmdNew, menus::cmdEdit, menus::cmdDelete, menus::cmdPreview, menus::mnuFileSave,
                            menus::mnuFileSaveAs, menus::mnuFileRegen})
        enable(i, false);
      return;
    }
    const bool special = specialNodeSelected();
    const fs::path folder = special ? underNoCase(projectPath(), {node->text})
                                    : underNoCase(projectPath(), {kCentres, node->text});
    std::error_code ec;
    const std::vector<std::string> dbs = shell::listFiles(folder, "*.mdb", ec);
    if (dbs.empty()) {
      emptyLists();
      setSelected(QString());
      return;
    }
    project::TargetDatabase() = basic::fromPath(folder / dbs.front());
    project::FileLoad();
    setSelected(node->text);
    enable(menus::mnuFileSave, !special);
    enable(menus::mnuFileSaveAs, !special);
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("DESTLIST/ProjectView_NodeClick : "), e);
  }
}

bool specialNodeSelected() {
  const QString& key = state().selectedKey;
  return key == QStringLiteral("LignesSpéciales") || key == QStringLiteral("MissionsSpéciales");
}

bool centreNameAllowed(const QString& name) {
  if (name == QLatin1String(".") || name == QLatin1String("..")) return false;
  return std::none_of(name.begin(), name.end(),
                      [](QChar c) { return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control; });
}

void mnuNewCentre_Click() {
  trapped("DESTLIST/mnuNewCentre : ", [] {
    const fs::path centres = underNoCase(projectPath(), {kCentres});
    QString name;
    while (true) {
      name = fontdb::inputBox(LANGUAGE::langStrOLE("enternew"), LANGUAGE::langStrOLE("oskaNewBusCentre"), QString())
                 .trimmed();
      if (name.isEmpty()) return;
      if (!centreNameAllowed(name)) continue;
      if (!existsNoCase(centres, name)) break;
      ui::msgBox(QStringLiteral("Centre bus existant"), ui::Buttons::Ok, ui::Icon::Exclamation);
    }
    const fs::path c = centres / basic::toPath(name);
    makeFolder(c);
    ProjectState& st = state();
    st.NewProjectFolder = basic::fromPath(c);
    const fs::path db = c / basic::toPath(name + QStringLiteral(".Mdb"));
    copyShipped(QStringLiteral("Templates/Template.cor"), c / basic::toPath(name + QStringLiteral(".Cor")));
    copyShipped(QStringLiteral("Templates/Template.mdb"), db);
    project::TargetDatabase() = basic::fromPath(db);
    enable(menus::cmdNew, true);
    RefreshTreeView();
    const auto node = std::find_if(st.nodes.begin(), st.nodes.end(), [&](const TreeNode& n) { return n.text == name; });
    if (node != st.nodes.end()) st.selectedKey = node->key;
    call(hooks().treeChanged);
    call(hooks().focusTree);
    st.NewProjectFolder.clear();
    project::FileLoad();
    setSelected(name);
  });
}

std::vector<std::string> fontLibArguments(const QString& fonts) {
  const std::string f = basic::toPath(fonts).string();
  return {"--log=" + f + "/fontlib.log", "-Fxml", "-c", f + "/fontlib.bin", f + "/*.fnt"};
}

std::function<int(const std::string&, const std::vector<std::string>&)>& processStarter() {
  static std::function<int(const std::string&, const std::vector<std::string>&)> start =
      [](const std::string& program, const std::vector<std::string>& args) {
        return shell::startProcess(program, args, true);
      };
  return start;
}

void mnuCreateFontLib_Click() {
  const fs::path fonts = underNoCase(projectPath(), {kShared, QStringLiteral("Polices")});
  const fs::path tool = shippedFile(QStringLiteral("fontlib"));
  QString command;
  QString log;
  try {
    std::error_code ec;
    if (shell::listFiles(fonts, "*.fnt", ec).empty()) {
      ui::msgBox(LANGUAGE::langStrOLE("oskaNoFNTfile"), ui::Buttons::Ok, ui::Icon::Exclamation);
      return;
    }
    const std::vector<std::string> args = fontLibArguments(basic::fromPath(fonts));
    command = basic::fromPath(tool);
    for (const std::string& a : args) command += QLatin1Char(' ') + QString::fromStdString(a);
    if (processStarter()(tool.string(), args) < 0) throw basic::BasicError(basic::kFileNotFound, basic::fromPath(tool));
    log = QLatin1Char('"') + basic::fromPath(fonts / "fontlib.log") + QLatin1Char('"');
    const QString logFile = basic::fromPath(fonts / "fontlib.log");
    if (hooks().editText) {
      hooks().editText(logFile);
    } else {
      adverts::runTextEditor(logFile);
    }
  } catch (const basic::BasicError& e) {
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    core::reportError(QStringLiteral("fontlib version: ") + crlf2 + QStringLiteral("Font path: ") + basic::fromPath(fonts) +
                          crlf2 + QStringLiteral("Command line: ") + command + crlf2 + QStringLiteral("Log path: ") + log +
                          crlf2 + QStringLiteral("Std error string: ") + crlf2 + QStringLiteral(" DESTLIST/mnuCreateFontLib : "),
                      e);
  }
}

}  // namespace oska
