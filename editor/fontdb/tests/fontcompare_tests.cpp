// The comparison's model on a real font database: which fonts are listed,
// a character read from each, the save of the changed ones, and the
// columns the pictures stand in.
#include "fontcompare.h"

#include "fonttools_fixture.h"

namespace {

class FontCompareTest : public FontToolsTest {
 protected:
  // Summary and the columns of a row; empty without one.
  std::vector<int64_t> row(const QString& name, int32_t ch, int width) const {
    const auto rows = storedRows(name, width);
    const auto hit = rows.find(ch);
    return hit == rows.end() ? std::vector<int64_t>{} : hit->second;
  }
};

TEST_F(FontCompareTest, ListsEveryFontButTheDoubleByteOnesInNameOrder) {
  makeFont("Zeta", 2, 5, 7);
  makeFont("alpha", 4, 6, 8);
  makeFont("Chinese", 3, 16, 16);
  makeFont("Beta", 0, 4, 7);
  const std::vector<fontdb::CompareFont> fonts = fontdb::compareFontList();
  QStringList names;
  for (const auto& f : fonts) names << f.Name;
  EXPECT_EQ(names, (QStringList{"alpha", "Beta", "Zeta"}));
  EXPECT_EQ(fonts[0].FWidth, 6);
  EXPECT_EQ(fonts[0].FHeight, 8);
}

TEST_F(FontCompareTest, AMissingRowReadsBlankAndASavedDotAddsIt) {
  makeFont("Fa", 2, 6, 8);
  makeFont("Fb", 2, 4, 8, {{65, {1, 2, 3, 0}}});
  std::vector<fontdb::CompareFont> fonts = fontdb::compareFontList();
  fonts[0].Cols.fill(0xDEAD);
  fontdb::readCompareChar(fonts, {true, true}, 65);
  for (uint32_t w : fonts[0].Cols) EXPECT_EQ(w, 0u);
  EXPECT_EQ(fonts[1].Cols[2], 3u);
  // One dot in column 3 of Fa; Fb's row cleared whole.
  fonts[0].Cols[2] = 0x10;
  fonts[0].Changed = true;
  fonts[1].Cols.fill(0);
  fonts[1].Changed = true;
  ASSERT_TRUE(fontdb::SaveChars(fonts, 65));
  EXPECT_EQ(row("Fa", 65, 6), (std::vector<int64_t>{3, 0, 0, 16, 0, 0, 0}));
  EXPECT_EQ(row("Fb", 65, 4), (std::vector<int64_t>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(fonts[0].Changed);
  EXPECT_FALSE(fonts[1].Changed);
  // An unchanged font is not written.
  fonts[1].Cols[0] = 1;
  ASSERT_TRUE(fontdb::SaveChars(fonts, 66));
  EXPECT_TRUE(row("Fb", 66, 4).empty());
}

TEST_F(FontCompareTest, AFailedSaveWritesNothingAndKeepsTheEditsPending) {
  makeFont("Fa", 2, 3, 8);
  makeFont("Fb", 2, 3, 8);
  std::vector<fontdb::CompareFont> fonts = fontdb::compareFontList();
  fonts[0].Cols[0] = 1;
  fonts[0].Changed = true;
  fonts[1].Cols[0] = 1;
  fonts[1].Changed = true;
  {
    jet::Database db = jet::Database::open(dbPath_, false);
    db.dropTable("Fb");
  }
  EXPECT_FALSE(fontdb::SaveChars(fonts, 70));
  EXPECT_EQ(reports("frmFontCompare/SaveChars : ").size(), 1u);
  EXPECT_TRUE(row("Fa", 70, 3).empty());
  EXPECT_TRUE(fonts[0].Changed);
}

TEST_F(FontCompareTest, NamesWithOtherFirstTwoCharactersStartTheNextColumn) {
  EXPECT_EQ(fontdb::compareColumns({"Ar10", "Ar12", "Bk7", "Bk9", "Ar14"}), (std::vector<int32_t>{0, 0, 1, 1, 2}));
  EXPECT_EQ(fontdb::compareColumns({"A", "Ab", "Ab7"}), (std::vector<int32_t>{0, 1, 1}));
  EXPECT_TRUE(fontdb::compareColumns({}).empty());
}

}  // namespace
