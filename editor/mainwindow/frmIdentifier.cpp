#include "frmIdentifier.h"

#include "destlists.h"
#include "dialogkeys.h"
#include "errorreport.h"
#include "language.h"
#include "msgbox.h"
#include "state.h"
#include "utils.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>

#include <algorithm>
#include <exception>

namespace {

using IDENTIFY::isTypedCharacter;
using IDENTIFY::trap;
using IDENTIFY::typedCode;

// The driver's box limits what the user types, not what it is given: a
// stored page longer than the limit is shown and written back whole, and
// may be edited within its own length; QLineEdit's maximum would cut it.
class TypingLimit : public QValidator {
 public:
  TypingLimit(QObject* parent, int limit) : QValidator(parent), limit_(limit) {}
  void setLimit(int limit) { limit_ = limit; }
  // The length of the text the window puts in the box, before it does.
  void setGiven(qsizetype length) { given_ = length; }
  State validate(QString& input, int&) const override {
    return input.size() > std::max<qsizetype>(limit_, given_) ? Invalid : Acceptable;
  }

 private:
  int limit_;
  qsizetype given_ = 0;
};

// A label wide enough for its caption, when the font needs more than the
// designed width, up to `rightLimit` (where the next control starts).
void fitTitle(QLabel* label, int rightLimit) {
  const int needed = label->sizeHint().width();
  if (needed > label->width()) label->resize(std::min(needed, rightLimit - label->x()), label->height());
}

TypingLimit* typingLimit(QLineEdit* box) { return static_cast<TypingLimit*>(const_cast<QValidator*>(box->validator())); }

// The window's design in twips: 6,090 wide outside; inside, less the
// borders (60 each side). The designed height (1,965 outside) would cut the
// buttons (1,200 + 675) off under the title bar: the inside holds them
// with a margin below.
constexpr int kInsideWidth = 6090 - 120;
constexpr int kInsideHeight = 1200 + 675 + 120;

}  // namespace

frmIdentifier::frmIdentifier(const QString& selectedCode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmIdentifier"));
  setWindowTitle(QStringLiteral("Enter Route Code and Name"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  font.setBold(true);
  setFont(font);

  const int dpi = logicalDpiX();
  auto px = [dpi](int twips) { return destlists::twipsToPixels(twips, dpi); };
  setFixedSize(px(kInsideWidth), px(kInsideHeight));

  auto label = [&](const char* name, int left, int top, int width, int height) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(px(left), px(top), px(width), px(height));
    return l;
  };
  auto box = [&](const char* name, int left, int top, int width, int height) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(px(left), px(top), px(width), px(height));
    return b;
  };
  auto button = [&](const char* name, const QString& caption, int left, int top, int width, int height) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(px(left), px(top), px(width), px(height));
    return b;
  };

  lblRoute = label("lblRoute", 240, 240, 975, 255);
  txtRoute = box("txtRoute", 120, 600, 1240, 375);
  txtRoute->setAlignment(Qt::AlignCenter);
  lblMsgId = label("lblMsgId", 1440, 240, 1035, 255);
  txtMsgId = box("txtMsgId", 1345, 600, 1240, 375);
  txtMsgId->setAlignment(Qt::AlignCenter);
  txtMsgId->setMaxLength(10);
  lblDrivers = label("lblDrivers", 2760, 240, 2655, 255);
  txtDrivers = box("txtDrivers", 2640, 600, 2895, 375);
  txtDrivers->setMaxLength(32767);
  txtDrivers->setValidator(new TypingLimit(txtDrivers, 16));

  spnPage = new QWidget(this);
  spnPage->setObjectName(QStringLiteral("spnPage"));
  spnPage->setGeometry(px(5520), px(600), px(195), px(375));
  const int half = spnPage->height() / 2;
  spnPageUp = new QToolButton(spnPage);
  spnPageUp->setObjectName(QStringLiteral("spnPageUp"));
  spnPageUp->setArrowType(Qt::UpArrow);
  spnPageUp->setGeometry(0, 0, spnPage->width(), half);
  spnPageDown = new QToolButton(spnPage);
  spnPageDown->setObjectName(QStringLiteral("spnPageDown"));
  spnPageDown->setArrowType(Qt::DownArrow);
  spnPageDown->setGeometry(0, half, spnPage->width(), spnPage->height() - half);
  lblPageNo = label("lblPageNo", 5520, 240, 255, 375);
  lblPageNo->setAlignment(Qt::AlignCenter);

  cmdDone = button("cmdDone", QStringLiteral("O&K"), 240, 1200, 1035, 675);
  cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"), 1440, 1200, 1035, 675);
  cmdEdit = button("cmdEdit", QStringLiteral("&Edit Signs"), 3360, 1200, 1815, 675);
  cmdDone->setDefault(true);

  txtMsgId->installEventFilter(this);
  txtRoute->installEventFilter(this);
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(spnPageUp, &QToolButton::clicked, this, [this] { spnPage_UpClick(); });
  connect(spnPageDown, &QToolButton::clicked, this, [this] { spnPage_DownClick(); });
  // Connected before the load: the page the load puts into the box counts
  // as a change as well.
  connect(txtDrivers, &QLineEdit::textChanged, this, [this] { txtDrivers_Change(); });

  loaded_ = trap(QStringLiteral("IDENTIFY/Form_Load : "), [&] { Form_Load(selectedCode); });
}

void frmIdentifier::Form_Load(const QString& selectedCode) {
  UTILS::CentreForm(this);
  const IDENTIFY::IdentifierSetup w = model_.load(selectedCode);
  const int dpi = logicalDpiX();
  auto px = [dpi](int twips) { return destlists::twipsToPixels(twips, dpi); };

  setWindowTitle(w.caption);
  cmdDone->setText(w.okText);
  cmdCancel->setText(w.cancelText);
  cmdEdit->setText(w.editText);
  lblDrivers->setText(w.driversTitle);
  lblMsgId->setText(w.msgIdTitle);
  lblRoute->setText(w.routeTitle);

  typingLimit(txtDrivers)->setLimit(w.driverMaxLength);
  typingLimit(txtDrivers)->setGiven(w.driverText.size());
  txtDrivers->setText(w.driverText);
  lblPageNo->setText(QString::number(w.pageNo));

  lblRoute->setVisible(w.routeVisible);
  txtRoute->setVisible(w.routeVisible);
  txtRoute->setText(w.routeText);
  txtMsgId->setMaxLength(w.msgIdMaxLength);
  txtMsgId->setText(w.msgIdText);
  txtMsgId->setEnabled(true);
  txtMsgId->setGeometry(px(w.msgIdLeft), txtMsgId->y(), px(w.msgIdWidth), txtMsgId->height());
  lblMsgId->move(px(w.msgIdTitleLeft), lblMsgId->y());
  // The titles keep their whole captions in a font wider than the design's.
  fitTitle(lblRoute, lblMsgId->x());
  fitTitle(lblMsgId, lblDrivers->x());
  fitTitle(lblDrivers, lblPageNo->x());

  cmdEdit->setVisible(w.editSignsVisible);
  cmbCentres = new QComboBox(this);
  cmbCentres->setObjectName(QStringLiteral("cmbCentres"));
  cmbCentres->setAccessibleName(QStringLiteral("Centres bus"));
  cmbCentres->setGeometry(px(2640), px(1200), px(3135), px(315));
  cmbCentres->addItems(w.centres);
  cmbCentres->setCurrentIndex(w.centre);
  cmbCentres->setVisible(w.centresVisible);
  txtDrivers->setEnabled(w.pagesEnabled);
  spnPage->setEnabled(w.pagesEnabled);

  // The text boxes' captions are the labels above them.
  txtRoute->setAccessibleName(lblRoute->text());
  txtMsgId->setAccessibleName(lblMsgId->text());
  txtDrivers->setAccessibleName(lblDrivers->text());
  spnPageUp->setAccessibleName(LANGUAGE::langStrOLE("drvpagenext"));
  spnPageDown->setAccessibleName(LANGUAGE::langStrOLE("drvpageprev"));
  lblPageNo->setAccessibleName(lblDrivers->text());
  txtMsgId->setFocus(Qt::OtherFocusReason);
}

void frmIdentifier::leaveRouteBox() {
  // Outside route-code mode the box is hidden and stays empty.
  if (!txtRoute->isVisibleTo(this)) return;
  txtRoute->setText(IDENTIFY::routeBoxOnLeave(txtRoute->text()));
}

void frmIdentifier::leaveMsgIdBox() {
  txtMsgId->setText(IDENTIFY::msgIdBoxOnLeave(IDENTIFY::CodeDialog::Identifier, txtMsgId->text()));
}

void frmIdentifier::confirm(const QString& place, bool editSigns) {
  bool closes = false;
  const bool ran = trap(place, [&] {
    // A shortcut or Enter presses the button without the box losing the
    // focus: the box counts as left all the same.
    leaveRouteBox();
    leaveMsgIdBox();
    IDENTIFY::CodeBoxes boxes{txtRoute->text(), txtMsgId->text()};
    const QString driver = txtDrivers->text();
    const QString centre = cmbCentres->isVisibleTo(this) ? cmbCentres->currentText() : QString();
    closes = editSigns ? model_.editSigns(boxes, driver) : model_.ok(boxes, driver, centre);
    // A refusal leaves the padding the check had already done.
    txtRoute->setText(boxes.route);
    txtMsgId->setText(boxes.msgId);
  });
  if (!ran) ui::restoreNormalPointer();
  if (ran && closes) {
    if (editSigns && parentWidget() != nullptr) parentWidget()->update();
    accept();
    return;
  }
  if (ran) txtMsgId->setFocus(Qt::OtherFocusReason);
}

void frmIdentifier::cmdDone_Click() { confirm(QStringLiteral("IDENTIFY/cmdDone : "), false); }

void frmIdentifier::cmdEdit_Click() { confirm(QStringLiteral("IDENTIFY/cmdEdit : "), true); }

void frmIdentifier::cmdCancel_Click() {
  if (trap(QStringLiteral("IDENTIFY/cmdCancel : "), [&] { model_.cancel(); })) QDialog::reject();
}

void frmIdentifier::reject() { cmdCancel_Click(); }

void frmIdentifier::showPage(const IDENTIFY::PageStep& step) {
  if (!step.moved) return;
  lblPageNo->setText(QString::number(step.page));
  typingLimit(txtDrivers)->setGiven(step.text.size());
  txtDrivers->setText(step.text);
}

void frmIdentifier::spnPage_DownClick() {
  trap(QStringLiteral("IDENTIFY/spnPage_DownClick : "), [&] { showPage(model_.previousPage(txtDrivers->text())); });
}

void frmIdentifier::spnPage_UpClick() {
  trap(QStringLiteral("IDENTIFY/spnPage_UpClick : "), [&] { showPage(model_.nextPage(txtDrivers->text())); });
}

void frmIdentifier::txtDrivers_Change() {
  trap(QStringLiteral("IDENTIFY/txtDrivers_Change : "), [&] { model_.driverBoxChanged(); });
}

bool frmIdentifier::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtMsgId && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (isTypedCharacter(key)) {
      const int32_t typed = typedCode(key);
      const int32_t passed = IDENTIFY::codeKeyFilter(typed);
      if (passed == 0) return true;  // swallowed
      if (passed != typed) {
        // Typed as its upper-case form.
        txtMsgId->insert(QString(QChar(char16_t(passed))));
        return true;
      }
    }
  }
  if (event->type() == QEvent::FocusOut && (watched == txtMsgId || watched == txtRoute)) {
    // Another window or a menu taking the focus does not leave the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == txtMsgId)
        leaveMsgIdBox();
      else
        leaveRouteBox();
    }
  }
  return QDialog::eventFilter(watched, event);
}

namespace IDENTIFY {

int showIdentifier(QWidget* parent, const QString& selectedCode) {
  frmIdentifier window(selectedCode, parent);
  if (!window.loaded()) {
    // A dialog that never showed was not confirmed: New and Route > Copy,
    // which read only this flag, must not go on with a code nobody chose.
    core::state().DialogCancelled = true;
    return QDialog::Rejected;
  }
  return window.exec();
}

}  // namespace IDENTIFY
