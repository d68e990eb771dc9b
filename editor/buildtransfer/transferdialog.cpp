/*
 * Drives the transfer dialog as a state machine fed by link events. activate opens the port, or
 * takes over a session already started, and sets the timer going; each commsTick then fetches one
 * event, lets handle act on its state and acknowledges it. linkEngaged_ and transferFinished_
 * together decide whether closing must abort first, transferDone_ keeps an ending from running
 * twice, and closed_ shuts out later ticks.
 */
#include "transferdialog.h"

#include "kelvarin.h"
#include "language.h"
#include "msgbox.h"

namespace transfer {

// Must come before activate, which looks at autoStarted_ to decide whether to keep the port as it
// is. The pending event is dropped, so the current state is shown as text here instead.
void TransferDialog::fromAutoStart() {
  link_.resetCommsEvent();
  autoStarted_ = true;
  view_.setSendEnabled(false);
  view_.setStatus(link_.commsStateText());
}

// The flags are cleared before reopenPort, so a port still open from an earlier showing is closed
// without an abort. With sendIssued_ cleared, the first ready state starts a transfer instead of
// closing the dialog.
void TransferDialog::activate() {
  view_.setProgress(0);
  view_.setCancelCaption(LANGUAGE::langStrOLE("Cancel"));
  linkEngaged_ = false;
  transferFinished_ = false;
  view_.setRunningBar(false);
  link_.setCommsEventWait(true);
  view_.setSendEnabled(false);
  if (autoStarted_)
    view_.setCommsTimer(true);
  else
    reopenPort(true);
  sendIssued_ = false;
}

// Does nothing when the port is already closed, so the endings may call it freely. The abort has
// to come while the port is still open.
void TransferDialog::closeOpenPort(bool abortFirst) {
  if (!link_.isPortOpen()) return;
  if (abortFirst) link_.abortTransfer();
  link_.closePort();
}

// Resets the event once for each one taken. When handle cancels the dialog, closedByBox has
// already acknowledged, and the call at the end of commsTick then does nothing.
void TransferDialog::acknowledge() {
  if (!eventTaken_) return;
  eventTaken_ = false;
  link_.resetCommsEvent();
}

void TransferDialog::reopenPort(bool closeWhenRefused) {
  closeOpenPort(linkEngaged_ && !transferFinished_);
  // The port is closed here: this only clears what an earlier session left.
  link_.resetCommsEvent();
  // The event was just reset; left set, this flag would make a later acknowledge reset an event of
  // the new session.
  eventTaken_ = false;
  if (link_.openPort() == KV_NOERROR) {
    view_.setCommsTimer(true);
    return;
  }
  view_.setCancelCaption(LANGUAGE::langStrOLE("Close"));
  transferFinished_ = true;
  view_.setSendEnabled(false);
  if (closeWhenRefused) {
    // Set before the view is told to close, so that a closedByBox call arising from that returns
    // at once.
    closed_ = true;
    view_.setCommsTimer(false);
    view_.closeDialog();
  }
}

// Used by the SEND button and by the ready states alike. Success sets sendIssued_, which makes the
// next ssReady close the dialog. A refusal turns Cancel into Close and closes the port without an
// abort, since no transfer began.
void TransferDialog::startTransfer() {
  transferDone_ = false;
  if (link_.transfer() != KV_NOERROR) {
    ui::msgBox(LANGUAGE::langStrOLE("kvguiError") + QStringLiteral(": ") + link_.lastErrorMessage(), ui::Buttons::Ok,
               ui::Icon::Critical, QStringLiteral("KVgui"));
    view_.setCancelCaption(LANGUAGE::langStrOLE("Close"));
    transferFinished_ = true;
    view_.setSendVisible(false);
    view_.setCancelEnabled(true);
    closeOpenPort(false);
    return;
  }
  linkEngaged_ = true;
  view_.setCancelCaption(LANGUAGE::langStrOLE("Cancel"));
  view_.setCancelEnabled(true);
  view_.setSendVisible(false);
  transferFinished_ = false;
  sendIssued_ = true;
}

void TransferDialog::send() {
  view_.setDevice(QString());
  view_.setFileInfo(QString());
  startTransfer();
}

// closed_ goes up first, so a second call changes nothing and no further tick is handled. The link
// is aborted only if it was engaged and has not finished.
void TransferDialog::closedByBox() {
  if (closed_) return;
  closed_ = true;
  view_.setCommsTimer(false);
  view_.setRunningBar(false);
  closeOpenPort(linkEngaged_ && !transferFinished_);
  acknowledge();
}

void TransferDialog::cancel() {
  closedByBox();
  view_.closeDialog();
}

// Moves in tens and starts again at 0 once the next step would pass 100: 90 goes to 100, and 100
// or 95 to 0.
void TransferDialog::runningBarTick() {
  const int v = view_.progressValue();
  view_.setProgress(v + 10 <= 100 ? v + 10 : 0);
}

// Changes only the view and the flags. The port and the timer are the caller's to deal with
// beforehand, as fullEnd does.
void TransferDialog::shortEnd() {
  view_.setSendVisible(false);
  view_.setCancelCaption(LANGUAGE::langStrOLE("Close"));
  view_.setCancelEnabled(true);
  view_.setProgress(0);
  transferFinished_ = true;
  transferDone_ = true;
}

void TransferDialog::fullEnd() {
  view_.setCommsTimer(false);
  closeOpenPort(false);
  shortEnd();
}

void TransferDialog::commsTick() {
  // A message box opened by handle can let the timer fire again while this tick is still running;
  // inTick_ keeps that second tick from taking another event.
  if (inTick_ || closed_) return;
  inTick_ = true;
  if (link_.waitCommsEvent(500)) {
    eventTaken_ = true;
    // Kept before the new text overwrites it, so that handle can put it back for the idle and
    // ready states.
    const QString previous = view_.status();
    const int32_t state = link_.commsState();
    view_.setStatus(link_.commsStateText());
    handle(state, previous);
    acknowledge();
  }
  inTick_ = false;
}

void TransferDialog::handle(int32_t state, const QString& previous) {
  switch (state) {
    case ssIdle:
      view_.setStatus(previous);
      // Idle means completion only once the link was engaged and no ending has run. Before that it
      // is merely the resting state, and the old status stays.
      if (linkEngaged_ && !transferDone_) {
        view_.setStatus(LANGUAGE::langStrOLE("kvSsComplete"));
        fullEnd();
      }
      break;
    case ssReady:
      // A second ready after this showing started a transfer: the controller
      // is done with us.
      if (sendIssued_) return cancel();
      view_.setStatus(previous);
      startTransfer();
      break;
    case ssReadyExtended:
      view_.setStatus(previous);
      // An auto-started session sends at once; in a dialog the user opened, the transfer waits for
      // SEND.
      if (autoStarted_) {
        startTransfer();
      } else {
        view_.setSendVisible(true);
        view_.setSendEnabled(true);
      }
      break;
    case ssDetect:
      // From detection on, closing the dialog aborts the link, even though no transfer may have
      // been started yet.
      linkEngaged_ = true;
      view_.setCancelCaption(LANGUAGE::langStrOLE("Cancel"));
      view_.setCancelEnabled(true);
      view_.setSendEnabled(false);
      transferFinished_ = false;
      view_.setDevice(QString());
      view_.setFileInfo(QString());
      break;
    case ssDetails:
      view_.setDevice(link_.remoteModel());
      view_.setFileInfo(link_.transferFileInfo());
      break;
    case ssSendStart:
      transferDone_ = false;
      view_.setSendEnabled(false);
      break;
    case ssSending:
      view_.setProgress(static_cast<int>(link_.progressPercent()));
      break;
    case ssChecksum:
      // The checksum is shown in upper-case hexadecimal, so 6699 reads 1A2B. The port is closed
      // only after the box is answered.
      ui::msgBox(LANGUAGE::langStrOLE("chksum") + QStringLiteral(": ") +
                     QString::number(link_.checksum(), 16).toUpper(),
                 ui::Buttons::Ok, ui::Icon::None, LANGUAGE::langStrOLE("Chksum"));
      view_.setStatus(LANGUAGE::langStrOLE("kvSsComplete"));
      view_.setCommsTimer(false);
      closeOpenPort(true);
      shortEnd();
      break;
    case ssComplete:
      // If idle already ended the transfer, the port and the view are left as they are.
      if (!transferDone_) fullEnd();
      break;
    case ssError:
      ui::msgBox(LANGUAGE::langStrOLE("kvguiError") + QStringLiteral(": ") + link_.lastCommsErrorMessage(),
                 ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Error"));
      // After its message an error ends just as an abort does: timer off, link aborted, port
      // closed.
      [[fallthrough]];
    case ssAborted:
      view_.setCommsTimer(false);
      closeOpenPort(true);
      view_.setSendEnabled(false);
      shortEnd();
      break;
    case ssRadioConnecting:
      view_.setSendEnabled(false);
      view_.setRunningBar(true);
      break;
    case ssRadioConnected:
      view_.setRunningBar(false);
      // The running bar stops at any value, so the bar is set back before real progress is shown.
      view_.setProgress(0);
      view_.setSendEnabled(true);
      break;
    case ssRadioError:
      view_.setRunningBar(false);
      view_.setSendEnabled(false);
      view_.setCommsTimer(false);
      closeOpenPort(false);
      shortEnd();
      break;
    // Other states change only the status text, which commsTick has already set.
    default:
      break;
  }
}

}  // namespace transfer
