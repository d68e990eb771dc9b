#pragma once
// The pages the last regeneration could not lay out, one line each from
// REGENLOG.DAT; a double-click opens the page in the sign designer. Over
// regen::RegenErrModel (regenlists.h).
#include "regenlists.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class frmRegenErr : public QDialog {
  Q_OBJECT

 public:
  explicit frmRegenErr(QWidget* parent = nullptr);
  ~frmRegenErr() override;

  regen::RegenErrModel& model() { return model_; }

  QListWidget* lstRegenErr = nullptr;
  QLabel* lblRegenErr = nullptr;
  QPushButton* cmdDone = nullptr;

  void lstRegenErr_DblClick(int index);

 private:
  regen::RegenErrModel model_;
};

// checkRegenLog's window: frmRegenErr, modal over `parent`; nothing while
// the log holds no line.
void showRegenErrors(QWidget* parent);
