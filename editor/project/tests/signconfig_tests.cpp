/*
 * Checks the values that deriveTypeFields and deriveSizes compute from a sign's type word, feature
 * bits and size.
 */
#include "signconfig.h"

#include <gtest/gtest.h>

using namespace project;

TEST(SignConfig, TypeFieldsFromTheTypeWord) {
  // The word splits into bit groups: 28 + 3 gives technology 7 from bits 2 to 4 and DotBits 3 from
  // the lowest two. The part above 255 picks the panel: 1280 is 5 << 8 and gives 26.
  struct Case {
    int dots;
    int technology;
    int panel;
    int ledKind;
    int dotBits;
  } cases[] = {
      {4, InternalLED, 0, 0, 0},          {32, ExternalLED, 0, 1, 0},
      {288, colourRN, 32, 1, 0},          {8 + 1280, colourRN, 26, 0, 0},
      {20 + 256, FullColour, 32, 0, 0},   {8 + (6 << 8), ExternalLED, 0, 0, 0},
      {8 + (7 << 8), ExternalLED, 0, 0, 0}, {8 + (2 << 8), colourRN, 36, 0, 0},
      {8 + (3 << 8), colourRN, 40, 0, 0}, {8 + (4 << 8), colourRN, 28, 0, 0},
      {4 + 32 + 256, InternalLED, 32, 1, 0}, {28 + 3, 7, 0, 0, 3},
      {64, FlipDot, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SignConfig s;
    s.Dots = int16_t(c.dots);
    deriveTypeFields(s);
    EXPECT_EQ(s.Technology, c.technology) << c.dots;
    EXPECT_EQ(s.ColourPanelWidth, c.panel) << c.dots;
    EXPECT_EQ(s.LedKind, c.ledKind) << c.dots;
    EXPECT_EQ(s.DotBits, c.dotBits) << c.dots;
  }
}

TEST(SignConfig, FeatureBits) {
  SignConfig s;
  s.Features = 3;
  deriveTypeFields(s);
  EXPECT_TRUE(bool(s.FeatureBit0));
  EXPECT_TRUE(bool(s.FeatureBit1));
  s.Features = 2;
  deriveTypeFields(s);
  EXPECT_FALSE(bool(s.FeatureBit0));
  EXPECT_TRUE(bool(s.FeatureBit1));
  EXPECT_EQ(s.FeatureBit1.value(), -1);
}

TEST(SignConfig, Sizes) {
  SignConfig s;
  s.Height = 16;
  s.Width = 112;
  deriveSizes(s);
  EXPECT_EQ(s.ColumnBytes, 2);
  EXPECT_EQ(s.BitmapBytes, 224);
  s.Height = 1;
  // Columns take whole bytes, rounded up: 16 rows need 2, so 112 columns need 224, while 1 row
  // still needs 1.
  deriveSizes(s);
  EXPECT_EQ(s.ColumnBytes, 1);
}
