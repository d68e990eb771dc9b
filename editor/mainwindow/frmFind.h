#pragma once
// The Find window: searches the list shown in the main window
// as the user types and goes on with Find Next. It holds the widgets and
// forwards its events to find::Finder (find.h); the main window's list
// shows each selection at once.
#include "find.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmFind : public QDialog {
  Q_OBJECT

 public:
  // The window's load: its captions from the language texts.
  explicit frmFind(QWidget* parent = nullptr);

  QLabel* lblFind = nullptr;
  QLineEdit* txtFind = nullptr;
  QPushButton* cmdNext = nullptr;
  QPushButton* cmdCancel = nullptr;

  find::Finder& finder() { return finder_; }

  void txtFind_Change();
  void cmdNext_Click();
  void cmdCancel_Click();

  // The window sees every key before its controls: F3 and Enter run Find
  // Next and go no further.
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  find::Finder finder_;
};

// Shows frmFind modally over `parent` (Route > Find, and the main window's
// ShowFind).
void ShowFind(QWidget* parent);
