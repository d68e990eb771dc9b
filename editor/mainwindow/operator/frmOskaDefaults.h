#pragma once
// The operator's sign defaults dialog "Éditer paramètres par défaut": three
// sign frames (front, side, rear) with their field frames, the
// partial-service text, OK and Cancel; a thin window over
// OskaDefaultsModel. Signs without defaults have their frame disabled.
#include "oskadefaultsmodel.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class frmOskaDefaults : public QDialog {
  Q_OBJECT

 public:
  frmOskaDefaults(const QStringList& fonts, QWidget* parent = nullptr);

  QGroupBox* fraSign(int sign) const { return signFrames_[size_t(sign)]; }
  // The field frame of field 1 to 4 in a sign frame.
  QGroupBox* fraField(int sign, int field) const { return fieldFrames_[size_t(sign)][size_t(field)]; }
  QSpinBox* udTC(int sign) const { return tc_[size_t(sign)]; }
  QSpinBox* udTP(int sign) const { return tp_[size_t(sign)]; }
  QSpinBox* udICS(int sign, int field) const { return ics_[size_t(sign)][size_t(field)]; }
  QSpinBox* udFreq(int sign, int field) const { return freq_[size_t(sign)][size_t(field)]; }
  QSpinBox* udSpeed(int sign, int field) const { return speed_[size_t(sign)][size_t(field)]; }
  QComboBox* cmbFont(int sign, int field) const { return font_[size_t(sign)][size_t(field)]; }
  QLineEdit* txtSp() const { return sp_; }
  QPushButton* cmdOk() const { return ok_; }
  QPushButton* cmdCancel() const { return cancel_; }

 private:
  void store();

  oska::OskaDefaultsModel model_;
  std::array<QGroupBox*, 3> signFrames_{};
  std::array<std::array<QGroupBox*, 5>, 3> fieldFrames_{};
  std::array<QSpinBox*, 3> tc_{};
  std::array<QSpinBox*, 3> tp_{};
  std::array<std::array<QSpinBox*, 5>, 3> ics_{};
  std::array<std::array<QSpinBox*, 5>, 3> freq_{};
  std::array<std::array<QSpinBox*, 5>, 3> speed_{};
  std::array<std::array<QComboBox*, 5>, 3> font_{};
  QLineEdit* sp_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
