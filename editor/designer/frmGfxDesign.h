#pragma once
// The sign designer's window: the designer's controls under their names,
// each event forwarded to designer::DesignerModel (designermodel.h), after
// which the window shows what the model holds. pctSign paints the model's
// picture of the current page, 4 x 4 pixels a dot.
#include "designermodel.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace designer {

// The sign picture: shows the model's picture at its own size and passes
// presses of the left and the right button on to the model.
class SignPicture : public QWidget {
 public:
  SignPicture(QWidget* parent, DesignerModel& model);
  std::function<void()> MouseDown;  // after the model has had the press

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  DesignerModel& model_;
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

  QLabel* lblSign = nullptr;
  QComboBox* cboSign = nullptr;
  QLabel* lblPage = nullptr;
  QComboBox* cboPage = nullptr;
  QLabel* lblLayout = nullptr;
  QComboBox* cboLayout = nullptr;
  QCheckBox* chkMvPage = nullptr;     // the page kind: controller format
  QCheckBox* chkPageLock = nullptr;
  QLineEdit* ExtText = nullptr;
  designer::SignPicture* pctSign = nullptr;
  QPushButton* cmdDrop = nullptr;
  QPushButton* cmdSave = nullptr;
  QMenu* mnuOptions = nullptr;
  QAction* mnuMaxSpaceSaving = nullptr;

  // Closing asks the model first (Form_QueryUnload); Cancel keeps the window.
  void reject() override;

 private:
  void buildControls();
  // Shows what the model holds: the choosers, the page's fields and the picture.
  void showModel();
  void showPicture();

  designer::DesignerModel model_;
  std::array<QLineEdit*, designer::kFieldBoxes> fields_{};
  std::array<QComboBox*, designer::kFieldBoxes> fonts_{};
  bool showing_ = false;
};
