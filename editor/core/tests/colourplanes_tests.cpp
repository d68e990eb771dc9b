#include "colourplanes.h"
#include "test_support.h"

using core::routeModel;

namespace {

class ColourPlanesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    core::state().MaxSigns = 1;
    core::state().MaxPages = 1;
    core::ResetRouteData();
    planes_ = core::makePlaneArray();
  }
  core::PageBitmapArray& layers() { return routeModel().PageBitmaps; }
  core::PageBitmapArray planes_;
};

}  // namespace

TEST_F(ColourPlanesTest, SplitPutsEachDotInTheLayerOfItsValue) {
  planes_(1, 0, 1, 0) = 0b0101;  // rows 1 and 3 in plane 0
  planes_(1, 0, 1, 1) = 0b0110;  // rows 2 and 3 in plane 1
  core::SplitColourPlanes(layers(), 0, 1, planes_, 4, 4);
  EXPECT_EQ(layers()(1, 0, 1, 0), 0b1000u);  // row 4: neither
  EXPECT_EQ(layers()(1, 0, 1, 1), 0b0001u);  // row 1: plane 0 only
  EXPECT_EQ(layers()(1, 0, 1, 2), 0b0010u);  // row 2: plane 1 only
  EXPECT_EQ(layers()(1, 0, 1, 3), 0b0100u);  // row 3: both
  // Every dot of the sign in exactly one layer; nothing outside it.
  for (int c = 1; c <= 4; ++c) {
    uint32_t all = 0;
    for (int l = 0; l < 4; ++l) {
      EXPECT_EQ(all & layers()(c, 0, 1, l), 0u);
      all |= layers()(c, 0, 1, l);
    }
    EXPECT_EQ(all, 0xFu);
  }
  EXPECT_EQ(layers()(5, 0, 1, 0), 0u);
}

TEST_F(ColourPlanesTest, MergeTakesTheFirstLayerAndLeavesUnlitDotsAlone) {
  layers()(1, 0, 1, 1) = 0b01;
  layers()(1, 0, 1, 2) = 0b01;  // also in layer 2: value 1 wins
  planes_(1, 0, 1, 1) = 0b01;
  planes_(1, 0, 1, 0) = 0b10;  // row 2 in no layer: kept
  planes_(9, 0, 1, 0) = 0xFF;  // beyond the width: kept
  core::MergeColourPlanes(layers(), 0, 1, planes_, 8, 8);
  EXPECT_EQ(planes_(1, 0, 1, 0), 0b11u);
  EXPECT_EQ(planes_(1, 0, 1, 1), 0b00u);
  EXPECT_EQ(planes_(9, 0, 1, 0), 0xFFu);
}

TEST_F(ColourPlanesTest, SplitThenMergeGivesThePlanesBack) {
  for (int c = 1; c <= 255; ++c) {
    planes_(c, 0, 1, 0) = uint32_t(c * 2654435761u);
    planes_(c, 0, 1, 1) = uint32_t(c * 40503u) ^ 0x5A5A5A5Au;
  }
  core::PageBitmapArray original = planes_;
  core::SplitColourPlanes(layers(), 0, 1, planes_, 255, 38);  // rows above 32 hold nothing
  core::PageBitmapArray back = core::makePlaneArray();
  core::MergeColourPlanes(layers(), 0, 1, back, 255, 38);
  for (int c = 1; c <= 255; ++c)
    for (int p = 0; p < 2; ++p) EXPECT_EQ(back(c, 0, 1, p), original(c, 0, 1, p));
}
