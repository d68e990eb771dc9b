/*
 * Checks the command line at three levels: parseCommandLine() called directly, whole runs through
 * the Project fixture, and the built program started by a shell. The usage text is compared in
 * full at the last two levels, against the copy kept here. The program tests need the environment
 * variable TIBRO_BIN_DIR to name the folder of the binary.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "fixture.h"
#include "settings.h"

namespace dbgen::test {
namespace {

// This copy is separate from usageText(), so a change there fails the tests until it is repeated
// here. The version line is kept apart in versionLine().
const char kUsage[] =
    "\nUsage:\n\tDataBase <params> <directory>\n\n"
    "\t<params> :\n\t -[0-9][LRlr]\t - sign 0 to 7; Left (default) or Right route number,\n"
    "\t\t\t   L/R: Exterior LED or flip-dot (default),\n\t\t\t   l/r: Interior LED sign\n"
    "\t -p\t\t - generates multiple output files depending on profiles\n"
    "\t -a<appendix>\t - appendix file in directory\n"
    "\t -h<corfile>\t - cor file in directory\n"
    "\t -k<keysize>\t - key size (default 10); only 10 and 4 supported\n"
    "\t -o<outputfile>\t - output file in directory (default: utak.bin)\n"
    "\t -l<logfile>\t - log file in directory (default: utak.log)\n"
    "\t -w<logfile>\t - wrap specification file in directory (default: utak.wsp)\n"
    "\t -r<remap>\t - 0=No remap (default), 1=Lower Case (ASCII),\n"
    "\t\t\t   2=Upper Case (ASCII), 3=Lower Case Remap,\n\t\t\t   4=Upper Case Remap\n"
    "\t -e\t\t - include empty driver messages (default: delete)\n"
    "\t -c\t\t - exclude console config params (default: include)\n"
    "\t -q\t\t - Disable sign sizing (default: sign sizing included)\n"
    "\t -j<\"compression params\"> OPTIONAL\n"
    "\t\tcompression params:- \n\t\t\t-S: enable crop function\n\t\t\t-D: enable delta function\n"
    "\t\t\t-Z<n>|<n,m>: zero length n only | range n->m\n"
    "\t\t\t-L<n>|<n,m>: literal length n only | range n->m \n\t\t\t-v: verbose\n"
    "\t\tDEFAULT: Z=2->4, L=4->6, cropping disabled, delta disabled\n\n"
    "\t -f\t\t - skip first drivers message (default: inlcude)\n"
    "\t -%\t\t - add programable route number in graphic mode\n"
    "\t<directory> :\n\t source directory\n\n";

std::string versionLine() { return "DataBase version 1.7.6, 10/05/2005\n"; }

struct UsageCase {
  const char* what;
  std::vector<std::string> args;
  const char* before;  // console text between "database.exe" and the usage text
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of UsageCase.
// Failures then show the case's text.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.what; }

class UsageTest : public ::testing::TestWithParam<UsageCase> {};

// The missing log file shows that a refused command line returns before anything is opened in the
// project.
TEST_P(UsageTest, PrintsUsageAndEndsWithMinusOne) {
  Project p;
  const UsageCase& c = GetParam();
  EXPECT_EQ(p.run(c.args, true), -1);
  EXPECT_EQ(p.console(), std::string("database.exe\n") + c.before + versionLine() + kUsage);
  EXPECT_FALSE(p.exists("utak.log"));
}

// Repeating "-e" is valid in itself, so only the number of arguments can make such a list fail.
std::vector<std::string> many(size_t n) { return std::vector<std::string>(n, "-e"); }

// Apart from the empty and the overlong list, each case has a single fault; that is why most carry
// a cor file. Twenty-eight options and a folder make 29, one above the limit.
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, UsageTest,
    ::testing::Values(UsageCase{"no argument", {}, ""},
                      UsageCase{"29 arguments", [] { auto a = many(28); a.push_back("project"); return a; }(), ""},
                      UsageCase{"unknown letter", {"-hx.cor", "-x", "project"}, ""},
                      UsageCase{"dash alone", {"-hx.cor", "-", "project"}, ""},
                      UsageCase{"second folder", {"-hx.cor", "one", "two"}, ""},
                      UsageCase{"sign beyond 15", {"-hx.cor", "-16", "project"}, ""},
                      UsageCase{"key size 5", {"-hx.cor", "-k5", "project"}, "\n\nERROR:  key size either 10 or 4\n"},
                      UsageCase{"no cor file", {"-k4", "project"}, "\n\nERROR:  cor file is missing\n"}),
    CaseName());

// EXPECT_TRUE is used because GoogleTest's ASSERT macros can't stand in a function that returns a
// value. After a failed parse the caller still gets the settings and goes on.
RunSettings parsed(const std::vector<std::string>& args) {
  CommandLineResult r = parseCommandLine(args);
  EXPECT_TRUE(r.ok) << r.consoleText;
  return r.settings;
}

TEST(CommandLine, SignOptionsTakeTheKindFromTheLastCharacter) {
  // The highest number, 12, makes 13 slots. In "-5xL" the digits stop at x, and the last character
  // alone sets the kind.
  RunSettings s = parsed({"-hx", "-3", "-1R", "-2l", "-0r", "-12", "-5xL", "dir"});
  EXPECT_EQ(s.signCount(), 13);
  EXPECT_EQ(s.signKinds[3], kExteriorLeft);
  EXPECT_EQ(s.signKinds[1], kExteriorRight);
  EXPECT_EQ(s.signKinds[2], kInteriorLeft);
  EXPECT_EQ(s.signKinds[0], kInteriorRight);
  EXPECT_EQ(s.signKinds[12], kExteriorLeft);
  EXPECT_EQ(s.signKinds[5], kExteriorLeft);
  EXPECT_EQ(s.signKinds[4], kNoSign);
  EXPECT_EQ(s.definedLimit(), 13);
}

// The slot count and the defined limit differ here: four slots exist, but none is defined.
TEST(CommandLine, WithoutSignsFourUndefinedSigns) {
  RunSettings s = parsed({"-hx", "dir"});
  EXPECT_EQ(s.signCount(), 4);
  EXPECT_EQ(s.definedLimit(), 0);
}

TEST(CommandLine, KeySizeRules) {
  struct Case {
    std::vector<std::string> args;
    int keySize;
  };
  // "-k04" starts with 0 and "-k100" is too long, so the default 10 stays. In "-k4 -k04" the right
  // one is read first and ignored, then 4 is set. In "-k10 -k4" the 4 is set first and then
  // replaced by 10.
  for (const Case& c : {Case{{"-k4"}, 4}, Case{{"-k10"}, 10}, Case{{"-k04"}, 10}, Case{{"-k100"}, 10},
                        Case{{"-K4"}, 4}, Case{{"-k4x"}, 4}, Case{{"-k4", "-k04"}, 4}, Case{{"-k10", "-k4"}, 10}}) {
    std::vector<std::string> args = c.args;
    args.push_back("-hx");
    EXPECT_EQ(parsed(args).keySize, c.keySize) << c.args.front();
  }
}

TEST(CommandLine, TheLeftmostOfARepeatedOptionWins) {
  // The -j value keeps its own dash, so "-j-S" yields "-S". With no folder argument the optional
  // stays unset, which makes a run use the start folder.
  RunSettings s = parsed({"-outak.bin", "-oother.bin", "-ha.cor", "-hb.cor", "-j-S", "-j-D"});
  EXPECT_EQ(s.outputFile, "utak.bin");
  EXPECT_EQ(*s.corFile, "a.cor");
  EXPECT_EQ(*s.compression, "-S");
  EXPECT_FALSE(s.folder.has_value());
}

TEST(CommandLine, RemapModeAndPath) {
  // "-r3" sets an empty path, which is not the same as unset, though readRemap() loads no file in
  // either case. "-r5" is out of range and leaves both mode and path alone.
  RunSettings s = parsed({"-hx", "-r3"});
  EXPECT_EQ(s.remapMode, 3);
  EXPECT_EQ(*s.remapFile, "");
  s = parsed({"-hx", "-r5remap.bin"});
  EXPECT_EQ(s.remapMode, 0);
  EXPECT_FALSE(s.remapFile.has_value());
  s = parsed({"-hx", "-R4/x/REMAP.BIN"});
  EXPECT_EQ(s.remapMode, 4);
  EXPECT_EQ(*s.remapFile, "/x/REMAP.BIN");
}

TEST(CommandLine, SwitchesInEitherCase) {
  // The percent sign has no other case; lowering the letter leaves it unchanged.
  RunSettings s = parsed({"-hx", "-P", "-E", "-C", "-Q", "-F", "-%"});
  EXPECT_TRUE(s.profiles);
  EXPECT_FALSE(s.deleteEmptyDriver);
  EXPECT_TRUE(s.excludeConsole);
  EXPECT_FALSE(s.sizing);
  EXPECT_TRUE(s.skipFirstDriver);
  EXPECT_TRUE(s.programmableRn);
}

// The program itself, as the editor and scripts start it.
TEST(Program, UsageOnTheConsoleAndExitCode) {
  const char* bin = std::getenv("TIBRO_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  // Both output streams are joined, so an unexpected error text would also break the comparison
  // below.
  std::string cmd = std::string(bin) + "/Database -k5 -hx.cor . 2>&1";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[512];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  // The program's -1 reaches the shell as its low eight bits, 255.
  EXPECT_EQ(WEXITSTATUS(status), 255);
  // The first line feed ends the program name; the next two belong to the error text.
  EXPECT_EQ(out, "database.exe\n\n\nERROR:  key size either 10 or 4\n" + versionLine() + kUsage);
}

// The project holds nothing but a cor file, so this also shows that missing route and information
// files don't make a run fail.
TEST(Program, CompleteRunExitsZero) {
  Project p;
  p.write("p.cor", corFile());
  const char* bin = std::getenv("TIBRO_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  // The quotes let the folder names contain spaces. The shell changes into the project first, so
  // "." names it and the default output names land there.
  std::string cmd = "cd '" + p.dir().string() + "' && '" + bin + "/Database' -0 -hp.cor . >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  // system() returns a wait status, so the exit code can be taken out only after a normal exit is
  // confirmed.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(p.exists("utak.bin"));
  EXPECT_TRUE(p.exists("utak.wsp"));
}

}  // namespace
}  // namespace dbgen::test
