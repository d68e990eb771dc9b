// The advert conversion: the file and messages it makes, the escapes by
// sign type and settings, the line splits, the message count, embedded
// graphics, and what a failure leaves behind.
#include "advert_fixture.h"

#include "plainascii_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using adverts::TextConversion;

// Makes a string with one byte for each code. An accented letter typed in a literal could become
// two UTF-8 bytes, so codes above 127 such as 0xE9 are given as numbers, and the cast keeps the
// byte whether char is signed or not.
std::string ansi(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

// Runs the conversion alone, without files or a project. The last argument leaves the graphic
// lookup empty, so the tests of embedded graphics go through the Convert fixture instead.
TextConversion text(const std::string& source, int16_t type = adverts::UpperCase, bool upperEscapes = false,
                    const std::string& extras = {}) {
  adverts::AdvertSettings s;
  s.signType = type;
  s.upperCaseEscapes = upperEscapes;
  s.extraControls = extras;
  return adverts::convertAdvertText(source, s, {});
}

// A failure is reported here without ending the test, and a conversion that made no message gives
// an empty string, so the caller's comparison still runs.
std::string firstMessage(const std::string& source, int16_t type = adverts::UpperCase, bool upperEscapes = false,
                         const std::string& extras = {}) {
  const TextConversion c = text(source, type, upperEscapes, extras);
  EXPECT_EQ(c.failure, TextConversion::Failure::None);
  return c.messages.empty() ? std::string() : c.messages[0];
}

// Sets apart the tests that need the data folder, the project state and the recorded message
// boxes; the ConvertText tests need none of these.
class Convert : public AdvertTest {};

// An empty source still counts as a success: the project is marked modified and the two-digit
// codes are filled, though no message goes with them.
TEST_F(Convert, EmptySourceGivesTheEndByteAlone) {
  writeSource("");
  ASSERT_TRUE(convert(adverts::UpperCase));
  EXPECT_EQ(output(), std::string(1, '\0'));
  EXPECT_TRUE(core::state().Modified);
  for (int i = 1; i <= 99; ++i) EXPECT_TRUE(adverts::advertState().AdvertMessages(i).isEmpty());
  EXPECT_EQ(adverts::advertState().AdvertCodes(7), QStringLiteral("07"));
}

TEST_F(Convert, SourceLinesRunOnWithABlankAndTheStarEndsTheMessage) {
  writeSource("HELLO\r\nWORLD\\*\r\n");
  ASSERT_TRUE(convert(adverts::UpperLower));
  // The length 12 counts the 11 characters of the text and the separator 0x19; the end byte 0x00
  // is added after it.
  EXPECT_EQ(output(), std::string("HELLO WORLD\x19", 12) + '\0');
  EXPECT_EQ(adverts::advertState().AdvertMessages(1), QStringLiteral("HELLO WORLD"));
}

// THREE has no closing \* and still counts: the end of the source closes it, and its separator is
// written like the others.
TEST_F(Convert, SuccessIsToldWithTheFileAndTheCount) {
  writeSource("ONE\\*\nTWO\\*\nTHREE\n");
  adverts::ConvertOptions o;
  o.signType = adverts::UpperCase;
  o.showMessage = true;
  ASSERT_TRUE(adverts::convertAdvertFile(o));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("The file %1 was created\nwith 3 messages.")
                                .arg(QString::fromStdString((dataPath() / "ADUTAK.BIN").string())));
  // The last message is trimmed; the ones before keep their run-on blank.
  EXPECT_EQ(output(), std::string("ONE\x19TWO\x19THREE\x19", 14) + '\0');
}

// The last source has an empty line between A and B, yet one blank results, not two.
TEST(ConvertText, LinesEndAtCrCrLfOrLf) {
  for (const char* source : {"A\rB\\*", "A\r\nB\\*", "A\nB\\*", "A\n\r\nB\\*"}) {
    const TextConversion c = text(source);
    EXPECT_EQ(c.file, std::string("A B\x19", 4) + '\0') << source;
  }
}

// One code can become several characters: 0xBD gives "1/2" and 0xC6 gives "AE". The underscore
// becomes a hyphen in the upper-case type, while the ANSI type passes 0xE9 through unchanged.
TEST(ConvertText, TransliterationBySignType) {
  EXPECT_EQ(firstMessage(ansi({'C', 'a', 'f', 0xE9, ' ', 0xBD}), adverts::UpperCase), "CAFE 1/2");
  EXPECT_EQ(firstMessage("a_b", adverts::UpperCase), "A-B");
  EXPECT_EQ(firstMessage(ansi({0xC6, 'r', 0xF8}), adverts::UpperCase), "AERO");
  EXPECT_EQ(firstMessage(ansi({'C', 'a', 'f', 0xE9}), adverts::UpperLower), "Cafe");
  EXPECT_EQ(firstMessage(ansi({'C', 'a', 'f', 0xE9}), adverts::Ansi), ansi({'C', 'a', 'f', 0xE9}));
}

// The x and y around the code keep a replacement that is a blank, as for code 128, from being
// trimmed off the end of the message. Code 123 is at index 0 of the table and code 255 at index
// 132.
TEST(ConvertText, EveryTableCodeByType) {
  for (int code = 123; code <= 255; ++code) {
    const std::string plain = kPlainAscii[code - 123];
    std::string upper = plain;
    // toupper is undefined for negative values other than EOF, which a signed char could give,
    // hence the inner cast.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (upper == "^") upper = "<";  // 136, the circumflex accent
    const std::string source = ansi({'x', code, 'y'});
    EXPECT_EQ(firstMessage(source, adverts::UpperLower), "x" + plain + "y") << code;
    EXPECT_EQ(firstMessage(source, adverts::UpperCase), "X" + upper + "Y") << code;
  }
}

// In the first row the source is a, backslash, B, c. The types that keep escapes write the control
// letter in lower case after its backslash. The upper-case type drops the backslash, and the
// lower-case letter among capitals marks the control, hence "AbC". With upperEscapes a capital is
// dropped unless the extras list it, as \% is in either setting.
TEST(ConvertText, EscapesBySignTypeAndSettings) {
  struct Case {
    const char* source;
    int16_t type;
    bool upperEscapes;
    const char* extras;
    const char* message;
  } cases[] = {
      {"a\\Bc", adverts::Ansi, false, "", "a\\bc"},
      {"a\\Bc", adverts::UpperLower, false, "", "a\\bc"},
      {"a\\Bc", adverts::UpperCase, false, "", "AbC"},
      {"a\\Bc", adverts::UpperLower, true, "", "ac"},
      {"a\\Bc", adverts::UpperLower, true, "B", "a\\Bc"},
      {"a\\%c", adverts::UpperLower, false, "", "ac"},
      {"a\\%c", adverts::UpperLower, false, "%", "a\\%c"},
      {"a\\%c", adverts::UpperCase, false, "%", "A%C"},
      {"a\\\\c", adverts::UpperLower, false, "", "a\\\\c"},
      {"a\\\\c", adverts::UpperCase, false, "", "A\\C"},
      {"a\\7c", adverts::Ansi, false, "", "a\\7c"},
      {"ab \\#comment", adverts::Ansi, false, "", "ab"},
      // Codes below 32 are dropped between the backslash and its character.
      {"a\\\tBc", adverts::UpperLower, false, "", "a\\bc"},
      // Type 2 is upper-cased before the escapes are read: no graphic.
      {"\\g1.1g", adverts::UpperCase, false, "", "g1.1G"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstMessage(c.source, c.type, c.upperEscapes, c.extras), c.message)
        << c.source << " type " << c.type << " upper " << c.upperEscapes << " extras " << c.extras;
  }
}

TEST(ConvertText, LongMessagesSplitNearSixHundredCharacters) {
  // Two source lines of 400 characters: the second starts a new line.
  const std::string four(399, 'x');
  // 399 letters and the run-on blank make 400, and another 399 would take the line past 600, so
  // the break comes after the blank, which stays.
  std::string m = firstMessage(four + "\n" + four + "\n");
  EXPECT_EQ(m, std::string(399, 'X') + " \n" + std::string(399, 'X'));

  // Within one long line: a blank past 450 breaks when the rest would pass 598.
  std::string words;
  while (words.size() < 1400) words += "abcdefghi ";
  m = firstMessage(words, adverts::UpperLower);
  size_t start = 0;
  int lines = 0;
  // The condition lets start equal the size, so an empty line after a final line feed would be
  // counted and measured too. The loop normally leaves through the break at the last line.
  while (start <= m.size()) {
    size_t end = m.find('\n', start);
    const size_t len = (end == std::string::npos ? m.size() : end) - start;
    EXPECT_LE(len, 600u);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // 1400 characters cannot fit in two lines of 600, so three is the least possible and shows that
  // no line was broken far too early.
  EXPECT_EQ(lines, 3);

  // A line that would pass 600 starts a new one, unless "\s" is in force:
  // then only the 599th character breaks it.
  const std::string three(300, 'x');
  // find counts from 0: the 300 letters and the run-on blank lie before the break at index 301. In
  // the next check the break at index 599 falls inside the second source line.
  EXPECT_EQ(firstMessage(three + "\n" + four + "\n", adverts::UpperLower).find('\n'), 301u);
  EXPECT_EQ(firstMessage("\\s" + three + "\n" + four + "\n", adverts::UpperLower).find('\n'), 599u);
}

TEST(ConvertText, NinetyNineClosedMessagesFitAndAHundredthFailsAtItsLine) {
  std::string source;
  for (int i = 1; i <= 99; ++i) source += "M" + std::to_string(i) + "\\*\r\n";
  TextConversion c = text(source);
  ASSERT_EQ(c.failure, TextConversion::Failure::None);
  EXPECT_EQ(c.count, 99);
  EXPECT_EQ(std::count(c.file.begin(), c.file.end(), '\x19'), 99);
  EXPECT_EQ(c.messages[98], "M99");

  // Blank lines and blanks after the 99th start nothing.
  c = text(source + "   \r\n \\#note\r\n");
  EXPECT_EQ(c.failure, TextConversion::Failure::None);

  c = text(source + "\r\nONE MORE\r\n");
  EXPECT_EQ(c.failure, TextConversion::Failure::MessageCount);
  EXPECT_EQ(c.failureLine, 101);
}

TEST(ConvertText, EmptyMessagesUseNoNumber) {
  const TextConversion c = text("\\*\n  \\*\nA\\*\n\\*\nB");
  // The literal is in two parts because B is a hex digit: "\x19B" would be read as a single
  // escape.
  EXPECT_EQ(c.file, std::string("A\x19" "B\x19", 4) + '\0');
  EXPECT_EQ(c.count, 2);
}

// A leftover ~TAK.BIN must neither stop the run nor survive it, and ADUTAK.BIN keeps its old bytes
// when the conversion fails.
TEST_F(Convert, HundredthMessageKeepsTheOldFileAndLeavesNoTemporary) {
  writeFile(dataPath() / "ADUTAK.BIN", "old");
  writeFile(dataPath() / "~TAK.BIN", "left by a run that broke off");
  std::string source;
  for (int i = 1; i <= 100; ++i) source += "M\\*\r\n";
  writeSource(source);
  EXPECT_FALSE(convert(adverts::UpperCase));
  EXPECT_EQ(output(), "old");
  EXPECT_FALSE(exists(dataPath() / "~TAK.BIN"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Error in Conversion"));
  EXPECT_EQ(boxes_[0].text, QStringLiteral("The maximum number of messages (99) was exceeded at line 100."));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Exclamation);
  // The messages converted before the failure reach the shared state all the same, though no new
  // file is made from them.
  EXPECT_EQ(adverts::advertState().AdvertMessages(99), QStringLiteral("M"));
}

// The entry inside keeps the folder from being empty, so it cannot be replaced or simply removed
// as a file could. The box names the output, not the temporary.
TEST_F(Convert, AnOutputThatCannotBeReplacedFailsAndTheTemporaryGoes) {
  // A folder in the output's place: the rename over it fails.
  std::filesystem::create_directories(dataPath() / "ADUTAK.BIN" / "inside");
  writeSource("HELLO\\*");
  EXPECT_FALSE(convert(adverts::UpperCase));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Error"));
  EXPECT_TRUE(boxes_[0].text.endsWith(QStringLiteral("ADUTAK.BIN"))) << boxes_[0].text.toStdString();
  EXPECT_FALSE(exists(dataPath() / "~TAK.BIN"));
  EXPECT_TRUE(exists(dataPath() / "ADUTAK.BIN" / "inside"));
}

// The fixture sets AdvertPath but makes no file, so the source is missing from the start.
TEST_F(Convert, MissingSourceShowsTheFailureAndWritesNothing) {
  EXPECT_FALSE(convert(adverts::UpperCase));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Error"));
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("File not found"))) << boxes_[0].text.toStdString();
  EXPECT_FALSE(exists(dataPath() / "ADUTAK.BIN"));
}

// The project asks for ADVERT.TXT and finds advert.txt, and the output goes into the existing
// adutak.bin. The last check needs a file system that tells case apart; elsewhere both names would
// reach the same file.
TEST_F(Convert, SourceAndOutputAreFoundRegardlessOfCase) {
  writeFile(dataPath() / "advert.txt", "LOWER\\*");
  writeFile(dataPath() / "adutak.bin", "old");
  ASSERT_TRUE(convert(adverts::UpperCase));
  EXPECT_EQ(readFile(dataPath() / "adutak.bin"), std::string("LOWER\x19", 6) + '\0');
  EXPECT_FALSE(exists(dataPath() / "ADUTAK.BIN"));
}

// Sign 0 is eight dots high, so each column takes one byte, two hex digits: 0x81, 0x00 and 0x7E
// give 81007E. The entry is saved under id type 1 while the conversion begins in type 2, so it
// must find the entry all the same and leave the mode at 2.
TEST_F(Convert, EmbeddedGraphicCarriesThePageColumns) {
  writeInfoPage(QStringLiteral("12"), 0, 3, {0x81, 0x00, 0x7E});
  core::setIdType(2);
  writeSource("SEE \\g12.3g HERE\\*");
  ASSERT_TRUE(convert(adverts::UpperLower, 0));
  EXPECT_EQ(output(), std::string("SEE \\g81007Eg HERE\x19", 19) + '\0');
  EXPECT_EQ(core::state().IdMode, 2);
}

// Twelve dots need two bytes a column, low byte first: 0x0F01 gives 010F and 0x0800 gives 0008.
TEST_F(Convert, EmbeddedGraphicOnATallerSignTakesTwoBytesAColumn) {
  writeInfoPage(QStringLiteral("05"), 1, 1, {0x0F01, 0x0800});
  writeSource("\\g105.1g");
  ASSERT_TRUE(convert(adverts::Ansi, 1));
  // Entry 105 is the code of its last two digits.
  EXPECT_EQ(output(), std::string("\\g010F0008g\x19", 12) + '\0');
}

TEST_F(Convert, GraphicFailuresNameTheReferenceAndTheLine) {
  writeInfoPage(QStringLiteral("12"), 0, 3, {0x81});
  writeFile(dataPath() / "ADUTAK.BIN", "old");
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"A\n\\g12.4g", "Invalid embedded graphic 12.4 at line 2."},   // a blank page
      {"\\g13.1g", "Invalid embedded graphic 13.1 at line 1."},      // no such entry
      {"\\g12.17g", "Invalid embedded graphic 12.17 at line 1."},    // past the last page
      {"\\g1g", "Invalid embedded graphic ??? at line 1."},
      {"\\g1gxxxx", "Invalid embedded graphic ??? at line 1."},
      {"\\g123g", "Invalid embedded graphic ??? at line 1."},
  };
  // A type other than 1, under which the entry was saved, shows that a failed lookup leaves the
  // mode as it found it too.
  core::setIdType(0);
  for (const Case& c : cases) {
    boxes_.clear();
    writeSource(c.source);
    EXPECT_FALSE(convert(adverts::UpperLower, 0)) << c.source;
    ASSERT_EQ(boxes_.size(), 1u) << c.source;
    EXPECT_EQ(boxes_[0].text, QString::fromLatin1(c.message)) << c.source;
    EXPECT_EQ(output(), "old");
    EXPECT_FALSE(exists(dataPath() / "~TAK.BIN"));
    EXPECT_EQ(core::state().IdMode, 0);
  }
}

// Works on the route model in memory, so no file is needed. 0xABC gives BC0A, low byte first. With
// true the result ends at the last column in use, here the second; with false it covers all 20
// columns, 80 digits. A blank page gives an empty text either way, not a row of zeros.
TEST_F(Convert, PageToHexColumnsUsedOrWholeWidth) {
  core::routeModel().PageBitmaps(1, 1, 2, 0) = 0xABC;
  core::routeModel().PageBitmaps(2, 1, 2, 0) = 0x001;
  EXPECT_EQ(adverts::pageToHexColumns(1, 2, true), QStringLiteral("BC0A0100"));
  EXPECT_EQ(adverts::pageToHexColumns(1, 2, false).size(), 20 * 4);
  EXPECT_TRUE(adverts::pageToHexColumns(1, 3, true).isEmpty());
  EXPECT_TRUE(adverts::pageToHexColumns(1, 3, false).isEmpty());
}

}  // namespace
