#pragma once
// The field colour dialog without its window: which of the sign's four
// pens draw a text field's characters, background, stripe and outline, the
// outline switch and, for the route-number field, the stripe type, with the
// sample glyph's colours. It works on the page CurrentSign, CurrentPage and
// the field FieldColourField.
#include "colourfunctions.h"

#include <QString>

#include <array>
#include <cstdint>

namespace colourtools {

class FieldColourModel {
 public:
  enum Group { Fore = 0, Back = 1, Stripe = 2, Outline = 3 };
  static constexpr int kNone = 4;  // the outline group's "none"

  void Form_Load();
  QString caption() const { return caption_; }
  int16_t field() const { return field_; }

  // The pen colours (buttons 0 to 3 of every group).
  int32_t penColour(int pen) const;
  // The button selected in a group: 0 to 3 (4 "none" for the outline), -1
  // when the record holds a pen no button stands for.
  int selected(Group group) const { return selected_[size_t(group)]; }
  void optClick(Group group, int button);

  bool stripeEnabled() const { return stripeEnabled_; }
  int32_t udMaximum() const { return udMax_; }
  int32_t stripeType() const { return stripeType_; }
  QString txtType() const { return QString::number(stripeType_); }
  void udType_Change(int32_t value);

  // The sample: background, bars, stripe lines, outline.
  int32_t sampleBack() const { return penColour(backPen_); }
  int32_t sampleFore() const { return penColour(forePen_); }
  int32_t sampleStripe() const { return penColour(stripePen_); }
  int32_t sampleOutline() const { return outlinePen_ < 0 ? 0 : penColour(outlinePen_); }
  bool outlineVisible() const { return outlineType_ == 1; }
  StripeSample stripe() const { return stripeSample(stripeType_); }

  // OK writes the field (and for field 1 the stripe and outline types);
  // Cancel and the close box set DialogCancelled to -1 and write nothing.
  void cmdExit_Click();
  void cmdCancel_Click();

 private:
  int16_t field_ = 1;
  QString caption_;
  std::array<int32_t, 4> pens_{};
  std::array<int, 4> selected_{};
  bool stripeEnabled_ = false;
  int32_t udMax_ = 15;
  int32_t stripeType_ = 0;
  int16_t forePen_ = 0, backPen_ = 0, outlinePen_ = 0, stripePen_ = 0;
  int16_t outlineType_ = 0;
};

}  // namespace colourtools
