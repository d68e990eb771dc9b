/*
 * Exercises the database layer end to end against real files: table and index creation, row
 * walking, seeks, value conversion, read-only access, transactions, copying and dropping. Every
 * test makes its own temporary folder, creates databases there from shared table definitions,
 * fills them through positional rows and reads the result back through recordsets. Refusals are
 * compared as engine error numbers, with 0 standing for success. Some tests also read the schema
 * through a separate SQLite connection, so they check what is stored and not just what the layer
 * reports. The folder object must be declared before the databases in it, because locals are
 * destroyed in reverse order and the files should be closed before they are removed.
 */
#include "jet.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using jet::Database;
using jet::FieldType;
using jet::JetError;
using jet::Recordset;
using jet::Value;

class TempDir {
 public:
  // mkdtemp overwrites the trailing X characters in place and returns the same buffer, so the
  // pattern has to be a writable string that lives until path_ has copied it.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "jet-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The error_code overloads report failure instead of throwing, which matters in a destructor:
    // a throw here would end the whole test run.
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Turns a call into a comparable number: the JetError's own number, or 0 when nothing is thrown.
// No ErrorNumber is 0, so the two cannot be confused. Any other exception type passes through and
// fails the test.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const JetError& e) {
    return e.number();
  }
  return 0;
}

// What the sqlite3 tool shows of a schema object.
std::string schemaSql(const fs::path& file, const std::string& name) {
  sqlite3* db = nullptr;
  // A second, read-only connection sees only committed content, so callers must have no
  // uncommitted change that they expect to find here.
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  std::string out;
  // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into out
  // first. A name without a schema row leaves out empty, which callers use as proof of absence.
  if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// Tests address these fields by position as well as by name: Char is 0, Col1 is 1 and Summary is
// 2. Char is the primary key, so it must be unique and not Null, while the other two accept Null.
jet::TableDef charTable(const std::string& name) {
  return {name,
          {{"Char", FieldType::Integer}, {"Col1", FieldType::Long}, {"Summary", FieldType::Integer}},
          {{"CharIdx", {"Char"}, true, true}}};
}

// Name is limited to 9 characters and has a unique index that is not primary, so it may still be
// Null. Code carries the primary index and may not.
jet::TableDef nameTable() {
  return {"Names",
          {{"Code", FieldType::Integer}, {"Name", FieldType::Text, 9}, {"Avg", FieldType::Double}},
          {{"NameIdx", {"Name"}, false, true}, {"CodeIdx", {"Code"}, true, true}}};
}

// Values go to fields by position from 0; fields beyond the end of the list stay Null. An error
// from setField or update reaches the caller, so a refused row can be checked with errorOf.
void addRow(Recordset& rs, std::vector<Value> values) {
  rs.addNew();
  for (std::size_t i = 0; i < values.size(); ++i) rs.setField(static_cast<int>(i), values[i]);
  rs.update();
}

// Walks whatever order is currently set and leaves the recordset past its last row, so a caller
// needing a current row must move or seek again. The field must hold no Null, since asInteger
// would throw 94.
std::vector<int64_t> column(Recordset& rs, int field) {
  std::vector<int64_t> out;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.push_back(rs.field(field).asInteger());
  return out;
}

TEST(JetTest, CreatedTableAndIndexAsSqliteShowsThem) {
  TempDir dir;
  {
    // The inner scope closes the database before its file is inspected through the other
    // connection.
    Database db = Database::create(dir / "a.mdb");
    db.createTable(nameTable());
  }
  // The primary index shows up as NOT NULL on its field plus a unique index, not as a PRIMARY KEY
  // clause.
  EXPECT_EQ(schemaSql(dir / "a.mdb", "Names"),
            "CREATE TABLE \"Names\" (\"Code\" SMALLINT NOT NULL, \"Name\" VARCHAR(9), \"Avg\" DOUBLE)");
  // SQLite keeps index names unique across the whole database, not per table. The table name as
  // prefix lets two tables both have a CharIdx. Only the text field gets the case-blind collation.
  EXPECT_EQ(schemaSql(dir / "a.mdb", "Names.NameIdx"),
            "CREATE UNIQUE INDEX \"Names.NameIdx\" ON \"Names\" (\"Name\" COLLATE NOCASE)");
  EXPECT_EQ(schemaSql(dir / "a.mdb", "Names.CodeIdx"),
            "CREATE UNIQUE INDEX \"Names.CodeIdx\" ON \"Names\" (\"Code\")");
}

TEST(JetTest, OpenFailuresCarryTheEngineNumbers) {
  TempDir dir;
  fs::create_directory(dir / "folder.mdb");
  // SQLite by itself accepts a zero-length file as a new, empty database, so 3343 for this one has
  // to come from a check in the layer.
  std::ofstream(dir / "empty.mdb").close();
  std::ofstream(dir / "text.mdb") << "this is not a database, only some text that is long enough.\r\n";
  { Database::create(dir / "real.mdb"); }
  struct Case {
    const char* file;
    bool readOnly;
    int number;
  } cases[] = {
      {"missing.mdb", true, 3024}, {"folder.mdb", true, 3051}, {"empty.mdb", true, 3343},
      {"text.mdb", true, 3343},    {"text.mdb", false, 3343},  {"real.mdb", true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errorOf([&] { Database::open(dir / c.file, c.readOnly); }), c.number) << c.file;
  // real.mdb was made above, so creating it again must be refused rather than replace it.
  EXPECT_EQ(errorOf([&] { Database::create(dir / "real.mdb"); }), 3204);
}

TEST(JetTest, ReadWriteOpenInAFolderWithoutWriteAccessIs3051) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores access bits";
  TempDir dir;
  fs::create_directory(dir / "ro");
  { Database::create(dir / "ro" / "p.mdb"); }
  // Only the folder loses write access; the file keeps its own. SQLite needs to create its journal
  // beside the database, so writing is impossible here while reading still works.
  fs::permissions(dir / "ro", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(errorOf([&] { Database::open(dir / "ro" / "p.mdb", false); }), 3051);
  EXPECT_EQ(errorOf([&] { Database::open(dir / "ro" / "p.mdb", true); }), 0);
}

TEST(JetTest, StoredOrderIndexOrderAndSeek) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  db.createTable(charTable("Font"));
  Recordset rs = db.openTable("font");  // table names ignore case
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.bof());
  // Added as 32, 40, 33 so that stored order and key order differ. Col1 is ten times the key, so
  // reading 330 later proves the seek landed on the row of 33.
  for (int c : {32, 40, 33}) addRow(rs, {c, c * 10, 1});
  EXPECT_EQ(column(rs, 0), (std::vector<int64_t>{32, 40, 33}));
  rs.setIndex("CHARIDX");
  EXPECT_EQ(column(rs, 0), (std::vector<int64_t>{32, 33, 40}));
  rs.moveLast();
  EXPECT_EQ(rs.field("char").asInteger(), 40);

  rs.seek({Value(33)});
  ASSERT_FALSE(rs.noMatch());
  EXPECT_EQ(rs.field("COL1").asInteger(), 330);
  rs.moveNext();  // on from the row found, in index order
  EXPECT_EQ(rs.field(0).asInteger(), 40);
  // 34 lies between the stored keys 33 and 40, so a seek that settled for the nearest row would be
  // caught here.
  rs.seek({Value(34)});
  EXPECT_TRUE(rs.noMatch());
  EXPECT_EQ(errorOf([&] { rs.field(0); }), 3021);
  EXPECT_EQ(rs.recordCount(), 3);
}

TEST(JetTest, TextSeekIgnoresCaseAndTrailingBlanks) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  db.createTable(nameTable());
  Recordset rs = db.openTable("Names");
  addRow(rs, {1, "Alpha", 1.5});
  addRow(rs, {2, "beta", Value()});
  rs.setIndex("NameIdx");
  for (const char* key : {"ALPHA", "alpha    ", "Alpha"}) {
    rs.seek({Value(key)});
    ASSERT_FALSE(rs.noMatch()) << key;
    EXPECT_EQ(rs.field("Code").asInteger(), 1);
  }
  // A prefix is not a match. The failed seek also leaves no current row, which is why moveFirst
  // must come before the next read.
  rs.seek({Value("Alph")});
  EXPECT_TRUE(rs.noMatch());
  // Index order is case-blind as well.
  rs.moveFirst();
  EXPECT_EQ(rs.field("Name").asText(), "Alpha");
  // A second name differing only in case is a duplicate.
  EXPECT_EQ(errorOf([&] { addRow(rs, {3, "ALPHA", 0.0}); }), 3022);
}

TEST(JetTest, NullValuesAndTheirConversions) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  db.createTable(nameTable());
  Recordset rs = db.openTable("Names");
  addRow(rs, {7, Value(), Value()});
  rs.moveFirst();
  EXPECT_TRUE(rs.field("Name").isNull());
  EXPECT_TRUE(rs.field("Avg").isNull());
  EXPECT_EQ(errorOf([&] { rs.field("Avg").asInteger(); }), 94);
  EXPECT_EQ(errorOf([&] { rs.field("Name").asText(); }), 94);
  EXPECT_EQ(rs.field("Code").asInteger(), 7);
  // The pair rules out other roundings: halves upward would make 2.5 into 3, and cutting the
  // fraction off would make 3.5 into 3.
  EXPECT_EQ(Value(2.5).asInteger(), 2);  // halves to even
  EXPECT_EQ(Value(3.5).asInteger(), 4);
  EXPECT_EQ(errorOf([] { Value("x1").asInteger(); }), 13);
}

TEST(JetTest, ValuesMustFitTheirFields) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  db.createTable(nameTable());
  Recordset rs = db.openTable("Names");
  // All cases share this one pending row, so a refused setField must leave it open for the next
  // case.
  rs.addNew();
  // 32767 and -32768 bound a 16-bit field, so 32768 and -32769 are the first values outside. The
  // text "12" converts, "twelve" gives 3421. The last Name value is longer than nine bytes but
  // still fits, because the limit counts characters.
  struct Case {
    const char* field;
    Value value;
    int number;
  } cases[] = {
      {"Code", Value(32767), 0},       {"Code", Value(32768), 3349},   {"Code", Value(-32769), 3349},
      {"Code", Value("12"), 0},        {"Code", Value("twelve"), 3421}, {"Name", Value("123456789"), 0},
      {"Name", Value("1234567890"), 3163}, {"Name", Value("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"), 0},
      {"Nope", Value(1), 3265},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errorOf([&] { rs.setField(c.field, c.value); }), c.number) << c.field;
  // A primary key field refuses Null.
  rs.setField("Code", Value());
  // setField accepts the Null; the key rule is applied only when the row is stored.
  EXPECT_EQ(errorOf([&] { rs.update(); }), 3058);
}

TEST(JetTest, EditAndDeleteRows) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  db.createTable(charTable("Font"));
  Recordset rs = db.openTable("Font");
  for (int c = 32; c < 37; ++c) addRow(rs, {c, 0, 0});
  rs.setIndex("CharIdx");
  rs.seek({Value(34)});
  rs.edit();
  rs.setField("Summary", 5);
  EXPECT_EQ(rs.field("Summary").asInteger(), 5);  // the edited value reads back before update
  rs.update();
  // Seeking again reads the row as stored, whereas the check before update saw the pending value.
  rs.seek({Value(34)});
  EXPECT_EQ(rs.field("Summary").asInteger(), 5);
  rs.deleteRow();
  // With 34 deleted, the move goes on in index order to 35 and does not skip to 36.
  rs.moveNext();
  EXPECT_EQ(rs.field(0).asInteger(), 35);
  EXPECT_EQ(column(rs, 0), (std::vector<int64_t>{32, 33, 35, 36}));
  // No addNew or edit is pending after the last update, so both update and setField are refused.
  EXPECT_EQ(errorOf([&] { rs.update(); }), 3020);
  EXPECT_EQ(errorOf([&] { rs.setField(0, 1); }), 3020);
  // Deleting the last row leaves the recordset at its end after the move.
  rs.moveLast();
  rs.deleteRow();
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
}

TEST(JetTest, MissingObjectsAndBadNames) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  db.createTable(charTable("Font"));
  EXPECT_EQ(errorOf([&] { db.openTable("Other"); }), 3011);
  EXPECT_EQ(errorOf([&] { db.createTable(charTable("FONT")); }), 3010);
  Recordset rs = db.openTable("Font");
  EXPECT_EQ(errorOf([&] { rs.setIndex("NoIdx"); }), 3015);
  EXPECT_EQ(errorOf([&] { rs.field("Col2"); }), 3265);
  // Positions run from 0 to 2 in this table, so 3 is the first one past the end.
  EXPECT_EQ(errorOf([&] { rs.field(3); }), 3265);
  for (const char* bad : {"", " lead", "a.b", "a!b", "a[b", "tab\there", "a`b"})
    EXPECT_EQ(errorOf([&] { db.createTable(charTable(bad)); }), 3125) << bad;
}

TEST(JetTest, NamesWithQuotesStayNames) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  // Pasted into SQL with its quote not doubled, this name would end early and the rest would run
  // as a statement dropping Font. Font still existing afterwards shows that it stayed one name.
  const std::string evil = "x\"; DROP TABLE Font; --";
  db.createTable(charTable("Font"));
  db.createTable(charTable(evil));
  Recordset rs = db.openTable(evil);
  addRow(rs, {65, 1, 1});
  EXPECT_EQ(rs.tableName(), evil);
  EXPECT_TRUE(db.tableExists("Font"));
  EXPECT_EQ(db.openTable(evil).recordCount(), 1);
}

TEST(JetTest, ReadOnlyDatabaseRefusesChanges) {
  TempDir dir;
  {
    Database db = Database::create(dir / "f.fdb");
    db.createTable(charTable("Font"));
    Recordset rs = db.openTable("Font");
    addRow(rs, {32, 0, 3});
  }
  Database db = Database::open(dir / "f.fdb", true);
  EXPECT_TRUE(db.readOnly());
  Recordset rs = db.openTable("Font");
  // The refusal comes at addNew and edit already, not first at update. The row that was current on
  // opening stays readable, as the last check shows.
  EXPECT_EQ(errorOf([&] { rs.addNew(); }), 3027);
  EXPECT_EQ(errorOf([&] { rs.edit(); }), 3027);
  EXPECT_EQ(errorOf([&] { rs.deleteRow(); }), 3027);
  EXPECT_EQ(errorOf([&] { db.createTable(charTable("New")); }), 3027);
  EXPECT_EQ(rs.field("Summary").asInteger(), 3);
}

TEST(JetTest, TransactionUndoesEverythingUnlessCommitted) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  db.createTable(charTable("Font"));
  {
    jet::Transaction tx(db);
    db.createTable(charTable("Temp"));
    Recordset rs = db.openTable("Font");
    addRow(rs, {32, 0, 0});
    {
      // The inner commit keeps 33 only as part of the outer transaction. Rows 32 and 33 give the
      // count of 2, and both vanish when tx ends without commit, along with the table Temp.
      jet::Transaction inner(db);
      addRow(rs, {33, 0, 0});
      inner.commit();
    }
    {
      jet::Transaction inner(db);
      addRow(rs, {34, 0, 0});
    }  // only 34 is undone
    EXPECT_EQ(rs.recordCount(), 2);
  }  // everything is undone
  EXPECT_FALSE(db.tableExists("Temp"));
  EXPECT_EQ(db.openTable("Font").recordCount(), 0);
  {
    jet::Transaction tx(db);
    Recordset rs = db.openTable("Font");
    addRow(rs, {32, 0, 0});
    tx.commit();
  }
  db.close();
  // The temporary database lives until the end of the full expression, so the count is taken while
  // it is still open.
  EXPECT_EQ(Database::open(dir / "f.fdb", true).openTable("Font").recordCount(), 1);
}

TEST(JetTest, RecordsetOfAClosedDatabaseIsInvalid) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  db.createTable(charTable("Font"));
  Recordset rs = db.openTable("Font");
  db.close();
  EXPECT_EQ(errorOf([&] { rs.recordCount(); }), 3420);
  EXPECT_EQ(errorOf([&] { db.openTable("Font"); }), 3420);
}

}  // namespace

namespace {

TEST(JetTest, CopiedTableHasTheFieldsInOrderEveryRowAndOnlyTheGivenIndex) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  db.createTable(charTable("Old"));
  {
    Recordset rs = db.openTable("Old");
    addRow(rs, {66, -1, 2});
    addRow(rs, {32, Value(), 3});  // added after 66: stored order is not key order
    addRow(rs, {65, 7, 1});
  }
  // The source is found in any case, and the target name contains quotes, so both names must pass
  // through the quoting.
  db.copyTable("old", "New \"copy\"", {{"CharIdx", {"Char"}, true, true}});
  Recordset copy = db.openTable("New \"copy\"");
  ASSERT_EQ(copy.fieldCount(), 3);
  const std::pair<const char*, FieldType> fields[] = {
      {"Char", FieldType::Integer}, {"Col1", FieldType::Long}, {"Summary", FieldType::Integer}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(copy.fieldName(i), fields[i].first);
    EXPECT_EQ(copy.fieldType(i), fields[i].second);
  }
  EXPECT_EQ(column(copy, 0), (std::vector<int64_t>{66, 32, 65}));
  copy.setIndex("CharIdx");
  EXPECT_EQ(column(copy, 0), (std::vector<int64_t>{32, 65, 66}));
  copy.seek({Value(32)});
  ASSERT_FALSE(copy.noMatch());
  EXPECT_TRUE(copy.field("Col1").isNull());
  EXPECT_EQ(errorOf([&] { addRow(copy, {65, 0, 0}); }), 3022);  // the index is unique
  // The source keeps its rows; a copy over an existing table or from a
  // missing one is refused.
  EXPECT_EQ(db.openTable("Old").recordCount(), 3);
  // The same name in other case counts as existing, just as in createTable.
  EXPECT_EQ(errorOf([&] { db.copyTable("Old", "NEW \"COPY\"", {}); }), 3010);
  EXPECT_EQ(errorOf([&] { db.copyTable("Missing", "Other", {}); }), 3011);
  EXPECT_FALSE(db.tableExists("Other"));
}

TEST(JetTest, CopyWhoseRowsTheIndexRefusesLeavesNoTable) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  db.createTable({"Plain", {{"Char", FieldType::Integer}, {"Summary", FieldType::Integer}}, {}});
  Recordset rs = db.openTable("Plain");
  addRow(rs, {65, 1});
  addRow(rs, {65, 2});
  // Two rows share the key 65. The indexes are built after the rows are copied, so the refusal
  // comes when the new table is already filled and must be undone with it.
  EXPECT_EQ(errorOf([&] { db.copyTable("Plain", "Copy", {{"CharIdx", {"Char"}, true, true}}); }), 3022);
  EXPECT_FALSE(db.tableExists("Copy"));
}

TEST(JetTest, DroppedTableGoesWithItsIndexes) {
  TempDir dir;
  Database db = Database::create(dir / "f.fdb");
  const std::string evil = "x\"; DROP TABLE Keep; --";
  db.createTable(charTable("Keep"));
  db.createTable(charTable(evil));
  db.dropTable(evil);
  EXPECT_FALSE(db.tableExists(evil));
  EXPECT_TRUE(db.tableExists("Keep"));
  // Indexes are stored under table name, dot, index name. The empty result means no such entry is
  // left, which the next createTable depends on to reuse the name.
  EXPECT_EQ(schemaSql(dir / "f.fdb", evil + ".CharIdx"), "");
  db.createTable(charTable(evil));  // the name is free again, index included
  EXPECT_EQ(errorOf([&] { db.dropTable("Missing"); }), 3011);
  {
    // Dropping a table is undone like any row change when the transaction ends without commit.
    jet::Transaction tx(db);
    db.dropTable("keep");
  }  // undone
  EXPECT_TRUE(db.tableExists("Keep"));
}

}  // namespace
