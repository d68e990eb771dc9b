/*
 * Draws a sign as pixels from a frame with one bit per dot, the leftmost dot in the top bit of
 * each byte. configure comes first: it works out the picture size and the spans that shape one
 * dot, and paint then uses them for every dot, asking dotColour for the colour. Settings that
 * configure rejects leave the width at 0, and paint then writes nothing.
 */
#include "dotimage.h"

#include <algorithm>

namespace qdisplay {

void DotImage::configure(const DisplayConfig& config) {
  cfg_ = config;
  width_ = height_ = 0;
  spans_.clear();
  // The extra spacing gives the last dot a gap after it too: ten dots of size 3 with spacing 1
  // take (3 + 1) * 10 + 1 = 41 pixels.
  const int64_t w = int64_t(cfg_.DotSizeX + int64_t(cfg_.DotSpacingX)) * cfg_.SignWidth + cfg_.DotSpacingX;
  const int64_t h = int64_t(cfg_.DotSizeY + int64_t(cfg_.DotSpacingY)) * cfg_.SignHeight + cfg_.DotSpacingY;
  rowBytes_ = cfg_.SignWidth > 0 ? (cfg_.SignWidth + 7) / 8 : 0;
  if (cfg_.DotSizeX < 0 || cfg_.DotSizeY < 0 || cfg_.DotSpacingX < 0 || cfg_.DotSpacingY < 0 ||
      cfg_.SignWidth < 0 || cfg_.SignHeight < 0 || w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX)
    return;
  width_ = uint32_t(w);
  height_ = uint32_t(h);
  // A pixel whose distances to the dot's nearest vertical and horizontal
  // edges sum below half the smaller roundness is background.
  const int k = std::min(cfg_.DotRoundNessX, cfg_.DotRoundNessY) / 2;
  // With size 5 and roundness 4, k is 2 and the rows cover pixels 2 to 2, 1 to 3, 0 to 4, 1 to 3
  // and 2 to 2.
  for (int j = 0; j < cfg_.DotSizeY; ++j) {
    const int dy = std::min(j, cfg_.DotSizeY - 1 - j);
    const int cut = std::max(0, k - dy);
    const int first = std::min(cut, cfg_.DotSizeX);
    const int last = std::max(first, cfg_.DotSizeX - cut);
    spans_.emplace_back(first, last);
  }
}

uint32_t DotImage::dotColour(int c, int r, bool lit, const ExtSnapshot& ext, const StripeSet& stripes) const {
  // ColorLeft and ColorRight count columns from 1, the regions from 0. The first region holding
  // the dot decides.
  const int column = c + 1;
  if (ext.ready && cfg_.ColorLeft > 0 && column >= cfg_.ColorLeft && column <= cfg_.ColorRight) {
    for (int i = 0; i < ext.count; ++i) {
      const ExtRegion& g = ext.regions[i];
      if (c < g.x || c >= g.x + g.width || r < g.y || r >= g.y + g.height) continue;
      if (lit) return pixelOf(int32_t(ext.pens[g.forePen & 3]));
      const std::vector<uint8_t>& s = stripes[g.insetType & 15];
      const int pc = column - cfg_.ColorLeft;
      bool stripe = false;
      // The table is rows of equal length plus one byte that is not read: 33 bytes at height 16
      // give 2 bytes a row.
      if (!s.empty() && cfg_.SignHeight > 0 && (s.size() - 1) % size_t(cfg_.SignHeight) == 0) {
        const size_t bytes = (s.size() - 1) / size_t(cfg_.SignHeight);
        if (size_t(pc) < bytes * 8)
          stripe = (s[size_t(r) * bytes + size_t(pc) / 8] >> (7 - pc % 8)) & 1;
      }
      return pixelOf(int32_t(ext.pens[(stripe ? g.insetPen : g.backPen) & 3]));
    }
  }
  return pixelOf(lit ? cfg_.DotOnColor : cfg_.DotOffColor);
}

void DotImage::paint(const uint8_t* frame, const ExtSnapshot& ext, const StripeSet& stripes, uint32_t* out) const {
  if (width_ == 0) return;
  std::fill(out, out + size_t(width_) * height_, pixelOf(cfg_.DotBackColor));
  const int stepX = cfg_.DotSizeX + cfg_.DotSpacingX;
  const int stepY = cfg_.DotSizeY + cfg_.DotSpacingY;
  for (int r = 0; r < cfg_.SignHeight; ++r) {
    const uint8_t* row = frame ? frame + size_t(r) * size_t(rowBytes_) : nullptr;
    const size_t y0 = size_t(cfg_.DotSpacingY) + size_t(r) * size_t(stepY);
    for (int c = 0; c < cfg_.SignWidth; ++c) {
      const bool lit = row && ((row[c / 8] >> (7 - c % 8)) & 1);
      const uint32_t colour = dotColour(c, r, lit, ext, stripes);
      uint32_t* dot = out + y0 * width_ + size_t(cfg_.DotSpacingX) + size_t(c) * size_t(stepX);
      for (const auto& [first, last] : spans_) {
        std::fill(dot + first, dot + last, colour);
        dot += width_;
      }
    }
  }
}

}  // namespace qdisplay
