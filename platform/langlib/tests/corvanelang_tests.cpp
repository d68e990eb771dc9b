/*
 * Exercises the exported functions against small language files written to a temporary folder. The
 * library behind them is one instance for the whole process, so its file, language and case
 * setting carry over from one test to the next. Tests therefore name their own file and choose a
 * language before they look anything up, while the fixture resets the case setting. Expected
 * values cover the order of lookup, parsing, character conversion, the choice of format,
 * truncation and use from several threads.
 */
#include "corvanelang.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Copies the text so that the library's allocation is freed before the caller compares anything.
std::u16string ole(const char* key) {
  char16_t* text = langStrOLE(key);
  std::u16string out(text);
  langFreeOLE(text);
  return out;
}

class LangLib : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep runs that go on at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("corvanelang-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // The case test leaves the switch off, and the library would keep it so for later tests.
    setLangCaseSens(1);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void useFile(const std::string& content) {
    fs::path path = dir_ / "language.ini";
    // The unnamed stream closes at the end of this statement, so the content is on file before the
    // library can read it.
    std::ofstream(path, std::ios::binary) << content;
    setLanguageFilename(path.c_str());
  }

  fs::path dir_;
};

// Section 49 ends its lines with CR LF to show that no CR stays in a text. [xx] ends that section,
// and the line below it belongs to no language.
const char* kThreeLanguages =
    "; test texts\n"
    "[44]\n"
    "hello=Hello\n"
    "both=English both\n"
    "only44=Only English\n"
    "[33]\n"
    "hello=Bonjour\n"
    "both=French both\n"
    "[49]\r\n"
    "hello=Hallo\r\n"
    "onlyde=Nur Deutsch\r\n"
    "both=German both\r\n"
    "[xx]\n"
    "hello=not a language\n";

TEST_F(LangLib, LooksUpCurrentThenFallbackThenEnglishThenTheKey) {
  useFile(kThreeLanguages);
  // Code 99 has no section, so hello comes from the fallback 33 if there is one and from English
  // otherwise. With fallback 0 nothing looks into 49, and onlyde gives the key.
  struct Case {
    int32_t code, fallback;
    const char* key;
    const char* text;
  } cases[] = {
      {33, 49, "hello", "Bonjour"},       {33, 49, "onlyde", "Nur Deutsch"},
      {33, 49, "only44", "Only English"}, {33, 49, "nowhere", "nowhere"},
      {33, 0, "onlyde", "onlyde"},        {49, 33, "both", "German both"},
      {99, 0, "hello", "Hello"},          {99, 33, "hello", "Bonjour"},
      {44, 0, "hello", "Hello"},
  };
  for (const Case& c : cases) {
    if (c.fallback)
      initLangFallback(c.code, c.fallback);
    else
      initLang(c.code);
    EXPECT_STREQ(langStr(c.key), c.text) << c.code << "/" << c.fallback << " " << c.key;
  }
}

TEST_F(LangLib, InitLangCountsTheTextsOfTheLanguage) {
  useFile(kThreeLanguages);
  EXPECT_EQ(initLang(44), 3);
  EXPECT_EQ(initLang(49), 3);
  // Only the chosen language is counted: 33 has two texts, whatever the fallback 44 could add.
  EXPECT_EQ(initLangFallback(33, 44), 2);
  EXPECT_EQ(initLang(1), 0);
}

TEST_F(LangLib, TextIsKeptAsWrittenExceptTheThreeEscapes) {
  useFile(
      "\xEF\xBB\xBF[44]\n"
      "escapes=a\\tb\\nc\\\\d\\x\\\n"
      "spaces=  two before, one after \n"
      "equals=a=b=c\n"
      " spaced key =kept\n"
      "empty=\n"
      "nokey line\n"
      "=no key\n"
      "   ; indented comment=not a text\n"
      "twice=first\n"
      "twice=second\n");
  initLang(44);
  // The unknown escape before x and the backslash at the end of the line both stay.
  EXPECT_STREQ(langStr("escapes"), "a\tb\nc\\d\\x\\");
  EXPECT_STREQ(langStr("spaces"), "  two before, one after ");
  EXPECT_STREQ(langStr("equals"), "a=b=c");
  EXPECT_STREQ(langStr(" spaced key "), "kept");
  EXPECT_STREQ(langStr("spaced key"), "spaced key");
  // An empty text counts as found; a missing key would have come back as the word empty.
  EXPECT_STREQ(langStr("empty"), "");
  EXPECT_STREQ(langStr("   ; indented comment"), "   ; indented comment");
  EXPECT_STREQ(langStr("twice"), "first");
  // The six are escapes, spaces, equals, the spaced key, empty and twice, which counts once.
  EXPECT_EQ(initLang(44), 6);
}

TEST_F(LangLib, CaseSwitchDecidesWhetherKeysDifferOnlyInCase) {
  useFile("[44]\nCancel=Cancel upper\ncancel=cancel lower\nSaveBeforeExit=Save first?\n");
  initLang(44);
  EXPECT_STREQ(langStr("Cancel"), "Cancel upper");
  EXPECT_STREQ(langStr("cancel"), "cancel lower");
  EXPECT_STREQ(langStr("CANCEL"), "CANCEL");
  EXPECT_STREQ(langStr("savebeforeexit"), "savebeforeexit");

  // Takes effect without a new initLang, since both key tables are filled when the file is read.
  setLangCaseSens(0);
  EXPECT_STREQ(langStr("Cancel"), "Cancel upper");
  EXPECT_STREQ(langStr("cancel"), "cancel lower");
  // No key is written this way, so the folded table answers, with the first of the two lines.
  EXPECT_STREQ(langStr("CANCEL"), "Cancel upper");
  EXPECT_STREQ(langStr("savebeforeexit"), "Save first?");
  EXPECT_EQ(ole("SAVEBEFOREEXIT"), u"Save first?");
}

TEST_F(LangLib, OleTextIsUtf16AndAnsiTextIsInTheCodePage) {
  // The literals are split because a hex escape would otherwise take the e or b that follows as a
  // further digit.
  useFile("[44]\nsize=Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80 \xE4\xB8\xAD\nbad=a\xFF" "b\n");
  initLang(44);
  EXPECT_EQ(ole("size"), u"Gr\u00F6\u00DFe \u20AC \U0001F600 \u4E2D");
  EXPECT_EQ(ole("bad"), u"a\uFFFDb");
  // A character the code page lacks becomes a single question mark, even the one that takes four
  // bytes in UTF-8.
  EXPECT_STREQ(langStr("size"), "Gr\xF6\xDF" "e \x80 ? ?");
  // A missing key comes back as given: an ANSI text.
  EXPECT_EQ(ole("caf\xE9"), u"caf\u00E9");
  EXPECT_STREQ(langStr("caf\xE9"), "caf\xE9");
}

TEST_F(LangLib, NullArgumentsDoNotCrash) {
  useFile("[44]\nhello=Hello\n");
  initLang(44);
  EXPECT_STREQ(langStr(nullptr), "");
  EXPECT_EQ(ole(nullptr), u"");
  langFreeOLE(nullptr);
  char buffer[16] = "x";
  // A null key skips the lookup and goes straight to the built-in format.
  EXPECT_EQ(langStrF(buffer, sizeof buffer, nullptr, "n=%d", 3), 3);
  EXPECT_STREQ(buffer, "n=3");
  // Null still counts as a chosen path, so the library does not go back to the file beside itself.
  setLanguageFilename(nullptr);
  EXPECT_EQ(initLang(44), 0);
}

// The language text is the format only when it takes the same arguments.
TEST_F(LangLib, FormatTextIsUsedOnlyWhenItsConversionsMatch) {
  // The last case passes the conversion check, as a width takes no argument; it is vsnprintf that
  // refuses it, and the built-in format is then run with the same arguments.
  struct Case {
    const char* text;
    const char* expected;  // with "%s has %d items" and ("box", 7)
  } cases[] = {
      {"%s a %d choses", "box a 7 choses"},
      {"[%-5s|%03d]", "[box  |007]"},
      {"%.2s: %+d", "bo: +7"},
      {"100%% of %s is %i", "100% of box is 7"},
      {"no conversions", "box has 7 items"},
      {"%s", "box has 7 items"},
      {"%s %d %d", "box has 7 items"},
      {"%d %s", "box has 7 items"},
      {"%s %ld", "box has 7 items"},
      {"%s %u", "box has 7 items"},
      {"%s %c", "box has 7 items"},
      {"%s%n %d", "box has 7 items"},
      {"%*s %d", "box has 7 items"},
      {"%s %.*d", "box has 7 items"},
      {"%1$s %2$d", "box has 7 items"},
      {"%s %y", "box has 7 items"},
      {"%m %s %d", "box has 7 items"},
      {"%s %d %", "box has 7 items"},
      {"%s %99999999999d", "box has 7 items"},
  };
  std::string file = "[44]\n";
  // One key per case, case0 onwards, lets a single file serve the whole table.
  for (size_t i = 0; i < std::size(cases); ++i)
    file += "case" + std::to_string(i) + "=" + cases[i].text + "\n";
  useFile(file);
  initLang(44);
  for (size_t i = 0; i < std::size(cases); ++i) {
    char buffer[64];
    std::string key = "case" + std::to_string(i);
    int32_t n = langStrF(buffer, sizeof buffer, key.c_str(), "%s has %d items", "box", 7);
    EXPECT_STREQ(buffer, cases[i].expected) << cases[i].text;
    EXPECT_EQ(n, static_cast<int32_t>(std::strlen(cases[i].expected))) << cases[i].text;
  }
}

TEST_F(LangLib, FormattedTextIsCutAtTheBufferSize) {
  useFile("[44]\nlong=%s and more text\n");
  initLang(44);
  char buffer[8];
  // Filled with x so that a missing terminator would show.
  std::memset(buffer, 'x', sizeof buffer);
  // The full text "abc and more text" has 17 characters; the result is the 7 that fit, not the 17
  // that vsnprintf reports.
  EXPECT_EQ(langStrF(buffer, sizeof buffer, "long", "%s", "abc"), 7);
  EXPECT_STREQ(buffer, "abc and");
  EXPECT_EQ(langStrF(buffer, 1, "long", "%s", "abc"), 0);
  EXPECT_STREQ(buffer, "");
  buffer[0] = 'x';
  // With size 0 not even the terminator may be written, so the x must survive.
  EXPECT_EQ(langStrF(buffer, 0, "long", "%s", "abc"), 0);
  EXPECT_EQ(buffer[0], 'x');
}

TEST_F(LangLib, MissingFileGivesKeysAndBuiltInFormats) {
  setLanguageFilename((dir_ / "absent.ini").c_str());
  EXPECT_EQ(initLang(44), 0);
  EXPECT_STREQ(langStr("cancel"), "cancel");
  EXPECT_EQ(ole("cancel"), u"cancel");
  char buffer[32];
  EXPECT_EQ(langStrF(buffer, sizeof buffer, "kvFileNotFound", "Not found: %s", "a.bin"), 16);
  EXPECT_STREQ(buffer, "Not found: a.bin");
}

// The name reaches the file system byte for byte, whatever the code page holds.
TEST_F(LangLib, FileNameIsTheFileSystemsBytes) {
  // The last folder name is not valid UTF-8, so any conversion on the way would miss the file.
  for (const char* folder : {"\xD0\xA2\xD0\xB8\xD0\xB1\xD1\x80\xD0\xBE", "caf\xC3\xA9", "bad\xFF\xFE"}) {
    fs::path path = dir_ / folder / "language.ini";
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "[44]\nhello=Hello\n";
    setLanguageFilename(path.c_str());
    EXPECT_EQ(initLang(44), 1) << folder;
    EXPECT_STREQ(langStr("hello"), "Hello") << folder;
  }
}

TEST_F(LangLib, NewFileNameTakesEffectWithoutANewLanguageChoice) {
  useFile("[44]\nhello=Hello\n");
  initLang(44);
  EXPECT_STREQ(langStr("hello"), "Hello");
  fs::path other = dir_ / "other.ini";
  std::ofstream(other) << "[44]\nhello=Hi\n";
  // Marks the loaded texts as stale; the next lookup reads the new file and keeps language 44.
  setLanguageFilename(other.c_str());
  EXPECT_STREQ(langStr("hello"), "Hi");
}

TEST_F(LangLib, LookupsFromThreadsWhileTheLanguageSwitches) {
  useFile("[44]\nhello=Hello\n[33]\nhello=Bonjour\n");
  initLang(44);
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t)
    readers.emplace_back([&] {
      while (!stop) {
        // Copied at once, because the returned buffer is reused by this thread's next langStr.
        std::string text = langStr("hello");
        char buffer[32];
        langStrF(buffer, sizeof buffer, "hello", "Hello");
        // The language may switch between the two lookups, so each result is checked by itself and
        // they need not agree.
        if ((text != "Hello" && text != "Bonjour") ||
            (std::string(buffer) != "Hello" && std::string(buffer) != "Bonjour"))
          ++wrong;
      }
    });
  for (int i = 0; i < 200; ++i) initLang(i % 2 ? 33 : 44);
  // Must come before the joins, since the readers loop until they see it.
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
