#pragma once
// The text renderer: the texts, picture items and fonts of a page's layout
// fields drawn into the page's dots. Bitmap fonts come from the font
// database (FontFile), read once and kept until the fonts change; Windows
// fonts are drawn through platform/winfont. Full-colour and colour-panel
// signs then get their colour layers, controller-format pages their markup.
#include "routemodel.h"

#include <QString>

#include <array>
#include <cstdint>

namespace SIGNTEXT {

inline constexpr int32_t kMaskRows = 38;    // the tallest font a header allows
inline constexpr int32_t kFontColumns = 32;  // the most column fields of a font table

// Fills the row masks and the column field names; the main window's load
// calls it once (the renderer fills them itself when it has not been).
void initTextMasks();
// 2^rows - 1, rows 0 to 38.
uint64_t TextMask(int32_t rows);
// "COL1" to "COL32", n from 1.
const QString& ColumnName(int32_t n);

// The page being rendered: column words 1..255 of layers 0..3, bit r = dot
// row r + 1.
struct DropBuffer {
  std::array<std::array<uint32_t, core::kPageColumns + 1>, core::kLayers> layers{};
  uint32_t& at(int32_t column, int32_t layer) { return layers[size_t(layer)][size_t(column)]; }
  uint32_t at(int32_t column, int32_t layer) const { return layers[size_t(layer)][size_t(column)]; }
  void clear() { layers = {}; }
};
DropBuffer& dropBuffer();

enum class DropResult {
  Done,         // the page's dots were drawn anew
  Kept,         // nothing for the renderer on this page: its dots stay
  NoFontFits,   // a field's text fits no font, or not the font it names
  FontMissing,  // the font a field names, or its table, is not in the font database
  BadPicture,   // a field's picture item cannot be read
  Failed,       // a failure, reported ("SIGNTEXT/textToDrop : ")
};
// Whether the page came out as its layout asks.
inline bool laidOut(DropResult r) { return r == DropResult::Done || r == DropResult::Kept; }

// Renders page `page` of sign `sign` of the route model. Pages of fitted
// signs other than TFT whose layout (4, 5, 10 or 11) has a non-blank text or
// picture item in one of its fields are drawn into the drop buffer, which
// then replaces the page's dots in all four layers; when a field cannot be
// laid out the others are still drawn and the result says why. Other pages
// keep their dots (and on full-colour signs get MsFlag 0). Layouts 5 and 11
// set RnWidth. A drawn controller-format page gets its markup in ExtText
// unless it is kept by hand (MvManual) and `rebuildMarkup` is false.
DropResult textToDrop(int16_t sign, int16_t page, bool rebuildMarkup);
// Whether textToDrop draws the page anew (and so replaces its dots): a
// fitted sign other than TFT whose layout has a non-blank text or picture
// item in one of its fields. Only other pages may be drawn by hand.
bool rendersPage(int16_t sign, int16_t page);

// Forgets the fonts read so far. The renderer also forgets them by itself
// when FontsChanged is set, when FontFile names another file or the font
// database file has changed.
void dropFontCache();
// Font tables read by the renderer since the program started.
int64_t fontTableReads();

}  // namespace SIGNTEXT
