#pragma once
// The regeneration options window: the signs to make again, the code range,
// the source sign, the case change and the content options. It holds the
// widgets and forwards its events to regen::RegenSignsModel (regensigns.h),
// which decides; the results are the regeneration options.
#include "regensigns.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmRegenSigns : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and runs its load.
  explicit frmRegenSigns(QWidget* parent = nullptr);

  regen::RegenSignsModel& model() { return model_; }

  QGroupBox* FraSigns = nullptr;
  std::array<QCheckBox*, regen::kSignBoxes> chksign{};
  QLabel* lblCodeRange = nullptr;
  QLabel* lblStart = nullptr;
  QComboBox* Combo1 = nullptr;
  QLabel* lblStop = nullptr;
  QComboBox* Combo2 = nullptr;
  QLabel* lblFromSign = nullptr;
  QComboBox* cmbNewSign = nullptr;
  QGroupBox* fraCaseChange = nullptr;
  std::array<QRadioButton*, 4> optCaseChange{};
  QCheckBox* chkExceptions = nullptr;
  QGroupBox* fraOptions = nullptr;
  QCheckBox* chkBlankOnly = nullptr;
  QCheckBox* chkSinglePage = nullptr;
  QCheckBox* chkPageLock = nullptr;
  QCheckBox* chkCleanUp = nullptr;
  QCheckBox* chkMarvex = nullptr;
  QCheckBox* chkText = nullptr;
  QPushButton* cmdDone = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdReset = nullptr;  // never shown: the clean-up box runs it

  void cmbNewSign_Click();
  void optCaseChange_Click(int index);
  void chkCleanUp_Click();
  void cmdReset_Click();
  void cmdDone_Click();
  void cmdCancel_Click();

  // Esc and the close box are Cancel.
  void reject() override;

 private:
  // Runs a model event between taking the controls' state and showing the
  // model's.
  template <typename F>
  void event(F&& handler);
  void takeControls();
  void showModel();
  QCheckBox* optionBox(QWidget* parent, const char* name, const char* key, int row, regen::Box regen::RegenSignsModel::*box,
                       void (regen::RegenSignsModel::*handler)());

  regen::RegenSignsModel model_;
  QButtonGroup* cases_ = nullptr;
  std::vector<std::pair<QCheckBox*, regen::Box regen::RegenSignsModel::*>> boxes_;
};

// The run's options window: shows frmRegenSigns modally over `parent`.
void showRegenSigns(QWidget* parent);
