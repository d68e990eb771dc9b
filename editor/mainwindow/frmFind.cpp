#include "frmFind.h"

#include "destlists.h"
#include "language.h"
#include "utils.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The window's design in twips: 5,865 by 1,305 outside; inside, less the
// borders (60 each side) and the title bar (about 330) of a fixed dialog.
constexpr int kInsideWidth = 5865 - 120;
constexpr int kInsideHeight = 1305 - 390;

// VB's key codes of the two keys that run Find Next.
bool isFindNextKey(int key) { return key == Qt::Key_F3 || key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

frmFind::frmFind(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmFind"));
  const int dpi = logicalDpiX();
  auto px = [dpi](int twips) { return destlists::twipsToPixels(twips, dpi); };
  setFixedSize(px(kInsideWidth), px(kInsideHeight));

  lblFind = new QLabel(QStringLiteral("Find What:"), this);
  lblFind->setObjectName(QStringLiteral("lblFind"));
  lblFind->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblFind->setGeometry(px(120), px(120), px(1095), px(360));

  txtFind = new QLineEdit(this);
  txtFind->setObjectName(QStringLiteral("txtFind"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(9.75);
  txtFind->setFont(font);
  txtFind->setGeometry(px(1320), px(120), px(2895), px(360));

  cmdNext = new QPushButton(QStringLiteral("Find Next"), this);
  cmdNext->setObjectName(QStringLiteral("cmdNext"));
  cmdNext->setGeometry(px(4380), px(120), px(1245), px(360));
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(px(4380), px(540), px(1245), px(360));
  // Enter is the window's key (Find Next), not a default button's.
  for (QPushButton* button : {cmdNext, cmdCancel}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }

  for (QWidget* child : {static_cast<QWidget*>(txtFind), static_cast<QWidget*>(cmdNext),
                         static_cast<QWidget*>(cmdCancel)}) {
    child->installEventFilter(this);
  }
  connect(txtFind, &QLineEdit::textChanged, this, [this] { txtFind_Change(); });
  connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  setWindowTitle(LANGUAGE::langStrOLE("findcaption"));
  lblFind->setText(LANGUAGE::langStrOLE("findwhat"));
  // The text box's caption is the label beside it.
  txtFind->setAccessibleName(lblFind->text());
  cmdNext->setText(LANGUAGE::langStrOLE("findnext"));
  cmdCancel->setText(LANGUAGE::langStrOLE("cancel"));
  UTILS::CentreForm(this);
}

void frmFind::txtFind_Change() { finder_.txtFind_Change(txtFind->text()); }

// The finder has the text: every change of txtFind told it.
void frmFind::cmdNext_Click() { finder_.cmdNext_Click(); }

void frmFind::cmdCancel_Click() { reject(); }

bool frmFind::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && isFindNextKey(static_cast<QKeyEvent*>(event)->key())) {
    event->accept();
    cmdNext_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmFind::keyPressEvent(QKeyEvent* event) {
  if (isFindNextKey(event->key())) {
    event->accept();
    cmdNext_Click();
    return;
  }
  // Esc presses the cancel button.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    cmdCancel->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowFind(QWidget* parent) {
  frmFind window(parent);
  window.exec();
}
