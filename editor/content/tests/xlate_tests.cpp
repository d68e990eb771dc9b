/*
 * Checks the character map loader and the translation that uses its table by writing small map
 * files to disk, loading them and comparing translated text. A map file opens with a form, NONE,
 * CH or STR. The last two put a list of sequences, with its own end marker, ahead of the byte map,
 * which a pair of zeros closes. Failures come in two kinds, a plain false and a false with a
 * message box, so the tests look at boxes_ as well as at the return value.
 */
#include "xlate.h"

#include "test_support.h"

#include <utility>
#include <vector>

using XLATE::CharMapTable;
using XLATE::loadMapTable;
using XLATE::translateChars;

namespace {

class XlateTest : public CoreTest {
 protected:
  // Each call uses the same TEST.MAP, so load the returned path before calling again.
  QString mapFile(const std::string& bytes) {
    writeFile(dataPath() / "TEST.MAP", bytes);
    return QString::fromStdString((dataPath() / "TEST.MAP").string());
  }
  static QString translated(const CharMapTable& table, const QString& text) {
    // The preset text shows up in a comparison if a successful translation fails to set its
    // result, even for empty input. A refusal becomes "(false)", so the case table can expect it
    // like any other text.
    QString result = QStringLiteral("untouched");
    if (!translateChars(text, result, table)) return QStringLiteral("(false)");
    return result;
  }
};

TEST_F(XlateTest, MapFilesAndWhatTheyTranslate) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::pair<QString, QString>> translations;
  };
  // Codes are hexadecimal. In "CH sequences", 2,1 gives the lengths to find and to replace, so
  // 41,42,43 turns AB into C. In "CH sequences before the map", AB becomes BC: the sequence turns
  // A into B, and that B is not mapped again, while the B already in the text is mapped to C. In
  // the STR form a blank paired with a blank ends the list, but a blank paired with other text is
  // an ordinary entry.
  const Case cases[] = {
      {"a byte map", "NONE\r\n41,42\r\n0,0\r\n", {{"CAB", "CBB"}, {"", ""}}},
      {"X deletes", "NONE\r\n7F,x\r\n0,0\r\n", {{"A\x7F" "B", "AB"}}},
      {"FFFF deletes too", "NONE\r\n41,FFFF\r\n0,0\r\n", {{"BAB", "BB"}}},
      {"1, X does not end the map", "NONE\r\n1,X\r\n41,42\r\n0,0\r\n", {{QString(QChar(1)) + "A", "B"}}},
      {"0, X does not end it either", "NONE\r\n0,X\r\n41,42\r\n0,0\r\n", {{QString(QChar(0)) + "A", "B"}}},
      {"blanks, blank lines and empty fields in the map", "NONE\r\n\r\n 41 , 42 \r\n,,\r\n0 ,\r\n0\r\n",
       {{"AA", "BB"}}},
      {"CH sequences", "CH\r\n2,1\r\n41,42,43\r\n0,0,0\r\n0,0\r\n",
       {{"AB", "C"}, {"XAB", "XC"}, {"ABAB", "CC"}, {"A", "A"}}},
      {"CH: only an entry of zeros ends them", "CH\r\n1,1\r\n0,41\r\n42,43\r\n0,0\r\n0,0\r\n",
       {{QString(QChar(0)) + "B", "AC"}}},
      {"CH: the first sequence wins", "CH\r\n1,1\r\n41,31\r\n41,32\r\n0,0\r\n0,0\r\n", {{"A", "1"}}},
      {"CH: a code-page character", "CH\r\n1,2\r\nE9,65,27\r\n0,0,0\r\n0,0\r\n", {{"caf\u00e9", "cafe'"}}},
      {"CH sequences before the map", "CH\r\n1,1\r\n41,42\r\n0,0\r\n42,43\r\n0,0\r\n", {{"AB", "BC"}}},
      {"STR pairs", "STR\r\n\"ab\",\"x y\"\r\n\"a\",\"\"\r\n\" \",\" \"\r\n0,0\r\n",
       {{"abac", "x yc"}, {"b", "b"}}},
      {"STR: a blank to find", "STR\r\n\" \",\"_\"\r\n\" \",\" \"\r\n0,0\r\n", {{"a b", "a_b"}}},
      {"STR with a byte map", "STR\r\n\"\xe9\",\"e\"\r\n\" \",\" \"\r\n41,61\r\n0,0\r\n", {{"\u00e9A", "ea"}}},
      {"STR without pairs", "STR\r\n\" \",\" \"\r\n0,0\r\n", {{"", "(false)"}, {"abc", "abc"}}},
  };
  for (const Case& t : cases) {
    CharMapTable table;
    ASSERT_TRUE(loadMapTable(table, mapFile(t.file))) << t.what;
    for (const auto& [text, result] : t.translations)
      EXPECT_EQ(translated(table, text), result) << t.what << ": " << text.toStdString();
  }
  // This also covers the "(false)" case above: refusing an empty text opens no box.
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(XlateTest, WhatTheTableHolds) {
  CharMapTable table;
  ASSERT_TRUE(loadMapTable(table, mapFile("CH\r\n2,1\r\n41,42,43\r\n0,0,0\r\n0,0\r\n")));
  EXPECT_EQ(table.Count, 1);
  // Sequences are numbered from 1.
  EXPECT_EQ(table.Find(1), "AB");
  EXPECT_EQ(table.Replace(1), "C");
  // A byte map holding nothing but its closing pair counts as not used.
  EXPECT_FALSE(bool(table.MapUsed));
  // A second load starts afresh.
  ASSERT_TRUE(loadMapTable(table, mapFile("NONE\r\n41,42\r\n0,0\r\n")));
  EXPECT_EQ(table.Count, 0);
  EXPECT_TRUE(bool(table.MapUsed));
  EXPECT_EQ(table.Map(0x41), 0x42);
  // A code the file doesn't list maps to itself.
  EXPECT_EQ(table.Map(0x43), 0x43);
}

TEST_F(XlateTest, FilesThatDoNotFollowTheFormat) {
  auto entries = [](int n, const std::string& entry) {
    std::string all;
    for (int i = 0; i < n; ++i) all += entry;
    return all;
  };
  struct Case {
    const char* what;
    std::string file;
    const char* report;  // the start of the reported failure's box, or none
  };
  // Broken rules of the format are refused silently, while running out of data or a number too
  // large is reported. FFFE is refused because as a signed 16-bit value it is -2, whereas FFFF is
  // -1, the mark for deletion. 123456789 has nine hex digits and so needs 33 bits.
  const Case cases[] = {
      {"form in lower case", "none\r\n0,0\r\n", nullptr},
      {"CH length 0", "CH\r\n0,1\r\n0,0\r\n", nullptr},
      {"CH replacement length below 0", "CH\r\n1,-1\r\n0,0\r\n", nullptr},
      {"CH code above FF", "CH\r\n1,1\r\n41,100\r\n0,0\r\n0,0\r\n", nullptr},
      {"CH code FFFF", "CH\r\n1,1\r\nFFFF,41\r\n0,0\r\n0,0\r\n", nullptr},
      {"a 65th CH entry", "CH\r\n1,1\r\n" + entries(65, "41,42\r\n") + "0,0\r\n0,0\r\n", nullptr},
      {"a 65th STR pair", "STR\r\n" + entries(65, "\"a\",\"b\"\r\n") + "\" \",\" \"\r\n0,0\r\n", nullptr},
      {"an empty STR text to find", "STR\r\n\"\",\"b\"\r\n\" \",\" \"\r\n0,0\r\n", nullptr},
      {"map code above FF", "NONE\r\n100,41\r\n0,0\r\n", nullptr},
      {"map replacement below -1", "NONE\r\n41,FFFE\r\n0,0\r\n", nullptr},
      {"no closing pair", "NONE\r\n41,42\r\n", "XLATE/loadMapTable :  62\r"},
      {"STR without its end", "STR\r\n\"a\",\"b\"\r\n", "XLATE/loadMapTable :  62\r"},
      {"CH entry cut short", "CH\r\n2,2\r\n41,42,43", "XLATE/loadMapTable :  62\r"},
      {"empty file", "", "XLATE/loadMapTable :  62\r"},
      {"a number beyond 32 bits", "NONE\r\n123456789,41\r\n0,0\r\n", "XLATE/loadMapTable :  6\r"},
  };
  for (const Case& t : cases) {
    // The boxes gather over the whole test, so each case must start with none for the count below
    // to hold.
    boxes_.clear();
    CharMapTable table;
    EXPECT_FALSE(loadMapTable(table, mapFile(t.file))) << t.what;
    if (t.report) {
      // This has to stop the test on a mismatch, since the next line reads the first box.
      ASSERT_EQ(boxes_.size(), 1u) << t.what;
      EXPECT_TRUE(boxes_[0].text.startsWith(t.report)) << t.what << ": " << boxes_[0].text.toStdString();
    } else {
      EXPECT_TRUE(boxes_.empty()) << t.what;
    }
  }
  // 64 entries of each form are still allowed.
  CharMapTable table;
  // The closing entry of zeros doesn't count towards the 64.
  EXPECT_TRUE(loadMapTable(table, mapFile("CH\r\n1,1\r\n" + entries(64, "41,42\r\n") + "0,0\r\n0,0\r\n")));
  EXPECT_EQ(table.Count, 64);
  EXPECT_TRUE(loadMapTable(table, mapFile("STR\r\n" + entries(64, "\"a\",\"b\"\r\n") + "\" \",\" \"\r\n0,0\r\n")));
  EXPECT_EQ(table.Count, 64);
}

TEST_F(XlateTest, MissingFileIsReported) {
  CharMapTable table;
  EXPECT_FALSE(loadMapTable(table, QString::fromStdString((dataPath() / "NONE.MAP").string())));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("XLATE/loadMapTable :  53\r"));
}

TEST_F(XlateTest, TranslationFailures) {
  CharMapTable empty;
  QString result = QStringLiteral("untouched");
  // With neither sequences nor a byte map, an empty text is refused and the result keeps its old
  // value. With a byte map loaded, the same text succeeds and gives an empty result.
  EXPECT_FALSE(translateChars("", result, empty));
  EXPECT_EQ(result, "untouched");
  EXPECT_TRUE(translateChars("\u4e2d", result, empty));  // no byte map: copied as it is
  EXPECT_EQ(result, "\u4e2d");
  EXPECT_TRUE(boxes_.empty());

  // A character the byte map has no place for.
  CharMapTable table;
  ASSERT_TRUE(loadMapTable(table, mapFile("NONE\r\n41,42\r\n0,0\r\n")));
  result = QStringLiteral("untouched");
  // The A before it could be mapped, yet the result stays as it was: a failed translation hands
  // back no partial text.
  EXPECT_FALSE(translateChars("A\u4e2d", result, table));
  EXPECT_EQ(result, "untouched");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("XLATE/translateChars :  9\r"));
}

}  // namespace
