#pragma once
// The new-destination dialog's sign frames checked on a screenshot from the
// virtual X server: each framed sign's frame stacked where the layout puts
// it, its label written, and the boxes of its field style white with text
// in them.
#include "destlists.h"
#include "frmNewId.h"
#include "screen_checks.h"

#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <vector>

namespace screenchecks {

// `shown`: per frame, from the first, the boxes its style shows; every one
// of them is to hold text.
inline void checkSignFrames(const QImage& screen, const frmNewId& dialog, const std::vector<std::vector<int>>& shown) {
  auto px = [&](int twips) { return destlists::twipsToPixels(twips, dialog.logicalDpiX()); };
  struct BoxPlace {
    int left, top, width;
  };
  const BoxPlace places[6] = {{0, 0, 0}, {1320, 420, 615}, {1920, 180, 2775},
                              {1920, 420, 2775}, {1920, 540, 2775}, {4680, 420, 615}};
  const QPoint origin = dialog.mapToGlobal(QPoint(0, 0));
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    const QGroupBox* frame = dialog.signs[i].frSign;
    const QPoint frameAt = origin + QPoint(px(100), px(1920 + 1050 * int(i)));
    EXPECT_EQ(frame->mapToGlobal(QPoint(0, 0)), frameAt);
    EXPECT_TRUE(frame->isVisible());
    // The sign's label holds its text.
    EXPECT_GT(darkPixels(screen, QRect(frameAt + QPoint(px(120), px(120)), QSize(px(1455), px(255)))), 10);
    for (int b : shown[i]) {
      SCOPED_TRACE(b);
      const QRect box(frameAt + QPoint(px(places[b].left), px(places[b].top)), QSize(px(places[b].width), px(405)));
      const QLineEdit* edit = dialog.signs[i].txtField[size_t(b)];
      EXPECT_EQ(QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()), box);
      // White, with text in it. Boxes 2 and 4 overlap: only the part of
      // each that the other leaves free counts.
      QRect inside = box.adjusted(3, 3, -3, -3);
      if (b == 2) inside.setBottom(frameAt.y() + px(540) - 2);
      if (b == 4) inside.setTop(frameAt.y() + px(585) + 2);
      EXPECT_GT(shareOf(screen, inside, qRgb(255, 255, 255)), 0.6);
      EXPECT_GT(darkPixels(screen, inside), 10);
    }
  }
  // No frame after them: the dialog ends below the last one.
  const int firstColumn = int(shown.size()) < 8 ? int(shown.size()) : 8;
  EXPECT_EQ(dialog.height(), px(1920 + firstColumn * 1050 + 550 - 400));
}

}  // namespace screenchecks
