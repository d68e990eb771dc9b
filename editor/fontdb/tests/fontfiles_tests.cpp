/*
 * Writes font files into the test folder, imports them into a fresh font database through
 * getOldFont or importFontFile, and checks the rows, the working copy and the message boxes that
 * result. Good text files are exported again and compared byte for byte, then read back under a
 * second name so that the rows of both fonts can be compared. Names come from the fixture's answer
 * queue; with nothing queued the proposed name is accepted, which is how a font gets its file's
 * base name. Two plain tests call the parser and the bit and digit helpers without a database.
 */
#include "fontdb_fixture.h"
#include "fontfiles.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using fontdb::fontState;
using fontdb::ParsedFont;

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// A text font file of a single-byte kind (0 to 2) as the export writes it:
// height 8, width 4, inter 1; the characters `glyphs` (code, column words)
// over blank ones, each as wide as its last column with a dot.
std::string singleByteFile(int kind, const std::vector<std::pair<int, std::vector<int64_t>>>& glyphs,
                           int spaceWidth = 2) {
  // The counts run from code 32 to the last code of the kind: 63 ends at 94, 91 at 122 and 224 at
  // 255. A glyph's code must lie in that range, because it is used unchecked as an index after 32
  // is taken off.
  const std::size_t count = kind == 0 ? 63 : kind == 1 ? 91 : 224;
  std::vector<std::vector<int64_t>> cols(count, std::vector<int64_t>(4, 0));
  std::vector<int> widths(count, 0);
  // Slot 0 is the space. It has no dots to measure, so its width is given here; a glyph passed for
  // code 32 would replace it.
  widths[0] = spaceWidth;
  for (const auto& [code, words] : glyphs) {
    cols[std::size_t(code - 32)] = words;
    int w = 0;
    // The width is the last non-zero column counted from 1, so blank columns in between count:
    // {-1, 1, 0, 7} gives 4 and {0, 0, 255, 0} gives 3.
    for (std::size_t i = 0; i < words.size(); ++i)
      if (words[i]) w = int(i) + 1;
    widths[std::size_t(code - 32)] = w;
  }
  // The order is kind, height, width, a fourth value, then inter. Separators matter as well: each
  // later number is followed by a blank, even before the line end, because exports are compared
  // with this text byte for byte.
  std::string s = std::to_string(kind) + " 8 4 0 1\r\n";
  for (int w : widths) s += std::to_string(w) + " ";
  s += "\r\n";
  for (const auto& c : cols) {
    for (int64_t v : c) s += std::to_string(v) + " ";
    s += "\r\n";
  }
  return s;
}

// The header is checked from left to right and the first bad value decides the message: "5 3 2 33
// 11" is wrong in every place but reports only the kind. Heights and widths just outside the range
// are tried on both sides.
TEST_F(FontDbTest, HeaderAndWidthValuesOutOfRangeGiveTheirMessages) {
  struct Case {
    const char* text;
    const char* key;
  } cases[] = {
      {"5 16 8 0 1", "thefont1@"},  {"-1 16 8 0 1", "thefont1@"}, {"2 3 8 0 1", "thefont2@"},
      {"2 33 8 0 1", "thefont2@"},  {"2 16 2 0 1", "thefont3@"},  {"2 16 33 0 1", "thefont3@"},
      {"2 16 8 33 1", "thefont5@"}, {"2 16 8 0 11", "thefont4@"}, {"5 3 2 33 11", "thefont1@"},
      {"2 16 8 0 1\r\n9", "thefont6@"},  // the space wider than FWidth
      {"2 16 8 0 1\r\n1 2 -1", "thefont6@"},
  };
  for (const Case& c : cases) {
    writeFile(dataPath() / "bad.fnt", c.text);
    boxes_.clear();
    EXPECT_FALSE(fontdb::getOldFont(q(dataPath() / "bad.fnt"))) << c.text;
    ASSERT_EQ(boxes_.size(), 1u) << c.text;
    // The message is filled with the file's base name, since no font name has been chosen at this
    // point.
    EXPECT_EQ(boxes_[0].text, LANGUAGE::langStrInStr(QString::fromLatin1(c.key), QStringLiteral("bad"))) << c.text;
  }
  // Refusal comes before the name prompt and before anything is written to the database.
  EXPECT_EQ(headerCount(), 0);
  EXPECT_TRUE(prompts_.empty());
}

// The number in the report tells the causes apart: 13 for a value that is not a number, 62 for
// data that ends early, 6 for a column word of nine hex digits. The text cut at 600 characters
// still has its header and all widths (461 characters) but only 14 of the 224 column lines.
TEST_F(FontDbTest, GarbledOrShortTextFontFilesAreReportedAndChangeNothing) {
  newWorkingCopy("Kept", 2, 5, 7);
  fontState().FontColumns(65, 0) = 9;
  struct Case {
    std::string text;
    const char* report;
  } cases[] = {
      {"2 16 8 x 1", "FONTEDIT/getOldFont :  13"},
      {"2 16 8 0", "FONTEDIT/getOldFont :  62"},
      {"2 8 4 0 1\r\n2 1 1\r\n", "FONTEDIT/getOldFont :  62"},  // widths end early
      {singleByteFile(2, {}).substr(0, 600), "FONTEDIT/getOldFont :  62"},
      {"4,8,4,0,1\r\n41,2,ZZ,1\r\n", "FONTEDIT/getOldFont :  13"},
      {"4,8,4,0,1\r\n41,2,123456789\r\n", "FONTEDIT/getOldFont :  6"},
      {"4,8,4,0,1\r\n41,3,1,2\r\n", "FONTEDIT/getOldFont :  62"},
  };
  for (const Case& c : cases) {
    writeFile(dataPath() / "garbled.fnt", c.text);
    boxes_.clear();
    EXPECT_FALSE(fontdb::getOldFont(q(dataPath() / "garbled.fnt"))) << c.text;
    EXPECT_EQ(reports(c.report).size(), 1u) << c.text;
  }
  EXPECT_EQ(headerCount(), 0);
  // The working copy still holds the font it held.
  EXPECT_EQ(fontState().CurrentFont.Name, QStringLiteral("Kept"));
  EXPECT_EQ(fontState().FontColumns(65, 0), 9u);
}

TEST_F(FontDbTest, AWideFontThatCannotBeStoredLeavesNoFont) {
  // More columns than the font has: the store fails and the new font goes.
  writeFile(dataPath() / "wide.fnt", "4,8,4,0,1\r\n41,1,1\r\n42,5,1,1,1,1,1\r\n");
  // The font is 4 columns wide. The line for 41 fits, and the line for 42 brings five columns, so
  // the font must be taken away again after its creation.
  EXPECT_FALSE(fontdb::getOldFont(q(dataPath() / "wide.fnt")));
  EXPECT_EQ(reports("FONTEDIT/getOldFont :  3265").size(), 1u);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(headerCount(), 0);
  EXPECT_FALSE(openDb().tableExists("wide"));
}

TEST_F(FontDbTest, Kind2RoundTripGivesTheSameCharactersAndWidths) {
  const std::string text = singleByteFile(2, {{33, {0, 0, 255, 0}}, {65, {-1, 1, 0, 7}}, {255, {1, 2, 3, 4}}});
  writeFile(dataPath() / "round.fnt", text);
  ASSERT_TRUE(fontdb::getOldFont(q(dataPath() / "round.fnt")));
  EXPECT_EQ(proposals_.back(), QStringLiteral("round"));
  // The file's words are signed decimals, so -1 is a column with all 32 bits set. It counts as a
  // dot like any other non-zero word, and the last dot in column 4 sets the width.
  EXPECT_EQ(fontState().FontWidths(65), 4);
  EXPECT_EQ(fontState().CurrentFont.Space, 2);
  // The export is asked for out.txt but writes out.fnt, as exportFileName replaces the extension.
  ASSERT_TRUE(fontdb::exportFontFile("round", q(dataPath() / "out.txt")));
  const std::string exported = readFile(dataPath() / "out.fnt");
  EXPECT_EQ(exported, text);
  // Read back under another name: the same rows.
  answers_.push_back("again");
  ASSERT_TRUE(fontdb::getOldFont(q(dataPath() / "out.fnt")));
  EXPECT_EQ(rows("again"), rows("round"));
  jet::Database db = openDb();
  jet::Recordset rs = db.openTable("again");
  rs.setIndex("CharIdx");
  rs.seek({jet::Value(65)});
  EXPECT_EQ(rs.field("Col1").asInteger(), -1);
  EXPECT_EQ(rs.field("Summary").asInteger(), 4);
}

TEST_F(FontDbTest, EveryKindExportsWhatItsReaderTakesBack) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      // Kind 0 holds codes 32 to 94, kind 1 32 to 122: the last code of each
      // carries a glyph, so a shifted or cut export shows.
      {"k0", singleByteFile(0, {{33, {1, 0, 0, 0}}, {65, {-1, 1, 0, 7}}, {94, {0, 3, 0, 0}}})},
      {"k1", singleByteFile(1, {{33, {1, 0, 0, 0}}, {97, {5, 5, 5, 0}}, {122, {0, 0, 0, 9}}}, 3)},
      {"k2", singleByteFile(2, {{33, {0, 0, 255, 0}}, {255, {1, 2, 3, 4}}})},
      {"k3", "3,16,8,0,1\r\n8041,2,1,FF\r\nA440,3,80000000,0,1\r\n"},
      {"k4", "4,16,8,0,1\r\n41,2,1,FF\r\n1F600,3,80000000,0,5\r\n"},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromLatin1(c.name);
    writeFile(dataPath() / (std::string(c.name) + ".fnt"), c.text);
    answers_.push_back(name);
    ASSERT_TRUE(fontdb::getOldFont(q(dataPath() / (std::string(c.name) + ".fnt")))) << c.name;
    const fs::path out = dataPath() / (std::string(c.name) + "-out.fnt");
    ASSERT_TRUE(fontdb::exportFontFile(name, q(out))) << c.name;
    // The byte comparison covers the column words; the comparison of rows() below sees only Char
    // and Summary. For equality the wide kinds need upper-case hex and a first column that is not
    // blank, since leading blank columns are dropped on reading.
    EXPECT_EQ(readFile(out), c.text) << c.name;
    // Read back under another name: the same rows.
    answers_.push_back(name + QStringLiteral("b"));
    ASSERT_TRUE(fontdb::getOldFont(q(out))) << c.name;
    EXPECT_EQ(rows(std::string(c.name) + "b"), rows(c.name)) << c.name;
  }
  EXPECT_TRUE(reports(QStringLiteral("FONTEDIT/")).empty());
}

TEST_F(FontDbTest, AFontWithOnlyItsSpaceRowExportsBlankCharactersThatReadBack) {
  newWorkingCopy("Bare", 2, 3, 8, 2, 1);
  ASSERT_TRUE(fontdb::CreateNew(false));
  ASSERT_TRUE(fontdb::exportFontFile("Bare", q(dataPath() / "bare.fnt")));
  std::string expected = "2 8 3 0 1\r\n2 ";
  // Starts at 1 because the space's width, 2, already stands in the line. The column lines below
  // include one for the space, hence 224 of them.
  for (int k = 1; k < 224; ++k) expected += "0 ";
  expected += "\r\n";
  for (int k = 0; k < 224; ++k) expected += "0 0 0 \r\n";
  EXPECT_EQ(readFile(dataPath() / "bare.fnt"), expected);
  answers_.push_back("Bare2");
  EXPECT_TRUE(fontdb::getOldFont(q(dataPath() / "bare.fnt")));
  EXPECT_TRUE(reports(QStringLiteral("FONTEDIT/")).empty());
  EXPECT_EQ(fontState().CurrentFont.Space, 2);
}

TEST_F(FontDbTest, ExportOfAMissingFontLeavesNoFileAndKeepsAnOldOne) {
  // True means that no error occurred, not that a file was written.
  ASSERT_TRUE(fontdb::exportFontFile("Nothing", q(dataPath() / "none.fnt")));
  EXPECT_FALSE(exists(dataPath() / "none.fnt"));
  writeFile(dataPath() / "old.fnt", "keep me");
  ASSERT_TRUE(fontdb::exportFontFile("Nothing", q(dataPath() / "old.fnt")));
  EXPECT_EQ(readFile(dataPath() / "old.fnt"), "keep me");
}

// Only the part after the last dot is replaced, and a dot that begins the file name does not count
// as an extension.
TEST(FontFilesTest, ExportNameReplacesOnlyAnExtension) {
  struct Case {
    const char* chosen;
    const char* written;
  } cases[] = {{"/d/abc.txt", "/d/abc.fnt"}, {"/d/abc.fnt", "/d/abc.fnt"}, {"/d/abcdef", "/d/abcdef.fnt"},
               {"/d/my.font.x", "/d/my.font.fnt"}, {"/d/.hidden", "/d/.hidden.fnt"}};
  for (const Case& c : cases) EXPECT_EQ(fontdb::exportFileName(c.chosen), QString::fromLatin1(c.written));
}

// Code and column count are both hexadecimal: "0010" means 16 columns, while the five digits of
// "00010" stop the reading, as does 21, which is 33 columns. Leading blank columns are dropped and
// trailing ones kept, so 0,0,1F,2,0 becomes {1F, 2, 0}.
TEST(FontFilesTest, WideCharacterLinesOfKinds3And4) {
  struct Case {
    const char* line;
    int32_t key;
    std::vector<uint32_t> columns;
    bool stopped;
  } cases[] = {
      {"4E00,5,0,0,1F,2,0", 0x4E00, {0x1F, 2, 0}, false},
      {"41,0", 0x41, {0, 0, 0}, false},  // blank, as wide as the space
      {"41,0010," "1,2,3,4,5,6,7,8,9,A,B,C,D,E,F,10", 0x41, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, false},
      {"41,00010,1", 0, {}, true},
      {"41,21", 0, {}, true},
      {"0,1,1", 0, {}, true},
      {"FFFFFFFF,1,1", 0, {}, true},
      {"41,2,80000000,1", 0x41, {0x80000000, 1}, false},  // a word with row 32 set is kept
      {"41,1,ff", 0x41, {0xFF}, false},
  };
  for (const Case& c : cases) {
    // The last argument is the space width, which gives the blank character "41,0" its three
    // columns.
    ParsedFont f = fontdb::parseFontText(std::string("4,32,16,0,1\r\n") + c.line + "\r\n", "x", 3);
    EXPECT_EQ(f.stopped, c.stopped) << c.line;
    if (c.stopped) {
      // A line that stops the reading adds no row, so there is no rows[0] to compare.
      EXPECT_TRUE(f.rows.empty()) << c.line;
      continue;
    }
    ASSERT_EQ(f.rows.size(), 1u) << c.line;
    EXPECT_EQ(f.rows[0].key, c.key) << c.line;
    EXPECT_EQ(f.rows[0].columns, c.columns) << c.line;
  }
  // Kind 3 stores codes as code - 32768; codes above 65535 stop it.
  ParsedFont big5 = fontdb::parseFontText("3,16,16,0,1\r\nA440,1,1\r\n\r\n41,1,1\r\n10000,1,1\r\n", "x", 0);
  ASSERT_EQ(big5.rows.size(), 2u);  // the blank line is passed over
  EXPECT_EQ(big5.rows[0].key, 0xA440 - 32768);
  EXPECT_EQ(big5.rows[1].key, 65 - 32768);
  EXPECT_TRUE(big5.stopped);
  EXPECT_EQ(big5.header.Space, 5);  // without a space width: FWidth / 2, at most 5
  // Blank lines at the end of the file end it, as its end does.
  ParsedFont trailing = fontdb::parseFontText("4,16,16,0,1\r\n41,1,1\r\n\r\n \r\n", "x", 2);
  EXPECT_EQ(trailing.rows.size(), 1u);
  EXPECT_FALSE(trailing.stopped);
}

TEST_F(FontDbTest, Kind3RoundTripAndTheBadLineMessage) {
  writeFile(dataPath() / "dbcs.fnt", "3,16,8,0,1\r\n8041,2,1,FF\r\nA440,3,0,80000000,0\r\n41,2,3,4\r\n41,00010\r\n");
  answers_.push_back("Dbcs");
  ASSERT_TRUE(fontdb::getOldFont(q(dataPath() / "dbcs.fnt")));
  // The key of 8041 is 32833 - 32768 = 65, and that of 41 is 65 - 32768. The latter is the
  // smallest key yet comes last, because rows() lists in stored order. The space row holds 8 / 2 =
  // 4.
  EXPECT_EQ(rows("Dbcs"), (std::vector<std::pair<int64_t, int64_t>>{{32, 4}, {65, 2}, {9280, 2}, {65 - 32768, 2}}));
  // The fourth line stops the import, but the three characters before it stay and the call still
  // succeeds; the message is the only sign.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, LANGUAGE::langStrInStr(QStringLiteral("doublebyte1@"), QStringLiteral("Dbcs")));
  EXPECT_TRUE(fontdb::isDoubleByteFont("Dbcs"));

  ASSERT_TRUE(fontdb::exportFontFile("Dbcs", q(dataPath() / "dbcs-out.fnt")));
  const std::string out = readFile(dataPath() / "dbcs-out.fnt");
  // The space row gets no line of its own, and A440 comes out with two columns since its leading
  // blank one was dropped on import.
  EXPECT_EQ(out, "3,16,8,0,1\r\n8041,2,1,FF\r\nA440,2,80000000,0\r\n41,2,3,4\r\n");
  answers_.push_back("Dbcs2");
  boxes_.clear();
  ASSERT_TRUE(fontdb::getOldFont(q(dataPath() / "dbcs-out.fnt")));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(rows("Dbcs2"), rows("Dbcs"));
}

TEST_F(FontDbTest, CancelledNameOfAWideFontGivesTheBadLineMessage) {
  writeFile(dataPath() / "wide.fnt", "4,16,8,0,1\r\n4E00,1,1\r\n");
  answers_.push_back("");
  // The character line itself is good; the empty answer to the name prompt leads to the message,
  // which therefore carries the file's base name.
  EXPECT_FALSE(fontdb::getOldFont(q(dataPath() / "wide.fnt")));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, LANGUAGE::langStrInStr(QStringLiteral("doublebyte1@"), QStringLiteral("wide")));
  EXPECT_EQ(headerCount(), 0);
}

// A length must be 256 times a height from 5 to 24, and then the content decides. It is read as
// signed 16-bit words, low byte first: a letter followed by a zero byte gives 97 to 122 and is
// refused as text, and FF FF gives -1.
TEST_F(FontDbTest, DosFontDetection) {
  struct Case {
    const char* name;
    std::string bytes;
    bool dos;
  } cases[] = {
      {"zero.f16", std::string(2, '\0') + std::string(4094, 'A'), true},
      {"text.f16", std::string(4096, 'A'), true},     // "AA" is 0x4141, above 127
      {"h4.raw", std::string(1024, '\0'), false},     // height 4
      {"h25.raw", std::string(6400, '\0'), false},    // height 25
      {"odd.f16", std::string(4095, '\0'), false},
      {"utf16.f16", [] {
         std::string s;
         // The braces build a string of exactly two bytes, zero byte included; 2048 of them make
         // 4096 bytes, a valid length for height 16.
         for (int i = 0; i < 2048; ++i) s += std::string{char('a' + i % 26), '\0'};
         return s;
       }(),
       false},
      {"high.f16", std::string(4096, '\xFF'), false},  // every word negative
  };
  for (const Case& c : cases) {
    writeFile(dataPath() / c.name, c.bytes);
    EXPECT_EQ(fontdb::isDOSFontFile(q(dataPath() / c.name)), c.dos) << c.name;
  }
  EXPECT_TRUE(fontdb::isDOSFontLength(5 * 256));
  EXPECT_TRUE(fontdb::isDOSFontLength(24 * 256));
  EXPECT_FALSE(fontdb::isDOSFontLength(0));
}

TEST_F(FontDbTest, DosFontImport) {
  const int h = 8;
  // Each character takes h bytes, one per row from the top, with the highest bit as the leftmost
  // column. The import turns this round into one word per column with row 1 in bit 0.
  std::string bytes(256 * h, '\0');
  bytes[65 * h + 0] = char(0x81);  // row 1 of 'A': columns 1 and 8
  bytes[65 * h + 7] = char(0x80);  // row 8: column 1
  bytes[255 * h + 2] = char(0x01);  // code 255 is kept: row 3, column 8
  bytes[10 * h] = char(0xFF);       // codes 0 to 31 are dropped
  writeFile(dataPath() / "vga.f08", bytes);
  fontState().CurrentFont.Space = 3;
  fontState().CurrentFont.Inter = 2;
  ASSERT_TRUE(fontdb::importFontFile(q(dataPath() / "vga.f08")));
  const auto& s = fontState();
  EXPECT_EQ(s.CurrentFont.Name, QStringLiteral("vga"));
  EXPECT_EQ(s.CurrentFont.FHeight, 8);
  EXPECT_EQ(s.CurrentFont.FWidth, 8);
  EXPECT_EQ(s.CurrentFont.Space, 3);  // kept from the working copy
  // Column 1 has dots in rows 1 and 8, so bits 0 and 7 give 0x81. Column 8 has only row 1, and for
  // code 255 only row 3, which is 0x04.
  EXPECT_EQ(s.FontColumns(65, 0), 0x81u);
  EXPECT_EQ(s.FontColumns(65, 7), 0x01u);
  EXPECT_EQ(s.FontColumns(255, 7), 0x04u);
  auto r = rows("vga");
  ASSERT_EQ(r.size(), 224u);
  EXPECT_EQ(r[65 - 32].second, 8);
  // One dot in column 8 makes the character 8 wide.
  EXPECT_EQ(r[255 - 32].second, 8);
  EXPECT_EQ(r[66 - 32].second, 0);
}

TEST(FontFilesTest, ReverseBitsAndHexDigits) {
  // Only the lowest bits, as many as the second argument says, are mirrored; higher ones are
  // dropped. Bit 0 of 16 moves to bit 15, while 0x10000 lies outside them and gives 0.
  EXPECT_EQ(fontdb::reverseBits(1, 16), 0x8000u);
  EXPECT_EQ(fontdb::reverseBits(0x80000000u, 32), 1u);
  EXPECT_EQ(fontdb::reverseBits(0x10000, 16), 0u);
  EXPECT_EQ(fontdb::reverseBits(0x3, 1), 1u);
  // Lower case is refused here, although parseFontText accepts a column word written "ff".
  EXPECT_FALSE(fontdb::isHexDigit('a'));
  EXPECT_TRUE(fontdb::isHexDigit('F'));
  EXPECT_TRUE(fontdb::isHexDigit('0'));
  EXPECT_FALSE(fontdb::isHexDigit('G'));
}

}  // namespace
