/*
 * Checks point conversion, font matching, glyph placement and drawing on a grey surface against
 * real fonts. The tests need fontconfig and an installed DejaVu Sans with a bold face in a file of
 * its own. Pixel checks rely on shapes rather than stored images: "I" as a filled rectangle, "p"
 * for the descent and "O" for round edges.
 */
#include "winfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using winfont::Face;

TEST(WinFont, PointsBecomePixelsAt96DpiHalvesToEven) {
  struct Case {
    double points;
    int dpi;
    int pixels;
  };
  // 10 points at 96 dpi are 13.33 pixels, so 13; at 120 dpi 16.67 becomes 17. The last three are
  // exact halves: 1.5 goes to 2, 0.5 to 0 and 3.5 to 4, each to the even neighbour.
  for (const Case& c : {Case{10, 96, 13}, Case{8.25, 96, 11}, Case{12, 96, 16}, Case{10, 120, 17},
                        Case{1.125, 96, 2}, Case{0.375, 96, 0}, Case{2.625, 96, 4}}) {
    EXPECT_EQ(winfont::pointsToPixels(c.points, c.dpi), c.pixels) << c.points << " pt at " << c.dpi;
  }
}

TEST(WinFont, FontconfigFindsTheNamedFaceAndSubstitutesAMissingOne) {
  const auto dejavu = winfont::matchFont("DejaVu Sans");
  ASSERT_TRUE(dejavu);
  EXPECT_EQ(dejavu->family, "DejaVu Sans");
  EXPECT_TRUE(std::filesystem::exists(dejavu->file));

  const auto bold = winfont::matchFont("DejaVu Sans", true);
  ASSERT_TRUE(bold);
  EXPECT_NE(bold->file, dejavu->file);

  // Like the Windows font mapper, an unknown face still gets a font.
  const auto other = winfont::matchFont("No Such Face 7Q");
  ASSERT_TRUE(other);
  EXPECT_TRUE(std::filesystem::exists(other->file));
}

TEST(WinFont, AFileFreeTypeCannotReadGivesNoFace) {
  EXPECT_EQ(Face::open({"/nonexistent/font.ttf", 0, "X"}), nullptr);
}

TEST(WinFont, GlyphsAreMonochromeOnTheBaselineOfTheCell) {
  auto face = Face::find("DejaVu Sans");
  ASSERT_TRUE(face);
  EXPECT_FALSE(face->setPixelSize(0));
  ASSERT_TRUE(face->setPixelSize(16));
  EXPECT_EQ(face->pixelSize(), 16);
  EXPECT_GT(face->ascent(), 0);
  EXPECT_GT(face->descent(), 0);
  EXPECT_GE(face->cellHeight(), 16);

  // "I" is one upright stem standing on the baseline.
  int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000, count = 0;
  face->draw(U"I", [&](int x, int y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
    ++count;
  });
  ASSERT_GT(count, 0);
  // The ink count equals the area of its bounding box only if each pixel in it is set: a stem 2
  // wide and 12 high would need 24.
  EXPECT_EQ(count, (maxX - minX + 1) * (maxY - minY + 1)) << "a solid stem, no grey pixels";
  // Rows count down from the top of the cell, so the last row above the baseline is ascent - 1.
  EXPECT_EQ(maxY, face->ascent() - 1);
  EXPECT_GT(maxY - minY + 1, 8);

  // "p" reaches below the baseline, into the descent.
  int lowest = -1;
  face->draw(U"p", [&](int, int y) { lowest = std::max(lowest, y); });
  EXPECT_GT(lowest, face->ascent() - 1);
  EXPECT_LT(lowest, face->cellHeight());

  // Widths are plain sums of glyph advances, without kerning.
  EXPECT_EQ(face->advance(U"II"), 2 * face->advance(U"I"));
  EXPECT_TRUE(face->hasGlyph(U'A'));
  // A private-use code point, for which the font is expected to have no glyph.
  EXPECT_FALSE(face->hasGlyph(U'\U0010FFFD'));

  // A larger size draws a taller stem; the glyph of each size is its own.
  ASSERT_TRUE(face->setPixelSize(24));
  int top = 1000, bottom = -1000;
  face->draw(U"I", [&](int, int y) { top = std::min(top, y), bottom = std::max(bottom, y); });
  // minY and maxY still hold the stem at 16 pixels, so a glyph wrongly reused from that size would
  // fail here.
  EXPECT_GT(bottom - top, maxY - minY);
}

TEST(WinFont, ASurfaceHoldsTheTextBlackOnWhiteMonochromeOrSmoothed) {
  auto face = Face::find("DejaVu Sans");
  ASSERT_TRUE(face);
  ASSERT_TRUE(face->setPixelSize(winfont::pointsToPixels(10)));
  const winfont::GreyImage mono = face->drawOnSurface(U"O", false, 40, 30, 5, 5);
  const winfont::GreyImage smooth = face->drawOnSurface(U"O", true, 40, 30, 5, 5);
  ASSERT_EQ(mono.grey.size(), 40u * 30u);
  EXPECT_EQ(mono.textWidth, face->advance(U"O"));
  EXPECT_EQ(mono.textHeight, face->cellHeight());
  int black = 0, grey = 0, smoothGrey = 0, smoothInk = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const uint8_t m = mono.at(x, y), s = smooth.at(x, y);
      if (m == 0) ++black;
      if (m != 0 && m != 255) ++grey;
      if (s != 0 && s != 255) ++smoothGrey;
      // Counts black and grey alike, so the smoothed letter must touch at least as many pixels as
      // the monochrome one has black.
      if (s < 255) ++smoothInk;
      // Nothing above or left of the cell's corner.
      if (x < 5 || y < 5) {
        EXPECT_EQ(m, 255);
        EXPECT_EQ(s, 255);
      }
    }
  EXPECT_GT(black, 10);
  EXPECT_EQ(grey, 0) << "monochrome: pure ink or pure background";
  EXPECT_GT(smoothGrey, 0) << "smoothed: the round edges are grey";
  EXPECT_GE(smoothInk, black);
  // Reads just outside the 40 columns are expected to give the white background.
  EXPECT_EQ(mono.at(-1, 3), 255);
  EXPECT_EQ(mono.at(40, 3), 255);

  // A text drawn partly off the surface loses only what lies beyond it.
  const winfont::GreyImage cut = face->drawOnSurface(U"O", false, 8, 30, 5, 5);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(cut.at(x, y), mono.at(x, y));
}

}  // namespace
