#pragma once
// The new-destination dialog: the code boxes, the driver's message and one
// frame per sign with its five text boxes. It holds the widgets and
// forwards its events to IDENTIFY::NewIdDialog (newid.h); the caller reads
// the outcome from the shared flags and the route model.
#include "newid.h"

#include <QDialog>
#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// An up-down control: the next step above, the previous one below.
class UpDown : public QWidget {
 public:
  UpDown(QWidget* parent, int width, int height);
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
};

class frmNewId : public QDialog {
  Q_OBJECT

 public:
  // The window's load. A failing load is reported and leaves loaded()
  // false: the window is then not to be shown.
  explicit frmNewId(QWidget* parent = nullptr);

  bool loaded() const { return loaded_; }
  IDENTIFY::NewIdDialog& model() { return model_; }

  struct SignControls {
    QGroupBox* frSign = nullptr;
    QLabel* lblSignNo = nullptr;
    QLabel* lblSignName = nullptr;
    QCheckBox* chkMarvex = nullptr;
    std::array<QLineEdit*, 6> txtField{};  // boxes 1 to 5
    UpDown* spnStyle = nullptr;
    UpDown* spnPage = nullptr;
    QLabel* lblPage = nullptr;
  };
  std::array<SignControls, IDENTIFY::kSignFrames> signs;

  QGroupBox* fraView = nullptr;
  std::array<QRadioButton*, 2> optView{};
  QPushButton* cmdMarvex = nullptr;
  QCheckBox* chkAllMarvex = nullptr;
  // The operator mode's partial-service box: the side sign's fourth box
  // shows the partial-service text while it is checked.
  QCheckBox* chkServicePartiel = nullptr;
  QCheckBox* chkScroll = nullptr;
  QPushButton* cmdDrop = nullptr;
  QPushButton* cmdDone = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* lblRoute = nullptr;
  QLabel* lblMsgId = nullptr;
  QLabel* lblDrivers = nullptr;
  QLineEdit* txtRoute = nullptr;
  QLineEdit* txtMsgId = nullptr;
  QLineEdit* txtDrivers = nullptr;
  QLabel* lblDPageNo = nullptr;
  UpDown* spnDpage = nullptr;
  std::array<QRadioButton*, 3> optPre{};

  void cmdDone_Click();
  void cmdCancel_Click();
  void cmdDrop_Click();
  void cmdMarvex_Click();

  // Esc and the window's close both mean Cancel.
  void reject() override;

  // The key preview (Ctrl keys), the code boxes' key filter and their
  // normalisation when left, the sign boxes' scripts and focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void Form_Load();
  // Runs a model operation, then shows what it left.
  template <typename Fn>
  void run(const char* place, Fn&& fn);
  // Shows the model's state: boxes, texts, page numbers, Marvex boxes, the
  // driver's page, and the focus it asks for.
  void refresh();
  void applyFocus();
  void leaveRouteBox();
  void leaveMsgIdBox();
  // The sign and box of a sign text box; false for any other widget.
  bool signBoxOf(const QObject* watched, int& sign, int& box) const;
  // The operator mode's text boxes grow tall with their frame while the
  // user works in them, and shrink back when left.
  void growBox(int sign, int box, bool grow);

  IDENTIFY::NewIdDialog model_;
  bool loaded_ = false;
  bool syncing_ = false;
};

namespace IDENTIFY {

// Shows frmNewId modally over `parent`; its outcome is in the shared flags
// (DialogCancelled, NewDestinationPending) and the route model. A load that
// fails leaves the flags as after Cancel.
void showNewId(QWidget* parent);

}  // namespace IDENTIFY
