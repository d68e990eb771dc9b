/*
 * Runs the file transfer window over a shared transfer::Link. The first show calls opening(),
 * which fills in the texts, the file and the port list; openSelectedPort() is then the common path
 * that closes, selects and reopens a port. While a port is open, a timer polls the link, and a
 * detect event opens the progress dialog through runDialog, as the TRANSFER button does by hand.
 * activated_ tells whether the window is still open once a dialog returns, and inDialog_ stops
 * polling beneath one. done() stops the timer and closes the port.
 */
#include "frmSimple.h"

#include "dlgTransfer.h"
#include "kelvarin.h"
#include "language.h"
#include "msgbox.h"
#include "settings.h"
#include "state.h"
#include "transfer.h"
#include "utils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The first base station's port: transfers over it start only from the
// controller's side.
constexpr int32_t kFirstBaseStation = 2049;

QString namePart(const QString& path) {
  // Takes whatever follows the last separator of either kind, so "C:\data/Utak.bin" gives
  // "Utak.bin". Without a separator both searches return -1 and mid(0) keeps the whole text.
  return path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
}

}  // namespace

frmSimple::frmSimple(transfer::Link& link, QWidget* parent) : QDialog(parent), link_(link) {
  setObjectName(QStringLiteral("frmSimple"));
  setWindowTitle(QStringLiteral("Kelvarin"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  cmdOpen = new QPushButton(QStringLiteral("Open File"), this);
  cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
  txtFile = new QLineEdit(this);
  txtFile->setObjectName(QStringLiteral("txtFile"));
  txtFile->setReadOnly(true);
  txtFile->setMinimumWidth(220);
  txtFile->setAccessibleName(QStringLiteral("File"));
  txtFile->installEventFilter(this);
  lblInfo = new QLabel(this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lstPorts = new QComboBox(this);
  lstPorts->setObjectName(QStringLiteral("lstPorts"));
  lstPorts->setEditable(false);
  lstPorts->setAccessibleName(QStringLiteral("Ports"));
  lblInfo->setBuddy(lstPorts);
  cmdStart = new QPushButton(QStringLiteral("TRANSFER"), this);
  cmdStart->setObjectName(QStringLiteral("cmdStart"));
  cmdStart->setDefault(true);
  cmdClose = new QPushButton(QStringLiteral("Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  // An auto-default button takes over Enter while it has the focus. With that off for Close and
  // Open File, Enter on either still means TRANSFER.
  cmdClose->setAutoDefault(false);
  cmdOpen->setAutoDefault(false);

  auto* file = new QHBoxLayout;
  file->addWidget(cmdOpen);
  file->addWidget(txtFile, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdStart);
  buttons->addWidget(cmdClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(file);
  layout->addWidget(lblInfo);
  layout->addWidget(lstPorts);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  tmrAutoStartComms.setInterval(100);
  connect(&tmrAutoStartComms, &QTimer::timeout, this, &frmSimple::autoStartTick);
  connect(cmdOpen, &QPushButton::clicked, this, &frmSimple::cmdOpen_Click);
  connect(cmdStart, &QPushButton::clicked, this, &frmSimple::cmdStart_Click);
  connect(cmdClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // activated comes only from a choice by the user, not from setCurrentIndex(), so opening() has
  // to call openSelectedPort() itself.
  connect(lstPorts, &QComboBox::activated, this, [this](int) { openSelectedPort(); });

  // exec() blocks in a nested event loop until the dialog closes, so timers and window events
  // still arrive while a caller waits here.
  runDialog = [this](bool fromAutoStart) {
    dlgTransfer dialog(link_, this);
    if (fromAutoStart) dialog.FromAutoStart();
    dialog.exec();
  };
}

frmSimple::~frmSimple() { tmrAutoStartComms.stop(); }

void frmSimple::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown more than once while open, for example after being minimised; only the
  // first show event since done() loads the settings and ports.
  if (activated_) return;
  activated_ = true;
  opening();
  adjustSize();
  UTILS::CentreForm(this);
}

void frmSimple::showFileName(const QString& path) { txtFile->setText(namePart(path)); }

void frmSimple::opening() {
  cmdOpen->setText(LANGUAGE::langStrOLE("file"));
  lblInfo->setText(LANGUAGE::langStrOLE("sendport"));
  cmdStart->setText(LANGUAGE::langStrOLE("filetransfer"));
  cmdClose->setText(LANGUAGE::langStrOLE("close"));

  int32_t port = core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("uploadport"));
  // A stored port outside 1 to 256 falls back to 1, so 0 and 300 both become 1. A base station
  // address found below replaces it without this limit.
  if (port < 1 || port > 256) port = 1;

  QString file;
  if (transfer::TransferMode() == 1) {
    // Shown only: the inputs are those the command line loaded.
    file = core::state().DataFolder + QStringLiteral("Utak.bin");
  } else {
    file = core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("LastFirmwarePath"));
    if (!file.isEmpty()) {
      link_.clearInputs();
      addInputFile(file);
    }
  }
  if (!file.isEmpty()) {
    showFileName(file);
  } else {
    const int32_t inputs = link_.inputCount();
    // Only the first input is kept. Index 1 is removed each time because the list shrinks: with
    // three inputs, two removals at 1 leave the one at 0.
    for (int32_t i = 1; i < inputs; ++i) link_.removeInputFile(1);
    txtFile->setText(inputs > 0 ? namePart(link_.inputFile(0)) : QString());
  }

  lstPorts->clear();
  link_.commPort();
  const int16_t station = link_.baseStationAddress();
  if (station > 0) port = station;
  const int32_t count = link_.numCommPorts();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t n = link_.commPortByIndex(i);
    lstPorts->addItem(link_.commPortName(n), n);
    if (n == port) {
      lstPorts->setCurrentIndex(lstPorts->count() - 1);
      openSelectedPort();
    }
  }
  // A combo box selects its first item by itself when filled. If the wanted port is not in the
  // list, that accidental selection is cleared so that no port looks chosen.
  if (lstPorts->currentIndex() >= 0 && lstPorts->itemData(lstPorts->currentIndex()).toInt() != port)
    lstPorts->setCurrentIndex(-1);
  link_.setCommsEventWait(true);
}

void frmSimple::openPortAndWatch() {
  // The port is closed here: this clears what an earlier session left.
  link_.resetCommsEvent();
  // The watch runs only over an open port; if opening fails, the timer stays stopped and nothing
  // is reported here.
  if (link_.openPort() == KV_NOERROR) tmrAutoStartComms.start();
}

void frmSimple::openSelectedPort() {
  QCoreApplication::processEvents();
  // The timer stops before the port closes, so no tick polls a closed port. With nothing selected,
  // the method ends in that stopped state.
  tmrAutoStartComms.stop();
  if (link_.isPortOpen()) link_.closePort();
  if (lstPorts->currentIndex() < 0) return;
  const int32_t port = lstPorts->currentData().toInt();
  link_.setCommPort(port);
  cmdStart->setEnabled(port != kFirstBaseStation);
  // Without an input there is nothing to send, so the port is selected but stays closed;
  // cmdOpen_Click() calls this method again after loading a file.
  if (link_.inputCount() >= 1) openPortAndWatch();
}

void frmSimple::showLibraryError(const QString& text) {
  ui::msgBox(text + QStringLiteral(":\r\n") + link_.lastErrorMessage(), ui::Buttons::Ok, ui::Icon::Critical,
             QStringLiteral("KVgui"), this);
}

bool frmSimple::addInputFile(const QString& path) {
  // The extension is compared without regard to case and needs a name before it: "a.WSP" is loaded
  // as a WrapSpec file, while ".wsp" alone goes in as a plain input.
  const bool wrapList = path.size() > 4 && path.right(4).toLower() == QLatin1String(".wsp");
  const int32_t r = wrapList ? link_.loadWrapSpecFile(path) : link_.addInputFile(path);
  if (r == KV_NOERROR) return true;
  showLibraryError(QStringLiteral("Error while adding file"));
  return false;
}

void frmSimple::cmdOpen_Click() {
  const bool firmware = transfer::TransferMode() == 0;
  ui::FileDialogRequest request;
  request.filter = QStringLiteral(
      "All Supported Files (*.bin *.wsp);;WrapSpec Files (*.wsp);;Bin Files (*.bin);;All Files (*)");
  if (firmware) {
    request.title = LANGUAGE::langStrOLE("loadfirmwarecaption");
    request.folder = core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("LastFirmwarePath"));
  } else {
    request.title = LANGUAGE::langStrOLE("transferoutputfile");
    request.folder = core::state().DataFolder;
    request.fileName = QStringLiteral("utak.bin");
  }
  // Cancelling leaves the inputs and the last firmware path as they were.
  const std::optional<QString> file = ui::fileDialog(request, this);
  if (!file) return;
  // The old inputs go first, so the new file replaces them. If it fails to load,
  // openSelectedPort() below finds no input and leaves the port closed.
  link_.clearInputs();
  if (firmware) core::WriteAppSetting(QStringLiteral("setup"), QStringLiteral("LastFirmwarePath"), *file);
  if (addInputFile(*file)) showFileName(*file);
  openSelectedPort();
}

void frmSimple::cmdStart_Click() {
  if (link_.isPortOpen()) link_.closePort();
  tmrAutoStartComms.stop();
  inDialog_ = true;
  runDialog(false);
  inDialog_ = false;
  // The window may have been closed while the dialog ran; done() has then cleared activated_, and
  // the port must not be opened again.
  if (activated_ && link_.inputCount() > 0) openPortAndWatch();
}

void frmSimple::autoStartTick() {
  if (inDialog_) return;
  if (!link_.waitCommsEvent(1)) return;
  const int32_t state = link_.commsState();
  link_.commsStateText();
  // Events other than a detection are acknowledged and dropped, which leaves the watch running for
  // the next tick.
  if (state != ssDetect) {
    link_.resetCommsEvent();
    return;
  }
  // The dialog takes every event of its transfer: this watch pauses, and
  // the dialog acknowledges the announcement itself.
  tmrAutoStartComms.stop();
  inDialog_ = true;
  runDialog(true);
  inDialog_ = false;
  if (link_.isPortOpen()) link_.closePort();
  if (!activated_) return;  // the window was closed meanwhile
  const int32_t type = link_.commPortType();
  // After an automatic transfer these two port types are not watched again; choosing a port or a
  // file, or closing the dialog opened by TRANSFER, starts the watch anew.
  if (type != ptSiemens && type != ptHoeftWessel && link_.inputCount() > 0) openPortAndWatch();
}

bool frmSimple::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtFile) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
      // The file box only displays, so focus moves on to Open File. A mouse press is swallowed,
      // but the focus event still reaches the line edit, which needs it for its own state.
      txtFile->deselect();
      cmdOpen->setFocus();
      return event->type() == QEvent::MouseButtonPress;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
      txtFile->deselect();
      cmdOpen_Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The Close button calls this directly, and Esc and the close box arrive through
// QDialog::reject(), so the clean-up belongs here. Clearing activated_ also makes the next show
// run opening() again.
void frmSimple::done(int result) {
  tmrAutoStartComms.stop();
  if (link_.isPortOpen()) link_.closePort();
  activated_ = false;
  QDialog::done(result);
}

void showTransferWindow(QWidget* parent) {
  frmSimple window(transfer::kelvarinLink(), parent);
  window.exec();
}
