// The character tools over column words, as tables of small characters.
#include "chartools.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Words = std::vector<uint32_t>;
namespace tools = fontdb::tools;

struct ToolCase {
  const char* name;
  Words before;
  std::function<void(std::span<uint32_t>)> tool;
  Words after;
};

TEST(CharTools, RowColumnAndMirrorToolsOnSmallCharacters) {
  const ToolCase cases[] = {
      // Row 1 made empty: everything moves down, bit 31 falls off.
      {"insert row 1", {0x80000001u, 0x3u}, [](auto w) { tools::insertRow(w, 1); }, {0x2u, 0x6u}},
      // Row 32 made empty: its dot is lost, the rows above stay.
      {"insert row 32", {0x80000001u, 0x40000000u}, [](auto w) { tools::insertRow(w, 32); }, {0x1u, 0x40000000u}},
      // Rows below row 2 come up one; row 2 itself goes.
      {"delete row 2", {0xDu, 0x2u}, [](auto w) { tools::deleteRow(w, 2); }, {0x7u, 0x0u}},
      {"delete row 1", {0x80000003u}, [](auto w) { tools::deleteRow(w, 1); }, {0x40000001u}},
      {"delete row 32", {0x80000001u}, [](auto w) { tools::deleteRow(w, 32); }, {0x1u}},
      {"up drops row 1", {0x3u, 0x80000000u}, [](auto w) { tools::moveUp(w); }, {0x1u, 0x40000000u}},
      {"down drops bit 31", {0x80000001u}, [](auto w) { tools::moveDown(w); }, {0x2u}},
      {"delete column 2", {1, 2, 3, 4}, [](auto w) { tools::deleteColumn(w, 2); }, {1, 3, 4, 0}},
      {"insert column 2", {1, 2, 3, 4}, [](auto w) { tools::insertColumn(w, 2); }, {1, 0, 2, 3}},
      {"shift left", {1, 2, 3}, [](auto w) { tools::shiftLeft(w); }, {2, 3, 0}},
      {"shift right", {1, 2, 3}, [](auto w) { tools::shiftRight(w); }, {0, 1, 2}},
      // A mirrored character moves to the left edge, except in Arabic fonts.
      {"mirror", {0, 5, 6, 0, 0}, [](auto w) { tools::mirror(w, false); }, {6, 5, 0, 0, 0}},
      {"mirror arab", {0, 5, 6, 0, 0}, [](auto w) { tools::mirror(w, true); }, {0, 0, 6, 5, 0}},
      {"mirror empty", {0, 0, 0}, [](auto w) { tools::mirror(w, false); }, {0, 0, 0}},
      // Top to bottom over 7 rows; the dot in row 9 goes.
      {"invert 7 rows", {0x1u | 0x100u, 0x4u}, [](auto w) { tools::invert(w, 7); }, {0x40u, 0x10u}},
      // Heights past 32 turn over the 32 rows a word holds.
      {"invert 38 rows", {0x1u}, [](auto w) { tools::invert(w, 38); }, {0x80000000u}},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.name);
    Words w = c.before;
    c.tool(w);
    EXPECT_EQ(w, c.after);
  }
}

TEST(CharTools, DownThenUpGivesTheCharacterBackWhileNoDotPassedBit31) {
  const Words character = {0x41u, 0x7Fu, 0x40000000u};
  Words w = character;
  tools::moveDown(w);
  EXPECT_EQ(w[2], 0x80000000u);  // below the font's rows, kept in the word
  tools::moveUp(w);
  EXPECT_EQ(w, character);
}

TEST(CharTools, FontShiftsKeepToTheFontsRows) {
  // 7 rows: a dot in row 9 is dropped either way.
  EXPECT_EQ(tools::fontShiftUp(0x101u, 7), 0x0u);
  EXPECT_EQ(tools::fontShiftUp(0x42u, 7), 0x21u);
  EXPECT_EQ(tools::fontShiftDown(0x141u, 7), 0x2u);  // row 7 goes past the last row
  // 32 rows use every bit.
  EXPECT_EQ(tools::fontShiftUp(0x80000001u, 32), 0x40000000u);
  EXPECT_EQ(tools::fontShiftDown(0x80000001u, 32), 0x2u);
  EXPECT_EQ(tools::rowMask(38), 0xFFFFFFFFu);
}

}  // namespace
