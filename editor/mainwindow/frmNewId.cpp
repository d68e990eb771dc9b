/*
 * Runs the dialog that makes a new destination, with its codes, driver's message and the text
 * boxes of each sign, and passes the work on to model_. The constructor builds the widgets at
 * their designed places, then Form_Load asks the model for the layout and captions and arranges
 * them. After that, user actions go to the model inside trap, and refresh copies the model's
 * texts, pages and styles back into the widgets with syncing_ set, so that its own writes are not
 * taken for typing. An event filter sees keys, focus changes and clicks before the controls do.
 * The caller learns the outcome from core::state(), which showNewId presets before the window is
 * made.
 */
#include "frmNewId.h"

#include "destlists.h"
#include "dialogkeys.h"
#include "errorreport.h"
#include "language.h"
#include "msgbox.h"
#include "oskadefaults.h"
#include "signconfig.h"
#include "state.h"
#include "utils.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <exception>

namespace {

using IDENTIFY::isTypedCharacter;
using IDENTIFY::trap;
using IDENTIFY::typedCode;

// The designed outer size holds the title bar and the borders: the inside
// is that much smaller.
constexpr int kBorderWidth = 60;
// Both values are twips and come off the outer size before it is scaled: an outer 6000 by 4000
// leaves 5940 by 3600 inside.
constexpr int kCaptionAndBorders = 400;

// Copy, paste, cut and undo: the characters Ctrl+C, V, X and Z type. The
// dialog's Ctrl handling keeps a key from a box's key-down handling, not
// the character it types: a sign box still takes it (the clipboard), the
// code boxes' key filter still refuses it.
bool isEditingCharacter(const QKeyEvent* key) {
  // typedCode is asked only about keys that type a character. Ctrl with a letter types the
  // letter's place in the alphabet, so C gives 3, V 22, X 24 and Z 26.
  if (!isTypedCharacter(key)) return false;
  const int32_t c = typedCode(key);
  return c == 3 || c == 22 || c == 24 || c == 26;
}

// With Ctrl held down, pressing Shift or Alt arrives as a key press of its own that carries the
// Ctrl modifier. eventFilter uses this test to keep such presses from the model's key handler.
bool isModifierKey(int key) {
  return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

// The key code the dialog's key handler sees: the arrows as 38 and 40,
// letters and digits as themselves.
int keyCodeOf(int key) {
  // Qt numbers the arrows far above 0x100, so they have to be translated before the range test
  // below.
  if (key == Qt::Key_Up) return 38;
  if (key == Qt::Key_Down) return 40;
  // Key_A is 65 and passes unchanged. Keys from 0x100 up, such as F5, become 0.
  return key < 0x100 ? key : 0;
}

// The family is the caller's choice; the style hint lets Qt fall back to another sans serif font
// where that family is not installed.
QFont arialBold(const QString& family, double points) {
  QFont f(family);
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  f.setBold(true);
  return f;
}

}  // namespace

// Width and height are pixels, not twips. The lower button takes the odd pixel: a height of 33
// gives 16 above and 17 below, so the two fill the control without a gap.
UpDown::UpDown(QWidget* parent, int width, int height) : QWidget(parent) {
  resize(width, height);
  const int half = height / 2;
  up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  up->setGeometry(0, 0, width, half);
  down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  down->setGeometry(0, half, width, height - half);
}

// The font is set before build() so that the children inherit it, and build() reads its family for
// the sign names. Form_Load needs all the widgets, so it comes last. If it fails, loaded_ stays
// false and showNewId does not show the window.
frmNewId::frmNewId(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmNewId"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  font.setBold(true);
  setFont(font);
  build();
  loaded_ = trap(QStringLiteral("IDENTIFY/Form_Load : "), [&] { Form_Load(); });
}

// Places are in twips, relative to each widget's parent, and scaled by the screen's resolution.
// The signals are connected here, before Form_Load runs, so a value the load puts into a widget
// reaches its handler unless syncing_ or a signal blocker stops it.
void frmNewId::build() {
  const int dpi = logicalDpiX();
  auto px = [dpi](int twips) { return destlists::twipsToPixels(twips, dpi); };
  auto place = [&](QWidget* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(px(left), px(top), px(width), px(height));
  };

  fraView = new QGroupBox(QStringLiteral("Drop from"), this);
  place(fraView, "fraView", 240, 120, 2655, 975);
  optView[0] = new QRadioButton(QStringLiteral("Drivers Message"), fraView);
  place(optView[0], "optView0", 120, 300, 2415, 255);
  optView[1] = new QRadioButton(QStringLiteral("Front Sign"), fraView);
  place(optView[1], "optView1", 120, 600, 2415, 255);
  cmdMarvex = new QPushButton(QStringLiteral("Marvex Default"), this);
  place(cmdMarvex, "cmdMarvex", 3120, 120, 1935, 435);
  chkAllMarvex = new QCheckBox(QStringLiteral("All Marvex"), this);
  place(chkAllMarvex, "chkAllMarvex", 3120, 60, 1935, 255);
  chkAllMarvex->hide();
  chkScroll = new QCheckBox(QStringLiteral("Scrolling Off"), this);
  place(chkScroll, "chkScroll", 3120, 340, 1935, 255);
  chkScroll->hide();
  // Shown in operator mode only. It lies in the area of fraView, which Form_Load hides for the
  // operator layout.
  chkServicePartiel = new QCheckBox(QStringLiteral("Service Partiel"), this);
  place(chkServicePartiel, "chkServicePartiel", 240, 600, 1935, 255);
  chkServicePartiel->setVisible(bool(core::state().OskaMode));
  cmdDrop = new QPushButton(QStringLiteral("Drop"), this);
  place(cmdDrop, "cmdDrop", 3120, 660, 1935, 435);
  cmdDone = new QPushButton(QStringLiteral("OK"), this);
  place(cmdDone, "cmdDone", 5400, 120, 1095, 435);
  cmdDone->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  place(cmdCancel, "cmdCancel", 5400, 660, 1095, 435);

  lblRoute = new QLabel(this);
  place(lblRoute, "lblRoute", 120, 1200, 1095, 255);
  lblMsgId = new QLabel(this);
  place(lblMsgId, "lblMsgId", 1320, 1200, 1215, 255);
  lblDrivers = new QLabel(this);
  place(lblDrivers, "lblDrivers", 3240, 1200, 2295, 255);
  txtRoute = new QLineEdit(this);
  place(txtRoute, "txtRoute", 120, 1440, 1240, 510);
  txtRoute->setAlignment(Qt::AlignCenter);
  txtRoute->setMaxLength(4);
  txtRoute->setFont(arialBold(QStringLiteral("Arial"), 12.75));
  txtMsgId = new QLineEdit(this);
  place(txtMsgId, "txtMsgId", 900, 1440, 1695, 510);
  txtMsgId->setAlignment(Qt::AlignCenter);
  txtMsgId->setFont(arialBold(QStringLiteral("Arial"), 12.75));
  txtDrivers = new QLineEdit(this);
  place(txtDrivers, "txtDrivers", 2520, 1440, 3460, 510);
  txtDrivers->setFont(arialBold(QStringLiteral("Arial"), 16.5));
  // The page number stands in the title row, over the spinner's side of
  // the box (the designed place lies inside the box).
  lblDPageNo = new QLabel(QStringLiteral("1"), this);
  place(lblDPageNo, "lblDPageNo", 5640, 1200, 335, 255);
  lblDPageNo->setAlignment(Qt::AlignCenter);
  // UpDown wants pixels, so the sizes are scaled here and not through place().
  spnDpage = new UpDown(this, px(195), px(510));
  spnDpage->setObjectName(QStringLiteral("spnDpage"));
  spnDpage->move(px(5980), px(1440));
  const char* const preNames[] = {"optPre0", "optPre1", "optPre2"};
  const QString preTexts[] = {QStringLiteral("ST"), QStringLiteral("PR"), QStringLiteral("Other")};
  for (int k = 0; k < 3; ++k) {
    optPre[size_t(k)] = new QRadioButton(preTexts[k], this);
    // The three buttons stand one below the other at 1400, 1600 and 1800 twips; their height of
    // 195 leaves 5 between them.
    place(optPre[size_t(k)], preNames[k], 0, 1400 + 200 * k, 900, 195);
    optPre[size_t(k)]->hide();
  }
  // The tab order starts with the code boxes and the driver's message.
  setTabOrder(txtRoute, txtMsgId);
  // Without this the tab order would follow the order of creation, which puts the buttons and
  // check boxes above first.
  setTabOrder(txtMsgId, txtDrivers);

  // The sign frames and their boxes.
  struct BoxPlace {
    int left, top, width;
  };
  // Indexed by box number, and boxes count from 1, so entry 0 is a filler. The table has to hold
  // an entry for each number up to kBoxes.
  const BoxPlace boxes[6] = {{0, 0, 0}, {1320, 420, 615}, {1920, 180, 2775},
                             {1920, 420, 2775}, {1920, 540, 2775}, {4680, 420, 615}};
  for (int i = 0; i < IDENTIFY::kSignFrames; ++i) {
    SignControls& c = signs[size_t(i)];
    c.frSign = new QGroupBox(this);
    c.frSign->setObjectName(QStringLiteral("frSign%1").arg(i));
    c.frSign->resize(px(IDENTIFY::kFrameWidth), px(IDENTIFY::kFrameHeight));
    // Frames start hidden; Form_Load shows those the model marks as shown.
    c.frSign->hide();
    c.lblSignNo = new QLabel(c.frSign);
    place(c.lblSignNo, "lblSignNo", 120, 120, 1455, 255);
    c.lblSignName = new QLabel(c.frSign);
    place(c.lblSignName, "lblSignName", 120, 440, 1155, 240);
    // Takes the family from the dialog's own font, so the constructor must have set that already.
    c.lblSignName->setFont(arialBold(font().family(), 9.75));
    c.chkMarvex = new QCheckBox(QStringLiteral("Marvex"), c.frSign);
    place(c.chkMarvex, "chkMarvex", 120, 740, 1095, 255);
    for (int b = 1; b <= IDENTIFY::kBoxes; ++b) {
      auto* box = new QLineEdit(c.frSign);
      const QByteArray name = "txtField" + QByteArray::number(b);
      place(box, name.constData(), boxes[b].left, boxes[b].top, boxes[b].width, 405);
      box->setFont(arialBold(QStringLiteral("Arial"), 12));
      // Which boxes a sign shows depends on its style, so refresh() decides that later.
      box->hide();
      c.txtField[size_t(b)] = box;
      // The sign and box numbers are captured by value because the handler outlives the loop. It
      // uses trap and not run(): the typed text is already in the box, and no refresh is wanted at
      // each letter.
      connect(box, &QLineEdit::textChanged, this, [this, i, b](const QString& text) {
        if (syncing_) return;
        trap(QStringLiteral("IDENTIFY/txtField_Change : "), [&] { model_.fieldChanged(i, b, text); });
      });
    }
    c.spnStyle = new UpDown(c.frSign, px(195), px(495));
    c.spnStyle->setObjectName(QStringLiteral("spnStyle"));
    c.spnStyle->move(px(5400), px(360));
    c.spnPage = new UpDown(c.frSign, px(195), px(495));
    c.spnPage->setObjectName(QStringLiteral("spnPage"));
    c.spnPage->move(px(5880), px(360));
    c.lblPage = new QLabel(QStringLiteral("1"), c.frSign);
    place(c.lblPage, "lblPage", 6120, 360, 255, 315);
    c.lblPage->setAlignment(Qt::AlignCenter);

    connect(c.spnStyle->up, &QToolButton::clicked, this,
            [this, i] { run("IDENTIFY/spnStyle_UpClick : ", [&] { model_.showStyleFields(i, +1); }); });
    connect(c.spnStyle->down, &QToolButton::clicked, this,
            [this, i] { run("IDENTIFY/spnStyle_DownClick : ", [&] { model_.showStyleFields(i, -1); }); });
    connect(c.spnPage->up, &QToolButton::clicked, this,
            [this, i] { run("IDENTIFY/spnPage_UpClick : ", [&] { model_.signPageUp(i); }); });
    connect(c.spnPage->down, &QToolButton::clicked, this,
            [this, i] { run("IDENTIFY/spnPage_DownClick : ", [&] { model_.signPageDown(i); }); });
    // Bound to clicked, which a program's setChecked does not emit. refresh() can therefore set
    // the box without starting the model's click handling.
    connect(c.chkMarvex, &QCheckBox::clicked, this, [this, i](bool checked) {
      run("IDENTIFY/chkMarvex_Click : ", [&] { model_.chkMarvex_Click(i, checked); });
    });
  }

  // The two code boxes get the filter here, so the loop at the end of build() leaves them out.
  // That loop also passes over children that cannot take the focus, as key presses do not go to
  // them.
  txtRoute->installEventFilter(this);
  txtMsgId->installEventFilter(this);
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdDrop, &QPushButton::clicked, this, [this] { cmdDrop_Click(); });
  connect(cmdMarvex, &QPushButton::clicked, this, [this] { cmdMarvex_Click(); });
  connect(chkServicePartiel, &QCheckBox::clicked, this, [this](bool checked) {
    // Setting the text fires textChanged, so the model gets the new text of sign 1's box 4 through
    // fieldChanged before it is told of the partial service itself.
    signs[1].txtField[4]->setText(checked ? oska::PartialServiceText() : QString());
    model_.setPartialService(checked);
  });
  connect(chkAllMarvex, &QCheckBox::clicked, this, [this](bool checked) {
    run("IDENTIFY/chkAllMarvex_Click : ", [&] { model_.chkAllMarvex_Click(checked); });
  });
  connect(spnDpage->up, &QToolButton::clicked, this,
          [this] { run("IDENTIFY/spnDpage_UpClick : ", [&] { model_.nextDriverPage(); }); });
  connect(spnDpage->down, &QToolButton::clicked, this,
          [this] { run("IDENTIFY/spnDpage_DownClick : ", [&] { model_.prevDriverPage(); }); });
  connect(txtDrivers, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!syncing_) model_.setDriverBox(text);
  });
  // Changing the choice makes both buttons emit toggled, one off and one on; the test for on lets
  // just the newly chosen one through.
  connect(optView[0], &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.setDropFrom(IDENTIFY::DropFrom::DriversMessage);
  });
  connect(optView[1], &QRadioButton::toggled, this, [this](bool on) {
    if (on) model_.setDropFrom(IDENTIFY::DropFrom::FrontSign);
  });
  // In the order of optPre: ST, PR, Other. The handlers below copy the array, because it ends with
  // build() and they run later.
  const IDENTIFY::AvlPrefix prefixes[] = {IDENTIFY::AvlPrefix::Stop, IDENTIFY::AvlPrefix::Preamble,
                                          IDENTIFY::AvlPrefix::Other};
  for (int k = 0; k < 3; ++k) {
    connect(optPre[size_t(k)], &QRadioButton::toggled, this, [this, k, prefixes](bool on) {
      if (!on) return;
      // A true result means the code typed so far no longer holds: the box is emptied and the
      // focus goes where the model asks.
      if (model_.optPre_Click(prefixes[k])) {
        txtMsgId->clear();
        applyFocus();
      }
    });
  }
  // The dialog sees every key first.
  for (QWidget* child : findChildren<QWidget*>())
    if (child != txtRoute && child != txtMsgId && child->focusPolicy() != Qt::NoFocus) child->installEventFilter(this);
}

// Applies the model's setup in one pass: size and frames, then captions, then the code boxes, and
// last the model's texts through refresh(). Sizes in the setup are twips, as in build().
void frmNewId::Form_Load() {
  const IDENTIFY::NewIdSetup w = model_.Form_Load();
  const int dpi = logicalDpiX();
  auto px = [dpi](int twips) { return destlists::twipsToPixels(twips, dpi); };

  setFixedSize(px(w.width - kBorderWidth), px(w.height - kCaptionAndBorders));
  // Only the left edge changes here; the operator layout further down moves the two buttons
  // vertically as well.
  cmdDone->move(px(w.buttonsLeft), cmdDone->y());
  cmdCancel->move(px(w.buttonsLeft), cmdCancel->y());
  for (int i = 0; i < IDENTIFY::kSignFrames; ++i) {
    const IDENTIFY::SignFrame& f = w.frames[size_t(i)];
    SignControls& c = signs[size_t(i)];
    c.frSign->setVisible(f.shown);
    // A frame that is not shown keeps what build() gave it, and refresh() passes over signs the
    // model does not show.
    if (!f.shown) continue;
    c.frSign->move(px(f.left), px(f.top));
    c.lblSignNo->setText(f.signNo);
    c.lblSignName->setText(f.sizeText);
    c.frSign->setAccessibleName(f.signNo);
    c.spnStyle->setVisible(f.styleArrows);
    c.chkMarvex->setVisible(f.marvexBox);
    // Here box b has its key at b - 1, unlike the table of places in build(), so raising kBoxes
    // means extending both.
    static const char* const boxKeys[] = {"newidbox1", "newidbox2", "newidbox3", "newidbox4", "newidbox5"};
    for (int b = 1; b <= IDENTIFY::kBoxes; ++b) {
      // Copies the box's font so that its size and bold weight stay and just the family changes.
      QFont boxFont = c.txtField[size_t(b)]->font();
      boxFont.setFamily(w.boxFont);
      c.txtField[size_t(b)]->setFont(boxFont);
      c.txtField[size_t(b)]->setAccessibleName(f.signNo + QStringLiteral(": ") + LANGUAGE::langStrOLE(boxKeys[b - 1]));
    }
    c.spnStyle->up->setAccessibleName(LANGUAGE::langStrOLE("newidstylenext"));
    c.spnStyle->down->setAccessibleName(LANGUAGE::langStrOLE("newidstyleprev"));
    c.spnPage->up->setAccessibleName(LANGUAGE::langStrOLE("newidpagenext"));
    c.spnPage->down->setAccessibleName(LANGUAGE::langStrOLE("newidpageprev"));
    c.lblPage->setAccessibleName(LANGUAGE::langStrOLE("newidpagenext"));
    // The operator's signs get a frame width of their own, and boxes 2 to 4 share one width. The
    // page spinner and its number are not shown there.
    if (w.operatorLayout) {
      c.frSign->resize(px(w.frameWidth), c.frSign->height());
      c.spnStyle->move(px(w.styleLeft), c.spnStyle->y());
      for (int b = 2; b <= 4; ++b)
        c.txtField[size_t(b)]->resize(px(w.wideBoxWidth), c.txtField[size_t(b)]->height());
      c.spnPage->hide();
      c.lblPage->hide();
    }
  }
  if (w.operatorLayout) {
    cmdDone->move(px(w.buttonsLeft), px(w.doneTop));
    cmdCancel->move(px(w.buttonsLeft), px(w.cancelTop));
    spnDpage->hide();
    cmdMarvex->hide();
    fraView->hide();
  }
  // Centred only now, because the size was fixed above and centring depends on it.
  UTILS::CentreForm(this);

  setWindowTitle(w.caption);
  cmdDone->setText(w.okText);
  cmdCancel->setText(w.cancelText);
  lblDrivers->setText(w.driversTitle);
  cmdDrop->setText(w.dropText);
  fraView->setTitle(w.dropFromText);
  optView[0]->setText(w.fromDriverText);
  optView[1]->setText(w.fromFrontText);
  chkScroll->setText(w.scrollText);
  signs[0].chkMarvex->setText(w.marvexText);
  optPre[2]->setText(w.otherText);
  {
    // The load's own selection of the first prefix empties nothing.
    QSignalBlocker block(optPre[0]);
    optPre[0]->setChecked(true);
  }
  // Not blocked, unlike the prefix above: the signal tells the model that Front Sign is the source
  // to drop from.
  optView[1]->setChecked(true);
  for (QRadioButton* b : optPre) b->setVisible(w.prefixesVisible);
  lblMsgId->move(px(w.msgIdTitleLeft), lblMsgId->y());
  // A width of 0 means the setup has none to give, and the title keeps the one from build().
  if (w.msgIdTitleWidth > 0) lblMsgId->resize(px(w.msgIdTitleWidth), lblMsgId->height());
  lblMsgId->setText(w.msgIdTitle);
  lblRoute->setText(w.routeTitle);

  QFont driverFont = txtDrivers->font();
  driverFont.setFamily(w.driverFont);
  txtDrivers->setFont(driverFont);
  txtDrivers->setMaxLength(w.driverMaxLength);
  txtMsgId->setText(w.msgIdText);
  // QLineEdit also applies the limit to text already in the box and cuts off what exceeds it.
  txtMsgId->setMaxLength(w.msgIdMaxLength);
  txtMsgId->setEnabled(true);
  txtMsgId->setGeometry(px(w.msgIdLeft), txtMsgId->y(), px(w.msgIdWidth), txtMsgId->height());
  lblRoute->setVisible(w.routeVisible);
  txtRoute->setVisible(w.routeVisible);
  {
    QSignalBlocker block(chkAllMarvex);
    chkAllMarvex->setChecked(model_.allMarvexChecked());
  }

  txtRoute->setAccessibleName(LANGUAGE::langStrOLE("route"));
  txtMsgId->setAccessibleName(lblMsgId->text());
  txtDrivers->setAccessibleName(lblDrivers->text());
  spnDpage->up->setAccessibleName(LANGUAGE::langStrOLE("drvpagenext"));
  spnDpage->down->setAccessibleName(LANGUAGE::langStrOLE("drvpageprev"));
  lblDPageNo->setAccessibleName(lblDrivers->text());
  // Up to here the sign boxes and the driver's box are empty and the style has hidden or shown
  // nothing. This fills them from the model before the focus is set.
  refresh();
  (w.routeVisible ? txtRoute : txtMsgId)->setFocus(Qt::OtherFocusReason);
}

// The common path of the buttons and spinners: the model does the work, then the window is redrawn
// from it. The result of trap is not looked at, so refresh and focus follow a failed step too and
// the widgets show whatever state the model is left in.
template <typename Fn>
void frmNewId::run(const char* place, Fn&& fn) {
  trap(QString::fromLatin1(place), fn);
  refresh();
  applyFocus();
}

// Copies in one direction, from model to widgets. While syncing_ is set, the text handlers return
// at once, so the model is not changed by the very texts being read from it.
void frmNewId::refresh() {
  syncing_ = true;
  // Bounded twice: by the frames that exist here and by the number of signs in use.
  for (int i = 0; i < IDENTIFY::kSignFrames && i < int(core::state().MaxSigns); ++i) {
    if (!model_.signShown(i)) continue;
    SignControls& c = signs[size_t(i)];
    const int16_t style = model_.fieldStyles(i);
    const IDENTIFY::PageEntry& e = model_.pageEntries(i, model_.signPages(i));
    for (int b = 1; b <= IDENTIFY::kBoxes; ++b) {
      QLineEdit* box = c.txtField[size_t(b)];
      // setText moves the cursor to the end and drops the selection and undo history, so a box
      // that already has the right text is left alone.
      if (box->text() != e.Text[size_t(b)]) box->setText(e.Text[size_t(b)]);
      box->setVisible(IDENTIFY::styleShowsBox(style, b));
    }
    c.lblPage->setText(QString::number(model_.signPages(i)));
    c.chkMarvex->setChecked(model_.marvexChecked(i));
  }
  if (txtDrivers->text() != model_.driverBox()) txtDrivers->setText(model_.driverBox());
  lblDPageNo->setText(QString::number(model_.driverPage()));
  syncing_ = false;
}

// The model cannot reach the widgets, so it leaves a request for where the focus should go, and
// this carries it out after the refresh has shown the boxes.
void frmNewId::applyFocus() {
  const IDENTIFY::FocusRequest f = model_.takeFocusRequest();
  switch (f.target) {
    case IDENTIFY::FocusRequest::MsgId:
      txtMsgId->setFocus(Qt::OtherFocusReason);
      break;
    case IDENTIFY::FocusRequest::Drivers:
      txtDrivers->setFocus(Qt::OtherFocusReason);
      break;
    case IDENTIFY::FocusRequest::SignBox:
      // A request with a sign or box number outside the arrays is dropped and the focus stays
      // where it is. Box 0 counts as outside, since boxes start at 1.
      if (f.sign >= 0 && f.sign < IDENTIFY::kSignFrames && f.box >= 1 && f.box <= IDENTIFY::kBoxes)
        signs[size_t(f.sign)].txtField[size_t(f.box)]->setFocus(Qt::OtherFocusReason);
      break;
    case IDENTIFY::FocusRequest::None:
      break;
  }
}

// A hidden route box is left as it is. In operator mode the tidied route is also written to the
// signs; syncing_ is not set at this point, so those writes reach the model through textChanged as
// if typed.
void frmNewId::leaveRouteBox() {
  if (!txtRoute->isVisibleTo(this)) return;
  txtRoute->setText(IDENTIFY::newRouteBoxOnLeave(txtRoute->text()));
  if (!core::state().OskaMode) return;
  // The operator's signs show the route number in these boxes.
  const QString route = IDENTIFY::withoutLeadingZeros(txtRoute->text());
  signs[0].txtField[1]->setText(route);
  signs[1].txtField[1]->setText(route);
  signs[2].txtField[3]->setText(route);
}

// The prefix chosen with optPre goes along, as the rules for a new destination's code take it into
// account.
void frmNewId::leaveMsgIdBox() {
  txtMsgId->setText(
      IDENTIFY::msgIdBoxOnLeave(IDENTIFY::CodeDialog::NewDestination, txtMsgId->text(), model_.prefix()));
}

// The model checks the codes and may rewrite them in boxes; both are written back even when it
// refuses, so the user sees the form it checked. A hidden route box counts as empty and gets
// nothing back. The dialog closes only if the call ran through and said so; otherwise the focus
// goes where the model asks.
void frmNewId::cmdDone_Click() {
  bool closes = false;
  const bool ran = trap(QStringLiteral("IDENTIFY/cmdDone : "), [&] {
    IDENTIFY::CodeBoxes boxes{txtRoute->isVisibleTo(this) ? txtRoute->text() : QString(), txtMsgId->text()};
    closes = model_.cmdDone_Click(boxes);
    if (txtRoute->isVisibleTo(this)) txtRoute->setText(boxes.route);
    txtMsgId->setText(boxes.msgId);
  });
  if (!ran) ui::restoreNormalPointer();
  refresh();
  if (ran && closes) {
    accept();
    return;
  }
  applyFocus();
}

void frmNewId::cmdCancel_Click() {
  // Calls QDialog::reject by name: this class's own reject() leads back here and would recurse
  // without end. If the model's cancel fails, the dialog stays open.
  if (trap(QStringLiteral("IDENTIFY/cmdCancel : "), [&] { model_.cmdCancel_Click(); })) QDialog::reject();
}

// Qt calls reject() for Esc and for closing the window, so both take the same path as the Cancel
// button.
void frmNewId::reject() { cmdCancel_Click(); }

void frmNewId::cmdDrop_Click() { run("IDENTIFY/cmdDrop_Click : ", [&] { model_.cmdDrop_Click(); }); }

void frmNewId::cmdMarvex_Click() { run("IDENTIFY/cmdMarvex_Click : ", [&] { model_.cmdMarvex_Click(); }); }

// Finds a box by comparing pointers. sign and box are written only when the result is true;
// otherwise they keep the caller's values.
bool frmNewId::signBoxOf(const QObject* watched, int& sign, int& box) const {
  for (int i = 0; i < IDENTIFY::kSignFrames; ++i) {
    for (int b = 1; b <= IDENTIFY::kBoxes; ++b) {
      if (signs[size_t(i)].txtField[size_t(b)] == watched) {
        sign = i;
        box = b;
        return true;
      }
    }
  }
  return false;
}

// Returning true ends the key there; otherwise it goes on to the control. A key passes the stages
// in order: Ctrl combinations, the code boxes' filter, the notice to the model for sign boxes,
// then Enter in operator mode. Clicks and focus changes are only observed and still reach their
// widget.
bool frmNewId::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & Qt::ControlModifier) && !isModifierKey(key->key())) {
      bool swallowed = false;
      run("IDENTIFY/Form_KeyDown : ", [&] { swallowed = model_.keyDown(keyCodeOf(key->key()), true); });
      if (swallowed && !isEditingCharacter(key)) return true;
    }
    if ((watched == txtMsgId || watched == txtRoute) && isTypedCharacter(key)) {
      const int32_t typed = typedCode(key);
      // 0 refuses the key. A changed code is inserted in place of the typed one: if 97 (a) comes
      // back as 65 (A), A is put at the cursor and the original key is stopped. An unchanged code
      // goes on to the box.
      const int32_t passed = IDENTIFY::codeKeyFilter(typed);
      if (passed == 0) return true;
      if (passed != typed) {
        static_cast<QLineEdit*>(watched)->insert(QString(QChar(char16_t(passed))));
        return true;
      }
    }
    int sign = 0, box = 0;
    // The filter runs before the box handles the key, so the model hears of the key press before
    // the text change that follows from it.
    if (isTypedCharacter(key) && signBoxOf(watched, sign, box))
      trap(QStringLiteral("IDENTIFY/txtField_KeyPress : "), [&] { model_.fieldKeyPress(sign, box); });
    // The operator's texts are one line each: Enter neither breaks one nor
    // presses OK.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && core::state().OskaMode && signBoxOf(watched, sign, box) && box >= 2 && box <= 4) return true;
  }
  // In operator mode a click in a text box enlarges it; leaving the box, below, brings back the
  // normal size.
  if (event->type() == QEvent::MouseButtonRelease && core::state().OskaMode) {
    int sign = 0, box = 0;
    if (signBoxOf(watched, sign, box)) growBox(sign, box, true);
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    const bool in = event->type() == QEvent::FocusIn;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Another window or a menu taking the focus does not leave the box.
    const bool left = !in && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    int sign = 0, box = 0;
    // The model is told when a sign's box gains the focus and when it is really left, but not when
    // a menu or another window takes the focus for a while.
    if (signBoxOf(watched, sign, box) && (in || left)) model_.fieldFocus(sign, in);
    if (left && core::state().OskaMode && signBoxOf(watched, sign, box)) growBox(sign, box, false);
    if (left && watched == txtMsgId) leaveMsgIdBox();
    if (left && watched == txtRoute) leaveRouteBox();
  }
  return QDialog::eventFilter(watched, event);
}

// Applies to boxes 2 to 4; 1 and 5 keep their size. Without grow, the frame and box return to
// their standard heights, which changes nothing for a box that was not enlarged.
void frmNewId::growBox(int sign, int box, bool grow) {
  if (box < 2 || box > 4) return;
  SignControls& c = signs[size_t(sign)];
  const auto px = [this](int twips) { return destlists::twipsToPixels(twips, logicalDpiX()); };
  int boxHeight = 405;
  int frameHeight = IDENTIFY::kFrameHeight;
  if (grow) {
    // Returns before anything is resized: on a sign narrower than 43, box 3 stays at its normal
    // height.
    if (box == 3 && project::SignConfigs()(sign).Width < 43) return;
    frameHeight = 3000;
    // Box 3 starts at 420 twips, so with 2445 it ends at 2865, inside the frame's 3000.
    boxHeight = box == 3 ? 2445 : 2700;
    // Over the frames below it while it is tall.
    c.frSign->raise();
  }
  c.frSign->resize(c.frSign->width(), px(frameHeight));
  QLineEdit* edit = c.txtField[size_t(box)];
  edit->resize(edit->width(), px(boxHeight));
  if (grow) edit->raise();  // over the frame's other boxes
}

namespace IDENTIFY {

// Returns no result: callers read the flags in core::state(). They are set before the window is
// made because its constructor already runs the load, which may fail.
void showNewId(QWidget* parent) {
  // Until OK says otherwise the dialog counts as cancelled, also when its
  // load fails and it never shows.
  core::state().DialogCancelled = true;
  core::state().NewDestinationPending = false;
  frmNewId window(parent);
  if (!window.loaded()) return;
  window.exec();
}

}  // namespace IDENTIFY
