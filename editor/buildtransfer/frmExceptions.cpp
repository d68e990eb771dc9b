/*
 * Edits a list of words as plain text, with the text box holding the working copy and the model
 * holding what is loaded and stored. The constructor builds the controls, loads the model and
 * copies its text in; only OK copies the text back before the model acts on it. Line ends are
 * converted on both ways, since the model keeps CR LF and the text box plain LF.
 */
#include "frmExceptions.h"

#include "language.h"
#include "regenwindows.h"
#include "utils.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>


using LANGUAGE::langStrOLE;

frmExceptions::frmExceptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmExceptions"));
  auto px = [this](int twips) { return regen::twipsPx(this, twips); };
  setFixedSize(px(4800), px(4080));
  QFont f = font();
  f.setPointSizeF(8.25);
  setFont(f);
  setWindowTitle(langStrOLE("exceptions"));

  lblInstructions = new QLabel(langStrOLE("exceptioninstructions"), this);
  lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
  lblInstructions->setWordWrap(true);
  lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblInstructions->setGeometry(px(120), px(120), px(4560), px(615));
  txtExceptions = new QPlainTextEdit(this);
  txtExceptions->setObjectName(QStringLiteral("txtExceptions"));
  txtExceptions->setAccessibleName(langStrOLE("exceptions"));
  txtExceptions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtExceptions->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtExceptions->setGeometry(px(120), px(840), px(4560), px(2520));
  cmdOK = new QPushButton(langStrOLE("ok"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(px(2040), px(3480), px(1215), px(420));
  cmdCancel = new QPushButton(langStrOLE("cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(px(3465), px(3480), px(1215), px(420));
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  UTILS::CentreForm(this);
  model_.Form_Load();
  // A copy, because replace() works in place and the model's own text has to keep its CR LF pairs.
  QString shown = model_.txtExceptions;
  txtExceptions->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmExceptions::cmdOK_Click() {
  // toPlainText() parts its lines with LF alone, so "a\nb" goes back to the model as "a\r\nb".
  // This must come before the model's OK, which would otherwise work on the text as loaded.
  model_.txtExceptions = txtExceptions->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  model_.cmdOK_Click();
  accept();
}

void frmExceptions::cmdCancel_Click() {
  model_.cmdCancel_Click();
  // The qualified call matters: a plain reject() is the override below, which calls this method
  // again without end.
  QDialog::reject();
}

void frmExceptions::reject() { cmdCancel_Click(); }

void showExceptions(QWidget* parent) {
  frmExceptions window(parent);
  window.exec();
}
