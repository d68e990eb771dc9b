/*
 * Holds working copies of a page's four route-number colours and its stripe and outline types,
 * together with the 64 standard and 16 custom boxes they are picked from. A click in a box goes
 * through takeColour into the role chosen last, and changed_ records whether Cancel has to ask. OK
 * writes the copies to the page record, the route's colour text and the stripe data. Full-colour
 * signs keep the four colours in the page's pens instead of its colour fields.
 */
#include "rncolourmodel.h"

#include "designermodel.h"
#include "errorreport.h"
#include "language.h"
#include "msgbox.h"
#include "rncolour.h"
#include "routemodel.h"
#include "settings.h"
#include "signconfig.h"
#include "state.h"

namespace colourtools {

namespace {

using LANGUAGE::langStrOLE;

core::PageRecord& page() {
  const core::EditorState& s = core::state();
  return core::routeModel().PageRecords(s.CurrentSign, s.CurrentPage);
}

constexpr int kLevels[4] = {0, 85, 170, 255};
constexpr int32_t kWhite = 0xFFFFFF;

}  // namespace

void RnColourModel::Form_Load() {
  try {
    load();
  } catch (const basic::BasicError& e) {
    // The dialog opens as far as it was set up.
    core::reportError(QStringLiteral("RnColour/FormLoad : "), e);
  }
}

void RnColourModel::load() {
  const core::EditorState& s = core::state();
  caption_ = langStrOLE("rncolourtitle");
  udMax_ = maxStripeTypes();
  const core::PageRecord& p = page();
  limited_ = p.MvPage != 0 && bool(s.InhibitMvEnhancedColours);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 16; ++c) {
      // Red runs fastest, then blue, then green, and each of the 64 boxes is filled once. For r =
      // 1 and c = 6 the index is 32 + 4 + 1 = 37 and the colour RGB(85, 170, 85).
      const int index = 16 * (c % 4) + 4 * (c / 4) + r;
      standard_[size_t(index)] = windowsColour(kLevels[r], kLevels[c % 4], kLevels[c / 4]);
    }
  // White stays in the boxes when the page is limited or the stored text gives no colours.
  custom_.fill(kWhite);
  if (!limited_)
    if (const auto stored = readCustomColours(core::ReadAppSetting("setup", "customcolours"))) custom_ = *stored;
  fullColour_ = project::isFullColour(project::SignConfigs()(s.CurrentSign).Technology);
  // The pen order is fore, outline, stripe, back; cmdOK_Click has to write the same order.
  if (fullColour_) {
    fore_ = p.RnPens(0);
    outline_ = p.RnPens(1);
    stripe_ = p.RnPens(2);
    back_ = p.RnPens(3);
    caption_ = langStrOLE("palette");
  } else {
    fore_ = p.RnForeColour;
    outline_ = p.RnOutlineColour;
    stripe_ = p.RnInsetColour;
    back_ = p.RnBackColour;
  }
  // A full-colour page offers no outline control: its type is kept.
  outlineType_ = p.RnOutlineType;
  stripeType_ = p.RnInsetType;
  customIndex_ = 0;
  hideMiddle_ = false;
  // Looks through both sets of boxes, so it must come after they are filled.
  selectStandardColour(fore_);
  role_ = ForeRole;
  changed_ = false;
}

// Returns the member itself, so takeColour can write through it.
int32_t& RnColourModel::colourRef(Role role) {
  switch (role) {
    case ForeRole: return fore_;
    case OutlineRole: return outline_;
    case StripeRole: return stripe_;
    default: return back_;
  }
}

int32_t RnColourModel::colour(Role role) const { return const_cast<RnColourModel*>(this)->colourRef(role); }

// Frames the first box that holds the colour, standard boxes before custom ones, and no box when
// none does. At most one of the two frames is set.
void RnColourModel::selectStandardColour(int32_t colour) {
  standardFrame_ = customFrame_ = -1;
  for (int i = 0; i < 64; ++i)
    if (standard_[size_t(i)] == colour) {
      standardFrame_ = i;
      return;
    }
  for (int i = 0; i < kCustomColours; ++i)
    if (custom_[size_t(i)] == colour) {
      customFrame_ = i;
      return;
    }
}

void RnColourModel::optRole_Click(Role role) {
  role_ = role;
  if (limited_) {
    // Only black or white may outline a limited page (on a full-colour sign
    // its colour 2).
    hideMiddle_ = role == OutlineRole;
    // Merely choosing the outline role can change the colour and so make Cancel ask. It has to
    // happen before the frame is set below, which then lands on white.
    if (role == OutlineRole && outline_ != 0 && outline_ != kWhite) {
      outline_ = kWhite;
      changed_ = true;
    }
  }
  selectStandardColour(colour(role));
}

void RnColourModel::takeColour(int32_t c) {
  int32_t& target = colourRef(role_);
  if (target != c) changed_ = true;
  target = c;
}

void RnColourModel::pctColour_Click(int box) {
  if (box < 0 || box > 63 || !standardVisible(box)) return;
  standardFrame_ = box;
  customFrame_ = -1;
  takeColour(standard_[size_t(box)]);
}

void RnColourModel::pctCustom_Click(int box) {
  if (limited_ || box < 0 || box >= kCustomColours) return;
  customFrame_ = box;
  standardFrame_ = -1;
  // Remembered apart from the frame: a click on a standard box clears the frame, but
  // cmdSelect_Click still edits this box.
  customIndex_ = box;
  takeColour(custom_[size_t(box)]);
}

void RnColourModel::pctCustom_DblClick(int box) {
  if (limited_ || box < 0 || box >= kCustomColours) return;
  customIndex_ = box;
  cmdSelect_Click();
}

void RnColourModel::cmdSelect_Click() {
  if (limited_) return;
  // The frame moves onto the box; whether it shows stays as it was.
  if (customFrame_ >= 0) customFrame_ = customIndex_;
  // PickerColour carries the colour both ways: the box's colour goes in, and what the picker
  // leaves is read back. If it is left alone, nothing counts as changed. The edit alters the box,
  // not the colour of the current role, which takes it on a click.
  PickerColour() = custom_[size_t(customIndex_)];
  if (showPicker) showPicker();
  if (custom_[size_t(customIndex_)] != PickerColour()) changed_ = true;
  custom_[size_t(customIndex_)] = PickerColour();
}

void RnColourModel::cmdClear_Click() {
  // The OR is zero only when all six values are zero, so clearing an already clear page does not
  // count as a change.
  if (fore_ | back_ | stripe_ | outline_ | stripeType_ | outlineType_) changed_ = true;
  fore_ = back_ = stripe_ = outline_ = 0;
  stripeType_ = 0;
  outlineType_ = 0;
  selectStandardColour(0);
}

void RnColourModel::udType_Change(int32_t value) {
  if (value != stripeType_) changed_ = true;
  stripeType_ = value;
}

// A loaded type 2 is replaced by 1 or 0 here.
void RnColourModel::chkOutline_Click(bool ticked) {
  const int32_t type = ticked ? 1 : 0;
  if (type != outlineType_) changed_ = true;
  outlineType_ = type;
}

// Type 1 shows every segment, type 2 just 0 to 7, and other types none.
bool RnColourModel::outlineSegmentVisible(int segment) const {
  if (outlineType_ == 1) return true;
  return outlineType_ == 2 && segment >= 0 && segment <= 7;
}

QString RnColourModel::standardTip(int box) const { return componentText(standard_[size_t(box)]); }
QString RnColourModel::customTip(int box) const { return QStringLiteral(" ") + componentText(custom_[size_t(box)]); }

void RnColourModel::cmdOK_Click() {
  core::EditorState& s = core::state();
  core::PageRecord& p = page();
  if (fullColour_) {
    const std::array<int32_t, core::kLayers> colours = {fore_, outline_, stripe_, back_};
    // An open designer gets the palette too; without one the page record alone is updated.
    if (designer::DesignerModel* d = designer::activeDesigner()) d->setPalette(colours, 0, 3);
    for (int i = 0; i < 4; ++i) p.RnPens(i) = colours[size_t(i)];
  } else {
    p.RnForeColour = fore_;
    p.RnBackColour = back_;
    p.RnInsetColour = stripe_;
    p.RnInsetType = stripeType_;
    p.RnOutlineColour = outline_;
    p.RnOutlineType = outlineType_;
  }
  p.RnColoursSet = basic::kTrue;
  // The text has its own order, with back second, unlike the pens.
  core::routeModel().RouteColourTexts(s.CurrentSign, s.CurrentPage) =
      routeColourText({fore_, back_, stripe_, stripeType_, outline_, outlineType_});
  RnColour::GetStripeData(s.CurrentSign, stripeType_, p.RnStripe);
  // The limited mode's boxes are white stand-ins, not the stored colours.
  if (!limited_) core::WriteAppSetting("setup", "customcolours", customColoursText(custom_));
}

// True means the window may close. Yes saves through cmdOK_Click and leaves DialogCancelled alone,
// No drops the changes and sets it, and any other answer keeps the dialog open with its changes.
bool RnColourModel::cmdCancel_Click() {
  if (changed_) {
    switch (ui::msgBox(langStrOLE("signcha"), ui::Buttons::YesNoCancel, ui::Icon::Exclamation)) {
      case ui::Result::Yes: cmdOK_Click(); return true;
      case ui::Result::No: break;
      default: return false;
    }
  }
  core::state().DialogCancelled = basic::True;
  return true;
}

}  // namespace colourtools
