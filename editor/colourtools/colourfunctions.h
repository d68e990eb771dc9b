#pragma once
// The small colour routines of the colour dialogs: the eight channel levels
// of a sign, the texts of a colour's components, the highest stripe type of
// the settings, the stored custom colours and the route-colour text that
// the route-number colour dialog writes.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace colourtools {

// The channel levels a sign shows, index 0 to 7 (not evenly spaced).
inline constexpr std::array<int16_t, 8> SignColourLevels = {0, 85, 155, 170, 208, 218, 247, 255};

// Colours in RGB form (&H00RRGGBB): "(r,g,b)" in decimal.
QString RGB2text(int32_t colour);
struct RedGreenBlue {
  int16_t red = 0, green = 0, blue = 0;
  bool operator==(const RedGreenBlue&) const = default;
};
RedGreenBlue RGB2RedGreenBlue(int32_t colour);
// The index of the first level equal to `value`; 0 when none is.
int16_t RetIndex(int16_t value);

// A Windows colour (&H00BBGGRR) from its channels, and its channels.
int32_t windowsColour(int red, int green, int blue);
RedGreenBlue windowsChannels(int32_t colour);
// "Red=255 Green=128 Blue=0 #FF8000" for a Windows colour, with the
// language texts of "Red", "Green" and "Blue".
QString componentText(int32_t colour);

// The highest stripe type of the [setup] key maxstripetypes: the number at
// the start of `value`, to the nearest whole number (a half to the even
// one); 15 when there is none or it lies outside 1 to 255.
int32_t maxStripeTypes(const QString& value);
// The same read from tibro.ini.
int32_t maxStripeTypes();

inline constexpr int kCustomColours = 16;
using CustomColours = std::array<int32_t, kCustomColours>;
// The [setup] key customcolours: sixteen decimal numbers separated by
// commas, box 0 first; an item without a number is 0 (black). nullopt for
// any other count of items (and for a number a colour cannot hold): the
// boxes are then white.
std::optional<CustomColours> readCustomColours(const QString& value);
QString customColoursText(const CustomColours& colours);

// The route-colour text the route-number colour dialog writes: the old
// form's FG, BG, SC (6-bit codes), ST and the current form's FC, BC, IC,
// IT, OC, OT, in that order.
struct RouteColours {
  int32_t fore = 0, back = 0, stripe = 0, stripeType = 0, outline = 0, outlineType = 0;
};
QString routeColourText(const RouteColours& c);

// The stripe line the samples of the field and route-number colour dialogs
// show for a stripe type, and its width in pixels.
enum class StripeShape { None, Rising, CornerRight, Falling, CornerLeft, Band };
struct StripeSample {
  StripeShape shape = StripeShape::None;
  int width = 0;
  bool operator==(const StripeSample&) const = default;
};
StripeSample stripeSample(int32_t stripeType);

// The colour the route-number colour dialog hands to the custom colour
// picker and gets back (&H00BBGGRR).
int32_t& PickerColour();

}  // namespace colourtools
