#pragma once
// The words title case leaves as they are, one a line, over
// regen::ExceptionsModel (regensigns.h).
#include "regensigns.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmExceptions : public QDialog {
  Q_OBJECT

 public:
  explicit frmExceptions(QWidget* parent = nullptr);

  regen::ExceptionsModel& model() { return model_; }

  QLabel* lblInstructions = nullptr;
  QPlainTextEdit* txtExceptions = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  void cmdOK_Click();
  void cmdCancel_Click();
  // Esc and the close box are Cancel.
  void reject() override;

 private:
  regen::ExceptionsModel model_;
};

// Shows frmExceptions modally over `parent`.
void showExceptions(QWidget* parent);
