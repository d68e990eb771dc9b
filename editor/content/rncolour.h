#pragma once
// Route-number colours: the route-colour text of a page read into its page
// record, the 6-bit colour code (red bits 0-1, blue 2-3, green 4-5, level n
// = intensity 85 n) and the stripe masks of a sign. Colours are 0x00BBGGRR.
#include "basic.h"
#include "routemodel.h"

#include <QString>

#include <cstdint>

namespace project {
struct SignConfig;
}

namespace RnColour {

// A field's area: first column, first row, columns, rows (counted from 1).
struct FieldRect {
  int16_t Left = 0;
  int16_t Top = 0;
  int16_t Cols = 0;
  int16_t Rows = 0;
};

// Reads RouteColourTexts(sign, page) into the page's route-colour fields and
// fills its RnStripe; nothing for a sign without a colour panel. The pens
// form is a text holding "CS1" (any case) or one whose first item is a "PA"
// item (as the text section stores it); else the enhanced form when it holds
// "FC"; else the old form. The pens form gives the pens, the stripe and
// outline types and the four pens of field 1 ("FC", "OC", "IC", "BC").
void parseRnColour(int16_t sign, int16_t page);

void splitRGB(int32_t colour, int32_t& red, int32_t& green, int32_t& blue);

// The route-colour text of a panel in both forms: the old form's FG, BG, SC
// (6-bit codes) and ST, then the current form's FC, BC, IC, IT, OC, OT.
QString routeColourText(int32_t fore, int32_t back, int32_t stripe, int32_t stripeType, int32_t outline,
                        int32_t outlineType);
int16_t RGBtoOld(int32_t colour);
int32_t oldToRGB(int32_t code);

// Entries 1..ColourPanelWidth of `masks` from the stripe table for the
// sign's panel and height, all 0 when there is no such pattern; failures
// are reported ("RnColour/GetStripeData : ").
void GetStripeData(int16_t sign, int32_t stripeType, basic::BasicArray<int32_t>& masks);

// ORs into contour(1..255) the outline of `plane`'s dots inside the
// rectangle, whose rows end at the page's row 32: mode 1 all round, any
// other mode only the right and lower edges. Failures are reported
// ("RnColour/CreateContour : ").
void CreateContour(const FieldRect& rect, const project::SignConfig& config,
                   const core::PageBitmapArray& bitmap, basic::BasicArray<int32_t>& contour,
                   int16_t sign, int16_t page, int16_t mode, int16_t plane);

// -1 when value > 0, n > 0 and bit n-1 of value is set; else 0.
int16_t BitIsSet(int32_t value, int32_t n);

// The area of `field` in layout 4, 5, 10 or 11; other layouts and fields
// leave `rect` as it was. `gapSwitch` is the designer's Max Space Saving
// switch: it leaves a column between the route number and the text.
void FieldRowRange(FieldRect& rect, const project::SignConfig& config, int32_t layout,
                   int32_t field, const core::PageRecord& record, bool gapSwitch);

// Lays the stripe of column `column` into plane S, out of plane B, where
// neither the fore pen's nor the outline pen's plane holds the dot.
void MaskColumnPlanes(const project::SignConfig& config, const basic::BasicArray<int32_t>& stripe,
                      core::PageBitmapArray& bitmap, int16_t sign, int16_t page, int16_t fore,
                      int16_t back, int16_t outline, int16_t stripePen, int32_t column);

// Distributes the rendered dots of the page's fields over the colour planes
// by their pens: outline, stripe (field 1), background, in each field's
// rows down to the page's row 32. `newEntry` (a new destination being made)
// visits every field whatever the layout.
void ApplyRouteNumberColours(const core::PageRecord& record, core::PageBitmapArray& bitmap,
                             int16_t sign, int16_t page, const basic::BasicArray<int32_t>& stripe,
                             bool gapSwitch, bool newEntry);

}  // namespace RnColour
