/*
 * Lists the pages that failed and passes a double-clicked line to the model by its row. The window
 * is modal and lives on the stack of showRegenErrors(), so its destructor, and with it the model's
 * unload, runs as soon as the dialog ends.
 */
#include "frmRegenErr.h"

#include "language.h"
#include "regenwindows.h"
#include "utils.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>


using LANGUAGE::langStrOLE;

frmRegenErr::frmRegenErr(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmRegenErr"));
  auto px = [this](int twips) { return regen::twipsPx(this, twips); };
  setFixedSize(px(5640), px(4140));
  QFont f = font();
  f.setPointSizeF(8.25);
  setFont(f);
  setWindowTitle(langStrOLE("regenerr"));

  lblRegenErr = new QLabel(langStrOLE("idsignpage"), this);
  lblRegenErr->setObjectName(QStringLiteral("lblRegenErr"));
  lblRegenErr->setFont(regen::listFont());
  // Over the list's text, which its frame and margin move in.
  lblRegenErr->setGeometry(px(120) + 4, px(120), px(5400) - 4, px(285));
  lstRegenErr = new QListWidget(this);
  lstRegenErr->setObjectName(QStringLiteral("lstRegenErr"));
  lstRegenErr->setAccessibleName(langStrOLE("regenerr"));
  lstRegenErr->setFont(regen::listFont());
  lstRegenErr->setGeometry(px(120), px(420), px(5400), px(3000));
  cmdDone = new QPushButton(langStrOLE("ok"), this);
  cmdDone->setObjectName(QStringLiteral("cmdDone"));
  cmdDone->setGeometry(px(2212), px(3570), px(1215), px(420));
  cmdDone->setDefault(true);
  // Nothing is edited here, so OK ends the dialog without asking the model.
  connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
  connect(lstRegenErr, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { lstRegenErr_DblClick(lstRegenErr->row(item)); });

  UTILS::CentreForm(this);
  model_.Form_Load();
  // Added in the model's order, which makes a row number the model's index.
  lstRegenErr->addItems(model_.lstRegenErr);
}

// Unloading here covers OK, Esc and the close box alike. The model is still whole, since members
// are destroyed after this body.
frmRegenErr::~frmRegenErr() { model_.Form_Unload(); }

void frmRegenErr::lstRegenErr_DblClick(int index) { model_.lstRegenErr_DblClick(index); }

void showRegenErrors(QWidget* parent) {
  // An empty log names no page: Regen. Errors then does nothing.
  if (regen::readListFile(QString::fromLatin1(regen::kRegenLogFile)).isEmpty()) return;
  frmRegenErr window(parent);
  window.exec();
}
