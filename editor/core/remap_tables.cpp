/*
 * Builds the two remap tables, each on the first call of its accessor, and hands out references to
 * that one copy from then on. The lower-case table starts from the codes that stand for themselves
 * and takes the rest from kLowerCaseRows. The upper-case table is derived from the finished
 * lower-case one, so a changed row there shows in both.
 */
#include "remap_tables.h"

#include <cstddef>
#include <initializer_list>

namespace core {

namespace {

// Both ends belong to the range: {192, 198} covers seven codes, and a single code is written with
// equal ends.
struct CodeRange {
  uint8_t first;
  uint8_t last;
};

// The list does not own its elements. They last as long as the constant array below, but a row
// assigned from a temporary list would be left dangling.
struct RemapRow {
  uint8_t becomes;
  std::initializer_list<CodeRange> codes;
};

// Codes outside 32 to 122 and what the console shows for them.
const RemapRow kLowerCaseRows[] = {
    {32, {{0, 31}, {127, 130}, {136, 136}, {141, 144}, {153, 153}, {157, 158}, {160, 160},
          {182, 182}, {188, 190}, {215, 215}, {247, 247}}},
    {33, {{161, 161}}},
    {35, {{163, 163}}},
    {37, {{137, 137}}},
    {39, {{132, 132}, {145, 148}, {168, 168}, {171, 171}, {180, 180}, {187, 187}}},
    {40, {{123, 123}}},
    {41, {{125, 125}}},
    {43, {{134, 135}, {177, 177}}},
    {44, {{184, 184}}},
    {45, {{126, 126}, {150, 152}, {172, 173}, {175, 175}}},
    {46, {{133, 133}, {149, 149}, {183, 183}}},
    {47, {{124, 124}, {166, 166}}},
    {48, {{216, 216}, {248, 248}}},
    {49, {{185, 185}}},
    {50, {{178, 178}}},
    {51, {{179, 179}}},
    {60, {{139, 139}}},
    {62, {{155, 155}}},
    {63, {{191, 191}}},
    {65, {{192, 198}}},
    {67, {{199, 199}}},
    {68, {{208, 208}, {222, 222}}},
    {69, {{140, 140}, {200, 203}}},
    {73, {{204, 207}}},
    {78, {{209, 209}}},
    {79, {{210, 214}}},
    {82, {{174, 174}}},
    {83, {{138, 138}, {223, 223}}},
    {85, {{217, 220}}},
    {89, {{159, 159}, {221, 221}}},
    {97, {{170, 170}, {224, 230}}},
    {99, {{162, 162}, {169, 169}, {231, 231}}},
    {101, {{156, 156}, {232, 235}}},
    {102, {{131, 131}}},
    {105, {{236, 239}}},
    {110, {{241, 241}}},
    {111, {{164, 164}, {176, 176}, {186, 186}, {240, 240}, {242, 246}}},
    {112, {{254, 254}}},
    {115, {{154, 154}, {167, 167}}},
    {117, {{181, 181}, {249, 252}}},
    {121, {{165, 165}, {253, 253}, {255, 255}}},
};

// Where the upper-case table does not simply take the upper-case letter.
struct Exception {
  uint8_t code;
  uint8_t becomes;
};
// Looked up by the character's own code, not by what the lower-case table shows for it.
constexpr Exception kUpperCaseExceptions[] = {
    {91, '('}, {92, '/'}, {93, ')'}, {94, ' '}, {95, '-'}, {96, '\''}, {186, '0'},
};

RemapTable buildLowerCase() {
  // Starts at 0, which a code keeps when neither the loop nor a row sets it.
  RemapTable table{};
  for (int code = 32; code <= 122; ++code) table[std::size_t(code)] = uint8_t(code);
  for (const RemapRow& row : kLowerCaseRows) {
    for (const CodeRange& range : row.codes) {
      // The counter is an int because a uint8_t would wrap from 255 to 0 and never pass a range
      // that ends at 255.
      for (int code = range.first; code <= range.last; ++code) table[std::size_t(code)] = row.becomes;
    }
  }
  return table;
}

RemapTable buildUpperCase() {
  RemapTable table = lowerCaseRemapTable();
  for (uint8_t& c : table) {
    // Works on the value shown, so accented letters follow: code 224 shows 97 in the lower-case
    // table and 65 here.
    if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
  }
  // Code 186 goes from 'o' to 'O' and then to '0', while code 176, also shown as 'o', stays 'O'.
  for (const Exception& e : kUpperCaseExceptions) table[e.code] = e.becomes;
  return table;
}

}  // namespace

const RemapTable& lowerCaseRemapTable() {
  static const RemapTable table = buildLowerCase();
  return table;
}

const RemapTable& upperCaseRemapTable() {
  static const RemapTable table = buildUpperCase();
  return table;
}

}  // namespace core
