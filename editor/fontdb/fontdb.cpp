/*
 * Keeps the loaded font in one shared FontState and moves it to and from the font database, where
 * HeaderTab has a row per font and each font has a table of its own for its characters. Kinds up
 * to 2 are loaded and saved whole; kinds 3 and 4 go through the same arrays one page of 256 codes
 * at a time. A load sets CurrentFont first, then sizes the arrays from it, then reads rows. The
 * detail functions work on a database the caller has opened, so that several of them can share one
 * transaction.
 */
#include "fontdb.h"

#include "errorreport.h"
#include "jet.h"
#include "language.h"
#include "msgbox.h"
#include "state.h"
#include "utils.h"

#include <QInputDialog>

#include <algorithm>

namespace fontdb {

namespace fs = std::filesystem;
using LANGUAGE::langStrInStr;
using LANGUAGE::langStrOLE;

namespace {

const char* const kHeaderTab = "HeaderTab";

// One instance serves both inputBox and setInputBoxAnswerer; while it is empty, inputBox shows the
// real dialog.
InputBoxAnswerer& answerer() {
  static InputBoxAnswerer a;
  return a;
}

std::string utf8(const QString& s) { return s.toStdString(); }

std::string colName(int n) { return "Col" + std::to_string(n); }

jet::Recordset openHeaderTab(jet::Database& db, const char* index) {
  jet::Recordset rs = db.openTable(kHeaderTab);
  rs.setIndex(index);
  return rs;
}

// The recordset must already be on NameIdx, since seek compares with the current index. On success
// it stands on the found row, ready to read or edit.
bool seekName(jet::Recordset& headers, const QString& name) {
  headers.seek({jet::Value(utf8(name))});
  return !headers.noMatch();
}

// The header of `name` into CurrentFont; false when there is no row.
bool readHeaderIn(jet::Database& db, const QString& name) {
  std::optional<FontRecord> f = readFontRecord(db, name);
  if (!f) return false;
  fontState().CurrentFont = *f;
  return true;
}

// A column value, 0 when it has none.
uint32_t columnWord(const jet::Recordset& rs, int n) {
  jet::Value v = rs.field(colName(n));
  return v.isNull() ? 0u : static_cast<uint32_t>(int32Of(v));
}

}  // namespace

// Blanks are trimmed first because isValidFontName refuses a name that has them at either end. The
// loop ends with a valid name or with an empty one, which callers take as Cancel.
QString askValidName(QString name) {
  for (;;) {
    name = basic::trimBlanks(name);
    if (name.isEmpty() || isValidFontName(name)) return name;
    name = inputBox(langStrInStr(QStringLiteral("thefontna@"), name) + QLatin1Char('\r') +
                        langStrOLE("enternewfont") + QLatin1Char('\r') +
                        langStrInStr(QStringLiteral("charsmax"), QStringLiteral("9")),
                    QStringLiteral("Font Name"), QString());
  }
}


FontState& fontState() {
  static FontState s;
  return s;
}

void setupCharArrays() {
  FontState& s = fontState();
  int16_t kind = s.CurrentFont.ULE;
  // A higher kind leaves both arrays as they were.
  if (kind > 4) return;
  // Paged kinds need slot 0, as the slot is the low byte of a code; the others begin at the space,
  // 32.
  int32_t first = kind >= 3 ? 0 : 32;
  // The second index counts from 0 while the database columns count from 1, hence the n - 1 and c
  // - 1 wherever the two meet.
  s.FontColumns.redim({basic::Bounds{first, 255}, basic::Bounds{0, s.CurrentFont.FWidth - 1}});
  s.FontWidths.redim(first, 255);
}

// Only kind 3 converts, and only above 255. Readers and writers of paged fonts must both build
// their keys here, or a stored row would not be found again.
int32_t storedChar(int16_t kind, int32_t code) {
  if (kind == 3 && code > 255) return UTILS::CharCodeToInteger(code);
  return code;
}

// Counts from 1, so 0 is free to mean an empty character: with only words 0 and 3 set, the result
// is 4.
int16_t lastDotColumn(const basic::BasicArray<uint32_t, 2>& columns, int32_t slot, int16_t width) {
  int16_t w = 0;
  for (int16_t c = 1; c <= width; ++c)
    if (columns(slot, c - 1) != 0) w = c;
  return w;
}

// The name also becomes the name of the font's table, so it has to pass the database's own rules
// as well as the limit of 9 characters.
bool isValidFontName(const QString& name) {
  if (name.isEmpty() || name.size() > 9 || basic::trimBlanks(name) != name) return false;
  for (QChar c : name)
    if (c.category() == QChar::Other_Control) return false;
  try {
    jet::checkName(utf8(name));
  } catch (const jet::JetError&) {
    return false;
  }
  return true;
}

// Cancel and an empty entry both come back as an empty string, so callers cannot tell them apart.
QString inputBox(const QString& prompt, const QString& title, const QString& proposed) {
  if (answerer()) return answerer()(prompt, title, proposed);
  bool ok = false;
  QString text = QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, proposed, &ok);
  return ok ? text : QString();
}

void setInputBoxAnswerer(InputBoxAnswerer a) { answerer() = std::move(a); }

fs::path fontFilePath() { return basic::namedFile(core::state().FontFile); }

void createFontDatabase(const fs::path& path) {
  using jet::FieldType;
  jet::Database db = jet::Database::create(path);
  // NameIdx serves the lookups by name, FCodeIdx the search for the highest number in
  // addFontHeader. The code elsewhere selects them by these exact names.
  db.createTable({kHeaderTab,
                  {{"FontCode", FieldType::Integer},
                   {"FontName", FieldType::Text, 32},
                   {"FHeight", FieldType::Integer},
                   {"FWidth", FieldType::Integer},
                   {"Space", FieldType::Integer},
                   {"Inter", FieldType::Integer},
                   {"ULE", FieldType::Integer},
                   {"FAverage", FieldType::Double}},
                  {{"NameIdx", {"FontName"}, false, true}, {"FCodeIdx", {"FontCode"}, true, true}}});
}

QStringList listFonts() {
  jet::Database db = jet::Database::open(fontFilePath(), true);
  jet::Recordset rs = db.openTable(kHeaderTab);
  QStringList names;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) names << QString::fromStdString(rs.field("FontName").asText());
  return names;
}

bool readFontHeader(const QString& name) {
  jet::Database db = jet::Database::open(fontFilePath(), true);
  return readHeaderIn(db, name);
}

// For kinds above 2 this stops after the header and the empty working arrays; their characters
// come with loadFontPage. The result is true only if the header was found and nothing failed
// afterwards.
bool loadFont(const QString& name) {
  bool found = false;
  ui::HourglassGuard hourglass;
  bool ok = trapped(QStringLiteral("FONTEDIT/lstFonts_Click : "), [&] {
    jet::Database db = jet::Database::open(fontFilePath(), true);
    if (!readHeaderIn(db, name)) return;
    FontState& s = fontState();
    setupCharArrays();
    // No page is loaded yet; storePage treats a value below 1 as the codes 33 to 255.
    s.LoadedFontPage = -1;
    found = true;
    if (s.CurrentFont.ULE > 2) return;
    readFontRows(db, name, s.CurrentFont.FWidth, [&](int32_t ch, int16_t, const std::vector<uint32_t>& columns) {
      // Rows arrive in order of Char, so the first code past the arrays ends the reading.
      if (ch > 255) return false;
      for (int n = 1; n <= s.CurrentFont.FWidth; ++n) s.FontColumns(ch, n - 1) = columns[size_t(n - 1)];
      return true;
    });
  });
  return found && ok;
}

bool loadFontPage(const QString& name, int32_t page) {
  ui::HourglassGuard hourglass;
  return trapped(QStringLiteral("FONTEDIT/CorrectFontPage : "), [&] {
    FontState& s = fontState();
    if (s.CurrentFont.ULE != 3 && s.CurrentFont.ULE != 4) return;
    setupCharArrays();
    jet::Database db = jet::Database::open(fontFilePath(), true);
    // Set before the header is read, so it names the requested page even when the font is not
    // found.
    s.LoadedFontPage = page;
    if (!readHeaderIn(db, name)) return;
    setupCharArrays();  // the kind and width just read
    jet::Recordset rs = db.openTable(utf8(name));
    rs.setIndex("CharIdx");
    if (rs.recordCount() == 0) return;
    for (int32_t k = 0; k <= 255; ++k) {
      // Page 164 with k = 64 is code 42048 (0xA440). The key may be converted, but the slot stays
      // k. A code without a row leaves its slot as setupCharArrays set it up.
      rs.seek({jet::Value(storedChar(s.CurrentFont.ULE, 256 * page + k))});
      if (rs.noMatch()) continue;
      for (int n = 1; n <= s.CurrentFont.FWidth; ++n) s.FontColumns(k, n - 1) = columnWord(rs, n);
    }
  });
}

std::optional<FontRecord> readFontRecord(jet::Database& db, const QString& name) {
  jet::Recordset rs = openHeaderTab(db, "NameIdx");
  if (!seekName(rs, name)) return std::nullopt;
  FontRecord f;
  // Takes the caller's spelling of the name; findFont is the one that returns the spelling stored
  // in the table.
  f.Name = name;
  f.FWidth = int16Of(rs.field("FWidth"));
  f.FHeight = int16Of(rs.field("FHeight"));
  f.ULE = int16Of(rs.field("ULE"));
  f.Inter = int16Of(rs.field("Inter"));
  f.Space = int16Of(rs.field("Space"));
  return f;
}

void readFontRows(jet::Database& db, const QString& name, int16_t width, const FontRowVisitor& row) {
  jet::Recordset rs = db.openTable(utf8(name));
  rs.setIndex("CharIdx");
  // A negative width would turn into a huge size, so it counts as 0.
  std::vector<uint32_t> columns(size_t(std::max<int16_t>(width, 0)));
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const jet::Value summary = rs.field("Summary");
    // The same buffer is refilled for each row, so a visitor that wants to keep the columns has to
    // copy them.
    for (int n = 1; n <= width; ++n) columns[size_t(n - 1)] = columnWord(rs, n);
    if (!row(int32Of(rs.field("Char")), summary.isNull() ? int16_t(0) : int16Of(summary), columns)) return;
  }
}

namespace detail {

std::optional<QString> findFont(jet::Database& db, const QString& name) {
  jet::Recordset rs = openHeaderTab(db, "NameIdx");
  if (!seekName(rs, name)) return std::nullopt;
  return QString::fromStdString(rs.field("FontName").asText());
}

void addFontHeader(jet::Database& db, const QString& name) {
  const FontRecord& f = fontState().CurrentFont;
  // In number order the last row has the highest FontCode, and the new font gets one more: after 7
  // comes 8, even if lower numbers are free.
  jet::Recordset headers = openHeaderTab(db, "FCodeIdx");
  headers.moveLast();
  // The first font of an empty HeaderTab is number 1.
  int16_t code = headers.eof() ? int16_t(1) : basic::toInt16(int32_t(int16Of(headers.field("FontCode"))) + 1);
  headers.addNew();
  headers.setField("FontCode", code);
  headers.setField("FontName", utf8(name));
  headers.setField("FHeight", f.FHeight);
  headers.setField("FWidth", f.FWidth);
  headers.setField("Space", f.Space);
  headers.setField("Inter", f.Inter);
  headers.setField("ULE", f.ULE);
  headers.update();
  headers.close();
}

// Adds the header, the character table and the row for the space, all from the sizes and kind in
// CurrentFont. Run it inside a transaction, since a failure halfway would otherwise leave a header
// without a table.
void createFont(jet::Database& db, const QString& name) {
  FontRecord& f = fontState().CurrentFont;
  if (!isValidFontName(name)) throw jet::JetError(jet::kInvalidName, "'" + utf8(name) + "' isn't a valid name.");
  // The save functions open the table by CurrentFont.Name, so the name must be in place before
  // createNew calls fill.
  f.Name = name;
  addFontHeader(db, name);

  using jet::FieldType;
  // Kind 4 keeps its codes unconverted, and codes above 32767 do not fit a 16-bit Integer field.
  jet::TableDef table{utf8(name), {{"Char", f.ULE == 4 ? FieldType::Long : FieldType::Integer}}, {}};
  for (int n = 1; n <= f.FWidth; ++n) table.fields.push_back({colName(n), FieldType::Long});
  table.fields.push_back({"Summary", FieldType::Integer});
  table.indexes.push_back({"CharIdx", {"Char"}, true, true});
  db.createTable(table);

  jet::Recordset chars = db.openTable(utf8(name));
  // The space has no dots: its width comes from Space, and its column fields are left unset, which
  // is why columnWord reads Null as 0.
  chars.addNew();
  chars.setField("Char", 32);
  chars.setField("Summary", f.Space);
  chars.update();
}

// Writes a row for each code from 33 up, empty characters included, and gathers the average width
// on the way. Code 32 is left alone, because its Summary is the space width and not a count of
// columns.
void saveSingleByte(jet::Database& db) {
  FontState& s = fontState();
  const FontRecord& f = s.CurrentFont;
  jet::Recordset rs = db.openTable(utf8(f.Name));
  rs.setIndex("CharIdx");
  // The space is counted in advance as the first character, so count is at least 1 and the
  // division below cannot be by zero.
  int32_t count = 1;
  int32_t total = int32_t(f.Space) + f.Inter;
  for (int32_t i = 33; i <= s.FontColumns.ubound(1); ++i) {
    rs.seek({jet::Value(i)});
    if (rs.noMatch())
      rs.addNew();
    else
      rs.edit();
    int16_t w = 0;
    for (int c = 1; c <= f.FWidth; ++c) {
      uint32_t word = s.FontColumns(i, c - 1);
      rs.setField(colName(c), static_cast<int32_t>(word));
      if (word != 0) w = static_cast<int16_t>(c);
    }
    // Empty characters are stored but left out of the average.
    if (w > 0) {
      count = basic::toInt16(count + 1);
      total = basic::toInt16(total + w + f.Inter);
    }
    rs.setField("Summary", w);
    rs.setField("Char", i);
    rs.update();
  }
  rs.close();
  jet::Recordset headers = openHeaderTab(db, "NameIdx");
  if (seekName(headers, f.Name)) {
    headers.edit();
    headers.setField("Space", f.Space);
    headers.setField("Inter", f.Inter);
    // This is twice the average advance. With Space 4, Inter 1 and one character 6 wide, total is
    // 5 + 7 = 12 and count is 2, so 24 / 2 gives 12. The cast to double keeps the fraction.
    headers.setField("FAverage", double(basic::toInt16(2 * total)) / count);
    headers.update();
  }
}

// Unlike saveSingleByte, this keeps no rows for empty characters: one that has lost its dots is
// deleted, and one that never had a row gets none. The header is not touched.
void storePage(jet::Database& db) {
  FontState& s = fontState();
  const FontRecord& f = s.CurrentFont;
  jet::Recordset rs = db.openTable(utf8(f.Name));
  rs.setIndex("CharIdx");
  int32_t first = s.LoadedFontPage < 1 ? 33 : 256 * s.LoadedFontPage;
  int32_t last = s.LoadedFontPage < 1 ? 255 : 256 * s.LoadedFontPage + 255;
  // Gives 33 for the first page and 0 for the others; slot and code then advance together. Page
  // 164 covers codes 41984 to 42239 in slots 0 to 255.
  int32_t slot = first % 256;
  for (int32_t code = first; code <= last; ++code, ++slot) {
    int16_t w = lastDotColumn(s.FontColumns, slot, f.FWidth);
    int32_t key = storedChar(f.ULE, code);
    rs.seek({jet::Value(key)});
    if (!rs.noMatch()) {
      if (w == 0) {
        rs.deleteRow();
        continue;
      }
      rs.edit();
    } else {
      if (w == 0) continue;
      rs.addNew();
    }
    for (int c = 1; c <= f.FWidth; ++c) rs.setField(colName(c), static_cast<int32_t>(s.FontColumns(slot, c - 1)));
    rs.setField("Summary", w);
    rs.setField("Char", key);
    rs.update();
  }
}

}  // namespace detail

namespace detail {

// Asks for a name until it is valid and unused, then creates the font and runs fill in the same
// transaction. The questions come before the transaction starts, so none is held open while the
// user types.
Created createNew(const std::function<bool(jet::Database&)>& fill, bool confirm) {
  FontRecord& f = fontState().CurrentFont;
  QString name = askValidName(inputBox(langStrOLE("youmay") + QLatin1Char('\r') +
                                        langStrInStr(QStringLiteral("charsmax"), QStringLiteral("9")),
                                    f.Name, f.Name));
  if (name.isEmpty()) return Created::Cancelled;
  Created result = Created::Failed;
  trapped(QStringLiteral("FONTEDIT/CreateNew : "), [&] {
    jet::Database db = jet::Database::open(fontFilePath(), false);
    while (findFont(db, name)) {
      name = askValidName(inputBox(langStrOLE("thefontal") + QStringLiteral("\r\n") + langStrOLE("changethe"),
                                QStringLiteral("Font Already Exists"), QString()));
      if (name.isEmpty()) {
        result = Created::Cancelled;
        return;
      }
    }
    jet::Transaction tx(db);
    createFont(db, name);
    // Leaving here skips the commit, so the new header and table are dropped, and result is still
    // Failed.
    if (fill && !fill(db)) return;
    tx.commit();
    result = Created::Yes;
  });
  // Shown only after the commit, when the font really exists.
  if (result == Created::Yes && confirm) ui::msgBox(name + QLatin1Char(' ') + langStrOLE("hasbeen"), ui::Buttons::Ok);
  return result;
}

}  // namespace detail

bool CreateNew(bool storeAll) {
  std::function<bool(jet::Database&)> store;
  if (storeAll)
    store = [](jet::Database& db) {
      // The editor's Save of the new font; it reports its own failure, and
      // the new font then goes with it.
      const bool singleByte = fontState().CurrentFont.ULE <= 2;
      ui::HourglassGuard hourglass;
      bool stored = trapped(singleByte ? QStringLiteral("FONTEDIT/saveFontPage : ") : QStringLiteral("FONTEDIT/cmdSave : "),
                            [&] { singleByte ? detail::saveSingleByte(db) : detail::storePage(db); });
      if (stored && singleByte) fontState().FontChanged = basic::False;
      return stored;
    };
  // storeAll is also the confirm flag, so a font created without its characters is made without a
  // message.
  return detail::createNew(store, storeAll) == detail::Created::Yes;
}

bool saveFontPage() {
  ui::HourglassGuard hourglass;
  bool done = trapped(QStringLiteral("FONTEDIT/saveFontPage : "), [] {
    jet::Database db = jet::Database::open(fontFilePath(), false);
    jet::Transaction tx(db);
    detail::saveSingleByte(db);
    tx.commit();
  });
  // Cleared only after the commit, so a failed save still counts as unsaved changes.
  if (done) fontState().FontChanged = basic::False;
  return done;
}

// Saves just the page held in the arrays, so it has to run before loadFontPage replaces them.
// FontChanged is left as it is.
bool storeFontPage() {
  ui::HourglassGuard hourglass;
  return trapped(QStringLiteral("FONTEDIT/cmdSave : "), [] {
    jet::Database db = jet::Database::open(fontFilePath(), false);
    jet::Transaction tx(db);
    detail::storePage(db);
    tx.commit();
  });
}

namespace {

// -1 matches no kind, so an unknown name is neither double-byte nor Unicode. Database errors are
// not trapped here and reach the caller.
int16_t kindOf(const QString& name) {
  jet::Database db = jet::Database::open(fontFilePath(), true);
  jet::Recordset rs = openHeaderTab(db, "NameIdx");
  if (!seekName(rs, name)) return -1;
  return int16Of(rs.field("ULE"));
}

}  // namespace

bool isDoubleByteFont(const QString& name) { return kindOf(name) == 3; }
bool isUnicodeFont(const QString& name) { return kindOf(name) == 4; }

}  // namespace fontdb
