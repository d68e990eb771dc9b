#pragma once
// Which printf formats a language text may stand in for: a text from a file
// is only ever used as a format when it takes exactly the arguments that the
// caller's own format takes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanelang {

struct Conversion {
  char kind;           // 'd' signed, 'u' unsigned, 'f' floating, 'c', 's', 'p'
  std::string length;  // "", "hh", "h", "l", "ll", "j", "z", "t", "L"
  bool operator==(const Conversion&) const = default;
};

// The conversions of a format in order; none when the format holds anything
// that could read or write beyond the caller's arguments: '*' widths,
// positional '$' arguments, %n, or a conversion this list does not know.
std::optional<std::vector<Conversion>> formatConversions(std::string_view format);

// True when `text` takes the same arguments as `reference`.
bool formatFits(std::string_view text, std::string_view reference);

}  // namespace corvanelang
