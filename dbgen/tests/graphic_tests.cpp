// Graphic records: sizes and chunks, the blank warning, the symmetric crop
// and the 14-row shift, and the base-64 columns they come from.
#include <gtest/gtest.h>

#include "fixture.h"
#include "records.h"

namespace dbgen::test {
namespace {

using namespace std::string_literals;

struct Built {
  std::optional<GraphicRecord> record;
  std::string bytes;
  std::string log;
};

Built build(uint8_t kind, int32_t width, int32_t height, const std::vector<uint32_t>& columns,
            std::optional<std::string> h = std::nullopt, int32_t type = 0, int32_t page = 1) {
  PageEntry e;
  e.page = page;
  e.content = true;
  e.base64 = base64Columns(columns, height);
  e.hText = std::move(h);
  SignContext sign{0, kind, width, height, type};
  FileContext file{"00000001.01r", false, 0, false};
  GeneratorLog log;
  Built b;
  b.record = buildGraphicRecord(e, sign, file, log);
  if (b.record) b.bytes = uncompressedBytes(*b.record);
  b.log = log.text();
  return b;
}

TEST(Base64, DigitsPerColumnAndBitOrder) {
  // Height 16: three digits a column, digit k giving bits 6k to 6k+5.
  EXPECT_EQ(hex(DecodeBase64Bitmap("BAA" "AAC", 16, 100)), hex("\x01\x00\x00\x20"s));
  // Height 7: two digits, one byte; bits beyond the height are 0.
  EXPECT_EQ(hex(DecodeBase64Bitmap("//", 7, 100)), hex("\x7F"s));
  // The last column is completed with zero digits; other characters count as 0.
  EXPECT_EQ(hex(DecodeBase64Bitmap("B!", 12, 100)), hex("\x01\x00"s));
  EXPECT_EQ(hex(DecodeBase64Bitmap("AAB", 12, 100)), hex("\x00\x00\x01\x00"s));
  EXPECT_EQ(DecodeBase64Bitmap("////", 16, 3).size(), 3u);
}

struct SizeCase {
  const char* what;
  int32_t width, height;
  std::optional<std::string> h;
  std::string head;  // first bytes expected
  size_t total;      // record bytes with LF
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.what; }

class GraphicSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GraphicSizeTest, HeaderAndLength) {
  const SizeCase& c = GetParam();
  Built b = build(kExteriorLeft, c.width, c.height, std::vector<uint32_t>(c.width, 1), c.h);
  ASSERT_TRUE(b.record);
  EXPECT_EQ(hex(b.bytes.substr(0, c.head.size())), hex(c.head));
  EXPECT_EQ(b.bytes.size(), c.total);
  EXPECT_EQ(b.bytes.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GraphicSizeTest,
    ::testing::Values(SizeCase{"256 bytes", 128, 16, std::nullopt, "\x05\x00\x01\x00"s, 259},
                      SizeCase{"257 bytes", 126, 16, "A", "\x06\x01*01A*\x01"s, 260},
                      SizeCase{"1023 bytes", 1023, 8, std::nullopt, "\x08\xFF"s, 1026},
                      SizeCase{"1024 bytes", 1024, 8, std::nullopt, "\x08\x00\x01"s, 1027},
                      SizeCase{"26 character route number", 2, 8, "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                               "\x05\x20*1AABCDEFGHIJKLMNOPQRSTUVWXYZ*\x01\x01\n"s, 35}),
    CaseName());

TEST(GraphicRecord, LongRecordsAreChunked) {
  Built b = build(kExteriorLeft, 1025, 8, std::vector<uint32_t>(1025, 0));
  ASSERT_TRUE(b.record);
  EXPECT_TRUE(b.record->chunked);
  ASSERT_EQ(b.bytes.size(), 2 + 1024 + 2 + 1 + 1u);
  EXPECT_EQ(hex(b.bytes.substr(0, 2)), hex("\x08\x00"s));
  EXPECT_EQ(hex(b.bytes.substr(1026)), hex("\x05\x01\x00\n"s));
  EXPECT_EQ(b.log, "");  // no blank check on chunked records
}

TEST(GraphicRecord, BlankWarningWithThePageModulo256) {
  Built b = build(kExteriorLeft, 8, 16, std::vector<uint32_t>(8, 0), std::nullopt, 0, 300);
  EXPECT_EQ(b.log, "Warning: page 44 of sign 0 is blank in 00000001.01r\n");
  b = build(kExteriorLeft, 8, 16, {0, 0, 0, 0, 0, 0, 0, 0x8000});
  EXPECT_EQ(b.log, "");
}

TEST(GraphicRecord, InteriorSignsAreCroppedSymmetricallyWithoutAPosition) {
  // Columns 3 and 5 set of ten: the crop keeps columns 3 to 6.
  std::vector<uint32_t> cols(10, 0);
  cols[3] = 0x0101;
  cols[5] = 0x0001;
  Built b = build(kInteriorLeft, 10, 16, cols);
  EXPECT_EQ(hex(b.bytes), hex("\x05\x08\x01\x01\x00\x00\x01\x00\x00\x00\n"s));
  // All blank: one column of zero bytes, and the warning.
  b = build(kInteriorRight, 10, 16, std::vector<uint32_t>(10, 0));
  EXPECT_EQ(hex(b.bytes), hex("\x05\x02\x00\x00\n"s));
  EXPECT_EQ(b.log, "Warning: page 1 of sign 0 is blank in 00000001.01r\n");
  // A position item keeps the full width.
  for (const char* h : {"RL2", "CS1,RR4"}) {
    b = build(kInteriorLeft, 10, 16, cols, std::string(h));
    EXPECT_EQ(b.record->bitmap.size(), 20u) << h;
  }
  b = build(kInteriorLeft, 10, 16, cols, std::string("XRR4"));
  EXPECT_EQ(b.record->bitmap.size(), 8u);
  // Exterior signs are never cropped.
  EXPECT_EQ(build(kExteriorLeft, 10, 16, cols).record->bitmap.size(), 20u);
}

TEST(GraphicRecord, FourteenRowsMoveDownByOne) {
  Built b = build(kExteriorLeft, 2, 14, {0x0001, 0x2000});
  EXPECT_EQ(hex(b.record->bitmap), hex("\x02\x00\x00\x40"s));
}

TEST(GraphicRecord, TwoPlanesAndWiderPages) {
  // Type bit 2 or 4: twice the bytes.
  for (int32_t type : {4, 16}) {
    Built b = build(kExteriorLeft, 4, 8, {1, 2, 3, 4, 5, 6, 7, 8}, std::nullopt, type);
    EXPECT_EQ(hex(b.record->bitmap), hex("\x01\x02\x03\x04\x05\x06\x07\x08"s)) << type;
    EXPECT_TRUE(b.record->twoPlanes);
  }
  // More columns than the sign is wide: 696 bytes more, the columns in front.
  Built b = build(kExteriorLeft, 4, 8, {1, 2, 3, 4, 5});
  EXPECT_TRUE(b.record->wider);
  ASSERT_EQ(b.record->bitmap.size(), 4u + 696);
  EXPECT_EQ(hex(b.record->bitmap.substr(0, 6)), hex("\x01\x02\x03\x04\x05\x00"s));
  // Fewer columns than the sign is wide: the rest is 0.
  b = build(kExteriorLeft, 4, 8, {9});
  EXPECT_EQ(hex(b.record->bitmap), hex("\x09\x00\x00\x00"s));
}

TEST(GraphicRecord, LongRouteNumberTextIsCut) {
  Built b = build(kExteriorLeft, 2, 8, {1, 1}, std::string(300, 'x'));
  EXPECT_EQ(b.record->rnPart, "*FF" + std::string(255, 'x') + "*");
  EXPECT_EQ(b.log, "Warning: route number text cut to 255 characters for page: 1  on sign: 0  in 00000001.01r\n");
}

TEST(GraphicRecord, AbsurdSizesFailLikeAnAllocation) {
  Built b = build(kExteriorLeft, 2000000000, 2000, {1});
  EXPECT_FALSE(b.record);
  EXPECT_EQ(b.log, "Error: cannot realloc sign msgs buf for graphic\n");
}

TEST(GraphicRecord, SignWithoutSizeWritesLineFeedsAndAnError) {
  Project p;
  p.write("p.cor", corFile());
  p.write("00000001.01r", routeFile("0000000101", "", "d1=X\n",
                                    "[sign0T]\nts1=0\nts2=0\n[sign0G]\n@1=AAAA\n@2=AAAA\n"));
  p.write("00000002.01r", routeFile("0000000201", "s0=8,8,0,\n", "d1=X\n", "[sign0T]\nts1=0\n[sign0G]\n@1=AA\n"));
  ASSERT_EQ(p.run({"-0", "-q", "-hp.cor"}), 0);
  EXPECT_NE(p.image().find("0000000101\n\n\x19" "0000000201\x05\x08"), std::string::npos) << hex(p.image());
  size_t first = p.log().find("Error: size of sign:  0  unknown in:  00000001.01r\n");
  EXPECT_NE(first, std::string::npos) << p.log();
  EXPECT_EQ(p.log().find("Error: size of sign", first + 1), std::string::npos);
}

}  // namespace
}  // namespace dbgen::test
