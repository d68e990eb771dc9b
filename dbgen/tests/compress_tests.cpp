// The second pass's compressor: the run coder, the record forms and the
// cases in which a record keeps its uncompressed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "compress.h"
#include "fixture.h"

namespace dbgen::test {
namespace {

using namespace std::string_literals;

// Codes the pixels as one column and shows the bits as text. A 0 stands for z blank pixels, a 1 is
// followed by l literal pixels, and a 1 with l zeros is the escape for 2*z*(z+1) blanks.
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
  // At z=2 the escape covers 2*2*3 = 12 blanks, the second case. Codes may run past the last
  // pixel: {0, 1} is filled up to the literal 0100, and three blanks take two zero codes that
  // cover four. In the fifth case the first zero code covers three blanks, so the literal is
  // 00100.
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
  // At l=2 these set pixels need 4080 literals of 3 bits, 12240 bits, which is more than the
  // buffer takes; the result is then capped at the limit.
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
  // No text leaves compression off, while an empty text turns it on with narrower ranges. One
  // number sets both ends of a range. A bad value ends the reading: -S before it has taken effect,
  // -D after it has not, enabled turns false and the log quotes the text from the bad option on.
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

// Passes the record's own size as the current one, so a refusal seen through this helper never
// comes from the size check.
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
  // In the plain case 15 04 announces four bytes, 21 marks the form, 00 counts the unused end
  // bits, 02 holds Z-2 and L-2 in its halves, and 3A is 00111010. The delta case blanks the second
  // column, which fits one escape; its plain form would take 14 bits. In the crop, 02 03 01 02 are
  // first column, first row, columns and rows.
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

// In the expected bytes 12 means Z=3 and L=4, and 07 leaves 9 of 16 code bits: 0000 1 1000.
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
  // Uncompressed this is 764 + 259 = 1023 bytes. With all dots set, the longest default literal of
  // 6 still needs 1019 codes of 7 bits, 892 bytes, and the 259 bytes of route number text take
  // that over 1024.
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
  // Even L=6 needs 1360 literals of 7 bits for these 8160 set pixels, 9520 bits, so no default
  // combination fits.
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
  // Both signs get the same single column, so a difference between their records comes from the
  // sign kind: -0 is exterior, -1l interior.
  const std::string page = "[sign0T]\nts1=0\n[sign0G]\n@1=" + base64Columns({0xB0}, 10) +
                           "\n[sign1T]\nts1=0\n[sign1G]\n@1=" + base64Columns({0xB0}, 10) + "\n";
  p.write("00000001.01r", routeFile("0000000101", "s0=1,10,0,\ns1=1,10,0,\n", "d1=X\n", page));
  ASSERT_EQ(p.run({"-0", "-1l", "-hp.cor", "-j-Z2-L4"}), 0);
  // The literal is split after \x19 because a hex escape takes in all the hex digits that follow
  // it.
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
  // The record has 10 pixels and its code 00111010 has 8 bits, a saving of 20.00%. The closing
  // figures are Z, L and the escape's 12 blanks.
  EXPECT_NE(p.log().find("utak.bin:    10     8   20.00%  -1 -1  0 0  2  4 12\n"), std::string::npos) << p.log();
}

}  // namespace
}  // namespace dbgen::test

namespace dbgen::test {
namespace {

// A decoder as the controller reads compressed records: it must give back
// every pixel of the record the first pass built.
std::vector<uint8_t> decodeRecord(const std::string& rec, int width, int height, const std::string& rn) {
  const int hp = height == 14 ? 15 : height;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(rec.data());
  EXPECT_GE(b[0], 0x15);
  EXPECT_LE(b[0], 0x18);
  // The low half of the first byte counts 256s from 5, and a second byte of 0 means 256: 15 04
  // gives 4 bytes, 18 00 gives 3*256 + 256 = 1024.
  size_t length = ((b[0] & 0x0F) - 5) * 256 + (b[1] ? b[1] : 256);
  EXPECT_EQ(rec.size(), length + 3);
  EXPECT_EQ(rec.back(), '\n');
  size_t at = 2;
  EXPECT_EQ(rec.substr(at, rn.size()), rn);
  at += rn.size();
  bool crop = false, delta = false;
  int p = 0, m = 0, c0 = 0, r0 = 0, cols = width, rows = hp;
  // Bit 0x40 can be tested first, as neither 0x21 nor 0x27 has it set.
  if (b[at] & 0x40) {
    delta = true;
    p = b[at] & 7;
    m = b[at + 1];
    at += 2;
  } else if (b[at] == 0x21) {
    p = b[at + 1];
    m = b[at + 2];
    at += 3;
  } else {
    EXPECT_EQ(b[at], 0x27);
    crop = true;
    delta = b[at + 1] & 0x40;
    p = b[at + 1] & 7;
    m = b[at + 2];
    c0 = b[at + 3], r0 = b[at + 4], cols = b[at + 5], rows = b[at + 6];
    at += 7;
  }
  const int z = m / 16 + 2, l = m % 16 + 2, e = 2 * z * (z + 1);
  const size_t bits = (2 + length - at) * 8 - p;
  size_t pos = 0;
  auto bit = [&]() -> int {
    // Past the last code bit the reader yields 0, so a literal cut short at the end is completed
    // with blanks.
    if (pos >= bits) return 0;
    int v = (b[at + pos / 8] >> (7 - pos % 8)) & 1;
    ++pos;
    return v;
  };
  std::vector<uint8_t> rect;
  const size_t count = static_cast<size_t>(cols) * rows;
  // Stops at either limit, because the last code may run past the rectangle and the resize below
  // trims it. A blank crop of 0 by 0 pixels does not enter the loop.
  while (rect.size() < count && pos < bits) {
    if (!bit()) {
      rect.insert(rect.end(), z, 0);
      continue;
    }
    std::vector<uint8_t> lit;
    for (int k = 0; k < l; ++k) lit.push_back(static_cast<uint8_t>(bit()));
    if (std::all_of(lit.begin(), lit.end(), [](uint8_t v) { return v == 0; }))
      rect.insert(rect.end(), e, 0);
    else
      rect.insert(rect.end(), lit.begin(), lit.end());
  }
  rect.resize(count, 0);
  // Runs left to right, because a column is restored from its left neighbour, which must already
  // hold its final pixels.
  if (delta)
    for (int c = 1; c < cols; ++c)
      for (int y = 0; y < rows; ++y) rect[c * rows + y] ^= rect[(c - 1) * rows + y];
  std::vector<uint8_t> px(static_cast<size_t>(width) * hp, 0);
  for (int c = 0; c < cols; ++c)
    for (int y = 0; y < rows; ++y) px[(c0 + c) * hp + r0 + y] = rect[c * rows + y];
  (void)crop;
  return px;
}

TEST(CompressRecord, EveryFormDecodesToThePixelsItCameFrom) {
  // The fixed seed and plain remainders repeat the same pages in each run, so a failure can be
  // reproduced.
  std::mt19937 rng(7);
  struct Shape {
    int width, height;
  };
  int compressed = 0;
  for (const Shape& shape : {Shape{112, 16}, Shape{28, 14}, Shape{96, 8}, Shape{160, 19}, Shape{40, 7}}) {
    // 17 is the largest value the parameter byte can carry: 15 + 2 in either half.
    for (const char* options : {"", "-S", "-D", "-S -D", "-S -D -Z2,17-L2,17", "-Z5-L9"}) {
      for (int density : {0, 1, 5, 30, 60}) {
        const int hp = shape.height == 14 ? 15 : shape.height;
        const size_t b = static_cast<size_t>(hp + 7) / 8;
        std::string bitmap(b * shape.width, '\0');
        std::vector<uint8_t> px(static_cast<size_t>(shape.width) * hp, 0);
        // A box of text-like dots somewhere in the page.
        const int left = static_cast<int>(rng() % shape.width), right = left + static_cast<int>(rng() % (shape.width - left));
        // At height 14 the dots start at row 1, as the first pass leaves row 0 blank. A dot is set
        // in the pixel list and in the packed bitmap, whose lowest bit is the upper row.
        for (int c = left; c <= right; ++c)
          for (int y = shape.height == 14 ? 1 : 0; y < hp; ++y)
            if (static_cast<int>(rng() % 100) < density) {
              px[c * hp + y] = 1;
              bitmap[c * b + y / 8] = static_cast<char>(bitmap[c * b + y / 8] | (1 << (y % 8)));
            }
        GraphicRecord r = record(shape.width, shape.height, bitmap);
        if (rng() % 2) r.rnPart = "*03RL1*";
        auto out = compress(r, options);
        // A page may rightly stay uncompressed. The closing check for more than 100 of the 150
        // combinations keeps these skips from emptying the test.
        if (!out) continue;
        ++compressed;
        EXPECT_EQ(decodeRecord(*out, shape.width, shape.height, r.rnPart), px)
            << shape.width << "x" << shape.height << " " << options << " " << density;
      }
    }
  }
  EXPECT_GT(compressed, 100);
}

}  // namespace
}  // namespace dbgen::test
