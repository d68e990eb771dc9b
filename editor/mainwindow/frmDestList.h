#pragma once
// The main window. Its load does the editor's start-up work after the start
// procedure has loaded the libraries; its unload is the shutdown.
#include <QMainWindow>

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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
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
