/*
 * Tests the choice of language, the lookup of texts, the splitting of lists, and the tables and
 * keyboard layouts that depend on the language. Settings pass through the shared state:
 * LanguageCode, LangFallback and AppFolder are set first, and startLanguageLibrary or initLanguage
 * then makes them effective. Because that state and the library outlive a single test, the tests
 * with their own language file restore the shipped one at the end.
 */
#include "language.h"

#include "corvanelang.h"
#include "keyboard.h"
#include "test_support.h"

#include <filesystem>

namespace fs = std::filesystem;
using basic::BasicArray;
using core::state;

namespace {

class LanguageTest : public CoreTest {};

TEST_F(LanguageTest, GetLanguageReadsTheLangKey) {
  struct Case {
    const char* ini;  // nullptr: no tibro.ini at all
    int16_t code;
  };
  // A missing file, section or value gives the default 44. Blanks around the number are ignored,
  // text after it is dropped, and 2.5 yields 2.
  const Case cases[] = {
      {nullptr, 44},
      {"[setup]\r\nx=1\r\n", 44},
      {"[language]\r\nlang=\r\n", 44},
      {"[Language]\r\nlang=33\r\n", 33},
      {"[language]\r\nlang= 351 \r\n", 351},
      {"[language]\r\nlang=2.5\r\n", 2},
      {"[language]\r\nlang=966abc\r\n", 966},
  };
  for (const Case& c : cases) {
    fs::remove(settingsPath() / "tibro.ini");
    if (c.ini) writeTibroIni(c.ini);
    // No case expects 1, so the second check proves that getLanguage stores the code as well as
    // returning it.
    state().LanguageCode = 1;
    EXPECT_EQ(LANGUAGE::getLanguage(), c.code) << (c.ini ? c.ini : "(no file)");
    EXPECT_EQ(state().LanguageCode, c.code);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LanguageTest, GetLanguageThatFailsReportsAndFallsBackTo44) {
  // 40000 doesn't fit into 16 bits, whose largest value is 32767, hence error 6, Overflow. The
  // code 33 set before must give way to 44.
  writeTibroIni("[language]\r\nlang=40000\r\n");
  state().LanguageCode = 33;
  EXPECT_EQ(LANGUAGE::getLanguage(), 44);
  EXPECT_EQ(state().LanguageCode, 44);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("LANGUAGE/getLanguage :  6\rOverflow\r")));
}

// Without tibro.ini the call returns false and creates nothing. With one it adds the missing
// section, and a negative code survives the round trip.
TEST_F(LanguageTest, SetLanguageWritesOnlyAnExistingTibroIni) {
  EXPECT_FALSE(LANGUAGE::setLanguage(33));
  EXPECT_FALSE(exists(settingsPath() / "tibro.ini"));
  writeTibroIni("[setup]\r\n");
  EXPECT_TRUE(LANGUAGE::setLanguage(-7));
  EXPECT_EQ(LANGUAGE::getLanguage(), -7);
}

// A language file of the test's own, started the way the editor starts the library.
class LanguageFileTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The gaps are deliberate: plain@ is missing from [33] but present in [49] and [44], which
    // exercises the fallback. Cancel and cancel differ only in case.
    writeFile(tempPath() / "language.ini",
              "[44]\n"
              "mid@=Before @@@ after\n"
              "plain@=Plain text\n"
              "two@=@@@ and @@@\n"
              "Cancel=Upper\n"
              "cancel=lower\n"
              "[33]\n"
              "mid@=Avant @@@ apr\xC3\xA8s\n"
              "[49]\n"
              "plain@=Nur Text\n");
    state().AppFolder = QString::fromStdString(tempPath().string());
    // Switched off here so that the test of case-sensitive keys passes only if the start of the
    // library switches it on.
    setLangCaseSens(0);
  }
  void TearDown() override {
    // Back to the shipped texts for the other tests.
    state().AppFolder = binFolder();
    // The code, the fallback and the folder must be back before the library starts again, since it
    // starts with these values.
    state().LanguageCode = 44;
    state().LangFallback = 0;
    LANGUAGE::startLanguageLibrary();
    CoreTest::TearDown();
  }
};

TEST_F(LanguageFileTest, LangStrInStrPutsTheParameterInPlace) {
  LANGUAGE::startLanguageLibrary();
  // Only the first @@@ is replaced. A text without one gets the parameter after a slash, and an
  // unknown key stands in for its own text: absent@ becomes absent@/X1.
  const std::pair<const char*, const char*> cases[] = {
      {"mid@", "Before X1 after"},
      {"plain@", "Plain text/X1"},
      {"two@", "X1 and @@@"},
      {"absent@", "absent@/X1"},
  };
  for (const auto& [key, text] : cases) {
    EXPECT_EQ(LANGUAGE::langStrInStr(QString::fromLatin1(key), QStringLiteral("X1")), QString::fromUtf8(text)) << key;
  }
  // An empty parameter still replaces the mark, which leaves the two blanks around it.
  EXPECT_EQ(LANGUAGE::langStrInStr(QStringLiteral("mid@"), QString()), QStringLiteral("Before  after"));
}

TEST_F(LanguageFileTest, StartUpMakesKeysCaseSensitive) {
  LANGUAGE::startLanguageLibrary();
  EXPECT_EQ(LANGUAGE::langStrOLE("Cancel"), QStringLiteral("Upper"));
  EXPECT_EQ(LANGUAGE::langStrOLE("cancel"), QStringLiteral("lower"));
}

// The folder's name is no text of the code page: it reaches the library as
// the file system has it.
TEST_F(LanguageFileTest, AProgramFolderOutsideTheCodePageKeepsItsTexts) {
  const fs::path folder = tempPath() / u8"\u0422\u0438\u0431\u0440\u043E";
  fs::create_directory(folder);
  fs::copy_file(tempPath() / "language.ini", folder / "language.ini");
  state().AppFolder = QString::fromStdString(folder.string());
  LANGUAGE::startLanguageLibrary();
  EXPECT_EQ(LANGUAGE::langStrOLE("Cancel"), QStringLiteral("Upper"));
}

// mid@ is found in [33] itself; plain@ is missing there and comes from the fallback [49]. Once the
// fallback is 0, the same key gives the text of [44].
TEST_F(LanguageFileTest, StartUpUsesTheLanguageAndItsFallback) {
  state().LanguageCode = 33;
  state().LangFallback = 49;
  LANGUAGE::startLanguageLibrary();
  EXPECT_EQ(LANGUAGE::langStrInStr(QStringLiteral("mid@"), QStringLiteral("X")), QStringLiteral(u"Avant X après"));
  EXPECT_EQ(LANGUAGE::langStrOLE(QStringLiteral("plain@")), QStringLiteral("Nur Text"));

  state().LangFallback = 0;
  LANGUAGE::initLanguage(33);
  EXPECT_EQ(LANGUAGE::langStrOLE(QStringLiteral("plain@")), QStringLiteral("Plain text"));
}

TEST(LanguageSplitText, SplitsIntoTheElementsFromTheLowerBound) {
  struct Case {
    const char* text;
    int32_t lower;
    std::vector<const char*> parts;  // the elements from the lower bound on
    int16_t count;
  };
  // Empty elements at the end are stored but not counted: "a,b," fills three and returns 2, while
  // the gap in "a,,b" counts, giving 3. If all are empty, the result depends on the lower bound: 1
  // for bound 0, 0 for bound 1.
  const Case cases[] = {
      {"a,,b", 0, {"a", "", "b", "stale"}, 3},
      {"a,b,", 0, {"a", "b", "", "stale"}, 2},
      {",,,", 0, {"", "", "", ""}, 1},
      {"", 0, {"", "stale", "stale", "stale"}, 1},
      {"ab,cd", 1, {"ab", "cd", "stale", "stale"}, 2},
      {",,", 1, {"", "", "", "stale"}, 0},
  };
  for (const Case& c : cases) {
    BasicArray<QString> parts(c.lower, c.lower + 3);
    // Fills all four elements beforehand, so that those splitText doesn't touch can be told from
    // those it sets to empty.
    for (int32_t i = c.lower; i <= c.lower + 3; ++i) parts(i) = QStringLiteral("stale");
    EXPECT_EQ(LANGUAGE::splitText(QString::fromLatin1(c.text), parts, u','), c.count) << c.text;
    for (size_t i = 0; i < c.parts.size(); ++i) {
      EXPECT_EQ(parts(c.lower + int32_t(i)), QString::fromLatin1(c.parts[i])) << c.text << " element " << i;
    }
  }
}

TEST(LanguageSplitText, AnElementBeyondTheUpperBoundFails) {
  // Bounds 0 to 2 hold three elements; the fourth part, d, would go to index 3 and raises error 9,
  // subscript out of range.
  BasicArray<QString> parts(0, 2);
  try {
    LANGUAGE::splitText(QStringLiteral("a,b,c,d"), parts, u',');
    ADD_FAILURE() << "no failure";
  } catch (const basic::BasicError& e) {
    EXPECT_EQ(e.number(), 9);
  }
}

// The names match by a part of them and without regard to case; "Hebre" falls one letter short.
TEST(LanguageFontNames, ArabicAndHebrewByName) {
  EXPECT_TRUE(LANGUAGE::isArabicFontName(QStringLiteral("Simplified ARABIC")));
  EXPECT_TRUE(LANGUAGE::isArabicFontName(QStringLiteral("arabtype")));
  EXPECT_FALSE(LANGUAGE::isArabicFontName(QStringLiteral("Arial")));
  EXPECT_TRUE(LANGUAGE::isHebrewFontName(QStringLiteral("David hebrew")));
  EXPECT_FALSE(LANGUAGE::isHebrewFontName(QStringLiteral("Hebre")));
}

// The two tables chain: code 966 gives identifier 1, which gives character set 178. Codes without
// an entry, such as 7 and 0, fall back to identifier 9 like 44, and identifiers without one to
// character set 0.
TEST(LanguageTables, LanguageIdentifiersAndCharacterSets) {
  const std::pair<int16_t, int16_t> ids[] = {
      {31, 19}, {33, 12}, {34, 10}, {39, 16}, {40, 24}, {45, 6},   {46, 29},
      {49, 7},  {86, 4},  {343, 3}, {351, 22}, {966, 1}, {44, 9},  {7, 9}, {0, 9}};
  for (const auto& [code, id] : ids) EXPECT_EQ(LANGUAGE::languageIdOf(code), id) << code;

  const std::pair<int16_t, int16_t> sets[] = {
      {1, 178},  {4, 136},  {5, 238},  {14, 238}, {21, 238}, {24, 238}, {26, 238}, {27, 238},
      {28, 238}, {36, 238}, {8, 161},  {13, 177}, {25, 204}, {31, 162}, {37, 186}, {38, 186},
      {39, 186}, {0, 0},    {40, 0},   {9, 0},    {255, 0}};
  for (const auto& [id, charset] : sets) EXPECT_EQ(LANGUAGE::charsetOf(id), charset) << id;
}

class KeyboardTest : public CoreTest {
 protected:
  // Puts the same language value into both halves of the layout: layout(9) is 0x04090409.
  static uint32_t layout(uint16_t id) { return (uint32_t(0x0400u | id) << 16) | (0x0400u | id); }
};

// Twelve layouts are installed. Identifier 4 is the tenth and is still found; 1 and 13 come after
// it and count as not installed, with 0 as their layout.
TEST_F(KeyboardTest, OnlyTheFirstTenLayoutsCount) {
  std::vector<uint32_t> layouts;
  for (uint16_t id : {9, 7, 12, 10, 16, 19, 24, 6, 29, 4, 1, 13}) layouts.push_back(layout(id));
  ui::setInstalledKeyboardLayouts(layouts);
  EXPECT_TRUE(LANGUAGE::keyboardInstalled(4));
  EXPECT_EQ(LANGUAGE::keyboardLayoutOf(4), layout(4));
  EXPECT_FALSE(LANGUAGE::keyboardInstalled(1));
  EXPECT_EQ(LANGUAGE::keyboardLayoutOf(1), 0u);
  EXPECT_FALSE(LANGUAGE::keyboardInstalled(13));
  EXPECT_TRUE(LANGUAGE::keyboardIs(9));
  EXPECT_FALSE(LANGUAGE::keyboardIs(7));
}

// Code 966 maps to identifier 1, whose layout is installed and becomes active. Code 33 maps to 12,
// which isn't, so the default layout replaces the one activated before.
TEST_F(KeyboardTest, ActivatesTheLanguagesLayoutElseTheDefault) {
  ui::setInstalledKeyboardLayouts({layout(9), layout(7), layout(1)});
  state().LanguageCode = 966;
  EXPECT_EQ(LANGUAGE::activateLanguageKeyboard(), 0);
  EXPECT_TRUE(LANGUAGE::keyboardIs(1));

  state().LanguageCode = 33;  // no French layout installed
  LANGUAGE::activateLanguageKeyboard();
  EXPECT_EQ(ui::activeKeyboardLayout(), ui::defaultKeyboardLayout());
  EXPECT_TRUE(LANGUAGE::keyboardIs(9));
}

}  // namespace
