/*
 * The constructor builds the widgets with an empty list; showEvent fills it, selects the stored
 * number's entry and centres the dialog. The selection is refreshed at each showing, so a choice
 * abandoned earlier does not reappear.
 */
#include "frmCharSet.h"

#include "charset.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmCharSet::frmCharSet(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowTitle(QStringLiteral("Character Set"));
  auto* outer = new QVBoxLayout(this);
  cmbCharSet = new QComboBox(this);
  cmbCharSet->setEditable(false);
  cmbCharSet->setAccessibleName(windowTitle());
  outer->addWidget(cmbCharSet);
  auto* buttons = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdOK->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  outer->addLayout(buttons);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    // Stored before accept() closes the dialog, so a caller returning from exec() already reads
    // the new number.
    fontdb::acceptCharSet(cmbCharSet->currentIndex());
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCharSet::showEvent(QShowEvent* event) {
  // The list is filled once, when the dialog first shows.
  if (!filled_) {
    for (const fontdb::CharSetEntry& e : fontdb::kCharSets) cmbCharSet->addItem(QString::fromLatin1(e.name));
    filled_ = true;
  }
  // Must follow the filling, as an empty list has no entry to select. An unlisted number gives -1,
  // which shows a blank box.
  cmbCharSet->setCurrentIndex(fontdb::charSetIndex(fontdb::SelectedCharset()));
  QDialog::showEvent(event);
  if (const QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}
