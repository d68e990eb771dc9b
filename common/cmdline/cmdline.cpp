#include "cmdline.h"

namespace cmdline {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  const size_t n = line.size();

  std::string word;
  bool quoted = false;
  for (; i < n && (quoted || !blank(line[i])); ++i) {
    if (line[i] == '"')
      quoted = !quoted;
    else
      word += line[i];
  }
  words.push_back(word);

  for (;;) {
    while (i < n && blank(line[i])) ++i;
    if (i >= n) break;
    word.clear();
    quoted = false;
    while (i < n && (quoted || !blank(line[i]))) {
      const char c = line[i];
      if (c == '\\') {
        size_t count = 0;
        while (i < n && line[i] == '\\') ++count, ++i;
        if (i < n && line[i] == '"') {
          word.append(count / 2, '\\');
          if (count % 2) {
            word += '"';
            ++i;
          }
        } else {
          word.append(count, '\\');
        }
        continue;
      }
      if (c == '"') {
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          word += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      word += c;
      ++i;
    }
    words.push_back(word);
  }
  return words;
}

}  // namespace cmdline
