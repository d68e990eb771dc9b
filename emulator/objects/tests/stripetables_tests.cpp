// The stripe bitmaps: the worked examples, and every bitmap of every table
// against the column masks the editor draws from.
#include <gtest/gtest.h>

#include "StripeTables.h"
#include "stripes.h"

namespace vistrel::StripeTables {
namespace {

using Bytes = std::vector<uint8_t>;

// Cuts row r out of a bitmap whose rows are padded to whole bytes: at w = 36 a row takes 5 bytes,
// so row 2 is bytes 10 to 14.
Bytes row(const StripeBitmap& b, int w, int r) {
  const size_t n = size_t(w + 7) / 8;
  return Bytes(b.begin() + long(size_t(r) * n), b.begin() + long(size_t(r + 1) * n));
}

struct Size {
  int w, h;
  // Row bytes times height plus one closing byte: 26x19 needs 4 * 19 + 1 = 77.
  size_t bytes;
  StripeBitmapTable (*builder)();
};
const Size kSizes[] = {
    {40, 24, 121, stripeBitmaps40x24}, {36, 19, 96, stripeBitmaps36x19}, {32, 19, 77, stripeBitmaps32x19},
    {32, 17, 69, stripeBitmaps32x17},  {32, 15, 61, stripeBitmaps32x15}, {28, 12, 49, stripeBitmaps28x12},
    {28, 16, 65, stripeBitmaps28x16},  {26, 19, 77, stripeBitmaps26x19},
};

TEST(StripeTables, TheWorkedExamples) {
  const StripeBitmapTable t40 = stripeBitmaps40x24();
  const StripeBitmap& b = t40[1];
  ASSERT_EQ(b.size(), 121u);
  // The highest bit is the leftmost column, so 0xF8 lights columns 0 to 4, and 0x07 in the last
  // byte of row 0 lights columns 37 to 39.
  EXPECT_EQ(row(b, 40, 21), (Bytes{0xF8, 0, 0, 0, 0}));
  EXPECT_EQ(row(b, 40, 22), (Bytes{0xE0, 0, 0, 0, 0}));
  EXPECT_EQ(row(b, 40, 0), (Bytes{0, 0, 0, 0, 0x07}));
  EXPECT_EQ(row(b, 40, 1), (Bytes{0, 0, 0, 0, 0x1F}));
  EXPECT_EQ(row(b, 40, 2), (Bytes{0, 0, 0, 0, 0x3C}));
  EXPECT_EQ(row(b, 40, 23), (Bytes{0, 0, 0, 0, 0}));
  EXPECT_EQ(b[120], 0);

  const StripeBitmapTable t36 = stripeBitmaps36x19();
  const StripeBitmapTable t26 = stripeBitmaps26x19();
  for (int r = 9; r <= 18; ++r) {
    // The last byte is only partly used: 0xF0 covers columns 32 to 35 of 36, and 0xC0 below covers
    // columns 24 and 25 of 26.
    EXPECT_EQ(row(t36[15], 36, r), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xF0})) << r;
    EXPECT_EQ(row(t26[15], 26, r), (Bytes{0xFF, 0xFF, 0xFF, 0xC0})) << r;
  }
}

TEST(StripeTables, EveryBitmapUnpacksToTheEditorsMasks) {
  for (const Size& s : kSizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const StripeBitmapTable table = s.builder();
    const size_t rowBytes = size_t(s.w + 7) / 8;
    for (int t = 0; t < 16; ++t) {
      const StripeBitmap& b = table[size_t(t)];
      // Stops the test before the loops below could index past a short bitmap.
      ASSERT_EQ(b.size(), s.bytes) << t;
      // Type 0 is the blank stripe and is expected as zeros here; stripeMasks is asked only for
      // types 1 to 15.
      const std::vector<uint32_t> expected =
          t == 0 ? std::vector<uint32_t>(size_t(s.w), 0) : stripes::stripeMasks(s.w, s.h, t);
      ASSERT_EQ(expected.size(), size_t(s.w));
      // Turns the row-wise bitmap into one mask per column, with row r in bit r. Column 10 is read
      // from byte 1 of each row, shifted right by 5. The tallest size has 24 rows, so a mask fits
      // in 32 bits.
      for (int c = 0; c < s.w; ++c) {
        uint32_t mask = 0;
        for (int r = 0; r < s.h; ++r)
          if ((b[size_t(r) * rowBytes + size_t(c / 8)] >> (7 - c % 8)) & 1) mask |= 1u << r;
        EXPECT_EQ(mask, expected[size_t(c)]) << "type " << t << " column " << c;
      }
      // Padding bits of every row and the closing byte are zero.
      const int pad = int(rowBytes * 8) - s.w;
      // At width 36 the pad is 4 and the mask 0x0F; at widths 40 and 32 the pad is 0, so the mask
      // is 0 and the check holds trivially.
      for (int r = 0; r < s.h; ++r)
        EXPECT_EQ(b[size_t(r) * rowBytes + rowBytes - 1] & ((1 << pad) - 1), 0) << "type " << t << " row " << r;
      EXPECT_EQ(b.back(), 0) << t;
    }
    EXPECT_EQ(table[0], StripeBitmap(s.bytes, 0));
    // The choice by panel width and height gives the same table.
    const auto chosen = chooseTable(s.w, s.h);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, table);
  }
}

TEST(StripeTables, OtherSizesHaveNoTable) {
  // Several pairs join a width and a height that each occur in kSizes but not together, such as
  // 36x15, so matching one dimension is not enough.
  const std::pair<int, int> none[] = {{36, 15}, {36, 17}, {32, 24}, {40, 19}, {28, 19}, {0, 17},
                                      {30, 19}, {24, 16}, {26, 17}, {40, 0}, {-40, 24}};
  for (auto [w, h] : none) EXPECT_FALSE(chooseTable(w, h).has_value()) << w << "x" << h;
}

}  // namespace
}  // namespace vistrel::StripeTables
