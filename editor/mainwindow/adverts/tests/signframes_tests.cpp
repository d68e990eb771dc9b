// The serial sign frames byte for byte: the worked frames of the review,
// the preview's graphic and binary frames, addresses and the stuffing.
#include "signframes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace signframes;

std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(SignFrames, CharacterFramesCarryTheirChecksum) {
  struct Case {
    std::string frame, expected;
  } cases[] = {
      {advertLineFrame("AB"), "\x02" "50AB\x03" "15"},
      {stopFrame(), "\x02" "C0\x03" "8A"},
      {advertLineFrame(""), "\x02" "50\x03" "98"},
      // 0x35 + 0x30 + 0x20 + 0x78 + 0x03 = 0x100: the checksum is "00".
      {advertLineFrame(" x"), "\x02" "50 x\x03" "00"},
      {graphicFrame(signAddress(0), "\x81"), "\x02" "110181\x03" "D1"},
      {graphicFrame(signAddress(0), graphicPayload("7", "\x81")), "\x02" "11062A3031372A81\x03" "B5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.frame, c.expected);
}

TEST(SignFrames, TheCallersTextGetsTheDigitsOfEverythingAfterItsStart) {
  const std::string text = "\x02" "50AB\x03";
  EXPECT_EQ(withChecksum(text), text + "15");
  EXPECT_EQ(checksumDigits(""), "00");
}

TEST(SignFrames, AddressesAreHexadecimalWithoutLeadingZeros) {
  EXPECT_EQ(addressText(0), "0");
  EXPECT_EQ(addressText(signAddress(9)), "A");
  EXPECT_EQ(addressText(signAddress(14)), "F");
  EXPECT_EQ(addressText(signAddress(15)), "10");
  const std::string frame = characterFrame('0', signAddress(15), "HI");
  EXPECT_EQ(frame.substr(0, 7), "\x02" "010HI\x03");
}

TEST(SignFrames, ColourTestSendsItsMarkupToAddressZero) {
  const std::string frame = colourTestFrame(255);
  const std::string body = "\x02" "00{{\\*\\mrn\\fc0\\bc255\\it0\\ic0\\oc0\\ot0}\\mode0}\x03";
  EXPECT_EQ(frame, withChecksum(body));
}

TEST(SignFrames, GraphicPayloadCountsBytesAndBothColourLayers) {
  // A two-row sign (one byte a column), two columns.
  EXPECT_EQ(columnBytes({0x181, 0x02}, 1), bytes({0x81, 0x02}));
  // Three bytes a column, lowest first; the fourth byte of the word is not sent.
  EXPECT_EQ(columnBytes({0x11223344}, 3), bytes({0x44, 0x33, 0x22}));
  // A full-colour sign: C columns of each layer, so LL = 2 x C x B.
  const std::vector<uint32_t> twoLayers{1, 2, 3, 0x10, 0x20, 0x30};
  const std::string payload = graphicPayload("", columnBytes(twoLayers, 2));
  ASSERT_EQ(payload.size(), 2u * 3u * 2u);
  const std::string frame = graphicFrame(1, payload);
  EXPECT_EQ(frame.substr(0, 5), "\x02" "110C");
  EXPECT_EQ(frame.substr(5, 8), "01000200");
  // LL counts modulo 256.
  EXPECT_EQ(graphicFrame(1, std::string(300, '\0')).substr(3, 2), "2C");
}

TEST(SignFrames, BinaryTextFrameForSignZero) {
  const auto frame = binaryFrame(signAddress(0), BinaryKind::Text, "A");
  ASSERT_TRUE(frame);
  EXPECT_EQ(*frame, bytes({0x02, 0x45, 0x30, 0x00, 0x1B, 0x82, 0x00, 0x41, 0x03, 0x41, 0x41}));
}

TEST(SignFrames, MaskHasOneBitUpToAddressFifteen) {
  EXPECT_EQ(signMask(1), 0x0002);
  EXPECT_EQ(signMask(15), 0x8000);
  EXPECT_FALSE(signMask(16));
  EXPECT_FALSE(signMask(-1));
  const auto top = binaryFrame(15, BinaryKind::Graphic, "");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->substr(3, 3), bytes({0x80, 0x00, 0x01}));
  EXPECT_FALSE(binaryFrame(16, BinaryKind::Text, "A"));
}

TEST(SignFrames, StuffingEscapesFrameBytesAndGuardsTheEscapeAfterStuffedLookalikes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {bytes({0x02, 0x03}), bytes({0x1B, 0x82, 0x1B, 0x83})},
      {bytes({0x41, 0x1B}), bytes({0x41, 0x1B})},
      {bytes({0x82, 0x1B}), bytes({0x82, 0x1B, 0x9B})},
      {bytes({0x83, 0x1B}), bytes({0x83, 0x1B, 0x9B})},
      {bytes({0x9B, 0x1B}), bytes({0x9B, 0x1B, 0x9B})},
      // An escaped byte leaves the last plain byte as it was.
      {bytes({0x41, 0x02, 0x1B}), bytes({0x41, 0x1B, 0x82, 0x1B})},
      {bytes({0x82, 0x02, 0x1B}), bytes({0x82, 0x1B, 0x82, 0x1B, 0x9B})},
  };
  for (const Case& c : cases) EXPECT_EQ(stuff(c.in), c.out);
}

TEST(SignFrames, BinaryChecksumCoversTheStuffedBytes) {
  const auto frame = binaryFrame(1, BinaryKind::Graphic, bytes({0x03, 0x7F}));
  ASSERT_TRUE(frame);
  const std::string body = bytes({0x02, 0x45, 0x30, 0x00, 0x1B, 0x82, 0x01, 0x1B, 0x83, 0x7F, 0x03});
  EXPECT_EQ(*frame, body + checksumDigits(body.substr(1)));
}

}  // namespace
