#pragma once
// How a frame of dots becomes the picture the client shows: each dot a
// DotSizeX x DotSizeY block with its corners rounded off, DotSpacing pixels
// of DotBackColor between and around the dots; lit and unlit dots in
// DotOnColor and DotOffColor, except in the colour columns ColorLeft to
// ColorRight, where, once the player has read a message's records, each
// dot takes the pens of the first region that holds it.
#include <array>
#include <cstdint>
#include <vector>

#include "qdisplay.h"
#include "surface.h"

namespace qdisplay {

// What the display has read of the player's extension records.
struct ExtSnapshot {
  bool ready = false;
  uint32_t pens[4] = {};  // Windows colours
  int count = 0;          // regions below
  ExtRegion regions[4] = {};
};

// Index 0 to 15: the stripe bitmaps handed over by InitStripeData.
using StripeSet = std::array<std::vector<uint8_t>, 16>;

class DotImage {
 public:
  // Takes the sizes and colours; an image that comes out empty or beyond
  // 32 bits (a negative or huge size) has width 0.
  void configure(const DisplayConfig& config);
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  int rowBytes() const { return rowBytes_; }
  // Paints the frame (rowBytes() bytes a row, bit 7 the leftmost dot; null
  // for all dots unlit) into `out`, width() x height() pixels.
  void paint(const uint8_t* frame, const ExtSnapshot& ext, const StripeSet& stripes, uint32_t* out) const;

 private:
  uint32_t dotColour(int c, int r, bool lit, const ExtSnapshot& ext, const StripeSet& stripes) const;

  DisplayConfig cfg_{};
  uint32_t width_ = 0, height_ = 0;
  int rowBytes_ = 0;
  // For each pixel row of a dot, the first and one past the last pixel
  // that belongs to the dot (the rest is background).
  std::vector<std::pair<int, int>> spans_;
};

}  // namespace qdisplay
