#pragma once
// The progress dialog's logic without its widgets: it opens the port (when
// the controller did not announce itself), follows the library's comms
// states, starts the transfer when the controller is ready, and ends with
// the outcome shown, "Close" on its button and the port closed; the transfer
// window opens the port again once the dialog is gone.
#include "transferlink.h"

#include <QString>

namespace transfer {

// What the logic does to its window.
class DialogView {
 public:
  virtual ~DialogView() = default;
  virtual void setStatus(const QString& text) = 0;
  virtual QString status() const = 0;
  virtual void setDevice(const QString& text) = 0;
  virtual void setFileInfo(const QString& text) = 0;
  virtual void setProgress(int percent) = 0;
  virtual int progressValue() const = 0;
  virtual void setCancelCaption(const QString& text) = 0;
  virtual void setCancelEnabled(bool enabled) = 0;
  virtual void setSendVisible(bool visible) = 0;
  virtual void setSendEnabled(bool enabled) = 0;
  // The comms timer (every 1 ms) and the running bar's timer (every 100 ms).
  virtual void setCommsTimer(bool running) = 0;
  virtual void setRunningBar(bool running) = 0;
  virtual void closeDialog() = 0;
};

class TransferDialog {
 public:
  TransferDialog(Link& link, DialogView& view) : link_(link), view_(view) {}

  // Before the dialog is shown, when the controller announced itself: the
  // event the transfer window took is acknowledged here.
  void fromAutoStart();
  // The dialog is shown.
  void activate();
  // One run of the comms timer: waits up to 500 ms for a state change.
  void commsTick();
  void runningBarTick();
  void send();
  void cancel();
  // The title bar's close box.
  void closedByBox();

  bool autoStarted() const { return autoStarted_; }
  bool finished() const { return transferFinished_; }

 private:
  void reopenPort(bool closeWhenRefused);
  void startTransfer();
  void fullEnd();
  void shortEnd();
  // Closes the port, aborting first while a transfer runs on it.
  void closeOpenPort(bool abortFirst);
  void acknowledge();
  void handle(int32_t state, const QString& previous);

  Link& link_;
  DialogView& view_;
  bool linkEngaged_ = false;
  bool transferFinished_ = false;
  bool autoStarted_ = false;
  bool transferDone_ = false;
  bool sendIssued_ = false;
  bool eventTaken_ = false;  // an event taken and not yet acknowledged
  bool inTick_ = false;      // a handler's message box lets the timer run
  bool closed_ = false;
};

}  // namespace transfer
