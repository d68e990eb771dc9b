/*
 * Checks the reading of route file lines without any fixture or shared state. ParseRouteSection
 * turns a section header into a kind and a sign number, and ClassifyRouteKey turns a key line into
 * a class and up to two indexes. Both return the numbers through reference arguments. The last
 * test covers the coding that keeps line breaks inside a one-line value.
 */
#include "routeformat.h"
#include "basic.h"

#include <gtest/gtest.h>

using core::ClassifyRouteKey;
using core::ParseRouteSection;

TEST(RouteFormat, SectionLines) {
  struct Case {
    const char* line;
    int kind;
    int sign;
  } cases[] = {
      {"[SIGN3g]", 3, 3},  {"[sign12t]", 2, 12}, {"[sign0T]", 2, 0}, {"[sign]", -1, -1},
      {"[signx]", -1, -1}, {"[sign3x]", -1, -1}, {"[Setup]", 0, -1}, {"[driver]", 1, -1},
      {"[setup", -1, -1},  {"[other]", -1, -1},  {"[]", -1, -1},     {"[sign-1g]", 3, -1},
  };
  for (const Case& c : cases) {
    // Starts at a value that no case expects, so the test fails if the argument is left unset; a
    // line without a sign number must set it to -1.
    int16_t sign = 99;
    EXPECT_EQ(ParseRouteSection(c.line, sign), c.kind) << c.line;
    EXPECT_EQ(sign, c.sign) << c.line;
  }
}

TEST(RouteFormat, KeyClasses) {
  struct Case {
    const char* line;
    int cls;
    int first;
    int second;
  } cases[] = {
      {"@=x", -1, -1, -1},          {"@h2,1=x", -1, -1, -1},   {"@h2=x", 14, 2, -1},
      {"@3,2=ARIAL,Hi", 12, 3, 2},  {"@xt3=x", 11, 3, -1},     {"@3=BAA", 13, 3, -1},
      {"@xt3,1=x", 12, 0, 1},       {"s0=80,16", 3, 0, -1},    {"d2=HELLO", 4, 2, -1},
      {"tm1=-1", 8, 1, -1},         {"rw4=12", 17, 4, -1},     {"im2=pic", 18, 2, -1},
      {"ll1=0", 19, 1, -1},         {"ii1=0", 20, 1, -1},      {"xm2=manual", 9, 2, -1},
      {"x1,3=sl", 10, 1, 3},        {"x1=sl", -1, -1, -1},     {"F2,1=PenA1", 16, 2, 1},
      {"f2,1=PenA1", 16, 2, 1},     {"*2,3=AAA", 15, 2, 3},    {"cs1,2=161", 21, 1, 2},
      {"ms1=-1", 5, 1, -1},         {"rl2=-1", 6, 2, -1},      {"ts3=5", 7, 3, -1},
      {"version=3.3", 1, -1, -1},   {"ID=ABC", 2, -1, -1},     {"P1=FG3", -1, -1, -1},
      {"nokey", -1, -1, -1},        {" ms 2 =0", 5, 2, -1},    {"ts2.5=1", 7, 2, -1},
      {"ts3.5=1", 7, 4, -1},        {"cs1=3", -1, -1, -1},
  };
  // -1 stands for no class or no index. Blanks within a key are ignored, so " ms 2 =0" is page 2.
  // Fractions round to the nearest number and halves to the even one: 2.5 gives 2 and 3.5 gives 4.
  // Keys that need two indexes, such as cs, have no class with only one.
  for (const Case& c : cases) {
    int16_t first = 99, second = 99;
    EXPECT_EQ(ClassifyRouteKey(c.line, first, second), c.cls) << c.line;
    EXPECT_EQ(first, c.first) << c.line;
    EXPECT_EQ(second, c.second) << c.line;
  }
}

TEST(RouteFormat, PageNumbersBeyondSixteenBitsAreAnOverflow) {
  int16_t a, b;
  // 99999 is above 32767, the largest 16-bit index; it is reported and not wrapped round.
  EXPECT_THROW(ClassifyRouteKey("ms99999=1", a, b), basic::BasicError);
}

TEST(RouteFormat, LineBreakCoding) {
  EXPECT_EQ(core::EncodeLineBreaks("ONE\r\nTWO\r\n", "\\."), "ONE\\.TWO\\.");
  EXPECT_EQ(core::EncodeLineBreaks("A\rB\nC", "\\."), "A\rB\nC");  // pairs only
  EXPECT_EQ(core::RestoreLineBreaks("ONE\\.TWO", "\r\n"), "ONE\r\nTWO");
  // Every code is restored, even one that stands in a path, so the backslash and dot are gone.
  EXPECT_EQ(core::RestoreLineBreaks("C:\\.x", "\r\n"), "C:\r\nx");
}
