#pragma once
// The pages kept from regeneration, one line each from REGLOCK.DAT; a
// click opens the page in the sign designer, and afterwards the list is
// made again. Closing it deletes the file. Over regen::RegLockModel
// (regenlists.h).
#include "regenlists.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class frmRegLock : public QDialog {
  Q_OBJECT

 public:
  explicit frmRegLock(QWidget* parent = nullptr);

  regen::RegLockModel& model() { return model_; }

  QListWidget* lstRegenLock = nullptr;
  QLabel* lblID = nullptr;
  QLabel* lblSign = nullptr;
  QLabel* lblPage = nullptr;
  QPushButton* cmdClose = nullptr;

  void lstRegenLock_Click(int index);
  void cmdClose_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc is Close.
  void reject() override;

 private:
  regen::RegLockModel model_;
  bool closed_ = false;  // the file is dealt with: closing deletes nothing more
};

// checkRegenLock's window: a frmRegLock of its own, modeless, that deletes
// itself when it closes.
void showRegenLocks(QWidget* parent);
