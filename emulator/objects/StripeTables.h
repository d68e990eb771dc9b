#pragma once
// The stripe patterns of the route-number colour panel as the display
// library takes them: one-bit bitmaps stored row by row, top row first,
// ceil(w / 8) bytes a row with the leftmost column in bit 7, and one zero
// byte after the last row. Packed from the editor's column masks, so the
// two cannot disagree.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vistrel {

class DisplayApi;

namespace StripeTables {

using StripeBitmap = std::vector<uint8_t>;
// Index 0 is no stripe (all zero); 1 to 15 the stripe types.
using StripeBitmapTable = std::array<StripeBitmap, 16>;

StripeBitmapTable stripeBitmaps40x24();
StripeBitmapTable stripeBitmaps36x19();
StripeBitmapTable stripeBitmaps32x19();
StripeBitmapTable stripeBitmaps32x17();
StripeBitmapTable stripeBitmaps32x15();
StripeBitmapTable stripeBitmaps28x12();
StripeBitmapTable stripeBitmaps28x16();
StripeBitmapTable stripeBitmaps26x19();

// The table of a panel width and sign height; none for any other pair.
std::optional<StripeBitmapTable> chooseTable(int panelWidth, int signHeight);

// Hands the 16 bitmaps over, index 0 first, one at a time through
// `working`, which each call's bitmap overwrites.
void handOver(const StripeBitmapTable& table, StripeBitmap& working, DisplayApi& display);

}  // namespace StripeTables
}  // namespace vistrel
