/*
 * Checks the 256-byte table that maps character codes to displayable ones, and REMAP.BIN, the file
 * it is written to. The settings first choose the lower-case or upper-case table, then rows
 * dremap0 to dremap15 each replace codes from a multiple of 16 on. Most tests write a tibro.ini,
 * call writeRemapTable and compare the bytes of the file with a built-in table patched by hand.
 */
#include "remap.h"

#include "remap_tables.h"
#include "test_support.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;
using core::state;

namespace {

class RemapTest : public CoreTest {
 protected:
  std::string remapFile() const { return readFile(settingsPath() / "REMAP.BIN"); }
  // Copies by iterators because a table may hold zero bytes, at which a C string would end.
  static std::string bytesOf(const core::RemapTable& t) { return std::string(t.begin(), t.end()); }
  // The file after writeRemapTable with these [setup] lines.
  std::string written(const std::string& setupLines) {
    writeTibroIni("[setup]\r\n" + setupLines);
    core::writeRemapTable();
    return remapFile();
  }
  // The cast to unsigned keeps codes from 128 up positive in comparisons; at() throws on a file
  // that is too short.
  static uint8_t at(const std::string& bytes, size_t i) { return uint8_t(bytes.at(i)); }
};

TEST(RemapTables, LowerCaseTableAsTheRangesSay) {
  const core::RemapTable& t = core::lowerCaseRemapTable();
  // Codes 32 to 122 stand for themselves, so the spots below matter for the control codes and for
  // 123 and up.
  for (int code = 32; code <= 122; ++code) EXPECT_EQ(t[size_t(code)], code);
  for (int code = 0; code < 256; ++code) {
    EXPECT_GE(t[size_t(code)], 32) << code;  // every code has a character
    EXPECT_LE(t[size_t(code)], 122) << code;
  }
  const std::pair<int, char> spots[] = {
      {0, ' '},   {31, ' '},  {127, ' '}, {130, ' '}, {131, 'f'}, {132, '\''}, {133, '.'},
      {136, ' '}, {137, '%'}, {138, 'S'}, {140, 'E'}, {144, ' '}, {149, '.'},  {152, '-'},
      {156, 'e'}, {159, 'Y'}, {161, '!'}, {162, 'c'}, {163, '#'}, {165, 'y'},  {170, 'a'},
      {174, 'R'}, {176, 'o'}, {177, '+'}, {181, 'u'}, {184, ','}, {185, '1'},  {186, 'o'},
      {191, '?'}, {198, 'A'}, {199, 'C'}, {208, 'D'}, {215, ' '}, {216, '0'},  {222, 'D'},
      {223, 'S'}, {230, 'a'}, {240, 'o'}, {241, 'n'}, {247, ' '}, {248, '0'},  {254, 'p'},
      {255, 'y'}, {123, '('}, {124, '/'}, {125, ')'}, {126, '-'}};
  for (const auto& [code, c] : spots) EXPECT_EQ(t[size_t(code)], uint8_t(c)) << code;
}

TEST(RemapTables, UpperCaseTableIsDerivedFromTheLowerCaseOne) {
  const core::RemapTable& lower = core::lowerCaseRemapTable();
  const core::RemapTable& upper = core::upperCaseRemapTable();
  // Codes where upper-casing the lower-case table does not give the wanted character. For example,
  // 186 is 'o' in the lower table and would become 'O', but the upper table has the digit '0'.
  const std::pair<int, char> exceptions[] = {
      {91, '('}, {92, '/'}, {93, ')'}, {94, ' '}, {95, '-'}, {96, '\''}, {186, '0'}};
  for (int code = 0; code < 256; ++code) {
    uint8_t expected = uint8_t(std::toupper(lower[size_t(code)]));
    for (const auto& [c, e] : exceptions) {
      if (c == code) expected = uint8_t(e);
    }
    EXPECT_EQ(upper[size_t(code)], expected) << code;
  }
  EXPECT_EQ(upper[97], 65);
  // 224 has no capital of its own here: it goes through the plain 'a' of the lower table and ends
  // as 'A'.
  EXPECT_EQ(upper[224], 'A');
  EXPECT_EQ(upper[131], 'F');
}

TEST_F(RemapTest, ChoosesTheTable) {
  const std::string lower = bytesOf(core::lowerCaseRemapTable());
  const std::string upper = bytesOf(core::upperCaseRemapTable());
  struct Case {
    const char* setup;  // nullptr: no tibro.ini
    const std::string* table;
  };
  // Among these cases the upper table needs both keys to be present and 0. A missing key, or
  // driverRemapEnable=1, leaves the lower table in force.
  const Case cases[] = {
      {nullptr, &lower},
      {"", &lower},
      {"driverRemapEnable=0\r\n", &lower},
      {"driverRemapEnable=0\r\ndriverlowercase=1\r\n", &lower},
      {"driverRemapEnable=0\r\ndriverlowercase=0\r\n", &upper},
      {"driverRemapEnable=1\r\ndriverlowercase=0\r\n", &lower},
  };
  for (const Case& c : cases) {
    fs::remove(settingsPath() / "tibro.ini");
    // Removed in each round, so that a matching file proves that this call wrote it.
    fs::remove(settingsPath() / "REMAP.BIN");
    if (c.setup) writeTibroIni(std::string("[setup]\r\n") + c.setup);
    core::writeRemapTable();
    EXPECT_EQ(remapFile(), *c.table) << (c.setup ? c.setup : "(no tibro.ini)");
  }
  EXPECT_EQ(at(lower, 97), 0x61);
  EXPECT_EQ(at(upper, 97), 65);
  EXPECT_EQ(at(upper, 186), 48);
}

TEST_F(RemapTest, RowsFromTheSettings) {
  const std::string lower = bytesOf(core::lowerCaseRemapTable());
  struct Case {
    const char* row;    // the value of dremap4 (codes 64 to 79)
    std::string first;  // what codes 64 on become
  };
  // Items are parted by commas, and blank or empty ones take no place. An item of exactly four
  // characters starting with a small 0x is a hex code, read up to the first wrong digit: 0x4G
  // gives 4 and 0xG4 gives 0. Others, such as 0X41 or 0x414, are plain text. Text past the
  // sixteenth character is dropped. The explicit length 3 keeps the zero byte in the expected
  // string.
  const Case cases[] = {
      {"0x20,A,B", " AB"},
      {" 0x41 , B", "AB"},
      {"ab,c", "abc"},
      {"A, ,B", "AB"},
      {"0x20,,0x21", " !"},
      {"0X41", "0X41"},
      {"0x4G,0xG4,0x7e", std::string("\x04\x00~", 3)},
      {"0x414", "0x414"},
      {"a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q", "abcdefghijklmnop"},
      {"abcdefghijklmnopqrstu", "abcdefghijklmnop"},
      {"0xe9,\xE9", "\xE9\xE9"},
  };
  for (const Case& c : cases) {
    const std::string bytes = written(std::string("dremap4=") + c.row + "\r\n");
    ASSERT_EQ(bytes.size(), 256u);
    // Row 4 starts at 4 * 16 = 64. Codes after the given characters keep their default: " AB"
    // changes 64 to 66 and leaves 67 alone.
    const std::string expected = lower.substr(0, 64) + c.first + lower.substr(64 + c.first.size());
    EXPECT_EQ(bytes, expected) << c.row;
  }
}

TEST_F(RemapTest, EveryRowHasItsKey) {
  std::string lines;
  // Gives each row the code of its own first place, for example dremap10=0xA0. A row read under
  // the wrong key, such as dremap1 for dremap10, would show a wrong first byte.
  for (int n = 0; n < 16; ++n) lines += "dremap" + std::to_string(n) + "=0x" + "0123456789ABCDEF"[n] + "0\r\n";
  const std::string bytes = written(lines);
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(at(bytes, size_t(16 * n)), 16 * n) << n;
    // One item changes one code, so the second place of the row still has its default.
    EXPECT_EQ(at(bytes, size_t(16 * n + 1)), core::lowerCaseRemapTable()[size_t(16 * n + 1)]) << n;
  }
}

TEST_F(RemapTest, ARowWithTooManyItemsIsLoggedAndSkipped) {
  const std::string lower = bytesOf(core::lowerCaseRemapTable());
  const std::string bytes = written(
      "dremap3=0x20\r\n"
      "dremap4=a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r\r\n"  // 17 commas
      "dremap5=0x21\r\n");
  std::string expected = lower;
  // Rows 3 and 5 start at 48 and 80. Both take effect, so the bad row between them is passed over
  // without ending the reading.
  expected[48] = ' ';
  expected[80] = '!';
  EXPECT_EQ(bytes, expected);
  const std::string log = readFile(settingsPath() / "ERRLOG.DAT");
  EXPECT_NE(log.find("dremap4"), std::string::npos) << log;
  // One line in the log for the one bad row, and no message box.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(RemapTest, WrittenInPlaceFromTheFirstByte) {
  writeFile(settingsPath() / "REMAP.BIN", std::string(300, '\xEE'));
  const std::string bytes = written("");
  EXPECT_EQ(bytes.substr(0, 256), bytesOf(core::lowerCaseRemapTable()));
  // The file is 300 bytes long beforehand. The first 256 are replaced and the other 44 stay, so
  // the write does not shorten the file.
  EXPECT_EQ(bytes.substr(256), std::string(44, '\xEE'));
}

TEST_F(RemapTest, MissingSettingsFolderFails) {
  state().SettingsFolder = QString::fromStdString((tempPath() / "missing").string());
  try {
    core::writeRemapTable();
    ADD_FAILURE() << "no failure";
  } catch (const basic::BasicError& e) {
    // 76 is "Path not found" in Visual Basic.
    EXPECT_EQ(e.number(), 76);
  }
}

TEST_F(RemapTest, RemapTableFromSettingsIsText) {
  writeTibroIni("[setup]\r\ndremap0=0xe9\r\n");
  const QString table = core::remapTableFromSettings();
  ASSERT_EQ(table.size(), 256);
  // Each byte becomes the character of the same number, so 0xE9 arrives as U+00E9.
  EXPECT_EQ(table[0], QChar(0xE9));
  EXPECT_EQ(table[97], QChar(u'a'));
}

}  // namespace
