/*
 * Cleans message texts byte by byte: one function resolves the line-break marks into a new string,
 * the other changes characters in place, by ASCII case or through a 256-entry table, and keeps the
 * length.
 */
#include "drivertext.h"

namespace dbgen {

std::string UnescapeText(std::string_view text) {
  auto isMark = [&](size_t at) { return at + 1 < text.size() + 1 && text.substr(at, 2) == "\\."; };
  // Marks at the ends vanish before inner ones turn into blanks: "\.A\.B\." gives "A B", and a
  // text of marks alone gives an empty string.
  size_t begin = 0, end = text.size();
  while (end - begin >= 2 && text.substr(begin, 2) == "\\.") begin += 2;
  while (end - begin >= 2 && text.substr(end - 2, 2) == "\\.") end -= 2;
  std::string out;
  out.reserve(end - begin);
  for (size_t i = begin; i < end; ++i) {
    if (i + 1 < end && isMark(i)) {
      out.push_back(' ');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

void ConvertDriverText(std::string& text, int remapMode, const RemapTable& remap) {
  auto through = [&](const RemapTable& t) {
    // char may be signed, so without the cast bytes from 128 up would give a wrong index.
    for (char& c : text) c = static_cast<char>(t[static_cast<uint8_t>(c)]);
  };
  // The "@" rule comes before remapMode and overrides it; the "@" itself goes through the table
  // too.
  if (!text.empty() && text[0] == '@') {
    through(remap);
    return;
  }
  switch (remapMode) {
    case 1:
      for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      break;
    case 2:
      for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      break;
    case 3: through(lowerCaseTable()); break;
    case 4: through(upperCaseTable()); break;
    default: break;
  }
}

}  // namespace dbgen
