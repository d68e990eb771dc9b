#pragma once
// The blank pages the last build found: a double-click opens the line's
// page in the sign designer and takes the line off the list. However the
// window closes, the list's count and the designer's start page go back
// to 0.
#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmBlankPages : public QDialog {
  Q_OBJECT

 public:
  explicit frmBlankPages(QWidget* parent = nullptr);

  QLabel* lblBlankPages;
  QListWidget* lstBlankPages;
  QPushButton* cmdDone;

  void lstBlankPages_DblClick(QListWidgetItem* item);
  void done(int result) override;
};
