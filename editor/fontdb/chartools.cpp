/*
 * Edits a character's dots with bit operations on its column words: row tools work inside each
 * word, column tools move whole words within the span. The span's length never changes, so what is
 * pushed out is lost and the freed place becomes 0. Rows or columns out of range leave the words
 * untouched.
 */
#include "chartools.h"

#include "fontfiles.h"

#include <algorithm>
#include <utility>

namespace fontdb::tools {

namespace {

// The rows above `row`: bits 0 .. row - 2.
uint32_t above(int row) { return (1u << (row - 1)) - 1u; }  // row 1 to 32

}  // namespace

// For row 3 the mask is 0b11, so 0b0111 keeps its low two bits and moves the third up one, giving
// 0b1011.
void insertRow(std::span<uint32_t> words, int row) {
  if (row < 1 || row > 32) return;
  const uint32_t m = above(row);
  for (uint32_t& w : words) w = (w & m) | ((w & ~m) << 1);
}

// For row 2, 0b1011 keeps bit 0, drops bit 1 and moves bit 3 to bit 2, giving 0b101.
void deleteRow(std::span<uint32_t> words, int row) {
  if (row < 1 || row > 32) return;
  const uint32_t m = above(row);
  const uint32_t self = 1u << (row - 1);
  for (uint32_t& w : words) w = (w & m) | ((w & ~(m | self)) >> 1);
}

void moveUp(std::span<uint32_t> words) {
  for (uint32_t& w : words) w >>= 1;
}

void moveDown(std::span<uint32_t> words) {
  for (uint32_t& w : words) w <<= 1;
}

void deleteColumn(std::span<uint32_t> words, int column) {
  const auto p = static_cast<std::size_t>(column - 1);
  if (column < 1 || p >= words.size()) return;
  std::move(words.begin() + static_cast<std::ptrdiff_t>(p) + 1, words.end(), words.begin() + static_cast<std::ptrdiff_t>(p));
  words.back() = 0;
}

void insertColumn(std::span<uint32_t> words, int column) {
  const auto p = static_cast<std::size_t>(column - 1);
  if (column < 1 || p >= words.size()) return;
  // Source and target overlap, so the copy must run from the right end.
  std::move_backward(words.begin() + static_cast<std::ptrdiff_t>(p), words.end() - 1, words.end());
  words[p] = 0;
}

void shiftLeft(std::span<uint32_t> words) { deleteColumn(words, 1); }

void shiftRight(std::span<uint32_t> words) { insertColumn(words, 1); }

void mirror(std::span<uint32_t> words, bool arabic) {
  std::reverse(words.begin(), words.end());
  if (arabic) return;
  // The count bounds the loop, as an empty character would never get a non-zero first word.
  for (std::size_t n = 0; n < words.size() && words.front() == 0; ++n) shiftLeft(words);
}

void invert(std::span<uint32_t> words, int height) {
  const int rows = std::clamp(height, 0, 32);
  for (uint32_t& w : words) w = reverseBits(w, static_cast<int16_t>(rows));
}

uint32_t rowMask(int height) {
  // Shifting a 32-bit value by 32 is undefined, so full height needs its own case.
  if (height >= 32) return ~0u;
  if (height <= 0) return 0u;
  return (1u << height) - 1u;
}

// Masking comes before the shift, or a dot just below the last row would climb into it.
uint32_t fontShiftUp(uint32_t word, int height) { return (word & rowMask(height)) >> 1; }

uint32_t fontShiftDown(uint32_t word, int height) { return (word << 1) & rowMask(height); }

}  // namespace fontdb::tools
