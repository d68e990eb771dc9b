#pragma once
// Checks on a screenshot from the virtual X server: how much of an area is
// one colour, how many of its pixels are dark (text, or the highlight of
// selected text), and a text box at its designed place with text in it.
#include "destlists.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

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

// `box` stands at `twips` (its designed place inside `window`) and shows
// white inside its frame, with text in it.
inline void checkTextBox(const QImage& screen, const QWidget& window, const QWidget& box, const QRect& twips,
                         double white = 0.6) {
  SCOPED_TRACE(box.objectName().toStdString());
  auto px = [&](int t) { return destlists::twipsToPixels(t, window.logicalDpiX()); };
  const QRect place(window.mapToGlobal(QPoint(px(twips.left()), px(twips.top()))),
                    QSize(px(twips.width()), px(twips.height())));
  EXPECT_EQ(QRect(box.mapToGlobal(QPoint(0, 0)), box.size()), place);
  const QRect inside = place.adjusted(3, 3, -3, -3);
  EXPECT_GT(shareOf(screen, inside, qRgb(255, 255, 255)), white);
  EXPECT_GT(darkPixels(screen, inside), 10) << "no text in the box";
}

}  // namespace screenchecks
