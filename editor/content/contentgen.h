#pragma once
// Automatic sign content: the destination lines read from the pages of a
// source sign, and the pages of a target sign made again from them through
// the content layouts. Pages get texts, fonts, flags and colours here; their
// dots are cleared and left for the renderer.
#include "basic.h"
#include "routemodel.h"

#include <QString>

#include <cstdint>

namespace content {

// The pens of one text field as a destination line carries them.
struct FieldPenSet {
  int16_t ForePen = 0;
  int16_t BackPen = 0;
  int16_t OutlinePen = 0;
  int16_t StripePen = 0;
  int16_t Outline = 0;
};

// One page's destination texts taken from a source sign.
struct DestinationLine {
  QString ImageRef;  // only from signs with a route-number colour panel
  QString RouteText;
  QString FirstLine;
  QString SecondLine;
  int16_t MsFlag = 0;
  int16_t PageLock = 0;
  int16_t TextMode = 0;
  int32_t FirstLineFontKind = 0;
  int32_t SecondLineFontKind = 0;
  int32_t RnForeColour = 0;
  int32_t RnBackColour = 0;
  int32_t RnInsetColour = 0;
  int32_t RnInsetType = 0;
  int32_t RnOutlineColour = 0;
  int32_t RnOutlineType = 0;
  basic::BasicArray<int32_t> RnPens{0, core::kPens - 1};
  basic::BasicArray<FieldPenSet> FieldPens{1, 4};
  int16_t RnColoursSet = 0;
  int16_t MvPage = 0;
  int16_t MvManual = 0;
  QString ExtText;
  basic::BasicArray<QString> Params{1, 4};  // only from controller-format pages
  int16_t MvLink2 = 0;                      // only from controller-format pages
  core::TrueTypeFont FirstLineFont;         // the name only; the size stays 0
  core::TrueTypeFont SecondLineFont;
  QString RouteFontName;
  int16_t RouteFontKind = 0;
};

// The six route-number colour values, between page records and lines.
template <typename From, typename To>
void copyRouteColours(const From& from, To& to) {
  to.RnForeColour = from.RnForeColour;
  to.RnBackColour = from.RnBackColour;
  to.RnInsetColour = from.RnInsetColour;
  to.RnInsetType = from.RnInsetType;
  to.RnOutlineColour = from.RnOutlineColour;
  to.RnOutlineType = from.RnOutlineType;
}

// The six route-number colour values set to 0.
template <typename To>
void clearRouteColours(To& to) {
  to.RnForeColour = to.RnBackColour = to.RnInsetColour = to.RnInsetType = 0;
  to.RnOutlineColour = to.RnOutlineType = 0;
}

// Indexed from 1; the count is kept apart.
using DestinationLines = basic::BasicArray<DestinationLine>;

enum SignSizeClass : int16_t {
  NoSize = 0,  // Width or Height 0 or less
  Large = 1,   // wider than 42, 11 rows or more
  Low = 2,     // wider than 42, under 11 rows
  Narrow = 3,  // 42 columns or fewer
  Tft = 4,     // a TFT sign, whatever its size
};

SignSizeClass signSizeClass(int16_t sign);

// Any of text fields 1 to 4 holds a text.
bool ContentHasText(const core::PageRecord& page);
// Page 1 of the sign holds no text in fields 1 to 4.
basic::Bool16 ContentIsEmpty(int16_t sign);

// The lines of the regeneration's source sign (RegenSourceSign): one for
// each page from page 1 up to the first page without text. True when the
// first line has a route text or a first line. A sign that is not fitted,
// or not in the sign table, gives none; with a count of 0 the list is left
// as it was. Failures are reported ("UTILS/SignForDestination : ").
basic::Bool16 SignForDestination(DestinationLines& lines, int16_t& count);

// Makes the target sign's unlocked pages again from the lines, by the
// layout its size class and the lines call for. A count of 0 or less, or a
// slot not in use (Width 1 or less), leaves the sign untouched. Failures,
// also inside the layouts, are reported ("UTILS/CreateSignContents : ");
// pages filled before keep what they got.
void CreateSignContents(int16_t sign, const DestinationLines& lines, int16_t count,
                        const QString& destinationCode);

// Empties the texts, flags, route-number colours and dots of the sign's
// unlocked pages (and, unless each sign is its own source, the fonts of
// their fields). Nothing at all while SpecialRnWidthMode is on.
void ClearSignContents(int16_t sign);

}  // namespace content
