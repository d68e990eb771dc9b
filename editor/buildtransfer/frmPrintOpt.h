#pragma once
// The Print Options window: a thin window over PrintOptions. Loaded afresh
// for every use, so each use opens at the defaults; its close box and Esc
// are Cancel.
#include "printoptions.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class frmPrintOpt : public QDialog {
  Q_OBJECT

 public:
  explicit frmPrintOpt(QWidget* parent = nullptr);

  const printing::PrintOptions& model() const { return model_; }

  QGroupBox* fraText;
  QRadioButton* optFront;
  QRadioButton* optDrivers;
  QRadioButton* optAllSigns;
  QGroupBox* fraPages;
  QRadioButton* optAllPages;
  QRadioButton* optCurrent;
  QGroupBox* fraGroup;
  QRadioButton* optSignGroup;
  QRadioButton* optPageGroup;
  QCheckBox* chkPrinttoFile;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  void cmdOK_Click();
  void cmdCancel_Click();
  void reject() override;

 private:
  // The controls as the model has them.
  void apply();
  int px(int twips) const;

  printing::PrintOptions model_;
};
