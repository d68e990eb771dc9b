#pragma once
// The review window, modal: the converted messages in a sorted list, the
// port options and Stop Sending. Holds the widgets and forwards their
// events to ReviewModel (review.h); tmrComms paces the lines.
#include "review.h"

#include <QDialog>
#include <QTimer>

#include <array>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmReview : public QDialog {
  Q_OBJECT

 public:
  explicit frmReview(QWidget* parent = nullptr);
  ~frmReview() override;

  adverts::ReviewModel& model() { return model_; }

  QListWidget* lstResults = nullptr;
  QPushButton* cmdStop = nullptr;
  QGroupBox* fraSendPort = nullptr;
  std::array<QRadioButton*, 5> optCom{};  // 1 to 4
  QTimer tmrComms;

  void refresh();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  class Timer : public adverts::ReviewTimer {
   public:
    explicit Timer(QTimer& timer) : timer_(timer) {}
    void setInterval(int ms) override { timer_.setInterval(ms); }
    void setEnabled(bool on) override {
      if (on && !timer_.isActive()) timer_.start();
      if (!on) timer_.stop();
    }

   private:
    QTimer& timer_;
  };

  template <typename Fn>
  void run(Fn&& fn);
  QString selectedEntry() const;

  Timer timer_{tmrComms};
  adverts::ReviewModel model_{timer_};
  bool unloaded_ = false;
};
