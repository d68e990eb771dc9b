/*
 * Lists the locked pages and opens the one clicked, with closed_ making sure that the model's
 * closing step runs at most once. The Close button and Esc run that step themselves and then close
 * the window; the close box reaches it through closeEvent(). A click on a line that the model
 * answers with true sets closed_ first, so that the step is skipped.
 */
#include "frmRegLock.h"

#include "language.h"
#include "regenwindows.h"
#include "utils.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>


using LANGUAGE::langStrOLE;

frmRegLock::frmRegLock(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmRegLock"));
  auto px = [this](int twips) { return regen::twipsPx(this, twips); };
  resize(px(5160), px(4140));
  QFont f = font();
  f.setPointSizeF(8.25);
  setFont(f);
  setWindowTitle(langStrOLE("reglock"));

  // The headings stand over the columns of the lines: the code's 10
  // characters and 6 blanks, then the sign's 2 and 6 blanks.
  const int column = QFontMetrics(regen::listFont()).horizontalAdvance(QLatin1Char('0'));
  // The 4 pixels bring the headings over the list's text, inside its frame and margin.
  const int left = px(120) + 4;
  auto heading = [&](QLabel*& label, const char* name, const char* key, int x, int width) {
    label = new QLabel(langStrOLE(key), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, px(120), width, px(285));
  };
  heading(lblID, "lblID", "id", left, 16 * column);
  heading(lblSign, "lblSign", "sign", left + 16 * column, 8 * column);
  // Starts after 16 + 8 = 24 characters and takes what is left, up to the window's designed width
  // of 120 + 5040 = 5160 twips.
  heading(lblPage, "lblPage", "page", left + 24 * column, px(5040) - 24 * column - 4);
  lstRegenLock = new QListWidget(this);
  lstRegenLock->setObjectName(QStringLiteral("lstRegenLock"));
  lstRegenLock->setAccessibleName(langStrOLE("reglock"));
  lstRegenLock->setFont(regen::listFont());
  lstRegenLock->setGeometry(px(120), px(420), px(4920), px(3000));
  cmdClose = new QPushButton(langStrOLE("close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setGeometry(px(1972), px(3570), px(1215), px(420));
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(lstRegenLock, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { lstRegenLock_Click(lstRegenLock->row(item)); });

  model_.Form_Load();
  // The rows follow the model's order, so a clicked row's number is the index that the model
  // expects.
  lstRegenLock->addItems(model_.lstRegenLock);
  UTILS::CentreForm(this);
}

void frmRegLock::lstRegenLock_Click(int index) {
  if (model_.lstRegenLock_Click(index)) {
    // The list of now is already open in a new window.
    closed_ = true;
    close();
  }
}

void frmRegLock::cmdClose_Click() {
  if (!closed_) model_.cmdClose_Click();
  // Set before close(), which calls closeEvent() at once and would otherwise run the model's step
  // a second time.
  closed_ = true;
  close();
}

void frmRegLock::closeEvent(QCloseEvent* event) {
  if (!closed_) model_.cmdClose_Click();
  closed_ = true;
  event->accept();
}

void frmRegLock::reject() { cmdClose_Click(); }

void showRegenLocks(QWidget* parent) {
  auto* window = new frmRegLock(parent);
  // Nobody keeps the pointer: show() returns at once and the window frees itself on closing.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}
