#include "frmCPEdit.h"

#include "language.h"
#include "uilayout.h"
#include "utils.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The design in twips: the text above, OK and Cancel under it at the right.
constexpr int kTextLeft = 120;
constexpr int kTextTop = 120;
constexpr int kTextWidth = 7200;
constexpr int kTextHeight = 3000;
constexpr int kButtonTop = kTextTop + kTextHeight + 120;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kInsideWidth = kTextLeft + kTextWidth + 120;
constexpr int kInsideHeight = kButtonTop + kButtonHeight + 120;

}  // namespace

frmCPEdit::frmCPEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmCPEdit"));
  setModal(true);
  setFont(consoleparams::designFont());
  setFixedSize(consoleparams::twipsToPixels(this, kInsideWidth), consoleparams::twipsToPixels(this, kInsideHeight));

  txtEdit = new QPlainTextEdit(this);
  txtEdit->setObjectName(QStringLiteral("txtEdit"));
  txtEdit->setGeometry(consoleparams::twipsRect(this, kTextLeft, kTextTop, kTextWidth, kTextHeight));
  txtEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The one long line wraps anywhere: it holds no blanks to wrap at.
  txtEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  txtEdit->setTabChangesFocus(true);

  const int right = kTextLeft + kTextWidth;
  cmdOK = new QPushButton(this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(
      consoleparams::twipsRect(this, right - 2 * kButtonWidth - 120, kButtonTop, kButtonWidth, kButtonHeight));
  cmdCancel = new QPushButton(this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(consoleparams::twipsRect(this, right - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight));
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  // The load.
  UTILS::CentreForm(this);
  setWindowTitle(LANGUAGE::langStrOLE("labeledit"));
  cmdOK->setText(LANGUAGE::langStrOLE("ok"));
  cmdCancel->setText(LANGUAGE::langStrOLE("cancel"));
  txtEdit->setAccessibleName(windowTitle());
  txtEdit->setPlainText(model_.Form_Load());
  // Connected after the text is shown: only the user's edits count.
  connect(txtEdit, &QPlainTextEdit::textChanged, this, [this] { model_.txtEdit_Change(); });
}

void frmCPEdit::cmdOK_Click() {
  model_.cmdOK_Click(txtEdit->toPlainText());
  accept();
}

void frmCPEdit::cmdCancel_Click() { QDialog::reject(); }

namespace consoleparams {

void showRawEditor(QWidget* parent) {
  frmCPEdit window(parent);
  window.exec();
}

}  // namespace consoleparams
