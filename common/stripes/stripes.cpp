#include "stripes.h"

#include "stripe_data.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace stripes {

namespace {

// What sets one list apart from the others; everything else follows from
// the shapes the lists share.
struct ListShape {
  int width;
  int height;
  std::array<int, 5> bandRows;   // types 11..15: rows counted from the bottom
  std::array<int, 4> thickness;  // types 1..4: the band's height along a column
  std::array<bool, 4> upsideDown;  // types 6..9: flipped top to bottom, not mirrored
};

constexpr std::array<ListShape, 8> kShapes{{
    {40, 24, {1, 2, 3, 6, 12}, {2, 3, 4, 5}, {false, false, false, false}},
    {36, 19, {1, 2, 3, 6, 10}, {2, 3, 4, 5}, {true, false, true, true}},
    {32, 19, {1, 2, 3, 6, 10}, {2, 3, 4, 5}, {false, false, false, false}},
    {32, 17, {1, 2, 3, 6, 9}, {2, 3, 4, 5}, {false, false, false, false}},
    {32, 15, {1, 2, 3, 5, 8}, {2, 3, 4, 5}, {false, false, false, false}},
    // The 12-row bands of types 2 to 4 are a row thicker at their thinnest
    // than the least their types allow (3, 4 and 4 rows), and no thicker
    // at their thickest than the most (4, 5 and 6).
    {28, 12, {1, 2, 3, 4, 6}, {2, 3, 4, 5}, {false, true, false, true}},
    {28, 16, {1, 2, 3, 5, 8}, {2, 3, 4, 5}, {false, false, false, false}},
    // The 19-row panel of 26 columns has the thickest type 4.
    {26, 19, {1, 2, 3, 6, 10}, {2, 3, 4, 6}, {false, false, false, false}},
}};

uint32_t rowsMask(int first, int last) {  // bits first..last
  uint32_t mask = 0;
  for (int b = first; b <= last; ++b)
    if (b >= 0 && b < 32) mask |= uint32_t(1) << b;
  return mask;
}

// A band `thickness` rows high rising from the bottom-left corner to the
// top-right corner: its upper edge runs straight between the two, and a
// column covers every row the band touches.
std::vector<uint32_t> risingBand(int width, int height, int thickness) {
  std::vector<uint32_t> masks(width);
  for (int c = 0; c < width; ++c) {
    const int span = height - thickness;
    const int num = span * (width - 1 - c);
    const int den = width - 1;
    const int lo = num / den;
    const int hi = (num + den - 1) / den + thickness - 1;
    masks[c] = rowsMask(lo, std::min(hi, height - 1));
  }
  return masks;
}

// The triangle under the diagonal: column c (from 1) holds the bottom
// ceil(c * height / width) rows.
std::vector<uint32_t> triangle(int width, int height) {
  std::vector<uint32_t> masks(width);
  for (int c = 1; c <= width; ++c) {
    const int rows = (c * height + width - 1) / width;
    masks[c - 1] = rowsMask(height - rows, height - 1);
  }
  return masks;
}

std::vector<uint32_t> mirrored(std::vector<uint32_t> masks) {
  return {masks.rbegin(), masks.rend()};
}

std::vector<uint32_t> flipped(std::vector<uint32_t> masks, int height) {
  for (uint32_t& m : masks) {
    uint32_t out = 0;
    for (int b = 0; b < height; ++b)
      if (m & (uint32_t(1) << b)) out |= uint32_t(1) << (height - 1 - b);
    m = out;
  }
  return masks;
}

std::vector<uint32_t> band(const ListShape& s, int type) {  // types 1..4
  if (s.width == 40 && s.height == 24) return data::kBand40x24[type - 1];
  if (s.width == 28 && s.height == 12 && type == 1) return data::kBand28x12Type1;
  return risingBand(s.width, s.height, s.thickness[type - 1]);
}

std::vector<uint32_t> pattern(const ListShape& s, int type) {
  if (type >= 1 && type <= 4) return band(s, type);
  if (type == 5) return triangle(s.width, s.height);
  if (type >= 6 && type <= 9) {
    std::vector<uint32_t> rising = band(s, type - 5);
    return s.upsideDown[type - 6] ? flipped(std::move(rising), s.height)
                                  : mirrored(std::move(rising));
  }
  if (type == 10) return mirrored(triangle(s.width, s.height));
  const int rows = s.bandRows[type - 11];
  return std::vector<uint32_t>(s.width, rowsMask(s.height - rows, s.height - 1));
}

// Every pattern, made once from the shapes.
using Table = std::array<std::array<std::vector<uint32_t>, kStripeTypes>, kShapes.size()>;
const Table& table() {
  static const Table built = [] {
    Table t;
    for (std::size_t i = 0; i < kShapes.size(); ++i)
      for (int type = 1; type <= kStripeTypes; ++type) t[i][type - 1] = pattern(kShapes[i], type);
    return t;
  }();
  return built;
}

int shapeIndex(int panelWidth, int height) {
  for (std::size_t i = 0; i < kShapes.size(); ++i)
    if (kShapes[i].width == panelWidth && kShapes[i].height == height) return int(i);
  return -1;
}

std::string listText(int panelWidth, int height, int type) {
  std::string text;
  for (uint32_t m : stripeMasks(panelWidth, height, type)) {
    char item[16];
    std::snprintf(item, sizeof item, "&H%06X", unsigned(m));
    if (!text.empty()) text += ", ";
    text += item;
  }
  return text;
}

}  // namespace

bool hasStripeList(int panelWidth, int height) { return shapeIndex(panelWidth, height) >= 0; }

std::vector<uint32_t> stripeMasks(int panelWidth, int height, int type) {
  const int i = shapeIndex(panelWidth, height);
  if (i < 0 || type < 1 || type > kStripeTypes) return {};
  return table()[i][type - 1];
}

std::string stripeList40x24(int type) { return listText(40, 24, type); }
std::string stripeList36x19(int type) { return listText(36, 19, type); }
std::string stripeList32x19(int type) { return listText(32, 19, type); }
std::string stripeList32x17(int type) { return listText(32, 17, type); }
std::string stripeList32x15(int type) { return listText(32, 15, type); }
std::string stripeList28x12(int type) { return listText(28, 12, type); }
std::string stripeList28x16(int type) { return listText(28, 16, type); }
std::string stripeList26x19(int type) { return listText(26, 19, type); }

}  // namespace stripes
