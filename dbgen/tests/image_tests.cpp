// The image as a whole: its head, driver and sign sections, information
// numbering, size tags, appendix, profile groups and the wrap list.
#include <gtest/gtest.h>

#include <sstream>

#include "fixture.h"
#include "image.h"
#include "run.h"

namespace dbgen::test {
namespace {

using namespace std::string_literals;

const std::string kTenZeros = "0000000000";

// One text page of mode 4 on sign 0.
std::string simpleRoute(const std::string& id, const std::string& driver, const std::string& text,
                        const std::string& size = "s0=112,16,0,0\n") {
  return routeFile(id, size, driver, "[sign0T]\nms1=0\nrl1=0\nts1=4\n@1,3=Font," + text + "\ntm1=-1\n[sign0G]\n");
}

// Signs 0 and 2 give the kind bytes 01 00 01 00, followed by the key field and the separator 0x19.
// The next two zeros end the empty route and information parts of the driver section, and the last
// eight do the same for the four signs.
TEST(ImageHead, SignKindsKeyFieldAndEmptySections) {
  Project p;
  p.write("p.cor", corFile());
  ASSERT_EQ(p.run({"-0", "-2", "-hp.cor"}), 0);
  EXPECT_EQ(hex(p.image()), hex("\x01\x00\x01\x00"s + kTenZeros + "\x19" "\0\0"s + std::string(8, '\0')));
}

// The highest sign is 5, so there are six kind bytes, and -k4 shortens the key field to four
// zeros. The size is 6 kinds + 4 key characters + 1 separator + 2 driver ends + 2 ends for each of
// 6 signs = 25.
TEST(ImageHead, KindBytesUpToTheHighestSign) {
  Project p;
  p.write("p.cor", corFile());
  ASSERT_EQ(p.run({"-5r", "-1L", "-k4", "-hp.cor"}), 0);
  EXPECT_EQ(hex(p.image().substr(0, 11)), hex("\x00\x01\x00\x00\x00\x02"s + "0000"s + "\x19"s));
  EXPECT_EQ(p.image().size(), 6u + 4 + 1 + 2 + 12);
}

// Four kind bytes are written even so, all 0. The ten closing zeros are two for the driver section
// and two for each of the four signs.
TEST(ImageHead, NoSignOptionGivesFourUndefinedSigns) {
  Project p;
  p.write("p.cor", corFile());
  ASSERT_EQ(p.run({"-hp.cor"}), 0);
  EXPECT_EQ(hex(p.image()), hex(std::string(4, '\0') + kTenZeros + "\x19"s + std::string(10, '\0')));
}

struct StampCase {
  const char* value;
  const char* logLine;  // empty: valid
  bool stamped;
};

void PrintTo(const StampCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class TimedUpdateTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(TimedUpdateTest, StampAndLog) {
  const StampCase& c = GetParam();
  Project p;
  p.write("p.cor", corFile(std::string("al=") + c.value + "\ncpparams=\n"));
  ASSERT_EQ(p.run({"-0", "-hp.cor"}), 0);
  // The kind bytes belong to the comparison, so an image without a stamp is shown to begin with
  // them directly and not with a bare AL.
  std::string expected = (c.stamped ? "AL"s + c.value : ""s) + "\x01\x00\x00\x00"s;
  EXPECT_EQ(hex(p.image().substr(0, expected.size())), hex(expected));
  if (*c.logLine)
    EXPECT_NE(p.log().find(std::string(c.logLine) + "\n"), std::string::npos) << p.log();
  else
    EXPECT_EQ(p.log().find("timed update"), std::string::npos) << p.log();
}

// The accepted values have 14 characters, and 24:00 passes as a time. A wrong length, missing
// colons or a wrong field is logged, yet the value is still written behind AL; the empty value
// alone leaves the stamp out.
INSTANTIATE_TEST_SUITE_P(
    Values, TimedUpdateTest,
    ::testing::Values(StampCase{"31:12:99:23:59", "", true}, StampCase{"31:12:99:24:00", "", true},
                      StampCase{"1:12:99:23:59", "Error: timed update string in:  p.cor  got wrong lenght", true},
                      StampCase{"31-12-99-23-59", "Error: timed update string in:  p.cor  missing colon", true},
                      StampCase{"41:12:99:23:59", "Error: timed update string in:  p.cor  wrong field entry", true},
                      StampCase{"", "Warning: empty timed update in:  p.cor", false}));

// An absent key is treated like an empty value: the warning is the same, the run succeeds and the
// image begins with the kind byte of sign 0.
TEST(TimedUpdate, MissingKeyIsAWarning) {
  Project p;
  p.write("p.cor", corFile("cpparams=\n"));
  ASSERT_EQ(p.run({"-0", "-hp.cor"}), 0);
  EXPECT_NE(p.log().find("Warning: empty timed update in:  p.cor\n"), std::string::npos);
  EXPECT_EQ(p.image()[0], '\x01');
}

TEST(CorFile, MissingConsoleSectionIsLoggedByBothReadersAndTheRunCompletes) {
  Project p;
  p.write("p.cor", "[proginfo]\nversion=3.3  \n");
  ASSERT_EQ(p.run({"-0", "-hp.cor"}), 0);
  const std::string line = "Error: cannot find section of console configs in:  p.cor\n";
  // The line has to be there twice, once for each reader of the section, so the second search
  // starts one character behind the first hit.
  size_t first = p.log().find(line);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(p.log().find(line, first + 1), std::string::npos);
  EXPECT_TRUE(p.exists("utak.bin"));
}

TEST(CorFile, MissingCorFileEndsTheRunWithoutOutputs) {
  Project p;
  EXPECT_EQ(p.run({"-0", "-hnone.cor"}), 1);
  EXPECT_NE(p.log().find("Error: cannot open cor file:  none.cor\n"), std::string::npos);
  // The run stops before it writes an image or a wrap list, and the log is the one file in the
  // folder.
  EXPECT_EQ(p.files(), std::vector<std::string>{"utak.log"});
}

TEST(CorFile, FoundWithoutRegardToCase) {
  Project p;
  p.write("Fleet.COR", corFile("al=31:12:99:23:59\ncpparams=\n"));
  ASSERT_EQ(p.run({"-0", "-hfleet.cor"}), 0);
  // The stamp comes from the cor file, so finding it in the image proves that Fleet.COR was opened
  // under the name fleet.cor.
  EXPECT_EQ(p.image().substr(0, 4), "AL31");
}

TEST(ConsoleConfig, PlaceholderReplacedAndTextInTheImage) {
  struct Case {
    std::vector<std::string> signs;
    std::string expected;
  };
  // The @ becomes a free sign number, 2 when signs 0 and 1 are defined, and EX when all four are
  // taken. The values of P0 and T0 pass through unchanged.
  for (const Case& c : {Case{{"-0", "-1"}, "P0=SIGN,S0=*,S1=2,T0=10"},
                        Case{{"-0", "-1", "-2", "-3"}, "P0=SIGN,S0=*,S1=EX,T0=10"}}) {
    Project p;
    p.write("p.cor", corFile("al=\ncpparams=P0=SIGN,S0=*,S1=@,T0=10\n"));
    std::vector<std::string> args = c.signs;
    args.push_back("-hp.cor");
    ASSERT_EQ(p.run(args), 0);
    // The text starts behind 4 kind bytes and 10 key characters. One character more than the text
    // is compared, so the separator shows that nothing follows it.
    EXPECT_EQ(p.image().substr(4 + 10, c.expected.size() + 1), c.expected + "\x19");
  }
}

TEST(ConsoleConfig, LeftOutWithDashC) {
  Project p;
  p.write("p.cor", corFile("al=\ncpparams=P0=SIGN\n"));
  ASSERT_EQ(p.run({"-0", "-c", "-hp.cor"}), 0);
  // With -c the separator stands directly behind the key field, where the console text would
  // otherwise be.
  EXPECT_EQ(hex(p.image().substr(0, 15)), hex("\x01\x00\x00\x00"s + kTenZeros + "\x19"));
}

TEST(ConsoleConfig, MissingKeyIsAnError) {
  Project p;
  p.write("p.cor", corFile("al=\n"));
  ASSERT_EQ(p.run({"-0", "-hp.cor"}), 0);
  EXPECT_NE(p.log().find("Error: empty console configs in:  p.cor\n"), std::string::npos);
}

TEST(Log, HeaderLines) {
  Project p;
  p.write("p.cor", corFile());
  ASSERT_EQ(p.run({"-0", "-1R", "-2l", "-3r", "-c", "-p", "-hp.cor"}), 0);
  const std::string start = p.dir().parent_path().string();
  // Compares the log from its start up to the first "No route", so an added, lost or reordered
  // header line fails the test. The arguments are echoed with a space behind each, the last one
  // included.
  EXPECT_EQ(p.log().substr(0, p.log().find("No route")),
            "Database -0 -1R -2l -3r -c -p -hp.cor project \n"
            "Warning:  sign mappings from the console config parameters are excluded\n"
            "Current working directory: " + start + "\n"
            "Open directory: " + p.dir().string() + "\n"
            "Exterior LED or flipdot sign 0 defined with left route number\n"
            "Exterior LED or flipdot sign 1 defined with right route number\n"
            "Interior LED sign 2 defined with left route number\n"
            "Interior LED sign 3 defined with right route number\n");
  EXPECT_NE(p.log().find("No route file found in directory: " + p.dir().string() + "\n"), std::string::npos);
  EXPECT_NE(p.log().find("No information file found in directory: " + p.dir().string() + "\n"), std::string::npos);
}

TEST(Log, WithoutAFolderTheStartingFolderIsTheProject) {
  Project p;
  p.write("p.cor", corFile());
  std::ostringstream out, err;
  // Calls the generator directly because the fixture's run starts in the parent folder, while here
  // the project itself must be the starting folder.
  ASSERT_EQ(runDatabase({"Database", "-0", "-hp.cor"}, out, err, p.dir()), 0);
  EXPECT_NE(p.log().find("Current working directory: " + p.dir().string() + "\nOpen current working directory: " +
                         p.dir().string() + "\n"),
            std::string::npos)
      << p.log();
  EXPECT_EQ(out.str(), "database.exe\n");
  // The length of 6 is given because the text holds nulls. The literal is split behind the first
  // \0, as a digit following it directly would be read as part of the octal escape.
  EXPECT_EQ(p.read("utak.wsp"), p.dir().string() + "/utak.bin" + std::string("\0" "0\0\0\0\n", 6));
}

TEST(Sections, RouteFilesInNameOrderWithKeysAndEnds) {
  Project p;
  p.write("p.cor", corFile());
  // The files are written out of name order on purpose. The .01R shows that the extension's case
  // does not matter, and the name with seven digits before the point must be ignored.
  p.write("00000002.01r", simpleRoute("0000000201", "d1=Second\n", "B"));
  p.write("00000001.01R", simpleRoute("0000000101", "d1=First\nd2=Line\n", "A"));
  p.write("00000003.01r", simpleRoute("0000000301", "", "C"));
  p.write("0000003.01r", simpleRoute("0000000301", "", "not a route file name"));
  ASSERT_EQ(p.run({"-0", "-q", "-hp.cor"}), 0);
  // Driver lines are joined by LF and an entry ends with 0x19. The third file has no driver lines,
  // so its key stands alone in front of the separator, which keeps the entry in place. The six
  // last zeros belong to signs 1 to 3.
  std::string expected = "\x01\x00\x00\x00"s + kTenZeros + "\x19" +
                         "0000000101First\nLine\x19" "0000000201Second\x19" "0000000301\x19" "\0\0"s +
                         "0000000101A\n\x19" "0000000201B\n\x19" "0000000301C\n\x19" "\0\0"s +
                         std::string(6, '\0');
  EXPECT_EQ(hex(p.image()), hex(expected));
  EXPECT_NE(p.log().find("Warning: no driver messages found in:  00000003.01r\n"), std::string::npos);
}

TEST(Sections, KeySizeFourTakesTheLastFourCharactersAndTenPadsFour) {
  Project p;
  p.write("p.cor", corFile());
  p.write("00AB12CD.34r", simpleRoute("00AB12CD34", "d1=X\n", "A"));
  // A key field of four takes the end of the longer id, 00AB12CD34 giving CD34. In the second
  // project the field has ten places, so the four-character id is filled with zeros on the left.
  ASSERT_EQ(p.run({"-0", "-q", "-k4", "-hp.cor"}), 0);
  EXPECT_NE(p.image().find("\x19" "CD34X\x19"), std::string::npos) << hex(p.image());
  Project q;
  q.write("p.cor", corFile());
  q.write("0000CD34.00r", simpleRoute("CD34", "d1=X\n", "A"));
  ASSERT_EQ(q.run({"-0", "-q", "-hp.cor"}), 0);
  EXPECT_NE(q.image().find("\x19" "000000CD34X\x19"), std::string::npos) << hex(q.image());
}

TEST(Sections, InformationFilesWithGapsAndEmptyBlocks) {
  Project p;
  p.write("p.cor", corFile());
  // Information files have no id line, so their blocks carry no key and are told apart by position
  // alone.
  auto info = [](const std::string& driver, const std::string& text) {
    return "[setup]\nversion=3.3  \n[driver]\n" + driver + "[sign0T]\nts1=4\n@1,3=F," + text + "\ntm1=-1\n";
  };
  p.write("1.inf", info("d1=One\n", "I1"));
  p.write("2.INF", info("", "I2"));
  p.write("5.inf", info("d1=Five\n", "I5"));
  ASSERT_EQ(p.run({"-0", "-2", "-q", "-hp.cor"}), 0);
  // Files 1, 2 and 5 make five blocks. In the driver section, One is followed by three empty
  // blocks, for file 2 without driver lines and for the numbers 3 and 4, and then by Five. The
  // defined sign 2 gets five empty blocks, while an undefined sign gets just its two end bytes.
  std::string expected = "\x01\x00\x01\x00"s + kTenZeros + "\x19" + "\0"s + "One\x19\x19\x19\x19" "Five\x19" "\0"s +
                         // sign 0: no route file, then one block per information number
                         "\0"s + "I1\n\x19" "I2\n\x19" "\x19\x19" "I5\n\x19" "\0"s +
                         // sign 1 undefined; sign 2 defined without pages; sign 3 undefined
                         "\0\0"s + "\0"s + "\x19\x19\x19\x19\x19" "\0"s + "\0\0"s;
  EXPECT_EQ(hex(p.image()), hex(expected));
  EXPECT_NE(p.log().find("num = 2\n"), std::string::npos);
}

TEST(Sections, InformationNumberOutOfOrderEndsTheRun) {
  // The three sets are a number used twice, a name that is no number, and a number of four digits.
  // Unlike a failing file, these end the run with 1, and neither an image nor a wrap list is left.
  for (auto names : {std::vector<std::string>{"1.inf", "01.inf"}, std::vector<std::string>{"abc.inf"},
                     std::vector<std::string>{"1000.inf"}}) {
    Project p;
    p.write("p.cor", corFile());
    for (const auto& n : names) p.write(n, "[setup]\n[driver]\n");
    EXPECT_EQ(p.run({"-0", "-hp.cor"}), 1);
    EXPECT_NE(p.log().find("Error: incorrect info file:  "), std::string::npos) << p.log();
    EXPECT_FALSE(p.exists("utak.bin"));
    EXPECT_FALSE(p.exists("utak.wsp"));
  }
}

TEST(Sections, AFailingFileAddsNothingAndLeavesTheOthersWhole) {
  Project p;
  p.write("p.cor", corFile());
  p.write("00000001.01r", simpleRoute("0000000101", "d1=First\n", "A"));
  // No driver section: the key must not stay behind without its end.
  p.write("00000002.01r", "[setup]\nid=0000000201\ns0=112,16,0,0\n[sign0T]\nts1=4\n@1,3=F,B\ntm1=-1\n");
  // A text page without a text mode ends the file after its key was written.
  p.write("00000003.01r", routeFile("0000000301", "", "d1=Third\n", "[sign0T]\nts1=7\ntm1=-1\n"));
  // This id has nine characters, which fits neither key size.
  p.write("00000004.01r", routeFile("000000040", "", "d1=Bad key\n", ""));
  p.write("00000005.01r", simpleRoute("0000000501", "d1=Fifth\n", "E"));
  ASSERT_EQ(p.run({"-0", "-q", "-hp.cor"}), 0);
  // Only files 1 and 5 may appear. File 3 had a good driver line and fails later, at its sign
  // section, so its entry must be gone from the driver section as well.
  std::string expected = "\x01\x00\x00\x00"s + kTenZeros + "\x19" + "0000000101First\x19" "0000000501Fifth\x19" "\0"s +
                         "\0"s + "0000000101A\n\x19" "0000000501E\n\x19" "\0\0"s + std::string(6, '\0');
  EXPECT_EQ(hex(p.image()), hex(expected));
  EXPECT_NE(p.log().find("Error: cannot find section of driver messages in:  00000002.01r\n"), std::string::npos);
  EXPECT_NE(p.log().find("Error: text mode missing for sign:  0 in  00000003.01r\n"), std::string::npos);
  EXPECT_NE(p.log().find("Error: wrong key size in:  00000004.01r\n"), std::string::npos);
}

TEST(Sections, AFailingInformationFileKeepsItsPlace) {
  Project p;
  p.write("p.cor", corFile());
  p.write("1.inf", "[driver]\nd1=No setup\n");
  p.write("2.inf", "[setup]\n[driver]\nd1=Two\n");
  ASSERT_EQ(p.run({"-0", "-q", "-hp.cor"}), 0);
  // File 1 fails but leaves an empty block in both sections. Without it, Two would move to the
  // first place and count as information number 1.
  std::string expected = "\x01\x00\x00\x00"s + kTenZeros + "\x19" + "\0"s + "\x19" "Two\x19" "\0"s + "\0"s +
                         "\x19\x19" "\0"s + std::string(6, '\0');
  EXPECT_EQ(hex(p.image()), hex(expected));
  EXPECT_NE(p.log().find("Error: cannot find setup section in:  1.inf\n"), std::string::npos);
}

// The tag is an entry under an all-zero key in front of the sign's routes, and that key must have
// the chosen length of 10 or 4. Sign 1 has a size but no page, so its section holds the tag alone.
// The run leaves out -q, with which the other section tests get no tags.
TEST(SizeTags, InsertedForSignsWithASizeInTheKeyLength) {
  for (int keySize : {10, 4}) {
    Project p;
    p.write("p.cor", corFile());
    std::string id = keySize == 4 ? "0101" : "0000000101";
    p.write("00000001.01r", simpleRoute(id, "d1=X\n", "A", "s0=112,16,0,0\ns1=24,7,0,0\n"));
    ASSERT_EQ(p.run({"-0", "-1", "-hp.cor", "-k" + std::to_string(keySize)}), 0);
    const std::string zeros(keySize, '0');
    std::string expected = "\x01\x01\x00\x00"s + zeros + "\x19" + id + "X\x19" "\0\0"s + zeros +
                           "SW=112,SH=16\x19" + id + "A\n\x19" "\0\0"s + zeros + "SW=24,SH=7\x19" "\0\0"s +
                           std::string(4, '\0');
    EXPECT_EQ(hex(p.image()), hex(expected));
  }
}

TEST(Appendix, AddedBehindTheImageWithANull) {
  Project p;
  p.write("p.cor", corFile());
  p.write("APPEND.BIN", "\x01\x02\x03", true);
  ASSERT_EQ(p.run({"-0", "-hp.cor", "-aappend.bin"}), 0);
  std::string img = p.image();
  // The first two zeros are the ends of the last sign, then come the three appended bytes and the
  // closing null. The file is also found under a name in another case.
  EXPECT_EQ(hex(img.substr(img.size() - 6)), hex("\0\0\x01\x02\x03\0"s));
}

TEST(Appendix, EmptyAddsNothingMissingEndsTheRun) {
  Project p;
  p.write("p.cor", corFile());
  p.write("empty.bin", "", true);
  ASSERT_EQ(p.run({"-0", "-hp.cor", "-aempty.bin"}), 0);
  // These 25 bytes are the plain empty image: an empty appendix does not even add its closing
  // null.
  EXPECT_EQ(p.image().size(), 4u + 10 + 1 + 2 + 8);
  EXPECT_EQ(p.run({"-0", "-hp.cor", "-amissing.bin"}), 1);
  EXPECT_NE(p.log().find("Error: cannot open appendix file:  missing.bin\n"), std::string::npos);
  EXPECT_EQ(p.image().size(), 4u + 10 + 1 + 2 + 8);  // the last complete image stays
}

// A line is the path, a null, the profile list, three nulls and LF. The s suffix keeps the nulls,
// which a plain literal would cut off at the first one.
std::string wrapLine(const std::string& path, const std::string& list) { return path + '\0' + list + "\0\0\0\n"s; }

TEST(WrapList, OneLineWithTheAbsoluteOutputName) {
  Project p;
  p.write("p.cor", corFile());
  // A bare output name is placed in the project folder, unlike one with a folder in front.
  ASSERT_EQ(p.run({"-0", "-hp.cor", "-oOUT.BIN", "-wlist.wsp"}), 0);
  EXPECT_EQ(p.read("list.wsp"), wrapLine((p.dir() / "OUT.BIN").string(), "0"));
  // An output name with a folder is taken from the starting folder.
  ASSERT_EQ(p.run({"-0", "-hp.cor", "-oproject/sub/../X.BIN"}), 0);
  EXPECT_EQ(p.read("utak.wsp"), wrapLine((p.dir() / "X.BIN").string(), "0"));
}

TEST(WrapList, AnExistingOutputIsReplacedWhateverItsCase) {
  Project p;
  p.write("p.cor", corFile());
  p.write("UTAK.BIN", "old", true);
  ASSERT_EQ(p.run({"-0", "-hp.cor"}), 0);
  // The existing file keeps its spelling and no second utak.bin appears beside it; the wrap list
  // must name it as it is on disk.
  EXPECT_EQ(p.files(), (std::vector<std::string>{"UTAK.BIN", "p.cor", "utak.log", "utak.wsp"}));
  EXPECT_EQ(p.read("utak.wsp"), wrapLine((p.dir() / "UTAK.BIN").string(), "0"));
  EXPECT_EQ(p.read("UTAK.BIN").size(), 25u);
}

struct GroupCase {
  const char* what;
  std::string cpparams;
  std::vector<std::pair<std::string, std::string>> lines;  // output name, profile list
  std::vector<std::vector<int>> included;                  // per output, the signs with sections
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.what; }

class ProfileGroupTest : public ::testing::TestWithParam<GroupCase> {};

// The three signs carry the texts A, B and C under one key, so the letter found behind the key
// tells which signs an image includes. The wrap list must hold one line per output, in the order
// of the groups.
TEST_P(ProfileGroupTest, ImagesAndWrapLines) {
  const GroupCase& c = GetParam();
  Project p;
  p.write("p.cor", corFile("al=\ncpparams=" + c.cpparams + "\n"));
  p.write("00000001.01r",
          routeFile("0000000101", "", "d1=X\n",
                    "[sign0T]\nts1=4\n@1,3=F,A\ntm1=-1\n[sign1T]\nts1=4\n@1,3=F,B\ntm1=-1\n"
                    "[sign2T]\nts1=4\n@1,3=F,C\ntm1=-1\n"));
  // The group number goes in front of the last point, so Fleet.v10.BIN is Fleet.v1 with group 0,
  // not a version 10.
  ASSERT_EQ(p.run({"-0", "-1", "-2", "-p", "-q", "-hp.cor", "-oFleet.v1.BIN"}), 0);
  std::string wsp;
  for (const auto& [name, list] : c.lines) wsp += wrapLine((p.dir() / name).string(), list);
  EXPECT_EQ(p.read("utak.wsp"), wsp);
  for (size_t i = 0; i < c.lines.size(); ++i) {
    std::string img = p.read(c.lines[i].first);
    for (int s = 0; s < 3; ++s) {
      bool in = std::find(c.included[i].begin(), c.included[i].end(), s) != c.included[i].end();
      // The LF belongs to the pattern, and the driver entry of the same key holds X, so it cannot
      // be taken for a sign section.
      std::string section = "0000000101" + std::string(1, "ABC"[s]) + "\n\x19";
      EXPECT_EQ(img.find(section) != std::string::npos, in) << c.lines[i].first << " sign " << s;
    }
  }
}

// Profiles are grouped by the set of signs they use, not by which switch selects which sign:
// S0=0,S1=1 and S0=1,S1=0 belong together. The number in a name is the group's first profile, so
// the second group of profile 2 is 2, not 1. With a single group the name gets no number and all
// signs are kept, even sign 2, which no profile mentions.
INSTANTIATE_TEST_SUITE_P(
    Groups, ProfileGroupTest,
    ::testing::Values(
        GroupCase{"two groups", "P0=A,S0=0,S1=1,:P1=B,S0=1,S1=0,:P2=C,S0=2,",
                  {{"Fleet.v10.BIN", "0:1"}, {"Fleet.v12.BIN", "2"}}, {{0, 1}, {2}}},
        GroupCase{"one sign set", "S0=*,S1=1,:S0=1,S1=0,", {{"Fleet.v1.BIN", "0"}}, {{0, 1, 2}}},
        GroupCase{"values ended by colon and end", "S0=1:S0=2:S0=1", {{"Fleet.v10.BIN", "0:2"}, {"Fleet.v11.BIN", "1"}},
                  {{1}, {2}}},
        GroupCase{"profile without switch is no member", "S0=0,:T0=1:S1=1,S0=-,", {{"Fleet.v10.BIN", "0"},
                  {"Fleet.v12.BIN", "2"}}, {{0}, {1}}}),
    CaseName());

TEST(Groups, SignsWithoutASwitchAreInEveryGroup) {
  // The index is the switch and the value the sign, with 255 for none. Profile 1 has no map and
  // founds no group; profiles 0 and 2 differ in their sign. Signs 8 and 9 have no switch that
  // could select them, so both groups must include them.
  std::vector<std::optional<ProfileMap>> maps{ProfileMap(10, 255), std::nullopt, ProfileMap(10, 255)};
  (*maps[0])[0] = 0;
  (*maps[2])[0] = 1;
  std::vector<ProfileGroup> groups = groupProfiles(maps, 10);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].included, (std::vector<bool>{true, false, false, false, false, false, false, false, true, true}));
  EXPECT_EQ(groups[1].included, (std::vector<bool>{false, true, false, false, false, false, false, false, true, true}));
}

// The point is looked for in the file name alone: in /data.v1/utak the folder's point is passed
// over and the number goes to the end.
TEST(Groups, OutputNamesTakeTheNumberBeforeTheFileNamesLastPoint) {
  EXPECT_EQ(MakeOutputName("/data/utak.bin", 2), "/data/utak2.bin");
  EXPECT_EQ(MakeOutputName("/data/a.b.bin", 12), "/data/a.b12.bin");
  EXPECT_EQ(MakeOutputName("/data.v1/utak", 0), "/data.v1/utak0");
}

TEST(Remap, FileReplacesTheStartOfTheTableForAtMessages) {
  Project p;
  p.write("p.cor", corFile());
  std::string table;
  // 65 entries are needed to reach index 64, the code of @, which is the last one and is changed
  // below.
  for (int i = 0; i < 65; ++i) table.push_back(static_cast<char>(i));
  table.back() = '#';  // '@' becomes '#'; the rest keeps the built-in lower-case table
  p.write("REMAP.BIN", table, true);
  p.write("00000001.01r", routeFile("0000000101", "", "d1=@a{\n", ""));
  ASSERT_EQ(p.run({"-0", "-q", "-hp.cor", "-r2" + (p.dir() / "remap.bin").string()}), 0);
  EXPECT_NE(p.image().find("0000000101#a(\x19"), std::string::npos) << hex(p.image());
  // A remap file that cannot be opened is logged and the run goes on. The @ is back although the
  // run before replaced it, so no table is carried over, and { still becomes ( by the built-in
  // table.
  ASSERT_EQ(p.run({"-0", "-q", "-hp.cor", "-r2missing.bin"}), 0);
  EXPECT_NE(p.log().find("Cannot open remap file:  missing.bin\n"), std::string::npos);
  EXPECT_NE(p.image().find("0000000101@a(\x19"), std::string::npos) << hex(p.image());
}

TEST(Outputs, NoTemporaryFileIsLeftAndNoneIsNamedTmp) {
  Project p;
  p.write("p.cor", corFile());
  p.write("00000001.01r", simpleRoute("0000000101", "d1=X\n", "A"));
  // -j adds the second pass, so the exact folder list covers what both passes leave behind.
  ASSERT_EQ(p.run({"-0", "-hp.cor", "-j-S -D"}), 0);
  EXPECT_EQ(p.files(), (std::vector<std::string>{"00000001.01r", "p.cor", "utak.bin", "utak.log", "utak.wsp"}));
}

TEST(Outputs, ARunThatCannotWriteItsImageEndsNonZeroAndLeavesNothing) {
  Project p;
  p.write("p.cor", corFile());
  // The folder nowhere does not exist, so the temporary file cannot be created. The run must then
  // return 1 and write no wrap list, which would name an image that is not there.
  ASSERT_EQ(p.run({"-0", "-hp.cor", "-onowhere/utak.bin"}), 1);
  EXPECT_NE(p.log().find("Error: cannot open temp file:  "), std::string::npos);
  EXPECT_EQ(p.files(), (std::vector<std::string>{"p.cor", "utak.log"}));
}

TEST(Outputs, ControlCharactersInNamesBecomeQuestionMarks) {
  Project p;
  p.write("p.cor", corFile());
  // The tab counts as one of the eight characters before the point, so the name still passes as a
  // route file and the run gets as far as looking for its id. In the log the tab must show as a
  // question mark.
  p.write("0000\t001.01r", "[setup]\n");
  ASSERT_EQ(p.run({"-0", "-hp.cor"}), 0);
  EXPECT_NE(p.log().find("Error: cannot get id string in:  0000?001.01r\n"), std::string::npos) << p.log();
}

}  // namespace
}  // namespace dbgen::test
