/*
 * Shows two read-only address boxes and three editable sender boxes, filled from readMailDetails
 * and saved through writeSenderDetails. The constructor connects the sender boxes' change signals
 * before Form_Load fills them, so filling also runs txtSender_Change, and Form_Load sets the final
 * background colours afterwards. From then on each edit is reduced to a single line and recolours
 * its box. OK closes the window only when the write reports success, while Cancel writes nothing.
 */
#include "frmMailDetails.h"

#include "errorreport.h"
#include "language.h"
#include "maildetails.h"
#include "utils.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <cmath>

namespace {

using LANGUAGE::langStrOLE;

QLineEdit* textBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// The buddy link does more than move the focus: Form_Load follows it from label to box to set the
// accessible name. The box must therefore be created before its label.
QLabel* label(QWidget* parent, const char* name, QLineEdit* buddy) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setBuddy(buddy);
  return l;
}

// Changes a copy of the box's own palette, so its other colour roles keep their values.
void setBackground(QLineEdit* box, const QColor& colour) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, colour);
  box->setPalette(p);
}

}  // namespace

frmMailDetails::frmMailDetails(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMailDetails"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const double dpi = logicalDpiX();
  // Sizes are given in twips, 1440 to the inch: at 96 dpi the window's 6825 by 4560 becomes 455 by
  // 304 pixels.
  auto px = [dpi](int twips) { return int(std::lround(twips * dpi / 1440.0)); };
  auto place = [&](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
  };
  setFixedSize(px(6825), px(4560));

  txtSupport = textBox(this, "txtSupport");
  txtBackUp = textBox(this, "txtBackUp");
  txtSenderName = textBox(this, "txtSenderName");
  txtSenderCompany = textBox(this, "txtSenderCompany");
  txtSenderTelephone = textBox(this, "txtSenderTelephone");
  lblSupport = label(this, "lblSupport", txtSupport);
  lblBackUp = label(this, "lblBackUp", txtBackUp);
  lblSenderName = label(this, "lblSenderName", txtSenderName);
  lblSenderCompany = label(this, "lblSenderCompany", txtSenderCompany);
  lblSenderTelephone = label(this, "lblSenderTelephone", txtSenderTelephone);
  cmdOK = new QPushButton(this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  // The boxes in a column on the left, each label to its right; the company
  // box is taller than the others.
  const struct {
    QLineEdit* box;
    QLabel* label;
    int top;
    int height;
  } rows[] = {
      {txtSupport, lblSupport, 240, 315},
      {txtBackUp, lblBackUp, 720, 315},
      {txtSenderName, lblSenderName, 1200, 315},
      {txtSenderCompany, lblSenderCompany, 1680, 675},
      {txtSenderTelephone, lblSenderTelephone, 2520, 315},
  };
  // The label column starts at 3900, clear of the boxes, which end at 240 + 3495 = 3735.
  for (const auto& r : rows) {
    place(r.box, 240, r.top, 3495, r.height);
    place(r.label, 3900, r.top, 2700, 315);
  }
  place(cmdOK, 4080, 3600, 1215, 375);
  place(cmdCancel, 5400, 3600, 1215, 375);

  for (QLineEdit* box : {txtSupport, txtBackUp}) {
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    setBackground(box, maildetails::kAddressBoxColour);
  }
  // textChanged also fires for setText, unlike textEdited, so text set by the program passes
  // through txtSender_Change too.
  for (QLineEdit* box : {txtSenderName, txtSenderCompany, txtSenderTelephone})
    connect(box, &QLineEdit::textChanged, this, [this, box] { txtSender_Change(box); });
  connect(cmdOK, &QPushButton::clicked, this, &frmMailDetails::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmMailDetails::cmdCancel_Click);

  Form_Load();
  UTILS::CentreForm(this);
}

// A BasicError anywhere in here is reported and goes no further, so the constructor still
// completes and the window can be shown with whatever was filled in up to that point. Captions are
// set first, so they are already in place if reading the details throws.
void frmMailDetails::Form_Load() {
  try {
    setWindowTitle(langStrOLE("emaildetails"));
    lblSupport->setText(langStrOLE("emailsupport"));
    lblBackUp->setText(langStrOLE("emailbackup"));
    lblSenderName->setText(langStrOLE("emailsendername"));
    lblSenderCompany->setText(langStrOLE("emailsendercompany"));
    lblSenderTelephone->setText(langStrOLE("emailsendertelephone"));
    cmdOK->setText(langStrOLE("ok"));
    cmdCancel->setText(langStrOLE("cancel"));
    // A screen reader names each box by its label.
    for (QLabel* l : {lblSupport, lblBackUp, lblSenderName, lblSenderCompany, lblSenderTelephone})
      l->buddy()->setAccessibleName(l->text());

    const maildetails::MailDetails d = maildetails::readMailDetails();
    txtSupport->setText(d.support);
    txtBackUp->setText(d.backup);
    txtSenderName->setText(d.senderName);
    txtSenderCompany->setText(d.senderCompany);
    txtSenderTelephone->setText(d.senderTelephone);
    // After the texts: filling a box counts as no change of the user's.
    for (QLineEdit* box : {txtSenderName, txtSenderCompany, txtSenderTelephone})
      setBackground(box, maildetails::senderBoxColour(box->text()));
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("frmMailDetails/Form_Load : "), e);
  }
}

// Runs on every change of a sender box. If singleLine alters the text, the box is refilled and the
// nested call made by setText does the colouring, which is why this call returns early.
void frmMailDetails::txtSender_Change(QLineEdit* box) {
  const QString text = box->text();
  const QString line = maildetails::singleLine(text);
  if (line != text) {
    // setText moves the cursor to the end, so its place is worked out beforehand by taking off the
    // number of characters removed. With 12 characters cut to 10 and the cursor at 8, it returns
    // to 6. A cursor nearer the start than that number is held at 0.
    const int cursor = box->cursorPosition() - int(text.size() - line.size());
    box->setText(line);  // comes back here once, with nothing left to change
    box->setCursorPosition(std::max(0, cursor));
    return;
  }
  setBackground(box, maildetails::kSenderColour);
}

void frmMailDetails::cmdOK_Click() {
  try {
    // Only the three sender fields are filled in; the support and back-up addresses keep their
    // default values in this object.
    maildetails::MailDetails d;
    d.senderName = txtSenderName->text();
    d.senderCompany = txtSenderCompany->text();
    d.senderTelephone = txtSenderTelephone->text();
    // On false, as after a reported error, the window stays open with the typed text, so the user
    // can try again or cancel.
    if (!maildetails::writeSenderDetails(d)) return;
    accept();
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("frmMailDetails/cmdOK_Click : "), e);
  }
}

void frmMailDetails::cmdCancel_Click() { reject(); }

namespace maildetails {

// Blocks until the window closes. The result of exec is dropped, so the caller does not learn
// whether the details were saved.
void ShowMailDetails(QWidget* parent) {
  frmMailDetails window(parent);
  window.exec();
}

}  // namespace maildetails
