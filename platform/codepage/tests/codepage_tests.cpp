/*
 * Checks how bytes of an ANSI code page and Unicode text turn into each other, for single-byte
 * tables, double-byte code pages, UTF-8 and several threads at once. The code page is state of the
 * whole process, so the cases that change it run in a fixture that puts 1252 back afterwards. The
 * environment variable counts only at first use, so it is tried in child processes.
 */
#include "codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

class Codepage : public ::testing::Test {
 protected:
  // Runs even when a test body stops at a failed ASSERT, so a code page set halfway through does
  // not leak into the next test.
  void TearDown() override { ASSERT_TRUE(codepage::setAnsiCodePage(1252)); }
};

// Bytes 00 to FF in order, so an index equals its byte value. The string carries its length, which
// keeps the zero byte at the front.
std::string allBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
  return s;
}

// Run first or alone, this takes the code page from the environment, so the variable must not
// choose another one there.
TEST_F(Codepage, DefaultIs1252) { EXPECT_EQ(codepage::ansiCodePage(), 1252); }

TEST(CodepageEnvironment, VariableChoosesCodePageAtFirstUse) {
  // The threadsafe style starts the test program anew for the child. A plain fork would inherit a
  // code page that an earlier test had already fixed, and the variable would go unread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fresh process, so the variable is read at its first use.
  EXPECT_EXIT(
      {
        setenv("CORVANE_ANSI_CODEPAGE", "1250", 1);
        bool ok = codepage::ansiCodePage() == 1250 && codepage::toUnicode("\x8A") == u"\u0160";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // A value that is no number leaves the default. The child reports through its exit code, because
  // a failed EXPECT inside it would not count in the parent.
  EXPECT_EXIT(
      {
        setenv("CORVANE_ANSI_CODEPAGE", "nonsense", 1);
        std::exit(codepage::ansiCodePage() == 1252 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Codepage, Bytes1252ToUnicode) {
  struct Case {
    unsigned char byte;
    char16_t unit;
  };
  const Case cases[] = {
      {0x41, u'A'},      {0x80, u'\u20AC'}, {0x9F, u'\u0178'}, {0xE9, u'\u00E9'},
      {0x00, u'\0'},     {0xFF, u'\u00FF'},
      // Undefined in 1252: passed through as U+00xx, as Windows does.
      {0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'},
      {0x9D, u'\u009D'},
  };
  for (const Case& c : cases) {
    // Built by count, not from a C string, so that byte 00 gives a string of length one instead of
    // an empty one.
    std::string in(1, static_cast<char>(c.byte));
    EXPECT_EQ(codepage::toUnicode(in), std::u16string(1, c.unit)) << int(c.byte);
  }
}

TEST_F(Codepage, EveryByteRoundTripsInSingleByteCodePages) {
  for (int cp : {1250, 1251, 1252, 1253, 1255, 1256, 874}) {
    ASSERT_TRUE(codepage::setAnsiCodePage(cp)) << cp;
    EXPECT_EQ(codepage::ansiCodePage(), cp);
    // Some of these code pages leave bytes undefined. The way back proves that such bytes get
    // characters of their own: if two bytes shared one, one of the two would return as the other.
    std::u16string text = codepage::toUnicode(allBytes());
    ASSERT_EQ(text.size(), 256u) << cp;
    EXPECT_EQ(codepage::fromUnicode(text), allBytes()) << cp;
  }
}

TEST_F(Codepage, SingleByteCodePagesDiffer) {
  ASSERT_TRUE(codepage::setAnsiCodePage(1256));
  EXPECT_EQ(codepage::toUnicode("\xC7"), u"\u0627");  // Arabic alef
  EXPECT_EQ(codepage::fromUnicode(u"\u0627"), "\xC7");
  // The same letter is tried again after the switch, which shows that conversion follows the code
  // page set last.
  ASSERT_TRUE(codepage::setAnsiCodePage(1250));
  EXPECT_EQ(codepage::fromUnicode(u"\u0627"), "?");
}

// Seven UTF-16 units give six bytes: U+0100 has no place in 1252, the euro sign is byte 80, and
// the two units of the emoji make a single '?'.
TEST_F(Codepage, UnmappableCharactersBecomeQuestionMarks) {
  // A surrogate pair is one character, a lone surrogate one more.
  EXPECT_EQ(codepage::fromUnicode(u"a\u0100\u20AC\U0001F600b\xD800"), "a?\x80?b?");
}

TEST_F(Codepage, ExactConversionRefusesWhatTheCodePageCannotHold) {
  struct Case {
    int codePage;
    std::u16string text;
    std::optional<std::string> bytes;
  };
  // An empty text is held whole, so it gives an empty string, not nullopt. One character that does
  // not fit refuses the entire text, as with "ok " before the emoji.
  const Case cases[] = {
      {1252, u"caf\u00E9 \u20AC?", "caf\xE9 \x80?"},  // a '?' of the text itself is no loss
      {1252, u"", ""},
      {1252, u"\u0081", "\x81"},                     // undefined, passed through both ways
      {1252, u"\u0422\u0438\u0431\u0440\u043E", std::nullopt},
      {1252, u"ok \U0001F600", std::nullopt},
      {1252, u"\xD800", std::nullopt},
      {1251, u"\u0422\u0438\u0431\u0440\u043E", "\xD2\xE8\xE1\xF0\xEE"},
      {936, u"A\u4E2D\u6587", "A\xD6\xD0\xCE\xC4"},
      {936, u"\u0627", std::nullopt},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(codepage::setAnsiCodePage(c.codePage)) << c.codePage;
    EXPECT_EQ(codepage::fromUnicodeExact(c.text), c.bytes)
        << c.codePage << " " << codepage::utf16ToUtf8(c.text);
  }
}

TEST_F(Codepage, UnknownCodePageIsRefusedAndKeepsTheCurrentOne) {
  // Starts from 1250, not the default, so that a refusal which fell back to 1252 would show.
  ASSERT_TRUE(codepage::setAnsiCodePage(1250));
  EXPECT_FALSE(codepage::setAnsiCodePage(12345));
  EXPECT_FALSE(codepage::setAnsiCodePage(-1));
  EXPECT_EQ(codepage::ansiCodePage(), 1250);
}

TEST_F(Codepage, MultiByteCodePages) {
  struct Case {
    int codePage;
    std::string bytes;
    std::u16string text;
  };
  // The 936 row mixes widths: 41 is one byte for one unit, then two pairs follow, so five bytes
  // make three units.
  const Case cases[] = {
      {936, "A\xD6\xD0\xCE\xC4", u"A\u4E2D\u6587"},
      {950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
      {932, "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
      {949, "\xC7\xD1", u"\uD55C"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(codepage::setAnsiCodePage(c.codePage)) << c.codePage;
    EXPECT_EQ(codepage::toUnicode(c.bytes), c.text) << c.codePage;
    EXPECT_EQ(codepage::fromUnicode(c.text), c.bytes) << c.codePage;
  }
}

TEST_F(Codepage, MultiByteInvalidInputIsReplacedAndConversionGoesOn) {
  ASSERT_TRUE(codepage::setAnsiCodePage(936));
  // A lead byte followed by a byte that cannot trail it, and one cut off at the end.
  EXPECT_EQ(codepage::toUnicode("\xD6\x20x\xD6\xD0\xD6"), u"? x\u4E2D?");
  // The Arabic letter, the surrogate pair and the lone surrogate cost one '?' each, and the
  // letters around them survive.
  EXPECT_EQ(codepage::fromUnicode(u"x\u0627\U0001F600y\xDC00"), "x??y?");
}

TEST_F(Codepage, Utf8Conversions) {
  // Goes through Unicode: E9 is U+00E9, which is C3 A9 in UTF-8, and 80 is U+20AC, which is E2 82
  // AC.
  EXPECT_EQ(codepage::ansiToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(codepage::utf8ToAnsi("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80");
  // Malformed UTF-8 (a cut sequence, an overlong form, a stray continuation).
  EXPECT_EQ(codepage::utf8ToAnsi("\xC3(\xC0\xAF\x80z"), "?(???z");
  ASSERT_TRUE(codepage::setAnsiCodePage(936));
  EXPECT_EQ(codepage::utf8ToAnsi("\xE4\xB8\xAD"), "\xD6\xD0");
  EXPECT_EQ(codepage::ansiToUtf8("\xD6\xD0"), "\xE4\xB8\xAD");
}

TEST(CodepageUtf, Utf8AndUtf16) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"a\xC3\xA9\xE2\x82\xAC", u"a\u00E9\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codepage::utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(codepage::utf16ToUtf8(c.utf16), c.utf8);
  }
  // Ill-formed: a surrogate coded in UTF-8, a cut 4-byte sequence, lone surrogates.
  EXPECT_EQ(codepage::utf8ToUtf16("\xED\xA0\x80x"), u"\uFFFD\uFFFD\uFFFDx");
  // Each byte of a broken sequence gets its own U+FFFD, even where the bytes are a good beginning:
  // three bytes in, three marks out.
  EXPECT_EQ(codepage::utf8ToUtf16("\xF0\x9F\x98"), u"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(codepage::utf16ToUtf8(std::u16string{0xDC00, u'x', 0xD800}),
            "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST_F(Codepage, ConcurrentConversionsAgree) {
  // Set before the threads start and left alone while they run, so they all convert with the same
  // code page.
  ASSERT_TRUE(codepage::setAnsiCodePage(936));
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += "\xD6\xD0\xCE\xC4 ";
  const std::u16string expected = codepage::toUnicode(bytes);
  std::vector<std::thread> threads;
  // Each thread writes only its own element, so no lock is needed, and the counts are read after
  // the joins.
  std::vector<int> good(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i)
        good[t] += codepage::toUnicode(bytes) == expected && codepage::fromUnicode(expected) == bytes;
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(good[t], 20) << t;
}

}  // namespace

namespace {

TEST_F(Codepage, NamedCodePageDecodesWhateverTheAnsiOneIs) {
  // Big5 A4 40 is U+4E00 and A4 41 U+4E59, while the ANSI code page stays 1252.
  ASSERT_EQ(codepage::ansiCodePage(), 1252);
  // The second byte of each pair, 40 or 41, is '@' or 'A' in ASCII. Decoding with 1252 would give
  // four units instead of two.
  EXPECT_EQ(codepage::toUnicode(950, "\xA4\x40\xA4\x41"), std::u16string(u"\u4E00\u4E59"));
  EXPECT_EQ(codepage::toUnicode(1252, "\x80"), std::u16string(u"\u20AC"));
  // Even a plain ASCII letter gives nullopt here: the code page is judged, not the bytes.
  EXPECT_EQ(codepage::toUnicode(99999, "A"), std::nullopt);
  EXPECT_EQ(codepage::ansiCodePage(), 1252);
}

}  // namespace
