#pragma once
// The sign designer's window: the designer's controls under their names,
// each event forwarded to designer::DesignerModel (designermodel.h), after
// which the window shows what the model holds. pctSign paints the model's
// picture of the current page, 4 x 4 pixels a dot.
#include "designermodel.h"
#include "emulatedpage.h"

#include <QDialog>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
namespace qdisplay {
class SurfaceView;
}

namespace designer {

// The sign picture: shows the model's picture at its own size with the
// mark around its dots, and passes presses of the left and the right button
// on to the model with the keys held; a drag with Shift held marks dots.
class SignPicture : public QWidget {
 public:
  SignPicture(QWidget* parent, DesignerModel& model);
  std::function<void()> MouseDown;  // after the model has had the press

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  DesignerModel& model_;
  std::optional<QPoint> markFrom_;  // where a marking drag began
};

// A box filled with one colour (&H00BBGGRR); a press with the left or the
// right button is passed on.
class ColourBox : public QWidget {
 public:
  explicit ColourBox(QWidget* parent);
  void setColour(int32_t colour);
  QRgb rgb() const { return rgb_; }
  std::function<void(DesignerModel::Button)> MouseDown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRgb rgb_ = 0;
};

// A text field's Font button: a click, and a press of the right button with
// Ctrl alone held, which the plain button ignores.
class FontButton : public QPushButton {
 public:
  FontButton(const QString& caption, QWidget* parent);
  std::function<void()> CtrlRightPress;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// Makes frmGfxDesign the window that project::windowHooks().showDesigner
// shows, modally over the active window.
void installDesignerWindow();

}  // namespace designer

class frmGfxDesign : public QDialog {
  Q_OBJECT

 public:
  // Builds the controls and runs the designer's load (Form_Load).
  explicit frmGfxDesign(QWidget* parent = nullptr);

  designer::DesignerModel& model() { return model_; }

  // txtField(1..4) and the font chooser of each.
  QLineEdit* txtField(int field) const { return fields_.at(size_t(field - 1)); }
  QComboBox* cboFont(int field) const { return fonts_.at(size_t(field - 1)); }
  designer::FontButton* cmdFont(int field) const { return fontButtons_.at(size_t(field - 1)); }
  // The palette of full-colour signs: colours 1 to 4, and the colours of the
  // left and the right button.
  designer::ColourBox* pctLayerColour(int index) const { return layerBoxes_.at(size_t(index)); }
  designer::ColourBox* pctForeLayerColour = nullptr;
  designer::ColourBox* pctBackLayerColour = nullptr;
  QWidget* fraPalette = nullptr;
  QPushButton* cmdRnColour = nullptr;
  QMenu* mnuEdit = nullptr;
  QAction* mnuCopy = nullptr;
  QAction* mnuCut = nullptr;
  QAction* mnuPaste = nullptr;

  QLabel* lblSign = nullptr;
  QComboBox* cboSign = nullptr;
  QLabel* lblPage = nullptr;
  QComboBox* cboPage = nullptr;
  QLabel* lblLayout = nullptr;
  QComboBox* cboLayout = nullptr;
  QCheckBox* chkMvPage = nullptr;     // the page kind: controller format
  QCheckBox* chkPageLock = nullptr;
  QLineEdit* ExtText = nullptr;
  // On a controller-format page the emulated sign plays the markup here.
  qdisplay::SurfaceView* pctEmulator = nullptr;
  const designer::EmulatedPage& emulation() const { return emulation_; }
  designer::SignPicture* pctSign = nullptr;
  QPushButton* cmdDrop = nullptr;
  QPushButton* cmdSave = nullptr;
  QMenu* mnuOptions = nullptr;
  QAction* mnuMaxSpaceSaving = nullptr;

  // Closing asks the model first (Form_QueryUnload); Cancel keeps the window.
  void reject() override;
  // Closing lets go of the emulator object.
  void done(int result) override;

 protected:
  // Double-clicks in the text fields.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  // Shows what the model holds: the choosers, the page's fields and the picture.
  void showModel();
  void showPicture();
  // Plays a controller-format page's markup, or lets go of the emulation.
  void showEmulation();

  designer::DesignerModel model_;
  designer::EmulatedPage emulation_;
  std::array<QLineEdit*, designer::kFieldBoxes> fields_{};
  std::array<QComboBox*, designer::kFieldBoxes> fonts_{};
  std::array<designer::FontButton*, designer::kFieldBoxes> fontButtons_{};
  std::array<designer::ColourBox*, core::kLayers> layerBoxes_{};
  bool showing_ = false;
};
