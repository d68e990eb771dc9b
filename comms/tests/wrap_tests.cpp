// The writers of the wrapped output, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv_wrap.h"

namespace {

using kelvarin::Bytes;
using kelvarin::crcRegister;

// The CRC is stored least significant byte first, unlike the record's length fields. The cast
// keeps the top byte's shift out of a signed int's sign bit. The record needs at least four bytes.
uint32_t storedCrc(const Bytes& r) {
  const size_t n = r.size();
  return r[n - 4] | r[n - 3] << 8 | r[n - 2] << 16 | static_cast<uint32_t>(r[n - 1]) << 24;
}

TEST(CrcRegister, IsTheUninvertedStandardCrc) {
  const std::string check = "123456789";
  const auto* p = reinterpret_cast<const uint8_t*>(check.data());
  // 0xCBF43926 is the standard CRC-32 of these nine digits. It matches only after `~`, since
  // crcRegister leaves out the final inversion.
  EXPECT_EQ(~crcRegister(0xFFFFFFFFu, p, check.size()), 0xCBF43926u);
}

TEST(WrapRecord, PlainRecordWithHeaderHasItsBytesAndAZeroResidue) {
  const uint8_t data[] = {1, 2, 3, 4};
  Bytes r;
  // The count of 3 takes in the literal's terminating zero; the writer stores the header as given
  // and adds none.
  ASSERT_EQ(kelvarin::writeWrapRecord(1, std::string("AB", 3), data, 4, r), 0);
  // After "wf" come the type, a two-byte header length, the header, a four-byte data length and
  // the data. Lengths are big-endian. With the CRC a record takes 13 + header + data bytes, here
  // 13 + 3 + 4 = 20.
  const Bytes head = {0x77, 0x66, 0x01, 0x00, 0x03, 0x41, 0x42, 0x00, 0x00, 0x00, 0x00, 0x04, 0x01, 0x02, 0x03, 0x04};
  ASSERT_EQ(r.size(), 20u);
  EXPECT_EQ(Bytes(r.begin(), r.begin() + 16), head);
  EXPECT_EQ(storedCrc(r), crcRegister(0xFFFFFFFFu, head.data(), head.size()));
  // Running the register over its own value, stored uninverted and low byte first, cancels it to
  // zero, so a reader can check a record in one pass.
  EXPECT_EQ(crcRegister(0xFFFFFFFFu, r.data(), r.size()), 0u);
  EXPECT_TRUE(kelvarin::containerRecordValid(r));
}

TEST(WrapRecord, EmptyRecordIsThirteenBytes) {
  Bytes r;
  ASSERT_EQ(kelvarin::writeWrapRecord(17, "", nullptr, 0, r), 0);
  EXPECT_EQ(Bytes(r.begin(), r.begin() + 9), (Bytes{0x77, 0x66, 17, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.size(), 13u);
  EXPECT_EQ(crcRegister(0xFFFFFFFFu, r.data(), r.size()), 0u);
  EXPECT_FALSE(kelvarin::containerRecordValid(r));  // a container carries no type 17
}

TEST(WrapRecord, TestFirmwareMovesItsOwnHeadToTheEnd) {
  Bytes in(70);
  // Counting from 1 leaves no zero in the input, so the zeros expected at the record's end must
  // come from the writer.
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i + 1);
  Bytes r;
  const std::string header("X", 2);  // H = 2: the first 11 bytes are the old head
  ASSERT_EQ(kelvarin::writeWrapRecord(9, header, in.data(), in.size(), r), 0);
  // The data starts at 11. The input's first 9 + H = 11 bytes are left out, the other 59 move up,
  // and 11 zeros fill the end, so the data length stays 70.
  const size_t data = 5 + 2 + 4;
  EXPECT_EQ(r.size(), in.size() + 2 + 13);
  EXPECT_EQ(r[data], 12);                     // input byte 11
  EXPECT_EQ(r[data + 58], 70);                // the input's last byte
  EXPECT_EQ(Bytes(r.begin() + data + 59, r.begin() + data + 70), Bytes(11, 0));
}

// The limits are tested from both sides: type 12 takes a header of 502 but not 503, and 525 bytes
// of data but not 524. A header of 65536 fails because its length field has two bytes.
TEST(WrapRecord, WriterResults) {
  struct Case {
    uint8_t type;
    size_t header, size;
    int32_t result;
  } cases[] = {
      {0, 0, 10, -1},   {13, 0, 10, -1},  {16, 0, 10, -1},   {12, 503, 2000, -2}, {12, 502, 2000, 0},
      {12, 0, 524, -3}, {12, 0, 525, 0},  {9, 39, 200, -4},  {10, 38, 200, 0},    {10, 0, 58, -5},
      {9, 0, 59, 0},    {1, 65536, 0, -6}, {1, 65535, 0, 0},
  };
  for (const Case& c : cases) {
    Bytes in(c.size, 0xAA), r;
    EXPECT_EQ(kelvarin::writeWrapRecord(c.type, std::string(c.header, 'h'), in.data(), in.size(), r), c.result)
        << int(c.type) << " " << c.header << " " << c.size;
  }
}

Bytes record(uint8_t type, std::vector<uint8_t> data) {
  Bytes r;
  kelvarin::writeWrapRecord(type, "", data.data(), data.size(), r);
  return r;
}

TEST(Container, TwoInputsWithProfiles) {
  const Bytes first = record(1, {9, 9}), second = record(3, {7});
  const std::vector<uint8_t> p0 = {0}, p1 = {1, 2};
  Bytes c;
  ASSERT_TRUE(kelvarin::writeContainer(nullptr, {{&p0, &first}, {&p1, &second}}, c));
  // 14 is 9 bytes up to the length, the input count and the CRC; 2 is one profile count per input.
  // The sum is 2 + 14 + 16 + 16 = 48.
  const size_t total = 0 + 2 + 14 + (1 + first.size()) + (2 + second.size());
  ASSERT_EQ(c.size(), total);
  EXPECT_EQ(Bytes(c.begin(), c.begin() + 5), (Bytes{0x77, 0x66, 16, 0, 0}));
  const uint32_t length = c[5] << 24 | c[6] << 16 | c[7] << 8 | c[8];
  // Unlike a plain record's, this length covers the whole container except the CRC: 44 of 48.
  EXPECT_EQ(length, total - 4);
  Bytes expected = {0x02, 0x01, 0x00};
  expected.insert(expected.end(), first.begin(), first.end());
  expected.insert(expected.end(), {0x02, 0x01, 0x02});
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(Bytes(c.begin() + 9, c.end() - 4), expected);
  EXPECT_EQ(crcRegister(0xFFFFFFFFu, c.data(), c.size()), 0u);
}

TEST(Container, HeaderTextAndRefusedRecords) {
  const Bytes good = record(2, {1});
  const std::vector<uint8_t> p = {5};
  const std::string header = "Msg";
  Bytes c;
  // Here the writer adds the terminating zero itself, so "Msg" is stored with length 4.
  ASSERT_TRUE(kelvarin::writeContainer(&header, {{&p, &good}}, c));
  EXPECT_EQ(Bytes(c.begin(), c.begin() + 9), (Bytes{0x77, 0x66, 16, 0, 4, 'M', 's', 'g', 0}));
  EXPECT_EQ(c.size(), 4 + 1 + 14 + 1 + good.size());

  Bytes badCrc = good;
  // With no header the data starts at offset 9, so this flips a data bit and leaves the stored CRC
  // behind.
  badCrc[9] ^= 1;
  Bytes badLength = good;
  badLength.push_back(0);
  for (const Bytes& bad : {badCrc, badLength, record(17, {1}), Bytes{'w', 'f'}})
    EXPECT_FALSE(kelvarin::writeContainer(nullptr, {{&p, &bad}}, c));
}

// 0xFF asks for a number. Fixed numbers are held back first, wherever they stand: with 0 taken by
// the second input, the first gets 1 and the third 2. A duplicate, an empty list or no input at
// all fails.
TEST(AssignProfiles, GivesOutTheLowestFreeNumbers) {
  struct Case {
    std::vector<std::vector<uint8_t>> in, out;
    bool ok;
  } cases[] = {
      {{{0xFF}, {0}, {0xFF}}, {{1}, {0}, {2}}, true},
      {{{0xFF}, {0}}, {{1}, {0}}, true},
      {{{3, 0xFF}, {0xFF}}, {{3, 0}, {1}}, true},
      {{{4}, {4}}, {{4}, {4}}, false},
      {{{1}, {}}, {{1}, {}}, false},
      {{}, {}, false},
  };
  for (Case& c : cases) {
    std::vector<std::vector<uint8_t>*> ptrs;
    for (auto& v : c.in) ptrs.push_back(&v);
    EXPECT_EQ(kelvarin::assignProfiles(ptrs), c.ok);
    EXPECT_EQ(c.in, c.out);
  }
}

TEST(AssignProfiles, AllNumbersHeldLeavesTheSlotUnassignedAndFails) {
  std::vector<uint8_t> full, open = {0xFF}, other = {0xFF};
  // 255 marks an open slot, so 0 to 254 are all the numbers there are.
  for (int n = 0; n < 255; ++n) full.push_back(static_cast<uint8_t>(n));
  std::vector<std::vector<uint8_t>*> ptrs = {&full, &open, &other};
  EXPECT_FALSE(kelvarin::assignProfiles(ptrs));
  EXPECT_EQ(open, std::vector<uint8_t>{0xFF});
}

TEST(IntelHex, SeventeenBytes) {
  Bytes in(17);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i);
  std::string text;
  ASSERT_TRUE(kelvarin::intelHex(in.data(), in.size(), text));
  // The lines take 45, 15 and 13 characters with CR LF, 73 in all. A checksum brings its record's
  // byte sum to zero: 01 + 00 + 10 + 00 + 10 is 21 hex, hence DF.
  EXPECT_EQ(text,
            ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
            ":0100100010DF\r\n"
            ":00000001FF\r\n");
  EXPECT_EQ(text.size(), 73u);
  EXPECT_EQ(kelvarin::intelHexLength(17), 73u);
}

TEST(IntelHex, SegmentRecordsAt64KiB) {
  struct Case {
    size_t size;
    bool leading;
    // A segment record follows each full 64 KiB even when no data comes after it. A leading one
    // for segment 0 appears only above 64 KiB, and the search from position 1 leaves it out of
    // this count.
    size_t segmentsAfter;
  } cases[] = {{65536, false, 1}, {65537, true, 1}, {131072, true, 2}, {65535, false, 0}, {0, false, 0}};
  for (const Case& c : cases) {
    Bytes in(c.size, 0xFF);
    std::string text;
    ASSERT_TRUE(kelvarin::intelHex(in.data(), in.size(), text));
    EXPECT_EQ(text.size(), kelvarin::intelHexLength(c.size)) << c.size;
    EXPECT_EQ(text.rfind(":00000001FF\r\n"), text.size() - 13) << c.size;
    EXPECT_EQ(text.compare(0, 17, ":020000020000FC\r\n") == 0, c.leading) << c.size;
    size_t segments = 0;
    for (size_t at = text.find(":02000002", 1); at != std::string::npos; at = text.find(":02000002", at + 1)) ++segments;
    EXPECT_EQ(segments, c.segmentsAfter) << c.size;
  }
  Bytes in(65536, 0);
  std::string text;
  kelvarin::intelHex(in.data(), in.size(), text);
  // 65536 bytes make 4096 data records of 45 characters, then the segment record of 17 and the end
  // record of 13.
  EXPECT_EQ(text.size(), 4096 * 45 + 17 + 13u);
  EXPECT_EQ(text.substr(4096 * 45), ":020000021000EC\r\n:00000001FF\r\n");
  EXPECT_EQ(text.substr(4095 * 45, 9), ":10FFF000");
}

// A full 1 MiB would call for segment 10000 hex, which does not fit the record's 16 bits; one byte
// less stops at F000.
TEST(IntelHex, InputsBeyondTheSegmentRangeFail) {
  Bytes in(0x100000);
  std::string text;
  EXPECT_FALSE(kelvarin::intelHex(in.data(), in.size(), text));
  EXPECT_TRUE(kelvarin::intelHex(in.data(), in.size() - 1, text));
}

}  // namespace
