#include "corfile.h"

#include "files.h"
#include "lookup.h"

namespace dbgen {

namespace {

// Steps shared by both readers: the file read whole, its [console] section
// and the key's value (nullopt when the key is missing). False when the
// reader ends here with result set.
bool consoleValue(const std::string& corPath, const std::string& corName, const char* key, GeneratorLog& log,
                  int& result, std::optional<std::string>& value) {
  std::string bytes;
  switch (readWholeFile(corPath, bytes)) {
    case ReadStatus::OpenFailed: log.put("Error: cannot open cor file:  %s", corName); result = -1; return false;
    case ReadStatus::StatFailed: log.put("Error: cannot stat file:  %s", corName); result = -1; return false;
    case ReadStatus::ReadFailed: log.put("Error: cannot read file:  %s", corName); result = -1; return false;
    case ReadStatus::Ok: break;
  }
  TextCursor cursor(bytes);
  if (!cursor.findSection("[console]")) {
    log.put("Error: cannot find section of console configs in:  %s", corName);
    result = -2;
    return false;
  }
  value = cursor.findKey(key);
  return true;
}

bool inClass(char c, char low, char high) { return c >= low && c <= high; }

}  // namespace

TimedUpdate ReadTimedUpdate(const std::string& corPath, const std::string& corName, GeneratorLog& log) {
  TimedUpdate out;
  std::optional<std::string> value;
  if (!consoleValue(corPath, corName, "al=", log, out.result, value)) return out;
  // The editor writes al= empty for every project without timed update.
  if (!value || value->empty()) {
    log.put("Warning: empty timed update in:  %s", corName);
    out.result = -2;
    return out;
  }
  const std::string& v = *value;
  out.stamp = v;
  if (v.size() != 14) {
    log.put("Error: timed update string in:  %s  got wrong lenght", corName);
    out.result = -2;
  } else if (v[2] != ':' || v[5] != ':' || v[8] != ':' || v[11] != ':') {
    log.put("Error: timed update string in:  %s  missing colon", corName);
    out.result = -2;
  } else if (!inClass(v[0], '0', '3') || !inClass(v[1], '0', '9') || !inClass(v[3], '0', '1') ||
             !inClass(v[4], '0', '9') || !inClass(v[6], '0', '9') || !inClass(v[7], '0', '9') ||
             !inClass(v[9], '0', '2') || !inClass(v[10], '0', '9') || !inClass(v[12], '0', '5') ||
             !inClass(v[13], '0', '9')) {
    log.put("Error: timed update string in:  %s  wrong field entry", corName);
    out.result = -2;
  }
  return out;
}

std::string replaceSignPlaceholders(const std::string& text, int definedLimit, int signCount) {
  // With every sign defined there is no free number: the switch shows none.
  std::string replacement = definedLimit == signCount ? "EX" : std::to_string(definedLimit);
  std::string out;
  out.reserve(text.size() + 8);
  enum { Initial, AfterS, AfterDigit, AfterEquals } state = Initial;
  for (char c : text) {
    if (state == AfterEquals && c == '@') {
      out += replacement;
      state = Initial;
      continue;
    }
    out.push_back(c);
    if (state == Initial && c == 'S')
      state = AfterS;
    else if (state == AfterS && c >= '0' && c <= '7')
      state = AfterDigit;
    else if (state == AfterDigit && c == '=')
      state = AfterEquals;
    else
      state = Initial;
  }
  return out;
}

std::string breakConsoleLines(const std::string& text) {
  std::string out = text;
  size_t start = 0;
  // A line holds at most 256 characters before its LF (the terminator counts).
  while (out.size() - start + 1 > 256) {
    size_t cut = std::string::npos;
    for (size_t i = 255; i >= 1; --i) {
      char c = out[start + i];
      if (c == ':' || c == ',') {
        cut = start + i;
        break;
      }
    }
    if (cut == std::string::npos) {
      // No break point within the line: break at the next one so that no
      // value is split, or leave the rest whole when there is none.
      cut = out.find_first_of(":,", start + 256);
      if (cut == std::string::npos || cut + 1 >= out.size()) break;
    }
    out.insert(cut + 1, 1, '\n');
    start = cut + 2;
  }
  return out;
}

ConsoleConfig ReadConsoleConfigs(const std::string& corPath, const std::string& corName, int definedLimit,
                                 int signCount, GeneratorLog& log) {
  ConsoleConfig out;
  std::optional<std::string> value;
  if (!consoleValue(corPath, corName, "cpparams=", log, out.result, value)) return out;
  if (!value) {
    log.put("Error: empty console configs in:  %s", corName);
    out.result = -2;
    return out;
  }
  out.text = breakConsoleLines(replaceSignPlaceholders(*value, definedLimit, signCount));
  return out;
}

std::vector<std::optional<ProfileMap>> ParseProfiles(const std::string& text, int signCount) {
  std::vector<std::optional<ProfileMap>> profiles(1);
  auto store = [&](int sw, int value) {
    if (sw >= signCount) return;  // a switch beyond the signs
    auto& map = profiles.back();
    if (!map) map = ProfileMap(signCount, 255);
    (*map)[sw] = static_cast<uint8_t>(value);
  };
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    char c = text[i];
    if (c == ':') {
      profiles.emplace_back();
      ++i;
      continue;
    }
    if (c != 'S') {
      ++i;
      continue;
    }
    ++i;
    if (i >= n || text[i] < '0' || text[i] > '7') continue;
    int sw = text[i] - '0';
    ++i;
    if (i >= n || text[i] != '=') continue;
    ++i;
    if (i >= n) break;
    c = text[i];
    if (c == '*') {
      store(sw, sw);
      ++i;
    } else if (c == '-') {
      store(sw, 255);
      ++i;
    } else if (c == 'E' && i + 1 < n && text[i + 1] == 'X') {
      store(sw, 255);
      i += 2;
    } else if (c >= '0' && c <= '9') {
      uint8_t value = 0;
      while (i < n && text[i] >= '0' && text[i] <= '9') value = static_cast<uint8_t>(value * 10 + (text[i++] - '0'));
      // A value counts when a "," or ":" or the end of the text follows it.
      if (i >= n || text[i] == ',' || text[i] == ':') store(sw, value);
    }
  }
  return profiles;
}

}  // namespace dbgen
