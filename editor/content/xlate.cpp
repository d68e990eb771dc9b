#include "xlate.h"

#include "ansichars.h"
#include "errorreport.h"
#include "shell.h"

#include <string>
#include <system_error>

namespace XLATE {

using basic::BasicError;

namespace {

constexpr int32_t kInputPastEndOfFile = 62;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool endsField(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The fields of a file read as sequential input: separated by commas or
// line ends (a comma at the end of a line is one separator with it), blanks
// around a field dropped, a field in double quotes taken as it stands up to
// the next quote.
class FieldReader {
 public:
  explicit FieldReader(std::string bytes) : s_(std::move(bytes)) {}

  std::string next() {
    skipBlanks();
    if (at_ >= s_.size()) throw BasicError(kInputPastEndOfFile, QStringLiteral("Input past end of file"));
    std::string field;
    if (s_[at_] == '"') {
      const size_t close = s_.find('"', at_ + 1);
      const size_t end = close == std::string::npos ? s_.size() : close;
      field = s_.substr(at_ + 1, end - at_ - 1);
      at_ = end == s_.size() ? end : end + 1;
      while (at_ < s_.size() && !endsField(s_[at_])) ++at_;  // what follows the quote is dropped
    } else {
      size_t end = at_;
      while (end < s_.size() && !endsField(s_[end])) ++end;
      size_t last = end;
      while (last > at_ && isBlank(s_[last - 1])) --last;
      field = s_.substr(at_, last - at_);
      at_ = end;
    }
    if (at_ < s_.size() && s_[at_] == ',') {
      ++at_;
      skipBlanks();
    }
    if (at_ < s_.size() && s_[at_] == '\r') ++at_;
    if (at_ < s_.size() && s_[at_] == '\n') ++at_;
    return field;
  }

  // The next field that is not empty.
  std::string nextNonEmpty() {
    std::string field;
    do field = next();
    while (field.empty());
    return field;
  }

 private:
  void skipBlanks() {
    while (at_ < s_.size() && isBlank(s_[at_])) ++at_;
  }

  std::string s_;
  size_t at_ = 0;
};

// The hexadecimal number at the start of a field, 0 when there is none. Up
// to four digits are a 16-bit value and up to eight a 32-bit one, so "FFFF"
// is -1; more digits overflow.
int32_t hexField(const std::string& field) {
  size_t at = 0;
  while (at < field.size() && isBlank(field[at])) ++at;
  uint32_t value = 0;
  int digits = 0;
  for (; at < field.size(); ++at) {
    const char c = field[at];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else break;
    if (digits > 0 || digit != 0) ++digits;
    if (digits > 8) throw BasicError(basic::kOverflow);
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  if (digits <= 4) return static_cast<int16_t>(static_cast<uint16_t>(value));
  return static_cast<int32_t>(value);
}

}  // namespace

CharMapTable::CharMapTable() {
  for (int32_t code = 0; code <= 255; ++code) Map(code) = static_cast<int16_t>(code);
}

bool loadMapTable(CharMapTable& table, const QString& path) {
  try {
    table = CharMapTable{};
    const std::filesystem::path file = basic::namedFile(path);
    std::error_code ec;
    std::optional<std::string> bytes = shell::readFile(file, ec);
    if (!bytes) basic::throwFileError(ec ? ec : std::make_error_code(std::errc::io_error), file);
    FieldReader in(std::move(*bytes));

    const std::string form = in.next();
    if (form == "CH") {
      const int16_t findLength = basic::valInt16(basic::fromAnsi(in.next()));
      const int16_t replaceLength = basic::valInt16(basic::fromAnsi(in.next()));
      if (findLength <= 0 || replaceLength <= 0) return false;
      for (;;) {
        std::string find, replace;
        int32_t sum = 0;
        for (int32_t k = 0; k < findLength + replaceLength; ++k) {
          const int32_t code = hexField(in.next());
          if (code < 0 || code > 255) return false;
          sum += code;
          (k < findLength ? find : replace).push_back(static_cast<char>(code));
        }
        if (sum == 0) break;
        if (table.Count == kMaxSequences) return false;
        ++table.Count;
        table.Find(table.Count) = basic::fromAnsi(find);
        table.Replace(table.Count) = basic::fromAnsi(replace);
      }
    } else if (form == "STR") {
      for (;;) {
        const QString find = basic::fromAnsi(in.next());
        const QString replace = basic::fromAnsi(in.next());
        if (find == QLatin1String(" ") && replace == QLatin1String(" ")) break;
        // An empty sequence would match everywhere and consume nothing.
        if (find.isEmpty()) return false;
        if (table.Count == kMaxSequences) return false;
        ++table.Count;
        table.Find(table.Count) = find;
        table.Replace(table.Count) = replace;
      }
    } else if (form != "NONE") {
      return false;
    }

    for (;;) {
      const std::string first = in.nextNonEmpty();
      const std::string second = in.nextNonEmpty();
      const int32_t code = hexField(first);
      const bool drop = second.find_first_of("Xx") != std::string::npos;
      const int32_t replacement = drop ? -1 : hexField(second);
      if (replacement < -1 || replacement > 255 || code < 0 || code > 255) return false;
      if (code == 0 && replacement == 0) break;
      table.Map(code) = static_cast<int16_t>(replacement);
      table.MapUsed = true;
    }
    return true;
  } catch (const BasicError& e) {
    core::reportError(QStringLiteral("XLATE/loadMapTable : "), e);
  }
  return false;
}

bool translateChars(const QString& text, QString& result, const CharMapTable& table) {
  try {
    if (text.isEmpty() && table.Count == 0 && !table.MapUsed) return false;
    const QStringView all(text);
    QString out;
    qsizetype at = 0;
    while (at < all.size()) {
      for (bool found = table.Count > 0; found && at < all.size();) {
        found = false;
        for (int16_t i = 1; i <= table.Count; ++i) {
          const QString& find = table.Find(i);
          if (!find.isEmpty() && all.mid(at).startsWith(find)) {
            out += table.Replace(i);
            at += find.size();
            found = true;
            break;
          }
        }
      }
      if (at >= all.size()) break;
      const qsizetype length = content::characterLength(all, at);
      const QStringView character = all.mid(at, length);
      if (table.MapUsed) {
        const std::optional<uint8_t> code = content::singleByteCode(character);
        if (!code) throw BasicError(basic::kSubscriptOutOfRange);
        const int16_t replacement = table.Map(*code);
        if (replacement >= 0) out += basic::fromAnsi(std::string(1, static_cast<char>(replacement)));
      } else {
        out += character;
      }
      at += length;
    }
    result = out;
    return true;
  } catch (const BasicError& e) {
    core::reportError(QStringLiteral("XLATE/translateChars : "), e);
  }
  return false;
}

}  // namespace XLATE
