/*
 * Rewrites single-byte ANSI text in plain ASCII, optionally in capitals. Codes 32 to 122 pass
 * through, while higher ones are looked up in a table built on first use. A table entry is either
 * the replacement character itself or a number below 32 that selects a longer text from kMulti.
 */
#include "Module1.h"

#include "basic.h"

#include <array>
#include <cstdint>

namespace Module1 {

namespace {

// In table order; a table character with code k (1 to 18) stands for the
// k-th of them.
constexpr std::array<std::string_view, 18> kMulti = {
    ",,", "...", "0/00", "OE", "TM", "oe", "..", "(c)", "<<",
    "(R)", "+/-", ">>", "1/4", "1/2", "3/4", "AE", "ss", "ae"};

// Codes 123 to 255, one character each.
std::string buildTable() {
  // Position is the code minus 123, so the pieces must stay in order with exactly one character
  // per code; one missing or extra character would shift all later codes. The 133 entries are 255
  // - 123 + 1.
  std::string t;
  t.reserve(133);
  auto add = [&t](std::string_view s) { t += s; };
  auto multi = [&t](int k) { t += static_cast<char>(k); };
  add("(/)-   ,f");          // 123-131
  multi(1); multi(2);        // 132, 133
  add("  ^");                // 134-136
  multi(3);                  // 137
  add("S<");                 // 138, 139
  multi(4);                  // 140
  add("    ''\"\".---");      // 141-152
  multi(5);                  // 153
  add("s>");                 // 154, 155
  multi(6);                  // 156
  add("  Y !c#  / ");        // 157-167
  multi(7); multi(8);        // 168, 169
  add("a");                  // 170
  multi(9);                  // 171
  add(" -");                 // 172, 173
  multi(10);                 // 174
  add("-0");                 // 175, 176
  multi(11);                 // 177
  add("23'u .,10");          // 178-186
  multi(12); multi(13); multi(14); multi(15);  // 187-190
  add("?AAAAAA");            // 191-197
  multi(16);                 // 198
  add("CEEEEIIIIDNOOOOOxOUUUUYp");  // 199-222
  multi(17);                 // 223
  add("aaaaaa");             // 224-229
  multi(18);                 // 230
  add("ceeeeiiiionooooo/ouuuuypy");  // 231-255
  return t;
}

std::string& table() {
  static std::string t;
  return t;
}

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

}  // namespace

void initPlainAscii() {
  // An empty table means not yet built, so repeated calls cost nothing.
  if (table().empty()) table() = buildTable();
}

const std::string& plainAsciiTable() {
  initPlainAscii();
  return table();
}

std::string_view multiReplacement(int number) {
  // Numbers outside 1 to 18 give an empty view, which toPlainAscii takes as no replacement text.
  if (number < 1 || number > int(kMulti.size())) return {};
  return kMulti[size_t(number - 1)];
}

std::string toPlainAscii(std::string_view ansi, bool upper) {
  const std::string& t = plainAsciiTable();
  std::string out;
  out.reserve(ansi.size());
  for (char ch : ansi) {
    // Plain char may be signed; without the cast, codes from 128 up could turn negative and be
    // dropped as control characters.
    const uint8_t code = static_cast<uint8_t>(ch);
    // Control characters vanish, tabs and line breaks included.
    if (code < 32) continue;
    std::string_view piece;
    char single = ch;
    if (code > 122) {
      // Code 153 reads t[30], which holds 5, so the piece becomes "TM". Code 233 reads t[110], the
      // plain letter "e".
      single = t[code - 123];
      if (static_cast<uint8_t>(single) < 32) piece = multiReplacement(single);
    }
    if (piece.empty()) piece = std::string_view(&single, 1);
    if (!upper) {
      out += piece;
      continue;
    }
    // In capitals these three characters are exchanged instead of raised; `continue` moves on to
    // the next input character, skipping the loop below.
    switch (piece.front()) {
      case '^': out += '<'; continue;
      case '_': out += '-'; continue;
      case '`': out += '\''; continue;
      default: break;
    }
    // Longer pieces are raised letter by letter: "oe" gives "OE", "1/2" stays as it is.
    for (char c : piece) out += upperAscii(c);
  }
  return out;
}

QString toPlainAscii(const QString& text, bool upper) {
  // The table is indexed by ANSI byte, so the text is converted to ANSI first and back afterwards.
  return basic::fromAnsi(toPlainAscii(basic::toAnsi(text), upper));
}

}  // namespace Module1
