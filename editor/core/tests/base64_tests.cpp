/*
 * Checks the conversion between page bitmaps and base64 text in both directions. The fixture sets
 * up a small route model, and its encode helper always reads sign 0, page 1, so tests put their
 * dots there and decode into that page or another one. base64ToPage answers -1 for success and 0
 * for a failure, which also adds a message to boxes_.
 */
#include "base64.h"
#include "test_support.h"

using BASE64::base64ToPage;
using BASE64::pageToBase64;
using core::routeModel;

namespace {

class Base64Test : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    core::state().MaxSigns = 2;
    core::state().MaxPages = 2;
    core::ResetRouteData();
  }
  core::PageBitmapArray& bits() { return routeModel().PageBitmaps; }
  QString encode(int16_t columns, int16_t height, bool shortened = false, int16_t layer = 0) {
    QString out;
    pageToBase64(bits(), out, 0, 1, columns, height, shortened, layer);
    return out;
  }
};

}  // namespace

TEST_F(Base64Test, DigitsOfOneColumn) {
  // Each digit carries six dots, lowest bit first, and a column takes its height divided by six,
  // rounded up. At height 16 that is three digits: 1 gives "BAA", and 64, the seventh bit, gives
  // "ABA".
  bits()(1, 0, 1, 0) = 1;
  bits()(2, 0, 1, 0) = 64;
  EXPECT_EQ(encode(2, 16), "BAAABA");
  EXPECT_EQ(encode(1, 6), "B");
  EXPECT_EQ(encode(1, 32), "BAAAAA");
}

TEST_F(Base64Test, HeightsAboveThirtyTwoPadWithA) {
  bits()(1, 0, 1, 0) = 0xFFFFFFFFu;
  // Five "/" digits hold 30 set bits, "D" (3) the last two of the 32.
  EXPECT_EQ(encode(1, 38), "/////DA");  // 7 digits; the seventh holds no dots
  ASSERT_EQ(base64ToPage("/////DA", bits(), 0, 2, 1, 38, "", 0), -1);
  EXPECT_EQ(bits()(1, 0, 2, 0), 0xFFFFFFFFu);
}

TEST_F(Base64Test, DecodeCases) {
  struct Case {
    const char* text;
    int16_t limit;
    std::vector<uint32_t> columns;  // columns 1..4 afterwards
  } cases[] = {
      {"", 4, {0, 0, 0, 0}},
      {"BAAAB", 4, {1, 64, 0, 0}},         // last group completed with "A"
      {"BAACAADAAEAA", 2, {1, 2, 0, 0}},   // cut at the limit
      {"//A", 4, {4095, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    core::ResetRouteData();
    ASSERT_EQ(base64ToPage(c.text, bits(), 0, 1, c.limit, 16, "X", 0), -1) << c.text;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(bits()(k + 1, 0, 1, 0), c.columns[k]) << c.text << " col " << k + 1;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Base64Test, DecodeBeyondTheArrayIsReportedAndKeepsWhatWasStored) {
  QString text;
  // One column more than the 255 that fit, so the failure comes after column 255 is stored.
  for (int k = 0; k < 256; ++k) text += "BAA";
  EXPECT_EQ(base64ToPage(text, bits(), 0, 1, 300, 16, "X", 0), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("BASE64/base64ToArray_1 : "));
  EXPECT_EQ(bits()(255, 0, 1, 0), 1u);
  EXPECT_EQ(base64ToPage("BAA", bits(), 0, 1, 1, 16, "X", 4), 0);  // no layer 4
  EXPECT_EQ(base64ToPage("BAA", bits(), 0, 1, 1, 0, "X", 0), 0);   // no digits a column
  EXPECT_EQ(boxes_.size(), 3u);
}

TEST_F(Base64Test, ShortenedDropsTrailingEmptyColumns) {
  EXPECT_EQ(encode(255, 16, true), "AAA");
  bits()(200, 0, 1, 0) = 1;
  bits()(3, 0, 1, 2) = 1;  // other layers are not looked at
  const QString s = encode(255, 16, true, 2);
  // Column 200 is the last one with dots: 200 columns of three digits.
  EXPECT_EQ(s.size(), 600);
  EXPECT_TRUE(s.endsWith("BAA"));
  EXPECT_EQ(s.left(9), "AAAAAAAAA");
}

TEST_F(Base64Test, RoundTripOfAPage) {
  // The mask keeps the 20 bits that a height of 20 covers; four digits carry only 24, so full
  // 32-bit values would not come back equal.
  for (int c = 1; c <= 255; ++c) bits()(c, 0, 1, 0) = uint32_t(c * 2654435761u) & 0xFFFFFu;
  const QString s = encode(255, 20);
  ASSERT_EQ(s.size(), 255 * 4);
  ASSERT_EQ(base64ToPage(s, bits(), 1, 2, 255, 20, "", 3), -1);
  for (int c = 1; c <= 255; ++c) EXPECT_EQ(bits()(c, 1, 2, 3), bits()(c, 0, 1, 0));
}
