#pragma once
// The character-set dialog: a list of four character sets, OK and Cancel.
// OK stores the chosen entry in SelectedCharset (charset.h); Cancel and
// closing keep it.
#include <QDialog>

class QComboBox;
class QPushButton;

class frmCharSet : public QDialog {
  Q_OBJECT

 public:
  explicit frmCharSet(QWidget* parent = nullptr);

  QComboBox* cmbCharSet = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool filled_ = false;
};
