#include "frmDestList.h"
#include "wiring.h"

#include "basic.h"
#include "contentqueries.h"
#include "destlists.h"
#include "destlistview.h"
#include "entrycommands.h"
#include "frmDatabaseOptions.h"
#include "frmFind.h"
#include "frmGfxDesign.h"
#include "frmLanguage.h"
#include "frmSplash.h"
#include "language.h"
#include "menubar.h"
#include "modmain.h"
#include "newproject.h"
#include "oskawindow.h"
#include "regenroute.h"
#include "remap.h"
#include "settings.h"
#include "shell.h"
#include "signtext.h"
#include "startup.h"
#include "state.h"
#include "utils.h"
#include "msgbox.h"
#include "windowhooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScreen>

#include <cstdlib>
#include <memory>

namespace {

// The load passes failing statements over without a report: each step runs
// on its own and whatever it throws is dropped.
template <typename Step>
void skipOnFailure(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

frmDestList*& theMainWindow() {
  static frmDestList* window = nullptr;
  return window;
}

}  // namespace

frmDestList::frmDestList(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmDestList"));
  // The project code reaches the window and the content module through hooks.
  project::WindowHooks& hooks = project::windowHooks();
  hooks.UpdateCaption = [this] { UpdateCaption(); };
  hooks.howManyPages = [] { content::howManyPages(); };
  lists_ = new destlists::DestListsUi(this);
  menus_ = new menus::MainMenusUi(this);
  operator_ = oska::makeProjectView(this, menus_);
  menus::commands().showFind = [this] { ShowFind(); };
  menus::commands().opDestInfo_Click = [this](int index) { opDestInfo_Click(index); };
}

frmDestList::~frmDestList() {
  project::WindowHooks& hooks = project::windowHooks();
  hooks.UpdateCaption = nullptr;
  hooks.howManyPages = nullptr;
  menus::commands().showFind = nullptr;
  menus::commands().opDestInfo_Click = nullptr;
}

void frmDestList::Show() {
  if (!loaded_) {
    loaded_ = true;
    Form_Load();
  }
  show();
}

void frmDestList::Form_Load() {
  // 1. Each step passes its failure over without a report.
  // 2. 0.8 times the screen's height, centred on the screen.
  skipOnFailure([&] {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      resize(width() > 0 ? width() : 640, int(screen->geometry().height() * 0.8));
    }
    UTILS::CentreForm(this);
  });

  // 3 to 15.
  startup::Load load(startup::platformFolders());
  if (!load.beforeSplash()) {
    // Both a Chinese and an Arabic keyboard layout: after the box the
    // program ends at once, no window unloaded and no library freed.
    shell::removePrivateTempFolder();
    std::exit(0);
  }
  // 16 to 21.
  load.withSplash();

  // 22 to 24. The operator mode's items stay hidden; the captions, the
  // title and the list titles in the user's language.
  skipOnFailure([&] { menus::SetLanguageCaptions(); });
  // The operator project's tree and box by the flag, and with it set the
  // project last started.
  skipOnFailure([&] { oska::showMode(operator_); });
  // 25. The Destination list.
  skipOnFailure([&] { opDestInfo_Click(0); });
  // 26. The menus of an editor without a project.
  skipOnFailure([&] { menus_->UpdateMenus(false); });

  // 27 to 29.
  load.finish([] { QApplication::processEvents(); });
}

void frmDestList::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  const core::EditorState& s = core::state();

  // 1. Every other window still loaded, hidden ones too; the popups and
  // tooltips are no windows of the editor.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
    skipOnFailure([&] { w->close(); });
  }
  // Copies of a read-only project's database and wrap list go with the
  // temporary folder; delete them first, as a failure must not stop the exit.
  if (!s.TempFolder.isEmpty()) {
    skipOnFailure([&] { UTILS::DeleteIfExists(s.TempFolder + QStringLiteral("*.mdb")); });
    skipOnFailure([&] { UTILS::DeleteIfExists(s.TempFolder + QStringLiteral("*.wsp")); });
  }
  modMain::freeLibraries();
}

void frmDestList::UpdateCaption() { setWindowTitle(destlists::CaptionText()); }

destlists::DestListView* frmDestList::fgData(int index) const { return lists_->fgData(index); }

void frmDestList::opDestInfo_Click(int index) { lists_->opDestInfo_Click(index); }

void frmDestList::ShowFind() { ::ShowFind(this); }

void frmDestList::regenerateRoute(QString& code) { designer::regenerateRoute(code, bNewRoute); }

void frmDestList::cmdNew_Click() { entry::cmdNew_Click(); }
void frmDestList::cmdEdit_Click() { entry::cmdEdit_Click(); }
void frmDestList::cmdDelete_Click() { entry::cmdDelete_Click(); }
int16_t frmDestList::DelCode(int16_t& mode) { return entry::DelCode(mode); }
void frmDestList::cmdPreview_Click() { entry::cmdPreview_Click(); }
bool frmDestList::SetRowCode(int16_t& row, QString& code) { return entry::SetRowCode(row, code); }
QString frmDestList::GetSelectedCode() { return entry::GetSelectedCode(); }

void frmDestList::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  lists_->Form_Resize();
}

void frmDestList::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

namespace {

// The windows of the other subsystems, which the program reaches through the
// start-up's and the menus' hooks (tests set their own).
void connectWindows(frmDestList* window) {
  startup::hooks().showSplash = [] { frmSplash::showSplash(); };
  startup::hooks().unloadSplash = [] { frmSplash::unloadSplash(); };
  designer::installDesignerWindow();
  menus::Commands& c = menus::commands();
  c.showAbout = [window] { frmSplash::showAbout(window); };
  c.showLanguage = [window] { ShowLanguage(window); };
  c.showDatabaseOptions = [window] { dboptions::ShowDatabaseOptions(window); };
  c.mnuNewList_Click = [window] { project::mnuNewList_Click(window); };
  c.mnuSignEdit_Click = [window] { project::mnuSignEdit_Click(window); };
  wiring::wireEntryCommands(window);
  wiring::wireConsoleCommands(window);
  wiring::wirePrintCommands(window);
  wiring::wireAdvertCommands(window);
  wiring::wireRegenCommands(window);
  wiring::wireCodeCommands(window);
  wiring::wireBuildCommands(window);
  wiring::wireTransferCommands(window);
  wiring::wireFontCommands(window);
  wiring::wireColourCommands(window);
  wiring::wirePreviewCommands(window);
}

}  // namespace

namespace modMain {

void Main() {
  loadLibraries();
  frmDestList* window = new frmDestList();
  connectWindows(window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  theMainWindow() = window;
  QObject::connect(window, &QObject::destroyed, [] { theMainWindow() = nullptr; });
  window->Show();
}

void Shutdown() { shell::removePrivateTempFolder(); }

frmDestList* mainWindow() { return theMainWindow(); }

void RegisterDLLPath(const QString& path) {
  const char* old = std::getenv("PATH");
  if (old == nullptr) return;
  std::string value = path.toStdString() + ":" + old;
  ::setenv("PATH", value.c_str(), 1);
}

}  // namespace modMain
