/*
 * Boils a printf format down to the list of arguments it reads, so that two formats can be
 * compared without running either. A format the scan cannot account for yields no list, and
 * without a list nothing fits, so even two identical formats are refused when they hold such a
 * conversion.
 */
#include "formatcheck.h"

namespace corvanelang {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isOneOf(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

char kindOf(char conversion) {
  switch (conversion) {
    case 'd': case 'i':
      return 'd';
    case 'o': case 'u': case 'x': case 'X':
      return 'u';
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
      return 'f';
    case 'c': case 's': case 'p':
      return conversion;
    default:
      return 0;  // %n, %m, %C, %S and unknown letters
  }
}

}  // namespace

std::optional<std::vector<Conversion>> formatConversions(std::string_view f) {
  std::vector<Conversion> out;
  size_t i = 0;
  while (i < f.size()) {
    if (f[i++] != '%') continue;
    if (i < f.size() && f[i] == '%') {
      ++i;
      continue;
    }
    while (i < f.size() && isOneOf("-+ #0'", f[i])) ++i;
    while (i < f.size() && isDigit(f[i])) ++i;
    // In "%1$d" the width loop has already taken the 1, so only the $ after it tells a position
    // from a width.
    if (i < f.size() && (f[i] == '*' || f[i] == '$')) return std::nullopt;
    if (i < f.size() && f[i] == '.') {
      ++i;
      while (i < f.size() && isDigit(f[i])) ++i;
      if (i < f.size() && (f[i] == '*' || f[i] == '$')) return std::nullopt;
    }
    // Flags, width and precision are passed over unrecorded because they take no argument:
    // "%-08.3f" leaves just kind f and an empty length.
    Conversion c;
    while (i < f.size() && isOneOf("hljztL", f[i])) c.length += f[i++];
    if (c.length.size() > 2 || (c.length.size() == 2 && c.length != "hh" && c.length != "ll"))
      return std::nullopt;
    if (i >= f.size()) return std::nullopt;
    c.kind = kindOf(f[i++]);
    if (!c.kind) return std::nullopt;
    out.push_back(std::move(c));
  }
  return out;
}

bool formatFits(std::string_view text, std::string_view reference) {
  auto theirs = formatConversions(text);
  if (!theirs) return false;
  auto ours = formatConversions(reference);
  return ours && *theirs == *ours;
}

}  // namespace corvanelang
