/*
 * Writes [signtypes] sections to the settings file, has SIGNTYPE::initSignTypes read them, and
 * checks the table, the lookup and the messages that result. The table is global and counted from
 * 1, so load must run before entry. The last two tests need no section: they check type words and
 * the list of kinds.
 */
#include "signconfig.h"
#include "signtype.h"
#include "test_support.h"

#include <QComboBox>

using SIGNTYPE::signTypeTable;

namespace {

class SignTypeTest : public CoreTest {
 protected:
  void load(const std::string& lines) {
    writeTibroIni("[signtypes]\r\n" + lines);
    SIGNTYPE::initSignTypes();
  }
  const SIGNTYPE::SignTypeEntry& entry(int i) { return signTypeTable().SignTypes(i); }
};

}  // namespace

// The key numbers set the order, not the place in the file: s3 becomes entry 1 and s7 entry 2.
// Names are padded to 12 characters.
TEST_F(SignTypeTest, KeysWithGapsFillTheTableInOrder) {
  load("s7=Rear,80,16,8,0\r\ns3=Front,112,16,32,1\r\n");
  ASSERT_EQ(signTypeTable().SignTypeCount, 2);
  EXPECT_EQ(entry(1).Name, "Front       ");
  EXPECT_EQ(entry(1).Width, 112);
  EXPECT_EQ(entry(1).Feats, 1);
  EXPECT_EQ(entry(2).Name, "Rear        ");
  EXPECT_TRUE(entry(3).Name.isEmpty());
}

TEST_F(SignTypeTest, InvalidLinesAreSkipped) {
  // Each line breaks one rule: too few or too many fields, no name, then width, height and the
  // third number just outside their ranges.
  const char* lines[] = {
      "A,80,16,8",      "A,80,16,8,0,1", ",80,16,8,0",   "A,4,16,8,0",   "A,513,16,8,0",
      "A,80,4,8,0",     "A,80,39,8,0",   "A,80,16,0,0",  "A,80,16,2048,0",
  };
  for (const char* line : lines) {
    load(std::string("s1=") + line + "\r\n");
    EXPECT_EQ(signTypeTable().SignTypeCount, 0) << line;
  }
  EXPECT_TRUE(boxes_.empty());
  load("s1=A,255,38,2047,-5\r\ns2=B, 80,16,8,0\r\n");
  ASSERT_EQ(signTypeTable().SignTypeCount, 2);
  EXPECT_EQ(entry(2).Width, 80);
}

// 512 passes the range check that stops 513, yet the entry is dropped with a log line and no box,
// and Ok moves up to entry 1.
TEST_F(SignTypeTest, WiderThanAPageIsSkippedWithALogLine) {
  load("s1=Wide,512,16,8,0\r\ns2=Ok,80,16,8,0\r\n");
  ASSERT_EQ(signTypeTable().SignTypeCount, 1);
  EXPECT_EQ(entry(1).Width, 80);
  const std::string log = readFile(settingsPath() / "ERRLOG.DAT");
  EXPECT_NE(log.find("SIGNTYPE/initSignTypes : signtypes s1"), std::string::npos);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SignTypeTest, OverflowIsReportedAndKeepsEarlierEntries) {
  // 99999 does not fit 16 bits. Reading ends there, so the valid s3 is not added either.
  load("s1=A,80,16,8,0\r\ns2=B,80,16,8,99999\r\ns3=C,80,16,8,0\r\n");
  EXPECT_EQ(signTypeTable().SignTypeCount, 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("SIGNTYPE/initSignTypes : "));
}

TEST_F(SignTypeTest, NamesAreCutAndLookedUpTrimmed) {
  // Quotes keep the blanks of a value.
  load("s1=\"  Fourteen chars,80,16,8,0\"\r\ns2=Second,80,16,8,0\r\ns3=Fourteen chars,80,16,8,0\r\n");
  EXPECT_EQ(entry(1).Name, "  Fourteen c");
  EXPECT_EQ(entry(3).Name, "Fourteen cha");
  int16_t index = -1;
  // The third number of the entry comes first here, before width and height.
  EXPECT_EQ(SIGNTYPE::lookupSignType(8, 80, 16, 0, index), "Fourteen c");
  EXPECT_EQ(index, 1);  // the first of two equal entries
  EXPECT_EQ(SIGNTYPE::lookupSignType(8, 80, 16, 1, index), "");
  EXPECT_EQ(index, 0);
}

TEST_F(SignTypeTest, TechnologyOfATypeWord) {
  // 288 is 256 + 32: with bits 2-4 empty, the 256 turns kind 2 into 4. In 20 + 256 bits 2-4 hold
  // 5, which wins.
  EXPECT_EQ(SIGNTYPE::signTechKind(288), 4);
  EXPECT_EQ(SIGNTYPE::signTechKind(32), 2);
  EXPECT_EQ(SIGNTYPE::signTechKind(4), 1);
  EXPECT_EQ(SIGNTYPE::signTechKind(20 + 256), 5);
  core::state().MaxSigns = 2;
  project::newSignConfigs();
  project::SignConfigs()(1).Dots = 28;  // technology code 7
  EXPECT_EQ(SIGNTYPE::signTechName(1), "");
}

TEST_F(SignTypeTest, SignKindListTwiceHoldsSixteenTexts) {
  QComboBox box;
  SIGNTYPE::fillSignTechList(&box);
  SIGNTYPE::fillSignTechList(&box);
  EXPECT_EQ(box.count(), 16);
}
