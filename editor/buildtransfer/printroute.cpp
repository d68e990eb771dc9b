/*
 * Reads a route file into a RouteTexts that the listings can query by driver line or by sign, page
 * and field. readRouteTexts loads the bytes and parseRouteTexts walks them line by line, where a
 * header line decides how the key lines after it are taken. Values are stored whole, and textOf
 * cuts the parameters off only when a listing asks for the text.
 */
#include "printroute.h"

#include "basic.h"
#include "routecodes.h"
#include "shell.h"

#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>

namespace printing {

namespace {

// The getters return references, so an absent text needs a string that outlives the call.
const QString& emptyText() {
  static const QString empty;
  return empty;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds A to Z only; other bytes, accented ANSI letters among them, stay as they are.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A decimal number written as a settings key would be: digits, no leading
// zero (but "0" itself), at most `limit`.
std::optional<int> decimal(std::string_view s, int limit) {
  // At most nine digits keep n within an int, as 999999999 still fits. "07" is refused, so a key
  // d07 is not taken for d7.
  if (s.empty() || s.size() > 9 || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > limit) return std::nullopt;
  return n;
}

// The section header's name, or nullopt for another line.
std::optional<std::string_view> headerName(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  // A header without its closing bracket still counts; its name then runs to the end of the line.
  size_t close = line.find(']');
  if (close != std::string_view::npos) line = line.substr(0, close);
  return trim(line);
}

std::string_view unquoted(std::string_view value) {
  value = trim(value);
  // The size test keeps a lone quote from being matched with itself. Blanks inside the quotes
  // survive, as trimming comes first.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

// Packs the sign from bit 32 up, the page into bits 8 to 23 and the field into bits 0 to 7: sign
// 2, page 3, field 1 gives 0x200000301. Larger pages or fields would be cut and could collide; the
// parser's limits of 65535 and 5 keep its keys distinct.
uint64_t RouteTexts::keyOf(int sign, int page, int field) {
  return (uint64_t(uint32_t(sign)) << 32) | (uint64_t(uint16_t(page)) << 8) | uint8_t(field);
}

const QString& RouteTexts::driver(int k) const {
  return k >= 1 && k <= kDriverLines ? drivers_[size_t(k)] : emptyText();
}

const QString& RouteTexts::value(int sign, int page, int field) const {
  auto it = values_.find(keyOf(sign, page, field));
  return it == values_.end() ? emptyText() : it->second;
}

void RouteTexts::setDriver(int k, QString text) {
  if (k < 1 || k > kDriverLines) return;
  drivers_[size_t(k)] = std::move(text);
  // The flag is kept apart from the text because a key with an empty value also counts as set, and
  // must block a later key of the same name.
  driverSet_[size_t(k)] = true;
}

void RouteTexts::setValue(int sign, int page, int field, QString text) {
  values_[keyOf(sign, page, field)] = std::move(text);
}

bool RouteTexts::hasDriver(int k) const { return k >= 1 && k <= kDriverLines && driverSet_[size_t(k)]; }

bool RouteTexts::hasValue(int sign, int page, int field) const {
  return values_.count(keyOf(sign, page, field)) != 0;
}

RouteTexts parseRouteTexts(std::string_view bytes) {
  RouteTexts texts;
  std::unordered_set<std::string> seen;  // section names met, in lower case
  enum class Section { Other, Driver, SignText } kind = Section::Other;
  int sign = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t lf = bytes.find('\n', pos);
    size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    std::string_view line = bytes.substr(pos, end - pos);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = lf == std::string_view::npos ? bytes.size() : lf + 1;

    if (auto name = headerName(line)) {
      std::string lname = lower(*name);
      // Reset before the duplicate test, so the keys under a repeated section are skipped rather
      // than added to the section before it.
      kind = Section::Other;
      // Only the first section of a name is ever read.
      if (!seen.insert(lname).second) continue;
      if (lname == "driver") {
        kind = Section::Driver;
      } else if (lname.size() > 5 && lname.starts_with("sign") && lname.back() == 't') {
        // "sign12t" has 7 characters, so substr(4, 2) yields "12". The test for more than 5
        // characters leaves at least one for the number.
        if (auto n = decimal(std::string_view(lname).substr(4, lname.size() - 5), 32767)) {
          kind = Section::SignText;
          sign = *n;
        }
      }
      continue;
    }
    if (kind == Section::Other) continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string key = lower(trim(line.substr(0, eq)));
    std::string_view value = unquoted(line.substr(eq + 1));
    if (kind == Section::Driver) {
      if (key.size() < 2 || key[0] != 'd') continue;
      auto k = decimal(std::string_view(key).substr(1), kDriverLines);
      if (!k || *k < 1 || texts.hasDriver(*k)) continue;
      texts.setDriver(*k, basic::fromAnsi(value));
    } else {
      if (key.size() < 4 || key[0] != '@') continue;
      size_t comma = key.find(',');
      if (comma == std::string::npos) continue;
      // For "@3,2" the comma is at index 2, which gives page "3" and field "2". A blank next to
      // the comma makes decimal fail, and the key is ignored.
      auto page = decimal(std::string_view(key).substr(1, comma - 1), 65535);
      auto field = decimal(std::string_view(key).substr(comma + 1), 5);
      if (!page || !field || *page < 1 || *field < 1 || texts.hasValue(sign, *page, *field)) continue;
      texts.setValue(sign, *page, *field, basic::fromAnsi(value));
    }
  }
  return texts;
}

RouteTexts readRouteTexts(const QString& code) {
  const std::filesystem::path file = basic::namedFile(core::routeFileName(code));
  std::error_code ec;
  auto bytes = shell::readFile(file, ec);
  if (!bytes) {
    if (ec == std::errc::no_such_file_or_directory) return RouteTexts{};
    basic::throwFileError(ec, file);
  }
  return parseRouteTexts(*bytes);
}

QString textOf(const QString& value) {
  // Only the first comma separates: "a,b,c" gives "b,c", so commas within the text are kept.
  qsizetype comma = value.indexOf(QLatin1Char(','));
  return comma < 0 ? value : value.mid(comma + 1);
}

}  // namespace printing
