// An emulated sign on the virtual X server: a SurfaceView whose handle is
// put as an ELED's hWnd, served by its own vistrel process, playing a
// static picture; the grab from the server shows each dot's colour at its
// place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>

#include "eled_client.h"
#include "surfaceview.h"
#include "xserver.h"

namespace {

// Column c's dots of the picture: bit r is row r.
uint8_t columnBits(int c) { return uint8_t((c * 37 + 11) & 0x7F); }

std::string pictureMarkup() {
  std::string hex;
  char b[3];
  for (int c = 0; c < 40; ++c) {
    std::snprintf(b, sizeof b, "%02X", columnBits(c));
    hex += b;
  }
  return "{\\pic\\picw40\\pich7 " + hex + "}";
}

constexpr int kDot = 5, kGap = 2;
const QRgb kLit = qRgb(255, 0, 0);      // DotOnColor 0x0000FF
const QRgb kUnlit = qRgb(64, 80, 96);    // DotOffColor 0x605040
const QRgb kBack = qRgb(0, 48, 0);       // DotBackColor 0x003000

TEST(SurfaceViewOnScreen, AStaticPictureShowsEveryDotInItsColourAtItsPlace) {
  setenv("CORVANE_COM_REGISTRY", VISTREL_REGISTRY, 1);
  qdisplay::SurfaceView view;
  view.setAccessibleName(QStringLiteral("Emulated sign"));
  view.move(40, 30);

  auto eled = vistrel::client::ELED::create();
  eled.sethWnd(view.hWnd());
  eled.setSignWidth(40);
  eled.setSignHeight(7);
  eled.setDotSizeX(kDot);
  eled.setDotSizeY(kDot);
  eled.setDotSpacingX(kGap);
  eled.setDotSpacingY(kGap);
  eled.setDotRoundNessX(0);
  eled.setDotRoundNessY(0);
  eled.setDotOnColor(0x0000FF);
  eled.setDotOffColor(0x605040);
  eled.setDotBackColor(0x003000);
  eled.setSignMsg(pictureMarkup());
  auto emulator = eled.emulator();
  view.resize(emulator.DisplayWidth(), emulator.DisplayHeight());
  ASSERT_EQ(view.width(), 40 * (kDot + kGap) + kGap);
  ASSERT_EQ(view.height(), 7 * (kDot + kGap) + kGap);
  view.show();
  EXPECT_TRUE(emulator.StartEmulator().isEmpty());

  // The picture's one frame, after the blank sign unless the player was quicker.
  QElapsedTimer clock;
  clock.start();
  auto pictureShown = [&] {
    const QImage& img = view.image();
    return !img.isNull() && QColor(img.pixel(kGap + 1, kGap + 1)).rgb() == ((columnBits(0) & 1) ? kLit : kUnlit);
  };
  while (!pictureShown() && clock.elapsed() < 5000) QTest::qWait(20);
  ASSERT_TRUE(pictureShown());
  testsupport::settle();
  const QImage screen = testsupport::grabWidget(&view);
  testsupport::saveArtefact(screen, QStringLiteral("surfaceview_picture"));
  ASSERT_EQ(screen.size(), view.size());

  for (int c = 0; c < 40; ++c)
    for (int r = 0; r < 7; ++r) {
      const bool lit = (columnBits(c) >> r) & 1;
      const int x = kGap + c * (kDot + kGap), y = kGap + r * (kDot + kGap);
      SCOPED_TRACE("column " + std::to_string(c) + " row " + std::to_string(r));
      for (const QPoint p : {QPoint(0, 0), QPoint(kDot - 1, 0), QPoint(2, 2), QPoint(0, kDot - 1),
                             QPoint(kDot - 1, kDot - 1)})
        EXPECT_EQ(QColor(screen.pixel(x + p.x(), y + p.y())).rgb(), lit ? kLit : kUnlit);
      EXPECT_EQ(QColor(screen.pixel(x + kDot, y)).rgb(), kBack);
      EXPECT_EQ(QColor(screen.pixel(x, y + kDot)).rgb(), kBack);
    }
  EXPECT_EQ(QColor(screen.pixel(0, 0)).rgb(), kBack);
  EXPECT_EQ(QColor(screen.pixel(screen.width() - 1, screen.height() - 1)).rgb(), kBack);
  // Letting go of the object stops the emulation: nothing more is drawn.
  eled.reset();
  emulator.reset();
}

}  // namespace
