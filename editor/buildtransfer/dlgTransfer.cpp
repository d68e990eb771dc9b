/*
 * Shows a transfer's progress and passes the user's actions on to the transfer logic. The dialog
 * hands itself to logic_ as its view: the timers and buttons call into the logic, which answers
 * through the private setters. The logic also decides when the two timers run. The closing_ flag
 * marks a close that the logic already knows of, so that it is not reported as a use of the close
 * box.
 */
#include "dlgTransfer.h"

#include "language.h"

#include <QCloseEvent>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// logic_ receives the view before the body below has made the widgets, so its constructor must not
// call any setter that touches them.
dlgTransfer::dlgTransfer(transfer::Link& link, QWidget* parent) : QDialog(parent), logic_(link, *this) {
  setObjectName(QStringLiteral("dlgTransfer"));
  setWindowTitle(QStringLiteral("Transfer"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto box = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setMinimumWidth(300);
    return e;
  };
  lblStatus = new QLabel(QStringLiteral("Status:"), this);
  lblDevice = new QLabel(QStringLiteral("Device:"), this);
  lblFileInfo = new QLabel(QStringLiteral("File Info:"), this);
  txtStatus = box("txtStatus");
  txtDevice = box("txtDevice");
  txtFileInfo = box("txtFileInfo");
  lblStatus->setBuddy(txtStatus);
  lblDevice->setBuddy(txtDevice);
  lblFileInfo->setBuddy(txtFileInfo);
  txtStatus->setAccessibleName(QStringLiteral("Status"));
  txtDevice->setAccessibleName(QStringLiteral("Device"));
  txtFileInfo->setAccessibleName(QStringLiteral("File Info"));
  progress = new QProgressBar(this);
  progress->setObjectName(QStringLiteral("progress"));
  progress->setRange(0, 100);
  progress->setValue(0);
  progress->setTextVisible(false);
  progress->setAccessibleName(QStringLiteral("Progress"));
  cmdCancel = new QPushButton(LANGUAGE::langStrOLE("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdSend = new QPushButton(QStringLiteral("SEND"), this);
  cmdSend->setObjectName(QStringLiteral("cmdSend"));
  // SEND takes the Enter key, and Cancel gives up its autoDefault so that Enter does not fall to
  // it by focus. SEND stays hidden until the logic shows it through setSendVisible.
  cmdSend->setDefault(true);
  cmdSend->setAutoDefault(true);
  cmdCancel->setAutoDefault(false);
  cmdSend->hide();

  auto* grid = new QGridLayout;
  grid->addWidget(lblDevice, 0, 0);
  grid->addWidget(txtDevice, 0, 1);
  grid->addWidget(lblFileInfo, 1, 0);
  grid->addWidget(txtFileInfo, 1, 1);
  grid->addWidget(lblStatus, 2, 0);
  grid->addWidget(txtStatus, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdSend);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(progress);
  layout->addLayout(buttons);
  // Ties the window to the layout's size hint, so it adapts by itself when SEND appears or goes.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Only the intervals are set here: up to 1000 ticks a second for the comms and 10 for the
  // running bar. The logic starts them through setCommsTimer and setRunningBar.
  tmrComms.setInterval(1);
  tmrAutoProgress.setInterval(100);
  connect(&tmrComms, &QTimer::timeout, this, [this] { logic_.commsTick(); });
  connect(&tmrAutoProgress, &QTimer::timeout, this, [this] { logic_.runningBarTick(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    // Set before the call, so a close that cancel() brings about is not also reported as the close
    // box.
    closing_ = true;
    logic_.cancel();
  });
  connect(cmdSend, &QPushButton::clicked, this, [this] { logic_.send(); });
}

void dlgTransfer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show event can come more than once in a dialog's life, but the logic must be activated only
  // once.
  if (activated_) return;
  activated_ = true;
  // The timer starts the comms handling once the dialog is on the screen.
  tmrComms.stop();
  // The zero delay leaves activate() to the event loop, after this event has returned. With this
  // as context the call is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, this, [this] { logic_.activate(); });
}

void dlgTransfer::closeEvent(QCloseEvent* event) {
  if (!closing_) logic_.closedByBox();
  QDialog::closeEvent(event);
}

// Esc acts as the close box.
void dlgTransfer::reject() {
  // The flag is set before the logic is told, so a nested reject() does not report again. After
  // Cancel was clicked it is already set, and Esc just closes the window.
  if (!closing_) {
    closing_ = true;
    logic_.closedByBox();
  }
  QDialog::reject();
}

void dlgTransfer::setStatus(const QString& text) { txtStatus->setText(text); }
QString dlgTransfer::status() const { return txtStatus->text(); }
void dlgTransfer::setDevice(const QString& text) { txtDevice->setText(text); }
void dlgTransfer::setFileInfo(const QString& text) { txtFileInfo->setText(text); }
// QProgressBar ignores a value outside its range, so without the clamp 130 would leave the old
// position standing instead of showing 100.
void dlgTransfer::setProgress(int percent) { progress->setValue(std::clamp(percent, 0, 100)); }
int dlgTransfer::progressValue() const { return progress->value(); }
void dlgTransfer::setCancelCaption(const QString& text) { cmdCancel->setText(text); }
void dlgTransfer::setCancelEnabled(bool enabled) { cmdCancel->setEnabled(enabled); }
void dlgTransfer::setSendVisible(bool visible) { cmdSend->setVisible(visible); }
void dlgTransfer::setSendEnabled(bool enabled) { cmdSend->setEnabled(enabled); }
void dlgTransfer::setCommsTimer(bool running) { running ? tmrComms.start() : tmrComms.stop(); }
void dlgTransfer::setRunningBar(bool running) { running ? tmrAutoProgress.start() : tmrAutoProgress.stop(); }

// Both timers are stopped before the window ends, so no further tick reaches the logic. The result
// is Rejected whatever the transfer did, so callers cannot read its outcome from it.
void dlgTransfer::closeDialog() {
  closing_ = true;
  tmrComms.stop();
  tmrAutoProgress.stop();
  done(QDialog::Rejected);
}
