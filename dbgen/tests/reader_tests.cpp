// The route file reader: driver's messages and page records of one file.
#include <gtest/gtest.h>

#include "fixture.h"
#include "records.h"
#include "routefile.h"

namespace dbgen::test {
namespace {

using namespace std::string_literals;

struct Reading {
  FileContribution c;
  std::string log;
};

// Feeds one text to ReadRouteFile against four fixed signs: 0 and 1 exterior, 2 interior, 3
// without a sign, which the sign numbers used in the tests rely on. State and log are new on each
// call, so no test sees what another one read.
Reading readRoute(const std::string& text, ReaderSettings settings = {}, const std::string& name = "00000001.01r",
                  Pass pass = Pass::Route, int preambles = 0) {
  ReaderState state;
  state.kinds = {kExteriorLeft, kExteriorLeft, kInteriorLeft, kNoSign};
  state.sizes = {{112, 16}, {0, 0}, {10, 16}, {0, 0}};
  state.preambleCount = preambles;
  GeneratorLog log;
  std::string bytes;
  for (char ch : text) {
    // The texts below use a bare \n but the reader is handed CR LF; the expected record bytes
    // still have a bare \n.
    if (ch == '\n') bytes += '\r';
    bytes += ch;
  }
  FileContribution c = ReadRouteFile(name, bytes, pass, settings, state, log);
  return {std::move(c), log.text()};
}

// The driver result starts with the key 0000000101 and ends with 0x19, so the expected strings
// hold both around the messages. A given log is overwritten, not appended to.
std::string driverOf(const std::string& driverKeys, ReaderSettings settings = {}, std::string* log = nullptr) {
  Reading r = readRoute(routeFile("0000000101", "", driverKeys, ""), settings);
  EXPECT_EQ(r.c.result, 0);
  if (log) *log = r.log;
  return r.c.driver;
}

// The index counts as a number: as text, d10 would sort before d2. The \n stands between messages,
// not after the last one.
TEST(DriverMessages, OrderedByIndexFirstOfEqualIndexKept) {
  EXPECT_EQ(driverOf("d1=A\nd10=C\nd2=B\n"), "0000000101A\nB\nC\x19");
  EXPECT_EQ(driverOf("d1=A\nd1=Z\n"), "0000000101A\x19");
}

// In the second text d1 consists of marks alone, so it vanishes together with its separator and B
// follows the key directly.
TEST(DriverMessages, LineBreakMarksAtTheEndsGoAndBetweenBecomeABlank) {
  EXPECT_EQ(driverOf("d1=\\.Two\\.words\\.\n"), "0000000101Two words\x19");
  EXPECT_EQ(driverOf("d1=\\.\\.\nd2=B\n"), "0000000101B\x19");
}

TEST(DriverMessages, SkipFirstWithoutWarning) {
  ReaderSettings s;
  s.skipFirstDriver = true;
  std::string log;
  EXPECT_EQ(driverOf("d1=X\n", s, &log), "0000000101\x19");
  EXPECT_EQ(log, "");
  EXPECT_EQ(driverOf("d1=X\nd2=Y\n", s), "0000000101Y\x19");
}

// By default a message of blanks is dropped and the file counts as having none. With
// deleteEmptyDriver off the three blanks of d1 survive, while the empty d2 adds nothing, not even
// a separator. A leading tab draws the blank warning although the message is kept.
TEST(DriverMessages, EmptyAndBlankMessages) {
  std::string log;
  EXPECT_EQ(driverOf("d1=   \nd2=\n", {}, &log), "0000000101\x19");
  EXPECT_EQ(log, "Warning: no driver messages found in:  00000001.01r\n");
  ReaderSettings keep;
  keep.deleteEmptyDriver = false;
  EXPECT_EQ(driverOf("d1=   \nd2=\n", keep, &log), "0000000101   \x19");
  EXPECT_EQ(log, "Warning: blank driver message in:  00000001.01r\n");
  EXPECT_EQ(driverOf("d1=\tX\n", {}, &log), "0000000101\tX\x19");
  EXPECT_EQ(log, "Warning: blank driver message in:  00000001.01r\n");
}

TEST(DriverMessages, Conversions) {
  struct Case {
    int mode;
    std::string expected;
  };
  // Modes 1 and 2 change the case of ASCII letters only, so 0xE9 and 0x84 stay. Mode 3 swaps one
  // for one: { gives (, 0xE9 gives e, the quote gives !, the ! gives a blank and 0x84 an
  // apostrophe. Mode 4 raises that result, so 0xE9 ends as E.
  const std::string text = "Ab{\xE9\"!\x84" "q";
  for (const Case& c : {Case{0, text}, Case{1, "ab{\xE9\"!\x84q"}, Case{2, "AB{\xE9\"!\x84Q"},
                        Case{3, "Ab(e! 'q"}, Case{4, "AB(E! 'Q"}}) {
    ReaderSettings s;
    s.remapMode = c.mode;
    EXPECT_EQ(driverOf("d1=" + text + "\n", s), "0000000101" + c.expected + "\x19") << c.mode;
  }
}

// Mode 1 alone would lower the B. In d1 it stays B, so the table takes the place of the mode
// there; d2 has no @ and is lowered, its a not becoming X.
TEST(DriverMessages, AtSignMessagesGoThroughTheRemapTableWhateverTheMode) {
  RemapTable table;
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
  table['@'] = '#';
  table['a'] = 'X';
  ReaderSettings s;
  s.remapMode = 1;
  s.remap = &table;
  EXPECT_EQ(driverOf("d1=@aB\nd2=aB\n", s), "0000000101#XB\nab\x19");
}

// Returns the bytes of one sign. The driver message d1=X is there to keep the missing-driver
// warning out of the logs that tests compare.
std::string pagesOf(const std::string& signSections, ReaderSettings settings = {}, std::string* log = nullptr,
                    int sign = 0) {
  Reading r = readRoute(routeFile("0000000101", "", "d1=X\n", signSections), settings);
  EXPECT_EQ(r.c.result, 0) << r.log;
  if (log) *log = r.log;
  return r.c.signs[sign].bytes();
}

struct RecordCase {
  const char* what;
  std::string section;
  std::string record;  // the bytes between key and 0x19
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.what; }

class TextRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(TextRecordTest, Bytes) {
  EXPECT_EQ(pagesOf("[sign0T]\n" + GetParam().section), "0000000101" + GetParam().record + "\x19");
}

// The mode in ts picks the slots: 4 takes slot 3, 5 takes 1 and 3 joined by %, 10 takes 2 and 4
// joined by <, and 11 takes 1, 2 and 4. Mode 0 goes by the slots present, so 1 and 3 give 9%T. The
// part of a text before its first comma is dropped as the font. For repeated ts or slot keys the
// first one wins.
INSTANTIATE_TEST_SUITE_P(
    Records, TextRecordTest,
    ::testing::Values(
        RecordCase{"single font", "ts1=4\n@1,3=Font,Centrum\ntm1=-1\n", "Centrum\n"},
        RecordCase{"with route number", "ts1=5\n@1,1=F,12\n@1,3=F,Centrum\ntm1=-1\n", "12%Centrum\n"},
        RecordCase{"double font", "ts1=10\n@1,2=F,Via\n@1,4=F,Town\ntm1=-1\n", "Via<Town\n"},
        RecordCase{"double font without first line", "ts1=10\n@1,4=F,Town\ntm1=-1\n", "<Town\n"},
        RecordCase{"double font with route number", "ts1=11\n@1,1=F,7\n@1,2=F,Via\n@1,4=F,Town\ntm1=-1\n",
                   "7<Via<Town\n"},
        RecordCase{"mode from the parts", "ts3=7\n@3,3=Font,Text\ntm3=-1\n", "Text\n"},
        RecordCase{"mode 5 from the parts", "ts1=0\n@1,1=F,9\n@1,3=F,T\ntm1=-1\n", "9%T\n"},
        RecordCase{"text with commas", "ts1=4\n@1,3=Font,A,B\ntm1=-1\n", "A,B\n"},
        RecordCase{"text without font part", "ts1=4\n@1,3=Plain\ntm1=-1\n", "Plain\n"},
        RecordCase{"slots not of the mode are ignored", "ts1=4\n@1,1=F,9\n@1,2=F,X\n@1,3=F,T\ntm1=-1\n", "T\n"},
        RecordCase{"later ts ignored", "ts1=4\nts1=10\n@1,3=F,T\ntm1=-1\n", "T\n"},
        RecordCase{"first text of a slot kept", "ts1=4\n@1,3=F,T\n@1,3=F,U\ntm1=-1\n", "T\n"},
        RecordCase{"pages ascending", "ts2=4\n@2,3=F,Two\ntm2=-1\nts1=4\n@1,3=F,One\ntm1=-1\n", "One\nTwo\n"},
        RecordCase{"page without timing writes nothing", "ts1=4\n@1,3=F,T\n", ""},
        RecordCase{"marvex", "ts1=0\n@xt1=<m>\\.x\ntm1=-2\n", "<m> x\n"},
        RecordCase{"marvex without markup", "ts1=0\ntm1=-2\n", "\n"},
        RecordCase{"graphic without bitmap", "ts1=0\n", ""},
        RecordCase{"graphic timing without bitmap", "ts1=0\ntm1=5\n", "\n"}),
    CaseName());

// The log is compared whole, so the order counts too: the missing text mode of page 1 is reported
// ahead of the Marvex key of page 2, although tm1 stands after @xt2.
TEST(PageRecords, WarningsForPagesMetFirstOutsideTheirTextMode) {
  std::string log;
  pagesOf("[sign0T]\n@1,3=F,T\n@xt2=m\ntm1=-1\n[sign0G]\n@3=AAA\n", {}, &log);
  EXPECT_EQ(log,
            "Warning: got unspecified text message for page: 1  on sign: 0  in 00000001.01r\n"
            "Warning: text mode not specified for page: 1  on sign: 0  in 00000001.01r\n"
            "Warning: got unspecified Marvex message for page: 2  on sign: 0  in 00000001.01r\n"
            "Warning: got unspecified graphic message for page: 3  on sign: 0  in 00000001.01r\n"
            "Warning: page 3 of sign 0 is blank in 00000001.01r\n");
}

// With the setting on, the % text is written even without a tm key and no graphic bytes follow.
// With it off, the bytes after the ten-character key start the graphic record.
TEST(PageRecords, ProgrammableRouteNumberReplacesTheBitmap) {
  const std::string section = "[sign0T]\nts1=4\n@1,3=F,%\n[sign0G]\n@1=" + base64Columns({1}, 16) + "\n";
  ReaderSettings s;
  s.programmableRn = true;
  EXPECT_EQ(pagesOf(section, s), "0000000101%\n\x19");
  EXPECT_EQ(pagesOf(section).substr(10, 2), "\x05\xE0"s);
}

// Sign 9 is outside the four signs and its s9 key is logged; sign 3 has kNoSign and is passed over
// in silence. Neither makes the read fail.
TEST(PageRecords, SectionsOfUndefinedOrUnknownSignsArePassedOver) {
  Reading r = readRoute(routeFile("0000000101", "s9=1,1,0,\n", "d1=X\n",
                                  "[sign9T]\nts1=4\n@1,3=F,A\ntm1=-1\n[sign3T]\nts1=4\n@1,3=F,B\ntm1=-1\n"));
  EXPECT_EQ(r.c.result, 0);
  EXPECT_EQ(r.log, "Error: sign:  9  in file:  00000001.01r  is ignored\n");
  for (const auto& s : r.c.signs) EXPECT_EQ(s.bytes(), "");
}

TEST(PageRecords, OnlySignsThatAppearedGetTheirEnd) {
  Reading r = readRoute(routeFile("0000000101", "", "", "[sign1T]\nts1=4\n@1,3=F,B\ntm1=-1\n"));
  EXPECT_EQ(r.c.signs[0].bytes(), "");
  EXPECT_EQ(r.c.signs[2].bytes(), "");
  EXPECT_EQ(r.c.signs[1].bytes(), "0000000101B\n\x19");
}

// Signs 1 and 2 have no section here and still get 0x19, unlike in a route file; sign 3 has
// kNoSign and stays empty.
TEST(PageRecords, InformationFileHasNoKeyAndEndsEveryDefinedSign) {
  Reading r = readRoute("[setup]\ns1=24,7,0,\n[driver]\nd1=I\n[sign0T]\nts1=4\n@1,3=F,A\ntm1=-1\n", {}, "3.inf",
                        Pass::Info);
  EXPECT_EQ(r.c.result, 0);
  EXPECT_EQ(r.c.driver, "I\x19");
  EXPECT_EQ(r.c.signs[0].bytes(), "A\n\x19");
  EXPECT_EQ(r.c.signs[1].bytes(), "\x19");
  EXPECT_EQ(r.c.signs[2].bytes(), "\x19");
  EXPECT_EQ(r.c.signs[3].bytes(), "");
  // ASSERT leaves the test here, because the next line must not dereference an empty optional.
  ASSERT_TRUE(r.c.sizes[1]);
  EXPECT_EQ(*r.c.sizes[1], std::make_pair(24, 7));
}

// A number counts only when a comma follows it: in 24,7 the height stays 0, and in a lone 24 both
// values do. Either way one error is logged. s01 names the same sign as s1.
TEST(PageRecords, SignSizeKeys) {
  struct Case {
    std::string key;
    std::pair<int32_t, int32_t> size;
    std::string log;
  };
  for (const Case& c : {Case{"s1=24,7,0,0", {24, 7}, ""},
                        Case{"s1=24,7", {24, 0}, "Error: sign definition delimeter not found\n"},
                        Case{"s1=24", {0, 0}, "Error: sign definition delimeter not found\n"},
                        Case{"s01=30,9,4,", {30, 9}, ""}}) {
    Reading r = readRoute(routeFile("0000000101", c.key + "\n", "d1=X\n", ""));
    EXPECT_EQ(r.log, c.log) << c.key;
    // An absent size is read as 0,0, so the s1=24 case accepts either an absent or a zero size.
    auto size = r.c.sizes[1] ? *r.c.sizes[1] : std::make_pair(0, 0);
    EXPECT_EQ(size, c.size) << c.key;
  }
}

TEST(Preambles, InteriorSignsOfPreambleUsers) {
  const std::string section = "[sign2T]\nts1=4\n@1,3=F,A\ntm1=-1\nts2=4\n@2,3=F,B\ntm2=-1\n";
  // No reference: every page gets a preamble, counting through the preamble files.
  Reading r = readRoute(routeFile("0000000101", "", "d1=X\n", section), {}, "ST000001.01r", Pass::Route, 2);
  EXPECT_EQ(r.c.signs[2].bytes(), "0000000101*1\nA\n*2\nB\n\x19");
  EXPECT_EQ(r.log,
            "Warning: no preambles found for sign: 2  in:  ST000001.01r\n"
            "Warning: add preamble for page: 1  on sign: 2  in:  ST000001.01r\n"
            "Warning: add preamble for page: 2  on sign: 2  in:  ST000001.01r\n");
  // A reference is a text record of its two characters.
  r = readRoute(routeFile("0000000101", "", "d1=X\n", "[sign2T]\nts1=0\n@1,3=F,*3rest\ntm1=-1\n"), {}, "st000001.01r",
                Pass::Route, 2);
  // Just *3 of *3rest is kept. With two preambles, number 3 is reported as undefined but still
  // written.
  EXPECT_EQ(r.c.signs[2].bytes(), "0000000101*3\n\x19");
  EXPECT_NE(r.log.find("Warning: undefined preamble for sign: 2  used in:  st000001.01r\n"), std::string::npos);
  // Elsewhere the same text stays a text.
  r = readRoute(routeFile("0000000101", "", "d1=X\n", "[sign2T]\nts1=4\n@1,3=F,*3rest\ntm1=-1\n"));
  EXPECT_EQ(r.c.signs[2].bytes(), "0000000101*3rest\n\x19");
}

TEST(GraphicSection, RouteNumberTextLookAhead) {
  const std::string col = base64Columns({0xFFFF}, 16);
  // @h after its page: read by the look-ahead.
  std::string bytes = pagesOf("[sign0T]\nts1=0\n[sign0G]\n@1=" + col + "\n@h1=RL3\n");
  // Position 10 skips the key. The second byte is E7 when a route number text goes with the
  // bitmap, and E0 without one.
  EXPECT_EQ(bytes.substr(10, 8), "\x05\xE7*03RL3"s);
  // @h before its page: a graphic key of page 0.
  std::string log;
  bytes = pagesOf("[sign0T]\nts1=0\n[sign0G]\n@h1=" + col + "\n@1=" + col + "\n", {}, &log);
  EXPECT_NE(log.find("Warning: got unspecified graphic message for page: 0  on sign: 0"), std::string::npos);
  EXPECT_EQ(bytes.substr(10, 2), "\x05\xE0"s);
}

// The four-digit index of ts1000 ends the reading of ts keys, so ts2 after it is lost while ts1
// before it holds. The error must be first in the log; other lines may follow.
TEST(GraphicSection, TooLongIndexStopsTheFamily) {
  std::string log;
  std::string bytes = pagesOf("[sign0T]\nts1=4\n@1,3=F,A\ntm1=-1\nts1000=4\nts2=4\n@2,3=F,B\ntm2=-1\n", {}, &log);
  EXPECT_EQ(log.find("Error: cannot store sub string of param:  ts?=\n"), 0u) << log;
  // Page 2 lost its text mode, so its text is a mode-0 text and still written.
  EXPECT_EQ(bytes, "0000000101A\nB\n\x19");
}

}  // namespace
}  // namespace dbgen::test
