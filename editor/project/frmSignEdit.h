#pragma once
// The sign configuration editor's window: the controls of the editor under
// their names, each event forwarded to project::SignEditModel
// (signedit.h), after which the window shows what the model holds. The
// field-layout picture is painted from the model at 15 twips a pixel.
#include "signedit.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace project {

// An up-down control: two arrow buttons and no value of its own; each
// click is an event.
class UpDown : public QWidget {
 public:
  explicit UpDown(QWidget* parent);
  // The control's name for a screen reader; its buttons add " up" and " down".
  void setName(const QString& name);
  std::function<void()> UpClick;
  std::function<void()> DownClick;
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
};

// A white picture box that shows a FieldPicture scaled to its size.
class FieldPictureBox : public QWidget {
 public:
  FieldPictureBox(QWidget* parent, const FieldPicture& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const FieldPicture& picture_;
};

}  // namespace project

class frmSignEdit : public QDialog {
  Q_OBJECT

 public:
  // Builds the controls and runs the window's load (Form_Load); a load that
  // failed has already unloaded the window (model().unloaded()).
  explicit frmSignEdit(QWidget* parent = nullptr);

  project::SignEditModel& model() { return model_; }

  // Location and size.
  QGroupBox* fraLocnSize = nullptr;
  QLabel* lblAddress = nullptr;
  project::UpDown* spnSwitch = nullptr;
  QLabel* lblSwitch = nullptr;
  QLabel* lblSignType = nullptr;
  QComboBox* cmbSign = nullptr;
  QLabel* lblHeight = nullptr;
  QComboBox* cmbSignSize = nullptr;
  // Fonts.
  QTabWidget* SSTab1 = nullptr;
  QWidget* fraFontSelect = nullptr;
  QWidget* fraRNfonts = nullptr;
  QLabel* lblUsed = nullptr;
  QLabel* lblAvailable = nullptr;
  QListWidget* lstSelFonts = nullptr;
  QListWidget* lstAllFonts = nullptr;
  QToolButton* ssAddFont = nullptr;
  QToolButton* ssDelFont = nullptr;
  QPushButton* cmdStandard = nullptr;
  QPushButton* cmdMakeStdDefault = nullptr;
  QLabel* lblRNused = nullptr;
  QLabel* lblRNavailable = nullptr;
  QListWidget* lstRNselFonts = nullptr;
  QListWidget* lstAllRNfonts = nullptr;
  QToolButton* cmdAddRNfont = nullptr;
  QToolButton* cmdDelRNfont = nullptr;
  QPushButton* cmdStdRNfonts = nullptr;
  QPushButton* cmdMakeRNdefault = nullptr;
  // Masking: index 0 top, 1 bottom, 2 left, 3 right.
  QGroupBox* frMasking = nullptr;
  std::array<project::UpDown*, 4> spnMiss{};
  std::array<QLabel*, 4> lblMiss{};
  std::array<QWidget*, 4> shpMiss{};
  // Fields and justification.
  QGroupBox* fraFieldsnJust = nullptr;
  QLabel* lblFieldX1 = nullptr;
  QLineEdit* txtX1 = nullptr;
  project::UpDown* spnX1 = nullptr;
  QLabel* lblFieldY1 = nullptr;
  QLineEdit* txtY1 = nullptr;
  project::UpDown* spnY1 = nullptr;
  QLabel* lblFieldY2 = nullptr;
  QLineEdit* txtY2 = nullptr;
  project::UpDown* spnY2 = nullptr;
  QLabel* lblJustify = nullptr;
  project::UpDown* spnJust = nullptr;
  QLabel* lblJust = nullptr;
  project::FieldPictureBox* pctFieldLocs = nullptr;
  QPushButton* cmdDone = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Esc, and closing the window, are Cancel.
  void reject() override;

  // Shows the model's state in the controls.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int px(int twips) const;
  void place(QWidget* w, int left, int top, int width, int height);
  // Runs a model handler, then shows its outcome unless it unloaded the window.
  void run(int result, const std::function<void()>& handler);
  void buildFontTab(QWidget* page, QLabel*& used, QListWidget*& selected, QToolButton*& add, QToolButton*& remove,
                    QLabel*& availableLabel, QListWidget*& available, QPushButton*& standard,
                    QPushButton*& makeDefault);
  void applyCaptions();

  project::SignEditModel model_;
  int unloadResult_ = QDialog::Rejected;
  bool syncing_ = false;
};
