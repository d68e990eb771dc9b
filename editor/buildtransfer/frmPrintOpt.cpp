/*
 * Shows three independent choices and a tick box for printing, and leaves each decision to the
 * model. A click is passed to the model first, and apply() then sets the controls from the model's
 * answer, so a choice that changes another one shows at once. OK and Cancel tell the model before
 * the dialog ends with its result.
 */
#include "frmPrintOpt.h"

#include "regenwindows.h"

#include "language.h"
#include "utils.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using LANGUAGE::langStrOLE;

using regen::control;

int frmPrintOpt::px(int twips) const { return regen::twipsPx(this, twips); }

frmPrintOpt::frmPrintOpt(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmPrintOpt"));
  setWindowTitle(langStrOLE("printoptions"));

  // Radio buttons exclude one another within one parent. The three group boxes therefore keep
  // text, pages and grouping as separate choices, and a button moved to another box would join
  // that box's choice.
  fraText = control<QGroupBox>(this, "fraText", langStrOLE("text"));
  fraText->setGeometry(px(120), px(120), px(2535), px(1215));
  optFront = control<QRadioButton>(fraText, "optFront", langStrOLE("frontsign"));
  optDrivers = control<QRadioButton>(fraText, "optDrivers", langStrOLE("driversmsg1"));
  optAllSigns = control<QRadioButton>(fraText, "optAllSigns", langStrOLE("allsigns"));

  fraPages = control<QGroupBox>(this, "fraPages", langStrOLE("pages"));
  fraPages->setGeometry(px(120), px(1440), px(2535), px(975));
  optAllPages = control<QRadioButton>(fraPages, "optAllPages", langStrOLE("all"));
  optCurrent = control<QRadioButton>(fraPages, "optCurrent", langStrOLE("current"));

  fraGroup = control<QGroupBox>(this, "fraGroup", langStrOLE("grouping"));
  fraGroup->setGeometry(px(120), px(2520), px(2535), px(975));
  optSignGroup = control<QRadioButton>(fraGroup, "optSignGroup", langStrOLE("signgroup"));
  optPageGroup = control<QRadioButton>(fraGroup, "optPageGroup", langStrOLE("pagegroup"));

  // Places are relative to the group box, one row every 300 twips. The third button starts at 900
  // and ends at 900 + 255 = 1155, inside the box's height of 1215.
  int top = 300;
  for (QRadioButton* b : {optFront, optDrivers, optAllSigns}) {
    b->setGeometry(px(240), px(top), px(2175), px(255));
    top += 300;
  }
  top = 300;
  for (QRadioButton* b : {optAllPages, optCurrent}) {
    b->setGeometry(px(240), px(top), px(2175), px(255));
    top += 300;
  }
  top = 300;
  for (QRadioButton* b : {optSignGroup, optPageGroup}) {
    b->setGeometry(px(240), px(top), px(2175), px(255));
    top += 300;
  }

  chkPrinttoFile = control<QCheckBox>(this, "chkPrinttoFile", langStrOLE("printtofile"));
  chkPrinttoFile->setGeometry(px(240), px(3600), px(2415), px(255));

  cmdOK = control<QPushButton>(this, "cmdOK", langStrOLE("ok"));
  cmdOK->setGeometry(px(2880), px(195), px(1215), px(375));
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);
  cmdCancel = control<QPushButton>(this, "cmdCancel", langStrOLE("cancel"));
  cmdCancel->setGeometry(px(2880), px(690), px(1215), px(375));
  cmdCancel->setAutoDefault(false);

  // The margin of 120 twips holds on the far sides too: 2880 + 1215 + 120 = 4215 across, and 3600
  // + 255 + 120 = 3975 down.
  setFixedSize(px(4215), px(3975));

  // The handlers hang on clicked, which setChecked() does not emit, so apply() cannot set them off
  // again.
  connect(optFront, &QRadioButton::clicked, this, [this] { model_.optFront_Click(); apply(); });
  connect(optDrivers, &QRadioButton::clicked, this, [this] { model_.optDrivers_Click(); apply(); });
  connect(optAllSigns, &QRadioButton::clicked, this, [this] { model_.optAllSigns_Click(); apply(); });
  connect(optAllPages, &QRadioButton::clicked, this, [this] { model_.selectAllPages(true); apply(); });
  connect(optCurrent, &QRadioButton::clicked, this, [this] { model_.selectAllPages(false); apply(); });
  connect(optSignGroup, &QRadioButton::clicked, this, [this] { model_.selectSignGroup(true); apply(); });
  connect(optPageGroup, &QRadioButton::clicked, this, [this] { model_.selectSignGroup(false); apply(); });
  connect(chkPrinttoFile, &QCheckBox::clicked, this, [this](bool ticked) {
    model_.chkPrinttoFile_Click(ticked);
    apply();
  });
  connect(cmdOK, &QPushButton::clicked, this, &frmPrintOpt::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPrintOpt::cmdCancel_Click);

  // The model's starting values appear here; until this call no button is checked.
  apply();
  UTILS::CentreForm(this);
}

void frmPrintOpt::apply() {
  // Setting the controls emits toggled; the blockers keep that from any listener until every
  // control agrees with the model. They end with the method.
  const QSignalBlocker b1(optFront), b2(optDrivers), b3(optAllSigns), b4(optAllPages), b5(optCurrent),
      b6(optSignGroup), b7(optPageGroup), b8(chkPrinttoFile);
  switch (model_.text()) {
    case printing::PrintOptions::Front: optFront->setChecked(true); break;
    case printing::PrintOptions::Drivers: optDrivers->setChecked(true); break;
    case printing::PrintOptions::AllSigns: optAllSigns->setChecked(true); break;
  }
  (model_.allPages() ? optAllPages : optCurrent)->setChecked(true);
  // The model may rule out the current page. Its page choice is shown first, then this button is
  // enabled or greyed to match.
  optCurrent->setEnabled(model_.currentEnabled());
  (model_.signGroup() ? optSignGroup : optPageGroup)->setChecked(true);
  chkPrinttoFile->setChecked(model_.printToFile());
}

void frmPrintOpt::cmdOK_Click() {
  model_.cmdOK_Click();
  QDialog::accept();
}

void frmPrintOpt::cmdCancel_Click() {
  model_.cmdCancel_Click();
  // Names the base class, as the override of reject() leads back to this method.
  QDialog::reject();
}

void frmPrintOpt::reject() { cmdCancel_Click(); }
