/*
 * Builds the form for a new font and passes its entries to fontdb::newFontOk, whose result decides
 * whether the dialog closes. The chosen character set is kept in ule_, written by clicks on the
 * radio buttons and read on OK. Cancel and Escape end in cmdCancel_Click, and the close box enters
 * through closeEvent; these routes set the shared DialogCancelled. showDialog returns nothing, so
 * the outcome reaches its caller through shared state.
 */
#include "frmNewFont.h"

#include "fontops.h"
#include "language.h"
#include "spinpair.h"
#include "state.h"
#include "utils.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using LANGUAGE::langStrOLE;

frmNewFont::frmNewFont(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowTitle(langStrOLE("newfontin"));
  auto* grid = new QGridLayout(this);
  auto* nameColumn = new QVBoxLayout;
  Label5 = new QLabel(langStrOLE("fontna1") + QStringLiteral("\r\n") + langStrOLE("fontna2"), this);
  txtName = new QLineEdit(this);
  txtName->setMaxLength(9);
  txtName->setAccessibleName(langStrOLE("fontna1"));
  nameColumn->addWidget(Label5);
  nameColumn->addWidget(txtName);
  nameColumn->addStretch();
  grid->addLayout(nameColumn, 0, 0);

  auto* options = new QVBoxLayout;
  optExtended = new QRadioButton(langStrOLE("singlebyte"), this);
  optDouble = new QRadioButton(langStrOLE("doublebyte"), this);
  optUnicode = new QRadioButton(QStringLiteral("Unicode"), this);
  options->addWidget(optExtended);
  options->addWidget(optDouble);
  options->addWidget(optUnicode);
  grid->addLayout(options, 0, 1);
  connect(optExtended, &QRadioButton::clicked, this, [this] { ule_ = 2; });
  connect(optDouble, &QRadioButton::clicked, this, [this] { ule_ = 3; });
  connect(optUnicode, &QRadioButton::clicked, this, [this] { ule_ = 4; });

  auto* buttons = new QVBoxLayout;
  cmdDone = new QPushButton(langStrOLE("ok"), this);
  cmdCancel = new QPushButton(langStrOLE("cancel"), this);
  cmdDone->setDefault(true);
  buttons->addWidget(cmdDone);
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 2);
  connect(cmdDone, &QPushButton::clicked, this, &frmNewFont::cmdDone_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmNewFont::cmdCancel_Click);

  auto* spinners = new QHBoxLayout;
  spnHeight = new SpinPair(langStrOLE("height"), 5, 32, this);
  spnWidth = new SpinPair(langStrOLE("width"), 3, 32, this);
  spnSpace = new SpinPair(langStrOLE("defaultsp"), 0, 10, this);
  UpDown1 = new SpinPair(langStrOLE("interchar"), 0, 10, this);
  for (SpinPair* s : {spnHeight, spnWidth, spnSpace, UpDown1}) spinners->addWidget(s);
  grid->addLayout(spinners, 1, 0, 1, 3);

  // Every value starts afresh at each opening.
  optExtended->setChecked(true);
  // setChecked emits no clicked signal, so the handlers above have not run; without this line ule_
  // would not follow the checked button.
  ule_ = 2;
  spnHeight->setValue(7);
  spnWidth->setValue(5);
  spnSpace->setValue(3);
  UpDown1->setValue(2);
}

void frmNewFont::showDialog(QWidget* parent) {
  frmNewFont dialog(parent);
  dialog.exec();
}

void frmNewFont::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  UTILS::CentreForm(this);
}

void frmNewFont::cmdDone_Click() {
  fontdb::NewFontValues v;
  v.name = txtName->text();
  v.Height = spnHeight->value();
  v.Width = spnWidth->value();
  v.Space = spnSpace->value();
  v.Inter = UpDown1->value();
  v.ULE = ule_;
  switch (fontdb::newFontOk(v)) {
    case fontdb::NewFontResult::Created:
      accept();
      return;
    case fontdb::NewFontResult::NameRefused:
      // newFontOk changes v.name when it refuses it, so the box is filled from v again; a name
      // already taken comes back empty. The other settings stay as entered.
      txtName->setText(v.name);
      txtName->setFocus();
      return;
    case fontdb::NewFontResult::Failed:
      return;  // stays open, DialogCancelled -1
  }
}

void frmNewFont::cmdCancel_Click() {
  core::state().DialogCancelled = basic::True;
  // Qualified on purpose: this class's own reject() calls this method, so a plain reject() would
  // recurse without end.
  QDialog::reject();
}

void frmNewFont::reject() { cmdCancel_Click(); }

void frmNewFont::closeEvent(QCloseEvent* event) {
  // The close box is Cancel.
  core::state().DialogCancelled = basic::True;
  // For a visible dialog the base handler calls reject(), which sets the flag a second time to the
  // same value; a hidden one gets it just from the line above.
  QDialog::closeEvent(event);
}
