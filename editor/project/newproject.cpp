#include "newproject.h"

#include "codelists.h"
#include "jetbridge.h"
#include "language.h"
#include "mainsupport.h"
#include "msgbox.h"
#include "settings.h"
#include "signeditwindow.h"
#include "signload.h"
#include "signstore.h"
#include "state.h"
#include "windowhooks.h"

#include <optional>

namespace project {

using LANGUAGE::langStrOLE;

namespace {

// The save dialog of both entries is one dialog: Options > Sign config.
// offers the name chosen last, File > New starts empty.
QString& dialogFileName() {
  static QString name;
  return name;
}

struct Choice {
  QString folder;  // with its trailing '/'
  QString title;   // the file's name without its folder
};

// The new project database as the user names it; nullopt when cancelled.
std::optional<Choice> askNewDatabase(QWidget* parent) {
  ui::FileDialogRequest request;
  request.save = true;  // the dialog asks before an existing file is overwritten
  request.title = langStrOLE("createn");
  request.folder = core::state().DataFolder;
  request.fileName = dialogFileName();
  request.filter = QStringLiteral("DataBase (*.mdb);;All Files (*)");
  const std::optional<QString> chosen = ui::fileDialog(request, parent);
  if (!chosen) return std::nullopt;
  const qsizetype slash = chosen->lastIndexOf(u'/');
  Choice c{chosen->left(slash + 1), chosen->mid(slash + 1)};
  dialogFileName() = c.title;
  return c;
}

}  // namespace

void mnuNewList_Click(QWidget* parent) {
  core::EditorState& s = core::state();
  core::trapped(QStringLiteral("DESTLIST/mnuNewList : "), [&] {
    dialogFileName().clear();
    const std::optional<Choice> choice = askNewDatabase(parent);
    if (!choice) return;
    // MakeNewDB takes the folder and name as the open project's only once
    // the database is made.
    if (!MakeNewDB(choice->folder, choice->title)) return;
    s.AdvertPath = s.DataFolder + QStringLiteral("ADVERT.TXT");
    SetupGrids(true);
    loadSigns();
    s.ListsLoaded = basic::True;
    // The title named no project while the database was being made.
    callHook(windowHooks().UpdateCaption);
    showSignEditor(parent);
    s.Modified = basic::True;
    core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True"));
    callHook(windowHooks().UpdateMenus, bool(anySignConfigured()));
  });
}

void mnuSignEdit_Click(QWidget* parent) {
  core::EditorState& s = core::state();
  core::trapped(QStringLiteral("DESTLIST/mnuSignEdit : "), [&] {
    if (!s.ListsLoaded) {
      const QString question = langStrOLE("asnolist") + QChar(13) + langStrOLE("doyouwant");
      if (ui::msgBox(question, ui::Buttons::YesNoCancel, ui::Icon::Question, QString(), parent) != ui::Result::Yes)
        return;
      const std::optional<Choice> choice = askNewDatabase(parent);
      if (!choice) return;
      if (!MakeNewDB(choice->folder, choice->title)) return;
      // Only the title rows stay.
      for (CodeList& list : codeLists().lists) {
        list.rows.clear();
        list.selectedRow = list.rowSel = 0;
        list.topRow = 1;
      }
      ListChanged(-1);
      loadSigns();
      s.ListsLoaded = basic::True;
      callHook(windowHooks().UpdateCaption);
    }
    showSignEditor(parent);
    // The signs' fonts may have changed: the next designer and new entry
    // load their metrics again.
    s.FontsChanged = basic::True;
    callHook(windowHooks().UpdateMenus, bool(anySignConfigured()));
  });
}

}  // namespace project
