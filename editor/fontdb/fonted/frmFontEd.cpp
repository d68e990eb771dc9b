/*
 * Draws the font editor's window and turns mouse, keyboard, menu and button events into calls on
 * `editor`, which holds the state being shown. Commands mostly go through withRefresh, which runs
 * them under an error trap and then lets showState copy the editor's values into the controls.
 * While showState works, showing_ is set, so that the signals it causes are not taken for user
 * input. The editor calls back through editor.view and other windows through fontEditorWindows();
 * the constructor fills both and the destructor empties them.
 */
#include "frmFontEd.h"

#include "codepage.h"
#include "jetbridge.h"
#include "fontedhooks.h"
#include "frmFParamEd.h"
#include "frmNewFont.h"
#include "language.h"
#include "state.h"
#include "utils.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

using LANGUAGE::langStrOLE;
using fontdb::FontEditor;
using fontdb::fontState;

namespace {

const QColor kGround(128, 128, 128);
const QColor kLit(255, 255, 0);
const QColor kUnlit(0, 0, 0);

// Packs the held buttons into bits: left 1, right 2, middle 4, so left and right together give 3.
// It reads buttons() because button() names no button during a move.
int buttonsOf(const QMouseEvent* e) {
  int b = 0;
  if (e->buttons() & Qt::LeftButton) b |= 1;
  if (e->buttons() & Qt::RightButton) b |= 2;
  if (e->buttons() & Qt::MiddleButton) b |= 4;
  return b;
}

// Shift counts 1, Control 2 and Alt 4, so Control with Shift gives 3.
int shiftOf(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

// The ANSI code of a typed text of one character; -1 when it has none.
int32_t ansiCode(const QString& text) {
  // Two units are let through because one character may be a surrogate pair. The test on the bytes
  // below then refuses whatever does not come out as exactly one byte.
  if (text.size() != 1 && text.size() != 2) return -1;
  const std::optional<std::string> bytes = codepage::fromUnicodeExact(text.toStdU16String());
  if (!bytes || bytes->size() != 1) return -1;
  // The unsigned cast keeps codes 128 to 255 positive: byte 0xE9 gives 233, where a signed char
  // would give -23 and look like "no code" to the callers.
  return static_cast<unsigned char>((*bytes)[0]);
}

// Only the low byte of `code` counts. The view is built with an explicit length, so a zero byte
// would still be passed as one character.
QString ansiText(int32_t code) {
  const char c = static_cast<char>(code);
  return QString::fromStdU16String(codepage::toUnicode(std::string_view(&c, 1)));
}

// The one window opened by showModeless. The QPointer turns null by itself when that window is
// deleted, so no dangling pointer is left behind.
QPointer<frmFontEd>& modelessWindow() {
  static QPointer<frmFontEd> window;
  return window;
}

}  // namespace

// --- The pad

FontPad::FontPad(FontEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setCursor(Qt::CrossCursor);
  // Qt does not clear the background of such a widget, so paintEvent has to fill the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(QStringLiteral("Character"));
}

// Turns a pixel into a 1-based column and row. With pitch 10, x = 1 to 10 is column 1 and x = 11
// is column 2. Division truncates toward zero, so x = 0 would also land in column 1; the extra
// subtraction makes it 0. The result is not limited to the font's size.
QPoint FontPad::dotAt(const QPoint& p) const {
  return QPoint((p.x() - 1) / pitch + 1 - (p.x() < 1 ? 1 : 0), (p.y() - 1) / pitch + 1 - (p.y() < 1 ? 1 : 0));
}

// The way back from dotAt: with pitch 10, column 3 has its centre at 1 + 20 + 5 = 26, and
// dotAt(26) gives 25 / 10 + 1 = 3.
QPoint FontPad::centreOf(int column, int row) const {
  return QPoint(1 + (column - 1) * pitch + pitch / 2, 1 + (row - 1) * pitch + pitch / 2);
}

void FontPad::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kGround);
  if (!editor_.FontReady) return;
  painter.setPen(QPen(Qt::black, 1));
  for (int c = 1; c <= editor_.padColumns(); ++c)
    for (int r = 1; r <= editor_.padRows(); ++r) {
      painter.setBrush(editor_.dot(c, r) ? kLit : kUnlit);
      // The cells start at pixel 1 and repeat every `pitch` pixels. dotAt and centreOf count from
      // the same origin, so the three must change together.
      painter.drawEllipse(QRect(1 + (c - 1) * pitch, 1 + (r - 1) * pitch, pitch - 1, pitch - 1));
    }
}

void FontPad::mousePressEvent(QMouseEvent* e) {
  const QPoint d = dotAt(e->position().toPoint());
  // trapped gives false after a failure. PadDrawing is then cleared, so that a failed press does
  // not leave a stroke open.
  if (!core::trapped(QStringLiteral("FONTEDIT/MouseDown : "),
                     [&] { editor_.padDown(buttonsOf(e), shiftOf(e->modifiers()), d.x(), d.y()); }))
    editor_.PadDrawing = false;
}

void FontPad::mouseMoveEvent(QMouseEvent* e) {
  // A pressed widget keeps receiving moves after the pointer has left it, so the column and row
  // can be below 1 or beyond the font.
  const QPoint d = dotAt(e->position().toPoint());
  if (!core::trapped(QStringLiteral("FONTEDIT/MoseMove : "), [&] { editor_.padMove(buttonsOf(e), d.x(), d.y()); }))
    editor_.PadDrawing = false;
}

void FontPad::mouseReleaseEvent(QMouseEvent*) { editor_.padUp(); }

// --- The window

frmFontEd::frmFontEd(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(langStrOLE("fonted"));

  lstFonts = new QListWidget(this);
  lstFonts->setAccessibleName(QStringLiteral("Fonts"));
  frCurrentFont = new QGroupBox(langStrOLE("currentfont"), this);
  lblCurrSel = new QLabel(langStrOLE("nothing"), frCurrentFont);
  frCharCode = new QGroupBox(langStrOLE("charcode"), this);
  tbCharCode = new QLineEdit(frCharCode);
  tbCharCode->setAccessibleName(langStrOLE("charcode"));
  tbCharCode->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
  lblCharacter = new QLabel(frCharCode);
  lblCharacter->setAccessibleName(QStringLiteral("Character"));
  lblCharacter->setAutoFillBackground(true);
  lblCharacter->setAlignment(Qt::AlignCenter);
  lblCharacter->setTextFormat(Qt::PlainText);
  {
    QPalette white = lblCharacter->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    lblCharacter->setPalette(white);
  }
  lblCharacter->setFont(QFont(QStringLiteral("Arial"), 20, QFont::Bold));
  txtUni = new QLineEdit(frCharCode);
  txtUni->setAccessibleName(QStringLiteral("Unicode"));
  txtUni->setFont(QFont(QStringLiteral("Tahoma"), 20));
  scrCharCode = new QScrollBar(Qt::Horizontal, this);
  scrCharCode->setAccessibleName(langStrOLE("charcode"));
  cmbPlane = new QComboBox(this);
  cmbPlane->setAccessibleName(QStringLiteral("Unicode Plane"));
  for (int p = 0; p <= 16; ++p) cmbPlane->addItem(QStringLiteral("Unicode Plane ") + QString::number(p));
  txtSurPairH = new QLineEdit(this);
  txtSurPairL = new QLineEdit(this);
  txtSurPairH->setAccessibleName(QStringLiteral("High surrogate"));
  txtSurPairL->setAccessibleName(QStringLiteral("Low surrogate"));
  for (QLineEdit* e : {txtSurPairH, txtSurPairL}) {
    e->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    e->setReadOnly(true);
    e->hide();
  }
  fraCharSel = new QWidget(this);
  for (int i = 0; i < 224; ++i) {
    cmdCharSel[i] = new QPushButton(fraCharSel);
    // In a dialog an auto-default button is pressed by Enter. That is turned off here and for Save
    // and OK, and NoFocus lets a click leave the keyboard focus where it is.
    cmdCharSel[i]->setAutoDefault(false);
    cmdCharSel[i]->setFocusPolicy(Qt::NoFocus);
    // Some codes have no visible character: the button is named by its code.
    cmdCharSel[i]->setAccessibleName(QString::number(32 + i));
    // The editor gets the button's index, not the code: the button of code 65 passes 33.
    connect(cmdCharSel[i], &QPushButton::clicked, this, [this, i] { withRefresh([this, i] { editor.charButton(i); }); });
  }
  cmdCharSel[0]->setAccessibleName(langStrOLE("parameters"));
  pctChar = new FontPad(editor, this);
  cmdSave = new QPushButton(langStrOLE("save"), this);
  cmdDone = new QPushButton(langStrOLE("ok"), this);
  cmdSave->setAutoDefault(false);
  cmdDone->setAutoDefault(false);
  connect(cmdSave, &QPushButton::clicked, this,
          [this] { withRefresh([this] { editor.save(); }, QStringLiteral("FONTEDIT/cmdSave : ")); });
  connect(cmdDone, &QPushButton::clicked, this, &frmFontEd::done);
  buildMenus();

  // Clearing or refilling the list in showState also emits this signal, hence the test of
  // showing_. The row is -1 when nothing is current.
  connect(lstFonts, &QListWidget::currentRowChanged, this, [this](int row) {
    if (showing_ || row < 0) return;
    withRefresh([this, row] { editor.selectFont(row); }, QStringLiteral("FONTEDIT/lstFonts_Click : "));
  });
  connect(scrCharCode, &QScrollBar::valueChanged, this, [this](int v) {
    if (showing_) return;
    withRefresh([this, v] { editor.setScrollValue(v); }, QStringLiteral("FONTEDIT/scrCharCode_Change : "));
  });
  // activated comes only from a choice by the user, not from setCurrentIndex in showState, so no
  // test of showing_ is needed.
  connect(cmbPlane, &QComboBox::activated, this, [this](int p) { withRefresh([this, p] { editor.setPlane(p); }); });
  connect(txtUni, &QLineEdit::textEdited, this, [this](QString t) {
    // A box of one character: what is typed takes the place of what it held.
    const int keep = t.size() >= 2 && t[t.size() - 1].isLowSurrogate() && t[t.size() - 2].isHighSurrogate() ? 2 : 1;
    // With "A" in the box, typing B makes "AB" and leaves "B". A surrogate pair at the end counts
    // as one character, so it is never cut in half. setText does not emit textEdited, so this does
    // not call itself.
    if (t.size() > keep) {
      t = t.right(keep);
      txtUni->setText(t);
    }
    withRefresh([this, t] { editor.uniBoxChanged(t); });
  });
  // The editor keeps the caret because showState rewrites the box after each command and has to
  // put the caret back.
  connect(tbCharCode, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
    if (!showing_) editor.caret = now;
  });
  // Typed characters are taken by eventFilter before they reach the box; this catches edits that
  // do get there, such as a paste from its context menu.
  connect(tbCharCode, &QLineEdit::textEdited, this, [this](const QString& t) { editor.codeText = t; });

  // Puts the filter on the children that exist now, at every depth. A control created later would
  // need its own installEventFilter to take part in the key handling.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  installEventFilter(this);

  editor.view.refresh = [this] { showState(); };
  editor.view.setupPad = [this] { setupPad(); };
  editor.view.beep = [] { QApplication::beep(); };
  editor.view.showNewFont = [this] { frmNewFont::showDialog(this); };
  editor.view.showParams = [this] { frmFParamEd::showDialog(this); };
  fontdb::fontEditorWindows().stepFont = [this](int16_t step) {
    // withRefresh runs the command before it returns, so capturing the local by reference is
    // sound. If the step fails, `done` stays false and the caller sees no step.
    bool done = false;
    withRefresh([&] { done = editor.stepFont(step); });
    return done;
  };
  // The printing, bitmap and preview windows work on the editor's current
  // character through these.
  fontdb::FontEditorWindows& hooks = fontdb::fontEditorWindows();
  hooks.scrollValue = [this] { return int16_t(editor.scrValue); };
  hooks.setScrollValue = [this](int16_t v) { withRefresh([&] { editor.setScrollValue(v); }); };
  hooks.fontReady = [this] { return editor.FontReady; };
  hooks.showChar = [this] { withRefresh([&] { editor.showChar(); }); };

  layOut();
  editor.load();
  showState();
}

// The hooks outlive this window and their lambdas hold `this`, so they must be emptied here. A
// hook set in the constructor but not cleared here would call into a destroyed window.
frmFontEd::~frmFontEd() {
  fontdb::FontEditorWindows& hooks = fontdb::fontEditorWindows();
  hooks.stepFont = nullptr;
  hooks.scrollValue = nullptr;
  hooks.setScrollValue = nullptr;
  hooks.fontReady = nullptr;
  hooks.showChar = nullptr;
  editor.view = {};
}

frmFontEd* frmFontEd::showModeless(QWidget* parent) {
  QPointer<frmFontEd>& window = modelessWindow();
  if (!window) {
    // The parent matters only on the call that creates the window; later calls bring the existing
    // one to the front.
    window = new frmFontEd(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window.data();
}

void frmFontEd::showModal(QWidget* parent) {
  // The two share one working copy: the editor beside the main window
  // closes first, asking about its unsaved dots; its Cancel opens nothing.
  if (QPointer<frmFontEd> open = modelessWindow(); open && open->isVisible()) {
    if (!open->editor.done()) return;
    // Hidden rather than closed, since closeEvent on a visible window would call editor.done() a
    // second time.
    open->hide();
    open->deleteLater();
    // deleteLater destroys the window only later, so the pointer is cleared now; otherwise
    // showModeless could hand out a window about to vanish.
    modelessWindow() = nullptr;
  }
  frmFontEd window(parent);
  window.exec();
}

void frmFontEd::buildMenus() {
  menuBar = new QMenuBar(this);
  // Makes one menu item whose command runs through withRefresh. The object name is read when the
  // item is triggered, not here, because the names are given at the end of buildMenus. A failure
  // in Save is thus reported with "FONTEDIT/mnuSave : ".
  auto add = [this](QMenu* menu, const QString& caption, const std::function<void()>& command,
                    const QKeySequence& keys = {}) {
    QAction* a = menu->addAction(caption);
    if (!keys.isEmpty()) a->setShortcut(keys);
    connect(a, &QAction::triggered, this, [this, a, command] {
      withRefresh(command, QStringLiteral("FONTEDIT/") + a->objectName() + QStringLiteral(" : "));
    });
    return a;
  };
  // Keeps the member pointer and looks the function up at each click, so a function installed
  // after the menus were built is found, and an empty one does nothing.
  auto hook = [](std::function<void()> fontdb::FontEditorWindows::*member) {
    return [member] {
      const std::function<void()>& f = fontdb::fontEditorWindows().*member;
      if (f) f();
    };
  };
  QMenu* file = menuBar->addMenu(langStrOLE("file"));
  mnuNewFont = add(file, langStrOLE("newfont"), [this] { editor.newFont(); });
  mnuSave = add(file, langStrOLE("save"), [this] { editor.save(); });
  mnuSaveAs = add(file, langStrOLE("saveas1"), [this] { editor.saveAs(); });
  mnuPrintSetup = add(file, langStrOLE("printset1"), hook(&fontdb::FontEditorWindows::mnuPrintSetup_Click));
  mnuPrint = add(file, langStrOLE("print"), hook(&fontdb::FontEditorWindows::mnuPrint_Click), QKeySequence(Qt::CTRL | Qt::Key_P));
  // Made without `add`, so it goes straight to done() and no refresh follows the closing of the
  // window.
  mnuClose = file->addAction(langStrOLE("exit"));
  mnuClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(mnuClose, &QAction::triggered, this, &frmFontEd::done);

  QMenu* chr = menuBar->addMenu(langStrOLE("char"));
  auto tool = [this](FontEditor::Tool t) { return [this, t] { editor.tool(t); }; };
  mnuCopy = add(chr, langStrOLE("copy"), tool(FontEditor::Tool::Copy), QKeySequence(Qt::CTRL | Qt::Key_C));
  mnuPaste = add(chr, langStrOLE("paste"), tool(FontEditor::Tool::Paste), QKeySequence(Qt::CTRL | Qt::Key_V));
  mnuMirror = add(chr, langStrOLE("mirror"), tool(FontEditor::Tool::Mirror), QKeySequence(Qt::CTRL | Qt::Key_M));
  mnuInvert = add(chr, langStrOLE("invert1"), tool(FontEditor::Tool::Invert), QKeySequence(Qt::CTRL | Qt::Key_I));
  mnuShiftUp = add(chr, langStrOLE("shiftu"), tool(FontEditor::Tool::ShiftUp), QKeySequence(Qt::CTRL | Qt::Key_U));
  mnuShiftDown = add(chr, langStrOLE("shiftd"), tool(FontEditor::Tool::ShiftDown), QKeySequence(Qt::CTRL | Qt::Key_D));
  mnuShiftLeft = add(chr, langStrOLE("shiftl"), tool(FontEditor::Tool::ShiftLeft), QKeySequence(Qt::CTRL | Qt::Key_L));
  mnuShiftRight = add(chr, langStrOLE("shiftr"), tool(FontEditor::Tool::ShiftRight), QKeySequence(Qt::CTRL | Qt::Key_R));
  mnuImportBmp = add(chr, langStrOLE("importbmp"), hook(&fontdb::FontEditorWindows::mnuImportBmp_Click));
  mnuExportBmp = add(chr, langStrOLE("exportbmp"), hook(&fontdb::FontEditorWindows::mnuExportBmp_Click));

  QMenu* font = menuBar->addMenu(langStrOLE("font"));
  mnuParams = add(font, langStrOLE("parameters"), [this] { editor.params(); });
  mnuRemove = add(font, langStrOLE("remove"), [this] { editor.remove(); });
  mnuExport = add(font, langStrOLE("export"), [this] { editor.exportFont(); });
  QMenu* import = font->addMenu(langStrOLE("import"));
  mnuCorFont = add(import, langStrOLE("corvanefont"), [this] { editor.importCorvane(); });
  mnuWinFont = add(import, langStrOLE("windowsfont"), [this] { editor.windowsFont(); });
  mnuPreview = add(font, langStrOLE("preview1"), hook(&fontdb::FontEditorWindows::mnuPreview_Click));
  mnuCompare = add(font, langStrOLE("multifont"), [this] { editor.compare(); });
  mnuTranslate = add(font, langStrOLE("translate"), [] {});
  mnuRemap = add(font, langStrOLE("remap"), [] {});
  mnuEditMap = add(font, langStrOLE("editmap"), [] {});
  for (QAction* a : {mnuTranslate, mnuRemap, mnuEditMap}) a->setEnabled(false);
  mnuFontUp = add(font, langStrOLE("shiftfontup"), [this] { editor.fontShift(true); });
  mnuFontDown = add(font, langStrOLE("shiftfontdown"), [this] { editor.fontShift(false); });
  // The menu items' names, also the place texts of their failure reports.
  const std::pair<QAction*, const char*> names[] = {
      {mnuNewFont, "mnuNewFont"},     {mnuSave, "mnuSave"},         {mnuSaveAs, "mnuSaveAs"},
      {mnuPrintSetup, "mnuPrintSetup"}, {mnuPrint, "mnuPrint"},     {mnuClose, "mnuClose"},
      {mnuCopy, "mnuCopy"},           {mnuPaste, "mnuPaste"},       {mnuMirror, "mnuMirror"},
      {mnuInvert, "mnuInvert"},       {mnuShiftUp, "mnuShiftUp"},   {mnuShiftDown, "mnuShiftDown"},
      {mnuShiftLeft, "mnuShiftLeft"}, {mnuShiftRight, "mnuShiftRight"}, {mnuImportBmp, "mnuImportBmp"},
      {mnuExportBmp, "mnuExportBmp"}, {mnuParams, "mnuParams"},     {mnuRemove, "mnuRemove"},
      {mnuExport, "mnuExport"},       {mnuCorFont, "mnuCorFont"},   {mnuWinFont, "mnuWinFont"},
      {mnuPreview, "mnuPreview"},     {mnuCompare, "mnuCompare"},   {mnuTranslate, "mnuTranslate"},
      {mnuRemap, "mnuRemap"},         {mnuEditMap, "mnuEditMap"},   {mnuFontUp, "mnuFontUp"},
      {mnuFontDown, "mnuFontDown"}};
  // A new item needs an entry in this table, or its failure reports would lack a name.
  for (const auto& [action, name] : names) action->setObjectName(QString::fromLatin1(name));
}

// Places everything by hand in a window of fixed size taken from the screen. On a screen 1920
// wide, W is 1900 and the font list starts at 1425 - 180 = 1245; the pad gets the space to its
// left.
void frmFontEd::layOut() {
  const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->geometry();
  const int W = int(screen.width() * 0.99);
  const int H = int(screen.height() * 0.997);
  setFixedSize(W, H);
  const int top = menuBar->sizeHint().height() + 6;
  menuBar->setGeometry(0, 0, W, menuBar->sizeHint().height());
  const int listWidth = 180;
  const int listLeft = int(0.75 * W) - listWidth;
  lstFonts->setGeometry(listLeft, top, listWidth, 80);
  frCurrentFont->setGeometry(listLeft + 183, top, std::min(200, W - listLeft - 190), 50);
  lblCurrSel->setGeometry(8, 20, frCurrentFont->width() - 16, 24);
  frCharCode->setGeometry(listLeft, top + 90, 190, 110);
  tbCharCode->setGeometry(8, 20, 90, 33);
  lblCharacter->setGeometry(104, 20, 78, 37);
  txtUni->setGeometry(8, 62, 90, 40);
  cmbPlane->setGeometry(listLeft, top + 205, 190, 24);
  txtSurPairH->setGeometry(listLeft, top + 235, 90, 30);
  txtSurPairL->setGeometry(listLeft + 100, top + 235, 90, 30);
  scrCharCode->setGeometry(listLeft + 33, top + 210, 160, 17);
  cmdSave->setGeometry(listLeft + 200, top + 100, 100, 28);
  cmdDone->setGeometry(listLeft + 200, top + 136, 100, 28);
  const int selWidth = screen.width() / 3;
  const int selHeight = int(screen.height() / 1.75);
  // The upper limit on y keeps the button field's bottom edge inside the window on low screens,
  // and the width is cut at the right edge.
  fraCharSel->setGeometry(listLeft, std::min(top + 240, H - selHeight - 4), std::min(selWidth, W - listLeft - 2),
                          selHeight);
  const int h = fraCharSel->height() / 14;
  // Kept as a fraction so that rounding does not add up. With a width of 650 it is 40.625, and the
  // first columns run from 0 to 40 and from 40 to 81, meeting without gaps.
  const double bw = fraCharSel->width() / 16.0;
  for (int i = 0; i < 224; ++i) {
    // Sixteen codes to a row: code 65 is i = 33, so row 2, column 1.
    const int row = i / 16, col = i % 16;
    cmdCharSel[i]->setGeometry(int(col * bw), row * h, int((col + 1) * bw) - int(col * bw), h);
    cmdCharSel[i]->setFont(QFont(QStringLiteral("Arial"), 10));
  }
  txtUni->hide();
  cmbPlane->hide();
}

void frmFontEd::doubleByteLayout() {
  // Kept while the window is open, whatever font is chosen later.
  if (wideLayout_) return;
  // Also stops showState from relabelling the character buttons, which are hidden from here on.
  wideLayout_ = true;
  fraCharSel->hide();
  const QRect list = lstFonts->geometry();
  lstFonts->setGeometry(list.x(), list.y(), list.width(), int(list.height() * 2.5));
  // Each control is placed from the bottom edge of the one above it, so the order of these calls
  // must be kept.
  const int below = lstFonts->geometry().bottom() + 10;
  frCurrentFont->setGeometry(list.x(), below, list.width(), 50);
  frCharCode->move(list.x(), below + 60);
  cmbPlane->move(list.x(), frCharCode->geometry().bottom() + 6);
  txtSurPairH->move(list.x(), cmbPlane->geometry().bottom() + 6);
  // right() is the last pixel inside the frame, hence the + 1: a frame from 100 to 289 puts a box
  // 90 wide at 200, so that both end at 289.
  txtSurPairL->move(frCharCode->geometry().right() - txtSurPairL->width() + 1, cmbPlane->geometry().bottom() + 6);
  scrCharCode->setGeometry(list.x(), txtSurPairH->geometry().bottom() + 10, 200, 33);
}

void frmFontEd::setupPad() {
  const fontdb::FontRecord& f = fontState().CurrentFont;
  // Guards the divisions below against a font without a size.
  if (f.FWidth <= 0 || f.FHeight <= 0) return;
  const int padHeight = int(0.85 * height());
  const int padWidth = int(0.7077922 * height());
  // The largest whole pitch that fits both ways. In a window 1000 high, a font 12 wide and 16 high
  // gets min(850 / 16, 707 / 12) = min(53, 58) = 53. The lower limit of 1 keeps dotAt from
  // dividing by zero.
  const int p = std::max(1, std::min(padHeight / f.FHeight, padWidth / f.FWidth));
  pctChar->pitch = p;
  const int w = p * f.FWidth + 2;
  const int h = p * f.FHeight + 2;
  // Centres the pad in the space left of the font list, but never starts it left of the window.
  const int left = std::max(0, lstFonts->x() / 2 - w / 2);
  pctChar->setGeometry(left, menuBar->height() + 6, w, h);
  pctChar->update();
  if (editor.isPaged()) doubleByteLayout();
}

void frmFontEd::buttonScript() {
  const QString name = fontState().CurrentFont.Name;
  QString family = QStringLiteral("Arial");
  int size = 10;
  if (LANGUAGE::isArabicFontName(name)) {
    family = QStringLiteral("CorArab1");
    size = 17;
  } else if (LANGUAGE::isHebrewFontName(name)) {
    family = QStringLiteral("Levenim MT");
    size = 14;
  }
  const QString key = family + QString::number(size);
  // showState comes here on each refresh; the labels are redone only when the font family or size
  // has changed.
  if (key == buttonsFor_) return;
  buttonsFor_ = key;
  for (int i = 1; i < 224; ++i) {
    cmdCharSel[i]->setFont(QFont(family, size));
    // Index 6 is code 38, the ampersand. A button takes a single one as the mark of a shortcut
    // key, so it is doubled to be seen.
    cmdCharSel[i]->setText(i == 6 ? QStringLiteral("&&") : ansiText(32 + i));
  }
  cmdCharSel[0]->setText(QString());
}

// Copies the editor's state into the controls and changes nothing in the editor.
void frmFontEd::showState() {
  showing_ = true;
  const FontEditor& e = editor;
  // The list is refilled only when a name differs. This code can run from inside the list's own
  // selection signal, and refilling each time would also lose its scroll position.
  if (lstFonts->count() != e.fonts.size() || [&] {
        for (int i = 0; i < e.fonts.size(); ++i)
          if (lstFonts->item(i)->text() != e.fonts[i]) return true;
        return false;
      }()) {
    lstFonts->clear();
    lstFonts->addItems(e.fonts);
  }
  lstFonts->setCurrentRow(e.selected);
  if (e.selected < 0) lstFonts->clearSelection();
  lblCurrSel->setText(e.FontReady ? fontState().CurrentFont.Name : langStrOLE("nothing"));
  tbCharCode->setText(e.codeText);
  // setText has moved the caret to the end, so it is set afterwards. That move emits
  // cursorPositionChanged; without showing_ the handler would overwrite e.caret before it is read
  // here.
  tbCharCode->setCursorPosition(e.caret);
  lblCharacter->setText(e.label);
  // While the user is in this box its text is left alone, so a refresh does not disturb what is
  // being typed.
  if (txtUni->text() != e.uniText && !txtUni->hasFocus()) txtUni->setText(e.uniText);
  // The range comes before the value, which the scroll bar would otherwise clip to the old range.
  // A maximum below the minimum is raised to it.
  scrCharCode->setRange(e.scrMin, std::max(e.scrMin, e.scrMax));
  scrCharCode->setValue(e.scrValue);
  scrCharCode->setPageStep(16);
  const bool unicode = e.FontReady && e.isUnicode();
  txtUni->setVisible(unicode);
  cmbPlane->setVisible(unicode);
  cmbPlane->setCurrentIndex(e.plane);
  txtSurPairH->setVisible(unicode && e.plane > 0);
  txtSurPairL->setVisible(unicode && e.plane > 0);
  txtSurPairH->setText(e.surPairH);
  txtSurPairL->setText(e.surPairL);
  if (!wideLayout_) buttonScript();
  if (e.FontReady) {
    const QString& name = fontState().CurrentFont.Name;
    // Starts from the label's present font, so the point size set in the constructor stays and
    // only family and weight change.
    QFont f = lblCharacter->font();
    f.setBold(true);
    if (LANGUAGE::isArabicFontName(name)) {
      f.setFamily(QStringLiteral("CorArab1"));
    } else if (LANGUAGE::isHebrewFontName(name)) {
      f.setFamily(QStringLiteral("Levenim MT"));
    } else if (e.isDoubleByte()) {
      // The first installed Hong Kong character set font, else Arial; not bold.
      QString family = QStringLiteral("Arial");
      for (const QString& installed : QFontDatabase::families())
        if (installed.contains(QStringLiteral("_HKSC"), Qt::CaseInsensitive) && !installed.startsWith(u'@')) {
          family = installed;
          break;
        }
      f.setFamily(family);
      f.setBold(false);
    } else {
      f.setFamily(core::state().DefaultTTFont);
    }
    if (f != lblCharacter->font()) lblCharacter->setFont(f);
  }
  for (QAction* a : {mnuSave, mnuSaveAs}) a->setEnabled(e.FontReady);
  cmdSave->setEnabled(e.FontReady);
  pctChar->setVisible(e.FontReady);
  pctChar->update();
  showing_ = false;
}

// Runs a command and then the refresh in two separate traps, so the controls follow the editor's
// state even when the command failed halfway.
void frmFontEd::withRefresh(const std::function<void()>& command, const QString& place) {
  // A failure the steps below do not trap themselves is reported here.
  core::trapped(place, command);
  core::trapped(QStringLiteral("FONTEDIT/ShowChar : "), [this] { showState(); });
}

void frmFontEd::done() {
  // False means the user cancelled, and the window stays open.
  if (!editor.done()) return;
  QDialog::accept();
  // accept has hidden the window by now, so a close event passes the isVisible test in closeEvent
  // without asking again. For the window of showModeless, closing also deletes it.
  close();
}

// Escape in a dialog arrives here; going through done() makes it ask like the OK button instead of
// dropping the window at once.
void frmFontEd::reject() { done(); }

void frmFontEd::closeEvent(QCloseEvent* event) {
  // Cancel in the question keeps the window open.
  if (!isVisible() || editor.done()) {
    event->accept();
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
}

void frmFontEd::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  UTILS::CentreForm(this);
}

// Sees the events of the window and its controls before they do; true swallows an event, false
// lets it go on to the control. Keys are offered to the whole window first and to the code box
// second.
bool frmFontEd::eventFilter(QObject* watched, QEvent* event) {
  // No return here: the box must still get the event to show its caret.
  if (event->type() == QEvent::FocusIn && watched == tbCharCode) editor.codeBoxFocusIn();
  if (event->type() == QEvent::FocusOut && watched == tbCharCode) {
    withRefresh([this] { editor.codeBoxFocusOut(); });
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress && watched == frCharCode) {
    // A click on the frame around the code box counts as a click into the box, with the caret at
    // the end and nothing selected.
    tbCharCode->setFocus();
    tbCharCode->end(false);
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Home) {
    tbCharCode->setFocus();
    tbCharCode->end(false);
    return true;
  }
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;  // the menus' keys
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const bool backspace = key->key() == Qt::Key_Backspace;
  const QString text = key->text();
  // Control characters below 32, such as Escape and Tab, do not count as typed.
  const bool typed = !text.isEmpty() && text[0].unicode() >= 32 && !enter && !backspace;
  // A character the ANSI code page lacks is what the Unicode box is for.
  if (typed && watched == txtUni && ansiCode(text) < 0) return false;
  if (typed) {
    bool used = false;
    // The editor may use a typed character whichever control has the focus. Only when it declines
    // does the key go on to the code box or the focused control.
    withRefresh([&] { used = editor.windowKey(ansiCode(text)); });
    if (used) return true;
  }
  if (watched != tbCharCode) return false;
  if (!typed && !enter && !backspace) return false;  // the caret keys move in the box
  // Enter becomes 13 and Backspace 8. A character missing from the ANSI code page is passed as its
  // UTF-16 unit, so U+4E2D arrives as 20013.
  const int32_t code = enter ? 13 : backspace ? 8 : (ansiCode(text) >= 0 ? ansiCode(text) : int32_t(text[0].unicode()));
  withRefresh([&] { editor.codeBoxKey(code); });
  // Swallowed so that the box does not insert the character itself; its text comes from
  // editor.codeText in the refresh.
  return true;
}
