/*
 * Covers route-number colours from text to dots: the conversion between RGB and the old codes, the
 * parser that fills a page record from a colour text, the stripe masks, and the drawing that
 * spreads a page's dots over four planes. RnColourTest configures one sign with a colour panel,
 * and its parse method puts a text into the route model and runs the parser on it. RnRenderTest
 * adds access to the model's bitmaps. In these a word is one column and bit r - 1 is row r,
 * counted from the top.
 */
#include "rncolour.h"
#include "routemodel.h"
#include "signconfig.h"
#include "test_support.h"

using core::routeModel;

namespace {

// Red is the lowest byte, so pure blue is 0xFF0000.
int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

class RnColourTest : public CoreTest {
 protected:
  // Only sign 0 is configured. Sign 1 stays as newSignConfigs leaves it, which NoPanelNoParse uses
  // as a sign without a colour panel.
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
  // Returns the live record of page 1, not a copy. Two calls for the same sign give the same
  // record, so check one result before parsing the next text.
  core::PageRecord& parse(const QString& text, int16_t sign = 0) {
    routeModel().RouteColourTexts(sign, 1) = text;
    RnColour::parseRnColour(sign, 1);
    return routeModel().PageRecords(sign, 1);
  }
};

}  // namespace

// An old code has two bits for each channel: red in 1 and 2, blue in 4 and 8, green in 16 and 32.
// Each channel goes to the nearest of 0, 85, 170 and 255: red 42 gives 0, green 128 gives 2 and
// blue 43 gives 1, so the code is 2 * 16 + 1 * 4 = 36.
TEST(RnColourCodes, RGBtoOld) {
  EXPECT_EQ(RnColour::RGBtoOld(rgb(255, 0, 0)), 3);
  EXPECT_EQ(RnColour::RGBtoOld(rgb(0, 255, 0)), 48);
  EXPECT_EQ(RnColour::RGBtoOld(rgb(0, 0, 255)), 12);
  EXPECT_EQ(RnColour::RGBtoOld(rgb(42, 128, 43)), 36);
  EXPECT_EQ(RnColour::RGBtoOld(-1), 63);
  EXPECT_EQ(RnColour::oldToRGB(63), rgb(255, 255, 255));
  // Every old code must survive the way to RGB and back.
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

// Codes are turned into RGB as they are read: FG3 is full red and SC12 full blue. RnColoursSet
// stays 0, which tells this form from the enhanced one with -1.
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
  // All that the route-file writer puts in this form reads back: the outline
  // type and the four pens of field 1.
  core::PageRecord& t = parse("RL26,OS,CS1,PA1,PB2,PC3,PD4,FC3,OC2,IC1,BC2,IT5,OT6");
  EXPECT_EQ(t.RnInsetType, 5);
  EXPECT_EQ(t.RnOutlineType, 6);
  EXPECT_EQ(t.Fields(1).ForePen, 3);
  EXPECT_EQ(t.Fields(1).OutlinePen, 2);
  EXPECT_EQ(t.Fields(1).StripePen, 1);
  EXPECT_EQ(t.Fields(1).BackPen, 2);
}

// Without a colour panel the text is not read at all, and the record keeps its zeros.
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
  // A marker: an entry that still holds 7 was never written, while 0 means it was cleared.
  for (int i = 1; i <= 255; ++i) masks(i) = 7;
  RnColour::GetStripeData(0, 1, masks);
  EXPECT_EQ(masks(40), 0);
  EXPECT_EQ(masks(41), 7);
  c.Height = 24;
  RnColour::GetStripeData(0, 1, masks);
  // Rows 22 and 23 in the first column; the last panel column has rows 1 and 2, so the stripe
  // rises from left to right.
  EXPECT_EQ(masks(1), 0x600000);
  EXPECT_EQ(masks(40), 0x000003);
  EXPECT_EQ(masks(41), 7);
  // There is no list for this type, so the panel's entries are cleared again.
  RnColour::GetStripeData(0, 16, masks);
  EXPECT_EQ(masks(1), 0);
}

namespace {

class RnRenderTest : public RnColourTest {
 protected:
  core::PageBitmapArray& bits() { return routeModel().PageBitmaps; }
  static bool dot(uint32_t word, int row) { return (word >> (row - 1)) & 1; }
};

}  // namespace

// Type 1 puts a dot above, below, left and right of each lit dot, with no diagonals. Type 2 is a
// shadow and keeps just the right and lower ones. The lit dot itself is not part of its contour,
// so column 5 has rows 4 and 6 but not 5.
TEST_F(RnRenderTest, ContourOfOneDot) {
  bits()(5, 0, 1, 0) = 1u << 4;  // column 5, row 5
  const RnColour::FieldRect rect{1, 1, 10, 10};
  basic::BasicArray<int32_t> full(1, 255), shadow(1, 255);
  RnColour::CreateContour(rect, project::SignConfigs()(0), bits(), full, 0, 1, 1, 0);
  RnColour::CreateContour(rect, project::SignConfigs()(0), bits(), shadow, 0, 1, 2, 0);
  EXPECT_EQ(full(4), 1 << 4);
  EXPECT_EQ(full(6), 1 << 4);
  EXPECT_EQ(full(5), (1 << 3) | (1 << 5));
  EXPECT_EQ(full(3) | full(7), 0);
  EXPECT_EQ(shadow(4), 0);
  EXPECT_EQ(shadow(6), 1 << 4);
  EXPECT_EQ(shadow(5), 1 << 5);
  // A run reaching the rectangle's edge gets nothing beyond it.
  basic::BasicArray<int32_t> edge(1, 255);
  RnColour::CreateContour({1, 1, 5, 5}, project::SignConfigs()(0), bits(), edge, 0, 1, 2, 0);
  EXPECT_EQ(edge(6), 0);
  EXPECT_EQ(edge(5), 0);
  EXPECT_TRUE(boxes_.empty());
  // Columns 250 to 259 run past 255, the last index of the masks, so the call ends in an error
  // box.
  RnColour::CreateContour({250, 1, 10, 5}, project::SignConfigs()(0), bits(), edge, 0, 1, 1, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("RnColour/CreateContour : "));
}

// The split follows RnWidth, 12 here, and not X1, which is 20. A gap adds one column to the route
// number: it takes 13 and field 3 starts at 14 with 87. On the right the number starts at 100 - 12
// + 1 = 89. Two-line fields are cut at half the height, 8, although Y1 is 7.
TEST_F(RnRenderTest, FieldAreas) {
  project::SignConfig& c = project::SignConfigs()(0);
  c.Width = 100;
  c.Height = 16;
  c.X1 = 20;
  c.Y1 = 7;
  core::PageRecord& r = routeModel().PageRecords(0, 1);
  r.RnWidth = 12;
  struct Case {
    int layout, field, justify;
    bool gap;
    RnColour::FieldRect rect;
  } cases[] = {
      {4, 3, 0, false, {1, 1, 100, 16}},  {10, 2, 0, false, {1, 1, 100, 8}},
      {10, 4, 0, false, {1, 9, 100, 8}},  {5, 1, 0, false, {1, 1, 12, 16}},
      {5, 1, 0, true, {1, 1, 13, 16}},    {5, 1, 1, false, {89, 1, 12, 16}},
      {5, 1, 1, true, {88, 1, 13, 16}},   {5, 3, 0, false, {13, 1, 88, 16}},
      {5, 3, 0, true, {14, 1, 87, 16}},   {5, 3, 1, true, {1, 1, 88, 16}},
      {11, 2, 0, false, {13, 1, 88, 8}},  {11, 4, 0, false, {13, 9, 88, 8}},
      {10, 1, 0, false, {7, 7, 7, 7}},    {3, 1, 0, false, {7, 7, 7, 7}},
  };
  for (const Case& k : cases) {
    c.Justify = k.justify;
    // Combinations that give no area must leave the rectangle as it was, which the 7s show.
    RnColour::FieldRect rect{7, 7, 7, 7};
    RnColour::FieldRowRange(rect, c, k.layout, k.field, r, k.gap);
    EXPECT_EQ(rect.Left, k.rect.Left) << k.layout << "/" << k.field;
    EXPECT_EQ(rect.Top, k.rect.Top) << k.layout << "/" << k.field;
    EXPECT_EQ(rect.Cols, k.rect.Cols) << k.layout << "/" << k.field;
    EXPECT_EQ(rect.Rows, k.rect.Rows) << k.layout << "/" << k.field;
  }
}

TEST_F(RnRenderTest, PensDistributeTheDots) {
  project::SignConfig& c = project::SignConfigs()(0);
  c.Width = 40;
  c.Height = 8;
  c.X1 = 10;
  core::PageRecord& r = routeModel().PageRecords(0, 1);
  r.FieldMask = 5;
  r.RnWidth = 10;
  r.MsFlag = 0;
  bits()(3, 0, 1, 0) = 0b00011000;  // rows 4 and 5 of the route number
  // All pens and the outline 0 on field 1: nothing changes, field 3 included.
  r.Fields(3).BackPen = 3;
  // A full copy, so that a change in any of the four planes of the sign is noticed.
  const core::PageBitmapArray before = bits();
  RnColour::ApplyRouteNumberColours(r, bits(), 0, 1, r.RnStripe, false, false);
  for (int col = 1; col <= 40; ++col)
    for (int l = 0; l < 4; ++l) EXPECT_EQ(bits()(col, 0, 1, l), before(col, 0, 1, l));

  // Fore pen 0, back 3, stripe 2 over every row: the fore dots stay in
  // plane 0, the rest of the column goes to the stripe.
  core::TextField& f1 = r.Fields(1);
  f1.ForePen = 0;
  f1.BackPen = 3;
  f1.StripePen = 2;
  f1.OutlinePen = 1;
  r.RnInsetType = 1;
  // Fills all 32 entries although the route number is 10 wide; the check at column 11 shows that
  // the stripe stops at the field's edge.
  for (int i = 1; i <= 32; ++i) r.RnStripe(i) = 0xFF;
  RnColour::ApplyRouteNumberColours(r, bits(), 0, 1, r.RnStripe, false, false);
  EXPECT_EQ(bits()(3, 0, 1, 0), 0b00011000u);
  // All eight rows less the fore dots in rows 4 and 5. The stripe wins over the background, so
  // plane 3 gets nothing here.
  EXPECT_EQ(bits()(3, 0, 1, 2), 0b11100111u);
  EXPECT_EQ(bits()(3, 0, 1, 3), 0u);
  EXPECT_EQ(bits()(11, 0, 1, 2), 0u);  // beyond the route number
  EXPECT_EQ(bits()(11, 0, 1, 3), 0xFFu);  // field 3's background

  // With the outline on, the contour of the fore dots goes to the outline plane.
  core::ResetRouteData();
  bits()(3, 0, 1, 0) = 0b00011000;
  f1 = core::TextField{};
  r = routeModel().PageRecords(0, 1);
  r.FieldMask = 5;
  r.RnWidth = 10;
  r.Fields(1).ForePen = 0;
  r.Fields(1).BackPen = 3;
  r.Fields(1).OutlinePen = 1;
  r.Fields(1).Outline = 1;
  RnColour::ApplyRouteNumberColours(r, bits(), 0, 1, r.RnStripe, false, false);
  EXPECT_EQ(bits()(3, 0, 1, 1), 0b00100100u);  // above and below
  EXPECT_EQ(bits()(2, 0, 1, 1), 0b00011000u);  // left
  EXPECT_EQ(bits()(4, 0, 1, 1), 0b00011000u);  // right
  // The background takes what the dots (rows 4 and 5) and their contour (rows 3 and 6) leave.
  EXPECT_EQ(bits()(3, 0, 1, 3), 0b11000011u);
}

// A sign 38 rows high: what lies below row 32 is beyond the page, and the
// fields are coloured and outlined down to row 32.
TEST_F(RnRenderTest, FieldsOfTallSignsEndAtThePage) {
  project::SignConfig& c = project::SignConfigs()(0);
  c.Width = 40;
  c.Height = 38;
  core::PageRecord& r = routeModel().PageRecords(0, 1);
  r.FieldMask = 4;
  core::TextField& f3 = r.Fields(3);
  f3.ForePen = 0;
  f3.OutlinePen = 1;
  f3.BackPen = 3;
  f3.Outline = 1;
  // Row 31, so that the contour reaches row 32, the last bit of the word; a contour shifted once
  // more would fall out of it.
  bits()(3, 0, 1, 0) = 1u << 30;  // row 31
  EXPECT_NO_THROW(RnColour::ApplyRouteNumberColours(r, bits(), 0, 1, r.RnStripe, false, false));
  EXPECT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
  EXPECT_EQ(bits()(3, 0, 1, 1), (1u << 29) | (1u << 31));  // above and below the dot
  EXPECT_EQ(bits()(3, 0, 1, 3), ~((7u << 29)));
  EXPECT_EQ(bits()(40, 0, 1, 3), 0xFFFFFFFFu);

  basic::BasicArray<int32_t> contour(1, 255);
  RnColour::CreateContour({1, 1, 40, 38}, c, bits(), contour, 0, 1, 1, 0);
  EXPECT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
  EXPECT_EQ(uint32_t(contour(2)), 1u << 30);
}

// Bits count from 1 and the answer is Basic's -1 or 0: 5 is binary 101, so bit 1 is set and bit 2
// is not. Bit 0 and negative values give 0.
TEST(RnBits, BitIsSet) {
  EXPECT_EQ(RnColour::BitIsSet(5, 1), -1);
  EXPECT_EQ(RnColour::BitIsSet(5, 2), 0);
  EXPECT_EQ(RnColour::BitIsSet(5, 0), 0);
  EXPECT_EQ(RnColour::BitIsSet(-1, 1), 0);
}
