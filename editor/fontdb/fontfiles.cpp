/*
 * Reads text fonts and DOS bitmap fonts into new database fonts and writes stored fonts out as
 * text. An import parses the whole file before it fills the shared working copy in fontState(),
 * and then the font is created from there. For kinds 0 to 2 the glyphs travel through FontColumns
 * and FontWidths; for kinds 3 and 4 they go as rows from ParsedFont into the table through
 * storeParsedRows. The export builds its text in memory, in the item order parseFontText expects.
 * Failures travel as exceptions up to the surrounding trapped call.
 */
#include "fontfiles.h"

#include "jet.h"
#include "language.h"
#include "msgbox.h"
#include "shell.h"
#include "state.h"
#include "utils.h"

#include <QDir>
#include <QFileInfo>

#include <fstream>

namespace fontdb {

namespace fs = std::filesystem;
using LANGUAGE::langStrInStr;
using LANGUAGE::langStrOLE;

namespace {

constexpr int32_t kInputPastEnd = 62;

[[noreturn]] void inputPastEnd() { throw basic::BasicError(kInputPastEnd, QStringLiteral("Input past end of file")); }

// The items of a font text file: an item ends at a comma or a line end, a
// number also at a blank; line breaks carry no other meaning.
class ItemReader {
 public:
  explicit ItemReader(std::string_view s) : s_(s) {}

  // Nothing but blanks and line ends is left.
  bool atEnd() const {
    // A comma counts as content here, so a stray one at the end of the file still starts another
    // row.
    for (std::size_t i = p_; i < s_.size(); ++i)
      if (!isBlank(s_[i]) && !isLineEnd(s_[i])) return false;
    return true;
  }

  std::string number() {
    while (p_ < s_.size() && (isBlank(s_[p_]) || isLineEnd(s_[p_]))) ++p_;
    // Running out of input is told apart from an empty item: "5,,7" yields an empty second item,
    // which decimalItem then refuses as no number.
    if (p_ >= s_.size()) inputPastEnd();
    std::size_t start = p_;
    while (p_ < s_.size() && !isBlank(s_[p_]) && !isLineEnd(s_[p_]) && s_[p_] != ',') ++p_;
    std::string item(s_.substr(start, p_ - start));
    endItem();
    return item;
  }

  // Unlike number(), this does not skip line ends first, so an empty line comes back as an empty
  // item. Blanks inside an item stay; those around it go.
  std::string text() {
    while (p_ < s_.size() && isBlank(s_[p_])) ++p_;
    if (p_ >= s_.size()) inputPastEnd();
    std::size_t start = p_;
    while (p_ < s_.size() && !isLineEnd(s_[p_]) && s_[p_] != ',') ++p_;
    std::string item(s_.substr(start, p_ - start));
    while (!item.empty() && isBlank(item.back())) item.pop_back();
    endItem();
    return item;
  }

 private:
  static bool isBlank(char c) { return c == ' ' || c == '\t'; }
  static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

  // Passes over the blanks after an item and the one comma or line end
  // that ends it.
  void endItem() {
    while (p_ < s_.size() && isBlank(s_[p_])) ++p_;
    // After "7 12" the reader stands on the 1 and takes nothing more, while in "7 , 12" the comma
    // belongs to the item just read and is passed over.
    if (p_ >= s_.size()) return;
    if (s_[p_] == ',') {
      ++p_;
    } else if (s_[p_] == '\r') {
      ++p_;
      // CR LF has to count as one line end; a leftover LF would make the next text() return an
      // empty item.
      if (p_ < s_.size() && s_[p_] == '\n') ++p_;
    } else if (s_[p_] == '\n') {
      ++p_;
    }
  }

  std::string_view s_;
  std::size_t p_ = 0;
};

// A decimal item as a number of the given width.
int64_t decimalItem(const std::string& item, int64_t lo, int64_t hi) {
  bool ok = false;
  double v = QString::fromLatin1(item.data(), qsizetype(item.size())).toDouble(&ok);
  if (!ok) throw basic::BasicError(basic::kTypeMismatch);
  // A fraction is accepted and rounded before the range check, so the check sees the value that
  // will be stored.
  int64_t i = basic::roundToInt32(v);
  if (i < lo || i > hi) throw basic::BasicError(basic::kOverflow);
  return i;
}

int16_t int16Item(ItemReader& r) { return static_cast<int16_t>(decimalItem(r.number(), INT16_MIN, INT16_MAX)); }

// A hexadecimal item as a 32-bit word.
uint32_t hexItem(const std::string& item) {
  if (item.empty()) throw basic::BasicError(basic::kTypeMismatch);
  uint64_t v = 0;
  for (char c : item) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      throw basic::BasicError(basic::kTypeMismatch);
    v = v * 16 + uint64_t(d);
    // Checking after each digit keeps v below 2^36 before this test, so the 64-bit value cannot
    // wrap however long the item is. FFFFFFFF passes, 100000000 throws, and leading zeros do no
    // harm.
    if (v > 0xFFFFFFFFu) throw basic::BasicError(basic::kOverflow);
  }
  return static_cast<uint32_t>(v);
}

std::string hex(uint32_t v) { return QString::number(v, 16).toUpper().toStdString(); }

// The characters a text font file of a single-byte kind holds, from code 32.
int32_t charCountOf(int16_t kind) { return kind == 0 ? 63 : kind == 1 ? 91 : 224; }

// The last slot of a working copy made for a text font file of the kind.
int32_t lastSlotOf(int16_t kind) { return kind == 0 ? 96 : kind == 1 ? 127 : 255; }

std::string readBytes(const QString& path) {
  fs::path file = basic::namedFile(path);
  std::error_code ec;
  auto bytes = shell::readFile(file, ec);
  if (!bytes) basic::throwFileError(ec, file);
  return *bytes;
}

}  // namespace

// Two file rows with the same key end up as one record: the second finds the first by seek and
// edits it. Column words are stored as signed 32-bit values, so a word with its top bit set
// becomes negative in the table and gets its bits back through the cast in the export.
void storeParsedRows(jet::Database& db, const ParsedFont& font) {
  jet::Recordset rs = db.openTable(fontState().CurrentFont.Name.toStdString());
  rs.setIndex("CharIdx");
  for (const ParsedFont::Row& row : font.rows) {
    rs.seek({jet::Value(row.key)});
    if (rs.noMatch())
      rs.addNew();
    else
      rs.edit();
    for (std::size_t n = 0; n < row.columns.size(); ++n)
      rs.setField("Col" + std::to_string(n + 1), static_cast<int32_t>(row.columns[n]));
    // The export of kinds 3 and 4 reads just this many columns of the row.
    rs.setField("Summary", static_cast<int32_t>(row.columns.size()));
    rs.setField("Char", row.key);
    rs.update();
  }
}

// Expects a font whose message is empty, since the array bounds come from FWidth and the loops
// rely on complete widths and columns.
void takeIntoWorkingCopy(const ParsedFont& font) {
  FontState& s = fontState();
  s.CurrentFont = font.header;
  int16_t kind = font.header.ULE;
  int32_t first = kind >= 3 ? 0 : 32;
  int32_t last = kind >= 3 ? 255 : lastSlotOf(kind);
  s.FontColumns.redim({basic::Bounds{first, last}, basic::Bounds{0, font.header.FWidth - 1}});
  s.FontWidths.redim(first, last);
  // For kinds 3 and 4 charCount is 0 and nothing is copied. Kind 0 fills slots 32 to 94 of 32 to
  // 96. The columns lie character after character: with FWidth 5, column 2 of code 65 is word 33 *
  // 5 + 2 = 167.
  for (int32_t k = 0; k < font.charCount; ++k) {
    s.FontWidths(32 + k) = font.widths[std::size_t(k)];
    for (int c = 0; c < font.header.FWidth; ++c)
      s.FontColumns(32 + k, c) = font.columns[std::size_t(k) * std::size_t(font.header.FWidth) + std::size_t(c)];
  }
}

ParsedFont parseFontText(std::string_view bytes, const QString& baseName, int16_t space) {
  ItemReader r(bytes);
  ParsedFont font;
  FontRecord& h = font.header;
  h.Name = baseName;
  h.ULE = int16Item(r);
  h.FHeight = int16Item(r);
  h.FWidth = int16Item(r);
  int16_t reserved = int16Item(r);
  h.Inter = int16Item(r);
  // All five header values are read before the first check, so a malformed item throws even when
  // an earlier value is out of range. The checks run in file order and the first failure picks the
  // message.
  struct Check {
    int16_t value, lo, hi;
    const char* key;
  } checks[] = {{h.ULE, 0, 4, "thefont1@"},
                {h.FHeight, 4, 32, "thefont2@"},
                {h.FWidth, 3, 32, "thefont3@"},
                {reserved, 0, 32, "thefont5@"},
                {h.Inter, 0, 10, "thefont4@"}};
  for (const Check& c : checks) {
    if (c.value < c.lo || c.value > c.hi) {
      font.message = langStrInStr(QString::fromLatin1(c.key), baseName);
      return font;
    }
  }

  if (h.ULE <= 2) {
    font.charCount = charCountOf(h.ULE);
    for (int32_t k = 0; k < font.charCount; ++k) {
      int16_t w = int16Item(r);
      // FWidth has passed its own check by now, so it can serve as the upper limit here.
      if (w < 0 || w > h.FWidth) {
        font.message = langStrInStr(QStringLiteral("thefont6@"), baseName);
        font.widths.clear();
        return font;
      }
      // The first character is code 32, so its width is the font's space width.
      if (k == 0) h.Space = w;
      font.widths.push_back(w);
    }
    std::size_t words = std::size_t(font.charCount) * std::size_t(h.FWidth);
    font.columns.reserve(words);
    // The words are signed decimals in the file: a column with a dot in row 32 reads as a negative
    // number, and the cast keeps its bits, -1 becoming FFFFFFFF.
    for (std::size_t i = 0; i < words; ++i)
      font.columns.push_back(static_cast<uint32_t>(decimalItem(r.number(), INT32_MIN, INT32_MAX)));
    return font;
  }

  // Kinds 3 and 4 carry no space width.
  h.Space = space != 0 ? space : UTILS::MinInt(int16_t(h.FWidth / 2), 5);
  // A row is code, width and then that many column words, all hexadecimal. A row that breaks a
  // limit below ends the loop with stopped set and keeps the rows before it, whereas an item that
  // is not hexadecimal throws and loses the whole font.
  while (!r.atEnd()) {
    std::string a = r.text();
    std::string b = r.text();
    // Steps over one empty line: with "41,3" after it, a is empty and b is "41", so b moves to a
    // and "3" is read as the width. After a second empty line a is still empty and hexItem throws.
    if (a.empty()) {
      a = b;
      b = r.text();
    }
    // Tested on the length, before decoding, so an overlong width stops the reading instead of
    // raising an overflow.
    if (b.size() > 4) {
      font.stopped = true;
      break;
    }
    int32_t code = static_cast<int32_t>(hexItem(a));
    // Codes from 80000000 up turn negative in the cast and are caught by the test below 1,
    // together with 0.
    if ((h.ULE == 3 && code > 65535) || code < 1) {
      font.stopped = true;
      break;
    }
    uint32_t width = hexItem(b);
    if (width > 32) {
      font.stopped = true;
      break;
    }
    ParsedFont::Row row;
    row.key = h.ULE == 4 ? code : UTILS::CharCodeToInteger(code);
    // Width 0 stands for a blank as wide as the space: with Space 3 the row gets three zero words.
    if (width == 0) {
      row.columns.assign(std::size_t(std::max<int16_t>(h.Space, 0)), 0u);
    } else {
      // Leading blank columns go: the glyph moves to the left.
      for (uint32_t j = 0; j < width; ++j) {
        // The word is read before it is judged, so dropped columns are still consumed and the next
        // row starts at the right item. The words 0,0,1C,0 leave 1C,0: blanks after the first dot
        // column stay.
        uint32_t word = hexItem(r.text());
        if (row.columns.empty() && word == 0) continue;
        row.columns.push_back(word);
      }
    }
    font.rows.push_back(std::move(row));
  }
  return font;
}

bool isDOSFontLength(int64_t length) {
  // One byte per row for each of 256 characters: 2048 bytes give 8 rows, and the limits are 1280
  // and 6144 bytes.
  return length % 256 == 0 && length / 256 >= 5 && length / 256 <= 24;
}

std::vector<uint32_t> parseDosFont(std::string_view bytes) {
  if (!isDOSFontLength(int64_t(bytes.size()))) inputPastEnd();
  const int32_t h = int32_t(bytes.size() / 256);
  std::vector<uint32_t> words;
  words.reserve(224 * 8);
  // The first 32 characters are skipped in the output but still count in the offset: with 8 rows,
  // code 65 starts at byte 520.
  for (int32_t c = 32; c <= 255; ++c) {
    for (int j = 0; j < 8; ++j) {
      const unsigned mask = 128u >> j;
      uint32_t word = 0;
      // Turns rows into columns. Going from the bottom row up leaves row 1 in bit 0: dots in rows
      // 1 and 3 of a column give the word 5. The mask picks the column, the highest bit being the
      // leftmost one.
      for (int32_t r = h; r >= 1; --r) {
        word <<= 1;
        if (static_cast<unsigned char>(bytes[std::size_t(c * h + r - 1)]) & mask) word |= 1u;
      }
      words.push_back(word);
    }
  }
  return words;
}

bool isDOSFontFile(const QString& path) {
  fs::path file = basic::namedFile(path);
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) basic::throwFileError(ec, file);
  // The length is tested first, so a file of another size is ruled out without being read.
  if (!isDOSFontLength(int64_t(size))) return false;
  std::string bytes = readBytes(path);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto word = static_cast<int16_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8));
    if (word == 0 || word >= 128) return true;  // 0, or 128 up to the 16-bit maximum
  }
  return false;
}

bool getDOSFont(const QString& path) {
  bool made = false;
  ui::HourglassGuard hourglass;
  trapped(QStringLiteral("FONTEDIT/getDOSFont : "), [&] {
    std::string bytes = readBytes(path);
    std::vector<uint32_t> words = parseDosFont(bytes);
    // Reading and parsing are over before the shared state is touched, so a failure in either
    // leaves the working copy as it was.
    FontState& s = fontState();
    s.CurrentFont.Name = UTILS::FileBaseName(path);
    s.CurrentFont.ULE = 2;
    s.CurrentFont.FWidth = 8;
    s.CurrentFont.FHeight = static_cast<int16_t>(bytes.size() / 256);
    setupCharArrays();
    // words starts at code 32, hence the shift: column 2 of code 65 is word 33 * 8 + 2 = 266.
    for (int32_t c = 32; c <= 255; ++c)
      for (int j = 0; j < 8; ++j) s.FontColumns(c, j) = words[std::size_t(c - 32) * 8 + std::size_t(j)];
    made = CreateNew(true);
  });
  return made;
}

bool getOldFont(const QString& path) {
  bool made = false;
  trapped(QStringLiteral("FONTEDIT/getOldFont : "), [&] {
    ParsedFont font = parseFontText(readBytes(path), UTILS::FileBaseName(path), fontState().CurrentFont.Space);
    // A header or width out of range is no exception; the ready-made text is shown and the working
    // copy stays untouched.
    if (!font.message.isEmpty()) {
      ui::msgBox(font.message, ui::Buttons::Ok);
      return;
    }
    ui::HourglassGuard hourglass;
    takeIntoWorkingCopy(font);
    if (font.header.ULE <= 2) {
      made = CreateNew(true);
      return;
    }
    // Kinds 3 and 4: the characters go straight into the new font's table.
    auto result = detail::createNew(
        [&](jet::Database& db) {
          // The inner trapped reports a failed store here and hands createNew a plain false
          // instead of an exception.
          return trapped(QStringLiteral("FONTEDIT/getOldFont : "), [&] { storeParsedRows(db, font); });
        },
        false);
    made = result == detail::Created::Yes;
    if (result == detail::Created::Cancelled || (made && font.stopped))
      ui::msgBox(langStrInStr(QStringLiteral("doublebyte1@"), fontState().CurrentFont.Name), ui::Buttons::Ok);
  });
  return made;
}

bool importFontFile(const QString& path) {
  bool made = false;
  // Both readers trap their own failures, so this outer trap is there for isDOSFontFile, which
  // throws when the file cannot be read.
  trapped(QStringLiteral("FONTEDIT/mnuImport : "), [&] { made = isDOSFontFile(path) ? getDOSFont(path) : getOldFont(path); });
  return made;
}

QString exportFileName(const QString& chosenPath) {
  QFileInfo info(chosenPath);
  QString title = info.fileName();
  qsizetype dot = title.lastIndexOf(u'.');
  // A dot in first place does not count as the start of an extension: "a.b.txt" becomes "a.b.fnt",
  // but ".font" becomes ".font.fnt".
  if (dot > 0) title.truncate(dot);
  return info.dir().filePath(title + QStringLiteral(".fnt"));
}

bool exportFontFile(const QString& name, const QString& chosenPath) {
  ui::HourglassGuard hourglass;
  return trapped(QStringLiteral("FONTEDIT/mnuExport : "), [&] {
    jet::Database db = jet::Database::open(fontFilePath(), true);
    std::optional<QString> stored = detail::findFont(db, name);
    if (!stored) return;  // nothing to write: no file is made
    jet::Recordset headers = db.openTable("HeaderTab");
    headers.setIndex("NameIdx");
    // Uses the name as findFont returned it, not as the caller spelled it; the table is opened by
    // the same name.
    headers.seek({jet::Value(stored->toStdString())});
    const int16_t height = int16Of(headers.field("FHeight"));
    const int16_t width = int16Of(headers.field("FWidth"));
    const int16_t inter = int16Of(headers.field("Inter"));
    const int16_t kind = int16Of(headers.field("ULE"));
    headers.close();

    jet::Recordset rs = db.openTable(stored->toStdString());
    const int fields = rs.fieldCount();
    // With 7 fields, field 0 is Char, fields 1 to 5 are the columns and field 6 is Summary.
    const int columns = fields - 2;  // between Char and Summary, by position
    std::string out;
    auto number = [](int16_t v) { return std::to_string(v); };
    if (kind >= 3) {
      out += number(kind) + "," + number(height) + "," + number(width) + ",0," + number(inter) + "\r\n";
      for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        int32_t ch = int32Of(rs.field(0));
        if (ch == 32) continue;  // the space row carries no character
        // Kind 3 keys are stored 32768 below the code: key -16384 goes out as 4000 in hexadecimal.
        uint32_t code = kind == 3 ? static_cast<uint32_t>(ch + 32768) : static_cast<uint32_t>(ch);
        int16_t summary = int16Of(rs.field(fields - 1));
        out += hex(code) + "," + hex(static_cast<uint32_t>(summary));
        for (int j = 1; j <= summary; ++j) {
          // Without this stop a Summary larger than the column count would send the Summary field
          // itself out as a column.
          if (j > columns) throw jet::JetError(jet::kItemNotFound, "Item not found in this collection.");
          jet::Value v = rs.field(j);
          out += ",";
          if (!v.isNull()) out += hex(static_cast<uint32_t>(int32Of(v)));
        }
        out += "\r\n";
      }
    } else {
      out += number(kind) + " " + number(height) + " " + number(width) + " 0 " + number(inter) + "\r\n";
      // Exactly the characters the reader takes for the kind, row k being
      // code 32 + k: a kind-0 or kind-1 table holds two blank rows more, and
      // a font never stored lacks rows, which go out blank.
      std::string widths;
      std::string glyphs;
      rs.moveFirst();
      for (int32_t k = 0; k < charCountOf(kind); ++k) {
        // Hides the outer stored: within this loop it tells whether the table still has a row for
        // character k.
        const bool stored = !rs.eof();
        if (stored) {
          jet::Value v = rs.field(fields - 1);
          widths += (v.isNull() ? std::string() : std::to_string(int16Of(v))) + " ";
        } else {
          widths += "0 ";
        }
        // The space row's columns go out as zeros, whatever it holds.
        for (int j = 1; j <= columns; ++j) {
          jet::Value v = stored && k > 0 ? rs.field(j) : jet::Value(0);
          glyphs += (v.isNull() ? std::string() : std::to_string(int32Of(v))) + " ";
        }
        glyphs += "\r\n";
        if (stored) rs.moveNext();
      }
      // The widths of all characters come before the first glyph because parseFontText reads them
      // in one run.
      out += widths + "\r\n" + glyphs;
    }
    rs.close();
    db.close();
    fs::path file = basic::toPath(exportFileName(chosenPath));
    std::error_code ec;
    if (!shell::replaceFile(file, out, ec)) basic::throwFileError(ec, file);
  });
}

uint32_t reverseBits(uint32_t word, int16_t n) {
  // A larger n would make the shift counts below exceed the 32-bit width. For n of 0 or less the
  // loop does not run and the result is 0.
  if (n > 32) throw basic::BasicError(basic::kOverflow);
  uint32_t result = 0;
  // Bits from n up are dropped: 13 hexadecimal with n = 4 keeps 0011 and gives 1100.
  for (int k = 0; k < n; ++k)
    if (word & (1u << k)) result |= 1u << (n - 1 - k);
  return result;
}

// Stricter than hexItem, which also takes "a" to "f".
bool isHexDigit(int16_t code) { return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F'); }

}  // namespace fontdb
