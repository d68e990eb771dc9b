// Stepping codes and reading conversion rules, without lists or files.
#include "codeops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using codeops::ConvAction;
using codeops::ConvRule;

TEST(IncrementCode, StepsTenDigitsWithCarryAndKeepsTheListsWidth) {
  struct Case {
    QString code;
    int step;
    int idLength;
    QString result;
  };
  const std::vector<Case> cases = {
      {"0000000005", 1, 10, "0000000006"},
      {"0000000006", -1, 10, "0000000005"},
      // The nine-digit tail borrows from and carries into the leading digit.
      {"1000000000", -1, 10, "0999999999"},
      {"0999999999", 1, 10, "1000000000"},
      {"4999999999", 1, 10, "5000000000"},
      {"9999999998", 1, 10, "9999999999"},
      {"9999999999", 1, 10, ""},
      {"9999999999", -1, 10, "9999999998"},
      {"00000000A1", 1, 10, ""},
      {"12 4", 1, 10, ""},
      // Longer codes count by their last ten characters.
      {"991234567890", 1, 10, "1234567891"},
      // Shorter lists keep their width: the Information list's 99 wraps.
      {"99", 1, 2, "00"},
      {"07", 1, 2, "08"},
      {"10", -1, 2, "09"},
      {"0000000041", 1, 4, "0042"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString() + (c.step > 0 ? " +1" : " -1"));
    EXPECT_EQ(codeops::IncrementCode(c.code, c.step, c.idLength), c.result);
  }
}

// What a rule refuses, and with which error: 32767 for a bad rule, 6 for a
// number that does not fit 16 bits.
int32_t refusalOf(const codeops::Refusable<ConvRule>& r) {
  const auto* e = std::get_if<basic::BasicError>(&r);
  return e ? e->number() : 0;
}

TEST(ConvRule, ReadsModRulesInAnyCaseAndRefusesTheRest) {
  struct Case {
    const char* text;
    int32_t refusal;  // 0: read
    int16_t position, shift;
    const char* action;
  };
  const std::vector<Case> cases = {
      {"MOD,1,1,SWAP,2,3", 0, 1, 1, "SWAP"},
      {"mod,1,1,swap,2,3", 0, 1, 1, "swap"},
      {"MOD,2,-1,MAP,greek.map", 0, 2, -1, "MAP"},
      // Blanks around numbers count for nothing; beside a word they make it
      // another word, which only the action's reading refuses.
      {"MOD, 1, 1, SWAP, 2, 3", 0, 1, 1, " SWAP"},
      {"MOD,10,255", 0, 10, 255, ""},
      {"MOD,1,-255,SWAP,1,2", 0, 1, -255, "SWAP"},
      {" MOD,1,1,SWAP,2,3", 32767, 0, 0, ""},
      {"ASK,1,1,SWAP,2,3", 32767, 0, 0, ""},
      {"SAME,1,1,SWAP,2,3", 32767, 0, 0, ""},
      {"MOD,11,1,SWAP,2,3", 32767, 0, 0, ""},
      {"MOD,0,1,SWAP,2,3", 32767, 0, 0, ""},
      {"MOD,1,0,SWAP,2,3", 32767, 0, 0, ""},
      {"MOD,1,256,SWAP,2,3", 32767, 0, 0, ""},
      {"MOD,1,-256,SWAP,2,3", 32767, 0, 0, ""},
      {"MOD,one,1,SWAP,2,3", 32767, 0, 0, ""},
      {"MOD,1,", 32767, 0, 0, ""},
      {"MOD,1", 32767, 0, 0, ""},
      {"", 32767, 0, 0, ""},
      {"MOD,1,70000,SWAP,2,3", 6, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = codeops::parseConvRule(QString::fromLatin1(c.text), 10);
    ASSERT_EQ(refusalOf(r), c.refusal);
    if (c.refusal != 0) continue;
    const ConvRule& rule = std::get<ConvRule>(r);
    EXPECT_EQ(rule.position, c.position);
    EXPECT_EQ(rule.shift, c.shift);
    EXPECT_EQ(rule.action, QString::fromLatin1(c.action));
  }
  // The position counts against the list's code length.
  EXPECT_EQ(refusalOf(codeops::parseConvRule("MOD,3,1,SWAP,2,3", 2)), 32767);
}

TEST(ConvRule, TextAfterTheEighthCommaIsIgnored) {
  const auto r = codeops::parseConvRule("MOD,1,1,SWAP,2,3,x,y,SWAP,4,5", 10);
  ASSERT_EQ(refusalOf(r), 0);
  const ConvRule& rule = std::get<ConvRule>(r);
  EXPECT_EQ(rule.item5, "2");
  EXPECT_EQ(rule.item6, "3");
}

TEST(ConvRule, ActionsSwapTwoDifferentFieldsOrMapThroughAPlainFileName) {
  struct Case {
    const char* action;
    const char* item5;
    const char* item6;
    bool read;
    ConvAction result;
  };
  const std::vector<Case> cases = {
      {"SWAP", "2", "3", true, {true, 2, 3, ""}},
      {"swap", " 5", "1 ", true, {true, 5, 1, ""}},
      {"Map", "greek.map", "", true, {false, 0, 0, "greek.map"}},
      {"SWAP", "2", "2", false, {}},
      {"SWAP", "0", "3", false, {}},
      {"SWAP", "3", "6", false, {}},
      {"SWAP", "2", "", false, {}},
      {" SWAP", "2", "3", false, {}},
      {"", "", "", false, {}},
      {"COPY", "2", "3", false, {}},
      {"MAP", "../greek.map", "", false, {}},
      {"MAP", "maps\\greek.map", "", false, {}},
      {"MAP", "*.map", "", false, {}},
      {"MAP", "greek.ma?", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + "," + c.item5 + "," + c.item6);
    const ConvRule rule{1, 1, QString::fromLatin1(c.action), QString::fromLatin1(c.item5), QString::fromLatin1(c.item6)};
    const auto r = codeops::parseConvAction(rule);
    if (!c.read) {
      ASSERT_TRUE(std::holds_alternative<basic::BasicError>(r));
      EXPECT_EQ(std::get<basic::BasicError>(r).number(), 32767);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<ConvAction>(r));
    const ConvAction& a = std::get<ConvAction>(r);
    EXPECT_EQ(a.swap, c.result.swap);
    EXPECT_EQ(a.fieldA, c.result.fieldA);
    EXPECT_EQ(a.fieldB, c.result.fieldB);
    EXPECT_EQ(a.mapFile, c.result.mapFile);
  }
}

TEST(ConvRule, TheNewCodeChangesOneCharacterCountedFromTheRight) {
  struct Case {
    QString code;
    int16_t position, shift;
    QString result;  // empty: refused with `error`
    int32_t error;
  };
  const std::vector<Case> cases = {
      {"0000120010", 1, 1, "0000120011", 0},
      {"0000120021", 2, -1, "0000120011", 0},
      {"0000120001", 10, 17, "A000120001", 0},
      {"07", 2, 1, "17", 0},
      {"07", 3, 1, "", 32767},
      {"0000120001", 1, -50, "", 5},
      {"0000120001", 1, 208, "", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    const auto r = codeops::convertedCode(c.code, ConvRule{c.position, c.shift, "SWAP", "1", "2"});
    if (c.result.isEmpty()) {
      ASSERT_TRUE(std::holds_alternative<basic::BasicError>(r));
      EXPECT_EQ(std::get<basic::BasicError>(r).number(), c.error);
    } else {
      ASSERT_TRUE(std::holds_alternative<QString>(r));
      EXPECT_EQ(std::get<QString>(r), c.result);
    }
  }
}

}  // namespace
