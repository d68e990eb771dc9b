#include "jet.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace jet {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Errors

JetError::JetError(int32_t number, std::string description)
    : std::runtime_error(std::to_string(number) + " " + description),
      number_(number),
      description_(std::move(description)) {}

namespace {

[[noreturn]] void raise(int32_t number, std::string description) {
  throw JetError(number, std::move(description));
}

[[noreturn]] void raiseNoCurrent() { raise(kNoCurrentRecord, "No current record."); }

// The engine's number for a failed SQLite call.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc) {
  int ext = db ? sqlite3_extended_errcode(db) : rc;
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      raise(kDuplicateKey,
            "The changes were not made because they would create duplicate values in the "
            "index or primary key.");
    case SQLITE_CONSTRAINT_NOTNULL:
      raise(kNullInIndex, "Index or primary key cannot contain a Null value.");
    default:
      break;
  }
  switch (rc & 0xff) {
    case SQLITE_READONLY:
      raise(kReadOnly, "Cannot update. Database or object is read-only.");
    case SQLITE_FULL:
      raise(kDiskFull, "Not enough space on disk.");
    case SQLITE_IOERR:
      raise(kDiskError, "Disk or network error.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      raise(kCannotOpenFile, "The database is in use by another user.");
    case SQLITE_NOTADB:
      raise(kUnrecognizedFormat, "Unrecognized database format.");
    case SQLITE_CORRUPT:
      raise(kCorruptDatabase, "The database is corrupt.");
    default:
      raise(kEngineError, msg);
  }
}

bool asciiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::string rtrimBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Characters of a UTF-8 text (continuation bytes do not count).
std::size_t charCount(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

int64_t roundHalfEven(double v) {
  if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0)
    raise(kNumericOverflow, "Numeric field overflow.");
  return static_cast<int64_t>(std::nearbyint(v));  // default rounding: to nearest, ties to even
}

// A number from a text with blanks around it; nullopt when it is none.
std::optional<double> parseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// Values

int64_t Value::asInteger() const {
  if (isNull()) raise(kInvalidUseOfNull, "Invalid use of Null");
  if (auto* i = std::get_if<int64_t>(&v_)) return *i;
  if (auto* d = std::get_if<double>(&v_)) return roundHalfEven(*d);
  auto n = parseNumber(std::get<std::string>(v_));
  if (!n) raise(kTypeMismatch, "Type mismatch");
  return roundHalfEven(*n);
}

double Value::asDouble() const {
  if (isNull()) raise(kInvalidUseOfNull, "Invalid use of Null");
  if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v_)) return *d;
  auto n = parseNumber(std::get<std::string>(v_));
  if (!n) raise(kTypeMismatch, "Type mismatch");
  return *n;
}

std::string Value::asText() const {
  if (isNull()) raise(kInvalidUseOfNull, "Invalid use of Null");
  if (auto* i = std::get_if<int64_t>(&v_)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v_)) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, *d);
    return std::string(buf, r.ptr);
  }
  return std::get<std::string>(v_);
}

// ---------------------------------------------------------------------------
// Names

std::string quoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

void checkName(std::string_view name) {
  bool bad = name.empty() || charCount(name) > 64 || name.front() == ' ';
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || c == '.' || c == '!' || c == '`' || c == '[' || c == ']') bad = true;
  }
  if (bad) raise(kInvalidName, "'" + std::string(name) + "' isn't a valid name.");
}

// ---------------------------------------------------------------------------
// Connection and statements

namespace detail {

struct Connection {
  sqlite3* db = nullptr;
  fs::path path;
  bool readOnly = false;
  int savepoints = 0;

  ~Connection() {
    if (db) sqlite3_close_v2(db);
  }
  sqlite3* handle() const {
    if (!db) raise(kObjectInvalid, "Object invalid or no longer set.");
    return db;
  }
  void exec(const char* sql) {
    int rc = sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) raiseSqlite(db, rc);
  }
};

}  // namespace detail

namespace {

using detail::Connection;

// A prepared statement with values bound by position from 1.
class Stmt {
 public:
  Stmt() = default;
  Stmt(sqlite3* db, const std::string& sql) : db_(db) {
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st_, nullptr);
    if (rc != SQLITE_OK) raiseSqlite(db, rc);
  }
  Stmt(Stmt&& o) noexcept : db_(o.db_), st_(std::exchange(o.st_, nullptr)) {}
  Stmt& operator=(Stmt&& o) noexcept {
    if (this != &o) {
      finalize();
      db_ = o.db_;
      st_ = std::exchange(o.st_, nullptr);
    }
    return *this;
  }
  ~Stmt() { finalize(); }
  explicit operator bool() const { return st_ != nullptr; }

  void finalize() {
    if (st_) sqlite3_finalize(st_);
    st_ = nullptr;
  }
  Stmt& reset() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    return *this;
  }
  Stmt& bind(int i, const Value& v) {
    int rc;
    if (v.isNull())
      rc = sqlite3_bind_null(st_, i);
    else if (v.isInteger())
      rc = sqlite3_bind_int64(st_, i, v.asInteger());
    else if (v.isDouble())
      rc = sqlite3_bind_double(st_, i, v.asDouble());
    else {
      std::string t = v.asText();
      rc = sqlite3_bind_text(st_, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) raiseSqlite(db_, rc);
    return *this;
  }
  // True while there is a row.
  bool step() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    int err = rc;
    sqlite3_reset(st_);
    raiseSqlite(db_, err);
  }
  void run() {
    while (step()) {
    }
  }
  int64_t int64(int col) const { return sqlite3_column_int64(st_, col); }
  std::string text(int col) const {
    const unsigned char* p = sqlite3_column_text(st_, col);
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(st_, col)) : std::string();
  }
  Value value(int col) const {
    switch (sqlite3_column_type(st_, col)) {
      case SQLITE_NULL:
        return Value();
      case SQLITE_INTEGER:
        return Value(sqlite3_column_int64(st_, col));
      case SQLITE_FLOAT:
        return Value(sqlite3_column_double(st_, col));
      default:
        return Value(text(col));
    }
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
};

// The stored name of a table (any case), or "" when there is none.
std::string storedTableName(sqlite3* db, std::string_view name) {
  Stmt st(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  st.bind(1, Value(std::string(name)));
  return st.step() ? st.text(0) : std::string();
}

const char* sqlType(FieldType t) {
  switch (t) {
    case FieldType::Integer:
      return "SMALLINT";
    case FieldType::Long:
      return "INTEGER";
    case FieldType::Double:
      return "DOUBLE";
    case FieldType::Text:
      return "VARCHAR";
  }
  return "INTEGER";
}

// The field type of a declared SQLite type, by the names createTable writes
// and otherwise by SQLite's own affinity rules.
FieldDef parseType(std::string name, std::string declared) {
  std::string up;
  for (char c : declared) up += static_cast<char>((c >= 'a' && c <= 'z') ? c - 32 : c);
  FieldDef f{std::move(name), FieldType::Long, 0};
  if (up == "SMALLINT") {
    f.type = FieldType::Integer;
  } else if (up.find("INT") != std::string::npos) {
    f.type = FieldType::Long;
  } else if (up.find("CHAR") != std::string::npos || up.find("TEXT") != std::string::npos ||
             up.find("CLOB") != std::string::npos) {
    f.type = FieldType::Text;
    auto open = up.find('(');
    if (open != std::string::npos) f.size = std::atoi(up.c_str() + open + 1);
  } else {
    f.type = FieldType::Double;
  }
  return f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Database

Database::Database(std::shared_ptr<detail::Connection> c) : c_(std::move(c)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

namespace {

std::shared_ptr<Connection> connect(const fs::path& path, int flags, bool readOnly) {
  auto c = std::make_shared<Connection>();
  c->path = path;
  c->readOnly = readOnly;
  int rc = sqlite3_open_v2(path.c_str(), &c->db, flags, nullptr);
  if (rc != SQLITE_OK) {
    if ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM)
      raise(kCannotOpenFile, "Cannot open the file '" + path.string() +
                                 "'. It is in use by another user, or you need permission to use its data.");
    raiseSqlite(c->db, rc);
  }
  sqlite3_busy_timeout(c->db, 2000);
  sqlite3_extended_result_codes(c->db, 1);
  return c;
}

}  // namespace

Database Database::create(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) raise(kDatabaseExists, "Database already exists.");
  auto c = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
  // Writes the file header at once, so that the new file is a database
  // file and not an empty one.
  c->exec("PRAGMA user_version = 1");
  return Database(std::move(c));
}

Database Database::open(const fs::path& path, bool readOnly) {
  std::error_code ec;
  auto st = fs::status(path, ec);
  if (!fs::exists(st)) raise(kFileNotFound, "Could not find file '" + path.string() + "'.");
  auto cannotOpen = [&] {
    raise(kCannotOpenFile, "Cannot open the file '" + path.string() +
                               "'. It is in use by another user, or you need permission to use its data.");
  };
  if (fs::is_directory(st)) cannotOpen();
  if (::access(path.c_str(), readOnly ? R_OK : R_OK | W_OK) != 0) cannotOpen();
  // Writing needs the folder too (for the journal beside the file).
  if (!readOnly) {
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (::access(folder.c_str(), W_OK) != 0) cannotOpen();
  }
  // SQLite takes an empty file for an empty database; nothing ever writes one.
  if (fs::file_size(path, ec) == 0 && !ec)
    raise(kUnrecognizedFormat, "Unrecognized database format '" + path.string() + "'.");
  auto c = connect(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, readOnly);
  if (!readOnly && sqlite3_db_readonly(c->db, "main") == 1) cannotOpen();
  try {
    Stmt probe(c->db, "SELECT count(*) FROM sqlite_master");
    probe.step();
  } catch (const JetError& e) {
    if (e.number() == kUnrecognizedFormat || e.number() == kCorruptDatabase)
      raise(e.number(), (e.number() == kUnrecognizedFormat ? "Unrecognized database format '"
                                                           : "The database is corrupt: '") +
                            path.string() + "'.");
    throw;
  }
  return Database(std::move(c));
}

bool Database::readOnly() const { return c_->readOnly; }
const fs::path& Database::path() const { return c_->path; }

void Database::close() {
  if (c_ && c_->db) {
    sqlite3_close_v2(c_->db);
    c_->db = nullptr;
  }
}

bool Database::tableExists(std::string_view name) const {
  return !storedTableName(c_->handle(), name).empty();
}

void Database::createTable(const TableDef& def) {
  sqlite3* db = c_->handle();
  if (c_->readOnly) raise(kReadOnly, "Cannot update. Database or object is read-only.");
  checkName(def.name);
  if (tableExists(def.name)) raise(kTableExists, "Table '" + def.name + "' already exists.");
  auto isPrimaryField = [&](const std::string& f) {
    for (const IndexDef& ix : def.indexes)
      if (ix.primary)
        for (const std::string& g : ix.fields)
          if (asciiEqualNoCase(f, g)) return true;
    return false;
  };
  std::string sql = "CREATE TABLE " + quoteIdentifier(def.name) + " (";
  for (std::size_t i = 0; i < def.fields.size(); ++i) {
    const FieldDef& f = def.fields[i];
    checkName(f.name);
    if (i) sql += ", ";
    sql += quoteIdentifier(f.name) + " " + sqlType(f.type);
    if (f.type == FieldType::Text) sql += "(" + std::to_string(f.size > 0 ? f.size : 255) + ")";
    if (isPrimaryField(f.name)) sql += " NOT NULL";
  }
  sql += ")";
  Transaction tx(*this);
  Stmt(db, sql).run();
  for (const IndexDef& ix : def.indexes) {
    checkName(ix.name);
    std::string cols;
    for (const std::string& g : ix.fields) {
      auto it = std::find_if(def.fields.begin(), def.fields.end(),
                             [&](const FieldDef& f) { return asciiEqualNoCase(f.name, g); });
      if (it == def.fields.end()) raise(kItemNotFound, "Item not found in this collection.");
      if (!cols.empty()) cols += ", ";
      cols += quoteIdentifier(it->name);
      if (it->type == FieldType::Text) cols += " COLLATE NOCASE";
    }
    // SQLite index names are global; the engine's are per table.
    Stmt(db, std::string(ix.unique || ix.primary ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                 quoteIdentifier(def.name + "." + ix.name) + " ON " + quoteIdentifier(def.name) + " (" +
                 cols + ")")
        .run();
  }
  tx.commit();
}

void Database::copyTable(std::string_view source, std::string_view target, const std::vector<IndexDef>& indexes) {
  sqlite3* db = c_->handle();
  if (c_->readOnly) raise(kReadOnly, "Cannot update. Database or object is read-only.");
  const std::string stored = storedTableName(db, source);
  if (stored.empty())
    raise(kObjectNotFound, "Cannot find the input table or query '" + std::string(source) +
                               "'. Make sure it exists and that its name is spelled correctly.");
  TableDef def{std::string(target), {}, indexes};
  {
    Stmt st(db, "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
    st.bind(1, Value(stored));
    while (st.step()) def.fields.push_back(parseType(st.text(0), st.text(1)));
  }
  std::string names;
  for (const FieldDef& f : def.fields) names += (names.empty() ? "" : ", ") + quoteIdentifier(f.name);
  Transaction tx(*this);
  createTable(def);
  Stmt(db, "INSERT INTO " + quoteIdentifier(def.name) + " (" + names + ") SELECT " + names + " FROM " +
               quoteIdentifier(stored) + " ORDER BY rowid")
      .run();
  tx.commit();
}

void Database::dropTable(std::string_view name) {
  sqlite3* db = c_->handle();
  if (c_->readOnly) raise(kReadOnly, "Cannot update. Database or object is read-only.");
  const std::string stored = storedTableName(db, name);
  if (stored.empty())
    raise(kObjectNotFound, "Cannot find the input table or query '" + std::string(name) +
                               "'. Make sure it exists and that its name is spelled correctly.");
  Stmt(db, "DROP TABLE " + quoteIdentifier(stored)).run();
}

// ---------------------------------------------------------------------------
// Transactions

Transaction::Transaction(Database& db) : c_(db.c_) {
  name_ = "jet_tx_" + std::to_string(++c_->savepoints);
  c_->exec(("SAVEPOINT " + quoteIdentifier(name_)).c_str());
  open_ = true;
}

Transaction::~Transaction() {
  if (!open_ || !c_->db) return;
  std::string q = quoteIdentifier(name_);
  sqlite3_exec(c_->db, ("ROLLBACK TO " + q).c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(c_->db, ("RELEASE " + q).c_str(), nullptr, nullptr, nullptr);
  --c_->savepoints;
}

void Transaction::commit() {
  if (!open_) return;
  c_->exec(("RELEASE " + quoteIdentifier(name_)).c_str());
  open_ = false;
  --c_->savepoints;
}

// ---------------------------------------------------------------------------
// Recordsets

struct Recordset::State {
  std::shared_ptr<Connection> c;
  std::string table;
  std::string qtable;
  std::vector<FieldDef> fields;
  struct Index {
    std::string name;  // the engine's name
    std::vector<int> cols;
  };
  std::vector<Index> indexes;
  int current = -1;  // index in use, -1 for stored order
  std::string currentName;

  // Row order of the current index, loaded when first needed after a change.
  std::vector<int64_t> order;
  bool orderValid = false;

  enum class Pos { Bof, Eof, At, Deleted, None } pos = Pos::Bof;
  int64_t rowid = 0;
  std::size_t at = 0;      // place in `order` while pos is At and atKnown
  bool atKnown = false;
  int64_t deletedNext = -1;  // the row after a deleted one, -1 for the end
  bool noMatch = false;

  std::vector<Value> row;
  bool rowLoaded = false;

  enum class Edit { None, AddNew, Edit } edit = Edit::None;
  std::vector<Value> buffer;

  Stmt rowStmt, seekStmt, insertStmt, updateStmt;
  std::size_t seekKeys = 0;

  sqlite3* db() const { return c->handle(); }

  std::string orderBy() const {
    std::string s;
    if (current >= 0)
      for (int col : indexes[current].cols) {
        s += quoteIdentifier(fields[col].name);
        if (fields[col].type == FieldType::Text) s += " COLLATE NOCASE";
        s += ", ";
      }
    return s + "rowid";
  }

  void loadOrder() {
    if (orderValid) return;
    order.clear();
    Stmt st(db(), "SELECT rowid FROM " + qtable + " ORDER BY " + orderBy());
    while (st.step()) order.push_back(st.int64(0));
    orderValid = true;
  }

  // Where the current row stands in `order`.
  std::size_t place() {
    loadOrder();
    if (!atKnown) {
      auto it = std::find(order.begin(), order.end(), rowid);
      if (it == order.end()) raiseNoCurrent();
      at = static_cast<std::size_t>(it - order.begin());
      atKnown = true;
    }
    return at;
  }

  void goTo(std::size_t i) {
    if (i >= order.size()) {
      pos = Pos::Eof;
      return;
    }
    pos = Pos::At;
    rowid = order[i];
    at = i;
    atKnown = true;
    rowLoaded = false;
  }

  void leaveRow() {
    edit = Edit::None;
    rowLoaded = false;
    noMatch = false;
  }

  const std::vector<Value>& currentRow() {
    if (edit != Edit::None) return buffer;
    if (pos != Pos::At) raiseNoCurrent();
    if (!rowLoaded) {
      if (!rowStmt) rowStmt = Stmt(db(), "SELECT * FROM " + qtable + " WHERE rowid = ?1");
      rowStmt.reset().bind(1, Value(rowid));
      if (!rowStmt.step()) raiseNoCurrent();
      row.resize(fields.size());
      for (std::size_t i = 0; i < fields.size(); ++i) row[i] = rowStmt.value(static_cast<int>(i));
      rowStmt.reset();
      rowLoaded = true;
    }
    return row;
  }

  int fieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (asciiEqualNoCase(fields[i].name, name)) return static_cast<int>(i);
    raise(kItemNotFound, "Item not found in this collection.");
  }

  void checkIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(fields.size()))
      raise(kItemNotFound, "Item not found in this collection.");
  }

  // The value as the field stores it.
  Value fit(const FieldDef& f, const Value& v) const {
    if (v.isNull()) return v;
    auto number = [&]() -> Value {
      if (v.isText()) {
        auto n = parseNumber(v.asText());
        if (!n) raise(kConversionError, "Data type conversion error.");
        return Value(*n);
      }
      return v;
    };
    switch (f.type) {
      case FieldType::Integer:
      case FieldType::Long: {
        Value n = number();
        int64_t i = n.isInteger() ? n.asInteger() : roundHalfEven(n.asDouble());
        int64_t lo = f.type == FieldType::Integer ? INT16_MIN : INT32_MIN;
        int64_t hi = f.type == FieldType::Integer ? INT16_MAX : INT32_MAX;
        if (i < lo || i > hi) raise(kNumericOverflow, "Numeric field overflow.");
        return Value(i);
      }
      case FieldType::Double:
        return Value(number().asDouble());
      case FieldType::Text: {
        std::string t = v.asText();
        if (f.size > 0 && charCount(t) > static_cast<std::size_t>(f.size))
          raise(kFieldTooSmall, "The field is too small to accept the amount of data you attempted to add.");
        return Value(std::move(t));
      }
    }
    return v;
  }
};

Recordset::Recordset(std::unique_ptr<State> s) : s_(std::move(s)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

Recordset Database::openTable(std::string_view name) {
  sqlite3* db = c_->handle();
  std::string stored = storedTableName(db, name);
  if (stored.empty())
    raise(kObjectNotFound, "Cannot find the input table or query '" + std::string(name) +
                               "'. Make sure it exists and that its name is spelled correctly.");
  auto s = std::make_unique<Recordset::State>();
  s->c = c_;
  s->table = stored;
  s->qtable = quoteIdentifier(stored);
  {
    Stmt st(db, "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
    st.bind(1, Value(stored));
    while (st.step()) s->fields.push_back(parseType(st.text(0), st.text(1)));
  }
  {
    std::string prefix = stored + ".";
    Stmt st(db, "SELECT name FROM pragma_index_list(?1)");
    st.bind(1, Value(stored));
    std::vector<std::string> names;
    while (st.step()) names.push_back(st.text(0));
    for (const std::string& n : names) {
      if (n.size() <= prefix.size() || !asciiEqualNoCase(n.substr(0, prefix.size()), prefix)) continue;
      Recordset::State::Index ix{n.substr(prefix.size()), {}};
      Stmt cols(db, "SELECT cid FROM pragma_index_info(?1) ORDER BY seqno");
      cols.bind(1, Value(n));
      while (cols.step()) ix.cols.push_back(static_cast<int>(cols.int64(0)));
      s->indexes.push_back(std::move(ix));
    }
  }
  Recordset rs(std::move(s));
  rs.moveFirst();
  return rs;
}

const std::string& Recordset::tableName() const { return s_->table; }
int Recordset::fieldCount() const { return static_cast<int>(s_->fields.size()); }

const std::string& Recordset::fieldName(int index) const {
  s_->checkIndex(index);
  return s_->fields[static_cast<std::size_t>(index)].name;
}

FieldType Recordset::fieldType(int index) const {
  s_->checkIndex(index);
  return s_->fields[static_cast<std::size_t>(index)].type;
}

Value Recordset::field(int index) const {
  s_->checkIndex(index);
  return s_->currentRow()[static_cast<std::size_t>(index)];
}

Value Recordset::field(std::string_view name) const { return field(s_->fieldIndex(name)); }

void Recordset::setField(int index, const Value& value) {
  s_->checkIndex(index);
  if (s_->edit == State::Edit::None) raise(kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
  auto i = static_cast<std::size_t>(index);
  s_->buffer[i] = s_->fit(s_->fields[i], value);
}

void Recordset::setField(std::string_view name, const Value& value) { setField(s_->fieldIndex(name), value); }

void Recordset::setIndex(std::string_view name) {
  s_->db();
  int found = -1;
  if (!name.empty()) {
    for (std::size_t i = 0; i < s_->indexes.size(); ++i)
      if (asciiEqualNoCase(s_->indexes[i].name, name)) found = static_cast<int>(i);
    if (found < 0) raise(kNotAnIndex, "'" + std::string(name) + "' isn't an index in this table.");
  }
  s_->current = found;
  s_->currentName = found < 0 ? std::string() : s_->indexes[static_cast<std::size_t>(found)].name;
  s_->orderValid = false;
  s_->seekStmt.finalize();
  moveFirst();
}

const std::string& Recordset::index() const { return s_->currentName; }

void Recordset::seek(const std::vector<Value>& key) {
  State& s = *s_;
  if (s.current < 0) raise(kNotAnIndex, "No index is set for the seek.");
  const auto& cols = s.indexes[static_cast<std::size_t>(s.current)].cols;
  if (key.empty() || key.size() > cols.size()) raise(kTypeMismatch, "Type mismatch");
  s.leaveRow();
  std::string where;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const FieldDef& f = s.fields[static_cast<std::size_t>(cols[i])];
    if (i) where += " AND ";
    if (f.type == FieldType::Text)
      where += "rtrim(" + quoteIdentifier(f.name) + ", ' ') = ?" + std::to_string(i + 1) + " COLLATE NOCASE";
    else
      where += quoteIdentifier(f.name) + " = ?" + std::to_string(i + 1);
  }
  if (!s.seekStmt || s.seekKeys != key.size()) {
    s.seekStmt = Stmt(s.db(), "SELECT rowid FROM " + s.qtable + " WHERE " + where + " ORDER BY " + s.orderBy() +
                                  " LIMIT 1");
    s.seekKeys = key.size();
  }
  Stmt& st = s.seekStmt.reset();
  for (std::size_t i = 0; i < key.size(); ++i) {
    const FieldDef& f = s.fields[static_cast<std::size_t>(cols[i])];
    Value k = key[i];
    if (f.type == FieldType::Text && !k.isNull()) k = Value(rtrimBlanks(k.asText()));
    st.bind(static_cast<int>(i + 1), k);
  }
  if (st.step()) {
    s.pos = State::Pos::At;
    s.rowid = st.int64(0);
    s.atKnown = false;
    st.reset();
  } else {
    s.pos = State::Pos::None;
    s.noMatch = true;
  }
}

bool Recordset::noMatch() const { return s_->noMatch; }

void Recordset::moveFirst() {
  s_->leaveRow();
  s_->loadOrder();
  s_->goTo(0);
}

void Recordset::moveLast() {
  s_->leaveRow();
  s_->loadOrder();
  if (s_->order.empty())
    s_->pos = State::Pos::Eof;
  else
    s_->goTo(s_->order.size() - 1);
}

void Recordset::moveNext() {
  State& s = *s_;
  s.leaveRow();
  switch (s.pos) {
    case State::Pos::Eof:
    case State::Pos::None:
      raiseNoCurrent();
    case State::Pos::Bof:
      s.loadOrder();
      s.goTo(0);
      return;
    case State::Pos::At:
      s.goTo(s.place() + 1);
      return;
    case State::Pos::Deleted: {
      s.loadOrder();
      if (s.deletedNext < 0) {
        s.pos = State::Pos::Eof;
        return;
      }
      auto it = std::find(s.order.begin(), s.order.end(), s.deletedNext);
      s.goTo(static_cast<std::size_t>(it - s.order.begin()));
      return;
    }
  }
}

void Recordset::movePrevious() {
  State& s = *s_;
  s.leaveRow();
  switch (s.pos) {
    case State::Pos::Bof:
    case State::Pos::None:
      raiseNoCurrent();
    case State::Pos::Eof:
      s.loadOrder();
      if (s.order.empty())
        s.pos = State::Pos::Bof;
      else
        s.goTo(s.order.size() - 1);
      return;
    case State::Pos::At:
    case State::Pos::Deleted: {
      std::size_t i;
      if (s.pos == State::Pos::At) {
        i = s.place();
      } else {
        s.loadOrder();
        auto it = s.deletedNext < 0 ? s.order.end() : std::find(s.order.begin(), s.order.end(), s.deletedNext);
        i = static_cast<std::size_t>(it - s.order.begin());
      }
      if (i == 0)
        s.pos = State::Pos::Bof;
      else
        s.goTo(i - 1);
      return;
    }
  }
}

bool Recordset::bof() const {
  if (s_->pos == State::Pos::Bof) return true;
  if (s_->pos == State::Pos::Eof) {
    s_->loadOrder();
    return s_->order.empty();
  }
  return false;
}

bool Recordset::eof() const {
  if (s_->pos == State::Pos::Eof) return true;
  if (s_->pos == State::Pos::Bof) {
    s_->loadOrder();
    return s_->order.empty();
  }
  return false;
}

int64_t Recordset::recordCount() const {
  Stmt st(s_->db(), "SELECT count(*) FROM " + s_->qtable);
  st.step();
  return st.int64(0);
}

void Recordset::addNew() {
  State& s = *s_;
  s.db();
  if (s.c->readOnly) raise(kReadOnly, "Cannot update. Database or object is read-only.");
  s.edit = State::Edit::AddNew;
  s.buffer.assign(s.fields.size(), Value());
}

void Recordset::edit() {
  State& s = *s_;
  if (s.c->readOnly) raise(kReadOnly, "Cannot update. Database or object is read-only.");
  s.edit = State::Edit::None;
  s.buffer = s.currentRow();
  s.edit = State::Edit::Edit;
}

void Recordset::update() {
  State& s = *s_;
  if (s.edit == State::Edit::None) raise(kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
  std::size_t n = s.fields.size();
  if (s.edit == State::Edit::AddNew) {
    if (!s.insertStmt) {
      std::string cols, params;
      for (std::size_t i = 0; i < n; ++i) {
        if (i) {
          cols += ", ";
          params += ", ";
        }
        cols += quoteIdentifier(s.fields[i].name);
        params += "?" + std::to_string(i + 1);
      }
      s.insertStmt = Stmt(s.db(), "INSERT INTO " + s.qtable + " (" + cols + ") VALUES (" + params + ")");
    }
    s.insertStmt.reset();
    for (std::size_t i = 0; i < n; ++i) s.insertStmt.bind(static_cast<int>(i + 1), s.buffer[i]);
    s.insertStmt.run();
    int64_t added = sqlite3_last_insert_rowid(s.db());
    if (s.current < 0 && s.orderValid && (s.order.empty() || s.order.back() < added))
      s.order.push_back(added);
    else
      s.orderValid = false;
    if (s.pos == State::Pos::At) s.atKnown = false;
  } else {
    if (!s.updateStmt) {
      std::string sets;
      for (std::size_t i = 0; i < n; ++i) {
        if (i) sets += ", ";
        sets += quoteIdentifier(s.fields[i].name) + " = ?" + std::to_string(i + 1);
      }
      s.updateStmt =
          Stmt(s.db(), "UPDATE " + s.qtable + " SET " + sets + " WHERE rowid = ?" + std::to_string(n + 1));
    }
    s.updateStmt.reset();
    for (std::size_t i = 0; i < n; ++i) s.updateStmt.bind(static_cast<int>(i + 1), s.buffer[i]);
    s.updateStmt.bind(static_cast<int>(n + 1), Value(s.rowid));
    s.updateStmt.run();
    if (s.current >= 0) {
      s.orderValid = false;
      s.atKnown = false;
    }
  }
  s.edit = State::Edit::None;
  s.rowLoaded = false;
}

void Recordset::cancelUpdate() {
  if (s_->edit == State::Edit::None) raise(kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
  s_->edit = State::Edit::None;
}

void Recordset::deleteRow() {
  State& s = *s_;
  if (s.c->readOnly) raise(kReadOnly, "Cannot update. Database or object is read-only.");
  if (s.pos != State::Pos::At) raiseNoCurrent();
  s.edit = State::Edit::None;
  std::size_t i = s.place();
  Stmt st(s.db(), "DELETE FROM " + s.qtable + " WHERE rowid = ?1");
  st.bind(1, Value(s.rowid));
  st.run();
  s.order.erase(s.order.begin() + static_cast<std::ptrdiff_t>(i));
  s.deletedNext = i < s.order.size() ? s.order[i] : -1;
  s.pos = State::Pos::Deleted;
  s.rowLoaded = false;
}

void Recordset::close() {
  if (!s_) return;
  s_->rowStmt.finalize();
  s_->seekStmt.finalize();
  s_->insertStmt.finalize();
  s_->updateStmt.finalize();
  s_->edit = State::Edit::None;
}

}  // namespace jet
