/*
 * Carries out the designer's commands straight on the shared route model: the current sign and
 * page pick a record and its column words, and edits land there before any save. Form_Load comes
 * first; through selectSign it reaches pageSetUp, which publishes the sign and page, reloads the
 * palette, drops the mark and draws. Mouse, Cut and Paste change dots and redraw at once, while
 * text, font and layout edits wait for a Drop or Save to be rendered. The changed flag gathers all
 * this until a successful save clears it, and Form_QueryUnload asks by it.
 */
#include "designermodel.h"

#include "charset.h"
#include "contentqueries.h"
#include "designerhooks.h"
#include "errorreport.h"
#include "fontdb.h"
#include "fontdialog.h"
#include "fontread.h"
#include "graphicmarkup.h"
#include "language.h"
#include "mainsupport.h"
#include "msgbox.h"
#include "regenoptions.h"
#include "regenroute.h"
#include "rncolour.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signedit.h"
#include "signfonts.h"
#include "signtext.h"
#include "signtype.h"
#include "state.h"
#include "utils.h"
#include "windowhooks.h"

#include <algorithm>
#include <cmath>

namespace designer {

namespace {

const QString kRedrawPlace = QStringLiteral("frmGfxDesign/ReDrawSign : ");

bool validField(int32_t field) { return field >= 1 && field <= kFieldBoxes; }

// Returns the pointer by reference, so that Form_Load and the destructor can assign it.
DesignerModel*& active() {
  static DesignerModel* model = nullptr;
  return model;
}

// The mask of rows 1..n of a column word.
uint32_t rowMask(int32_t n) { return n >= 32 ? ~uint32_t(0) : (uint32_t(1) << n) - 1; }

// The area the renderer gives `field` on the page: laid out on the sign's
// unmasked part, then moved past the masked columns and rows.
RnColour::FieldRect fieldArea(const project::SignConfig& c, const core::PageRecord& r, int32_t field) {
  // Works on a copy, so the sign's own configuration keeps its size. With Width 96 and 4 masked
  // columns on either side the field is laid out on 88 columns, and one that starts at column 1
  // there ends up at column 5 of the sign.
  project::SignConfig unmasked = c;
  unmasked.Width = basic::toInt16(int32_t(c.Width) - c.Masking(2) - c.Masking(3));
  unmasked.Height = basic::toInt16(int32_t(c.Height) - c.Masking(0) - c.Masking(1));
  RnColour::FieldRect rect;
  RnColour::FieldRowRange(rect, unmasked, r.FieldMask, field, r, r.MsFlag == basic::kTrue);
  rect.Left = basic::toInt16(rect.Left + c.Masking(2));
  rect.Top = basic::toInt16(rect.Top + c.Masking(0));
  return rect;
}

}  // namespace

MarkBuffer& markBuffer() {
  static MarkBuffer buffer;
  return buffer;
}

DesignerModel* activeDesigner() { return active(); }

// Clears the pointer only when it still means this designer; another one loaded since has
// registered itself and must stay reachable for the colour dialogs.
DesignerModel::~DesignerModel() {
  if (active() == this) active() = nullptr;
}

int16_t& DesignerStartPage() {
  static int16_t page = 0;
  return page;
}

int16_t& MaxSpaceSaving() {
  static int16_t on = 0;
  return on;
}

void DesignerModel::Form_Load() {
  core::EditorState& st = core::state();
  signs_.clear();
  const auto& configs = project::SignConfigs();
  for (int16_t s = 0; s < st.MaxSigns; ++s) {
    if (project::IsSignFitted(s, configs))
      signs_.push_back({s, QStringLiteral("%1 %2").arg(s).arg(SIGNTYPE::signTechName(s))});
  }
  const int16_t start = DesignerStartPage();
  page_ = start >= 1 && start <= st.MaxPages ? start : int16_t(1);
  pasteEnabled_ = bool(st.PasteAvailable);
  st.NewDestinationPending = basic::False;
  changed_ = false;
  rebuildMarkup_ = false;
  mark_.reset();
  foreLayer_ = 0;
  backLayer_ = core::kLayers - 1;
  active() = this;
  // Must stay last: it reads the page's record and draws, so page_ has to be in range by now.
  selectSign(st.CurrentSign);
}

int16_t DesignerModel::pageCount() const { return core::state().MaxPages; }

bool DesignerModel::saveEnabled() const { return !core::state().ViewOnly; }

// Looked up anew at each call, so a setter writes to the sign and page that are current at that
// moment.
core::PageRecord& DesignerModel::record() const { return core::routeModel().PageRecords(sign_, page_); }

bool DesignerModel::controllerFormatEnabled() const { return bool(project::IsMarvexSign(sign_)); }

bool DesignerModel::controllerFormat() const { return record().MvPage != 0; }

void DesignerModel::setControllerFormat(bool on) {
  // Setting the value already held returns early, here and in the other setters, so that a window
  // refreshing its controls does not mark the page changed.
  if (!controllerFormatEnabled() || controllerFormat() == on) return;
  record().MvPage = on ? basic::kTrue : basic::kFalse;
  markChanged();
}

int32_t DesignerModel::layout() const { return record().FieldMask; }

void DesignerModel::setLayout(int32_t fieldMask) {
  // Only the four field bits mean anything to the boxes and the renderer.
  if (fieldMask < 0 || fieldMask > 15 || fieldMask == layout()) return;
  record().FieldMask = fieldMask;
  markChanged();
}

// Field n owns bit n - 1 of the layout: layout 5 (binary 0101) shows fields 1 and 3.
bool DesignerModel::fieldVisible(int32_t field) const {
  return validField(field) && (layout() & (1 << (field - 1))) != 0;
}

QString DesignerModel::fieldText(int32_t field) const {
  return validField(field) ? record().Fields(field).Text : QString();
}

void DesignerModel::setFieldText(int32_t field, const QString& text) {
  if (!validField(field) || record().Fields(field).Text == text) return;
  record().Fields(field).Text = text;
  markChanged();
}

// Entry 0 is a translated label and not a font name, so the empty name is matched to it directly
// and the search starts at 1. Both sides are trimmed, so names padded with blanks still match.
int DesignerModel::fontIndex(int32_t field) const {
  if (!validField(field)) return -1;
  const QString name = basic::trimBlanks(record().Fields(field).FontName);
  if (name.isEmpty()) return 0;
  for (int i = 1; i < fontChoices_.size(); ++i)
    if (basic::trimBlanks(fontChoices_[i]) == name) return i;
  return -1;
}

void DesignerModel::setFontIndex(int32_t field, int index) {
  if (!validField(field) || index < 0 || index >= fontChoices_.size() || index == fontIndex(field)) return;
  core::TextField& f = record().Fields(field);
  // The automatic choice is stored as an empty name; storing its label would make fontIndex search
  // for a font of that name.
  f.FontName = index == 0 ? QString() : project::fontName9(fontChoices_[index]);
  // A font of the list is a font of the font database, not a Windows font.
  if (f.FontKind == 3) f.FontKind = 0;
  markChanged();
}

bool DesignerModel::pageLocked() const { return record().PageLock != 0; }

void DesignerModel::setPageLocked(bool locked) {
  if (pageLocked() == locked) return;
  record().PageLock = locked ? basic::kTrue : basic::kFalse;
  markChanged();
}

QString DesignerModel::extText() const { return record().ExtText; }

void DesignerModel::selectSign(int16_t sign) {
  if (sign < 0 || sign >= core::state().MaxSigns) return;
  sign_ = sign;
  // The automatic choice has to stand at index 0, where fontIndex and setFontIndex expect it. The
  // rest depends on the sign's height, so the list is rebuilt for each sign selected.
  fontChoices_ = {LANGUAGE::langStrOLE("dsgautofont")};
  project::SortedListBox box;
  project::loadValidFonts(box, project::SignConfigs()(sign).Height);
  fontChoices_ += box.items();
  pageSetUp();
}

void DesignerModel::selectPage(int16_t page) {
  if (page < 1 || page > pageCount()) return;
  page_ = page;
  pageSetUp();
}

void DesignerModel::pageSetUp() {
  core::EditorState& st = core::state();
  st.CurrentSign = sign_;
  st.CurrentPage = page_;
  // The shared switch follows the page's own flag, so the menu command toggles from this page's
  // state and not from that of the page shown before.
  MaxSpaceSaving() = record().MsFlag == basic::kTrue ? basic::kTrue : basic::kFalse;
  for (int32_t i = 0; i < core::kLayers; ++i) palette_[size_t(i)] = record().RnPens(i);
  mark_.reset();
  ReDrawSign();
}

// Cut to the columns the page holds, so that a wider sign cannot lead the mouse or the mark past
// the stored words; rows() does the same for the bits.
int32_t DesignerModel::columns() const {
  return std::clamp<int32_t>(project::SignConfigs()(sign_).Width, 0, core::kPageColumns);
}

int32_t DesignerModel::rows() const {
  return std::clamp<int32_t>(project::SignConfigs()(sign_).Height, 0, core::kPageRows);
}

void DesignerModel::ReDrawSign() {
  const project::SignConfig& c = project::SignConfigs()(sign_);
  // At least one dot each way, so the image is valid even for a sign of size 0. At 4 pixels a dot,
  // a 96 x 16 sign gives a picture of 384 x 64 pixels.
  const int width = std::max<int>(1, std::min<int>(c.Width, core::kPageColumns));
  const int height = std::max<int>(1, std::min<int>(c.Height, core::kPageRows));
  picture_ = QImage(width * kDotPixels, height * kDotPixels, QImage::Format_RGB32);
  // Painted black before the page is drawn, so a drawing that fails does not leave the previous
  // page's picture on show.
  picture_.fill(Qt::black);
  try {
    drawPage(picture_, dots_, sign_, page_, panelSetUp(sign_, page_));
  } catch (const basic::BasicError& e) {
    core::reportError(kRedrawPlace, e);
  }
}

void DesignerModel::cmdDrop_Click() {
  const SIGNTEXT::DropResult r = SIGNTEXT::textToDrop(sign_, page_, rebuildMarkup_);
  // The request for new markup is good for one Drop, whatever its result. Only a finished
  // rendering marks the page changed, but the picture is redrawn in every case.
  rebuildMarkup_ = false;
  if (r == SIGNTEXT::DropResult::Done) markChanged();
  ReDrawSign();
  // A failure has been reported by the renderer already.
  if (!SIGNTEXT::laidOut(r) && r != SIGNTEXT::DropResult::Failed)
    ui::msgBox(LANGUAGE::langStrOLE("dsgnotlaidout"), ui::Buttons::Ok, ui::Icon::Exclamation);
}

bool DesignerModel::mouseEditsPage() const { return !SIGNTEXT::rendersPage(sign_, page_); }

void DesignerModel::pctSign_MouseDown(Button button, int x, int y, int16_t shift) {
  // Division cuts towards zero, so without this test pixel -3 would give -3 / 4 + 1 = 1 and hit
  // the first dot. Valid pixels 0 to 3 are dot 1, and pixel 9 is dot 3.
  if (x < 0 || y < 0) return;
  const int column = x / kDotPixels + 1;
  const int row = y / kDotPixels + 1;
  // Exactly these two keys: with Shift held as well the press counts as drawing. The test comes
  // before the one for mouse pages, because the font editor is also wanted on pages that are
  // rendered from text.
  if (shift == (kCtrlKey | kAltKey)) {
    openFontEditorAt(column, row);
    return;
  }
  if (!mouseEditsPage() || column > columns() || row > rows()) return;
  // Row 1 is bit 0, so row 5 has the value 16. The range test above keeps the shift and the column
  // index valid.
  const uint32_t bit = uint32_t(1) << (row - 1);
  core::RouteModel& m = core::routeModel();
  bool changed = false;
  if (paletteVisible()) {
    // One layer a dot: the button's layer holds it, the others not.
    const int drawn = button == Button::Left ? foreLayer_ : backLayer_;
    for (int32_t layer = 0; layer < core::kLayers; ++layer) {
      uint32_t& word = m.PageBitmaps(column, sign_, page_, layer);
      const uint32_t now = layer == drawn ? (word | bit) : (word & ~bit);
      changed = changed || now != word;
      word = now;
    }
  } else {
    uint32_t& word = m.PageBitmaps(column, sign_, page_, 0);
    const uint32_t now = button == Button::Left ? (word | bit) : (word & ~bit);
    changed = now != word;
    word = now;
  }
  // A press on a dot that already has the wanted state neither marks the page changed nor redraws
  // it.
  if (!changed) return;
  markChanged();
  ReDrawSign();
}

void DesignerModel::openFontEditorAt(int column, int row) {
  const project::SignConfig& c = project::SignConfigs()(sign_);
  const core::PageRecord& r = record();
  // A reference to the shared name the font editor reads. It is emptied first, so a press outside
  // the fields does not reopen the font of an earlier press.
  QString& font = fontdb::fontState().FontToEdit;
  font.clear();
  // Only the fields the layout uses: layout 4 gives every field the whole
  // sign, but draws field 3 alone.
  for (int32_t f = 1; f <= kFieldBoxes; ++f) {
    if (!fieldVisible(f)) continue;
    // Areas are tried in field order, so where two overlap the lower field number wins.
    const RnColour::FieldRect a = fieldArea(c, r, f);
    if (DotRect{a.Left, a.Top, a.Cols, a.Rows}.holds(column, row)) {
      font = basic::trimTrailingBlanks(r.Fields(f).FontName.left(project::kFontNameLength));
      break;
    }
  }
  if (!designerHooks().showFontEditor) return;
  designerHooks().showFontEditor();
  // The fonts are read again before the Drop, so that the page is laid out with the edited font.
  project::LoadAutoFontData();
  cmdDrop_Click();
}

void DesignerModel::setMark(int x0, int y0, int x1, int y1) {
  const auto dot = [](int pixel, int32_t last) {
    return std::clamp<int32_t>(pixel / kDotPixels + 1, 1, std::max<int32_t>(last, 1));
  };
  // Smaller and larger pixel are sorted out, so a drag may run in any direction: from x = 21 back
  // to x = 10 marks columns 3 to 6, that is Left 3 and Cols 4.
  const int32_t c0 = dot(std::min(x0, x1), columns()), c1 = dot(std::max(x0, x1), columns());
  const int32_t r0 = dot(std::min(y0, y1), rows()), r1 = dot(std::max(y0, y1), rows());
  // On a sign without dots the earlier mark, if there is one, stays as it is.
  if (columns() < 1 || rows() < 1) return;
  mark_ = DotRect{c0, r0, c1 - c0 + 1, r1 - r0 + 1};
}

void DesignerModel::mnuCopy_Click() {
  if (!mark_) return;
  const DotRect& k = *mark_;
  MarkBuffer& b = markBuffer();
  b.Cols = k.Cols;
  b.Rows = k.Rows;
  b.Columns.assign(size_t(k.Cols), {});
  basic::BasicArray<uint32_t> picture(1, k.Cols);
  // Shifting by Top - 1 brings the mark's first row to bit 0, and the mask drops the rows below
  // the mark. For rows 3 to 5 the shift is 2 and the mask 7.
  const uint32_t mask = rowMask(k.Rows);
  for (int32_t i = 0; i < k.Cols; ++i) {
    for (int32_t layer = 0; layer < core::kLayers; ++layer)
      b.Columns[size_t(i)][size_t(layer)] =
          (core::routeModel().PageBitmaps(k.Left + i, sign_, page_, layer) >> (k.Top - 1)) & mask;
    // The clipboard markup is made from the first layer alone; the mark buffer has all of them.
    picture(i + 1) = b.Columns[size_t(i)][0];
  }
  // The shared flag lets a designer opened later paste these dots; pasteEnabled_ is this window's
  // copy, read from it at load.
  core::state().PasteAvailable = basic::True;
  pasteEnabled_ = true;
  content::ConvertToMvGraphic(picture, basic::toInt16(k.Rows), basic::kTrue);
}

void DesignerModel::mnuCut_Click() {
  // Tested before copying, so a refused Cut leaves the mark buffer alone too.
  if (!cutEnabled()) return;
  mnuCopy_Click();
  const DotRect& k = *mark_;
  // The mark's rows are 0 in this mask and the others 1: for rows 3 to 5 it is the complement of 7
  // << 2 = 28, which clears bits 2 to 4.
  const uint32_t keep = ~(rowMask(k.Rows) << (k.Top - 1));
  for (int32_t c = k.Left; c < k.Left + k.Cols; ++c)
    for (int32_t layer = 0; layer < core::kLayers; ++layer)
      core::routeModel().PageBitmaps(c, sign_, page_, layer) &= keep;
  markChanged();
  ReDrawSign();
}

void DesignerModel::mnuPaste_Click() {
  if (!pasteAllowed()) return;
  const MarkBuffer& b = markBuffer();
  const DotRect& k = *mark_;
  // The buffer's rectangle from the mark's top-left dot, cut to the sign.
  const int32_t cols = std::min(b.Cols, columns() - k.Left + 1);
  // Only the mark's corner counts, not its size. A buffer of 10 rows pasted at row 12 of a 16-row
  // sign is cut to 16 - 12 + 1 = 5 rows.
  const int32_t rowsIn = std::min(b.Rows, rows() - k.Top + 1);
  if (cols < 1 || rowsIn < 1) return;
  const uint32_t mask = rowMask(rowsIn);
  for (int32_t i = 0; i < cols; ++i)
    for (int32_t layer = 0; layer < core::kLayers; ++layer) {
      // The rectangle is replaced, not merged: the page's bits under it are cleared first, so dark
      // dots of the buffer darken the page.
      uint32_t& word = core::routeModel().PageBitmaps(k.Left + i, sign_, page_, layer);
      word = (word & ~(mask << (k.Top - 1))) | ((b.Columns[size_t(i)][size_t(layer)] & mask) << (k.Top - 1));
    }
  markChanged();
  ReDrawSign();
}

bool DesignerModel::paletteVisible() const {
  return project::isFullColour(project::SignConfigs()(sign_).Technology);
}

int32_t DesignerModel::pctLayerColour(int index) const {
  return index >= 0 && index < core::kLayers ? palette_[size_t(index)] : 0;
}

void DesignerModel::pctLayerColour_MouseDown(Button button, int index) {
  if (!paletteVisible() || index < 0 || index >= core::kLayers) return;
  (button == Button::Left ? foreLayer_ : backLayer_) = index;
}

void DesignerModel::setPalette(const std::array<int32_t, core::kLayers>& colours, int foreLayer, int backLayer) {
  // Changes the colours of the boxes only; the next pageSetUp loads them from the page's RnPens
  // again. A layer number out of range leaves that button's layer as it was.
  palette_ = colours;
  if (foreLayer >= 0 && foreLayer < core::kLayers) foreLayer_ = foreLayer;
  if (backLayer >= 0 && backLayer < core::kLayers) backLayer_ = backLayer;
}

void DesignerModel::txtField_DblClick(int32_t field) {
  const int32_t technology = project::SignConfigs()(sign_).Technology;
  const bool offered =
      technology == project::FullColour || (technology == project::FullColourRN && field == 1);
  if (!validField(field) || !offered || !designerHooks().showFieldColour) return;
  core::EditorState& st = core::state();
  // The flag is shared among dialogs, so one left set by an earlier cancel would throw away this
  // dialog's result.
  st.DialogCancelled = basic::False;
  FieldColourField() = basic::toInt16(field);
  designerHooks().showFieldColour();
  if (st.DialogCancelled) return;
  markChanged();
  // Set before the Drop, which reads it and resets it.
  rebuildMarkup_ = true;
  cmdDrop_Click();
}

bool DesignerModel::rnColourEnabled() const {
  const project::SignConfig& c = project::SignConfigs()(sign_);
  return c.ColourPanelWidth != 0 || project::isFullColour(c.Technology);
}

void DesignerModel::cmdRnColour_Click() {
  if (!rnColourEnabled() || !designerHooks().showRnColour) return;
  core::EditorState& st = core::state();
  st.DialogCancelled = basic::False;
  designerHooks().showRnColour();
  if (st.DialogCancelled) return;
  markChanged();
  // A controller-format page is laid out again; other pages keep their dots and are only painted
  // anew.
  if (controllerFormat())
    cmdDrop_Click();
  else
    ReDrawSign();
}

void DesignerModel::cmdFont_Click(int32_t field, bool charSet) {
  if (!validField(field)) return;
  core::TextField& f = record().Fields(field);
  if (charSet) {
    project::callHook(designerHooks().showCharSet);
    if (f.Charset != fontdb::SelectedCharset()) {
      f.Charset = fontdb::SelectedCharset();
      markChanged();
    }
    return;
  }
  fontdb::FontChoice choice;
  choice.Name = basic::trimBlanks(f.TrueType.Name);
  // The choice takes whole sizes, so a stored size of 11.6 is offered as 12.
  choice.Size = basic::toInt16(int32_t(std::lround(f.TrueType.Size)));
  choice.Charset = uint8_t(f.Charset);
  // Only a confirmed choice changes the field: a cancelled dialog leaves its
  // font as it was.
  if (!fontdb::ShowFontDialog(choice)) return;
  f.TrueType.Name = choice.Name;
  f.TrueType.Size = 0;  // fitted to the field
  f.FontKind = 3;
  f.Charset = choice.Charset;
  markChanged();
}

void DesignerModel::mnuMaxSpaceSaving_Click() {
  MaxSpaceSaving() = MaxSpaceSaving() ? basic::kFalse : basic::kTrue;
  // Writes the switch back to the page's record, the reverse of what pageSetUp does. The dots stay
  // as they are until the page is rendered again.
  record().MsFlag = MaxSpaceSaving();
  markChanged();
}

bool DesignerModel::cmdSave_Click() {
  if (!saveEnabled()) return false;
  const QString code = core::state().CurrentId;
  // Render only: the content pass would empty pages drawn by hand.
  content::RegenOptions& o = content::regenOptions();
  const basic::Bool16 ownSource = o.RegenNoSourceSign;
  o.RegenNoSourceSign = basic::True;
  regenerateRoute(code, true);
  // Restored before the result of the save is looked at, so both ways out leave the caller's
  // option in place.
  o.RegenNoSourceSign = ownSource;
  // The pages have been rendered by now even if writing fails, hence the redraw; changed_ stays
  // set, so closing asks again.
  if (!content::saveRouteFile(code)) {
    ReDrawSign();
    return false;
  }
  // Reading the file back makes the model show what was really stored. pageSetUp must follow, as
  // the palette, the switch and the picture still come from the old records; it also drops the
  // mark.
  content::loadRouteFile(0, code);
  content::howManyPages();
  changed_ = false;
  pageSetUp();
  return true;
}

bool DesignerModel::Form_QueryUnload() {
  // A view-only project closes without a question, since cmdSave_Click would refuse and answering
  // Yes could not close the window.
  if (core::state().ViewOnly || !changed_) return true;
  switch (ui::msgBox(LANGUAGE::langStrOLE("signcha"), ui::Buttons::YesNoCancel, ui::Icon::Exclamation)) {
    case ui::Result::Yes: return cmdSave_Click();
    case ui::Result::No: return true;
    default: return false;
  }
}

}  // namespace designer
