#pragma once
// A small database layer in the shape the editor's code expects of its
// database engine: databases, table recordsets walked in stored order or in
// the order of an index, seeks for equality, added, edited and deleted rows,
// created tables with typed fields and indexes, Null values, and the
// engine's error numbers. Underneath is SQLite 3: a database is a SQLite
// file, values always travel as bound parameters and every table, field or
// index name goes through quoteIdentifier.
//
// Texts are UTF-8. Text comparisons of indexes and seeks ignore case (ASCII
// letters) and trailing blanks, as the engine's general sort order does.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace jet {

// ---------------------------------------------------------------------------
// Errors

enum ErrorNumber : int32_t {
  kInvalidUseOfNull = 94,
  kTypeMismatch = 13,
  kEngineError = 3000,
  kTableExists = 3010,
  kObjectNotFound = 3011,
  kNotAnIndex = 3015,
  kUpdateWithoutEdit = 3020,
  kNoCurrentRecord = 3021,
  kDuplicateKey = 3022,
  kFileNotFound = 3024,
  kDiskFull = 3026,
  kReadOnly = 3027,
  kDiskError = 3043,
  kCorruptDatabase = 3049,
  kCannotOpenFile = 3051,
  kNullInIndex = 3058,
  kInvalidName = 3125,
  kFieldTooSmall = 3163,
  kDatabaseExists = 3204,
  kItemNotFound = 3265,
  kUnrecognizedFormat = 3343,
  kNumericOverflow = 3349,
  kObjectInvalid = 3420,
  kConversionError = 3421,
};

// A failure of the engine: its number and a description for the report.
class JetError : public std::runtime_error {
 public:
  JetError(int32_t number, std::string description);
  int32_t number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  int32_t number_;
  std::string description_;
};

// ---------------------------------------------------------------------------
// Values

// One field value: Null, a whole number, a floating-point number or a text.
class Value {
 public:
  Value() = default;  // Null
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T v) : v_(static_cast<int64_t>(v)) {}  // NOLINT: implicit by design
  Value(bool) = delete;
  Value(double v) : v_(v) {}         // NOLINT
  Value(std::string v) : v_(std::move(v)) {}  // NOLINT
  Value(const char* v) : v_(std::string(v)) {}  // NOLINT

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isInteger() const { return std::holds_alternative<int64_t>(v_); }
  bool isDouble() const { return std::holds_alternative<double>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }

  // Conversions for reading: Null throws JetError(94); a text that is not a
  // number throws JetError(13); a fraction is rounded, halves to even.
  int64_t asInteger() const;
  double asDouble() const;
  // Numbers give their decimal text.
  std::string asText() const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, int64_t, double, std::string> v_;
  friend class Recordset;
};

// ---------------------------------------------------------------------------
// Definitions

enum class FieldType {
  Integer,  // 16-bit signed
  Long,     // 32-bit signed
  Double,
  Text,     // up to `size` characters
};

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Long;
  int32_t size = 0;  // Text only: the most characters it holds (255 when 0)
};

struct IndexDef {
  std::string name;
  std::vector<std::string> fields;
  bool primary = false;  // primary implies unique, and its fields refuse Null
  bool unique = false;
};

struct TableDef {
  std::string name;
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;
};

// The one way a name reaches SQL: in double quotes, inner quotes doubled.
std::string quoteIdentifier(std::string_view name);
// Throws JetError(3125) for a name the engine refuses: empty, longer than
// 64 characters, beginning with a blank, holding a control character or
// one of . ! ` [ ]
void checkName(std::string_view name);

// ---------------------------------------------------------------------------
// Databases and recordsets

namespace detail {
struct Connection;
}

class Recordset;

class Database {
 public:
  // Creates a new, empty database file; throws JetError(3204) when the file
  // exists already.
  static Database create(const std::filesystem::path& path);
  // Opens an existing database. A missing file is 3024; a file that cannot
  // be opened (access, a folder) 3051; a file that is not a database 3343.
  static Database open(const std::filesystem::path& path, bool readOnly);

  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  ~Database();

  bool readOnly() const;
  const std::filesystem::path& path() const;

  // Creates the table with its fields in the given order and its indexes.
  // 3010 when a table of that name (any case) exists.
  void createTable(const TableDef& def);
  bool tableExists(std::string_view name) const;
  // A copy of table `source` named `target`: the source's fields in their
  // order and types, every row in stored order, then the given indexes (the
  // copy takes none of the source's own). 3011 without the source, 3010
  // when `target` exists; a row the indexes refuse undoes the whole copy.
  void copyTable(std::string_view source, std::string_view target, const std::vector<IndexDef>& indexes);
  // Drops the table and its indexes; 3011 when there is no such table.
  void dropTable(std::string_view name);
  // A table recordset in stored order; 3011 when there is no such table.
  Recordset openTable(std::string_view name);

  // Closes the database; recordsets opened from it become invalid (3420).
  void close();

 private:
  explicit Database(std::shared_ptr<detail::Connection> c);
  std::shared_ptr<detail::Connection> c_;
  friend class Transaction;
};

// One logical operation: everything done while it lives is undone unless
// commit() is called. Transactions nest; an inner rollback undoes only its
// own part.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  std::shared_ptr<detail::Connection> c_;
  std::string name_;
  bool open_ = false;
};

// A table recordset. Without an index its rows come in stored order (the
// order in which they were added); with one in the order of the index.
class Recordset {
 public:
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  const std::string& tableName() const;

  // Fields, by position from 0 or by name (any case; 3265 when missing).
  int fieldCount() const;
  const std::string& fieldName(int index) const;
  FieldType fieldType(int index) const;
  Value field(int index) const;
  Value field(std::string_view name) const;
  // Only between addNew/edit and update. The value must fit the field:
  // 3349 for a number out of range, 3163 for a text too long.
  void setField(int index, const Value& value);
  void setField(std::string_view name, const Value& value);

  // The order and the seek key: "" for stored order; 3015 for a name that
  // is no index of the table. Positions on the first row.
  void setIndex(std::string_view name);
  const std::string& index() const;
  // Seek "=" on the current index: the first row whose key equals `key`
  // becomes current; without one noMatch() is true and there is no current
  // row until the next move.
  void seek(const std::vector<Value>& key);
  bool noMatch() const;

  void moveFirst();
  void moveLast();
  void moveNext();
  void movePrevious();
  bool bof() const;
  bool eof() const;
  int64_t recordCount() const;

  // A new row with every field Null, or the current row, for setField.
  // update() stores it (the current row stays what it was before addNew);
  // cancelUpdate() drops it.
  void addNew();
  void edit();
  void update();
  void cancelUpdate();
  // Deletes the current row; moveNext then goes to the row after it.
  void deleteRow();

  void close();

 private:
  struct State;
  explicit Recordset(std::unique_ptr<State> s);
  std::unique_ptr<State> s_;
  friend class Database;
};

}  // namespace jet
