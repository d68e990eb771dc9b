/*
 * Asks which codes an import should cover and keeps the answer in one shared ImportOptions, which
 * the import window reads after this one closes. Each radio button fills the two range boxes and
 * the shared range through choose; edited boxes are checked and stored when they lose the focus,
 * on Enter and again on OK. A start code of 0 tells the caller that nothing is to be imported.
 * Numbers are hexadecimal for double-byte fonts and decimal otherwise.
 */
#include "frmCharOptions.h"

#include "language.h"
#include "msgbox.h"
#include "utils.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using LANGUAGE::langStrOLE;

namespace fontdb {
ImportOptions& importOptions() {
  static ImportOptions options;
  return options;
}
}  // namespace fontdb

frmCharOptions::frmCharOptions(bool doubleByte, QWidget* parent) : QDialog(parent), doubleByte_(doubleByte) {
  setModal(true);
  setWindowTitle(langStrOLE("importoptions"));
  auto* grid = new QGridLayout(this);
  optWhole = new QRadioButton(langStrOLE("wholefont"), this);
  optUpper = new QRadioButton(langStrOLE("uppercase"), this);
  optLower = new QRadioButton(langStrOLE("lowercase"), this);
  optSelection = new QRadioButton(langStrOLE("selection"), this);
  chkBlank = new QCheckBox(langStrOLE("blankentriesonly"), this);
  lblFrom = new QLabel(langStrOLE("from"), this);
  lblTo = new QLabel(langStrOLE("to"), this);
  txtFrom = new QLineEdit(this);
  txtTo = new QLineEdit(this);
  txtFrom->setAccessibleName(lblFrom->text());
  txtTo->setAccessibleName(lblTo->text());
  cmdOK = new QPushButton(langStrOLE("ok"), this);
  cmdCancel = new QPushButton(langStrOLE("cancel"), this);
  cmdOK->setDefault(true);
  grid->addWidget(optWhole, 0, 0, 1, 2);
  grid->addWidget(optUpper, 1, 0, 1, 2);
  grid->addWidget(optLower, 2, 0, 1, 2);
  grid->addWidget(optSelection, 3, 0, 1, 2);
  grid->addWidget(lblFrom, 4, 0);
  grid->addWidget(txtFrom, 4, 1);
  grid->addWidget(lblTo, 5, 0);
  grid->addWidget(txtTo, 5, 1);
  grid->addWidget(chkBlank, 6, 0, 1, 2);
  grid->addWidget(cmdOK, 0, 2);
  grid->addWidget(cmdCancel, 1, 2);

  fontdb::ImportOptions& o = fontdb::importOptions();
  // Each opening starts from the defaults, so no range of an earlier import remains.
  o = fontdb::ImportOptions{};
  chkBlank->setChecked(true);
  connect(chkBlank, &QCheckBox::toggled, this, [](bool on) { fontdb::importOptions().ImportBlankOnly = on; });
  // The two letter ranges are written in decimal. A double-byte window would read "65" as
  // hexadecimal, which is 101, so they are offered for single-byte fonts only.
  optUpper->setEnabled(!doubleByte_);
  optLower->setEnabled(!doubleByte_);
  connect(optWhole, &QRadioButton::clicked, this, [this] {
    choose(doubleByte_ ? QStringLiteral("21") : QStringLiteral("33"),
           doubleByte_ ? QStringLiteral("FFFF") : QStringLiteral("255"), false);
  });
  connect(optUpper, &QRadioButton::clicked, this, [this] { choose(QStringLiteral("65"), QStringLiteral("90"), false); });
  connect(optLower, &QRadioButton::clicked, this, [this] { choose(QStringLiteral("97"), QStringLiteral("122"), false); });
  connect(optSelection, &QRadioButton::clicked, this, [this] {
    // Keeps the range of the former choice as the starting point and only opens the boxes for
    // editing.
    choose(txtFrom->text(), txtTo->text(), true);
    txtFrom->setFocus();
  });
  txtFrom->installEventFilter(this);
  txtTo->installEventFilter(this);
  connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  optWhole->setChecked(true);
  // setChecked sends no clicked signal, so the range of the preselected button is filled in by
  // hand.
  choose(doubleByte_ ? QStringLiteral("21") : QStringLiteral("33"),
         doubleByte_ ? QStringLiteral("FFFF") : QStringLiteral("255"), false);
}

void frmCharOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  UTILS::CentreForm(this);
}

void frmCharOptions::choose(const QString& from, const QString& to, bool boxes) {
  txtFrom->setText(from);
  txtTo->setText(to);
  txtFrom->setEnabled(boxes);
  txtTo->setEnabled(boxes);
  fontdb::importOptions().ImportFrom = valueOf(txtFrom);
  fontdb::importOptions().ImportTo = valueOf(txtTo);
}

// Reads a box in the window's number base: "21" is 33 in a double-byte window and 21 otherwise.
// Text that is not a number gives 0, and the clamp keeps very large numbers from wrapping in the
// conversion to 32 bits.
int32_t frmCharOptions::valueOf(const QLineEdit* box) const {
  bool ok = false;
  const int64_t v = box->text().trimmed().toLongLong(&ok, doubleByte_ ? 16 : 10);
  if (!ok) return 0;
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

QString frmCharOptions::textOf(int32_t value) const {
  return doubleByte_ ? QString::number(value, 16).toUpper() : QString::number(value);
}

// Checks the start code against the limits first and the end code after. With an end of 122, a
// start of 300 drops to 255 and then to 122: the box just edited gives way, not the other one.
void frmCharOptions::readFrom() {
  const int32_t max = doubleByte_ ? 0xFFFF : 255;
  if (valueOf(txtFrom) > max) txtFrom->setText(textOf(max));
  if (valueOf(txtFrom) < 33) txtFrom->setText(textOf(33));
  if (valueOf(txtTo) < valueOf(txtFrom)) txtFrom->setText(txtTo->text());
  fontdb::importOptions().ImportFrom = valueOf(txtFrom);
  fontdb::importOptions().ImportTo = valueOf(txtTo);
}

// The counterpart for the end code, which gives way here: with a start of 97, an end of 50 becomes
// 97.
void frmCharOptions::readTo() {
  const int32_t max = doubleByte_ ? 0xFFFF : 255;
  if (valueOf(txtTo) > max) txtTo->setText(textOf(max));
  if (valueOf(txtTo) < 33) txtTo->setText(textOf(33));
  if (valueOf(txtFrom) > valueOf(txtTo)) txtTo->setText(txtFrom->text());
  fontdb::importOptions().ImportFrom = valueOf(txtFrom);
  fontdb::importOptions().ImportTo = valueOf(txtTo);
}

bool frmCharOptions::eventFilter(QObject* watched, QEvent* event) {
  const bool enter = event->type() == QEvent::KeyPress &&
                     (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
  if (enter || event->type() == QEvent::FocusOut) {
    if (watched == txtFrom) readFrom();
    if (watched == txtTo) readTo();
    // Enter only takes over the number; passed on, it would press the default OK button. A loss of
    // focus goes on to the box, which needs it itself.
    if (enter) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Reads both boxes again, so the result does not depend on a box having lost the focus, and then
// has the range confirmed. Cancel in the message leaves this window open for another choice.
void frmCharOptions::ok() {
  readFrom();
  readTo();
  const fontdb::ImportOptions& o = fontdb::importOptions();
  auto code = [this](int32_t v) {
    return doubleByte_ ? QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper() : QString::number(v);
  };
  const QString text = langStrOLE("importingchars") + QLatin1Char(' ') + code(o.ImportFrom) + QLatin1Char(' ') +
                       langStrOLE("to1") + QLatin1Char(' ') + code(o.ImportTo);
  if (ui::msgBox(text, ui::Buttons::OkCancel, ui::Icon::Information, QString(), this) == ui::Result::Ok) accept();
}

// The constructor has already stored a full range, so it must be cleared here, or the caller would
// import it after a cancel. Escape and the close box also come this way.
void frmCharOptions::reject() {
  fontdb::importOptions().ImportFrom = 0;
  fontdb::importOptions().ImportTo = 0;
  QDialog::reject();
}
