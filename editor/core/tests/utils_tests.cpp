/*
 * Checks the UTILS helpers by walking small tables of inputs and expected results, so that a
 * failed row names its input. The functions on names, integers, texts and codes run as plain
 * tests; those that work on folders or may raise a message box use fixtures derived from CoreTest,
 * with temporary folders and boxes_. Errors arrive in two ways and are checked apart: a BasicError
 * that leaves a function is caught by errorOf, while one that the function reports itself shows up
 * as an entry in boxes_ beside a fallback result.
 */
#include "utils.h"

#include "shell.h"
#include "test_support.h"

#include <QLocale>
#include <QWidget>
#include <QScreen>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using basic::BasicArray;
using core::state;

namespace {

// The helpers join folder and file name as plain text, so the closing '/' matters: without it the
// last folder would be read as a file name or pattern.
QString folderText(const fs::path& p) { return QString::fromStdString(p.string()) + QLatin1Char('/'); }

// Returns the number of the BasicError that f throws, or 0 when f returns normally. Any other
// exception passes through and fails the test.
int32_t errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const basic::BasicError& e) {
    return e.number();
  }
  return 0;
}

TEST(UtilsNames, StripExtensionAndFileBaseName) {
  // The cut is made at the last dot of the whole text, whatever slashes follow it, so
  // "/data/my.dir/bus" loses ".dir/bus".
  const std::pair<const char*, const char*> strip[] = {
      {"bus.mdb", "bus"}, {"bus", "bus"}, {"my.bus.mdb", "my.bus"}, {"/data/my.dir/bus", "/data/my"}};
  for (const auto& [name, stripped] : strip) {
    EXPECT_EQ(UTILS::StripExtension(QString::fromLatin1(name)), QString::fromLatin1(stripped)) << name;
  }
  // The name runs from the last dot back to the nearest '/', '\' or ':'. In "/a/b.c/d" the last
  // dot belongs to a folder, which gives "b", and in ".FNT" nothing stands before the dot.
  const std::pair<const char*, const char*> base[] = {
      {"C:\\fonts\\ARIAL.FNT", "ARIAL"}, {"C:\\fonts\\ARIAL", "ARIAL"}, {"ARIAL.FNT", "ARIAL"},
      {"/home/u/fonts/ARIAL.FNT", "ARIAL"}, {"C:ARIAL.FNT", "ARIAL"}, {".FNT", ""},
      {"/a/b.c/d", "b"}, {"", ""}};
  for (const auto& [path, name] : base) {
    EXPECT_EQ(UTILS::FileBaseName(QString::fromLatin1(path)), QString::fromLatin1(name)) << path;
  }
}

TEST(UtilsIntegers, ClampsAndWraps) {
  EXPECT_EQ(UTILS::ClampInt(20, 1, 16), 16);
  EXPECT_EQ(UTILS::ClampInt(0, 1, 16), 1);
  EXPECT_EQ(UTILS::ClampInt(5, 1, 16), 5);
  EXPECT_TRUE(UTILS::InRange(1, 1, 16));
  EXPECT_TRUE(UTILS::InRange(16, 1, 16));
  EXPECT_FALSE(UTILS::InRange(17, 1, 16));
  EXPECT_EQ(UTILS::MaxInt(-3, 2), 2);
  EXPECT_EQ(UTILS::MinInt(-3, 2), -3);

  struct Wrap {
    int16_t value, step, low, high, result;
  };
  // A step past one bound lands exactly on the other and the excess is dropped: 15 + 5 = 20 lies
  // above 16 and gives 1, not 4.
  const Wrap wraps[] = {{16, 1, 1, 16, 1}, {1, -1, 1, 16, 16}, {5, 3, 1, 16, 8}, {15, 5, 1, 16, 1}};
  for (const Wrap& w : wraps) {
    int16_t v = w.value;
    UTILS::WrapIncrement(v, w.step, w.low, w.high);
    EXPECT_EQ(v, w.result) << w.value << " + " << w.step;
    EXPECT_EQ(UTILS::WrapAdd(w.value, w.low, w.high, w.step), w.result) << w.value << " + " << w.step;
  }
  // 32767 + 1 does not fit 16 bits, so error 6 is thrown before the assignment and the variable
  // keeps its old value.
  int16_t top = 32767;
  EXPECT_EQ(errorOf([&] { UTILS::WrapIncrement(top, 1, 0, 32767); }), 6);
  EXPECT_EQ(top, 32767);
}

TEST(UtilsTexts, BlankZeroAndCharacterTests) {
  EXPECT_TRUE(UTILS::IsBlankText(QStringLiteral("   ")));
  EXPECT_TRUE(UTILS::IsBlankText(QString()));
  // A NUL in first place makes the text blank whatever follows it.
  EXPECT_TRUE(UTILS::IsBlankText(QString(QChar(0)) + QStringLiteral("abc")));
  EXPECT_FALSE(UTILS::IsBlankText(QStringLiteral(" a")));
  // A tab is not trimmed like a space, so it counts as content.
  EXPECT_FALSE(UTILS::IsBlankText(QStringLiteral("\t")));

  EXPECT_TRUE(UTILS::AllCharsIn(QStringLiteral("abba"), QStringLiteral("ab")));
  EXPECT_FALSE(UTILS::AllCharsIn(QStringLiteral("abc"), QStringLiteral("ab")));
  EXPECT_FALSE(UTILS::AllCharsIn(QStringLiteral("A"), QStringLiteral("a")));
  // No character breaks the rule in an empty text, so the answer is true even though nothing was
  // compared.
  EXPECT_TRUE(UTILS::AllCharsIn(QString(), QStringLiteral("a")));

  // The long row has more digits than a 64-bit integer holds, so the check may not go through an
  // integer. A space, a point or a sign is no digit and rules the text out, even where its value
  // would be zero.
  const std::pair<const char*, bool> zeros[] = {
      {"0", true}, {"000", true}, {"00000000000000000000000", true}, {"10", false},
      {" 0", false}, {"0.0", false}, {"-0", false}, {"", false}};
  for (const auto& [text, zero] : zeros) EXPECT_EQ(bool(UTILS::IsZeroNumber(QString::fromLatin1(text))), zero) << text;

  // Two results are checked: the returned text is trimmed, while the argument itself only has its
  // NULs turned into spaces and keeps its length of six.
  QString text = QStringLiteral(" a") + QChar(0) + QStringLiteral("b ") + QChar(0);
  EXPECT_EQ(UTILS::NulToSpaceTrim(text), QStringLiteral("a b"));
  EXPECT_EQ(text, QStringLiteral(" a b  "));
}

TEST(UtilsLists, SplitCommaListFillsFromIndexOne) {
  struct Case {
    const char* text;
    int32_t upper;
    int16_t result;
    std::vector<const char*> items;
    // What is left in the text after the call: the part that found no room in the list.
    const char* rest;
  };
  // The result is the index of the last item filled when the text runs out, or upper + 1 when the
  // list fills up first. "A,B,C" with upper 2 stores A and B, leaves "C" and returns 3. Spaces
  // around an item are kept, and a closing comma yields one more, empty item.
  const Case cases[] = {
      {"A,B,C", 2, 3, {"A", "B"}, "C"},
      {"A,B", 2, 2, {"A", "B"}, ""},
      {"A, B ,", 3, 3, {"A", " B ", ""}, ""},
      {"", 2, 1, {""}, ""},
      {"A,B,C,D", 3, 4, {"A", "B", "C"}, "D"},
  };
  for (const Case& c : cases) {
    BasicArray<QString> list(1, c.upper);
    QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(UTILS::SplitCommaList(text, list), c.result) << c.text;
    for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(list(int32_t(i) + 1), QString::fromLatin1(c.items[i])) << c.text;
    EXPECT_EQ(text, QString::fromLatin1(c.rest)) << c.text;
  }
}

class UtilsTrapTest : public CoreTest {};

TEST_F(UtilsTrapTest, ExtractParametersFindsTheNumberAfterTheKey) {
  const std::pair<const char*, int32_t> cases[] = {
      {"tp=", 3}, {"TC=", 5}, {"sl=", 0}, {"x=", 2}, {"big=", 100000}, {"half=", 2}, {"neg=", -4}};
  // Halves go to the even neighbour, so 2.5 and 1.5 both give 2. The key "TC=" finds "tc=" because
  // case is ignored, and the absent "sl=" gives 0.
  const QString list = QStringLiteral("tc=5,tp=3,x=2.5,big=100000,half=1.5,neg=-4.2");
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(UTILS::ExtractParameters(list, QString::fromLatin1(key)), value) << key;
  }
  // A value that is no number reads as 0 without a message, so callers can't tell it from a
  // missing key.
  EXPECT_EQ(UTILS::ExtractParameters(QStringLiteral("tc=abc"), QStringLiteral("tc=")), 0);
  EXPECT_TRUE(boxes_.empty());

  // 9999999999 lies above the 32-bit limit of 2147483647. The function catches the overflow
  // itself, shows one box and falls back to 0.
  EXPECT_EQ(UTILS::ExtractParameters(QStringLiteral("n=9999999999"), QStringLiteral("n=")), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("Utils/ExtractParameters :  6\rOverflow")));
}

TEST(UtilsCodes, CharacterCodes) {
  // Codes 0 to 65535 are shifted down by 32768 to fill the 16-bit range. Code -1 would become
  // -32769, which no longer fits.
  EXPECT_EQ(UTILS::CharCodeToInteger(0), -32768);
  EXPECT_EQ(UTILS::CharCodeToInteger(32767), -1);
  EXPECT_EQ(errorOf([] { UTILS::CharCodeToInteger(-1); }), 6);

  // Trail bytes outside the two used ranges move to a neighbour: 0x893F steps back to the end of
  // the previous lead, 0x88FE, and 0x89FF on to the next one, 0x8A40. Two-byte codes outside
  // 0x8840 to 0xFEFE are clamped first, and codes below 256 stay as they are.
  const std::pair<int32_t, int32_t> dbcs[] = {
      {0x8900, 0x8940}, {0x893F, 0x88FE}, {0x897F, 0x89A1}, {0x8990, 0x897E}, {0x89A0, 0x897E},
      {0x89FF, 0x8A40}, {0x0041, 0x0041}, {0x0300, 0x8840}, {0xFFFF, 0xFEFE}, {0x89A1, 0x89A1}};
  for (const auto& [code, normal] : dbcs) {
    int32_t c = code;
    EXPECT_EQ(UTILS::NormaliseDbcsCode(c), normal) << std::hex << code;
    // The function also writes its result back through the reference, so both ways out must agree.
    EXPECT_EQ(c, normal) << std::hex << code;
  }

  // 0xD83D is 61 above 0xD800 and 0xDE00 is 512 above 0xDC00, so the result is 65536 + 61 * 1024 +
  // 512 = 128512.
  EXPECT_EQ(UTILS::SurrogatesToCodePoint(0xD83D, 0xDE00), 128512);
  // The same pair as negative numbers, the way signed 16-bit values hold units above 32767.
  EXPECT_EQ(UTILS::SurrogatesToCodePoint(0xD83D - 65536, 0xDE00 - 65536), 128512);
  EXPECT_EQ(UTILS::SurrogatesToCodePoint(0xDBFF, 0xDFFF), 0x10FFFF);
  EXPECT_EQ(UTILS::SurrogatesToCodePoint(0xDE00, 0xD83D), 0);
  EXPECT_EQ(UTILS::SurrogatesToCodePoint(0x41, 0xDE00), 0);

  const std::tuple<int32_t, const char*, const char*> pairs[] = {
      {128512, "D83D", "DE00"}, {65536, "D800", "DC00"}, {0x10FFFF, "DBFF", "DFFF"},
      {65535, "", ""}, {0x110000, "", ""}, {-1, "", ""}};
  for (const auto& [cp, high, low] : pairs) {
    // Both texts start filled, so the rows with empty results prove that they are cleared and not
    // merely left alone.
    QString h = QStringLiteral("old"), l = QStringLiteral("old");
    UTILS::CodePointToSurrogates(cp, h, l);
    EXPECT_EQ(h, QString::fromLatin1(high)) << cp;
    EXPECT_EQ(l, QString::fromLatin1(low)) << cp;
  }
}

class UtilsFilesTest : public CoreTest {
 protected:
  void touch(const std::string& name) { writeFile(dataPath() / name, "x"); }
  QString data() const { return folderText(dataPath()); }
};

TEST_F(UtilsFilesTest, DirExistsListsOrdinaryFiles) {
  EXPECT_FALSE(UTILS::dirExists(data()));  // an empty folder
  fs::create_directory(dataPath() / "sub");
  EXPECT_FALSE(UTILS::dirExists(data()));  // folders do not count
  touch("Route.DAT");
  EXPECT_TRUE(UTILS::dirExists(data()));
  // The file was made as "Route.DAT": names match without regard to case.
  EXPECT_TRUE(UTILS::dirExists(data() + QStringLiteral("route.dat")));
  EXPECT_TRUE(UTILS::dirExists(data() + QStringLiteral("*.DAT")));
  EXPECT_FALSE(UTILS::dirExists(data() + QStringLiteral("other.dat")));
  EXPECT_FALSE(UTILS::dirExists(data() + QStringLiteral("sub")));
  EXPECT_FALSE(UTILS::dirExists(data() + QStringLiteral("missing/")));
  // A path that leads through an ordinary file counts as absent and raises no box.
  EXPECT_FALSE(UTILS::dirExists(data() + QStringLiteral("Route.DAT/x")));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UtilsFilesTest, DeleteIfExistsAndLongInfFiles) {
  touch("BUS.MDB");
  UTILS::DeleteIfExists(data() + QStringLiteral("bus.mdb"));
  EXPECT_FALSE(exists(dataPath() / "BUS.MDB"));
  UTILS::DeleteIfExists(data() + QStringLiteral("bus.mdb"));  // nothing there: nothing happens
  UTILS::DeleteIfExists(data() + QStringLiteral("missing/bus.mdb"));

  // The limit is nine characters before the extension: "123456789.Inf" stays and "1234567890.INF"
  // goes. The .txt file is long enough but has the wrong extension.
  for (const char* name : {"12.inf", "123456789.Inf", "1234567890.INF", "12345678901.inf", "1234567890.txt"}) touch(name);
  UTILS::DeleteLongInfFiles(data());
  EXPECT_TRUE(exists(dataPath() / "12.inf"));
  EXPECT_TRUE(exists(dataPath() / "123456789.Inf"));
  EXPECT_FALSE(exists(dataPath() / "1234567890.INF"));
  EXPECT_FALSE(exists(dataPath() / "12345678901.inf"));
  EXPECT_TRUE(exists(dataPath() / "1234567890.txt"));
}

TEST_F(UtilsFilesTest, CountMatchingFiles) {
  for (const char* name : {"00000001.01r", "00000002.01R", "0000003.01r", "000000004.01r", "01.inf", "123.inf"}) touch(name);
  const std::pair<const char*, int16_t> cases[] = {
      {"????????.??r", 2}, {"*.01r", 4}, {"??.inf", 1}, {"???.inf", 1}, {"*.inf", 2}, {"*.xyz", 0}};
  for (const auto& [pattern, count] : cases) {
    EXPECT_EQ(UTILS::CountMatchingFiles(data(), QString::fromLatin1(pattern)), count) << pattern;
  }
  EXPECT_EQ(UTILS::CountMatchingFiles(data() + QStringLiteral("missing/"), QStringLiteral("*")), 0);
}

TEST_F(UtilsFilesTest, WritableFolderLeavesNoProbe) {
  touch("xyz.xyz");  // someone's file of the old probe name: never touched
  EXPECT_FALSE(UTILS::IsFolderReadOnly(data()));
  EXPECT_EQ(readFile(dataPath() / "xyz.xyz"), "x");
  // The whole folder is listed because the probe's unique name can't be known here.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dataPath())) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"xyz.xyz"});
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UtilsFilesTest, ReadOnlyByTheModeOfOurClass) {
  struct Case {
    bool otherOwner;  // chown to another user and group (needs root)
    mode_t mode;
    bool readOnly;
  };
  // Only the bits of the one class we fall in count. As owner, 0577 is read-only although group
  // and others may write; as a stranger, 0775 is read-only and 0222 is not.
  const Case cases[] = {
      {false, 0555, true}, {false, 0755, false}, {false, 0577, true},
      {true, 0775, true},  {true, 0757, false},  {true, 0222, false},
  };
  for (const Case& c : cases) {
    // Only root may give a folder away, so an ordinary user runs just the first three rows.
    if (c.otherOwner && geteuid() != 0) continue;
    fs::path folder = tempPath() / ("mode" + std::to_string(c.mode) + (c.otherOwner ? "o" : ""));
    fs::create_directory(folder);
    if (c.otherOwner) {
      ASSERT_EQ(chown(folder.c_str(), 4711, 4711), 0);
    }
    ASSERT_EQ(chmod(folder.c_str(), c.mode), 0);
    EXPECT_EQ(bool(UTILS::IsFolderReadOnly(folderText(folder))), c.readOnly)
        << std::oct << c.mode << (c.otherOwner ? " other owner" : "");
    // The folder must be readable again before it can be checked for leftovers.
    chmod(folder.c_str(), 0755);
    EXPECT_TRUE(fs::is_empty(folder));
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UtilsFilesTest, MissingFolderIsReportedAndNotReadOnly) {
  EXPECT_FALSE(UTILS::IsFolderReadOnly(data() + QStringLiteral("missing/")));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("Utils/IsFolderReadOnly :  76\rPath not found")));
}

TEST_F(UtilsFilesTest, GetTempFolderEndsWithASlash) {
  QString temp = UTILS::GetTempFolder();
  ASSERT_FALSE(temp.isEmpty());
  EXPECT_TRUE(temp.endsWith(u'/'));
  EXPECT_TRUE(fs::is_directory(basic::toPath(temp)));
  EXPECT_EQ(UTILS::GetTempFolder(), temp);
  shell::removePrivateTempFolder();
}

TEST(UtilsLocale, CountryCodeOfTheUsersLocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US", "1"}, {"en_GB", "44"}, {"fr_FR", "33"}, {"en_CA", "2"}, {"ar_SA", "966"}, {"C", ""}};
  for (const auto& [name, code] : cases) {
    // GetLocaleText asks the default QLocale, which holds for the whole process, so it is set back
    // to the system's after the loop.
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    EXPECT_EQ(UTILS::GetLocaleText(UTILS::LOCALE_ICOUNTRY), QString::fromLatin1(code)) << name;
  }
  QLocale::setDefault(QLocale::system());
  EXPECT_EQ(UTILS::GetLocaleText(0x1234), QString());
}

TEST(UtilsWindows, CentreFormCentresOnTheScreen) {
  QWidget window;
  window.resize(200, 100);
  window.show();
  UTILS::CentreForm(&window);
  const QRect screen = window.screen()->geometry();
  const QRect frame = window.frameGeometry();
  // Halving an odd difference drops half a pixel and QRect::center() rounds as well, so one pixel
  // either way is accepted.
  EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
}

}  // namespace
