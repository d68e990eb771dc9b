#include "designermodel.h"

#include "contentqueries.h"
#include "errorreport.h"
#include "fontread.h"
#include "language.h"
#include "msgbox.h"
#include "regenoptions.h"
#include "regenroute.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signedit.h"
#include "signfonts.h"
#include "signtext.h"
#include "signtype.h"
#include "state.h"
#include "utils.h"

#include <algorithm>

namespace designer {

namespace {

const QString kRedrawPlace = QStringLiteral("frmGfxDesign/ReDrawSign : ");

bool validField(int32_t field) { return field >= 1 && field <= kFieldBoxes; }

}  // namespace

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
  selectSign(st.CurrentSign);
}

int16_t DesignerModel::pageCount() const { return core::state().MaxPages; }

bool DesignerModel::saveEnabled() const { return !core::state().ViewOnly; }

core::PageRecord& DesignerModel::record() const { return core::routeModel().PageRecords(sign_, page_); }

bool DesignerModel::controllerFormatEnabled() const { return bool(project::IsMarvexSign(sign_)); }

bool DesignerModel::controllerFormat() const { return record().MvPage != 0; }

void DesignerModel::setControllerFormat(bool on) {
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
  record().Fields(field).FontName = index == 0 ? QString() : project::fontName9(fontChoices_[index]);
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
  MaxSpaceSaving() = record().MsFlag == basic::kTrue ? basic::kTrue : basic::kFalse;
  ReDrawSign();
}

void DesignerModel::ReDrawSign() {
  const project::SignConfig& c = project::SignConfigs()(sign_);
  const int width = std::max<int>(1, std::min<int>(c.Width, core::kPageColumns));
  const int height = std::max<int>(1, std::min<int>(c.Height, core::kPageRows));
  picture_ = QImage(width * kDotPixels, height * kDotPixels, QImage::Format_RGB32);
  picture_.fill(Qt::black);
  try {
    drawPage(picture_, dots_, sign_, page_, panelSetUp(sign_, page_));
  } catch (const basic::BasicError& e) {
    core::reportError(kRedrawPlace, e);
  }
}

void DesignerModel::cmdDrop_Click() {
  const SIGNTEXT::DropResult r = SIGNTEXT::textToDrop(sign_, page_, false);
  if (r == SIGNTEXT::DropResult::Done) markChanged();
  ReDrawSign();
  // A failure has been reported by the renderer already.
  if (!SIGNTEXT::laidOut(r) && r != SIGNTEXT::DropResult::Failed)
    ui::msgBox(LANGUAGE::langStrOLE("dsgnotlaidout"), ui::Buttons::Ok, ui::Icon::Exclamation);
}

bool DesignerModel::mouseEditsPage() const { return !SIGNTEXT::rendersPage(sign_, page_); }

void DesignerModel::pctSign_MouseDown(Button button, int x, int y) {
  if (x < 0 || y < 0 || !mouseEditsPage()) return;
  const project::SignConfig& c = project::SignConfigs()(sign_);
  const int column = x / kDotPixels + 1;
  const int row = y / kDotPixels + 1;
  if (column > std::min<int>(c.Width, core::kPageColumns) || row > std::min<int>(c.Height, core::kPageRows)) return;
  uint32_t& word = core::routeModel().PageBitmaps(column, sign_, page_, 0);
  const uint32_t bit = uint32_t(1) << (row - 1);
  const uint32_t now = button == Button::Left ? (word | bit) : (word & ~bit);
  if (now == word) return;
  word = now;
  markChanged();
  ReDrawSign();
}

void DesignerModel::mnuMaxSpaceSaving_Click() {
  MaxSpaceSaving() = MaxSpaceSaving() ? basic::kFalse : basic::kTrue;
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
  o.RegenNoSourceSign = ownSource;
  if (!content::saveRouteFile(code)) {
    ReDrawSign();
    return false;
  }
  content::loadRouteFile(0, code);
  content::howManyPages();
  changed_ = false;
  pageSetUp();
  return true;
}

bool DesignerModel::Form_QueryUnload() {
  if (core::state().ViewOnly || !changed_) return true;
  switch (ui::msgBox(LANGUAGE::langStrOLE("signcha"), ui::Buttons::YesNoCancel, ui::Icon::Exclamation)) {
    case ui::Result::Yes: return cmdSave_Click();
    case ui::Result::No: return true;
    default: return false;
  }
}

}  // namespace designer
