#include "colourplanes.h"

#include "bit32.h"

#include <algorithm>

namespace core {

namespace {
int16_t rowsOf(int16_t height) { return int16_t(std::min<int32_t>(height, kPageRows)); }
}  // namespace

void SplitColourPlanes(PageBitmapArray& bitmap, int16_t sign, int16_t page,
                       const PageBitmapArray& planes, int16_t width, int16_t height) {
  const int16_t rows = rowsOf(height);
  for (int32_t c = 1; c <= width; ++c) {
    const uint32_t p0 = planes(c, sign, page, 0);
    const uint32_t p1 = planes(c, sign, page, 1);
    for (int16_t r = 0; r < rows; ++r) {
      const int32_t v = (bit32::getBit(p0, r) ? 1 : 0) + (bit32::getBit(p1, r) ? 2 : 0);
      uint32_t& word = bitmap(c, sign, page, v);
      word = bit32::setBit(word, r);
    }
  }
}

void MergeColourPlanes(const PageBitmapArray& bitmap, int16_t sign, int16_t page,
                       PageBitmapArray& planes, int16_t width, int16_t height) {
  const int16_t rows = rowsOf(height);
  for (int32_t c = 1; c <= width; ++c) {
    uint32_t& p0 = planes(c, sign, page, 0);
    uint32_t& p1 = planes(c, sign, page, 1);
    for (int16_t r = 0; r < rows; ++r) {
      for (int32_t v = 0; v < kLayers; ++v) {
        if (!bit32::getBit(bitmap(c, sign, page, v), r)) continue;
        p0 = (v & 1) ? bit32::setBit(p0, r) : bit32::resetBit(p0, r);
        p1 = (v & 2) ? bit32::setBit(p1, r) : bit32::resetBit(p1, r);
        break;
      }
    }
  }
}

}  // namespace core
