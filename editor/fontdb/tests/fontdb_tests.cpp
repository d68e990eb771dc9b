#include "fontdb_fixture.h"

#include <gtest/gtest.h>

namespace {

using fontdb::fontState;

TEST_F(FontDbTest, SingleByteFontHoldsEveryCodeFrom32WithoutGaps) {
  newWorkingCopy("Test", 2, 6, 8, 3, 1);
  auto& cols = fontState().FontColumns;
  cols(65, 2) = 0x10;        // only column 3: width 3
  cols(66, 0) = 1;           // top row of column 1
  cols(66, 4) = 2;           // and column 5 of 6: width 5
  cols(67, 0) = 0x80000000;  // row 32 is the sign bit
  ASSERT_TRUE(fontdb::CreateNew(true));
  ASSERT_EQ(boxes_.size(), 1u);  // "hasbeen" only
  EXPECT_EQ(boxes_[0].text, QStringLiteral("Test has been stored in the font database."));

  auto r = rows("Test");
  ASSERT_EQ(r.size(), 224u);
  for (std::size_t k = 0; k < r.size(); ++k) EXPECT_EQ(r[k].first, int64_t(32 + k));
  EXPECT_EQ(r[0].second, 3);       // the space row holds the space width
  EXPECT_EQ(r[65 - 32].second, 3);
  EXPECT_EQ(r[66 - 32].second, 5);
  EXPECT_EQ(r[67 - 32].second, 1);
  EXPECT_EQ(r[68 - 32].second, 0);  // a blank character keeps its row

  jet::Database db = openDb();
  jet::Recordset rs = db.openTable("Test");
  rs.setIndex("CharIdx");
  auto col = [&](int code, const char* field) {
    rs.seek({jet::Value(code)});
    return rs.field(field).asInteger();
  };
  EXPECT_EQ(col(65, "COL1"), 0);
  EXPECT_EQ(col(65, "col2"), 0);
  EXPECT_EQ(col(65, "Col3"), 0x10);
  EXPECT_EQ(col(66, "Col1"), 1);
  EXPECT_EQ(col(67, "Col1"), INT32_MIN);
  EXPECT_EQ(col(68, "Col6"), 0);
}

TEST_F(FontDbTest, AverageOfTheWorkedExampleIsTen) {
  newWorkingCopy("Avg", 2, 8, 8, 3, 1);
  auto& cols = fontState().FontColumns;
  cols(65, 4) = 1;  // width 5
  cols(66, 3) = 1;  // width 4
  ASSERT_TRUE(fontdb::CreateNew(false));
  {
    jet::Database db = openDb();
    jet::Recordset h = db.openTable("HeaderTab");
    EXPECT_TRUE(h.field("FAverage").isNull());  // not stored until the first save
  }
  ASSERT_TRUE(fontdb::saveFontPage());
  jet::Database db = openDb();
  jet::Recordset h = db.openTable("HeaderTab");
  EXPECT_DOUBLE_EQ(h.field("FAverage").asDouble(), 10.0);
}

TEST_F(FontDbTest, FontCodesCountOnFromTheHighest) {
  newWorkingCopy("One", 2, 4, 8);
  ASSERT_TRUE(fontdb::CreateNew(false));  // an empty HeaderTab starts at 1
  newWorkingCopy("Two", 2, 4, 8);
  ASSERT_TRUE(fontdb::CreateNew(false));
  jet::Database db = openDb();
  jet::Recordset h = db.openTable("HeaderTab");
  h.setIndex("FCodeIdx");
  h.moveLast();
  EXPECT_EQ(h.field("FontCode").asInteger(), 2);
  EXPECT_EQ(h.field("FontName").asText(), "Two");
}

TEST_F(FontDbTest, CodeAfter32767IsAFailureThatAddsNothing) {
  addHeaderRow(32767, "Last");
  newWorkingCopy("Next", 2, 4, 8);
  EXPECT_FALSE(fontdb::CreateNew(false));
  EXPECT_EQ(reports("FONTEDIT/CreateNew : ").size(), 1u);
  EXPECT_EQ(headerCount(), 1);
  EXPECT_FALSE(openDb().tableExists("Next"));
}

TEST_F(FontDbTest, AFailedStoreTakesTheNewFontAway) {
  newWorkingCopy("Broken", 2, 8, 8);
  // Fewer columns in the working copy than the font has: the store fails
  // half way through.
  fontState().FontColumns.redim({basic::Bounds{32, 255}, basic::Bounds{0, 3}});
  EXPECT_FALSE(fontdb::CreateNew(true));
  EXPECT_EQ(reports("FONTEDIT/saveFontPage :  9").size(), 1u);
  EXPECT_EQ(headerCount(), 0);
  EXPECT_FALSE(openDb().tableExists("Broken"));
}

TEST_F(FontDbTest, NamesAreAskedForAgainUntilTheyFit) {
  newWorkingCopy("Old", 2, 4, 8);
  ASSERT_TRUE(fontdb::CreateNew(false));
  struct Case {
    std::vector<QString> answers;
    QString created;  // empty: nothing created
    std::size_t prompts;
  } cases[] = {
      {{"TenLetters", "Nine12345"}, "Nine12345", 2},
      {{"OLD", "  New  "}, "New", 2},   // other case counts as existing; blanks go
      {{"Tab\tName", "Ok"}, "Ok", 2},   // control characters are refused
      {{"a.b", "Dotless"}, "Dotless", 2},
      {{"old", ""}, "", 2},              // an empty answer ends it
      {{"   "}, "", 1},
      {{"Old", "TenLetters", "Fine"}, "Fine", 3},  // a changed name is checked again
  };
  for (const Case& c : cases) {
    answers_.assign(c.answers.begin(), c.answers.end());
    prompts_.clear();
    newWorkingCopy("Proposed", 2, 4, 8);
    const int64_t before = headerCount();
    EXPECT_EQ(fontdb::CreateNew(false), !c.created.isEmpty()) << c.answers.front().toStdString();
    EXPECT_EQ(prompts_.size(), c.prompts) << c.answers.front().toStdString();
    EXPECT_EQ(headerCount(), before + (c.created.isEmpty() ? 0 : 1));
    if (!c.created.isEmpty()) {
      EXPECT_TRUE(openDb().tableExists(c.created.toStdString()));
      EXPECT_EQ(fontState().CurrentFont.Name, c.created);
    }
  }
  EXPECT_EQ(proposals_.front(), QStringLiteral("Old"));  // the first prompt proposes the current name
}

TEST_F(FontDbTest, DoubleByteKeysAndPageStores) {
  newWorkingCopy("Big5", 3, 4, 16);
  ASSERT_TRUE(fontdb::CreateNew(false));
  EXPECT_EQ(fontdb::storedChar(3, 0xA440), 9280);
  EXPECT_EQ(fontdb::storedChar(3, 200), 200);
  EXPECT_EQ(fontdb::storedChar(4, 0x1F600), 128512);

  // Page 0 stores 33 to 255 only; a character with dots gets a row.
  auto& s = fontState();
  s.LoadedFontPage = 0;
  s.FontColumns(0, 0) = 1;   // code 0 is never stored from page 0
  s.FontColumns(65, 1) = 3;
  ASSERT_TRUE(fontdb::storeFontPage());
  EXPECT_EQ(rows("Big5"), (std::vector<std::pair<int64_t, int64_t>>{{32, 3}, {65, 2}}));

  // Page 0xA4 holds 0xA440 at slot 0x40.
  fontdb::setupCharArrays();
  s.LoadedFontPage = 0xA4;
  s.FontColumns(0x40, 0) = 7;
  ASSERT_TRUE(fontdb::storeFontPage());
  EXPECT_EQ(rows("Big5").back(), (std::pair<int64_t, int64_t>{9280, 1}));

  // Loading the page gives the character back; storing it blank drops its row.
  fontdb::setupCharArrays();
  ASSERT_TRUE(fontdb::loadFontPage("Big5", 0xA4));
  EXPECT_EQ(s.FontColumns(0x40, 0), 7u);
  EXPECT_EQ(s.LoadedFontPage, 0xA4);
  s.FontColumns(0x40, 0) = 0;
  ASSERT_TRUE(fontdb::storeFontPage());
  EXPECT_EQ(rows("Big5").size(), 2u);
  EXPECT_TRUE(fontdb::isDoubleByteFont("big5"));
  EXPECT_FALSE(fontdb::isUnicodeFont("Big5"));
  EXPECT_FALSE(fontdb::isDoubleByteFont("Nothing"));
}

TEST_F(FontDbTest, UnicodeFontsKeepCodesAbove16BitsIn32BitChars) {
  newWorkingCopy("Uni", 4, 4, 16);
  ASSERT_TRUE(fontdb::CreateNew(false));
  auto& s = fontState();
  s.LoadedFontPage = 0x1F600 / 256;
  EXPECT_EQ(s.LoadedFontPage, 502);
  s.FontColumns(0x1F600 % 256, 3) = 0xFFFFFFFF;
  ASSERT_TRUE(fontdb::storeFontPage());
  EXPECT_EQ(rows("Uni").back(), (std::pair<int64_t, int64_t>{128512, 4}));
  jet::Database db = openDb();
  EXPECT_EQ(db.openTable("Uni").fieldType(0), jet::FieldType::Long);
  EXPECT_TRUE(fontdb::isUnicodeFont("Uni"));
}

TEST_F(FontDbTest, LoadFontReadsHeaderAndCharacters) {
  newWorkingCopy("Load", 2, 5, 7, 2, 1);
  fontState().FontColumns(90, 4) = 0x55;
  ASSERT_TRUE(fontdb::CreateNew(true));
  fontState() = fontdb::FontState{};
  ASSERT_TRUE(fontdb::loadFont("LOAD"));
  const auto& f = fontState().CurrentFont;
  EXPECT_EQ(f.FWidth, 5);
  EXPECT_EQ(f.FHeight, 7);
  EXPECT_EQ(f.Space, 2);
  EXPECT_EQ(f.ULE, 2);
  EXPECT_EQ(fontState().FontColumns(90, 4), 0x55u);
  EXPECT_EQ(fontdb::listFonts(), QStringList{"Load"});
  EXPECT_FALSE(fontdb::loadFont("Missing"));
  EXPECT_TRUE(boxes_.size() == 1u);  // "hasbeen"; a missing font is no failure
}

TEST_F(FontDbTest, AMissingDatabaseIsReported) {
  core::state().FontFile = QString::fromStdString((dataPath() / "none.fdb").string());
  EXPECT_FALSE(fontdb::loadFont("Any"));
  EXPECT_EQ(reports("FONTEDIT/lstFonts_Click :  3024").size(), 1u);
  EXPECT_THROW(fontdb::isDoubleByteFont("Any"), jet::JetError);
}

}  // namespace
