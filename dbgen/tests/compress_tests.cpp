// The second pass's compressor: the run coder, the record forms and the
// cases in which a record keeps its uncompressed form.
#include <gtest/gtest.h>

#include "compress.h"
#include "fixture.h"

namespace dbgen::test {
namespace {

using namespace std::string_literals;

std::string bitsOf(const std::vector<uint8_t>& pixels, int z, int l) {
  BitBuffer out;
  encode(pixels.data(), 1, static_cast<int>(pixels.size()), z, l, out);
  std::string s;
  for (size_t i = 0; i < out.size(); ++i) s.push_back(out.bit(i) ? '1' : '0');
  return s;
}

TEST(Encode, CodingCases) {
  struct Case {
    std::vector<uint8_t> pixels;
    int z, l;
    std::string bits;
  };
  for (const Case& c : {
           Case{{0, 0, 0, 0, 1, 1, 0, 1, 0, 0}, 2, 4, "00" "11101" "0"},
           Case{std::vector<uint8_t>(12, 0), 2, 4, "10000"},
           Case{{0, 1}, 2, 4, "10100"},
           Case{{0, 0, 0}, 2, 4, "00"},
           Case{{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 3, 5, "0" "100100" "000" "110000"},
       }) {
    EXPECT_EQ(bitsOf(c.pixels, c.z, c.l), c.bits);
  }
}

TEST(Encode, OverflowStopsAtTheBufferAndCountsWhatIsLeft) {
  std::vector<uint8_t> pixels(8160, 1);
  BitBuffer out;
  size_t unread = 0;
  EXPECT_EQ(encode(pixels.data(), 255, 32, 2, 2, out, &unread), kMaxCodeBits);
  EXPECT_TRUE(out.overflow());
  EXPECT_GT(unread, 0u);
}

TEST(CompressionParams, Options) {
  struct Case {
    std::optional<std::string> text;
    int zMin, zMax, lMin, lMax;
    bool crop, delta, enabled;
    std::string log;
  };
  for (const Case& c : {Case{std::nullopt, 1, 16, 1, 16, false, false, false, ""},
                        Case{"", 2, 4, 4, 6, false, false, true, ""},
                        Case{"-Z3", 3, 3, 4, 6, false, false, true, ""},
                        Case{"-Z3,5-L6", 3, 5, 6, 6, false, false, true, ""},
                        Case{"x-Sy -D", 2, 4, 4, 6, true, true, true, ""},
                        Case{"-v -L2,9", 2, 4, 2, 9, false, false, true, "Zmin=2 Zmax=4 Lmin=2 Lmax=9\n"},
                        Case{"-S -Zx -D", 2, 4, 4, 6, true, false, false, "-Zx -D: missing or invalid value\n"}}) {
    CompressionSettings s;
    GeneratorLog log;
    ParseCompressionParams(c.text, s, log);
    std::string what = c.text ? *c.text : "none";
    EXPECT_EQ(std::vector<int>({s.zMin, s.zMax, s.lMin, s.lMax}), std::vector<int>({c.zMin, c.zMax, c.lMin, c.lMax}))
        << what;
    EXPECT_EQ(s.tryCrop, c.crop) << what;
    EXPECT_EQ(s.tryDelta, c.delta) << what;
    EXPECT_EQ(s.enabled, c.enabled) << what;
    EXPECT_EQ(log.text(), c.log) << what;
  }
}

GraphicRecord record(int32_t width, int32_t height, const std::string& bitmap) {
  GraphicRecord r;
  r.width = width;
  r.height = height;
  r.bitmap = bitmap;
  return r;
}

CompressionSettings settings(const std::string& text) {
  CompressionSettings s;
  GeneratorLog log;
  ParseCompressionParams(text, s, log);
  return s;
}

std::optional<std::string> compress(const GraphicRecord& r, const std::string& options, std::string* log = nullptr) {
  GeneratorLog l;
  auto out = compressRecord(r, r.width, r.height, settings(options), "utak.bin", l);
  if (log) *log = l.text();
  return out;
}

TEST(CompressRecord, Forms) {
  struct Case {
    const char* what;
    GraphicRecord rec;
    std::string options;
    std::string bytes;
  };
  GraphicRecord withText = record(1, 10, "\xB0\x00"s);
  withText.rnPart = "*02RL*";
  for (const Case& c : {
           // Rows 4, 5 and 7 of one 10-row column: 00 11101 0.
           Case{"plain", record(1, 10, "\xB0\x00"s), "-Z2-L4", "\x15\x04\x21\x00\x02\x3A\n"s},
           Case{"route number text first", withText, "-Z2-L4", "\x15\x0A*02RL*\x21\x00\x02\x3A\n"s},
           // Two equal columns: the delta form wins with 10 bits.
           Case{"delta", record(2, 8, "\x01\x01"s), "-Z2-L4 -D", "\x15\x04\x46\x02\xC4\x00\n"s},
           // One column of two pixels: the cropped form, 5 bits.
           Case{"crop", record(4, 8, "\x00\x00\x18\x00"s), "-Z2-L4 -S",
                "\x15\x08\x27\x83\x02\x02\x03\x01\x02\xE0\n"s},
           Case{"all blank cropped", record(4, 8, "\x00\x00\x00\x00"s), "-Z2-L4 -S",
                "\x15\x07\x27\x80\x02\x00\x00\x00\x00\n"s},
           // Height 14 codes 15 rows (the first pass moved row 1 down): a literal,
           // an escape for 12 blanks and one zero code for the 15th row.
           Case{"fourteen rows", record(1, 14, "\x02\x00"s), "-Z2-L2", "\x15\x04\x21\x01\x00\xB0\n"s},
       }) {
    auto out = compress(c.rec, c.options);
    ASSERT_TRUE(out) << c.what;
    EXPECT_EQ(hex(*out), hex(c.bytes)) << c.what;
  }
}

TEST(CompressRecord, SearchKeepsTheShortestCombination) {
  // Row 13 of 16 set: Z=2 needs an escape and a literal (10 bits at L=4);
  // Z=3 reaches it with four zero codes and a literal (9 bits at L=4).
  EXPECT_EQ(hex(*compress(record(1, 16, "\x00\x10"s), "-Z2,3-L4,6")), hex("\x15\x05\x21\x07\x12\x0C\x00\n"s));
}

TEST(CompressRecord, FallBacksKeepTheUncompressedForm) {
  struct Case {
    const char* what;
    GraphicRecord rec;
    std::string options;
  };
  GraphicRecord twoPlanes = record(2, 8, "\x01\x00\x00\x04"s);
  twoPlanes.twoPlanes = true;
  GraphicRecord chunked = record(1024, 8, std::string(1024, '\x01'));
  chunked.chunked = true;
  GraphicRecord wider = record(2, 8, "\x01\x01" + std::string(696, '\0'));
  wider.wider = true;
  GraphicRecord tooLong = record(191, 32, std::string(764, '\xFF'));
  tooLong.rnPart = "*FF" + std::string(255, 'x') + "*";
  for (const Case& c : {Case{"second plane with data", twoPlanes, ""}, Case{"chunked", chunked, ""},
                        Case{"wider than the sign", wider, ""},
                        Case{"no valid coding length", record(2, 8, "\x01\x01"s), "-Z1-L1"},
                        Case{"would not fit 1024 bytes", tooLong, ""}}) {
    EXPECT_FALSE(compress(c.rec, c.options)) << c.what;
  }
  GraphicRecord emptySecond = record(2, 8, "\x01\x01\x00\x00"s);
  emptySecond.twoPlanes = true;
  EXPECT_TRUE(compress(emptySecond, ""));
}

TEST(CompressRecord, NoCodingWithinTheBitLimit) {
  std::string log;
  EXPECT_FALSE(compress(record(255, 32, std::string(1020, '\xFF')), "", &log));
  EXPECT_NE(log.find("** bug: encode: overflow\n*** bug: encode: n="), std::string::npos);
}

TEST(CompressRecord, ASizeThatChangedKeepsTheRecord) {
  GraphicRecord r = record(4, 8, "\x01\x02\x03\x04"s);
  GeneratorLog log;
  EXPECT_FALSE(compressRecord(r, 3, 8, settings(""), "utak.bin", log));
  EXPECT_FALSE(compressRecord(r, 4, 9, settings(""), "utak.bin", log));
}

TEST(SecondPass, ExteriorRecordsCompressedInteriorKept) {
  Project p;
  p.write("p.cor", corFile());
  const std::string page = "[sign0T]\nts1=0\n[sign0G]\n@1=" + base64Columns({0xB0}, 10) +
                           "\n[sign1T]\nts1=0\n[sign1G]\n@1=" + base64Columns({0xB0}, 10) + "\n";
  p.write("00000001.01r", routeFile("0000000101", "s0=1,10,0,\ns1=1,10,0,\n", "d1=X\n", page));
  ASSERT_EQ(p.run({"-0", "-1l", "-hp.cor", "-j-Z2-L4"}), 0);
  EXPECT_NE(p.image().find("0000000000SW=1,SH=10\x19" "0000000101\x15\x04\x21\x00\x02\x3A\n\x19"s), std::string::npos)
      << hex(p.image());
  EXPECT_NE(p.image().find("0000000000SW=1,SH=10\x19" "0000000101\x05\x02\xB0\x00\n\x19"s), std::string::npos)
      << hex(p.image());
  // Without -j the records stay as the first pass built them.
  ASSERT_EQ(p.run({"-0", "-1l", "-hp.cor"}), 0);
  EXPECT_NE(p.image().find("0000000101\x05\x02\xB0\x00\n\x19" "\0"s), std::string::npos) << hex(p.image());
}

TEST(SecondPass, VerboseStatistics) {
  Project p;
  p.write("p.cor", corFile());
  p.write("00000001.01r", routeFile("0000000101", "s0=1,10,0,\n", "d1=X\n",
                                    "[sign0T]\nts1=0\n[sign0G]\n@1=" + base64Columns({0xB0}, 10) + "\n"));
  ASSERT_EQ(p.run({"-0", "-hp.cor", "-j-Z2-L4 -v"}), 0);
  EXPECT_NE(p.log().find("Zmin=2 Zmax=2 Lmin=4 Lmax=4\n"), std::string::npos) << p.log();
  EXPECT_NE(p.log().find("utak.bin:    10     8   20.00%  -1 -1  0 0  2  4 12\n"), std::string::npos) << p.log();
}

}  // namespace
}  // namespace dbgen::test
