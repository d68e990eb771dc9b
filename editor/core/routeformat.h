#pragma once
// The line-level routines of the route file: section lines, key classes and
// the "\." coding of line breaks.
#include <QString>

#include <cstdint>

namespace core {

// Section kinds.
inline constexpr int16_t kSectionSetup = 0;
inline constexpr int16_t kSectionDriver = 1;
inline constexpr int16_t kSectionSignText = 2;
inline constexpr int16_t kSectionSignGraphic = 3;

// Key classes.
enum RouteKey : int16_t {
  kKeyNone = -1,
  kKeyVersion = 1,
  kKeyId = 2,
  kKeySignSize = 3,   // s<n>
  kKeyDriver = 4,     // d<k>
  kKeyMsFlag = 5,     // ms<p>
  kKeyLock = 6,       // rl<p>
  kKeyLayout = 7,     // ts<p>
  kKeyKind = 8,       // tm<p>
  kKeyOptions = 9,    // xm<p>
  kKeyParams = 10,    // x<p>,<f>
  kKeyExtText = 11,   // @xt<p>
  kKeyText = 12,      // @<p>,<f>
  kKeyBitmap = 13,    // @<p>
  kKeyAttrib = 14,    // @h<p>
  kKeyLayer = 15,     // *<p>,<l>
  kKeyPens = 16,      // F<p>,<f>
  kKeyRnWidth = 17,   // rw<p>
  kKeyImage = 18,     // im<p>
  kKeyLl = 19,        // ll<p>, never written
  kKeyIi = 20,        // ii<p>, never written
  kKeyCharset = 21,   // cs<p>,<f>
};

// The kind of a section line (-1 when it is none); `sign` gets the number of
// a sign section, else -1. Numbers too large for 16 bits throw BasicError(6).
int16_t ParseRouteSection(const QString& line, int16_t& sign);
// The class of an entry line (-1 when it is none); `first` and `second` get
// the page, sign or driver-line number and the field or layer number (-1
// when the key has none).
int16_t ClassifyRouteKey(const QString& line, int16_t& first, int16_t& second);

// Every CR LF pair replaced by the first two characters of `code`.
QString EncodeLineBreaks(const QString& text, const QString& code);
// Every "\." replaced by the first two characters of `breakChars`.
QString RestoreLineBreaks(const QString& text, const QString& breakChars);

}  // namespace core
