/*
 * Shows the blank page lines that the last build left in the shared BuildState and opens the one
 * the user double-clicks. The lines are copied into the list widget when the window is made, so a
 * later change of the state does not show. Opening goes through dbbuild::openBlankPage, which gets
 * the line's text and nothing else.
 */
#include "frmBlankPages.h"

#include "basic.h"
#include "dbbuild.h"
#include "dbbuildlog.h"
#include "designermodel.h"
#include "language.h"
#include "regenwindows.h"
#include "utils.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using LANGUAGE::langStrOLE;

frmBlankPages::frmBlankPages(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  auto px = [this](int twips) { return regen::twipsPx(this, twips); };
  setObjectName(QStringLiteral("frmBlankPages"));
  setWindowTitle(langStrOLE("blankpages"));
  const QFont fixed = regen::listFont();

  lblBlankPages = new QLabel(langStrOLE("idsignpage"), this);
  lblBlankPages->setObjectName(QStringLiteral("lblBlankPages"));
  lblBlankPages->setFont(fixed);
  lblBlankPages->setGeometry(px(120), px(120), px(3615), px(255));

  lstBlankPages = new QListWidget(this);
  lstBlankPages->setObjectName(QStringLiteral("lstBlankPages"));
  lstBlankPages->setAccessibleName(langStrOLE("blankpages"));
  lstBlankPages->setFont(fixed);
  lstBlankPages->setGeometry(px(120), px(420), px(3615), px(2955));

  cmdDone = new QPushButton(QStringLiteral("O&K"), this);
  cmdDone->setObjectName(QStringLiteral("cmdDone"));
  cmdDone->setGeometry(px(2580), px(3495), px(1155), px(375));
  setFixedSize(px(3855), px(3990));

  const dbbuild::BuildState& b = dbbuild::buildState();
  // The count decides what is shown: closing the window sets it to 0 but leaves the strings in
  // BlankPageList. The size test guards against a count larger than the list.
  for (int i = 0; i < b.BlankPageCount && i < b.BlankPageList.size(); ++i) lstBlankPages->addItem(b.BlankPageList[i]);

  connect(lstBlankPages, &QListWidget::itemDoubleClicked, this, &frmBlankPages::lstBlankPages_DblClick);
  connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
  UTILS::CentreForm(this);
}

void frmBlankPages::lstBlankPages_DblClick(QListWidgetItem* item) {
  if (!item) return;
  // The text is copied first because the item is destroyed on the next line. takeItem hands over
  // ownership, hence the delete. The line is gone even if its page does not open.
  const QString line = basic::trimBlanks(item->text());
  delete lstBlankPages->takeItem(lstBlankPages->row(item));
  dbbuild::openBlankPage(line);
}

// accept() and reject() both end here, so one override covers the button, Esc and the close box.
void frmBlankPages::done(int result) {
  dbbuild::buildState().BlankPageCount = 0;
  designer::DesignerStartPage() = 0;
  QDialog::done(result);
}
