// What the verification makes of an input's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv_verify.h"
#include "kv_wrap.h"
#include "test_support.h"

namespace {

using kelvarin::VerifyHeader;
using kelvarin::testing::Bytes;
using kelvarin::testing::bytes;
using kelvarin::testing::databaseImage;

// Entries go out most significant byte first, so the images hold the table in big-endian order on
// any host.
Bytes crcTableBytes() {
  Bytes out;
  for (uint32_t v : kelvarin::crcTable())
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
  return out;
}

void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// Firmware of the first or second controller: 00 "2", FF FF at 48.
Bytes firmware(const std::vector<Bytes>& parts, bool withTable = true) {
  Bytes b(64, 0x11);
  b[0] = 0x00;
  b[1] = '2';
  b[48] = b[49] = 0xFF;
  if (withTable) append(b, crcTableBytes());
  for (const Bytes& p : parts) {
    append(b, p);
    // The 0x22 follows each part, so a marker without its own zero picks it up as text: "Vutak+
    // Test" is expected back with it as 12 characters, length 13.
    b.push_back(0x22);
  }
  return b;
}

// Image of the "++" controller: 5A, then FF AB at 512.
Bytes plusPlus(const std::vector<Bytes>& parts, uint8_t at512 = 0xFF, bool withTable = true) {
  // The 600 bytes of filler reach past offsets 512 and 513. Unlike firmware(), nothing is put
  // between the parts, so a text that must end brings its own zero.
  Bytes b(600, 0x11);
  b[0] = 0x5A;
  b[512] = at512;
  b[513] = 0xAB;
  if (withTable) append(b, crcTableBytes());
  for (const Bytes& p : parts) append(b, p);
  return b;
}

// The marker starts at offset 4 and zeros fill the rest up to exactly `size` bytes. A `size` below
// 4 plus the marker's length would cut the marker.
Bytes prewrapped(uint8_t type, size_t size, const std::string& marker) {
  Bytes b = {'w', 'f', type, 0};
  append(b, bytes(marker));
  b.resize(size, 0x00);
  return b;
}

// Byte 5 of an ELF file gives its byte order: 2 for big-endian, 1 for little-endian. Only twelve
// bytes are present, so acceptance cannot need a complete file header.
Bytes elf(uint8_t endian = 0x02) { return Bytes{0x7F, 'E', 'L', 'F', 0x01, endian, 0x01, 0x00, 0, 0, 0, 0}; }

// A ten-byte gzip header and three bytes that form no complete stream: the rows that accept it
// cannot depend on unpacking it.
Bytes gzipFile() { return Bytes{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3, 1, 2, 3}; }

struct Result {
  bool ok;
  int32_t type;
  std::string header;
  size_t length;
};

// `type` goes in as the caller's wish and comes back as what the verification settled on. The
// header starts empty, with kDerivedHeaderRoom as its length.
Result verify(const Bytes& in, int32_t type, uint8_t mode = 0) {
  VerifyHeader h{"", kelvarin::kDerivedHeaderRoom};
  const bool ok = kelvarin::wrap_verify_input(in.data(), in.size(), type, h, mode);
  return {ok, type, h.text, h.length};
}

const Bytes kVersion = {0x01, 0x02, 0x03, 0x04};

Bytes cat(const std::string& s, const Bytes& tail) {
  Bytes b = bytes(s);
  append(b, tail);
  return b;
}

// A given type of 0 asks for detection; another value has to suit the content. The same ++ image
// is refused as 3 but accepted as 7, and then stays 7 instead of becoming 11. A refused row keeps
// its given type, an empty header and length 17.
TEST(Verify, RowsOfTheDetectionTable) {
  const Bytes utakPlus = firmware({cat("UTAK-PLUS-", kVersion), Bytes{0x45, 0x2B}, bytes("UPLUS")});
  struct Case {
    const char* what;
    Bytes in;
    int32_t given;
    bool ok;
    int32_t type;
    std::string header;  // and its terminating zero when accepted with a header
    // Counts the terminating zero: "UAVL " and four version bytes make 9 + 1 = 10. An accepted row
    // with 1 has an empty header, one with 0 has none. "Utak AVL Test1.0" just fits with 16 + 1 =
    // 17; "Utak H8S Test12345" would need 19, so its header is dropped but the input still passes.
    size_t length;
  } cases[] = {
      {"++ image, UAVL", plusPlus({cat("UAVL ", kVersion)}), 0, true, 11, "UAVL \x01\x02\x03\x04", 10},
      {"++ image, UTAK-H8S-", plusPlus({cat("UTAK-H8S-", Bytes{'3', 0, '9', '9'}), {0x45, 0x53}, bytes("UTAKS")}), 11,
       true, 11, "UTAK-H8S-3", 11},
      {"++ image, UH8S text", plusPlus({bytes("UH8S "), bytes("R2.1"), Bytes{0}, {0x45, 0x53}}), 0, true, 11,
       "UH8S R2.1", 10},
      {"++ image, UH8S without 45 53 falls to none", plusPlus({bytes("UH8S x")}), 0, false, 0, "", 17},
      {"++ image without the CRC table", plusPlus({cat("UAVL ", kVersion)}, 0xFF, false), 0, false, 0, "", 17},
      {"++ image as another firmware", plusPlus({cat("UAVL ", kVersion)}), 3, false, 3, "", 17},
      {"++ image as slot 7", plusPlus({cat("UAVL ", kVersion)}), 7, true, 7, "UAVL \x01\x02\x03\x04", 10},
      {"++ test image", plusPlus({bytes("Utak AVL Test1.0"), Bytes{0}}, 0x00), 0, true, 11, "Utak AVL Test1.0", 17},
      {"++ test image, long version: no header", plusPlus({bytes("Utak H8S Test12345")}, 0x00), 0, true, 11, "", 0},
      {"++ test image without marker", plusPlus({}, 0x00), 0, false, 0, "", 17},
      {"pre-wrapped ++ test", prewrapped(12, 17 + 516, "Utak H8S Test"), 0, true, 12, "Utak H8S Test", 14},
      {"pre-wrapped ++ test, short", prewrapped(12, 17 + 515, "Utak H8S Test"), 0, false, 0, "", 17},
      {"pre-wrapped test 9", prewrapped(9, 80, "Utak+ TestV1.2"), 0, true, 9, "Utak+ TestV1.2", 15},
      {"pre-wrapped test 9, short", prewrapped(9, 66, "Utak+ TestV1.2"), 0, false, 0, "", 17},
      {"pre-wrapped test 10", prewrapped(10, 80, "Vutak+ Test1"), 10, true, 10, "Vutak+ Test1", 13},
      {"pre-wrapped test 10, wrong marker", prewrapped(10, 80, "Utak+ Test1"), 0, false, 0, "", 17},
      {"other wrap record", prewrapped(3, 20, ""), 0, true, 5, "", 1},
      {"other wrap record as plain", prewrapped(3, 20, ""), 1, false, 1, "", 17},
      {"gzip file given as gzip", gzipFile(), 2, true, 2, "", 0},
      {"gzip file as slot 5", gzipFile(), 5, true, 5, "", 0},
      {"gzip file without type", gzipFile(), 0, false, 0, "", 17},
      {"gzip file as plain image", gzipFile(), 1, false, 1, "", 17},
      {"UTAK-PLUS- firmware", utakPlus, 0, true, 3, "UTAK-PLUS-\x01\x02\x03\x04", 15},
      {"UTAK-PLUS- firmware as the other controller's", utakPlus, 4, false, 4, "", 17},
      {"UTAK-PLUS- firmware as slot 6", utakPlus, 6, true, 6, "UTAK-PLUS-\x01\x02\x03\x04", 15},
      {"VUTAK-PLUS- firmware", firmware({cat("VUTAK-PLUS-", kVersion), {0x44, 0x2B}, bytes("VPLUS")}), 4, true, 4,
       "VUTAK-PLUS-\x01\x02\x03\x04", 16},
      {"VUTAK+ with its text", firmware({cat("VUTAK+ 2.07", {0})}), 0, true, 4, "VUTAK+ 2.07", 12},
      {"UTAK+ text too long for the header", firmware({cat("UTAK+ 0123456789ABCDEF", {0})}), 0, true, 3, "",
       0},
      {"V+-MIC- firmware", firmware({cat("V+-MIC-", kVersion), {0x44, 0x6D}, bytes("MIC")}), 0, true, 4,
       "V+-MIC-\x01\x02\x03\x04", 12},
      {"test firmware without the CRC table", firmware({cat("Utak+ Test", {'7', 0})}, false), 0, true, 9,
       "Utak+ Test7", 12},
      {"second test firmware", firmware({bytes("Vutak+ Test")}), 10, true, 10, "Vutak+ Test\x22", 13},
      {"firmware without markers", firmware({bytes("nothing")}), 0, false, 0, "", 17},
      {"ELF", elf(), 0, true, 17, "", 0},
      {"ELF as slot 5", elf(), 5, false, 5, "", 17},
      {"little-endian ELF", elf(0x01), 0, false, 0, "", 17},
      {"anything else", bytes("hello world"), 0, false, 0, "", 17},
      {"type above 17", elf(), 18, false, 18, "", 17},
      {"type 13 is no content's type", elf(), 13, false, 13, "", 17},
      {"database image", databaseImage("", 4, "0000", "ID=BUS7"), 0, true, 1, "BUS7", 5},
  };
  for (const Case& c : cases) {
    Result r = verify(c.in, c.given);
    EXPECT_EQ(r.ok, c.ok) << c.what;
    EXPECT_EQ(r.type, c.type) << c.what;
    EXPECT_EQ(r.header, c.header) << c.what;
    EXPECT_EQ(r.length, c.length) << c.what;
  }
}

TEST(Verify, HostHeaderStaysAndSetsTheTestFirmwareLimits) {
  Bytes in = prewrapped(9, 100, "Utak+ TestV1");
  // These lengths include the terminating zero, hence the texts one character shorter. 47 is the
  // longest accepted for this type 9 record, and the host's text and length come back unchanged
  // even when 48 is refused.
  for (size_t hostLength : {40u, 47u, 48u}) {
    int32_t type = 0;
    VerifyHeader h{std::string(hostLength - 1, 'h'), hostLength};
    const bool ok = kelvarin::wrap_verify_input(in.data(), in.size(), type, h, kelvarin::kHeaderFromHost);
    EXPECT_EQ(ok, hostLength <= 47) << hostLength;
    EXPECT_EQ(h.text, std::string(hostLength - 1, 'h'));
    EXPECT_EQ(h.length, hostLength);
  }
}

// After "AL" come day, month, year, hour and minute. The ranges are wider than a calendar's: day
// 0, month 0 and hour 24 pass, while day 31 fails in months 02 and 04.
TEST(Verify, TimedUpdateStamps) {
  struct Case {
    const char* stamp;
    bool ok;
  } cases[] = {
      {"AL29:02:20:24:59", true},  {"AL31:02:20:10:00", false}, {"AL15:00:20:10:00", true},
      {"AL31:12:99:23:59", true},  {"AL31:04:20:10:00", false}, {"AL32:01:20:10:00", false},
      {"AL10:13:20:10:00", false}, {"AL10:01:20:25:00", false}, {"AL10:01:20:10:60", false},
      {"ALab:cd:ef:gh:ij", false}, {"AL10-01-20-10-00", false}, {"AL10:01:20:1", false},
      {"AL00:00:00:00:00", true},
  };
  for (const Case& c : cases) {
    Bytes in = databaseImage(c.stamp, 4, "0000", "ID=7");
    // A full stamp has 16 characters. Cutting the image to a shorter stamp's size makes the input
    // end there, so later bytes cannot stand in for the missing ones.
    if (std::string(c.stamp).size() < 16) in.resize(std::string(c.stamp).size());
    EXPECT_EQ(verify(in, 0).ok, c.ok) << c.stamp;
  }
}

// Modes 2, 3 and 4 choose the first, second and third section of the configuration, divided by
// ":". Mode 0 gives the first section's ID in these rows.
TEST(Verify, DatabaseHeaderPerProfile) {
  struct Case {
    // How many zeros there are matters: with 4 or 10 the ID is looked up, with 6 the image passes
    // without a header, and with 11 it is refused.
    const char* zeros;
    const char* config;
    uint8_t mode;
    bool ok;
    std::string header;
    // 20 letters and the zero make 21, so an ID is not held to the 17 that limits the firmware
    // texts.
    size_t length;
  } cases[] = {
      {"0000", "ID=A1,X=1:ID=B2", 2, true, "A1", 3},
      {"0000", "ID=A1,X=1:ID=B2", 3, true, "B2", 3},
      {"0000", "ID=A1,X=1:ID=B2", 0, true, "A1", 3},
      {"0000000000", "X=1:ID=B2", 2, true, "", 1},     // no ID in profile 0's section
      {"0000000000", "X=1:ID=B2", 4, true, "", 1},     // no third section
      {"0000", "X=1,ID=AB:ID=CD", 2, true, "AB:ID=CD", 9},  // a ":" does not end the value
      {"0000", "ID=ABCDEFGHIJKLMNOPQRST", 0, true, "ABCDEFGHIJKLMNOPQRST", 21},
      {"000000", "ID=A1", 2, true, "", 0},
      {"0000", "", 2, true, "", 0},
      {"00000000000", "ID=A1", 2, false, "", 17},
  };
  for (const Case& c : cases) {
    Result r = verify(databaseImage("", 4, c.zeros, c.config), 0, c.mode);
    EXPECT_EQ(r.ok, c.ok) << c.zeros << " " << c.config << " " << int(c.mode);
    EXPECT_EQ(r.header, c.header) << c.zeros << " " << c.config << " " << int(c.mode);
    EXPECT_EQ(r.length, c.length) << c.zeros << " " << c.config << " " << int(c.mode);
  }
}

TEST(Verify, DatabaseImageStructure) {
  // The strings are built with explicit counts because the zeros are content and would end a
  // literal. The block's length byte is 3, so its three zeros must be passed over as data, not
  // read as string ends.
  Bytes blockWithZeros = databaseImage("", 2, "0000", "ID=1", std::string("K\x05\x03", 3) + std::string(3, '\0') + "x");
  EXPECT_TRUE(verify(blockWithZeros, 0).ok);
  // The block's length byte is the terminator's zero: 1,024 bytes, past the end.
  Bytes blockPastTheEnd = databaseImage("", 2, "0000", "ID=1", "K\x08");
  EXPECT_FALSE(verify(blockPastTheEnd, 0).ok);

  EXPECT_TRUE(verify(databaseImage("", 101, "0000", "ID=1"), 0).ok);
  EXPECT_FALSE(verify(databaseImage("", 102, "0000", "ID=1"), 0).ok);
  EXPECT_FALSE(verify(Bytes{0, 1, 2, 3}, 0).ok);  // ends among the sign kinds
  Bytes cut = databaseImage("", 4, "0000", "ID=1");
  cut.pop_back();
  EXPECT_FALSE(verify(cut, 0).ok);  // the last string has no end
  EXPECT_TRUE(verify(databaseImage("", 4, "0000", "ID=1"), 6, 2).ok);
  EXPECT_FALSE(verify(databaseImage("", 4, "0000", "ID=1"), 3, 2).ok);
}

}  // namespace
