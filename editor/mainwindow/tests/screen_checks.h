#pragma once
// Checks on a screenshot from the virtual X server: how much of an area is
// one colour, and how many of its pixels are dark (text, or the highlight
// of selected text).
#include <QImage>
#include <QRect>

namespace screenchecks {

inline double shareOf(const QImage& image, const QRect& area, QRgb colour) {
  int hits = 0;
  int all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      ++all;
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++hits;
    }
  }
  return all == 0 ? 0.0 : double(hits) / all;
}

// Pixels much darker than white.
inline int darkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 160) ++dark;
  return dark;
}

}  // namespace screenchecks
