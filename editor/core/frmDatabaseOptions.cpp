#include "frmDatabaseOptions.h"

#include "state.h"

#include "basic.h"
#include "errorreport.h"
#include "frmMailDetails.h"
#include "language.h"
#include "msgbox.h"
#include "settings.h"
#include "utils.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <exception>

using LANGUAGE::langStrOLE;

namespace {

// The dialog's design in twips: 7,680 by 6,735 outside; inside, less the
// borders (60 each side) and the title bar (about 330) of a fixed dialog.
constexpr int kInsideWidth = 7680 - 120;
constexpr int kInsideHeight = 6735 - 390;
// Two columns of frames, each 3,375 twips wide.
constexpr int kFrameWidth = 3375;
constexpr int kLeftColumn = 120;
constexpr int kRightColumn = kLeftColumn + kFrameWidth + 120;

const QColor kRefusedPort(255, 31, 31);

int twipsToPixels(int twips, int dpi) { return (twips * dpi + 720) / 1440; }

// A button's work under the dialog's trap: a failure is reported, the
// dialog stays.
template <typename Work>
void trapped(const QString& place, Work&& work) {
  try {
    work();
  } catch (const basic::BasicError& e) {
    core::reportError(place, e);
  } catch (const std::exception& e) {
    core::reportError(place, 51, QString::fromLocal8Bit(e.what()));
  }
}

QPalette withBase(const QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, colour);
  return palette;
}

}  // namespace

frmDatabaseOptions::frmDatabaseOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmDatabaseOptions"));
  const int dpi = logicalDpiX();
  auto px = [dpi](int twips) { return twipsToPixels(twips, dpi); };
  auto place = [&px](QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(px(x), px(y), px(width), px(height));
  };
  setFixedSize(px(kInsideWidth), px(kInsideHeight));

  auto frame = [&](const char* name, const char* design, int x, int y, int height) {
    auto* box = new QGroupBox(QString::fromLatin1(design), this);
    box->setObjectName(QString::fromLatin1(name));
    place(box, x, y, kFrameWidth, height);
    return box;
  };
  auto named = [](QWidget* w, const char* name) { w->setObjectName(QString::fromLatin1(name)); };

  // Left column. The space below the fifth frame is kept for the colour
  // correction frame.
  fraFontDatabase = frame("fraFontDatabase", "Font Database", kLeftColumn, 120, 735);
  cmbFontDBlist = new QComboBox(fraFontDatabase);
  named(cmbFontDBlist, "cmbFontDBlist");
  cmbFontDBlist->setEditable(true);
  cmbFontDBlist->setInsertPolicy(QComboBox::NoInsert);
  place(cmbFontDBlist, 120, 300, 3135, 330);

  fraDriversMessage = frame("fraDriversMessage", "Drivers Message", kLeftColumn, 975, 1035);
  const char* caseDesign[] = {"Uppercase Only", "Upper + Lower Case"};
  for (int i = 0; i < 2; ++i) {
    optCase[i] = new QRadioButton(QString::fromLatin1(caseDesign[i]), fraDriversMessage);
    optCase[i]->setObjectName(QStringLiteral("optCase%1").arg(i));
    place(optCase[i], 240, 300 + 330 * i, 3015, 300);
  }

  fraUploadPort = frame("fraUploadPort", "Upload Port", kLeftColumn, 2130, 735);
  cmbPortList = new QComboBox(fraUploadPort);
  named(cmbPortList, "cmbPortList");
  cmbPortList->setEditable(true);
  cmbPortList->setInsertPolicy(QComboBox::NoInsert);
  cmbPortList->setEditText(QStringLiteral("Port List"));
  place(cmbPortList, 120, 300, 1335, 330);
  cmbPortList->installEventFilter(this);

  fraEmailDetails = frame("fraEmailDetails", "Email Details", kLeftColumn, 2985, 735);
  cmdEdit = new QPushButton(QStringLiteral("Edit"), fraEmailDetails);
  named(cmdEdit, "cmdEdit");
  place(cmdEdit, 120, 270, 1095, 375);

  fraTibroIni = frame("fraTibroIni", "Tibro.Ini ", kLeftColumn, 3840, 735);
  cmdEditTibroIni = new QPushButton(QStringLiteral("Edit"), fraTibroIni);
  named(cmdEditTibroIni, "cmdEditTibroIni");
  place(cmdEditTibroIni, 120, 270, 1095, 375);

  fra24BitColour = frame("fra24BitColour", "24 Bit Colour", kLeftColumn, 4695, 735);
  cmdColourCorrection = new QPushButton(QStringLiteral("Colour Correction"), fra24BitColour);
  named(cmdColourCorrection, "cmdColourCorrection");
  place(cmdColourCorrection, 120, 270, 2175, 375);
  fra24BitColour->setVisible(bool(core::state().OskaMode));

  // Right column.
  fraFileCreation = frame("fraFileCreation", "File Creation", kRightColumn, 120, 1335);
  const char* fileDesign[] = {"Standard File", "Radio Transfer File (WZF)", "Container File"};
  for (int i = 0; i < 3; ++i) {
    optFile[i] = new QRadioButton(QString::fromLatin1(fileDesign[i]), fraFileCreation);
    optFile[i]->setObjectName(QStringLiteral("optFile%1").arg(i));
    place(optFile[i], 240, 300 + 330 * i, 3015, 300);
  }

  fraCompression = frame("fraCompression", "Compression", kRightColumn, 1575, 1935);
  lblCompression = new QLabel(fraCompression);
  named(lblCompression, "lblCompression");
  lblCompression->setAlignment(Qt::AlignCenter);
  lblCompression->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblCompression->setAutoFillBackground(true);
  {
    QPalette palette = lblCompression->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    lblCompression->setPalette(palette);
  }
  place(lblCompression, 240, 360, 495, 330);
  // An up-down: only its arrows show, the level stands in lblCompression.
  udCompression = new QSpinBox(fraCompression);
  named(udCompression, "udCompression");
  udCompression->setWrapping(false);
  place(udCompression, 735, 345, 300, 360);
  lblCompressionLevel = new QLabel(QStringLiteral("Level of Compression"), fraCompression);
  named(lblCompressionLevel, "lblCompressionLevel");
  lblCompressionLevel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  place(lblCompressionLevel, 1140, 360, 2115, 330);
  txtCompressionString = new QPlainTextEdit(fraCompression);
  named(txtCompressionString, "txtCompressionString");
  place(txtCompressionString, 240, 840, 2895, 930);
  txtCompressionString->viewport()->installEventFilter(this);

  fraRNpaste = frame("fraRNpaste", "RN Info Paste", kRightColumn, 3630, 735);
  chkRNpaste = new QCheckBox(QStringLiteral("Paste RN into Info Pages"), fraRNpaste);
  named(chkRNpaste, "chkRNpaste");
  place(chkRNpaste, 240, 330, 3015, 300);

  fraMarvexoptions = frame("fraMarvexoptions", "Marvex Options", kRightColumn, 4485, 735);
  chkMarvexasymmetric = new QCheckBox(QStringLiteral("Asymmetric Two Line Marvex"), fraMarvexoptions);
  named(chkMarvexasymmetric, "chkMarvexasymmetric");
  place(chkMarvexasymmetric, 240, 330, 3015, 300);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  named(cmdOK, "cmdOK");
  place(cmdOK, 4695, 5775, 1095, 375);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  named(cmdCancel, "cmdCancel");
  place(cmdCancel, 5895, 5775, 1095, 375);
  // Only Escape has a button (Cancel); Enter presses none.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }

  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
  connect(cmdEditTibroIni, &QPushButton::clicked, this, [this] { cmdEditTibroIni_Click(); });
  connect(cmdColourCorrection, &QPushButton::clicked, this, [this] {
    if (dboptions::colourCorrectionCommand()) dboptions::colourCorrectionCommand()(this);
  });

  setCaptions();
  options_.Form_Load();
  showOptions();
  connect(udCompression, &QSpinBox::valueChanged, this, [this] { udCompression_Change(); });
  UTILS::CentreForm(this);
}

void frmDatabaseOptions::setCaptions() {
  setWindowTitle(langStrOLE("config"));
  fraFontDatabase->setTitle(langStrOLE("fontoptions"));
  fraDriversMessage->setTitle(langStrOLE("driversmsg"));
  optCase[0]->setText(langStrOLE("uppercase"));
  optCase[1]->setText(langStrOLE("upperlower"));
  fraUploadPort->setTitle(langStrOLE("sendport"));
  fraEmailDetails->setTitle(langStrOLE("emaildetails"));
  cmdEdit->setText(langStrOLE("edit1"));
  cmdEditTibroIni->setText(langStrOLE("edit1"));
  fra24BitColour->setTitle(langStrOLE("oskaPaletteEdit"));
  cmdColourCorrection->setText(langStrOLE("oskaColourCorrection"));
  fraFileCreation->setTitle(langStrOLE("outputfilecreation"));
  optFile[0]->setText(langStrOLE("standard"));
  optFile[1]->setText(langStrOLE("radiofile"));
  optFile[2]->setText(langStrOLE("container"));
  fraCompression->setTitle(langStrOLE("compression"));
  lblCompressionLevel->setText(langStrOLE("compressionlevel"));
  fraRNpaste->setTitle(langStrOLE("pasteRNinfoCaption"));
  chkRNpaste->setText(langStrOLE("pasteRNinfo"));
  fraMarvexoptions->setTitle(langStrOLE("MvOptions"));
  chkMarvexasymmetric->setText(langStrOLE("Asymmetric"));
  cmdOK->setText(langStrOLE("ok"));
  cmdCancel->setText(langStrOLE("cancel"));

  // The controls without a caption of their own take their frame's or
  // their label's.
  cmbFontDBlist->setAccessibleName(fraFontDatabase->title());
  cmbPortList->setAccessibleName(fraUploadPort->title());
  lblCompression->setAccessibleName(lblCompressionLevel->text());
  udCompression->setAccessibleName(lblCompressionLevel->text());
  txtCompressionString->setAccessibleName(fraCompression->title());
}

void frmDatabaseOptions::showOptions() {
  const dboptions::DatabaseOptions& o = options_;
  cmbFontDBlist->clear();
  cmbFontDBlist->addItems(o.fontDatabases);
  cmbFontDBlist->setCurrentIndex(o.fontDatabases.indexOf(o.fontDatabase));
  cmbFontDBlist->setEditText(o.fontDatabase);
  cmbPortList->clear();
  cmbPortList->addItems(o.ports);
  cmbPortList->setEditText(o.port);
  optCase[o.caseOption == dboptions::UpperLowerCase ? 1 : 0]->setChecked(true);
  optFile[std::clamp(o.fileOption, 0, 2)]->setChecked(true);
  chkRNpaste->setChecked(o.rnPaste);
  chkMarvexasymmetric->setChecked(o.marvexAsymmetric);
  for (QGroupBox* box : {fraFontDatabase, fraFileCreation, fraDriversMessage, fraCompression, fraRNpaste,
                         fraMarvexoptions}) {
    box->setEnabled(o.projectOptionsEnabled);
  }
  showCompression();
  showPortMark();
}

void frmDatabaseOptions::showCompression() {
  const dboptions::DatabaseOptions& o = options_;
  {
    const QSignalBlocker block(udCompression);
    udCompression->setRange(0, o.compressionTop);
    udCompression->setValue(o.compression);
  }
  lblCompression->setText(QString::number(o.compression));
  txtCompressionString->setReadOnly(o.compressionLocked);
  const QColor grey = palette().color(QPalette::Disabled, QPalette::WindowText);
  txtCompressionString->setPalette(withBase(txtCompressionString, o.compressionLocked ? grey : QColor(Qt::white)));
  if (txtCompressionString->toPlainText() != o.compressionString) {
    txtCompressionString->setPlainText(o.compressionString);
  }
}

void frmDatabaseOptions::showPortMark() {
  cmbPortList->setPalette(withBase(cmbPortList, options_.portRefused ? kRefusedPort : QColor(Qt::white)));
}

void frmDatabaseOptions::takeOptions() {
  dboptions::DatabaseOptions& o = options_;
  o.fontDatabase = cmbFontDBlist->currentText();
  o.port = cmbPortList->currentText();
  o.caseOption = optCase[1]->isChecked() ? dboptions::UpperLowerCase : dboptions::UppercaseOnly;
  o.fileOption = optFile[2]->isChecked()   ? dboptions::ContainerFile
                 : optFile[1]->isChecked() ? dboptions::RadioTransferFile
                                           : dboptions::StandardFile;
  o.rnPaste = chkRNpaste->isChecked();
  o.marvexAsymmetric = chkMarvexasymmetric->isChecked();
  o.compressionString = txtCompressionString->toPlainText();
}

void frmDatabaseOptions::cmdOK_Click() {
  takeOptions();
  if (options_.cmdOK_Click()) {
    accept();
    return;
  }
  showPortMark();
}

void frmDatabaseOptions::cmdCancel_Click() { reject(); }

void frmDatabaseOptions::cmdEdit_Click() {
  trapped(QStringLiteral("frmDatabaseOptions/cmdEdit_Click : "), [this] { maildetails::ShowMailDetails(this); });
}

void frmDatabaseOptions::cmdEditTibroIni_Click() {
  trapped(QStringLiteral("frmDatabaseOptions/cmdEditTibroIni_Click : "), [this] { editSettingsFile(); });
}

void frmDatabaseOptions::editSettingsFile() {
  const QString file = basic::fromPath(core::appSettingsFile());
  const std::optional<dboptions::EditorCommand> command = dboptions::textEditorCommand(file);
  if (!command) {
    ui::msgBox(langStrOLE("noeditor"), ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Tibro"), this);
    return;
  }
  QProcess editor;
  editor.setProgram(command->program);
  editor.setArguments(command->arguments);
  editor.setStandardInputFile(QProcess::nullDevice());
  editor.setProcessChannelMode(QProcess::ForwardedChannels);
  QEventLoop wait;
  connect(&editor, &QProcess::finished, &wait, &QEventLoop::quit);
  editor.start();
  if (!editor.waitForStarted(-1)) {
    throw basic::BasicError(basic::kFileNotFound,
                            basic::errorDescription(basic::kFileNotFound) + QStringLiteral(": ") + command->program);
  }
  // The dialog waits for the editor, as it would for a modal window of its
  // own, and rereads nothing afterwards.
  editingSettingsFile_ = true;
  setEnabled(false);
  if (editor.state() != QProcess::NotRunning) wait.exec();
  setEnabled(true);
  editingSettingsFile_ = false;
}

void frmDatabaseOptions::udCompression_Change() {
  options_.udCompression_Change(static_cast<int16_t>(udCompression->value()));
  showCompression();
}

void frmDatabaseOptions::txtCompressionString_DblClick() {
  options_.txtCompressionString_DblClick();
  showCompression();
}

void frmDatabaseOptions::cmbPortList_GotFocus() {
  options_.cmbPortList_GotFocus();
  showPortMark();
}

bool frmDatabaseOptions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmbPortList && event->type() == QEvent::FocusIn) {
    cmbPortList_GotFocus();
  } else if (watched == txtCompressionString->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    txtCompressionString_DblClick();
  }
  return QDialog::eventFilter(watched, event);
}

void frmDatabaseOptions::closeEvent(QCloseEvent* event) {
  // Not while it waits for the text editor: the wait belongs to this window.
  if (editingSettingsFile_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

namespace dboptions {

std::function<void(QWidget*)>& colourCorrectionCommand() {
  static std::function<void(QWidget*)> command;
  return command;
}

void ShowDatabaseOptions(QWidget* parent) {
  frmDatabaseOptions window(parent);
  window.exec();
}

}  // namespace dboptions
