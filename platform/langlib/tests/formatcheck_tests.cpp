/*
 * Checks which pairs of formats are interchangeable and which list of conversions a format yields.
 */
#include "formatcheck.h"

#include <gtest/gtest.h>

namespace {

// Kinds are argument classes: what printf reads for the conversion.
TEST(FormatFits, KindAndLengthMustAgreeFlagsAndWidthMayNot) {
  // Identical pairs such as "%n" or "%*d" still fail, because neither side yields a list. "%"
  // fails as an unfinished conversion, while "%%" takes no argument and so fits an empty format.
  struct Case {
    const char* text;
    const char* reference;
    bool fits;
  } cases[] = {
      {"%x", "%u", true},        {"%i", "%d", true},         {"%g", "%f", true},
      {"%-08.3f", "%e", true},   {"%'d", "%d", true},        {"%lld", "%lld", true},
      {"%p", "%p", true},        {"%zu", "%zx", true},       {"%Lf", "%Lf", true},
      {"%X", "%d", false},       {"%hhd", "%d", false},      {"%lc", "%c", false},
      {"%c", "%d", false},       {"%s", "%p", false},        {"%lld", "%ld", false},
      {"%lhd", "%d", false},     {"%lll", "%d", false},      {"%S", "%ls", false},
      {"%n", "%n", false},       {"%*d", "%*d", false},      {"%1$d", "%1$d", false},
      {"", "", true},            {"%%", "", true},           {"%", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(corvanelang::formatFits(c.text, c.reference), c.fits) << c.text << " vs " << c.reference;
}

TEST(FormatFits, ConversionsAreReadInOrder) {
  auto list = corvanelang::formatConversions("%5.2s|%%|%ld|%hhx|%c");
  // Stops the test here if there is no list, as the comparison below dereferences it. Width,
  // precision and "%%" leave no trace in the four expected entries.
  ASSERT_TRUE(list);
  std::vector<corvanelang::Conversion> expected{{'s', ""}, {'d', "l"}, {'u', "hh"}, {'c', ""}};
  EXPECT_EQ(*list, expected);
}

}  // namespace
