#pragma once
// The profile window: the 16 console profile slots of the project as two
// rows of buttons, Modify (the configuration dialog) and Clear on the
// selected one, OK or Cancel for all changes. It holds the widgets and
// forwards its events to consoleparams::ProfileList.
#include "profilelist.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;

class frmCPProfile : public QDialog {
  Q_OBJECT

 public:
  explicit frmCPProfile(QWidget* parent = nullptr);

  consoleparams::ProfileList& model() { return model_; }

  QLabel* lblSelectProfile = nullptr;
  std::array<QPushButton*, consoleparams::kProfileSlots> cmdProfile{};
  QPushButton* cmdModify = nullptr;
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  void cmdProfile_Click(int index);
  void cmdModify_Click();
  void cmdClear_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  // Escape means Cancel.
  void reject() override;

 protected:
  // The title-bar close box.
  void closeEvent(QCloseEvent* event) override;

 private:
  void showSlotFonts();

  consoleparams::ProfileList model_;
  QButtonGroup* slots_ = nullptr;
  bool closing_ = false;
};

namespace consoleparams {

// Shows frmCPProfile modally over `parent`.
void showProfileWindow(QWidget* parent);

}  // namespace consoleparams
