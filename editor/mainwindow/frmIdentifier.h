#pragma once
// The identifier dialog: edits the code and driver's message of a list
// entry, or names the copy of one. It holds the widgets and forwards its
// events to IDENTIFY::IdentifierDialog (identity.h); the callers read the
// outcome from the shared flags.
#include "identity.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmIdentifier : public QDialog {
  Q_OBJECT

 public:
  // The window's load for the entry selected in the main window's list. A
  // failing load is reported and leaves loaded() false: the window is then
  // not to be shown.
  explicit frmIdentifier(const QString& selectedCode, QWidget* parent = nullptr);

  bool loaded() const { return loaded_; }
  IDENTIFY::IdentifierDialog& model() { return model_; }

  QLabel* lblRoute = nullptr;
  QLineEdit* txtRoute = nullptr;
  QLabel* lblMsgId = nullptr;
  QLineEdit* txtMsgId = nullptr;
  QLabel* lblDrivers = nullptr;
  QLineEdit* txtDrivers = nullptr;
  // The up-down control: next page above, previous page below.
  QWidget* spnPage = nullptr;
  QToolButton* spnPageUp = nullptr;
  QToolButton* spnPageDown = nullptr;
  QLabel* lblPageNo = nullptr;
  QPushButton* cmdDone = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdEdit = nullptr;
  // The operator mode's bus centres, shown only for a copy.
  QComboBox* cmbCentres = nullptr;

  void cmdDone_Click();
  void cmdEdit_Click();
  void cmdCancel_Click();
  void spnPage_DownClick();
  void spnPage_UpClick();
  void txtDrivers_Change();

  // Esc and the window's close both mean Cancel.
  void reject() override;

  // txtMsgId's key filter and the code boxes' normalisation when left.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load(const QString& selectedCode);
  // The code boxes as their rules want them once left.
  void leaveRouteBox();
  void leaveMsgIdBox();
  // OK and Edit Signs: the check, then close or go back to txtMsgId.
  void confirm(const QString& place, bool editSigns);
  void showPage(const IDENTIFY::PageStep& step);

  IDENTIFY::IdentifierDialog model_;
  bool loaded_ = false;
};

namespace IDENTIFY {

// Shows frmIdentifier modally over `parent` for the main window's Edit (and
// for New in copy mode); `selectedCode` is the code of the entry selected in
// the list. Returns QDialog::Accepted after OK or Edit Signs, else Rejected
// (also when the load failed and the window never showed; DialogCancelled
// is then set as after Cancel).
int showIdentifier(QWidget* parent, const QString& selectedCode);

}  // namespace IDENTIFY
