/*
 * Reads a language file line by line into texts grouped by language number. A bracketed line
 * chooses the language that the following lines are added to; lines before the first such heading,
 * or under one that is not a plain number, are dropped. Each key that is kept lands in an exact
 * and a folded table, which lookups try in that order.
 */
#include "langfile.h"

#include <charconv>
#include <fstream>

namespace corvanelang {

namespace {

// \n, \t and \\ are the only escapes; any other backslash stays as written.
std::string unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Both characters of an escape are consumed together, so two backslashes and an n give one
    // backslash and an n, not a line break.
    if (c == '\\' && i + 1 < text.size()) {
      char next = text[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string_view trim(std::string_view s) {
  const char* blanks = " \t\r";
  size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

// "[44]" gives 44; anything else that is bracketed names no language.
std::optional<int32_t> sectionCode(std::string_view name) {
  int32_t code = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), code);
  if (ec != std::errc() || end != name.data() + name.size() || name.empty() || name[0] == '-')
    return std::nullopt;
  return code;
}

}  // namespace

std::string foldKey(std::string_view key) {
  std::string out(key);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

void LanguageTexts::add(std::string key, std::string text) {
  // The folded table copies the text first because the next line moves it away. With Cancel before
  // cancel, the folded entry keeps the text of Cancel.
  folded_.try_emplace(foldKey(key), text);
  exact_.try_emplace(std::move(key), std::move(text));
}

const std::string* LanguageTexts::find(std::string_view key, bool caseSensitive) const {
  // A key written exactly so wins over one that differs only in case.
  if (auto it = exact_.find(std::string(key)); it != exact_.end()) return &it->second;
  if (caseSensitive) return nullptr;
  auto it = folded_.find(foldKey(key));
  return it == folded_.end() ? nullptr : &it->second;
}

LanguageFile parseLanguageFile(std::istream& in) {
  LanguageFile file;
  // Points into the map, whose elements stay put while further sections are inserted.
  LanguageTexts* current = nullptr;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    first = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view bare = trim(line);
    if (bare.empty() || bare.front() == ';') continue;
    if (bare.front() == '[' && bare.back() == ']') {
      auto code = sectionCode(bare.substr(1, bare.size() - 2));
      current = code ? &file[*code] : nullptr;
      continue;
    }
    // Cut from the line, not from its trimmed view, so blanks around key and text survive; only
    // the first = splits.
    size_t eq = line.find('=');
    if (!current || eq == std::string::npos || eq == 0) continue;
    current->add(line.substr(0, eq), unescape(std::string_view(line).substr(eq + 1)));
  }
  return file;
}

LanguageFile readLanguageFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return parseLanguageFile(in);
}

}  // namespace corvanelang
