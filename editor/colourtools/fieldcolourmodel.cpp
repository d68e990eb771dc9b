/*
 * Copies one text field's pens and outline switch from the current page into members, lets clicks
 * change the copies and writes them back on OK. The field number is taken once in Form_Load, but
 * the page is looked up again on OK, so CurrentSign and CurrentPage must stay the same while the
 * dialog is open.
 */
#include "fieldcolourmodel.h"

#include "designerhooks.h"
#include "language.h"
#include "routemodel.h"
#include "state.h"

namespace colourtools {

namespace {

core::PageRecord& page() {
  const core::EditorState& s = core::state();
  return core::routeModel().PageRecords(s.CurrentSign, s.CurrentPage);
}

// A pen outside 0 to 3 selects no button, yet the pen member keeps the stored number, so OK
// without a click in that group writes it back unchanged.
int button(int16_t pen) { return pen >= 0 && pen <= 3 ? pen : -1; }

}  // namespace

void FieldColourModel::Form_Load() {
  field_ = designer::FieldColourField();
  caption_ = LANGUAGE::langStrInStr(QStringLiteral("fieldcolour@"), QString::number(field_));
  const core::PageRecord& p = page();
  udMax_ = maxStripeTypes();
  stripeType_ = p.RnInsetType;
  stripeEnabled_ = field_ == 1 && p.MsFlag != basic::kTrue;
  if (!stripeEnabled_) stripeType_ = 0;
  for (int i = 0; i < 4; ++i) pens_[size_t(i)] = p.RnPens(i);
  const core::TextField& f = p.Fields(field_);
  selected_ = {button(f.ForePen), button(f.BackPen), button(f.StripePen), f.Outline <= 0 ? kNone : button(f.OutlinePen)};
  // Any positive Outline counts as 1, and OK stores it as 1.
  outlineType_ = f.Outline <= 0 ? 0 : 1;
  forePen_ = f.ForePen;
  backPen_ = f.BackPen;
  outlinePen_ = f.OutlinePen;
  stripePen_ = f.StripePen;
}

int32_t FieldColourModel::penColour(int pen) const { return pen >= 0 && pen <= 3 ? pens_[size_t(pen)] : 0; }

void FieldColourModel::optClick(Group group, int b) {
  if (b < 0 || b > (group == Outline ? kNone : 3)) return;
  if (group == Stripe && !stripeEnabled_) return;
  selected_[size_t(group)] = b;
  switch (group) {
    case Fore: forePen_ = int16_t(b); break;
    case Back: backPen_ = int16_t(b); break;
    case Stripe: stripePen_ = int16_t(b); break;
    case Outline:
      outlineType_ = b == kNone ? 0 : 1;
      // "None" is button 4 and stands for no pen, so pen 3 is stored with the outline switched
      // off.
      outlinePen_ = int16_t(b == kNone ? 3 : b);
      break;
  }
}

void FieldColourModel::udType_Change(int32_t value) {
  if (!stripeEnabled_) return;
  stripeType_ = value;
}

void FieldColourModel::cmdExit_Click() {
  core::PageRecord& p = page();
  core::TextField& f = p.Fields(field_);
  f.ForePen = forePen_;
  f.BackPen = backPen_;
  f.OutlinePen = outlinePen_;
  f.StripePen = stripePen_;
  f.Outline = outlineType_;
  if (field_ == 1) {
    p.RnInsetType = stripeType_;
    p.RnOutlineType = outlineType_;
  }
}

void FieldColourModel::cmdCancel_Click() { core::state().DialogCancelled = basic::True; }

}  // namespace colourtools
