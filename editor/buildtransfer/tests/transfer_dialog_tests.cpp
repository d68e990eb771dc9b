// The progress dialog's logic over a scripted library: which calls it makes
// for each comms state, what it shows, and how a transfer ends.
#include "transfer_fake.h"
#include "transferdialog.h"

#include "language.h"
#include "test_support.h"

namespace {

using transfertest::ScriptedLink;

struct RecordingView : transfer::DialogView {
  QString statusText, device, fileInfo, cancelCaption;
  int percent = -1;
  bool cancelEnabled = true, sendVisible = false, sendEnabled = true;
  bool commsTimer = false, runningBar = false, closed = false;
  void setStatus(const QString& t) override { statusText = t; }
  QString status() const override { return statusText; }
  void setDevice(const QString& t) override { device = t; }
  void setFileInfo(const QString& t) override { fileInfo = t; }
  void setProgress(int p) override { percent = p; }
  int progressValue() const override { return percent; }
  void setCancelCaption(const QString& t) override { cancelCaption = t; }
  void setCancelEnabled(bool e) override { cancelEnabled = e; }
  void setSendVisible(bool v) override { sendVisible = v; }
  void setSendEnabled(bool e) override { sendEnabled = e; }
  void setCommsTimer(bool r) override { commsTimer = r; }
  void setRunningBar(bool r) override { runningBar = r; }
  void closeDialog() override { closed = true; }
};

class ProgressDialog : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
  }
  // The comms timer's runs while it is on, until the script is spent.
  void runTimer() {
    for (int i = 0; i < 50 && view.commsTimer && !view.closed; ++i) dialog.commsTick();
  }
  std::vector<QString> titles() const {
    std::vector<QString> out;
    for (const auto& b : boxes_) out.push_back(b.title);
    return out;
  }

  ScriptedLink link;
  RecordingView view;
  transfer::TransferDialog dialog{link, view};
};

TEST_F(ProgressDialog, APushedImageEndsInTheChecksumBoxWithThePortClosed) {
  link.script = {ssDetect, ssDetails, ssReady, ssSendStart, ssSending, ssChecksum};
  link.percent = 42.0f;
  dialog.activate();
  EXPECT_EQ(link.count("open"), 1);
  EXPECT_TRUE(view.commsTimer);
  runTimer();

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("The controller reports the checksum: 1A2B3C"));
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Checksum"));
  EXPECT_EQ(link.count("transfer"), 1);
  EXPECT_EQ(view.device, QStringLiteral("UTAK+ 3.12"));
  EXPECT_EQ(view.fileInfo, QStringLiteral("2018 (e)"));
  EXPECT_EQ(view.statusText, QStringLiteral("Transfer complete"));
  EXPECT_EQ(view.cancelCaption, QStringLiteral("Close"));
  EXPECT_FALSE(view.sendVisible);
  EXPECT_EQ(view.percent, 0);
  // The outcome stays on show: the port is closed, not opened again, and the
  // dialog waits for Close.
  EXPECT_FALSE(link.open);
  EXPECT_FALSE(view.commsTimer);
  EXPECT_FALSE(view.closed);
  EXPECT_EQ(link.count("open"), 1);
  EXPECT_LT(link.first("abort"), link.first("close"));
  // Each state released once, none released ahead of its turn.
  EXPECT_EQ(link.extraAcks, 0);
  EXPECT_EQ(link.count("ack"), 1 + 6);  // the clean start, then one per state
}

TEST_F(ProgressDialog, AnAnnouncedControllerIsSentToAtOnceAndTheEndIsHandledOnce) {
  link.open = true;  // the transfer window's port
  link.state = ssDetect;
  link.eventSet = true;  // the announcement the window took
  dialog.fromAutoStart();
  EXPECT_FALSE(link.eventSet);
  EXPECT_EQ(view.statusText, QStringLiteral("state 3"));
  link.script = {ssDetails, ssReadyExtended, ssSendStart, ssSending, ssComplete, ssComplete, ssIdle};
  dialog.activate();
  EXPECT_EQ(link.count("open"), 0);  // already open
  runTimer();
  // The end ran once; the repeated ssComplete and the ssIdle after it change
  // nothing, not even the status.
  while (!link.script.empty()) dialog.commsTick();
  EXPECT_EQ(link.count("transfer"), 1);
  EXPECT_EQ(link.count("close"), 1);
  EXPECT_EQ(link.count("open"), 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(view.statusText, QStringLiteral("state 8"));
  EXPECT_EQ(view.cancelCaption, QStringLiteral("Close"));
  EXPECT_EQ(link.extraAcks, 0);
}

TEST_F(ProgressDialog, AnExtendedControllerWaitsForSendWhenTheUserStartedTheDialog) {
  link.script = {ssIdle, ssDetect, ssDetails, ssReadyExtended};
  view.statusText = QStringLiteral("before");
  dialog.activate();
  dialog.commsTick();
  // ssIdle before any controller: the status stays, nothing else happens.
  EXPECT_EQ(view.statusText, QStringLiteral("before"));
  EXPECT_EQ(view.cancelCaption, QStringLiteral("Cancel"));
  runTimer();
  EXPECT_EQ(link.count("transfer"), 0);
  EXPECT_TRUE(view.sendVisible);
  EXPECT_TRUE(view.sendEnabled);
  EXPECT_EQ(view.statusText, QStringLiteral("state 4"));  // ssReadyExtended keeps the previous text
  dialog.send();
  EXPECT_EQ(link.count("transfer"), 1);
  EXPECT_TRUE(view.device.isEmpty());
  EXPECT_TRUE(view.fileInfo.isEmpty());
  EXPECT_FALSE(view.sendVisible);
}

TEST_F(ProgressDialog, ACommsErrorShowsOneBoxAndNoCallOnTheClosedPort) {
  link.script = {ssDetect, ssReady, ssSendStart, ssError};
  dialog.activate();
  runTimer();
  // The library closed the port itself: nothing is aborted or closed on it,
  // so its own "Error!" box never comes.
  ASSERT_EQ(titles(), std::vector<QString>{QStringLiteral("Error")});
  EXPECT_EQ(boxes_[0].text, QStringLiteral("Transfer error: The remote did not answer."));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Exclamation);
  EXPECT_EQ(link.count("abort"), 0);
  EXPECT_EQ(link.count("close"), 0);
  EXPECT_EQ(link.count("open"), 1);
  EXPECT_EQ(view.cancelCaption, QStringLiteral("Close"));
  EXPECT_FALSE(view.closed);
}

TEST_F(ProgressDialog, ASecondReadyAfterTheTransferClosesTheDialogWithOneAcknowledgement) {
  link.script = {ssDetect, ssReady, ssSendStart, ssReady};
  dialog.activate();
  runTimer();
  EXPECT_TRUE(view.closed);
  EXPECT_FALSE(link.open);
  EXPECT_LT(link.first("abort"), link.first("close"));
  EXPECT_EQ(link.extraAcks, 0);
  EXPECT_EQ(link.count("ack"), 1 + 4);
}

TEST_F(ProgressDialog, TheTimerDoesNotReenterWhileTheChecksumBoxIsUp) {
  link.script = {ssDetect, ssReady, ssChecksum, ssIdle};
  size_t leftWhileBoxUp = 0;
  ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest&) {
    dialog.commsTick();  // the timer firing under the box
    leftWhileBoxUp = link.script.size();
    return ui::Result::Ok;
  });
  dialog.activate();
  runTimer();
  EXPECT_EQ(leftWhileBoxUp, 1u);  // ssIdle still waits
  EXPECT_EQ(link.extraAcks, 0);
}

TEST_F(ProgressDialog, RefusedStartsAndPortsEndWithClose) {
  {
    SCOPED_TRACE("port refused at activation: the dialog closes");
    ScriptedLink l;
    l.refuseOpen = true;
    RecordingView v;
    transfer::TransferDialog d(l, v);
    d.activate();
    EXPECT_TRUE(v.closed);
    EXPECT_EQ(v.cancelCaption, QStringLiteral("Close"));
  }
  {
    SCOPED_TRACE("transfer refused: its box, the port closed, the dialog stays");
    link.transferResult = KVERR_CANNOTTRANSFER;
    link.script = {ssDetect, ssReady};
    dialog.activate();
    runTimer();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Transfer error: last error"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("KVgui"));
    EXPECT_FALSE(link.open);
    EXPECT_EQ(view.cancelCaption, QStringLiteral("Close"));
    EXPECT_FALSE(view.closed);
    // Cancel now only closes: no abort of a transfer that never ran.
    dialog.cancel();
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(link.count("abort"), 0);
  }
}

TEST_F(ProgressDialog, CancelWhileSendingAbortsBeforeClosing) {
  link.script = {ssDetect, ssReady, ssSendStart, ssSending};
  dialog.activate();
  for (int i = 0; i < 4; ++i) dialog.commsTick();
  dialog.cancel();
  EXPECT_TRUE(view.closed);
  EXPECT_FALSE(link.open);
  EXPECT_LT(link.first("abort"), link.first("close"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgressDialog, TheRadioLinkRunsTheBarUntilItIsConnected) {
  link.script = {ssRadioConnecting};
  dialog.activate();
  dialog.commsTick();
  EXPECT_TRUE(view.runningBar);
  for (int i = 0; i < 10; ++i) dialog.runningBarTick();
  EXPECT_EQ(view.percent, 100);
  dialog.runningBarTick();
  EXPECT_EQ(view.percent, 0);
  link.script = {ssRadioError};
  dialog.commsTick();
  EXPECT_FALSE(view.runningBar);
  EXPECT_FALSE(view.commsTimer);
  EXPECT_FALSE(link.open);
  EXPECT_EQ(view.cancelCaption, QStringLiteral("Close"));
}

}  // namespace
