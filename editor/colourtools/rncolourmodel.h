#pragma once
// The route-number colour dialog without its window: the panel's colours,
// stripe type and outline of the page CurrentSign, CurrentPage (for a
// full-colour sign the page's colours 1 to 4 instead), the 64 standard and
// 16 custom colour boxes with their selection frames, and the sample.
#include "colourfunctions.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace colourtools {

class RnColourModel {
 public:
  // The colour roles, and for full-colour signs the layers 1 to 4, in the
  // order of the options: foreground (colour 1), outline (2), stripe (3),
  // background (4).
  enum Role { ForeRole = 0, OutlineRole = 1, StripeRole = 2, BackRole = 3 };

  // Opens the custom colour picker on PickerColour (the window sets it).
  std::function<void()> showPicker;

  void Form_Load();
  QString caption() const { return caption_; }
  bool fullColour() const { return fullColour_; }
  bool limitedColours() const { return limited_; }
  bool customEnabled() const { return !limited_; }

  int32_t standardColour(int box) const { return standard_[size_t(box)]; }
  int32_t customColour(int box) const { return custom_[size_t(box)]; }
  // Whether standard box `box` shows (the limited mode hides 1 to 62 for
  // the outline).
  bool standardVisible(int box) const { return !hideMiddle_ || box == 0 || box == 63; }
  // The box each selection frame lies over, -1 while it is hidden.
  int standardFrame() const { return standardFrame_; }
  int customFrame() const { return customFrame_; }
  int customIndex() const { return customIndex_; }

  Role role() const { return role_; }
  void optRole_Click(Role role);
  // The colour of a role (for full-colour signs: of colours 1 to 4).
  int32_t colour(Role role) const;

  void pctColour_Click(int box);
  void pctCustom_Click(int box);
  // A double-click on a custom box (after its click), or Select.
  void pctCustom_DblClick(int box);
  void cmdSelect_Click();
  void cmdClear_Click();

  int32_t udMaximum() const { return udMax_; }
  int32_t stripeType() const { return stripeType_; }
  QString txtType() const { return QString::number(stripeType_); }
  void udType_Change(int32_t value);
  bool chkOutline() const { return outlineType_ == 1; }
  void chkOutline_Click(bool ticked);
  int32_t outlineType() const { return outlineType_; }
  bool changed() const { return changed_; }

  // The sample H: bars in the foreground, the background, the stripe line
  // and which outline segments show (0 to 7 the right and lower edges,
  // 8 to 15 the left and upper ones).
  StripeSample stripe() const { return stripeSample(stripeType_); }
  bool outlineSegmentVisible(int segment) const;
  // Frame1 of full-colour signs: the rectangle with the dotted border.
  int dottedRectangle() const { return role_; }

  QString standardTip(int box) const;
  QString customTip(int box) const;

  // OK applies and closes. Cancel and the close box: with a change they ask
  // "signcha" (Yes applies, No drops); the result is whether the dialog
  // closes.
  void cmdOK_Click();
  bool cmdCancel_Click();

 private:
  void load();
  void selectStandardColour(int32_t colour);
  int32_t& colourRef(Role role);
  void takeColour(int32_t colour);

  QString caption_;
  bool fullColour_ = false;
  bool limited_ = false;
  bool hideMiddle_ = false;
  std::array<int32_t, 64> standard_{};
  CustomColours custom_{};
  int standardFrame_ = -1;
  int customFrame_ = -1;
  int customIndex_ = 0;
  Role role_ = ForeRole;
  int32_t fore_ = 0, outline_ = 0, stripe_ = 0, back_ = 0;
  int32_t stripeType_ = 0;
  int32_t outlineType_ = 0;
  int32_t udMax_ = 15;
  bool changed_ = false;
};

}  // namespace colourtools
