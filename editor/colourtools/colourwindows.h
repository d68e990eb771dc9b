#pragma once
// The windows of the colour dialogs, thin over their models: the custom
// colour picker, the field colour dialog, the route-number colour dialog
// and the colour correction dialog.
#include "colourcorrectionmodel.h"
#include "customcolourmodel.h"
#include "fieldcolourmodel.h"
#include "rncolourmodel.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace colourtools {

// A box filled with one colour (&H00BBGGRR), with a frame of its own when
// `framed`; it tells its clicks, double-clicks and pointer moves.
class ColourSwatch : public QWidget {
 public:
  explicit ColourSwatch(QWidget* parent, const QString& name);
  void setColour(int32_t colour);
  int32_t colour() const { return colour_; }
  void setFramed(bool framed);
  void setImage(const QImage& image);
  std::function<void()> clicked;
  std::function<void()> doubleClicked;
  std::function<void(QPoint)> moved;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  int32_t colour_ = 0;
  bool framed_ = false;
  QImage image_;
};

class frmCustomColour : public QDialog {
 public:
  explicit frmCustomColour(QWidget* parent = nullptr);
  CustomColourModel& model() { return model_; }
  QTabWidget* tabColourPicker = nullptr;
  ColourSwatch* pctHex = nullptr;
  ColourSwatch* pctGreyHex = nullptr;
  std::array<QSlider*, 3> sldColour{};
  std::array<QLabel*, 3> lblSlider{};
  QTableWidget* grdPantone = nullptr;
  ColourSwatch* pctNewColour = nullptr;
  ColourSwatch* pctOldColour = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  void refresh();

 private:
  CustomColourModel model_;
  bool settingSliders_ = false;
};

class frmFieldColour : public QDialog {
 public:
  explicit frmFieldColour(QWidget* parent = nullptr);
  FieldColourModel& model() { return model_; }
  std::array<QGroupBox*, 4> fra{};
  std::array<std::array<QRadioButton*, 5>, 4> opt{};  // [group][button]; only the outline has a fifth
  QSpinBox* udType = nullptr;
  QLineEdit* txtType = nullptr;
  QWidget* Picture1 = nullptr;
  QPushButton* cmdExit = nullptr;
  QPushButton* cmdCancel = nullptr;
  void refresh();

 public:
  // Cancel, Esc and the close box.
  void reject() override;

 private:
  FieldColourModel model_;
};

class frmRnColour : public QDialog {
 public:
  explicit frmRnColour(QWidget* parent = nullptr);
  RnColourModel& model() { return model_; }
  std::array<QRadioButton*, 4> optRole{};  // optForeground, optContour, optStripe, optBackground
  QGroupBox* fraColour = nullptr;
  QGroupBox* fraFeature = nullptr;
  QSpinBox* udType = nullptr;
  QLineEdit* txtType = nullptr;
  QCheckBox* chkOutline = nullptr;
  QGroupBox* fraStandardColours = nullptr;
  std::array<ColourSwatch*, 64> pctColour{};
  QGroupBox* fraCustomColours = nullptr;
  std::array<ColourSwatch*, 16> pctCustom{};
  QPushButton* cmdSelect = nullptr;
  QWidget* Picture1 = nullptr;
  QWidget* Frame1 = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdClear = nullptr;
  void refresh();

 public:
  // Cancel, Esc and the close box: asks when something changed.
  void reject() override;

 private:
  RnColourModel model_;
  bool settingType_ = false;
};

class frmColourCorrection : public QDialog {
 public:
  explicit frmColourCorrection(QWidget* parent = nullptr, PortSource ports = kelvarinPorts());
  ColourCorrectionModel& model() { return model_; }
  QTableWidget* fgColourCorrection = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLineEdit* txtName = nullptr;
  std::array<QLineEdit*, 3> txtColourR{};
  QLabel* txtColourDisplay = nullptr;
  std::array<QLineEdit*, 3> txtColour{};
  std::array<QSpinBox*, 3> udColour{};
  QLabel* pctColour = nullptr;
  QComboBox* lstPorts = nullptr;
  QPushButton* cmdSend = nullptr;
  void refresh();

 public:
  // Cancel, Esc and the close box: asks when the table changed.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ColourCorrectionModel model_;
  bool filling_ = false;
};

// Sets the sign designer's colour hooks and the configuration dialog's
// colour correction command to these windows.
void installColourDialogs();

}  // namespace colourtools
