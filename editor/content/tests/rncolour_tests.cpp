#include "rncolour.h"
#include "routemodel.h"
#include "signconfig.h"
#include "test_support.h"

using core::routeModel;

namespace {

int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

class RnColourTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    core::state().MaxSigns = 2;
    core::state().MaxPages = 2;
    project::newSignConfigs();
    project::SignConfig& c = project::SignConfigs()(0);
    c.Width = 112;
    c.Height = 17;
    c.Dots = 8 + 256;  // ExternalLED with a 32-dot panel
    project::deriveTypeFields(c);
    core::ResetRouteData();
  }
  core::PageRecord& parse(const QString& text, int16_t sign = 0) {
    routeModel().RouteColourTexts(sign, 1) = text;
    RnColour::parseRnColour(sign, 1);
    return routeModel().PageRecords(sign, 1);
  }
};

}  // namespace

TEST(RnColourCodes, RGBtoOld) {
  EXPECT_EQ(RnColour::RGBtoOld(rgb(255, 0, 0)), 3);
  EXPECT_EQ(RnColour::RGBtoOld(rgb(0, 255, 0)), 48);
  EXPECT_EQ(RnColour::RGBtoOld(rgb(0, 0, 255)), 12);
  EXPECT_EQ(RnColour::RGBtoOld(rgb(42, 128, 43)), 36);
  EXPECT_EQ(RnColour::RGBtoOld(-1), 63);
  EXPECT_EQ(RnColour::oldToRGB(63), rgb(255, 255, 255));
  for (int code = 0; code < 64; ++code) EXPECT_EQ(RnColour::RGBtoOld(RnColour::oldToRGB(code)), code);
}

TEST_F(RnColourTest, EnhancedForm) {
  core::PageRecord& r = parse("FC255,BC0,IT2");
  EXPECT_EQ(r.RnForeColour, 255);
  EXPECT_EQ(r.RnBackColour, 0);
  EXPECT_EQ(r.RnInsetType, 2);
  EXPECT_EQ(r.RnOutlineType, 0);
  EXPECT_EQ(r.RnColoursSet, -1);
}

TEST_F(RnColourTest, OldForm) {
  core::PageRecord& r = parse("FG3,BG0,SC12,ST11");
  EXPECT_EQ(r.RnForeColour, rgb(255, 0, 0));
  EXPECT_EQ(r.RnInsetColour, rgb(0, 0, 255));
  EXPECT_EQ(r.RnOutlineColour, 0);
  EXPECT_EQ(r.RnColoursSet, 0);
  // The stripe of type 11 on a 32-dot panel 17 rows high: row 17 alone.
  for (int i = 1; i <= 32; ++i) EXPECT_EQ(r.RnStripe(i), 0x10000);
  EXPECT_EQ(r.RnStripe(33), 0);
}

TEST_F(RnColourTest, PensFormWithCS1OrALeadingPA) {
  core::PageRecord& r = parse("cs1,pa65280,it1");
  EXPECT_EQ(r.RnPens(0), 65280);
  EXPECT_EQ(r.RnInsetType, 1);
  EXPECT_EQ(r.RnColoursSet, -1);
  core::PageRecord& s = parse("PA1,PB2,PC3,PD4,FC1,OC2,IC3,BC0,IT0,OT0");
  EXPECT_EQ(s.RnPens(3), 4);
  EXPECT_EQ(s.RnForeColour, 0);  // FC holds a pen number here, not a colour
}

TEST_F(RnColourTest, NoPanelNoParse) {
  core::PageRecord& r = parse("FC255", 1);
  EXPECT_EQ(r.RnForeColour, 0);
  EXPECT_EQ(r.RnColoursSet, 0);
}

TEST_F(RnColourTest, StripeDataLeavesEntriesBeyondThePanel) {
  project::SignConfig& c = project::SignConfigs()(0);
  c.Height = 19;
  c.Dots = 8 + (3 << 8);  // 40-dot panel, 19 rows: no list
  project::deriveTypeFields(c);
  basic::BasicArray<int32_t> masks(1, 255);
  for (int i = 1; i <= 255; ++i) masks(i) = 7;
  RnColour::GetStripeData(0, 1, masks);
  EXPECT_EQ(masks(40), 0);
  EXPECT_EQ(masks(41), 7);
  c.Height = 24;
  RnColour::GetStripeData(0, 1, masks);
  EXPECT_EQ(masks(1), 0x600000);
  EXPECT_EQ(masks(40), 0x000003);
  EXPECT_EQ(masks(41), 7);
  RnColour::GetStripeData(0, 16, masks);
  EXPECT_EQ(masks(1), 0);
}
