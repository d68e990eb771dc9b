#pragma once
// The build options window ("SAVE OUTPUT FILE"): a thin window over
// SaveFileModel. Cancel, Esc and the close box set DialogCancelled.
#include "saveoptions.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSaveFile : public QDialog {
  Q_OBJECT

 public:
  explicit frmSaveFile(QWidget* parent = nullptr);

  QGroupBox* frmSwitch;
  QRadioButton* optID4;
  QRadioButton* optID10;
  QGroupBox* frmDataLoaderMessage;
  QLineEdit* txtDataLoaderMessage;
  QGroupBox* frmSize;
  QLabel* lblOutputSize;
  QLabel* lblKiloByte;
  QGroupBox* fraCompression;
  QLabel* lblCompression;
  QGroupBox* frmExtra;
  QRadioButton* optXtraMsg[3];
  QCheckBox* chkUser;
  QCheckBox* chkTime;
  QCheckBox* chkConfigParams;
  QPushButton* cmdDone;
  QPushButton* cmdCancel;

  void cmdDone_Click();
  void cmdCancel_Click();
  void reject() override;

 private:
  dbbuild::SaveFileModel model_;
};
