#include "profile.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <vector>

#include "shell.h"

namespace profile {

namespace {

constexpr size_t npos = std::string_view::npos;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != npos; }

struct Line {
  size_t begin;  // first byte
  size_t end;    // end of the text, before CR LF or LF
  size_t next;   // after the line break (== end when the file ends without one)
};

// Where the first matching section and its first matching key lie.
struct Layout {
  std::vector<Line> lines;
  size_t header = npos;      // line index of the section header
  size_t sectionEnd = 0;     // line index after the section's last line
  size_t key = npos;         // line index of the key line
  size_t valueBegin = 0;     // byte offset just after the key's '='
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    if (lf == npos) {
      lines.push_back({pos, text.size(), text.size()});
      break;
    }
    size_t end = lf > pos && text[lf - 1] == '\r' ? lf - 1 : lf;
    lines.push_back({pos, end, lf + 1});
    pos = lf + 1;
  }
  return lines;
}

// The name of a section header line, blanks around it dropped.
std::optional<std::string_view> headerName(std::string_view line) {
  line = trimBlanks(line);
  if (!line.starts_with('[')) return std::nullopt;
  line.remove_prefix(1);
  size_t close = line.find(']');
  if (close != npos) line = line.substr(0, close);
  return trimBlanks(line);
}

Layout locate(std::string_view text, std::string_view section, std::string_view key) {
  Layout l;
  l.lines = splitLines(text);
  auto lineText = [&](size_t i) {
    return text.substr(l.lines[i].begin, l.lines[i].end - l.lines[i].begin);
  };
  size_t i = 0;
  for (; i < l.lines.size(); ++i) {
    auto name = headerName(lineText(i));
    if (name && equalsNoCase(*name, section)) break;
  }
  if (i == l.lines.size()) return l;
  l.header = i;
  for (++i; i < l.lines.size() && !headerName(lineText(i)); ++i) {
    if (l.key != npos) continue;
    std::string_view line = lineText(i);
    size_t eq = line.find('=');
    if (eq != npos && equalsNoCase(trimBlanks(line.substr(0, eq)), key)) {
      l.key = i;
      l.valueBegin = l.lines[i].begin + eq + 1;
    }
  }
  l.sectionEnd = i;
  return l;
}

enum class Load { Ok, Missing, Failed };

Load load(const std::filesystem::path& file, std::string& text) {
  std::error_code ec;
  auto bytes = shell::readFile(file, ec);
  if (bytes) {
    text = std::move(*bytes);
    return Load::Ok;
  }
  return ec == std::errc::no_such_file_or_directory ? Load::Missing : Load::Failed;
}

WriteStatus store(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  return shell::replaceFile(file, text, ec) ? WriteStatus::Ok : WriteStatus::IoError;
}

}  // namespace

std::optional<std::string> readString(const std::filesystem::path& file,
                                      std::string_view section, std::string_view key) {
  std::string text;
  if (load(file, text) != Load::Ok) return std::nullopt;
  Layout l = locate(text, section, key);
  if (l.key == npos) return std::nullopt;
  std::string_view value =
      trimBlanks(std::string_view(text).substr(l.valueBegin, l.lines[l.key].end - l.valueBegin));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::optional<int64_t> readInt(const std::filesystem::path& file, std::string_view section,
                               std::string_view key) {
  auto text = readString(file, section, key);
  if (!text) return std::nullopt;
  std::string_view s = *text;
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Accumulate towards the sign, so INT64_MIN is reachable and overflow saturates.
  constexpr int64_t lo = std::numeric_limits<int64_t>::min();
  constexpr int64_t hi = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    int digit = c - '0';
    if (negative) {
      if (value < (lo + digit) / 10) return lo;
      value = value * 10 - digit;
    } else {
      if (value > (hi - digit) / 10) return hi;
      value = value * 10 + digit;
    }
  }
  return value;
}

WriteStatus writeString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::optional<std::string_view> value) {
  if (hasLineBreak(section) || hasLineBreak(key) || (value && hasLineBreak(*value)))
    return WriteStatus::BadValue;
  std::string text;
  switch (load(file, text)) {
    case Load::Ok: break;
    case Load::Missing:
      if (!value) return WriteStatus::Ok;  // nothing to remove; no file made for it
      break;
    case Load::Failed: return WriteStatus::IoError;
  }
  Layout l = locate(text, section, key);

  if (!value) {
    if (l.key == npos) return WriteStatus::Ok;
    const Line& line = l.lines[l.key];
    text.erase(line.begin, line.next - line.begin);
  } else if (l.key != npos) {
    // The same value again leaves the file alone: callers that stamp a key
    // before every save would otherwise rewrite (and sync) it each time.
    const size_t length = l.lines[l.key].end - l.valueBegin;
    if (std::string_view(text).substr(l.valueBegin, length) == *value) return WriteStatus::Ok;
    text.replace(l.valueBegin, length, *value);
  } else if (l.header != npos) {
    // After the section's last line that is not blank, so the blank lines
    // that part it from the next section stay after it.
    size_t last = l.header;
    for (size_t i = l.header + 1; i < l.sectionEnd; ++i) {
      const Line& line = l.lines[i];
      if (!trimBlanks(std::string_view(text).substr(line.begin, line.end - line.begin)).empty())
        last = i;
    }
    const Line& after = l.lines[last];
    std::string insert;
    if (after.next == after.end) insert = "\r\n";  // the file ended without a line break
    insert.append(key).append("=").append(*value).append("\r\n");
    text.insert(after.next, insert);
  } else {
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    text.append("[").append(section).append("]\r\n");
    text.append(key).append("=").append(*value).append("\r\n");
  }
  return store(file, text);
}

WriteStatus removeSection(const std::filesystem::path& file, std::string_view section) {
  if (hasLineBreak(section)) return WriteStatus::BadValue;
  std::string text;
  switch (load(file, text)) {
    case Load::Ok: break;
    case Load::Missing: return WriteStatus::Ok;
    case Load::Failed: return WriteStatus::IoError;
  }
  Layout l = locate(text, section, {});
  if (l.header == npos) return WriteStatus::Ok;
  size_t begin = l.lines[l.header].begin;
  size_t end = l.sectionEnd < l.lines.size() ? l.lines[l.sectionEnd].begin : text.size();
  text.erase(begin, end - begin);
  return store(file, text);
}

}  // namespace profile
