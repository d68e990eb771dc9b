/*
 * Checks how the Pantone table is loaded: from Pantone.dat in the settings folder if that file
 * reads whole, otherwise from the 20 built-in entries. A refused file is never used in part; the
 * message then names the first line at fault. Names, order and colours are compared, the colours
 * with red in the low byte.
 */
#include "pantone.h"

#include "language.h"
#include "test_support.h"

#include <set>

namespace ct = colourtools;

namespace {

class Pantone : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
  }
  // The loader fills message_ through its second argument, so a test reads it after the call.
  ct::PantoneTable load() { return ct::loadPantoneTable(settingsPath(), message_); }
  QString message_;
};

TEST_F(Pantone, TheShippedTableHoldsTheKnownEntriesInOrder) {
  const ct::PantoneTable t = load();
  EXPECT_TRUE(message_.isEmpty());
  // Must hold before the loop below, which uses the table's size to index the 20 names.
  ASSERT_EQ(t.size(), 20u);
  // The order is that of text, not of numbers: 1205 stands before 185, and 3282 before 547.
  const char* order[] = {"100", "116", "116 2X", "1205", "1788", "1788 2X", "185", "286", "303", "307",
                         "327", "3282", "547", "5875", "600", "641", "732", "801", "801 2X", "814 2X"};
  for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].Name, QString::fromLatin1(order[i])) << i;
  EXPECT_EQ(t.front().Colour, 0x007CEDF4);
  EXPECT_EQ(t.back().Colour, 0x00AF3F70);
  EXPECT_EQ(t[5].Colour, 0x000021D6);  // 1788 2X
  auto colour = [&t](const char* name) {
    for (const ct::PantoneEntry& e : t)
      if (e.Name == QLatin1String(name)) return e.Colour;
    // No entry can have this value, since a colour uses the low 24 bits.
    return -1;
  };
  EXPECT_EQ(colour("303"), 0x00543F00);
  EXPECT_EQ(colour("547"), 0x00543F00);
  EXPECT_EQ(colour("307"), colour("641"));
  EXPECT_EQ(colour("327"), colour("3282"));
  // A set keeps each colour once. 303 and 547, 307 and 641, 327 and 3282 share theirs, so 20
  // entries leave 17.
  std::set<int32_t> distinct;
  for (const ct::PantoneEntry& e : t) {
    distinct.insert(e.Colour);
    EXPECT_NE(e.Colour, 0);
    EXPECT_NE(e.Colour, 0xFFFFFF);
  }
  EXPECT_EQ(distinct.size(), 17u);  // the three shared pairs
}

TEST_F(Pantone, AFileInTheSettingsFolderReplacesTheTable) {
  // The full list of names, with test colours.
  std::filesystem::copy_file(PANTONE_FIXTURE, settingsPath() / "PANTONE.DAT");
  const ct::PantoneTable t = load();
  EXPECT_TRUE(message_.isEmpty()) << message_.toStdString();
  ASSERT_EQ(t.size(), 940u);
  EXPECT_EQ(t[22].Name, QStringLiteral("1205"));
  EXPECT_EQ(t[939].Name, QStringLiteral("814 2X"));
  EXPECT_EQ(t[1].Colour, 0x00000D07);  // "#070D00" held as &H00BBGGRR

  // Both kinds of line end are accepted, blanks around a name are cut off, and the hex digits may
  // be small letters.
  writeFile(settingsPath() / "PANTONE.DAT", "100,#FF0000\n 200 ,#00ff00\r\n");
  const ct::PantoneTable two = load();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].Colour, 0x0000FF);
  EXPECT_EQ(two[1].Name, QStringLiteral("200"));
}

TEST_F(Pantone, AFileThatDoesNotReadWholeIsRefused) {
  const std::pair<std::string, int> cases[] = {
      {"100,#FF0000\r\n101,FF0000\r\n", 2},
      {"100,#FF0000\r\n100,#00FF00\r\n", 2},   // a name twice
      {"100,#FF0000\r\n ,#00FF00\r\n", 2},     // a blank name
      {"100,#FF00\r\n", 1},
      {"100,#FF00GG\r\n", 1},
      {"100\r\n", 1},
      {"", 1},
  };
  for (const auto& [bytes, line] : cases) {
    SCOPED_TRACE(bytes);
    writeFile(settingsPath() / "Pantone.dat", bytes);
    const ct::PantoneTable t = load();
    EXPECT_EQ(t.size(), 20u);  // the shipped table
    EXPECT_EQ(message_, QStringLiteral("Pantone.dat cannot be read: line %1 is not a name and a colour #RRGGBB "
                                       "(or repeats a name). The built-in table is used.")
                            .arg(line));
  }
  std::string many;
  // Runs up to and including the limit, which makes one line too many: 0 to 5000 are 5001 lines.
  // The names all differ, so the count alone is what gets the file refused.
  for (int i = 0; i <= ct::kMaxPantoneEntries; ++i) many += std::to_string(i) + ",#010203\r\n";
  writeFile(settingsPath() / "Pantone.dat", many);
  EXPECT_EQ(load().size(), 20u);
  EXPECT_TRUE(message_.contains(QStringLiteral("line 5001 ")));
}

}  // namespace
