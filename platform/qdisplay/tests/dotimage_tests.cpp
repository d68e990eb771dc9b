// The picture of a frame: where each dot's pixels go, the rounded corners,
// the spacing in the background colour, and the colour columns' pens.
#include <gtest/gtest.h>

#include "dotimage.h"

namespace qdisplay {
namespace {

DisplayConfig config(int w, int h) {
  DisplayConfig c{};
  c.DotOnColor = 0x0080FF;
  c.DotOffColor = 0x202020;
  c.DotBackColor = 0x010203;
  c.DotSpacingX = 1;
  c.DotSpacingY = 2;
  c.DotSizeX = 4;
  c.DotSizeY = 3;
  c.DotRoundNessX = 0;
  c.DotRoundNessY = 0;
  c.SignWidth = w;
  c.SignHeight = h;
  return c;
}

struct Picture {
  DotImage image;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[size_t(y) * image.width() + size_t(x)]; }
  void paint(const DisplayConfig& c, const std::vector<uint8_t>& frame, const ExtSnapshot& ext = {},
             const StripeSet& stripes = {}) {
    image.configure(c);
    pixels.assign(size_t(image.width()) * image.height(), 0);
    image.paint(frame.data(), ext, stripes, pixels.data());
  }
};

TEST(DotImage, EachDotIsABlockAtItsPlaceWithTheBackgroundAround) {
  // A 10 x 2 sign: row 0 lights columns 0 and 9, row 1 column 8.
  const std::vector<uint8_t> frame = {0x80, 0x40, 0x00, 0x80};
  Picture p;
  p.paint(config(10, 2), frame);
  ASSERT_EQ(p.image.width(), 5u * 10 + 1);
  ASSERT_EQ(p.image.height(), 5u * 2 + 2);
  const uint32_t on = 0xFFFF8000, off = 0xFF202020, back = 0xFF030201;
  auto dot = [&](int c, int r) { return p.at(1 + 5 * c, 2 + 5 * r); };
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 10; ++c) {
      const bool lit = (r == 0 && (c == 0 || c == 9)) || (r == 1 && c == 8);
      // Every pixel of the dot's block, and the spacing right and below it.
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
          EXPECT_EQ(p.at(1 + 5 * c + x, 2 + 5 * r + y), lit ? on : off) << c << "," << r;
      EXPECT_EQ(p.at(1 + 5 * c + 4, 2 + 5 * r), back);
      EXPECT_EQ(p.at(1 + 5 * c, 2 + 5 * r + 3), back);
      EXPECT_EQ(dot(c, r), lit ? on : off);
    }
  for (uint32_t x = 0; x < p.image.width(); ++x) {
    EXPECT_EQ(p.at(int(x), 0), back);
    EXPECT_EQ(p.at(int(x), 1), back);
  }
  EXPECT_EQ(p.at(0, 5), back);
}

TEST(DotImage, RoundnessTurnsTheCornerPixelsIntoBackground) {
  // A 6 x 6 dot: a pixel is background when its distances to the nearest
  // vertical and horizontal edge sum below min(rx, ry) / 2.
  const struct {
    int rx, ry;
    std::vector<std::string> rows;
  } cases[] = {
      {0, 0, {"######", "######", "######", "######", "######", "######"}},
      {3, 9, {".####.", "######", "######", "######", "######", ".####."}},
      {4, 4, {"..##..", ".####.", "######", "######", ".####.", "..##.."}},
      {6, 7, {"......", "..##..", ".####.", ".####.", "..##..", "......"}},
  };
  for (const auto& c : cases) {
    DisplayConfig cfg = config(1, 1);
    cfg.DotSizeX = cfg.DotSizeY = 6;
    cfg.DotSpacingX = cfg.DotSpacingY = 0;
    cfg.DotRoundNessX = c.rx;
    cfg.DotRoundNessY = c.ry;
    Picture p;
    p.paint(cfg, {0x80});
    for (int y = 0; y < 6; ++y) {
      std::string got;
      for (int x = 0; x < 6; ++x) got += p.at(x, y) == 0xFFFF8000 ? '#' : '.';
      EXPECT_EQ(got, c.rows[size_t(y)]) << c.rx << "," << c.ry << " row " << y;
    }
  }
}

TEST(DotImage, TheColourColumnsTakeTheFirstRegionsPensOnceTheRecordsAreReady) {
  // Columns 3 to 6 (counted from 1) are the colour part; two regions
  // overlap in column 4 and the first wins.
  DisplayConfig cfg = config(8, 3);
  cfg.ColorLeft = 3;
  cfg.ColorRight = 6;
  ExtSnapshot ext;
  ext.ready = true;
  ext.pens[0] = 0x0000FF;  // red
  ext.pens[1] = 0x00FF00;  // green
  ext.pens[2] = 0xFF0000;  // blue
  ext.pens[3] = 0xFFFFFF;  // white
  ext.count = 2;
  ext.regions[0] = {};
  ext.regions[0].x = 2, ext.regions[0].y = 0, ext.regions[0].width = 2, ext.regions[0].height = 3;
  ext.regions[0].forePen = 0, ext.regions[0].backPen = 3, ext.regions[0].insetPen = 2, ext.regions[0].insetType = 1;
  ext.regions[1] = {};
  ext.regions[1].x = 3, ext.regions[1].y = 0, ext.regions[1].width = 5, ext.regions[1].height = 3;
  ext.regions[1].forePen = 1, ext.regions[1].backPen = 2, ext.regions[1].insetPen = 0;
  // Stripe 1 of a 4-wide panel on 3 rows: the panel's first column, row 1.
  StripeSet stripes;
  stripes[1] = {0x00, 0x80, 0x00, 0x00};
  // Every dot of row 0 lit, rows 1 and 2 unlit.
  const std::vector<uint8_t> frame = {0xFF, 0x00, 0x00};
  const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
  const uint32_t on = 0xFFFF8000, off = 0xFF202020;
  const struct {
    int c, r;
    uint32_t colour;
  } dots[] = {
      {0, 0, on},    {1, 0, on},   {2, 0, red},   {3, 0, red},  {4, 0, green}, {5, 0, green}, {6, 0, on},
      {1, 1, off},   {2, 1, blue},  // the stripe dot takes the inset pen
      {3, 1, white}, {4, 1, blue},  {5, 2, blue},  {6, 2, off},  {2, 2, white},
  };
  Picture p;
  p.paint(cfg, frame, ext, stripes);
  for (const auto& d : dots) EXPECT_EQ(p.at(1 + 5 * d.c, 2 + 5 * d.r), d.colour) << d.c << "," << d.r;

  // Before the player has read the records the colour part is drawn as the rest.
  ext.ready = false;
  p.paint(cfg, frame, ext, stripes);
  EXPECT_EQ(p.at(1 + 5 * 2, 2), on);
  EXPECT_EQ(p.at(1 + 5 * 2, 7), off);
}

TEST(DotImage, SizesThatCannotBeDrawnGiveNoImage) {
  for (auto mutate : {+[](DisplayConfig& c) { c.SignWidth = -1; }, +[](DisplayConfig& c) { c.DotSizeX = -5; },
                      +[](DisplayConfig& c) { c.DotSizeY = 2147483647; }}) {
    DisplayConfig cfg = config(4, 4);
    mutate(cfg);
    DotImage image;
    image.configure(cfg);
    EXPECT_EQ(image.width(), 0u);
  }
}

}  // namespace
}  // namespace qdisplay
