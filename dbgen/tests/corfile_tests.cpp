// The console configuration text: sign placeholders, line breaks and the
// profile maps.
#include <gtest/gtest.h>

#include "corfile.h"

namespace dbgen::test {
namespace {

TEST(ConsoleText, PlaceholdersOnlyAfterASignSwitch) {
  EXPECT_EQ(replaceSignPlaceholders("P0=@,S1=@,S8=@,S0=@", 2, 4), "P0=@,S1=2,S8=@,S0=2");
  EXPECT_EQ(replaceSignPlaceholders("S1=@", 4, 4), "S1=EX");
  // With more than ten signs the free number keeps its decimal digits.
  EXPECT_EQ(replaceSignPlaceholders("S1=@", 10, 12), "S1=10");
}

TEST(ConsoleText, LinesBrokenAfterTheLastSeparatorWithin256) {
  std::string text(200, 'a');
  text += ",";
  text += std::string(40, 'b') + ":" + std::string(58, 'c');  // 300 characters
  std::string broken = breakConsoleLines(text);
  EXPECT_EQ(broken, text.substr(0, 242) + "\n" + text.substr(242));
  // A text that fits stays whole, even at 255 characters.
  std::string fits(254, 'x');
  fits += ",";
  EXPECT_EQ(breakConsoleLines(fits), fits);
  // Every line holds at most 256 characters before its LF.
  std::string longer;
  for (int i = 0; i < 200; ++i) longer += "AB=" + std::to_string(i) + ",";
  std::string out = breakConsoleLines(longer);
  size_t start = 0;
  for (size_t lf = out.find('\n'); lf != std::string::npos; start = lf + 1, lf = out.find('\n', start))
    EXPECT_LE(lf - start, 256u);
  EXPECT_LE(out.size() - start, 255u);
}

TEST(ConsoleText, ALineWithoutABreakPointEnds) {
  std::string text = std::string(300, 'x') + "," + std::string(10, 'y');
  EXPECT_EQ(breakConsoleLines(text), std::string(300, 'x') + ",\n" + std::string(10, 'y'));
  std::string none(600, 'z');
  EXPECT_EQ(breakConsoleLines(none), none);
}

TEST(Profiles, MapsPerProfile) {
  auto maps = ParseProfiles("S0=*,S1=1,:S0=-,S1=1,", 4);
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(*maps[0], (ProfileMap{0, 1, 255, 255}));
  EXPECT_EQ(*maps[1], (ProfileMap{255, 1, 255, 255}));

  maps = ParseProfiles("S0=12:S1=3,", 4);
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(*maps[0], (ProfileMap{12, 255, 255, 255}));
  EXPECT_EQ(*maps[1], (ProfileMap{255, 3, 255, 255}));

  maps = ParseProfiles("P0=SIGN,T0=1:S2=EX,S3=2x:S6=1,S0=1,\nS9=1,", 4);
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_FALSE(maps[0]);
  EXPECT_EQ(*maps[1], (ProfileMap{255, 255, 255, 255}));
  ASSERT_TRUE(maps[2]);
  EXPECT_EQ(*maps[2], (ProfileMap{1, 255, 255, 255}));
}

}  // namespace
}  // namespace dbgen::test
