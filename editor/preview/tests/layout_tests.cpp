// The window's layout from the signs' sizes and the screen, and the page
// time of the settings.
#include "previewlayout.h"

#include <gtest/gtest.h>

namespace {

using preview::LayoutInput;
using preview::layoutPreview;
using preview::SignSize;

// A screen of 1920 x 1080 pixels at 15 twips a pixel.
LayoutInput input(std::vector<SignSize> signs) {
  // The signs are taken by value and moved in, so each test passes its own list; the screen
  // becomes 28800 by 16200 twips.
  LayoutInput in;
  in.signs = std::move(signs);
  in.screenWidth = 1920 * 15;
  in.screenHeight = 1080 * 15;
  // The frame is 8 pixels wide and 28 high in twips (120 / 15 and 420 / 15). The scroll bar tests
  // subtract these same numbers from the window's size to get the client area.
  in.frameWidth = 120;
  in.frameHeight = 420;
  return in;
}

TEST(PreviewLayout, PicturesStackedAtTheirSizes) {
  struct Case {
    const char* name;
    std::vector<SignSize> signs;
    int16_t lastSign;
    std::vector<bool> visible;
  };
  const std::vector<Case> cases = {
      {"one sign", {{112, 16}, {0, 0}, {0, 0}}, 1, {true, false, false}},
      {"only sign 0, sign 1 one dot wide", {{112, 16}, {1, 1}, {0, 0}}, 1, {true, false, false}},
      {"three signs", {{112, 16}, {56, 8}, {28, 19}}, 2, {true, true, true}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const preview::PreviewLayout l = layoutPreview(input(k.signs));
    EXPECT_EQ(l.LastSign, k.lastSign);
    // The loop below indexes pictures by sign, so a wrong count has to end the test here.
    ASSERT_EQ(l.pictures.size(), k.signs.size());
    // The test keeps its own running top, starting from a margin of 100. For three signs it goes
    // 100, 1190, 1800 and 3070, since the pictures are 990, 510 and 1170 twips high and each is
    // followed by a gap of 100.
    int top = 100;
    for (size_t s = 0; s < k.signs.size(); ++s) {
      const preview::PictureLayout& p = l.pictures[s];
      EXPECT_EQ(p.visible, k.visible[s]) << s;
      // A sign not one dot wide up to LastSign takes its place, even hidden.
      if (!p.visible && s <= size_t(l.LastSign) && k.signs[s].Width != 1) {
        EXPECT_EQ(p.top, top);
        top += 100;
      }
      if (!p.visible) continue;
      // 4 pixels a dot and 2, in twips.
      EXPECT_EQ(p.width, (k.signs[s].Width * 4 + 2) * 15) << s;
      EXPECT_EQ(p.height, (k.signs[s].Height * 4 + 2) * 15) << s;
      EXPECT_EQ(p.top, top) << s;
      // The counter is 240 twips high and centred on its picture: beside 16 rows of dots, 990
      // twips, it starts 375 below the picture's top.
      EXPECT_EQ(p.labelTop, p.top + (p.height - 240) / 2);
      // The picture is centred and then moved 400 to the right, which makes room for the counter
      // that starts 900 to its left.
      EXPECT_EQ(p.left, (l.windowWidth - 100 - p.width) / 2 + 400);
      EXPECT_EQ(p.labelLeft, p.left - 900);
      top += 100 + p.height;
    }
    // Sign 1 of one dot is neither shown nor stacked.
    if (k.signs[1].Width == 1) EXPECT_FALSE(l.pictures[1].labelVisible);
    // What lies under the pictures starts at the final top. With one sign of three that is 1290,
    // because hidden sign 1 still adds a gap of 100; when sign 1 is one dot wide it is 1190.
    EXPECT_EQ(l.framesTop, top);
    EXPECT_FALSE(l.vscroll.visible);
    EXPECT_FALSE(l.hscroll.visible);
    EXPECT_EQ(l.windowHeight, top + 1575 + 500);
    EXPECT_GE(l.windowWidth, 4500);
  }
}

TEST(PreviewLayout, WidestPictureWidensTheWindowAndCentresTheDriverBox) {
  // A 20-dot picture is only 1230 twips wide, so the driver's box (4215 wide, from 2760) decides
  // the width: 8875. Centring the box would put it at 2730, but it stays at 2760.
  const preview::PreviewLayout narrow = layoutPreview(input({{20, 8}, {0, 0}}));
  EXPECT_EQ(narrow.windowWidth, 2760 + 4215 + 1900);
  EXPECT_EQ(narrow.driverLeft, 2760);
  const preview::PreviewLayout wide = layoutPreview(input({{255, 16}, {0, 0}}));
  // 1022 pixels make 15330 twips, so the window is 17230 wide and the box is centred at 6907.
  const int picture = (255 * 4 + 2) * 15;
  EXPECT_EQ(wide.windowWidth, picture + 1900);
  EXPECT_EQ(wide.driverLeft, (wide.windowWidth - 4215) / 2 + 400);
}

TEST(PreviewLayout, TallContentGetsTheVerticalBar) {
  // Sixteen pictures of 1950 twips with their gaps need 32900, about twice the 16200 of the
  // screen.
  std::vector<SignSize> signs(16, SignSize{112, 32});
  const preview::PreviewLayout l = layoutPreview(input(signs));
  EXPECT_EQ(l.LastSign, 15);
  ASSERT_TRUE(l.vscroll.visible);
  EXPECT_EQ(l.windowHeight, 1080 * 15 - 600);
  EXPECT_EQ(l.vscroll.minimum, 0);
  // The bar's range is what the client area cannot show, so its far end brings the bottom of the
  // content into view.
  EXPECT_EQ(l.vscroll.maximum, l.contentHeight - (l.windowHeight - 420));
  EXPECT_EQ(l.vscroll.smallChange, 150);
  EXPECT_EQ(l.vscroll.length, l.windowHeight - 420);
  EXPECT_EQ(l.vscroll.left, l.windowWidth - 120 - 300);
  EXPECT_FALSE(l.hscroll.visible);
}

TEST(PreviewLayout, WidePictureGetsTheHorizontalBarAndNarrowsTheWindow) {
  LayoutInput in = input({{255, 16}, {0, 0}});
  // 12000 twips of screen against the 17230 the picture asks for: the window is held to 11400.
  in.screenWidth = 800 * 15;
  const preview::PreviewLayout l = layoutPreview(in);
  ASSERT_TRUE(l.hscroll.visible);
  EXPECT_EQ(l.windowWidth, 800 * 15 - 600);
  const int client = l.windowWidth - 120;
  // The range is symmetrical around 0, the centred position. A client area of 11280 twips gives
  // -1410 to 1410.
  EXPECT_EQ(l.hscroll.minimum, -client / 8);
  EXPECT_EQ(l.hscroll.maximum, client / 8);
  EXPECT_EQ(l.hscroll.value, 0);
  EXPECT_EQ(l.hscroll.length, client);
  EXPECT_EQ(l.hscroll.top, l.windowHeight - 420 - 270);
}

TEST(PreviewLayout, AProjectOfOneSignShowsSignZeroAlone) {
  // A list with a single entry gives LastSign 0, while the three-entry list with one real sign
  // above gives 1. No hidden sign adds its gap here, so the frames start at 1190.
  const preview::PreviewLayout l = layoutPreview(input({{112, 16}}));
  EXPECT_EQ(l.LastSign, 0);
  ASSERT_EQ(l.pictures.size(), 1u);
  EXPECT_TRUE(l.pictures[0].visible);
  EXPECT_EQ(l.framesTop, 100 + (16 * 4 + 2) * 15 + 100);
}

TEST(PreviewLayout, SignsAboveFifteenAreLeftOut) {
  // Signs 0 to 15 stay, which makes 16 pictures; the last four get no entry at all.
  std::vector<SignSize> signs(20, SignSize{40, 8});
  const preview::PreviewLayout l = layoutPreview(input(signs));
  EXPECT_EQ(l.LastSign, 15);
  EXPECT_EQ(l.pictures.size(), 16u);
}

TEST(PreviewLayout, PageTimeOfTheSetting) {
  struct Case {
    int32_t setting;
    int interval;
    int slider;
    const char* text;
  };
  // A setting counts tenths of a second, held between 100 and 10000 ms: 25 gives 2500, 150 is cut
  // to 10000. The slider drops the fraction, so 2500 ms stands at 2, and less than a second stands
  // at 0 with the text "<1".
  for (const Case& k : {Case{-1, 100, 0, "<1"}, Case{0, 100, 0, "<1"}, Case{1, 100, 0, "<1"},
                        Case{25, 2500, 2, "2"}, Case{150, 10000, 10, "10"}, Case{500, 10000, 10, "10"},
                        Case{32767, 10000, 10, "10"}}) {
    SCOPED_TRACE(k.setting);
    const int interval = preview::pageIntervalOf(k.setting);
    EXPECT_EQ(interval, k.interval);
    EXPECT_EQ(preview::sliderFor(interval).value, k.slider);
    EXPECT_EQ(preview::sliderFor(interval).text, QString::fromLatin1(k.text));
  }
}

}  // namespace
