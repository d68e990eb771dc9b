#include "stripes.h"

#include <gtest/gtest.h>

#include <bit>
#include <tuple>

using stripes::stripeMasks;

namespace {

std::vector<uint32_t> reversed(std::vector<uint32_t> v) { return {v.rbegin(), v.rend()}; }

const std::vector<uint32_t> k40x24Type5 = {
    0x800000, 0xC00000, 0xC00000, 0xE00000, 0xE00000, 0xF00000, 0xF80000, 0xF80000,
    0xFC0000, 0xFC0000, 0xFE0000, 0xFF0000, 0xFF0000, 0xFF8000, 0xFF8000, 0xFFC000,
    0xFFE000, 0xFFE000, 0xFFF000, 0xFFF000, 0xFFF800, 0xFFFC00, 0xFFFC00, 0xFFFE00,
    0xFFFE00, 0xFFFF00, 0xFFFF80, 0xFFFF80, 0xFFFFC0, 0xFFFFC0, 0xFFFFE0, 0xFFFFF0,
    0xFFFFF0, 0xFFFFF8, 0xFFFFF8, 0xFFFFFC, 0xFFFFFE, 0xFFFFFE, 0xFFFFFF, 0xFFFFFF};

const std::vector<std::pair<int, int>> kLists = {{40, 24}, {36, 19}, {32, 19}, {32, 17},
                                                 {32, 15}, {28, 12}, {28, 16}, {26, 19}};

}  // namespace

TEST(Stripes, WorkedExample40x24Type1) {
  const std::vector<uint32_t> expected = {
      0x600000, 0x600000, 0x700000, 0x300000, 0x380000, 0x1C0000, 0x0C0000, 0x0E0000,
      0x060000, 0x070000, 0x030000, 0x038000, 0x01C000, 0x00C000, 0x00E000, 0x006000,
      0x007000, 0x003000, 0x003800, 0x001C00, 0x000C00, 0x000E00, 0x000600, 0x000700,
      0x000300, 0x000380, 0x000180, 0x0001C0, 0x0000E0, 0x000060, 0x000070, 0x000030,
      0x000038, 0x000018, 0x00001C, 0x00000E, 0x000006, 0x000007, 0x000003, 0x000003};
  EXPECT_EQ(stripeMasks(40, 24, 1), expected);
  // Types 6 to 9 of this list are the mirror images of types 1 to 4.
  EXPECT_EQ(stripeMasks(40, 24, 6), reversed(expected));
}

TEST(Stripes, WorkedExample32x17Type11) {
  EXPECT_EQ(stripeMasks(32, 17, 11), std::vector<uint32_t>(32, 0x10000));
}

// The triangle is derived from its shape; it must match the one list given in full.
TEST(Stripes, TriangleFromItsShapeMatchesTheGivenList) {
  EXPECT_EQ(stripeMasks(40, 24, 5), k40x24Type5);
  EXPECT_EQ(stripeMasks(40, 24, 10), reversed(k40x24Type5));
}

TEST(Stripes, BottomBands) {
  EXPECT_EQ(stripeMasks(40, 24, 11), std::vector<uint32_t>(40, 0x800000));
  EXPECT_EQ(stripeMasks(40, 24, 15), std::vector<uint32_t>(40, 0xFFF000));
  EXPECT_EQ(stripeMasks(28, 12, 15), std::vector<uint32_t>(28, 0xFC0));
}

TEST(Stripes, NoListOrNoTypeGivesNothing) {
  EXPECT_TRUE(stripeMasks(40, 19, 1).empty());
  EXPECT_TRUE(stripeMasks(0, 24, 1).empty());
  EXPECT_TRUE(stripeMasks(40, 24, 0).empty());
  EXPECT_TRUE(stripeMasks(40, 24, 16).empty());
  EXPECT_EQ(stripes::stripeList40x24(0), "");
}

TEST(Stripes, TextForm) {
  EXPECT_EQ(stripes::stripeList32x17(11).substr(0, 18), "&H010000, &H010000");
  EXPECT_EQ(stripes::stripeList28x12(1).substr(0, 8), "&H000C00");
}

TEST(Stripes, UpsideDownBandsWhereTheListSaysSo) {
  auto flip = [](std::vector<uint32_t> v, int h) {
    for (uint32_t& m : v) {
      uint32_t o = 0;
      for (int b = 0; b < h; ++b)
        if (m >> b & 1) o |= 1u << (h - 1 - b);
      m = o;
    }
    return v;
  };
  EXPECT_EQ(stripeMasks(36, 19, 6), flip(stripeMasks(36, 19, 1), 19));
  EXPECT_EQ(stripeMasks(36, 19, 7), reversed(stripeMasks(36, 19, 2)));
  EXPECT_EQ(stripeMasks(28, 12, 9), flip(stripeMasks(28, 12, 4), 12));
  EXPECT_EQ(stripeMasks(28, 12, 8), reversed(stripeMasks(28, 12, 3)));
}

// Every pattern of every list: one mask a panel column, nothing at or below
// the sign's height, and bands that join from corner to corner with the
// thickness their type allows: types 1 to 4 at least 2, 2, 3 and 3 rows
// (one more for types 2 to 4 of the 12-row list) and at most 3, 4, 5 and 6
// (7 for type 4 of the 26-column list).
TEST(Stripes, EveryListKeepsTheShapeRules) {
  for (auto [w, h] : kLists) {
    for (int type = 1; type <= 15; ++type) {
      std::vector<uint32_t> m = stripeMasks(w, h, type);
      ASSERT_EQ(int(m.size()), w) << w << "x" << h << " type " << type;
      for (uint32_t mask : m) EXPECT_EQ(mask >> h, 0u) << w << "x" << h << " type " << type;
    }
    for (int type = 1; type <= 4; ++type) {
      std::vector<uint32_t> m = stripeMasks(w, h, type);
      EXPECT_TRUE(m.front() >> (h - 1) & 1 || m.front() >> (h - 2) & 1) << w << "x" << h;
      EXPECT_TRUE(m.back() & 1) << w << "x" << h << " type " << type;
      const int most = (type == 4 && w == 26) ? 7 : type + 2;
      int least = type <= 2 ? 2 : 3;
      if (w == 28 && h == 12 && type >= 2) ++least;  // thicker at their thinnest there
      for (uint32_t mask : m) {
        int rows = std::popcount(mask);
        EXPECT_GE(rows, least) << w << "x" << h << " type " << type;
        EXPECT_LE(rows, most) << w << "x" << h << " type " << type;
        // One run of rows a column.
        uint32_t low = mask & (~mask + 1);
        EXPECT_EQ((mask + low) & mask, 0u) << w << "x" << h << " type " << type;
      }
    }
  }
}
