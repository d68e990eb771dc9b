#pragma once
// Sign font order and sign tests: the order in which automatic text fitting
// tries a sign's fonts (tallest first), the same order for the alternative
// auto-font lists, a font's average width from its table, whether a slot
// holds a sign and whether it can show controller-format pages, and the
// row mask of a field rectangle.
#include "signconfig.h"

#include <QString>

#include <cstdint>

namespace jet {
class Database;
}

namespace project {

// FHeight * 256 + FAverage in 16 bits (beyond it throws BasicError(6)).
int16_t fontSortKey(const FontMetrics& font);

// Sorts StdFonts, and RnFonts when its first name is not blank, of every
// sign higher than 1 dot: by key, then by FWidth, descending.
void SortSignFields();

// Keeps the names of `names` (1..n) that HeaderTab of FontFile holds,
// padded to 9 characters, tallest first; one empty text when none is
// found. An array whose first text is empty is left alone; a missing font
// database leaves it silently, other failures are reported
// ("UTILS/SortAltAutoFontData : "); both keep the array as it was.
void SortAltAutoFontData(basic::BasicArray<QString>& names);

// (2 * sum of Summary) \ rows of the font's table; 0 when it has no rows.
// Failures are reported ("UTILS/CalculateFAverage : ") and give 0.
int16_t CalculateFAverage(jet::Database& db, const QString& fontName);

// Wider than 4 and higher than 4 dots.
basic::Bool16 IsSignFitted(int16_t sign, const basic::BasicArray<SignConfig>& signs);
// The sign's Technology is ExternalLED, colourRN, FullColour or FullColourRN.
basic::Bool16 IsMarvexSign(int32_t sign);

struct FieldRect {
  int16_t firstColumn = 1;  // from 1
  int16_t firstRow = 1;     // from 1
  int16_t width = 0;
  int16_t height = 0;
};
// Sets the column words of the rectangle's columns to the mask of its rows
// (bit r is row r + 1). A height of 32 or more throws BasicError(6); a
// column outside the array BasicError(9).
void fillFieldMask(const FieldRect& field, basic::BasicArray<uint32_t>& columns);

}  // namespace project
