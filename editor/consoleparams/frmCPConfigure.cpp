/*
 * Shows one console profile as a dialog of eight tabs; the settings themselves live in model_, and
 * the controls only mirror them. The constructor creates and connects the controls, loads the
 * model, then sets the captions and copies the model into the window. A user action goes to a
 * model handler, and mostly showModel then rewrites the controls with their signals blocked, so
 * that the rewrite does not pass for another action. The filtered text boxes have two gates:
 * eventFilter for single keys and filterEdit for whole edits. Every way of closing passes through
 * one model call, for OK or for Cancel.
 */
#include "frmCPConfigure.h"

#include "language.h"
#include "uilayout.h"
#include "utils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <type_traits>

using consoleparams::BarState;
using consoleparams::CheckState;
using consoleparams::ChoiceState;
using consoleparams::TextBox;
using consoleparams::TextState;

namespace consoleparams {

// Returns a reference to the one stored function, so assigning to the result replaces the sound
// for the whole program. The default is put in place on the first call.
std::function<void()>& beeper() {
  static std::function<void()> beep = [] { QApplication::beep(); };
  return beep;
}

}  // namespace consoleparams

namespace {

// The design in twips: the tabs at the left, OK and Cancel beside them;
// on a tab, rows of a label and its control.
constexpr int kTabsLeft = 120;
constexpr int kTabsTop = 120;
constexpr int kTabsWidth = 10200;
constexpr int kTabsHeight = 4560;
constexpr int kButtonLeft = kTabsLeft + kTabsWidth + 120;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
// A margin of 120 twips stays at the right and at the bottom: 10440 + 1215 + 120 = 11775 wide, and
// 120 + 4560 + 120 = 4800 high.
constexpr int kInsideWidth = kButtonLeft + kButtonWidth + 120;
constexpr int kInsideHeight = kTabsTop + kTabsHeight + 120;
constexpr int kRowHeight = 315;
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 2160;
constexpr int kControlLeft = 2520;
constexpr int kBarWidth = 255;

// The top of a row, in twips from the top of the tab page. Row 0 is at 240 and row 6 at 2940; with
// controls 315 high, a step of 450 leaves 135 between rows.
constexpr int rowTop(int row) { return 240 + row * 450; }

void beep() {
  // An empty function means silence. Without the test, calling it would throw
  // std::bad_function_call.
  if (consoleparams::beeper()) consoleparams::beeper()();
}

// A key that types a character into a box (the one its key filter sees):
// Enter, Escape, Tab belong to the dialog, Delete and the Ctrl shortcuts
// (the paste among them) to the box.
bool typesCharacter(const QKeyEvent* key) {
  // These keys can carry a control character as their text, so the text test at the end would take
  // them for typing. They have to be sorted out by key code first.
  switch (key->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return false;
    default:
      break;
  }
  // Shift is not tested, so capitals still count as typed characters.
  if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  // Arrow and function keys have no text. Backspace has one (code 8), so it counts as typed and
  // the model is asked about it too.
  return !key->text().isEmpty();
}

// Copies a check state into its box. The handlers hang on clicked, which setChecked does not emit;
// the blocker also silences toggled for anyone who connects to it.
void showCheck(QCheckBox* box, const CheckState& s) {
  const QSignalBlocker block(box);
  box->setChecked(s.checked);
  box->setEnabled(s.enabled);
}

// Copies a choice state into its list. The entries are compared first and refilled only when they
// differ, since this runs after nearly every action for every list on all tabs.
void showChoice(QComboBox* list, const ChoiceState& s) {
  const QSignalBlocker block(list);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
  if (shown != s.items) {
    list->clear();
    list->addItems(s.items);
  }
  // Must follow the refill: adding entries to an empty list selects the first one by itself. An
  // index of -1 leaves the list with nothing selected.
  list->setCurrentIndex(s.index);
  list->setEnabled(s.enabled);
}

// Copies a text state into its box. An unchanged text is not set again, because setText would drop
// the selection and the undo history while the user is typing.
void showText(QLineEdit* box, const TextState& s) {
  const QSignalBlocker block(box);
  if (box->text() != s.text) {
    const int cursor = box->cursorPosition();
    box->setText(s.text);
    // setText puts the cursor at the end, so the old position is restored, cut to the new length:
    // a cursor at 5 goes to 3 when the new text has three characters.
    box->setCursorPosition(std::min<int>(cursor, int(s.text.size())));
  }
  box->setEnabled(s.enabled);
}

// The bars hold the negated value, so that the upper arrow raises it.
void showBar(QScrollBar* bar, const BarState& s) {
  // Unlike the other controls, a bar emits valueChanged for changes made by code too, so without
  // the blocker this copy would call the model again. The range comes before the value because
  // setValue clamps to the range in force. With limits 0 to 10 and value 3, the bar runs from -10
  // to 0 and stands at -3; one step up gives -4, which onBar hands to the model as 4.
  const QSignalBlocker block(bar);
  bar->setRange(-s.maximum, -s.minimum);
  bar->setValue(-s.value);
  bar->setEnabled(s.enabled);
}

}  // namespace

// The order of the steps matters: buildTabs creates the widgets that setCaptions and showModel
// write to without a null check, and showModel needs the state that Form_Load reads. The signals
// are already connected by then, which is harmless to the model only because the show functions
// block them.
frmCPConfigure::frmCPConfigure(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmCPConfigure"));
  setModal(true);
  setFixedSize(consoleparams::twipsToPixels(this, kInsideWidth), consoleparams::twipsToPixels(this, kInsideHeight));
  setFont(consoleparams::designFont());

  tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("tabs"));
  tabs->setGeometry(consoleparams::twipsRect(this, kTabsLeft, kTabsTop, kTabsWidth, kTabsHeight));
  // All eight tabs in one row, none hidden behind scroll arrows.
  tabs->tabBar()->setUsesScrollButtons(false);
  cmdOK = new QPushButton(this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(consoleparams::twipsRect(this, kButtonLeft, 360, kButtonWidth, kButtonHeight));
  // Enter in a one-line box presses this button; eventFilter lets that key through for this
  // purpose.
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(consoleparams::twipsRect(this, kButtonLeft, 840, kButtonWidth, kButtonHeight));
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  buildTabs();

  // The load: the model reads the profile; the window shows it.
  UTILS::CentreForm(this);
  model_.Form_Load();
  setCaptions();
  showModel();
  tabs->setCurrentIndex(0);
}

// Creates the pages and their controls, then connects them. The helper lambdas capture local names
// by reference, so they may be used only inside this call; the lambdas given to connect outlive it
// and therefore hold copies, `this`, or references into model_.
void frmCPConfigure::buildTabs() {
  auto page = [&](const char* name) {
    // Created without a parent: addTab hands the page to the tab widget, which then owns it. The
    // caption stays empty until setCaptions fills it by index, so the order of the page() calls
    // must match tabKeys there.
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    tabs->addTab(w, QString());
    return w;
  };
  // Names a control and sets its rectangle. Left and top are twips within the parent, which is the
  // tab page, or the small holder of the two arrow buttons.
  auto place = [&](QWidget* w, const char* name, int left, int top, int width, int height = kRowHeight) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(consoleparams::twipsRect(this, left, top, width, height));
  };
  auto label = [&](QWidget* p, const char* name, int left, int top, int width = kLabelWidth) {
    auto* l = new QLabel(p);
    place(l, name, left, top, width);
    return l;
  };
  auto check = [&](QWidget* p, const char* name, int left, int top, int width = 3000) {
    auto* c = new QCheckBox(p);
    place(c, name, left, top, width);
    return c;
  };
  auto combo = [&](QWidget* p, const char* name, int left, int top, int width) {
    auto* c = new QComboBox(p);
    place(c, name, left, top, width);
    return c;
  };
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto text = [&](QWidget* p, const char* name, int left, int top, int width, bool fixedPitch = false) {
    auto* t = new QLineEdit(p);
    place(t, name, left, top, width);
    if (fixedPitch) t->setFont(fixed);
    return t;
  };
  auto bar = [&](QWidget* p, const char* name, int left, int top) {
    auto* b = new QScrollBar(Qt::Vertical, p);
    place(b, name, left, top, kBarWidth);
    return b;
  };
  // For numbers that change only through the bar or arrows beside them. The user cannot type here,
  // so these boxes need no edit signal; showModel writes them. txtDestSize is different: it has a
  // bar and can be typed into as well.
  auto readOnly = [&](QWidget* p, const char* name, int left, int top, int width) {
    QLineEdit* t = text(p, name, left, top, width);
    t->setReadOnly(true);
    return t;
  };

  // 0 General.
  QWidget* general = page("general");
  lblType = label(general, "lblType", kLabelLeft, rowTop(0));
  cboType = combo(general, "cboType", kControlLeft, rowTop(0), 2400);
  lblLanguage = label(general, "lblLanguage", kLabelLeft, rowTop(1));
  cboLanguage = combo(general, "cboLanguage", kControlLeft, rowTop(1), 2400);
  lblDriversDisplay = label(general, "lblDriversDisplay", kLabelLeft, rowTop(2));
  cboDriversDisplay = combo(general, "cboDriversDisplay", kControlLeft, rowTop(2), 1200);
  chk2LineDisplay = check(general, "chk2LineDisplay", kLabelLeft, rowTop(3));
  chkRemote = check(general, "chkRemote", kLabelLeft, rowTop(4));
  lblIdent = label(general, "lblIdent", kLabelLeft, rowTop(5));
  txtIdent = text(general, "txtIdent", kControlLeft, rowTop(5), 1200, true);
  lblLockCode = label(general, "lblLockCode", kLabelLeft, rowTop(6));
  txtLockCode = text(general, "txtLockCode", kControlLeft, rowTop(6), 900, true);

  // 1 Advanced.
  QWidget* advanced = page("advanced");
  chkTimedUpdate = check(advanced, "chkTimedUpdate", kLabelLeft, rowTop(0), 2520);
  chkRouteBrowse = check(advanced, "chkRouteBrowse", kLabelLeft, rowTop(1), 2520);
  chkDest = check(advanced, "chkDest", kLabelLeft, rowTop(2), 2520);
  chkInfo = check(advanced, "chkInfo", kLabelLeft, rowTop(3), 2520);
  chkAdvert = check(advanced, "chkAdvert", kLabelLeft, rowTop(4), 2520);
  chkRoute = check(advanced, "chkRoute", kLabelLeft, rowTop(5), 2520);
  constexpr int kRight = 2880;
  lblScrollPage = label(advanced, "lblScrollPage", kRight, rowTop(0), 3600);
  txtScrollTime = readOnly(advanced, "txtScrollTime", kRight, rowTop(1), 900);
  // A holder for the two arrow buttons, so that showModel can enable or disable both at once
  // through parentWidget().
  auto* upDown = new QWidget(advanced);
  place(upDown, "UdScrollTime", kRight + 900, rowTop(1), kBarWidth);
  UdScrollTimeUp = new QToolButton(upDown);
  UdScrollTimeUp->setObjectName(QStringLiteral("UdScrollTimeUp"));
  UdScrollTimeUp->setArrowType(Qt::UpArrow);
  UdScrollTimeUp->setGeometry(0, 0, upDown->width(), upDown->height() / 2);
  UdScrollTimeDown = new QToolButton(upDown);
  UdScrollTimeDown->setObjectName(QStringLiteral("UdScrollTimeDown"));
  UdScrollTimeDown->setArrowType(Qt::DownArrow);
  // The lower button takes what the halving leaves over, so an odd height has no gap: 21 pixels
  // split into 10 and 11.
  UdScrollTimeDown->setGeometry(0, upDown->height() / 2, upDown->width(), upDown->height() - upDown->height() / 2);
  // A held button repeats its clicked signal, and each repeat moves the model by one more step.
  UdScrollTimeUp->setAutoRepeat(true);
  UdScrollTimeDown->setAutoRepeat(true);
  lblScrollPageSecs = label(advanced, "lblScrollPageSecs", kRight + 1260, rowTop(1), 900);
  lblResetSettings = label(advanced, "lblResetSettings", kRight, rowTop(2), 3600);
  cboResetSettings = combo(advanced, "cboResetSettings", kRight, rowTop(3), 1200);
  lblExtensions = label(advanced, "lblExtensions", kRight, rowTop(4), 3600);
  txtExtensions = new QPlainTextEdit(advanced);
  place(txtExtensions, "txtExtensions", kRight, rowTop(5), 3720, 1200);
  txtExtensions->setFont(fixed);
  txtExtensions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves to the next control instead of typing a tab character into the text.
  txtExtensions->setTabChangesFocus(true);

  // 2 Destination.
  QWidget* dest = page("dest2");
  chkRoundTrip = check(dest, "chkRoundTrip", kLabelLeft, rowTop(0));
  chkBrowse = check(dest, "chkBrowse", kLabelLeft, rowTop(1));
  // One of two boxes with the same caption: index 0 is on this page, index 1 on the route page.
  // Both use one handler, which gets the index.
  chkConfirmBrowse[0] = check(dest, "chkConfirmBrowse0", kLabelLeft, rowTop(2));
  lblDestSize = label(dest, "lblDestSize", kLabelLeft, rowTop(3));
  txtDestSize = text(dest, "txtDestSize", kControlLeft, rowTop(3), 600);
  vsbDestSize = bar(dest, "vsbDestSize", kControlLeft + 600, rowTop(3));
  lblBlankCode = label(dest, "lblBlankCode", kLabelLeft, rowTop(4));
  txtBlankCode = text(dest, "txtBlankCode", kControlLeft, rowTop(4), 1200, true);
  lblDest1stPage = label(dest, "lblDest1stPage", kLabelLeft, rowTop(5));
  txtDest1stPage = readOnly(dest, "txtDest1stPage", kControlLeft, rowTop(5), 900);
  vsbDest1stPage = bar(dest, "vsbDest1stPage", kControlLeft + 900, rowTop(5));
  lblDest1stPageSecs = label(dest, "lblDest1stPageSecs", kControlLeft + 1260, rowTop(5), 900);
  lblDestOtherPages = label(dest, "lblDestOtherPages", kLabelLeft, rowTop(6));
  txtDestOtherPages = readOnly(dest, "txtDestOtherPages", kControlLeft, rowTop(6), 900);
  vsbDestOtherPages = bar(dest, "vsbDestOtherPages", kControlLeft + 900, rowTop(6));
  lblDestOtherPagesSecs = label(dest, "lblDestOtherPagesSecs", kControlLeft + 1260, rowTop(6), 900);

  // 3 Route Number.
  QWidget* route = page("route2");
  chkConfirmBrowse[1] = check(route, "chkConfirmBrowse1", kLabelLeft, rowTop(0));
  lblRouteChars = label(route, "lblRouteChars", kLabelLeft, rowTop(1), 4800);
  txtRouteChars = text(route, "txtRouteChars", kLabelLeft, rowTop(2), 5400, true);

  // 4 Information.
  QWidget* info = page("info2");
  chkHideInfos = check(info, "chkHideInfos", kLabelLeft, rowTop(0));
  lblInfoAllPages = label(info, "lblInfoAllPages", kLabelLeft, rowTop(1));
  txtInfoAllPages = readOnly(info, "txtInfoAllPages", kControlLeft, rowTop(1), 900);
  vsbInfoAllPages = bar(info, "vsbInfoAllPages", kControlLeft + 900, rowTop(1));
  lblInfoAllPagesSecs = label(info, "lblInfoAllPagesSecs", kControlLeft + 1260, rowTop(1), 900);

  // 5 Advertising.
  QWidget* advert = page("advert2");
  chkHideAdverts = check(advert, "chkHideAdverts", kLabelLeft, rowTop(0));
  lblNoOfLeds = label(advert, "lblNoOfLeds", kLabelLeft, rowTop(1));
  txtNoOfLeds = readOnly(advert, "txtNoOfLeds", kControlLeft, rowTop(1), 600);
  vsbNoOfLeds = bar(advert, "vsbNoOfLeds", kControlLeft + 600, rowTop(1));

  // 6 Ports: 0 to 2 in the left column, 3 to 5 in the right.
  QWidget* ports = page("ports");
  btnVutakPlusDefaults = new QPushButton(ports);
  place(btnVutakPlusDefaults, "btnVutakPlusDefaults", kLabelLeft, rowTop(0), 2400, 375);
  btnUtakPlusDefaults = new QPushButton(ports);
  place(btnUtakPlusDefaults, "btnUtakPlusDefaults", kLabelLeft + 2520, rowTop(0), 2400, 375);
  for (int i = 0; i < 6; ++i) {
    // i / 3 gives the column and i % 3 the row below the two buttons. Port 4 is in column 1, row
    // 3: its label starts at 240 + 3240 = 3480, its list at 4560, and both have their top at 1590.
    const int left = kLabelLeft + (i / 3) * 3240;
    const int top = rowTop(2 + i % 3);
    const QByteArray l = "lblPort" + QByteArray::number(i);
    const QByteArray c = "cboPort" + QByteArray::number(i);
    lblPort[size_t(i)] = label(ports, l.constData(), left, top, 1020);
    cboPort[size_t(i)] = combo(ports, c.constData(), left + 1080, top, 1920);
  }

  // 7 Signs: the places are set by showModel, by sign page.
  QWidget* signs = page("signs");
  // Eight labels stand for the eight places on the page, while fifteen lists are created, one for
  // each switch. showModel decides which lists are seen and where, so the zeros here are only
  // placeholders.
  for (int i = 0; i < 8; ++i) {
    const QByteArray l = "lblSign" + QByteArray::number(i);
    lblSign[size_t(i)] = label(signs, l.constData(), 0, 0, 1200);
  }
  for (int i = 0; i < 15; ++i) {
    // The name ends in a hexadecimal digit as the codes S0 to SE do: index 10 gives cboSignA,
    // index 14 gives cboSignE.
    const QByteArray c = "cboSign" + QByteArray(1, "0123456789ABCDE"[i]);
    cboSign[size_t(i)] = combo(signs, c.constData(), 0, 0, 1740);
  }
  cmdExtend = new QPushButton(signs);
  place(cmdExtend, "cmdExtend", kLabelLeft, rowTop(5), 1800, 375);

  // The events, each to its handler.
  using M = consoleparams::ConfigureModel;
  // A handler, then the controls as the model has them. A signal's
  // arguments beyond the ones the handler takes are dropped.
  auto after = [this](auto handler) {
    // Wraps a handler so that showModel follows it. The test is made at compile time: clicked
    // passes a bool, which a check box handler takes, while the handler of cmdExtend takes nothing
    // and is called without it. Handler and `this` are captured by value because the wrapper lives
    // as long as the connection.
    return [this, handler](auto&&... args) {
      if constexpr (std::is_invocable_v<decltype(handler), decltype(args)...>) {
        handler(args...);
      } else {
        handler();
      }
      showModel();
    };
  };
  // Connects clicked and not toggled, so that only the user's action reaches the handler and not a
  // setChecked from showCheck.
  auto onCheck = [&](QCheckBox* box, void (M::*handler)(bool)) {
    connect(box, &QCheckBox::clicked, this, after([this, handler](bool on) { (model_.*handler)(on); }));
  };
  // For boxes that share the general check_Click. The member pointer names the state in the model,
  // and it is looked up in model_ at each click.
  auto onPlainCheck = [&](QCheckBox* box, CheckState M::*state) {
    connect(box, &QCheckBox::clicked, this, after([this, state](bool on) { model_.check_Click(model_.*state, on); }));
  };
  // activated comes only from a choice by the user, even when the same entry is picked again. The
  // state is captured by reference, so it must be a member of model_ and never a local or a
  // temporary.
  auto onChoice = [&](QComboBox* list, ChoiceState& state) {
    connect(list, &QComboBox::activated, this, after([this, &state](int i) { model_.choice_Click(state, i); }));
  };
  auto onBar = [&](QScrollBar* b, void (M::*handler)(int)) {
    // Undoes the negation made by showBar, so the model sees its own numbers.
    connect(b, &QScrollBar::valueChanged, this, after([this, handler](int v) { (model_.*handler)(-v); }));
  };
  onCheck(chkInfo, &M::chkInfo_Click);
  onCheck(chkAdvert, &M::chkAdvert_Click);
  onCheck(chkTimedUpdate, &M::chkTimedUpdate_Click);
  onCheck(chkDest, &M::chkDest_Click);
  onCheck(chkRoute, &M::chkRoute_Click);
  onCheck(chkRouteBrowse, &M::chkRouteBrowse_Click);
  onPlainCheck(chk2LineDisplay, &M::chk2LineDisplay);
  onPlainCheck(chkRemote, &M::chkRemote);
  onPlainCheck(chkRoundTrip, &M::chkRoundTrip);
  onPlainCheck(chkBrowse, &M::chkBrowse);
  onPlainCheck(chkHideInfos, &M::chkHideInfos);
  onPlainCheck(chkHideAdverts, &M::chkHideAdverts);
  for (int i = 0; i < 2; ++i) {
    connect(chkConfirmBrowse[size_t(i)], &QCheckBox::clicked, this,
            after([this, i](bool on) { model_.chkConfirmBrowse_Click(i, on); }));
  }
  connect(cboType, &QComboBox::activated, this, after([this](int i) { model_.cboType_Click(i); }));
  onChoice(cboLanguage, model_.cboLanguage);
  onChoice(cboDriversDisplay, model_.cboDriversDisplay);
  onChoice(cboResetSettings, model_.cboResetSettings);
  for (size_t i = 0; i < 6; ++i) onChoice(cboPort[i], model_.cboPort[i]);
  for (size_t i = 0; i < 15; ++i) onChoice(cboSign[i], model_.cboSign[i]);
  onBar(vsbDest1stPage, &M::vsbDest1stPage_Change);
  onBar(vsbDestOtherPages, &M::vsbDestOtherPages_Change);
  onBar(vsbInfoAllPages, &M::vsbInfoAllPages_Change);
  onBar(vsbNoOfLeds, &M::vsbNoOfLeds_Change);
  onBar(vsbDestSize, &M::vsbDestSize_Change);
  // The arrows have no value of their own: each click asks the model for the number one above or
  // one below its current one, and showModel then displays what the model holds.
  connect(UdScrollTimeUp, &QToolButton::clicked, this,
          after([this] { model_.UdScrollTime_Change(model_.UdScrollTime.value + 1); }));
  connect(UdScrollTimeDown, &QToolButton::clicked, this,
          after([this] { model_.UdScrollTime_Change(model_.UdScrollTime.value - 1); }));

  // The boxes whose input the model filters. The event filter sees keys before the box does;
  // textEdited comes afterwards and also covers a paste, which the key check lets through. setText
  // does not emit textEdited, so writing a corrected text does not start the handler again.
  const std::pair<TextBox, QLineEdit*> filtered[] = {{TextBox::Ident, txtIdent},
                                                     {TextBox::LockCode, txtLockCode},
                                                     {TextBox::BlankCode, txtBlankCode},
                                                     {TextBox::RouteChars, txtRouteChars}};
  for (const auto& [box, widget] : filtered) {
    widget->installEventFilter(this);
    connect(widget, &QLineEdit::textEdited, this,
            [this, box = box, widget = widget](const QString& t) { textEdited(box, widget, t); });
  }
  // This box has no filter on keys or edits; the text goes to the model as it was typed.
  connect(txtDestSize, &QLineEdit::textEdited, this,
          after([this](const QString& t) { model_.text_Change(model_.txtDestSize, t); }));
  txtExtensions->installEventFilter(this);
  // The multi-line editor has only textChanged, which setPlainText emits too. extensionsChanged
  // therefore compares the texts itself, and it is connected without the showModel wrapper.
  connect(txtExtensions, &QPlainTextEdit::textChanged, this, [this] { extensionsChanged(); });
  connect(cmdExtend, &QPushButton::clicked, this, after([this] { model_.cmdExtend_Click(); }));
  connect(btnUtakPlusDefaults, &QPushButton::clicked, this, after([this] { model_.btnUtakPlusDefaults_Click(); }));
  connect(btnVutakPlusDefaults, &QPushButton::clicked, this,
          after([this] { model_.btnVutakPlusDefaults_Click(); }));
}

void frmCPConfigure::setCaptions() {
  using LANGUAGE::langStrOLE;
  setWindowTitle(model_.title());
  cmdOK->setText(langStrOLE("ok"));
  cmdCancel->setText(langStrOLE("cancel"));
  // Matched to the pages by index, so a tab added or moved in buildTabs needs the same change
  // here.
  const char* tabKeys[8] = {"general", "advanced", "dest2", "route2", "info2", "advert2", "ports", "signs"};
  for (int i = 0; i < 8; ++i) tabs->setTabText(i, langStrOLE(tabKeys[i]));
  struct LabelText {
    QLabel* label;
    const char* key;
  };
  const LabelText labels[] = {
      {lblType, "type"},           {lblLanguage, "lang2"},          {lblDriversDisplay, "driver"},
      {lblIdent, "ident"},         {lblLockCode, "lockcode"},       {lblScrollPage, "ScrollPageTime"},
      {lblScrollPageSecs, "secs"}, {lblResetSettings, "resetsettings"}, {lblExtensions, "extensions"},
      {lblDestSize, "destsize"},   {lblBlankCode, "blnkcode"},      {lblDest1stPage, "firstpage"},
      {lblDest1stPageSecs, "secs"}, {lblDestOtherPages, "otherpages"}, {lblDestOtherPagesSecs, "secs"},
      {lblRouteChars, "routchars"}, {lblInfoAllPages, "allpages"},  {lblInfoAllPagesSecs, "secs"},
      {lblNoOfLeds, "noofleds"},
  };
  for (const LabelText& l : labels) l.label->setText(langStrOLE(l.key));
  struct ButtonText {
    QAbstractButton* button;
    const char* key;
  };
  const ButtonText buttons[] = {
      {chk2LineDisplay, "twolinedisp"}, {chkRemote, "remote"},          {chkTimedUpdate, "timedupdate"},
      {chkRouteBrowse, "routbrwse"},    {chkDest, "dest2"},             {chkInfo, "info2"},
      {chkAdvert, "advert2"},           {chkRoute, "route2"},           {chkRoundTrip, "rndtrip"},
      {chkBrowse, "browse"},            {chkConfirmBrowse[0], "confbrwse"}, {chkConfirmBrowse[1], "confbrwse"},
      {chkHideInfos, "hideinfos"},      {chkHideAdverts, "hideadvrts"}, {btnVutakPlusDefaults, "vutakplusdefaults"},
      {btnUtakPlusDefaults, "utakplusdefaults"},
  };
  for (const ButtonText& b : buttons) b.button->setText(langStrOLE(b.key));
  const char* portKeys[6] = {"port0", "port1", "port2", "port3", "port4", "port5"};
  for (int i = 0; i < 6; ++i) lblPort[size_t(i)]->setText(langStrOLE(portKeys[i]));

  // The controls without a caption of their own are named by their labels.
  const std::pair<QWidget*, QLabel*> named[] = {
      {cboType, lblType},           {cboLanguage, lblLanguage},         {cboDriversDisplay, lblDriversDisplay},
      {txtIdent, lblIdent},         {txtLockCode, lblLockCode},         {txtScrollTime, lblScrollPage},
      {UdScrollTimeUp, lblScrollPage}, {UdScrollTimeDown, lblScrollPage}, {cboResetSettings, lblResetSettings},
      {txtExtensions, lblExtensions}, {txtDestSize, lblDestSize},       {vsbDestSize, lblDestSize},
      {txtBlankCode, lblBlankCode}, {txtDest1stPage, lblDest1stPage},   {vsbDest1stPage, lblDest1stPage},
      {txtDestOtherPages, lblDestOtherPages}, {vsbDestOtherPages, lblDestOtherPages},
      {txtRouteChars, lblRouteChars}, {txtInfoAllPages, lblInfoAllPages}, {vsbInfoAllPages, lblInfoAllPages},
      {txtNoOfLeds, lblNoOfLeds},   {vsbNoOfLeds, lblNoOfLeds},
  };
  // Reads the captions back from the labels, so it has to run after the loops that set them.
  for (const auto& [w, l] : named) w->setAccessibleName(l->text());
  for (int i = 0; i < 6; ++i) cboPort[size_t(i)]->setAccessibleName(lblPort[size_t(i)]->text());
  for (int i = 0; i < 15; ++i) {
    // The labels beside these lists change with the sign page, so the name is made from the switch
    // digit instead: index 10 is the word for "Switch" followed by "A".
    cboSign[size_t(i)]->setAccessibleName(langStrOLE("Switch") + u' ' + QChar("0123456789ABCDE"[i]));
  }
}

// Copies the whole model into the window, whichever control caused the call, since one action may
// change several states. A new control that shows a model state needs its line here, or it will
// keep an old value.
void frmCPConfigure::showModel() {
  const consoleparams::ConfigureModel& m = model_;
  showChoice(cboType, m.cboType);
  showChoice(cboLanguage, m.cboLanguage);
  showChoice(cboDriversDisplay, m.cboDriversDisplay);
  showCheck(chk2LineDisplay, m.chk2LineDisplay);
  showCheck(chkRemote, m.chkRemote);
  showText(txtIdent, m.txtIdent);
  showText(txtLockCode, m.txtLockCode);
  showCheck(chkTimedUpdate, m.chkTimedUpdate);
  showCheck(chkRouteBrowse, m.chkRouteBrowse);
  showCheck(chkDest, m.chkDest);
  showCheck(chkInfo, m.chkInfo);
  showCheck(chkAdvert, m.chkAdvert);
  showCheck(chkRoute, m.chkRoute);
  showText(txtScrollTime, m.txtScrollTime);
  showChoice(cboResetSettings, m.cboResetSettings);
  // Written only when different, because setPlainText would reset the undo history and move the
  // cursor in a text that is being edited. After a real change the cursor goes to the end.
  if (txtExtensions->toPlainText() != m.txtExtensions.text) {
    const QSignalBlocker block(txtExtensions);
    txtExtensions->setPlainText(m.txtExtensions.text);
    txtExtensions->moveCursor(QTextCursor::End);
  }
  showCheck(chkRoundTrip, m.chkRoundTrip);
  showCheck(chkBrowse, m.chkBrowse);
  showCheck(chkConfirmBrowse[0], m.chkConfirmBrowse[0]);
  showCheck(chkConfirmBrowse[1], m.chkConfirmBrowse[1]);
  showText(txtDestSize, m.txtDestSize);
  showBar(vsbDestSize, m.vsbDestSize);
  showText(txtBlankCode, m.txtBlankCode);
  showText(txtDest1stPage, m.txtDest1stPage);
  showBar(vsbDest1stPage, m.vsbDest1stPage);
  showText(txtDestOtherPages, m.txtDestOtherPages);
  showBar(vsbDestOtherPages, m.vsbDestOtherPages);
  showText(txtRouteChars, m.txtRouteChars);
  showCheck(chkHideInfos, m.chkHideInfos);
  showText(txtInfoAllPages, m.txtInfoAllPages);
  showBar(vsbInfoAllPages, m.vsbInfoAllPages);
  showCheck(chkHideAdverts, m.chkHideAdverts);
  showText(txtNoOfLeds, m.txtNoOfLeds);
  showBar(vsbNoOfLeds, m.vsbNoOfLeds);
  for (size_t i = 0; i < 6; ++i) showChoice(cboPort[i], m.cboPort[i]);
  for (size_t i = 0; i < 15; ++i) showChoice(cboSign[i], m.cboSign[i]);

  // The labels follow their controls.
  lblDest1stPage->setEnabled(m.txtDest1stPage.enabled);
  lblDest1stPageSecs->setEnabled(m.txtDest1stPage.enabled);
  lblDestOtherPages->setEnabled(m.txtDestOtherPages.enabled);
  lblDestOtherPagesSecs->setEnabled(m.txtDestOtherPages.enabled);
  lblBlankCode->setEnabled(m.txtBlankCode.enabled);
  lblDestSize->setEnabled(m.txtDestSize.enabled);
  lblRouteChars->setEnabled(m.txtRouteChars.enabled);
  lblInfoAllPages->setEnabled(m.txtInfoAllPages.enabled);
  lblInfoAllPagesSecs->setEnabled(m.txtInfoAllPages.enabled);
  lblNoOfLeds->setEnabled(m.txtNoOfLeds.enabled);
  // Disabling the holder disables both arrow buttons inside it.
  UdScrollTimeUp->parentWidget()->setEnabled(m.UdScrollTime.enabled);

  // The sign page: the switches at their places, two columns of four.
  auto at = [this](int place, int left, int width) {
    // Places 0 to 3 fill the left column and 4 to 7 the right. Place 5 is column 1, row 1: its
    // label starts at 240 + 3240 = 3480, its list 1260 further at 4740, and both have their top at
    // 690.
    return consoleparams::twipsRect(this, kLabelLeft + (place / 4) * 3240 + left, rowTop(place % 4), width,
                                    kRowHeight);
  };
  for (int i = 0; i < 8; ++i) {
    lblSign[size_t(i)]->setText(m.lblSign[size_t(i)]);
    lblSign[size_t(i)]->setGeometry(at(i, 0, 1200));
  }
  // Only the eighth label can disappear; the other seven stay visible and just change their text.
  lblSign[7]->setVisible(m.lblSign7Shown());
  for (int i = 0; i < 15; ++i) {
    // A negative place means that the switch is not on the sign page being shown. Its list is
    // hidden and keeps its old rectangle, which is set anew once it has a place again.
    const int p = m.signPlace(i);
    cboSign[size_t(i)]->setVisible(p >= 0);
    if (p >= 0) cboSign[size_t(i)]->setGeometry(at(p, 1260, 1740));
  }
  // The caption comes from the model and can change while the dialog is open, so it is set here
  // and not in setCaptions.
  cmdExtend->setText(m.cmdExtendCaption);
}

// Returns null for Extensions, which is a QPlainTextEdit and not a QLineEdit. Callers must rule
// that value out before using the result.
QLineEdit* frmCPConfigure::boxOf(TextBox box) const {
  switch (box) {
    case TextBox::Ident: return txtIdent;
    case TextBox::LockCode: return txtLockCode;
    case TextBox::BlankCode: return txtBlankCode;
    case TextBox::RouteChars: return txtRouteChars;
    case TextBox::Extensions: break;
  }
  return nullptr;
}

void frmCPConfigure::textEdited(TextBox box, QLineEdit* widget, const QString& text) {
  bool refused = false;
  // The filter compares the text before the edit with the text after it. The model must therefore
  // still hold the old text here, and text_Change may come only afterwards.
  const QString taken = model_.filterEdit(box, model_.textOf(box).text, text, &refused);
  if (refused) beep();
  if (taken != text) {
    const QSignalBlocker block(widget);
    // Moves the cursor back by the number of characters dropped: with 8 typed, 6 taken and the
    // cursor at 7, it goes to 5. It is worked out before setText, which moves the cursor to the
    // end.
    const int cursor = widget->cursorPosition() - int(text.size() - taken.size());
    widget->setText(taken);
    widget->setCursorPosition(std::max(0, cursor));
  }
  model_.text_Change(model_.textOf(box), taken);
  showModel();
}

void frmCPConfigure::extensionsChanged() {
  const QString text = txtExtensions->toPlainText();
  const QString before = model_.txtExtensions.text;
  // Stops signals that bring no new text, so the filter and the beep are not run for them.
  if (text == before) return;
  bool refused = false;
  const QString taken = model_.filterEdit(TextBox::Extensions, before, text, &refused);
  if (refused) beep();
  if (taken != text) {
    const QSignalBlocker block(txtExtensions);
    // Taken before setPlainText, which puts the cursor at the start. The result is clamped because
    // QTextCursor does not accept a position outside the text.
    const int cursor = txtExtensions->textCursor().position() - int(text.size() - taken.size());
    txtExtensions->setPlainText(taken);
    QTextCursor c = txtExtensions->textCursor();
    c.setPosition(std::clamp(cursor, 0, int(taken.size())));
    txtExtensions->setTextCursor(c);
  }
  // The editor already shows the taken text, so no showModel follows.
  model_.txtExtensions_Change(taken);
}

bool frmCPConfigure::eventFilter(QObject* watched, QEvent* event) {
  // Stands for txtExtensions unless one of the tests below finds another box; the last test sends
  // objects that are none of the five to the base class.
  TextBox box = TextBox::Extensions;
  if (watched == txtIdent) box = TextBox::Ident;
  else if (watched == txtLockCode) box = TextBox::LockCode;
  else if (watched == txtBlankCode) box = TextBox::BlankCode;
  else if (watched == txtRouteChars) box = TextBox::RouteChars;
  else if (watched != txtExtensions) return QDialog::eventFilter(watched, event);

  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in a one-line box is the dialog's default button.
    if (enter && box != TextBox::Extensions) return QDialog::eventFilter(watched, event);
    // Arrows, Delete and shortcuts such as Ctrl+V go on without a question to the model. Text
    // changed that way is checked later, in textEdited or extensionsChanged.
    if (!enter && !typesCharacter(key)) return QDialog::eventFilter(watched, event);
    // The model gets character codes: 13 for Enter, 8 for Backspace, otherwise the first character
    // of the key's text. That text is not empty here, because typesCharacter has just tested it.
    const char16_t code = enter ? char16_t(13) : key->key() == Qt::Key_Backspace ? char16_t(8) : key->text().at(0).unicode();
    const std::optional<QChar> taken = model_.keyPress(box, code);
    if (!taken) {
      beep();
      // Returning true swallows the key, so a refused character does not reach the box at all.
      return true;
    }
    // The model may answer with another character than the one typed. A one-line box then gets
    // that one at the cursor, in place of any selection, and the key itself is swallowed. In
    // txtExtensions an accepted key goes in as it was typed.
    if (*taken != key->text().at(0) && box != TextBox::Extensions) {
      boxOf(box)->insert(QString(*taken));
      return true;
    }
    // Accepted unchanged: the box handles the key itself, and its change signal then carries the
    // new text to the model.
    return false;
  }
  // Only these two boxes have work to do when they lose the focus. showModel displays the outcome,
  // and the event still goes on below, so that the box handles its own loss of focus.
  if (event->type() == QEvent::FocusOut && (box == TextBox::BlankCode || box == TextBox::LockCode)) {
    model_.LostFocus(box);
    showModel();
  }
  return QDialog::eventFilter(watched, event);
}

// The model finishes first, while the dialog is still open; then closing_ is set and the dialog
// closes as accepted.
void frmCPConfigure::cmdOK_Click() {
  model_.cmdOK_Click();
  closing_ = true;
  accept();
}

void frmCPConfigure::cmdCancel_Click() {
  model_.cmdCancel_Click();
  closing_ = true;
  // Calls the base version by name. A plain reject() would go through the override below.
  QDialog::reject();
}

// Qt calls this for Escape and for the close button of the title bar, so both get the same model
// step as the Cancel button. Once closing_ is set, a further call only closes the dialog and does
// not run the model's cancel a second time.
void frmCPConfigure::reject() {
  if (closing_) {
    QDialog::reject();
    return;
  }
  cmdCancel_Click();
}

namespace consoleparams {

// Returns only when the dialog is closed. The result of exec() is not used; callers find the
// outcome in ProfileAccepted of consoleState().
void showConfigureDialog(QWidget* parent) {
  frmCPConfigure dialog(parent);
  dialog.exec();
}

}  // namespace consoleparams
