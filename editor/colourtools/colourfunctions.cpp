/*
 * Converts colours between numbers, channels and text, and reads the colour settings leniently.
 * Two layouts are in use: the RGB2 functions take red from the high byte, while the windows
 * functions keep red in the low byte, so a value must go to the family it came from. Settings
 * texts are read through leadingNumber, and unusable ones give a default or nullopt. PickerColour
 * is the only state kept here.
 */
#include "colourfunctions.h"

#include "language.h"
#include "rncolour.h"
#include "settings.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace colourtools {

namespace {

// The decimal number at the start of a text (blanks before it skipped), as
// far as it reads; nullopt when the text does not start with one.
std::optional<double> leadingNumber(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
  const qsizetype start = i;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
  bool digits = false;
  while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, digits = true;
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, digits = true;
  }
  // A sign or a point alone is no number. Exponents are not read, so "1e3" gives 1, while "-.5x"
  // gives -0.5.
  if (!digits) return std::nullopt;
  bool ok = false;
  const double v = text.mid(start, i - start).toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

QString hex2(int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

QString RGB2text(int32_t colour) {
  const RedGreenBlue c = RGB2RedGreenBlue(colour);
  return QStringLiteral("(%1,%2,%3)").arg(c.red).arg(c.green).arg(c.blue);
}

// Works on the unsigned value so that the shifts bring in no sign bits; 0xFF8000 gives 255, 128,
// 0.
RedGreenBlue RGB2RedGreenBlue(int32_t colour) {
  const auto c = uint32_t(colour);
  return {int16_t((c >> 16) & 0xFF), int16_t((c >> 8) & 0xFF), int16_t(c & 0xFF)};
}

// An unlisted value also gives 0, so the result alone does not tell it from the first level.
int16_t RetIndex(int16_t value) {
  for (size_t i = 0; i < SignColourLevels.size(); ++i)
    if (SignColourLevels[i] == value) return int16_t(i);
  return 0;
}

// Each channel is cut to its low eight bits, so 256 becomes 0. Red 255, green 128, blue 0 gives
// 0x000080FF.
int32_t windowsColour(int red, int green, int blue) {
  return int32_t((uint32_t(blue & 0xFF) << 16) | (uint32_t(green & 0xFF) << 8) | uint32_t(red & 0xFF));
}

RedGreenBlue windowsChannels(int32_t colour) {
  int32_t r = 0, g = 0, b = 0;
  RnColour::splitRGB(colour, r, g, b);
  return {int16_t(r), int16_t(g), int16_t(b)};
}

QString componentText(int32_t colour) {
  const RedGreenBlue c = windowsChannels(colour);
  using LANGUAGE::langStrOLE;
  return langStrOLE("Red") + QStringLiteral("=") + QString::number(c.red) + QStringLiteral(" ") +
         langStrOLE("Green") + QStringLiteral("=") + QString::number(c.green) + QStringLiteral(" ") +
         langStrOLE("Blue") + QStringLiteral("=") + QString::number(c.blue) + QStringLiteral(" #") + hex2(c.red) +
         hex2(c.green) + hex2(c.blue);
}

int32_t maxStripeTypes(const QString& value) {
  const std::optional<double> v = leadingNumber(value);
  if (!v || !(std::fabs(*v) < 1e6)) return 15;
  const double rounded = std::nearbyint(*v);  // the default rounding: a half to the even one
  // The range is checked after rounding: "2.5" gives 2, "255.4" gives 255, while "0.5" rounds to 0
  // and so falls back to 15.
  return rounded < 1 || rounded > 255 ? 15 : int32_t(rounded);
}

int32_t maxStripeTypes() { return maxStripeTypes(core::ReadAppSetting("setup", "maxstripetypes")); }

std::optional<CustomColours> readCustomColours(const QString& value) {
  if (value.isEmpty()) return std::nullopt;
  const QStringList items = value.split(u',');
  // Empty items count too, so only the number of commas decides here.
  if (items.size() != kCustomColours) return std::nullopt;
  CustomColours out{};
  for (int i = 0; i < kCustomColours; ++i) {
    const std::optional<double> v = leadingNumber(items[i]);
    // An item that doesn't start with a number stays 0 and the rest are still read; only a number
    // too large for 32 bits rejects the whole text.
    if (!v) continue;
    const double rounded = std::nearbyint(*v);
    // Checked before the cast, because converting a double outside the target's range is
    // undefined.
    if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
      return std::nullopt;
    out[size_t(i)] = int32_t(rounded);
  }
  return out;
}

QString customColoursText(const CustomColours& colours) {
  QStringList items;
  for (int32_t c : colours) items << QString::number(c);
  return items.join(u',');
}

QString routeColourText(const RouteColours& c) {
  return RnColour::routeColourText(c.fore, c.back, c.stripe, c.stripeType, c.outline, c.outlineType);
}

// The second value grows with the position inside each group: 3 gives Rising 18, 8 gives Falling
// 18 and 13 gives Band 36. Types outside 1 to 15 get the default sample.
StripeSample stripeSample(int32_t t) {
  if (t >= 1 && t <= 4) return {StripeShape::Rising, 6 * t};
  if (t == 5) return {StripeShape::CornerRight, 55};
  if (t >= 6 && t <= 9) return {StripeShape::Falling, 6 * (t - 5)};
  if (t == 10) return {StripeShape::CornerLeft, 55};
  if (t >= 11 && t <= 15) return {StripeShape::Band, 12 * (t - 10)};
  return {};
}

// Returns a reference, so callers read and set the same value, which starts at 0 and lasts as long
// as the program.
int32_t& PickerColour() {
  static int32_t colour = 0;
  return colour;
}

}  // namespace colourtools
