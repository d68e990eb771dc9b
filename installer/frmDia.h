#pragma once
// The installation folder window: the folder text, Browse, Cancel and Next.
// The buttons only record which was pressed and hide the window;
// GetDestPath (destpath.h) decides what follows.
#include "destpath.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmDia : public QDialog, public custom::DestPathView {
 public:
  explicit frmDia(QWidget* parent = nullptr);

  QLabel* Picture1 = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblDia1 = nullptr;
  QLabel* lblDia2 = nullptr;
  QLabel* lblFolder = nullptr;
  QLineEdit* txtPath = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdNext = nullptr;

  void cmdBrowse_Click();
  void cmdCancel_Click();
  void cmdNext_Click();

  // Esc and the close box both mean Cancel.
  void reject() override;

  void setFolderText(const QString& text) override;
  QString folderText() const override;
  void showModal() override;

  // Twips of the window's layout in pixels at this window's logical DPI.
  int px(int twips) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Form_Load();
};

namespace custom {
// Loads frmDia, asks for the folder with it and unloads it.
QString GetDestPath();
}  // namespace custom
