#pragma once
// Dot pictures as sign-message markup: page columns written as picture
// groups ("{\pic\picw2\pich8 0180}"), and such an image item read back into
// columns for drawing. In the markup a column is ceil(height / 8) bytes, two
// upper-case hex digits each, the first byte holding rows 1 to 8 with row 1
// in its lowest bit; a column word holds dot row r+1 in bit r.
#include "basic.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace content {

// The picture groups of columns(1..ubound) at `height` rows (1 to 32), at
// most 255 columns a group. Unless [setup] mvGraphicNoTrim reads "true" (any
// case), blank columns at either end are left out; a run with no dot gives
// the empty text. A non-zero `copyFlag` puts a non-empty result on the
// clipboard as plain text. Failures are reported
// ("UTILS/ConvertToMvGraphic : ") and give the empty text.
QString ConvertToMvGraphic(const basic::BasicArray<uint32_t>& columns, int16_t height,
                           int16_t copyFlag);

// A picture read from an image item.
struct MvPicture {
  int16_t Width = 0;   // 1 to 255 columns
  int16_t Height = 0;  // 1 to 32 rows
  basic::BasicArray<uint32_t> Columns;  // 1..Width; bit r is dot row r+1
};

// The picture of an image item made of one or more picture groups of one
// height, back to back, blanks around them allowed: "{\pic", then "\picw"
// and "\pich" with decimal numbers (either order, each word may be followed
// by one space), then hex digits (either case; CR and LF are passed over)
// and "}". As on the sign, missing data bytes are blank, surplus ones and a
// lone last digit are dropped, and bits above the height are cleared.
// nullopt when the item is not such a picture: another kind of item
// ("{\img..."), a word or character out of place, a width of 0 or a total
// over 255 columns, a height outside 1 to 32 or differing between groups.
std::optional<MvPicture> DecodeMvGraphic(QStringView item);

}  // namespace content
