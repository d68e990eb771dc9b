// The whole-font operations on real font databases: a new empty font, the
// header edit, Save As and Remove, each all or nothing.
#include "fonteditor_fixture.h"

#include "fontops.h"
#include "state.h"

#include <gtest/gtest.h>

namespace {

using fontdb::fontState;
using fontdb::NewFontResult;
using fontdb::NewFontValues;

// Adds nothing to FontEditorTest, so its message box answerer applies here too: a question with no
// answer waiting in replies_ fails the test and is answered Cancel. A test that expects a Yes/No
// question must fill the queue first.
class FontOpsTest : public FontEditorTest {};

// The three cases run against one database and each leaves its font behind, so a later case sees
// the rows of the earlier ones.
TEST_F(FontOpsTest, NewFontDefaultsSchemaAndSpaceRow) {
  makeFont("Old", 2, 5, 7);
  fontState().FontColumns(65, 0) = 5;  // the working copy is not touched
  struct Case {
    int16_t ule, width, space;
    const char* name;
    jet::FieldType charType;
  } cases[] = {{2, 5, 3, " Fresh ", jet::FieldType::Integer},
               {3, 32, 0, "Big", jet::FieldType::Integer},
               {4, 3, 10, "Uni", jet::FieldType::Long}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only name, ULE, Width and Space are set, so the height 7 and Inter 2 checked below are the
    // defaults of NewFontValues.
    NewFontValues v;
    v.name = QString::fromLatin1(c.name);
    v.ULE = c.ule;
    v.Width = c.width;
    v.Space = c.space;
    ASSERT_EQ(fontdb::newFontOk(v), NewFontResult::Created);
    EXPECT_FALSE(bool(core::state().DialogCancelled));
    // " Fresh " is typed with blanks around it, yet the header row and the table must both carry
    // the trimmed name.
    const QString name = QString::fromLatin1(c.name).trimmed();
    EXPECT_EQ(fontState().CurrentFont.Name, name);
    EXPECT_EQ(fontState().CurrentFont.ULE, c.ule);
    jet::Database db = openDb();
    jet::Recordset h = db.openTable("HeaderTab");
    h.setIndex("NameIdx");
    h.seek({jet::Value(name.toStdString())});
    ASSERT_FALSE(h.noMatch());
    // Old has code 1, so Fresh, Big and Uni get 2, 3 and 4, which equals the row count as long as
    // no font is removed.
    EXPECT_EQ(h.field("FontCode").asInteger(), headerCount());
    EXPECT_EQ(h.field("FHeight").asInteger(), 7);
    EXPECT_EQ(h.field("FWidth").asInteger(), c.width);
    EXPECT_EQ(h.field("Space").asInteger(), c.space);
    EXPECT_EQ(h.field("Inter").asInteger(), 2);
    EXPECT_EQ(h.field("ULE").asInteger(), c.ule);
    EXPECT_EQ(h.field("FAverage").asDouble(), 0.0);
    jet::Recordset t = db.openTable(name.toStdString());
    // Char, one field per column, then Summary: width 5 gives 7 fields, with Col5 at index 5 and
    // Summary at index 6, since fields count from 0.
    ASSERT_EQ(t.fieldCount(), c.width + 2);
    EXPECT_EQ(t.fieldName(0), "Char");
    EXPECT_EQ(t.fieldType(0), c.charType);
    EXPECT_EQ(t.fieldName(c.width), "Col" + std::to_string(c.width));
    EXPECT_EQ(t.fieldName(c.width + 1), "Summary");
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.field("Char").asInteger(), 32);
    EXPECT_EQ(t.field("Summary").asInteger(), c.space);  // the space row holds Space
    // Read from the field itself, because stored() turns a null column into 0 and would hide the
    // difference.
    EXPECT_TRUE(t.field("Col1").isNull());
  }
  // Still 5 after three fonts were created, although CurrentFont now names Uni.
  EXPECT_EQ(fontState().FontColumns(65, 0), 5u);
  EXPECT_EQ(boxes_.back().text, QStringLiteral("Uni has been stored in the font database."));
}

TEST_F(FontOpsTest, NewFontNamesThatAreRefusedWriteNothing) {
  makeFont("Old", 2, 5, 7);
  // boxAfter is what newFontOk leaves in v.name. An unusable name stays for correction, while a
  // duplicate is emptied; "OLD" clashes with "Old" because case is ignored.
  struct Case {
    const char* name;
    const char* message;
    const char* boxAfter;
  } cases[] = {
      {"", "The font must have a name that the font database can hold.", ""},
      {"   ", "The font must have a name that the font database can hold.", "   "},
      {"a.b", "The font must have a name that the font database can hold.", "a.b"},
      {"OLD", "A font of this name already exists in the font database.\rChange the name.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    NewFontValues v;
    v.name = QString::fromLatin1(c.name);
    EXPECT_EQ(fontdb::newFontOk(v), NewFontResult::NameRefused);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QString::fromLatin1(c.message));
    EXPECT_EQ(v.name, QString::fromLatin1(c.boxAfter));
    EXPECT_TRUE(bool(core::state().DialogCancelled));
    EXPECT_EQ(headerCount(), 1);
  }
  // Too long: Yes cuts it to 9 characters, No empties the box.
  NewFontValues v;
  // Ten characters, one over the limit. The refusal empties v.name, so it has to be set again
  // before the Yes attempt.
  v.name = QStringLiteral("TenLetters");
  replies_ = {ui::Result::No};
  EXPECT_EQ(fontdb::newFontOk(v), NewFontResult::NameRefused);
  EXPECT_TRUE(v.name.isEmpty());
  v.name = QStringLiteral("TenLetters");
  replies_ = {ui::Result::Yes};
  EXPECT_EQ(fontdb::newFontOk(v), NewFontResult::Created);
  EXPECT_TRUE(openDb().tableExists("TenLetter"));
}

TEST_F(FontOpsTest, NewFontPast32767IsReportedBeforeAnythingIsWritten) {
  // The next code would be 32768, one more than a 16-bit signed integer holds.
  addHeaderRow(32767, "Last");
  NewFontValues v;
  v.name = QStringLiteral("Next");
  EXPECT_EQ(fontdb::newFontOk(v), NewFontResult::Failed);
  EXPECT_EQ(reports("NEWFONT/cmdDone : ").size(), 1u);
  EXPECT_EQ(headerCount(), 1);
  EXPECT_FALSE(openDb().tableExists("Next"));
  EXPECT_TRUE(bool(core::state().DialogCancelled));
}

TEST_F(FontOpsTest, HeaderEditChangesFourFieldsAndNothingElse) {
  makeFont("Font", 2, 5, 7, {{65, {3}}});
  // The arguments are Space, Inter, ULE and FHeight in that order. "FONT" finds the row of "Font",
  // whose stored spelling must survive.
  ASSERT_TRUE(fontdb::writeFontHeader("FONT", 10, 0, 3, 38));
  jet::Database db = openDb();
  // No seek is needed: the table has a single row, and the recordset opens on it.
  jet::Recordset h = db.openTable("HeaderTab");
  EXPECT_EQ(h.field("Space").asInteger(), 10);
  EXPECT_EQ(h.field("Inter").asInteger(), 0);
  EXPECT_EQ(h.field("ULE").asInteger(), 3);
  EXPECT_EQ(h.field("FHeight").asInteger(), 38);
  EXPECT_EQ(h.field("FWidth").asInteger(), 5);
  EXPECT_EQ(h.field("FontName").asText(), "Font");
  EXPECT_EQ(h.field("FontCode").asInteger(), 1);
  EXPECT_EQ(stored("Font", 65, 1), (std::vector<int64_t>{3}));
  EXPECT_EQ(fontState().CurrentFont.FHeight, 38);
  // The width of character 32 follows the new Space value in the working copy, not just in the
  // header.
  EXPECT_EQ(fontState().FontWidths(32), 10);
  // A name without a row writes nothing but still changes the editor's values.
  EXPECT_TRUE(fontdb::writeFontHeader("Gone", 1, 1, 2, 5));
  EXPECT_EQ(fontState().CurrentFont.ULE, 2);
}

TEST_F(FontOpsTest, SaveAsCopiesWithTheUnsavedChangesAndLeavesTheSource) {
  makeFont("Source", 2, 4, 7, {{65, {1, 2}}});
  {
    jet::Database db = jet::Database::open(dbPath_, false);
    jet::Recordset h = db.openTable("HeaderTab");
    h.edit();
    // With 41 in the only row, the copy's code 42 proves that it is the highest code plus one;
    // counting rows would give 2.
    h.setField("FontCode", 41);
    h.update();
  }
  // Columns count from 0 here and from 1 in the table, so this dot word is expected in Col4.
  fontState().FontColumns(66, 3) = 8;  // unsaved
  fontState().FontChanged = basic::True;
  prompts_.clear();
  // The first name has 11 characters and is not accepted, so a second prompt takes "Copy".
  answers_ = {"TooLongName", "Copy"};
  EXPECT_EQ(fontdb::saveFontAs(), QStringLiteral("Copy"));
  EXPECT_EQ(prompts_.size(), 2u);
  EXPECT_EQ(fontState().CurrentFont.Name, QStringLiteral("Source"));
  // The flag is cleared although the change went only into the copy; Source keeps its zeros for
  // character 66.
  EXPECT_FALSE(bool(fontState().FontChanged));
  EXPECT_EQ(stored("Copy", 65, 2), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(stored("Copy", 66, 4), (std::vector<int64_t>{0, 0, 0, 8}));
  EXPECT_EQ(stored("Source", 66, 4), (std::vector<int64_t>{0, 0, 0, 0}));
  // Codes 32 to 255: the space row and the 223 codes above it.
  EXPECT_EQ(rows("Copy").size(), 224u);
  jet::Database db = openDb();
  jet::Recordset h = db.openTable("HeaderTab");
  h.setIndex("NameIdx");
  h.seek({jet::Value("Copy")});
  ASSERT_FALSE(h.noMatch());
  EXPECT_EQ(h.field("FontCode").asInteger(), 42);
  EXPECT_GT(h.field("FAverage").asDouble(), 0.0);  // set by the store into the copy
  db.close();

  // An existing name in other case is refused with a message; nothing made.
  boxes_.clear();
  answers_ = {"copy"};
  EXPECT_TRUE(fontdb::saveFontAs().isEmpty());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            QStringLiteral("A font of this name already exists in the font database.\r\nChange the name."));
  EXPECT_EQ(headerCount(), 2);
}

TEST_F(FontOpsTest, ADoubleByteCopyKeepsAverageZeroAndAFailedCopyLeavesNothing) {
  makeFont("Big", 3, 4, 16, {{0xA440, {1}}});
  // Blanks the working copy before the page number is set, so slot 0x40 is empty when page 0xA4 is
  // stored into the copy.
  fontdb::setupCharArrays();
  fontState().LoadedFontPage = 0xA4;
  fontState().FontColumns(0x41, 0) = 2;
  answers_ = {"BigCopy"};
  EXPECT_EQ(fontdb::saveFontAs(), QStringLiteral("BigCopy"));
  // Slot 0x41 of page 0xA4 is code 0xA441, or 42049, and the table key is the code less 32768,
  // here 9281.
  EXPECT_EQ(stored("BigCopy", 0xA441 - 32768, 1), (std::vector<int64_t>{2}));
  // An empty result means no row at all, not a row of zeros: storing the page took away the row
  // copied from Big.
  EXPECT_EQ(stored("BigCopy", 0xA440 - 32768, 1), std::vector<int64_t>{});  // blank in the page stored
  EXPECT_EQ(stored("Big", 0xA440 - 32768, 1), (std::vector<int64_t>{1}));
  {
    jet::Database db = openDb();
    jet::Recordset h = db.openTable("HeaderTab");
    h.setIndex("NameIdx");
    h.seek({jet::Value("BigCopy")});
    EXPECT_EQ(h.field("FAverage").asDouble(), 0.0);
  }
  // A source without its table: reported, and no HeaderTab row is left.
  {
    // Drops only the table. The header row of Big stays and Big is still the current font, so the
    // next Save As starts and then fails on the copy.
    jet::Database db = jet::Database::open(dbPath_, false);
    db.dropTable("Big");
  }
  answers_ = {"Orphan"};
  EXPECT_TRUE(fontdb::saveFontAs().isEmpty());
  EXPECT_EQ(reports("FONTEDIT/mnuSaveAs : ").size(), 1u);
  // Big and BigCopy; the row for Orphan must not outlive the failed copy.
  EXPECT_EQ(headerCount(), 2);
  EXPECT_FALSE(openDb().tableExists("Orphan"));
}

TEST_F(FontOpsTest, RemoveTakesRowAndTableTogether) {
  makeFont("Keep", 2, 4, 7);
  makeFont("Drop", 2, 4, 7);
  // The name is matched without regard to case, for the row and the table alike.
  EXPECT_TRUE(fontdb::removeFont("DROP"));
  EXPECT_EQ(headerCount(), 1);
  EXPECT_FALSE(openDb().tableExists("Drop"));
  EXPECT_TRUE(openDb().tableExists("Keep"));
  // A row whose table is gone goes too.
  {
    jet::Database db = jet::Database::open(dbPath_, false);
    db.dropTable("Keep");
  }
  EXPECT_TRUE(fontdb::removeFont("Keep"));
  EXPECT_EQ(headerCount(), 0);
}

TEST(FontSpinners, StopAtTheirLimitsAndMoveInFromOutside) {
  // Each direction is held only by its own limit. From 12 in 0 to 10, down gives 11, still
  // outside, while up gives 10; from 4 in 5 to 38, down gives 5, not 3.
  struct Case {
    int16_t value, min, max, down, up;
  } cases[] = {{5, 5, 32, 5, 6}, {32, 5, 32, 31, 32}, {38, 5, 38, 37, 38}, {4, 5, 38, 5, 5}, {12, 0, 10, 11, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(fontdb::spinDown(c.value, c.min, c.max), c.down) << c.value;
    EXPECT_EQ(fontdb::spinUp(c.value, c.min, c.max), c.up) << c.value;
  }
}

}  // namespace
