/*
 * Builds the stripe bitmaps for eight fixed pairs of panel width and sign height, and passes a
 * table to the display library. chooseTable finds the pair and builds its table anew on each call;
 * handOver then sends the bitmaps one by one.
 */
#include "StripeTables.h"

#include "libraries.h"
#include "stripes.h"

namespace vistrel::StripeTables {

namespace {
// A row is rounded up to whole bytes: 36 columns need 5, so 19 rows and the closing zero byte make
// 96. Bit r of a column's mask is row r; column 10 lands in byte 1 of its row as 0x20.
StripeBitmapTable build(int w, int h) {
  const size_t rowBytes = size_t(w + 7) / 8;
  StripeBitmapTable table;
  table[0].assign(rowBytes * size_t(h) + 1, 0);
  for (int t = 1; t <= stripes::kStripeTypes; ++t) {
    StripeBitmap& b = table[size_t(t)];
    b.assign(rowBytes * size_t(h) + 1, 0);
    const std::vector<uint32_t> masks = stripes::stripeMasks(w, h, t);
    for (int c = 0; c < w && c < int(masks.size()); ++c)
      for (int r = 0; r < h; ++r)
        if ((masks[size_t(c)] >> r) & 1u) b[size_t(r) * rowBytes + size_t(c / 8)] |= uint8_t(0x80u >> (c % 8));
  }
  return table;
}

struct Size {
  int w, h;
  StripeBitmapTable (*builder)();
};
constexpr Size kSizes[] = {
    {40, 24, stripeBitmaps40x24}, {36, 19, stripeBitmaps36x19}, {32, 19, stripeBitmaps32x19},
    {32, 17, stripeBitmaps32x17}, {32, 15, stripeBitmaps32x15}, {28, 12, stripeBitmaps28x12},
    {28, 16, stripeBitmaps28x16}, {26, 19, stripeBitmaps26x19},
};
}  // namespace

StripeBitmapTable stripeBitmaps40x24() { return build(40, 24); }
StripeBitmapTable stripeBitmaps36x19() { return build(36, 19); }
StripeBitmapTable stripeBitmaps32x19() { return build(32, 19); }
StripeBitmapTable stripeBitmaps32x17() { return build(32, 17); }
StripeBitmapTable stripeBitmaps32x15() { return build(32, 15); }
StripeBitmapTable stripeBitmaps28x12() { return build(28, 12); }
StripeBitmapTable stripeBitmaps28x16() { return build(28, 16); }
StripeBitmapTable stripeBitmaps26x19() { return build(26, 19); }

std::optional<StripeBitmapTable> chooseTable(int panelWidth, int signHeight) {
  for (const Size& s : kSizes)
    if (s.w == panelWidth && s.h == signHeight) return s.builder();
  return std::nullopt;
}

void handOver(const StripeBitmapTable& table, StripeBitmap& working, DisplayApi& display) {
  for (size_t i = 0; i < table.size(); ++i) {
    working = table[i];
    // The length fits 16 bits: the largest size, 40 x 24, gives 121 bytes.
    display.InitStripeData(working.data(), int16_t(working.size()), int16_t(i));
  }
}

}  // namespace vistrel::StripeTables
