#include "bit32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(Bit32, Shifts) {
  struct Case {
    uint32_t value;
    int16_t count;
    uint32_t left, right;
  };
  const Case cases[] = {
      {0x80000001u, 0, 0x80000001u, 0x80000001u},
      {0x80000001u, 1, 0x00000002u, 0x40000000u},  // logical: no sign bit enters
      {0x00000001u, 31, 0x80000000u, 0x00000000u},
      {0xFFFFFFFFu, 31, 0x80000000u, 0x00000001u},
      {0xFFFFFFFFu, 32, 0, 0},
      {0xFFFFFFFFu, 1000, 0, 0},
      {0xFFFFFFFFu, -1, 0, 0},
      {0xFFFFFFFFu, INT16_MIN, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bit32::lsl(c.value, c.count), c.left) << c.value << " " << c.count;
    EXPECT_EQ(bit32::lsr(c.value, c.count), c.right) << c.value << " " << c.count;
  }
}

TEST(Bit32, SingleBits) {
  for (int16_t bit : {0, 5, 31}) {
    uint32_t mask = bit32::lsl(1, bit);
    EXPECT_EQ(bit32::getBit(mask, bit), 1) << bit;
    EXPECT_EQ(bit32::getBit(~mask, bit), 0) << bit;
    EXPECT_EQ(bit32::setBit(0x00F0F0F0u, bit), 0x00F0F0F0u | mask) << bit;
    EXPECT_EQ(bit32::resetBit(0xFFFFFFFFu, bit), ~mask) << bit;
  }
  for (int16_t bit : {-1, 32, 500}) {
    EXPECT_EQ(bit32::getBit(0xFFFFFFFFu, bit), 0) << bit;
    EXPECT_EQ(bit32::setBit(0x1234u, bit), 0x1234u) << bit;
    EXPECT_EQ(bit32::resetBit(0x1234u, bit), 0x1234u) << bit;
  }
}

TEST(Bit32, Bytes) {
  const int expected[] = {0, 0x44, 0x33, 0x22, 0x11, 0};  // byte numbers 0..5
  for (int16_t n = 0; n <= 5; ++n) EXPECT_EQ(bit32::getbyte(0x11223344u, n), expected[n]) << n;
  EXPECT_EQ(bit32::getbyte(0x11223344u, -3), 0);
}

TEST(Bit32, GetlongMovesColumnsDownAndDropsOverflow) {
  EXPECT_EQ(bit32::getlong(0x0000ABCDu, 1), 0x0000ABCDu);
  EXPECT_EQ(bit32::getlong(0x0000ABCDu, 2), 0x0001579Au);
  EXPECT_EQ(bit32::getlong(0x0000ABCDu, 1 << 16), 0xABCD0000u);
  EXPECT_EQ(bit32::getlong(0xC0000001u, 4), 0x00000004u);
  EXPECT_EQ(bit32::getlong(0xFFFFFFFFu, INT32_MIN), 0x80000000u);
}

TEST(Bit32, Base64Digits) {
  struct Case {
    uint32_t value;
    std::string digits;
  };
  const Case cases[] = {
      {0, "AAAAAA"},        {1, "BAAAAA"},        {64, "ABAAAA"},
      {63, "/AAAAA"},       {62, "+AAAAA"},       {0xFFFFFFFFu, "/////D"},
      {0x80000000u, "AAAAAC"}, {(52u << 6) | 26u, "a0AAAA"},
  };
  for (const Case& c : cases) {
    char buffer[8];
    buffer[7] = 'x';
    bit32::a_LongBase64(buffer, c.value);
    EXPECT_EQ(std::string(buffer), c.digits) << c.value;
    EXPECT_EQ(buffer[7], 'x') << "wrote past the 7-character buffer";
    EXPECT_EQ(bit32::b_LongBase64(c.digits.c_str()), c.value) << c.digits;
  }
}

TEST(Bit32, Base64DecodesShortAndOddTexts) {
  struct Case {
    const char* digits;
    uint32_t value;
  };
  const Case cases[] = {
      {"", 0},
      {"BA", 1},               // a column kept to two digits
      {"AB", 64},
      {"*B", 64},              // outside the alphabet: 0
      {"//////", 0xFFFFFFFFu}, // bits above 31 dropped
      {"AAAAAAB", 0},          // a seventh digit is ignored
  };
  for (const Case& c : cases) EXPECT_EQ(bit32::b_LongBase64(c.digits), c.value) << c.digits;
}

}  // namespace
