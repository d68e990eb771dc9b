// The generator's log as the build reads it, and the blank pages list's
// lines made from it and taken apart again.
#include "dbbuildlog.h"

#include "state.h"
#include "test_support.h"

namespace {

using dbbuild::readGeneratorLog;

// Checks the two text conversions behind the blank pages window. readGeneratorLog turns the
// generator's output into either an error text or a list of formatted lines, and blankPageTarget
// turns such a line back into code, list mode, sign and page. The column layout is the contract
// between the two.
class BuildLog : public CoreTest {};

TEST_F(BuildLog, BlankPageWarningsOfRouteAndInformationFiles) {
  // The code is padded so that the sign starts at offset 14 and the page at 19, for one or two
  // digits alike. An .inf file gets the prefix "I-" before its name.
  const auto log = readGeneratorLog(
      "Database.exe -0L -k10 \n"
      "Current working directory: /home/op\n"
      "Warning: page 3 of sign 1 is blank in 00000002.03r\n"
      "Warning: no driver messages found in:  00000002.03r\n"
      "Warning: page 5 of sign 0 is blank in 12.inf\r\n"
      "Warning: page 12 of sign 10 is blank in ABCDEFGH.12R");
  EXPECT_FALSE(log.error);
  EXPECT_EQ(log.blankPages, (QStringList{QStringLiteral("0000000203    1    3"), QStringLiteral("I-12          0    5"),
                                          QStringLiteral("ABCDEFGH12    10   12")}));
}

TEST_F(BuildLog, FirstErrorLineInAnyCaseEndsTheReading) {
  struct Case {
    const char* log;
    const char* error;
  };
  // The error text keeps its blanks after the colon, and the second case shows that a warning read
  // earlier is dropped.
  const Case cases[] = {
      {"error: cannot open\nError: second\n", " cannot open"},
      {"Warning: page 3 of sign 1 is blank in 00000002.03r\nERROR: cannot open file:  x.03r\n",
       " cannot open file:  x.03r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    const auto log = readGeneratorLog(c.log);
    ASSERT_TRUE(log.error);
    EXPECT_EQ(*log.error, QString::fromLatin1(c.error));
    EXPECT_TRUE(log.blankPages.isEmpty());
  }
}

// The header lines echo the command line and the folders.
TEST_F(BuildLog, PathsHoldingTheWordsCountForNothing) {
  // Here the words stand behind other text in their lines, so they must not match.
  const auto log = readGeneratorLog(
      "Database.exe -h/p/Error: blank page sign/x.cor /p/Error: blank page sign \n"
      "Current working directory: /p/Error: blank page sign\n"
      "Open directory: /p/Error: blank page sign\n"
      "Cannot open remap file:  /s/REMAP.BIN\n"
      "-S -D: missing or invalid value\n");
  EXPECT_FALSE(log.error);
  EXPECT_TRUE(log.blankPages.isEmpty());
}

TEST_F(BuildLog, LineOfTheListLeadsToCodeSignAndPage) {
  struct Case {
    const char* line;
    const char* code;
    int16_t mode, sign, page;
  };
  // "I-" selects list mode 1, where the code is cut to three characters: I-12345678 gives 123.
  // Outer blanks are ignored.
  const Case cases[] = {
      {"0000000203    1    3", "0000000203", 0, 1, 3},
      {"I-12          0    5", "12", 1, 0, 5},
      {"I-12345678    2   10", "123", 1, 2, 10},
      {"  ABCDEFGH12    10   12  ", "ABCDEFGH12", 0, 10, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto t = dbbuild::blankPageTarget(QString::fromLatin1(c.line));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->code, QString::fromLatin1(c.code));
    EXPECT_EQ(t->listMode, c.mode);
    EXPECT_EQ(t->sign, c.sign);
    EXPECT_EQ(t->page, c.page);
  }
  // Covers missing fields, a sign that is no number, and page 99999, which exceeds the int16_t
  // limit of 32767.
  for (const char* bad : {"", "0000000203", "0000000203    1", "0000000203    x    3", "0000000203    1    99999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(dbbuild::blankPageTarget(QString::fromLatin1(bad)));
  }
}

}  // namespace
