// The lines of REGENLOG.DAT and REGLOCK.DAT as the route model's writers
// put them, and as the errors and lock windows read them back.
#include "regenlines.h"

#include "errorreport.h"
#include "mainsupport.h"
#include "regen_fixture.h"

namespace regen {
// It sits in namespace regen because GoogleTest finds PrintTo by argument-dependent lookup on
// PageRef. Elsewhere a failed comparison would print the bare bytes of the struct.
void PrintTo(const PageRef& r, std::ostream* os) {
  *os << "{" << r.code.toStdString() << ", " << r.idMode << ", " << r.sign << ", " << r.page << "}";
}
}  // namespace regen

namespace {

using regen::PageRef;

class RegenLinesTest : public RegenTest {};

struct Written {
  const char* code;
  int16_t idMode;
  int16_t sign;
  int16_t page;
  const char* logLine;
  const char* lockLine;
};

// Numbers are not padded, so a sign of 12 pushes the page one column right. Only the code has a
// width: "I-12" is filled to ten columns, then come two blanks in the log and six in the lock
// file. Mode 2 is written like mode 0, without a prefix.
const Written kWritten[] = {
    {"0000000203", 0, 1, 3, " 0000000203  1    3\r\n", "0000000203      1      3\r\n"},
    {"0000000203", 0, 12, 3, " 0000000203  12    3\r\n", "0000000203      12      3\r\n"},
    {"ABCDEFGH12", 2, 12, 14, " ABCDEFGH12  12    14\r\n", "ABCDEFGH12      12      14\r\n"},
    {"12", 1, 0, 5, " I-12        0    5\r\n", "I-12            0      5\r\n"},
    {"123", 1, 10, 16, " I-123       10    16\r\n", "I-123           10      16\r\n"},
};

TEST_F(RegenLinesTest, WritersPutTheColumnsAndReadersGiveThePageBack) {
  for (const Written& w : kWritten) {
    SCOPED_TRACE(w.logLine);
    // Both files go before each row, so that the size checks below find just the one line this row
    // wrote.
    std::filesystem::remove(dataPath() / "REGENLOG.DAT");
    std::filesystem::remove(dataPath() / "REGLOCK.DAT");
    core::setIdType(w.idMode);
    // The lock writer is handed only a sign and a page, so the code and the mode must already
    // stand in the shared state.
    core::state().CurrentId = QString::fromLatin1(w.code);
    core::logRegenError(designer::regenLogLine(QString::fromLatin1(w.code), w.sign, w.page));
    project::writeRegenLockLine(w.sign, w.page);
    EXPECT_EQ(data("REGENLOG.DAT"), w.logLine);
    EXPECT_EQ(data("REGLOCK.DAT"), w.lockLine);

    // Each line as its window lists it: read back to the page it names.
    const PageRef page{QString::fromLatin1(w.code), int16_t(w.idMode == 1 ? 1 : 0), w.sign, w.page};
    // A line tells only "I-" from no prefix, so the page expected back has idMode 1 or 0, and the
    // row of mode 2 comes back as 0.
    const QStringList log = regen::readListFile(QStringLiteral("REGENLOG.DAT"));
    const QStringList lock = regen::readListFile(QStringLiteral("reglock.dat"));
    ASSERT_EQ(log.size(), 1);
    ASSERT_EQ(lock.size(), 1);
    EXPECT_EQ(regen::readRegenLogLine(log[0]), page);
    EXPECT_EQ(regen::readRegenLockLine(lock[0]), page);
  }
}

TEST_F(RegenLinesTest, ReadersTakeWhatALineNamesAndRefuseWhatNamesNoPage) {
  struct Case {
    const char* line;
    bool lock;
    std::optional<PageRef> page;
  };
  // The log reader ends the code at a blank, while the lock reader takes ten fixed columns: "../x"
  // comes back from a lock line with its six padding blanks. A sign of 99999 does not fit int16_t,
  // so that line names no page.
  const Case cases[] = {
      // A code the route-file naming will refuse is still read as it stands.
      {" ../x  1    3", false, PageRef{QStringLiteral("../x"), 0, 1, 3}},
      {"../x            1      3", true, PageRef{QStringLiteral("../x      "), 0, 1, 3}},
      {" 0000000203  1", false, std::nullopt},
      {" 0000000203", false, std::nullopt},
      {"", false, std::nullopt},
      {" 0000000203  99999    3", false, std::nullopt},
      {"0000000203", true, std::nullopt},
      {"I-", true, std::nullopt},
      {"", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const QString line = QString::fromLatin1(c.line);
    EXPECT_EQ(c.lock ? regen::readRegenLockLine(line) : regen::readRegenLogLine(line), c.page);
  }
}

TEST(RegenListLines, LinesEndAtCrLfOrLfAndAnEmptyEndAddsNone) {
  EXPECT_EQ(regen::listLines("a\r\nb\r\n"), (QStringList{"a", "b"}));
  EXPECT_EQ(regen::listLines("a\nb"), (QStringList{"a", "b"}));
  // A lone line end closes one empty line, whereas no bytes at all give no line.
  EXPECT_EQ(regen::listLines("\r\n"), (QStringList{""}));
  EXPECT_EQ(regen::listLines(""), QStringList());
}

}  // namespace
