#pragma once
// The calendar of a timed update: today and now preselected, earlier dates
// allowed; OK stores dd:mm:yy:hh:mm as TimedUpdateValue. Cancel, Esc and
// the close box set DialogCancelled and keep the old value.
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QTimeEdit;

class frmCalender : public QDialog {
  Q_OBJECT

 public:
  explicit frmCalender(QWidget* parent = nullptr);

  QCalendarWidget* MonthView1;
  QTimeEdit* DTPicker1;
  QLabel* lblTime;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;

  void cmdOk_Click();
  void cmdCancel_Click();
  void reject() override;

 protected:
  void changeEvent(QEvent* event) override;
};
