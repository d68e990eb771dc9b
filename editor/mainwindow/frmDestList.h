#pragma once
// The main window. Its load does the editor's start-up work after the start
// procedure has loaded the libraries; its unload is the shutdown.
#include <QMainWindow>

#include <cstdint>

namespace destlists {
class DestListsUi;
class DestListView;
}  // namespace destlists
namespace menus {
class MainMenusUi;
}  // namespace menus
namespace oska {
class ProjectViewUi;
}  // namespace oska

class frmDestList : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmDestList(QWidget* parent = nullptr);
  ~frmDestList() override;

  // Loads the window on its first showing (as a form's load event runs
  // before the form appears), then shows it modeless.
  void Show();

  void Form_Load();
  void Form_Unload();

  // Title: "tibrodl", ": " and the project's path while the lists are
  // loaded, else the text of "nolist".
  void UpdateCaption();

  // The three lists fgData(0..2) and their switch frInfoDest.
  destlists::DestListsUi* lists() const { return lists_; }
  destlists::DestListView* fgData(int index) const;
  // Turns the list switch opDestInfo(index) on: that list is shown.
  void opDestInfo_Click(int index);
  // The menus and the buttons of frCommands.
  menus::MainMenusUi* menuBarUi() const { return menus_; }
  // The operator project mode's tree and selection box.
  oska::ProjectViewUi* projectViewUi() const { return operator_; }
  // Shows the Find window modally.
  void ShowFind();

  // True only while New has regenerateRoute render the destination it just
  // made: the pages are drawn as they stand, no content is derived first.
  bool bNewRoute = false;
  // Renders every page of the fitted signs of the route model again (the
  // sign designer's work, out of sight); reads and writes no route file.
  void regenerateRoute(QString& code);

  // The list commands: New, Edit, Delete and Preview, and the routines that
  // Insert Code, Delete Code, Translate and Out To Return use.
  void cmdNew_Click();
  void cmdEdit_Click();
  void cmdDelete_Click();
  // 0 deleted, 1 declined (mode 0 asks "areyou", mode 1 "areyou1").
  int16_t DelCode(int16_t& mode);
  void cmdPreview_Click();
  bool SetRowCode(int16_t& row, QString& code);
  QString GetSelectedCode();

  // The Route menu's code operations (their bodies are with the code
  // operations, codeops.h): direction +1 Insert Code, -1 Delete Code; Copy;
  // index 1 Translate, 2 Out To Return.
  void InsertCode_DeleteCode(int16_t direction);
  void mnuCopyRoute_Click();
  void mnuConvertAction(int16_t index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  destlists::DestListsUi* lists_ = nullptr;
  menus::MainMenusUi* menus_ = nullptr;
  oska::ProjectViewUi* operator_ = nullptr;
  bool loaded_ = false;
  bool unloaded_ = false;
};

namespace modMain {

// The start procedure: pins the libraries, creates the main window and
// shows it, and returns; the caller then runs the event loop.
void Main();
// After the event loop: removes the process's private temporary folder.
void Shutdown();
// The main window Main created (null before).
frmDestList* mainWindow();

// Puts `path` in front of the process's PATH (when PATH is set), so the
// programs the editor starts find the program folder's files first.
void RegisterDLLPath(const QString& path);

}  // namespace modMain
