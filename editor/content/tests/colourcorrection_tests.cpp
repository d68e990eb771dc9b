/*
 * Checks the byte swap from RGB to BGR and the search of the colour table. The table is shared
 * state that outlives a test, so the lookup test empties it before and after use.
 */
#include "colourcorrection.h"

#include <gtest/gtest.h>

using content::ColourCorrectionTable;
using content::lookupMappedColour;
using content::RGB2BGR;

namespace {

TEST(ColourCorrection, RGB2BGR) {
  // 65793 is 0x010101, one step above black in each channel. In the third row the outer bytes E3
  // and 13 change places and 06 stays in the middle.
  const std::pair<int32_t, int32_t> cases[] = {
      {0, 65793},                      // black is never 0
      {0x00FF0000, 255},               // red
      {0x00E30613, 0x001306E3},
      {0x00FFFFFF, 0x00FFFFFF},
      {int32_t(0xFF123456), 0x00563412},  // the top byte is ignored
  };
  for (const auto& [rgb, bgr] : cases) EXPECT_EQ(RGB2BGR(rgb), bgr) << std::hex << rgb;
}

TEST(ColourCorrection, LookupFindsTheFirstEntryOfAColour) {
  basic::BasicArray<content::ColourCorrectionEntry>& table = ColourCorrectionTable();
  table.erase();
  int32_t out = 77;
  EXPECT_FALSE(lookupMappedColour(0, out));  // never read: no entries
  EXPECT_EQ(out, 77);

  table.redim(0, 3);
  table(0) = {"unused", 0x111111, 0x0000FF};  // element 0 is no entry
  table(1) = {"Rouge", 0xE30613, 0xFF0000};
  table(2) = {"Vert", 0x00A651, 0x00FF00};
  table(3) = {"Vert clair", 0x00A651, 0x55FF55};
  EXPECT_TRUE(lookupMappedColour(0xE30613, out));
  EXPECT_EQ(out, 0xFF0000);
  EXPECT_TRUE(lookupMappedColour(0x00A651, out));
  EXPECT_EQ(out, 0x00FF00);
  // A miss must leave the output as it was, hence the reset to 77 before the two failing lookups.
  out = 77;
  EXPECT_FALSE(lookupMappedColour(0x111111, out));
  EXPECT_FALSE(lookupMappedColour(0x123456, out));
  EXPECT_EQ(out, 77);
  table.erase();
}

}  // namespace
