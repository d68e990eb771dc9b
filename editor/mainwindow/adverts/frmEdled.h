#pragma once
// The advert converter dialog, modeless and one at a time: holds the
// widgets and forwards their events to EdledModel (edled.h), then shows
// what the model holds. Review converts and opens frmReview modally.
#include "edled.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmEdled : public QDialog {
  Q_OBJECT

 public:
  explicit frmEdled(QWidget* parent = nullptr);
  ~frmEdled() override;

  // The one dialog: made and loaded on first use, shown modeless, brought
  // to the front when it is open already. It unloads when it closes.
  static frmEdled* showDialog(QWidget* parent = nullptr);
  static frmEdled* instance();

  adverts::EdledModel& model() { return model_; }

  QGroupBox* fraSignType = nullptr;
  std::array<QRadioButton*, 3> optSignType{};
  QGroupBox* fraLedSignAddr = nullptr;
  QLabel* lblSignAddr = nullptr;
  QWidget* spnSignAddr = nullptr;
  QToolButton* spnSignAddrUp = nullptr;
  QToolButton* spnSignAddrDown = nullptr;
  QGroupBox* fraSourceText = nullptr;
  QLabel* txtFile = nullptr;
  QPushButton* cmdLocate = nullptr;
  QPushButton* cmdEdit = nullptr;
  QPushButton* cmdReview = nullptr;
  QPushButton* cmdExit = nullptr;
  QGroupBox* fraDBType = nullptr;
  std::array<QRadioButton*, 2> optDBType{};
  QGroupBox* fraDestCode = nullptr;
  std::array<QRadioButton*, 2> optCodeChars{};
  QGroupBox* fraCodeType = nullptr;
  std::array<QRadioButton*, 2> optCodeType{};

  // Shows the model's state on the widgets.
  void refresh();

 private:
  template <typename Fn>
  void run(Fn&& fn);
  void setCaptions();

  adverts::EdledModel model_;
};
