// The transliteration to plain ASCII by ANSI code, with and without
// upper-casing.
#include "Module1.h"
#include "plainascii_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One byte for each code, whatever the encoding of this source file.
std::string ansi(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

// Codes 123 to 255 make 133 entries. The cast matters: with a signed char the bytes above 127
// would be negative and be counted as below 32.
TEST(Module1, TableHoldsOneCharacterForEachCodeFrom123) {
  const std::string& table = Module1::plainAsciiTable();
  ASSERT_EQ(table.size(), 133u);
  int multi = 0;
  for (char c : table) multi += static_cast<uint8_t>(c) < 32;
  EXPECT_EQ(multi, 18);
}

TEST(Module1, EveryCodeAbove122HasItsReplacement) {
  for (int code = 123; code <= 255; ++code) {
    EXPECT_EQ(Module1::toPlainAscii(ansi({code}), false), kPlainAscii[code - 123]) << code;
  }
}

// The codes 94 to 96 change only with upper-casing. 0x88 first becomes "^" and then "<", so the
// table is applied before that change.
TEST(Module1, UpperCasingAndTheCodes94To96) {
  struct Case {
    std::string in;
    bool upper;
    std::string out;
  } cases[] = {
      {ansi({'C', 'a', 'f', 0xE9, ' ', 0xBD}), true, "CAFE 1/2"},
      {"a_b", true, "A-B"},
      {ansi({0xC6, 'r', 0xF8}), true, "AERO"},
      {ansi({'C', 'a', 'f', 0xE9}), false, "Cafe"},
      {"x^y`z", true, "X<Y'Z"},
      {"x^y`z", false, "x^y`z"},
      {ansi({0x88}), true, "<"},  // the circumflex accent's "^"
      {ansi({'a', 0x09, 'b', 0x1F}), false, "ab"},
      {ansi({0xDF}), true, "SS"},
  };
  for (const Case& c : cases) EXPECT_EQ(Module1::toPlainAscii(c.in, c.upper), c.out) << c.in;
}

// The euro sign lies far above 255 in Unicode but is code 128 in the Windows ANSI set, whose
// replacement is a blank.
TEST(Module1, TextFormGoesThroughTheAnsiCodes) {
  EXPECT_EQ(Module1::toPlainAscii(QStringLiteral("Café ½"), true), QStringLiteral("CAFE 1/2"));
  EXPECT_EQ(Module1::toPlainAscii(QStringLiteral("€5"), false), QStringLiteral(" 5"));
}

}  // namespace
