/*
 * Keeps the font editor's state and carries out its commands on one working copy of dots and
 * header, shared with the other font windows through fontState(). A new code passes through
 * setScrollValue and scrollChanged to correctFontPage, which brings in the 256-code page it lies
 * on, and then to showChar, which fills the texts and has the window redraw. Drawing and tools
 * write column words into the working copy and raise FontChanged. Commands that replace the
 * working copy ask about that flag first, and those that borrowed it read the selected font back
 * with reloadSelected.
 */
#include "fonteditor.h"

#include "codepage.h"
#include "errorreport.h"
#include "fontedhooks.h"
#include "fontfiles.h"
#include "fontops.h"
#include "chartools.h"
#include "language.h"
#include "msgbox.h"
#include "state.h"
#include "utils.h"

#include <algorithm>

namespace fontdb {

using LANGUAGE::langStrOLE;

namespace {

void sortFonts(QStringList& fonts) {
  std::sort(fonts.begin(), fonts.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Names equal but for case are ordered by an exact comparison, so "ARIAL" comes before
    // "Arial". Without it std::sort, which is not stable, could leave such a pair in either order.
    return c != 0 ? c < 0 : a < b;
  });
}

ui::Result question(const QString& text, const QString& title = QString()) {
  return ui::msgBox(text, ui::Buttons::YesNoCancel, ui::Icon::Question, title);
}

// One ANSI byte as text; nothing for the byte 0.
QString ansiChar(int32_t byte) {
  if (byte == 0) return {};
  const char c = static_cast<char>(byte & 0xFF);
  return QString::fromStdU16String(codepage::toUnicode(std::string_view(&c, 1)));
}

}  // namespace

FontEditor::FontEditor() = default;
FontEditor::~FontEditor() = default;

bool FontEditor::fontChanged() const { return bool(fontState().FontChanged); }
// Kinds 3 and 4 hold one page of 256 codes at a time. The kind is read from loaded_, so a change
// another window makes to CurrentFont does not alter how the loaded dots are treated.
bool FontEditor::isPaged() const { return loaded_.ULE == 3 || loaded_.ULE == 4; }
bool FontEditor::isUnicode() const { return loaded_.ULE == 4; }
bool FontEditor::isDoubleByte() const { return loaded_.ULE == 3; }

void FontEditor::refresh() {
  if (view.refresh) view.refresh();
}

// --- Load and the font list

void FontEditor::load() {
  FontReady = false;
  CodeBoxFocused = false;
  plane = 0;
  core::trapped(QStringLiteral("FONTEDIT/FormLoad : "), [&] { fonts = listFonts(); });
  sortFonts(fonts);
  // With the name empty, selectFont cannot take the first entry for the font already loaded, so it
  // is read even when the editor is opened again on the same font.
  fontState().CurrentFont.Name.clear();
  scrValue = shownValue_ = 33 - 32768;
  int first = fonts.isEmpty() ? -1 : 0;
  const QString& wanted = fontState().FontToEdit;
  if (!wanted.isEmpty())
    for (int i = 0; i < fonts.size(); ++i)
      if (fonts[i].compare(wanted, Qt::CaseInsensitive) == 0) first = i;
  if (first >= 0) selectFont(first);
  refresh();
}

// The match is exact, case included, unlike the search for FontToEdit in load().
int FontEditor::indexOf(const QString& name) const {
  for (int i = 0; i < fonts.size(); ++i)
    if (fonts[i] == name) return i;
  return -1;
}

int FontEditor::addToList(const QString& name) {
  // Inserting and sorting move the entries, so the selection is remembered by name. With A and C
  // listed and C selected at 1, adding B moves the selection to 2, still on C.
  const QString keep = selected >= 0 ? fonts[selected] : QString();
  if (indexOf(name) < 0) {
    fonts << name;
    sortFonts(fonts);
  }
  selected = keep.isEmpty() ? -1 : indexOf(keep);
  return indexOf(name);
}

void FontEditor::selectFont(int index) {
  if (index < 0 || index >= fonts.size()) return;
  FontState& s = fontState();
  if (fonts[index] == s.CurrentFont.Name) {
    selected = index;
    return;
  }
  const int before = selected;
  // Asked while `selected` still names the old font, since a Yes stores the old working copy.
  if (!checkSaveChanges(false)) {
    // The list keeps showing the font that stays loaded.
    const int loaded = indexOf(s.CurrentFont.Name);
    selected = loaded >= 0 ? loaded : before;
    refresh();
    return;
  }
  selected = index;
  loadSelectedFont();
}

void FontEditor::loadSelectedFont() {
  FontState& s = fontState();
  const QString name = fonts[selected];
  s.CurrentFont.Name = name;
  // Cleared before anything is read: correctFontPage below asks about unsaved changes, and the old
  // font's flag would raise that question a second time.
  s.FontChanged = basic::False;
  ui::HourglassGuard hourglass;
  bool found = false;
  core::trapped(QStringLiteral("FONTEDIT/lstFonts_Click : "), [&] { found = readFontHeader(name); });
  if (found) {
    setupForNewfont();
    if (isPaged()) {
      // No code lies on page -1, so correctFontPage cannot mistake the previous font's page for
      // this one's and has to load.
      s.LoadedFontPage = -1;
      correctFontPage();
    } else if (loadFont(name)) {
      loaded_ = s.CurrentFont;
    }
  }
  if (!isUnicode() && plane != 0) {
    plane = 0;
    resetSelectMaxMin();
  }
  showChar();
}

void FontEditor::reloadSelected() {
  // An empty name gets past the early return in selectFont. Callers clear FontChanged beforehand,
  // or selectFont would ask about dots that are meant to be dropped. With nothing selected,
  // nothing is loaded.
  fontState().CurrentFont.Name.clear();
  if (selected >= 0) selectFont(selected);
}

bool FontEditor::stepFont(int16_t step) {
  if (step == 0 || fonts.isEmpty()) return true;
  // Only the sign of the step counts. With three fonts, forward from entry 2 gives 0 and back from
  // entry 0 gives 2; with none selected, forward gives the first and back the last.
  int next;
  if (step > 0)
    next = (selected < 0 || selected >= fonts.size() - 1) ? 0 : selected + 1;
  else
    next = selected <= 0 ? int(fonts.size()) - 1 : selected - 1;
  selectFont(next);
  return true;
}

// --- Setting up a font and the code range

void FontEditor::setupForNewfont() {
  FontState& s = fontState();
  // Copied first, because resetSelectMaxMin below can move the code, and that path asks isPaged()
  // and isDoubleByte(), which read loaded_.
  loaded_ = s.CurrentFont;
  codeText.clear();
  label.clear();
  setupCharArrays();
  resetSelectMaxMin();
  // Raised before setupPad: padRows and padColumns answer 0 until then, and the pad would be sized
  // to nothing.
  FontReady = true;
  if (view.setupPad) view.setupPad();
}

void FontEditor::resetSelectMaxMin() {
  const int16_t kind = fontState().CurrentFont.ULE;
  // Plane 0 starts at code 33 (-32735 as a scroll value), the other planes at 0 (-32768). The top
  // is code 65535 (32767) for paged kinds and 255 (-32513) for kinds 0 to 2; another kind leaves
  // scrMax as it was.
  scrMin = (plane == 0 ? 33 : 0) - 32768;
  if (kind == 3 || kind == 4)
    scrMax = 32767;
  else if (kind >= 0 && kind <= 2)
    scrMax = 255 - 32768;
  // std::clamp is undefined when the lower bound exceeds the upper, hence the max. Only a value
  // that had to move goes on to setScrollValue, so a caller that needs the page loaded in every
  // case calls scrollChanged itself.
  const int32_t clamped = std::clamp(scrValue, scrMin, std::max(scrMin, scrMax));
  if (clamped != scrValue) setScrollValue(clamped);
}

// --- The current character

void FontEditor::setScrollValue(int32_t value) {
  value = std::clamp(value, scrMin, std::max(scrMin, scrMax));
  if (value == scrValue) return;  // as a scroll bar: no change, no event
  scrValue = value;
  scrollChanged();
}

void FontEditor::scrollChanged() {
  if (isDoubleByte()) {
    int32_t code = currentCode();
    const int32_t was = code;
    UTILS::NormaliseDbcsCode(code);
    // Assigned directly, since setScrollValue would call this method again.
    if (code != was) scrValue = std::clamp(code - 32768, scrMin, scrMax);
  }
  UTILS::CodePointToSurrogates(currentCode(), surPairH, surPairL);
  correctFontPage();
  showChar();
}

void FontEditor::setPlane(int newPlane) {
  // Plane 16 is the last of Unicode: 16 * 65536 + 65535 is 0x10FFFF.
  if (!FontReady || newPlane < 0 || newPlane > 16) return;
  plane = newPlane;
  resetSelectMaxMin();
  // The scroll value may be the same in the new plane, which setScrollValue would treat as no
  // change, yet the code and its page differ: 0x0041 becomes 0x10041 in plane 1.
  scrollChanged();
}

void FontEditor::correctFontPage() {
  if (!isPaged()) {
    shownValue_ = scrValue;
    shownPlane_ = plane;
    return;
  }
  FontState& s = fontState();
  // The page counts through the planes: code 0x4E2D is on page 0x4E, and 0x1F600 on page 0x1F6.
  // The two shown fields are recorded whenever the page matches, so that Cancel below has a code
  // to return to.
  const int32_t page = currentCode() / 256;
  if (page == s.LoadedFontPage) {
    shownValue_ = scrValue;
    shownPlane_ = plane;
    return;
  }
  // Asked before loadFontPage overwrites the dots, while LoadedFontPage still names the page they
  // belong to.
  if (!checkSaveChanges(true)) {
    // The code of the page still loaded comes back.
    scrValue = shownValue_;
    if (plane != shownPlane_) {
      plane = shownPlane_;
      resetSelectMaxMin();
    }
    UTILS::CodePointToSurrogates(currentCode(), surPairH, surPairL);
    return;
  }
  const QString name = selected >= 0 ? fonts[selected] : s.CurrentFont.Name;
  loadFontPage(name, page);
  loaded_ = s.CurrentFont;
  shownValue_ = scrValue;
  shownPlane_ = plane;
}

void FontEditor::showChar() {
  if (!FontReady) {
    refresh();
    return;
  }
  const int32_t code = currentCode();
  if (isPaged()) {
    // Four hex digits without the plane: 0x41 shows as "0041" and 0x1F600 as "F600".
    codeText = QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper().right(4);
    if (core::state().ChineseKeyboard) {
      if (code >= 256) {
        // The code is taken as a two-byte character of code page 950, lead byte first, so 0xA440
        // becomes the bytes A4 40. Bytes that do not convert leave the label empty.
        const char bytes[2] = {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
        label = QString::fromStdU16String(codepage::toUnicode(950, std::string_view(bytes, 2)).value_or(u""));
      } else {
        label = ansiChar(code);
      }
    } else {
      // Here each byte is shown as its own ANSI character. A zero byte adds nothing, so 0x0041
      // gives just "A".
      label = ansiChar((code >> 8) & 0xFF) + ansiChar(code & 0xFF);
    }
    const char32_t point = static_cast<char32_t>(code);
    uniText = QString::fromUcs4(&point, 1);
  } else {
    codeText = QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
    label = ansiChar(code);  // a label shows "&" as it stands
  }
  caret = int(codeText.size());
  // Showing a character ends a drag. A row or column gesture on the pad comes through here by way
  // of setWords, so moving the mouse afterwards does not draw.
  PadDrawing = false;
  refresh();
}

void FontEditor::charButton(int i) {
  if (i == 0) {
    params();
    return;
  }
  if (i < 1 || i > 223) return;
  // Button 1 is code 33 and button 223 is code 255.
  setScrollValue(32 + i - 32768);
}

bool FontEditor::windowKey(int32_t key) {
  const bool dbcsKeys = isDoubleByte() && core::state().ChineseKeyboard;
  // Codes beyond one byte are swallowed unless a double-byte font is used with the Chinese
  // keyboard.
  if ((key < 0 || key > 255) && !dbcsKeys) return true;
  if (!isDoubleByte() && !CodeBoxFocused) {
    const int32_t value = key - 32768;
    // A key outside the range goes on to the focused control: in plane 0, Enter (13) lies below 33
    // and is passed on.
    if (value >= scrMin && value <= scrMax) {
      setScrollValue(value);
      return true;
    }
  }
  return false;
}

// --- The code box

FontEditor::BoxKey FontEditor::codeBoxKey(int32_t key) {
  if (!FontReady) return BoxKey::Dropped;
  if (!isPaged() && (key < 0 || key > 255)) return BoxKey::Dropped;
  // Letters become capitals before the digit test, so "a" is entered as "A", matching the text
  // showChar writes.
  if (key >= 'a' && key <= 'z') key -= 32;
  if (key == 13) {
    confirmCodeBox();
    return BoxKey::Taken;
  }
  if (key == 8) {
    if (caret > 0) {
      codeText.remove(caret - 1, 1);
      --caret;
    }
    return BoxKey::Taken;
  }
  const bool digit = isPaged() ? isHexDigit(static_cast<int16_t>(key)) : (key >= '0' && key <= '9');
  if (!digit) {
    if (view.beep) view.beep();
    return BoxKey::Beeped;
  }
  caret = std::clamp(caret, 0, int(codeText.size()));
  if (codeText.size() >= 4) {
    // A full box is overwritten digit by digit.
    const int at = caret > 0 ? caret - 1 : 0;
    codeText.remove(at, 1);
    caret = at;
  }
  codeText.insert(caret, QChar(key));
  ++caret;
  return BoxKey::Taken;
}

void FontEditor::confirmCodeBox() {
  caret = int(codeText.size());
  bool ok = true;
  const qlonglong number = codeText.isEmpty() ? 0 : codeText.toLongLong(&ok, isPaged() ? 16 : 10);
  // Empty or unreadable text counts as code 0 and is clamped to the lowest code, 33 in plane 0;
  // 300 in a font of 256 codes becomes 255. The 64-bit value is clamped before it is narrowed, so
  // a long number cannot wrap.
  const int64_t wanted = (ok ? number : 0) - 32768;
  setScrollValue(static_cast<int32_t>(std::clamp<int64_t>(wanted, scrMin, std::max(scrMin, scrMax))));
  // Repeated because setScrollValue does nothing for an unchanged code, while the box still has to
  // be rewritten, for instance from "41" to "0041".
  correctFontPage();
  showChar();
}

void FontEditor::codeBoxFocusIn() { CodeBoxFocused = true; }

void FontEditor::codeBoxFocusOut() {
  if (FontReady) confirmCodeBox();
  CodeBoxFocused = false;
}

// Only the code box changes here; the current code moves when the box is confirmed. A surrogate
// pair is reduced to its low 16 bits, so U+1F600 gives "F600" and the plane stays as it is.
void FontEditor::uniBoxChanged(const QString& text) {
  if (text.isEmpty()) return;
  int32_t unit = -1;
  if (text.size() == 1)
    unit = text[0].unicode();
  else if (text.size() == 2)
    unit = UTILS::SurrogatesToCodePoint(text[0].unicode(), text[1].unicode()) & 0xFFFF;
  if (unit < 0) return;
  codeText = QStringLiteral("%1").arg(unit, 4, 16, QLatin1Char('0')).toUpper();
  caret = int(codeText.size());
  refresh();
}

// --- The pad

int FontEditor::padRows() const { return FontReady ? loaded_.FHeight : 0; }
int FontEditor::padColumns() const { return FontReady ? loaded_.FWidth : 0; }

bool FontEditor::dot(int column, int row) const {
  const FontState& s = fontState();
  // While another window is filling the working copy (its dialogs let the
  // pad repaint), the arrays may not yet be those of the pad.
  const auto& a = s.FontColumns;
  if (!FontReady || !a.dimensioned() || slot() < a.lbound(1) || slot() > a.ubound(1) || column < 1 ||
      column - 1 > a.ubound(2) || column > s.CurrentFont.FWidth || row < 1 || row > 32 || row > s.CurrentFont.FHeight)
    return false;
  // Each code has one word per column, with row 1 in bit 0. The slot is the code within its page:
  // 0x4E2D is slot 0x2D.
  return (a(slot(), column - 1) >> (row - 1)) & 1u;
}

void FontEditor::MFontCharPoint(int button, int column, int row) {
  FontState& s = fontState();
  // Rows past 32 have no bit in a column word.
  if (!FontReady || column < 1 || column > s.CurrentFont.FWidth || row < 1 || row > s.CurrentFont.FHeight ||
      row > 32)
    return;
  uint32_t& w = s.FontColumns(slot(), column - 1);
  // Row 3 has the mask 4. Buttons other than the right one set the dot.
  if (button == 2)
    w &= ~(1u << (row - 1));
  else
    w |= 1u << (row - 1);
  s.FontChanged = basic::True;
  // Only a redraw, not showChar, which would clear PadDrawing and stop a drag after its first dot.
  refresh();
}

std::vector<uint32_t> FontEditor::words() const {
  const FontState& s = fontState();
  // A negative width counts as 0; converted to size_t as it stands, it would ask for an enormous
  // vector.
  std::vector<uint32_t> w(size_t(std::max<int16_t>(s.CurrentFont.FWidth, 0)));
  for (size_t c = 0; c < w.size(); ++c) w[c] = s.FontColumns(slot(), int32_t(c));
  return w;
}

// Writes back as many columns as `w` holds, so a tool has to keep the length words() gave it.
void FontEditor::setWords(const std::vector<uint32_t>& w) {
  FontState& s = fontState();
  for (size_t c = 0; c < w.size(); ++c) s.FontColumns(slot(), int32_t(c)) = w[c];
  s.FontChanged = basic::True;
  showChar();
}

void FontEditor::padDown(int buttons, int shift, int column, int row) {
  PadDrawing = true;
  if (!FontReady) return;
  // Every other button, the middle one too, runs the opposite tool of the pair.
  const bool left = buttons == 1;
  std::vector<uint32_t> w = words();
  switch (shift) {
    case 0:
      MFontCharPoint(buttons, column, row);
      return;
    case 1:
      left ? tools::insertRow(w, row) : tools::deleteRow(w, row);
      break;
    case 2:
      left ? tools::moveUp(w) : tools::moveDown(w);
      break;
    case 4:
      left ? tools::deleteColumn(w, column) : tools::insertColumn(w, column);
      break;
    default:
      return;  // a combination does nothing, and a drag goes on drawing
  }
  setWords(w);
}

void FontEditor::padMove(int buttons, int column, int row) {
  if (PadDrawing) MFontCharPoint(buttons, column, row);
}

void FontEditor::padUp() { PadDrawing = false; }

// --- Commands

void FontEditor::tool(Tool t) {
  if (!FontReady) return;
  std::vector<uint32_t> w = words();
  switch (t) {
    case Tool::Copy:
      // Columns beyond the copied width are blanked, so a character 8 wide pasted into a font 12
      // wide gets four empty columns instead of remains of an earlier copy.
      CopyBuffer.fill(0);
      std::copy(w.begin(), w.end(), CopyBuffer.begin());
      CopyBufferFilled = true;
      // Copying leaves the dots alone, so it skips setWords and does not mark the font as changed.
      return;
    case Tool::Paste:
      if (!CopyBufferFilled) return;
      std::copy_n(CopyBuffer.begin(), w.size(), w.begin());
      break;
    case Tool::Mirror:
      tools::mirror(w, bool(LANGUAGE::isArabicFontName(fontState().CurrentFont.Name)));
      break;
    case Tool::Invert:
      tools::invert(w, fontState().CurrentFont.FHeight);
      break;
    case Tool::ShiftUp:
      tools::moveUp(w);
      break;
    case Tool::ShiftDown:
      tools::moveDown(w);
      break;
    case Tool::ShiftLeft:
      tools::shiftLeft(w);
      break;
    case Tool::ShiftRight:
      tools::shiftRight(w);
      break;
  }
  setWords(w);
}

void FontEditor::fontShift(bool up) {
  if (!FontReady) return;
  if (question(langStrOLE("thiswillshiftall") + QLatin1Char('\n') + langStrOLE("doyouwish")) != ui::Result::Yes)
    return;
  FontState& s = fontState();
  const int height = s.CurrentFont.FHeight;
  for (int32_t k = std::max(33, s.FontColumns.lbound(1)); k <= s.FontColumns.ubound(1); ++k)
    for (int32_t c = 0; c < s.CurrentFont.FWidth; ++c) {
      uint32_t& w = s.FontColumns(k, c);
      w = up ? tools::fontShiftUp(w, height) : tools::fontShiftDown(w, height);
    }
  s.FontChanged = basic::True;
  showChar();
}

bool FontEditor::save() {
  FontState& s = fontState();
  // The working copy is stored as the kind it was loaded as.
  const FontRecord current = s.CurrentFont;
  // CurrentFont may carry a kind or width set by another window, while the dots are laid out as
  // loaded_ says. The two fields are swapped in for the store and put back whether it succeeds or
  // not.
  s.CurrentFont.ULE = loaded_.ULE;
  s.CurrentFont.FWidth = loaded_.FWidth;
  const bool stored = isPaged() ? storeFontPage() : saveFontPage();
  s.CurrentFont.ULE = current.ULE;
  s.CurrentFont.FWidth = current.FWidth;
  // After a failure FontChanged stays set, so the dots still count as unsaved and the next
  // question covers them.
  if (!stored) return false;
  s.FontChanged = basic::False;
  NewFontPending = false;
  return true;
}

bool FontEditor::done() {
  // A new font is asked about even when no dot has been drawn in it.
  if (NewFontPending || fontChanged()) {
    const ui::Result r = question(langStrOLE("fonthas"), langStrOLE("warning"));
    if (r == ui::Result::Cancel) return false;
    if (r == ui::Result::Yes && !save()) return false;
  }
  fontState().FontChanged = basic::False;
  NewFontPending = false;
  return true;
}

bool FontEditor::checkSaveChanges(bool page) {
  if (!offerSave(page ? "pagehas" : "fontshave")) return false;
  // Cleared after No as well, though the dots are still in the working copy. A caller that then
  // does not replace them has to reload, as newFont does.
  fontState().FontChanged = basic::False;
  return true;
}

// Unlike checkSaveChanges, this leaves FontChanged set after No; windowsFont and compare clear it
// themselves.
bool FontEditor::offerSave(const char* key) {
  if (!fontChanged()) return true;
  const ui::Result r = question(langStrOLE(key));
  if (r == ui::Result::Cancel) return false;
  return r != ui::Result::Yes || save();
}

void FontEditor::newFont() {
  // Noted now, because checkSaveChanges clears the flag and the cancelled path below needs to
  // know.
  const bool hadChanges = fontChanged();
  if (!checkSaveChanges(false)) return;
  core::EditorState& st = core::state();
  // Set beforehand, so a dialog that is closed without confirming, or is not wired at all, counts
  // as cancelled.
  st.DialogCancelled = basic::True;
  if (view.showNewFont) view.showNewFont();
  FontState& s = fontState();
  if (st.DialogCancelled || s.CurrentFont.FHeight == 0) {
    if (hadChanges) reloadSelected();  // the dots answered No to are dropped
    return;
  }
  // addToList puts the selection back on the old font; its result, the new font's entry, then
  // replaces that.
  selected = addToList(s.CurrentFont.Name);
  setupForNewfont();
  // The blank working copy is the new font's page of the current code.
  if (isPaged()) s.LoadedFontPage = currentCode() / 256;
  showChar();
  NewFontPending = true;
}

void FontEditor::params() {
  if (!FontReady) return;
  if (view.showParams) view.showParams();
  // Asked while the font's name is still set, so that Yes stores into it.
  if (!checkSaveChanges(false)) {
    // The working copy stays as it was loaded; the new header comes with
    // the next load.
    FontRecord& f = fontState().CurrentFont;
    f.ULE = loaded_.ULE;
    f.FHeight = loaded_.FHeight;
    refresh();
    return;
  }
  reloadSelected();
}

void FontEditor::saveAs() {
  if (!FontReady) return;
  const QString name = saveFontAs();
  if (name.isEmpty()) return;
  NewFontPending = false;
  // The selection stays on the font it was on; only its index may shift.
  addToList(name);
  refresh();
}

void FontEditor::remove() {
  if (!FontReady) return;
  if (question(langStrOLE("removethe")) != ui::Result::Yes) return;
  FontState& s = fontState();
  if (!removeFont(s.CurrentFont.Name)) return;
  const int gone = indexOf(s.CurrentFont.Name);
  if (gone >= 0) fonts.removeAt(gone);
  s.CurrentFont.Name.clear();
  FontReady = false;
  NewFontPending = false;
  // Must be clear before selectFont(0), which would otherwise offer to save dots of the font just
  // removed. The emptied name likewise makes sure that entry is loaded.
  s.FontChanged = basic::False;
  selected = -1;
  if (fonts.isEmpty()) {
    label.clear();
    codeText.clear();
    refresh();
    return;
  }
  selectFont(0);
}

void FontEditor::exportFont() {
  if (selected < 0) return;
  const QString name = fonts[selected];
  ui::FileDialogRequest request;
  request.save = true;
  request.title = langStrOLE("exportfont");
  request.folder = core::state().DataFolder;
  request.fileName = name;
  request.filter = QStringLiteral("Font Files(*.fnt) (*.fnt);;All Files (*)");
  const std::optional<QString> path = ui::fileDialog(request);
  if (!path) return;
  exportFontFile(name, *path);
}

void FontEditor::importCorvane() {
  if (!checkSaveChanges(false)) return;
  ui::FileDialogRequest request;
  request.title = langStrOLE("importfont1");
  request.folder = core::state().DataFolder;
  request.filter = QStringLiteral(
      "Corvane Font (*.fnt) (*.fnt);;All Files (*);;"
      "DOS Font (*.f16 etc.) (*.raw *.f24 *.f19 *.f16 *.f14 *.f12 *.f11 *.f10 *.f09 *.f08 *.f07 *.f06)");
  const std::optional<QString> path = ui::fileDialog(request);
  if (path) {
    // The importer leaves the new font's name in CurrentFont. It has to be read here, before
    // reloadSelected empties it.
    if (importFontFile(*path)) addToList(fontState().CurrentFont.Name);
  }
  // The importer used the working copy: the selected font is read back.
  fontState().FontChanged = basic::False;
  reloadSelected();
  // reloadSelected shows nothing when no font is selected, so the window is redrawn here in any
  // case.
  refresh();
}

void FontEditor::windowsFont() {
  if (!offerSave("fonthas2")) return;
  fontState().FontChanged = basic::False;
  // Set before the import window opens, so that it can start from the editor's current code.
  fontEditorWindows().CurrentCharPosition = scrValue;
  if (fontEditorWindows().importWindowsFont) fontEditorWindows().importWindowsFont();
  reloadSelected();
  refresh();
}

void FontEditor::compare() {
  if (!offerSave("fonthas2")) return;
  fontState().FontChanged = basic::False;
  if (fontEditorWindows().mnuCompare_Click) fontEditorWindows().mnuCompare_Click();
  reloadSelected();
  refresh();
}

}  // namespace fontdb
