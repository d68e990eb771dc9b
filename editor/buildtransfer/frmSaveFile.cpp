/*
 * Asks for the settings of an output file, using the model for loading and storing them. The
 * constructor builds the controls, loads the model and shows it once; after that the controls
 * stand alone, with no exchange while the user edits. OK copies the choices back and only then
 * lets the model act. Cancel leaves the model alone and sets the shared DialogCancelled flag.
 */
#include "frmSaveFile.h"

#include "basic.h"
#include "language.h"
#include "regenwindows.h"
#include "state.h"
#include "utils.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using LANGUAGE::langStrOLE;

using regen::control;

frmSaveFile::frmSaveFile(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  auto px = [this](int twips) { return regen::twipsPx(this, twips); };
  setObjectName(QStringLiteral("frmSaveFile"));
  setWindowTitle(langStrOLE("saveoutputfile"));

  frmSwitch = control<QGroupBox>(this, "frmSwitch", langStrOLE("controllercode"));
  frmSwitch->setGeometry(px(120), px(120), px(2775), px(975));
  optID4 = control<QRadioButton>(frmSwitch, "optID4", langStrOLE("digitid4"));
  optID4->setGeometry(px(240), px(300), px(2415), px(255));
  optID10 = control<QRadioButton>(frmSwitch, "optID10", langStrOLE("digitid10"));
  optID10->setGeometry(px(240), px(600), px(2415), px(255));

  frmDataLoaderMessage = control<QGroupBox>(this, "frmDataLoaderMessage", langStrOLE("dataloadermessage"));
  frmDataLoaderMessage->setGeometry(px(120), px(1200), px(2775), px(735));
  txtDataLoaderMessage = new QLineEdit(frmDataLoaderMessage);
  txtDataLoaderMessage->setObjectName(QStringLiteral("txtDataLoaderMessage"));
  txtDataLoaderMessage->setAccessibleName(langStrOLE("dataloadermessage"));
  txtDataLoaderMessage->setGeometry(px(120), px(300), px(2535), px(315));

  frmSize = control<QGroupBox>(this, "frmSize", langStrOLE("currentfilesize"));
  frmSize->setGeometry(px(120), px(2040), px(2775), px(675));
  lblOutputSize = control<QLabel>(frmSize, "lblOutputSize", QStringLiteral("0 "));
  lblOutputSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblOutputSize->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblOutputSize->setGeometry(px(240), px(300), px(1455), px(285));
  lblKiloByte = control<QLabel>(frmSize, "lblKiloByte", langStrOLE("kilo"));
  lblKiloByte->setGeometry(px(1815), px(315), px(840), px(255));

  fraCompression = control<QGroupBox>(this, "fraCompression", langStrOLE("Compression"));
  fraCompression->setGeometry(px(120), px(2820), px(2775), px(675));
  lblCompression = control<QLabel>(fraCompression, "lblCompression", QString());
  lblCompression->setGeometry(px(240), px(300), px(2415), px(285));

  frmExtra = control<QGroupBox>(this, "frmExtra", langStrOLE("extradata"));
  frmExtra->setGeometry(px(3000), px(120), px(2415), px(2055));
  optXtraMsg[0] = control<QRadioButton>(frmExtra, "optXtraMsg0", langStrOLE("none"));
  optXtraMsg[1] = control<QRadioButton>(frmExtra, "optXtraMsg1", langStrOLE("advert"));
  optXtraMsg[2] = control<QRadioButton>(frmExtra, "optXtraMsg2", QStringLiteral("AVL - ASE"));
  chkUser = control<QCheckBox>(frmExtra, "chkUser", langStrOLE("user"));
  chkTime = control<QCheckBox>(frmExtra, "chkTime", langStrOLE("timedupdate"));
  // Only shows whether a timed update is set; it cannot be ticked here, and OK does not read it
  // back.
  chkTime->setEnabled(false);
  chkConfigParams = control<QCheckBox>(frmExtra, "chkConfigParams", langStrOLE("config"));
  // Six lines, 285 twips apart. The last starts at 300 + 5 * 285 = 1725 and ends at 1980, within
  // the group's 2055. The three radio buttons exclude one another, while the check boxes below
  // them are independent.
  int top = 300;
  for (QWidget* w : std::initializer_list<QWidget*>{optXtraMsg[0], optXtraMsg[1], optXtraMsg[2], chkUser, chkTime,
                                                    chkConfigParams}) {
    w->setGeometry(px(240), px(top), px(2055), px(255));
    top += 285;
  }

  cmdDone = control<QPushButton>(this, "cmdDone", langStrOLE("ok"));
  cmdDone->setGeometry(px(3000), px(2400), px(1155), px(375));
  cmdDone->setDefault(true);
  cmdDone->setAutoDefault(true);
  cmdCancel = control<QPushButton>(this, "cmdCancel", langStrOLE("cancel"));
  cmdCancel->setGeometry(px(4260), px(2400), px(1155), px(375));
  cmdCancel->setAutoDefault(false);
  // The right column ends at 3000 + 2415 = 5415 and the lowest group at 2820 + 675 = 3495; both
  // get a margin of 120.
  setFixedSize(px(5535), px(3615));

  // Has to come before the lines below, which show what it loads.
  model_.load();
  chkTime->setChecked(model_.timedUpdate);
  optXtraMsg[0]->setEnabled(true);
  optXtraMsg[1]->setEnabled(model_.advertEnabled);
  optXtraMsg[2]->setEnabled(model_.avlEnabled);
  // The model's number is used directly as the index, so it must be 0, 1 or 2. The same numbers go
  // back on OK.
  optXtraMsg[model_.extraData]->setChecked(true);
  lblCompression->setText(model_.compression);
  // palette() gives a copy to work on; the colour shows only once setPalette() hands it back.
  QPalette palette = lblCompression->palette();
  palette.setColor(QPalette::WindowText, model_.compressionRed ? Qt::red : Qt::black);
  lblCompression->setPalette(palette);
  chkUser->setEnabled(model_.userEnabled);
  chkUser->setChecked(model_.userTicked);
  chkConfigParams->setEnabled(model_.configEnabled);
  chkConfigParams->setChecked(model_.configTicked);
  lblOutputSize->setText(model_.outputSize);
  (model_.codeLength == 10 ? optID10 : optID4)->setChecked(true);
  txtDataLoaderMessage->setText(model_.dataLoaderMessage);

  connect(cmdDone, &QPushButton::clicked, this, &frmSaveFile::cmdDone_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSaveFile::cmdCancel_Click);
  UTILS::CentreForm(this);
}

void frmSaveFile::cmdDone_Click() {
  // The two buttons are one choice, so whatever is not 4 is 10. In the other direction the
  // constructor shows 10 as optID10 and any other length as optID4, so such a length becomes 4 on
  // OK.
  model_.codeLength = optID4->isChecked() ? 4 : 10;
  // Tested from the last button down; 0 stands for none, also when no button is checked.
  model_.extraData = optXtraMsg[2]->isChecked() ? 2 : optXtraMsg[1]->isChecked() ? 1 : 0;
  model_.userTicked = chkUser->isChecked();
  model_.configTicked = chkConfigParams->isChecked();
  model_.dataLoaderMessage = txtDataLoaderMessage->text();
  // Comes after the copying, since the model would otherwise act on the values it loaded.
  model_.ok();
  QDialog::accept();
}

void frmSaveFile::cmdCancel_Click() {
  // The flag is how code outside the dialog can learn of the cancel. OK does not reset it in this
  // class.
  core::state().DialogCancelled = basic::True;
  QDialog::reject();
}

// Esc and the close box arrive here, so they set the flag just as the button does.
// cmdCancel_Click() in turn calls the base class by name, which keeps the two from calling each
// other forever.
void frmSaveFile::reject() { cmdCancel_Click(); }
