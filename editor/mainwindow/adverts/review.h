#pragma once
// The advert review without widgets: the list of converted messages, the
// port options COM1 to COM4, and the sending state that puts the lines of
// one message on a sign over and over until Stop, through the serial
// control. The window (frmReview) shows what this holds; its timer is the
// ReviewTimer it hands in.
#include "mscomm.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace adverts {

// The timer that paces the lines: the window's QTimer, or a test's clock.
class ReviewTimer {
 public:
  virtual ~ReviewTimer() = default;
  // A new interval takes effect at once (the wait starts again).
  virtual void setInterval(int ms) = 0;
  virtual void setEnabled(bool on) = 0;
};

// The pause after a line of `length` characters: 250 ms a character and
// 7 seconds, at most 65,535 ms.
int reviewInterval(qsizetype length);

class ReviewModel {
 public:
  explicit ReviewModel(ReviewTimer& timer);
  ~ReviewModel();
  ReviewModel(const ReviewModel&) = delete;
  ReviewModel& operator=(const ReviewModel&) = delete;

  // lstResults' entries, sorted.
  QStringList lstResults;
  bool cmdStopEnabled = false;
  // optCom(1) to optCom(4): enabled, and the one selected (0 none).
  std::array<bool, 5> optComEnabled{};
  int optComSelected = 0;

  bool timerEnabled() const { return timerOn_; }
  int timerInterval() const { return interval_; }
  const QStringList& lines() const { return lines_; }
  int nextLine() const { return next_; }
  serial::MSComm& portSign() { return port_; }

  void Form_Load();
  void Form_Unload();
  void probeComPorts(int16_t& port);
  void optCom_Click(int index);
  bool initComms(int16_t& port);
  // A double-click on an entry, or Enter in the list: `entry` is the
  // selected entry's text, empty when nothing is selected.
  void startMessage(const QString& entry);
  void lstResults_KeyPress(int key, const QString& selected);
  void tmrComms_Timer();
  void cmdStop_Click();
  // Writes the frame with its checksum in one Output.
  void SendMessage(const std::string& frameWithoutChecksum);

 private:
  void setTimer(bool on);
  void setIntervalMs(int ms);

  ReviewTimer& timer_;
  serial::MSComm port_;
  QStringList lines_;  // line 1 at index 0
  int next_ = 1;
  bool timerOn_ = false;
  int interval_ = 0;
};

}  // namespace adverts
