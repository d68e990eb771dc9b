// The driver's message conversion tables, as code ranges and the character
// each range becomes; codes not listed are kept.
#include "drivertext.h"

#include <initializer_list>

namespace dbgen {

namespace {

// Both ends are inclusive, so a single code repeats its number. One entry serves both tables: 186
// becomes the letter o in the lower table and the digit 0 in the upper one.
struct Range {
  int first, last;
  char lower, upper;  // 0: kept in that table
};

// Zero marks a side that changes nothing, so no entry can turn a code into the zero byte.
constexpr char kKeep = 0;

// No two ranges overlap, so their order carries no meaning; with an overlap the later entry would
// win. A byte is looked up once, so results are not converted again: 34 becomes '!' and stays so,
// although 33 becomes a blank.
constexpr Range kRanges[] = {
    {0, 31, ' ', ' '},
    {33, 33, ' ', ' '},
    {34, 34, '!', '!'},
    {91, 91, kKeep, '('},
    {92, 92, kKeep, '/'},
    {93, 93, kKeep, ')'},
    {94, 94, kKeep, ' '},
    {95, 95, kKeep, '-'},
    {96, 96, kKeep, '\''},
    {123, 123, '(', '('},
    {124, 124, '/', '/'},
    {125, 125, ')', ')'},
    {126, 126, '-', '-'},
    {127, 130, ' ', ' '},
    {136, 136, ' ', ' '},
    {141, 144, ' ', ' '},
    {153, 153, ' ', ' '},
    {157, 158, ' ', ' '},
    {160, 160, ' ', ' '},
    {182, 182, ' ', ' '},
    {188, 190, ' ', ' '},
    {215, 215, ' ', ' '},
    {247, 247, ' ', ' '},
    {131, 131, 'f', 'F'},
    {132, 132, '\'', '\''},
    {145, 148, '\'', '\''},
    {168, 168, '\'', '\''},
    {171, 171, '\'', '\''},
    {180, 180, '\'', '\''},
    {187, 187, '\'', '\''},
    {133, 133, '.', '.'},
    {149, 149, '.', '.'},
    {183, 183, '.', '.'},
    {134, 135, '+', '+'},
    {177, 177, '+', '+'},
    {137, 137, '%', '%'},
    {138, 138, 'S', 'S'},
    {223, 223, 'S', 'S'},
    {139, 139, '<', '<'},
    {140, 140, 'E', 'E'},
    {150, 152, '-', '-'},
    {172, 173, '-', '-'},
    {175, 175, '-', '-'},
    {154, 154, 's', 'S'},
    {167, 167, 's', 'S'},
    {155, 155, '>', '>'},
    {156, 156, 'e', 'E'},
    {159, 159, 'Y', 'Y'},
    {221, 221, 'Y', 'Y'},
    {161, 161, '!', '!'},
    {162, 162, 'c', 'C'},
    {169, 169, 'c', 'C'},
    {163, 163, '#', '#'},
    {164, 164, 'o', 'O'},
    {176, 176, 'o', 'O'},
    {165, 165, 'y', 'Y'},
    {166, 166, '/', '/'},
    {170, 170, 'a', 'A'},
    {174, 174, 'R', 'R'},
    {178, 178, '2', '2'},
    {179, 179, '3', '3'},
    {185, 185, '1', '1'},
    {181, 181, 'u', 'U'},
    {184, 184, ',', ','},
    {186, 186, 'o', '0'},
    {191, 191, '?', '?'},
    {192, 198, 'A', 'A'},
    {199, 199, 'C', 'C'},
    {200, 203, 'E', 'E'},
    {204, 207, 'I', 'I'},
    {208, 208, 'D', 'D'},
    {222, 222, 'D', 'D'},
    {209, 209, 'N', 'N'},
    {210, 214, 'O', 'O'},
    {216, 216, '0', '0'},
    {248, 248, '0', '0'},
    {217, 220, 'U', 'U'},
    {224, 230, 'a', 'A'},
    {231, 231, 'c', 'C'},
    {232, 235, 'e', 'E'},
    {236, 239, 'i', 'I'},
    {240, 240, 'o', 'O'},
    {242, 246, 'o', 'O'},
    {241, 241, 'n', 'N'},
    {249, 252, 'u', 'U'},
    {253, 253, 'y', 'Y'},
    {255, 255, 'y', 'Y'},
    {254, 254, 'p', 'P'},
};

RemapTable build(bool upper) {
  RemapTable t{};
  // Codes outside the ranges need a value too, hence the identity first. The int counters matter:
  // a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(i);
  if (upper)
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<uint8_t>(c - 32);
  for (const Range& r : kRanges) {
    char to = upper ? r.upper : r.lower;
    // The value from the steps above stays: 91 remains 91 in the lower table but becomes '(' in
    // the upper one.
    if (to == kKeep) continue;
    for (int c = r.first; c <= r.last; ++c) t[c] = static_cast<uint8_t>(to);
  }
  return t;
}

}  // namespace

// A to Z pass unchanged here; small letters come from the entries, such as 231 to 'c'. The table
// is built on the first call and lives until the program ends, so the reference may be kept.
const RemapTable& lowerCaseTable() {
  static const RemapTable table = build(false);
  return table;
}

const RemapTable& upperCaseTable() {
  static const RemapTable table = build(true);
  return table;
}

}  // namespace dbgen
