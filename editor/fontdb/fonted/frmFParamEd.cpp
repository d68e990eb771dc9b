/*
 * Builds a small modal form over the header values of the working copy's CurrentFont and hands
 * them to writeFontHeader on OK. The constructor copies the font's kind, height and spaces into
 * the controls. After that a click on a radio button stores its kind in ule_, and OK passes ule_
 * on without asking the buttons. The form closes only when writeFontHeader returns true; otherwise
 * it stays open with the entries as they were.
 */
#include "frmFParamEd.h"

#include "errorreport.h"
#include "fontops.h"
#include "language.h"
#include "spinpair.h"
#include "utils.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using LANGUAGE::langStrOLE;

frmFParamEd::frmFParamEd(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(langStrOLE("parameteredit"));
  auto* grid = new QGridLayout(this);
  fraULE = new QGroupBox(langStrOLE("characterset"), this);
  auto* options = new QVBoxLayout(fraULE);
  optCase[2] = new QRadioButton(langStrOLE("singlebyte"), fraULE);
  optCase[3] = new QRadioButton(langStrOLE("doublebyte"), fraULE);
  optCase[4] = new QRadioButton(QStringLiteral("Unicode"), fraULE);
  for (int16_t k = 2; k <= 4; ++k) {
    options->addWidget(optCase[k]);
    // The index is the kind itself, so k serves both as the element and as the value kept;
    // elements 0 and 1 stay null.
    connect(optCase[k], &QRadioButton::clicked, this, [this, k] { ule_ = k; });
  }
  grid->addWidget(fraULE, 0, 0);
  auto* buttons = new QVBoxLayout;
  cmdDone = new QPushButton(langStrOLE("ok"), this);
  cmdCancel = new QPushButton(langStrOLE("cancel"), this);
  cmdDone->setDefault(true);
  buttons->addWidget(cmdDone);
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 1);
  auto* spinners = new QHBoxLayout;
  spnHeight = new SpinPair(langStrOLE("height"), 5, 38, this);
  spnSpace = new SpinPair(langStrOLE("defaultsp"), 0, 10, this);
  spnInter = new SpinPair(langStrOLE("interchar"), 0, 10, this);
  for (SpinPair* s : {spnHeight, spnSpace, spnInter}) spinners->addWidget(s);
  grid->addLayout(spinners, 1, 0, 1, 2);
  connect(cmdDone, &QPushButton::clicked, this, &frmFParamEd::cmdDone_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  // A font of kind 0 or 1 becomes an extended one (kept after Cancel).
  fontdb::FontRecord& f = fontdb::fontState().CurrentFont;
  if (f.ULE < 2) f.ULE = 2;
  if (f.ULE <= 4) {
    optCase[f.ULE]->setChecked(true);
    // setChecked does not emit clicked, so ule_ is set by hand. Without this an untouched Unicode
    // font (4) would go out with the default kind 2.
    ule_ = f.ULE;
  }
  spnSpace->setValue(f.Space);
  spnInter->setValue(f.Inter);
  spnHeight->setValue(f.FHeight);
}

void frmFParamEd::showDialog(QWidget* parent) {
  // Tested before the form is built, because optCase has no element above 4.
  if (fontdb::fontState().CurrentFont.ULE > 4) {
    core::reportError(QStringLiteral("FPARAMED/FormLoad : "), basic::BasicError(basic::kSubscriptOutOfRange));
    return;
  }
  frmFParamEd dialog(parent);
  dialog.exec();
}

void frmFParamEd::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  UTILS::CentreForm(this);
}

void frmFParamEd::cmdDone_Click() {
  if (fontdb::writeFontHeader(fontdb::fontState().CurrentFont.Name, spnSpace->value(), spnInter->value(), ule_,
                              spnHeight->value()))
    accept();
}
