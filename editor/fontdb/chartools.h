#pragma once
// The font editor's character tools over the column words of one character
// (bit r - 1 of a word is dot row r from the top). The words are unsigned
// 32-bit values: a dot moved below the font's rows stays in its word, and
// only what passes bit 31 is lost.
#include <cstdint>
#include <span>

namespace fontdb::tools {

// Rows and columns count from 1 here, as the pointer's place on the pad.
void insertRow(std::span<uint32_t> words, int row);  // row `row` empty, the rest down one
void deleteRow(std::span<uint32_t> words, int row);  // the rows below `row` up one
void moveUp(std::span<uint32_t> words);              // row 1 lost
void moveDown(std::span<uint32_t> words);            // bit 31 lost
void deleteColumn(std::span<uint32_t> words, int column);  // the columns right of it left one
void insertColumn(std::span<uint32_t> words, int column);  // the last column lost
void shiftLeft(std::span<uint32_t> words);
void shiftRight(std::span<uint32_t> words);
// Right to left; unless `arabic`, then moved to touch the left edge.
void mirror(std::span<uint32_t> words, bool arabic);
// Top to bottom over the font's rows, at most 32; the dots below them go.
void invert(std::span<uint32_t> words, int height);

// The mask of a font's rows: bits 0 .. height - 1, all 32 for 32 rows or
// more (no word holds more).
uint32_t rowMask(int height);
// The whole-font shifts of one word: up drops row 1, down drops the last
// row; the dots below the font's rows are cleared either way.
uint32_t fontShiftUp(uint32_t word, int height);
uint32_t fontShiftDown(uint32_t word, int height);

}  // namespace fontdb::tools
