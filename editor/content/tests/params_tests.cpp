/*
 * Checks the helpers that edit comma-separated parameter lists. They trim or rewrite the strings
 * passed to them, so many checks look at the arguments after the call as well as at the result.
 */
#include "params.h"

#include <gtest/gtest.h>

using namespace content;

// Both arguments are trimmed in place, and a blank item adds no comma.
TEST(Params, AddParam) {
  QString list, item = "  sl3 ";
  AddParam(list, item);
  EXPECT_EQ(list, "sl3");
  EXPECT_EQ(item, "sl3");
  list = " isp1 ";
  item = "  ";
  AddParam(list, item);
  EXPECT_EQ(list, "isp1");
  item = "sl";
  AddParam(list, item);
  EXPECT_EQ(list, "isp1,sl");
}

// Removes the key alone or followed by a number, wherever it stands; case counts, so "SL2" stays.
TEST(Params, RemoveParam) {
  QString list = "sl,isp2,sl4", key = "sl";
  RemoveParam(list, key);
  EXPECT_EQ(list, "isp2");
  list = "SL2";
  RemoveParam(list, key);
  EXPECT_EQ(list, "SL2");
}

// The rest after the key must be a number: "slow" is passed over and "sl5" gives 5.
TEST(Params, Numbers) {
  struct Case {
    const char* list;
    const char* key;
    const char* number;
  } cases[] = {
      {"fts2,isp", "isp", ""},  {"slow,sl5", "sl", "5"}, {"isp-2", "isp", "-2"},
      {"sl", "sl", ""},         {"fts1.5", "fts", "1.5"}, {"x", "sl", ""},
      {"FC255,BC0", "BC", "0"},
  };
  for (const Case& c : cases) {
    QString list = c.list, key = c.key;
    EXPECT_EQ(GetParamNumber(list, key), QString(c.number)) << c.list;
  }
}

TEST(Params, Values) {
  QString list = "isp2,fnt  ARIAL12 ";
  EXPECT_EQ(GetParamValue(list, "fnt"), "ARIAL12");
  EXPECT_EQ(list, "isp2,fnt  ARIAL12");
  EXPECT_EQ(GetParamValue(list, "tc"), "");
  list = "ID=4,TU=1";
  // Replaces a value that is there but never adds a missing key.
  SetParamValue(list, "TU", "0");
  EXPECT_EQ(list, "ID=4,TU=0");
  list = "ID=4";
  SetParamValue(list, "TU", "0");
  EXPECT_EQ(list, "ID=4");
}

TEST(Params, TakeImageParam) {
  QString list = "isp1,{\\pic\\picw2\\pich8 FF00},sl";
  EXPECT_EQ(TakeImageParam(list), "{\\pic\\picw2\\pich8 FF00}");
  EXPECT_EQ(list, "isp1,sl");
  list = " {\\IMG a} ";
  EXPECT_EQ(TakeImageParam(list), "{\\IMG a}");
  EXPECT_EQ(list, "");
  list = " isp1 ";
  EXPECT_EQ(TakeImageParam(list), "");
  EXPECT_EQ(list, "isp1");
  list = "{\\img a},sl,{\\img b}";  // the last image item wins
  EXPECT_EQ(TakeImageParam(list), "{\\img b}");
  EXPECT_EQ(list, "sl");
}
