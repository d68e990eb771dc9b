// The preview window for real on a virtual X server, grabbed from the
// server: a destination whose three external-LED signs show a text page, a
// page of dots and a controller-format page played by the emulator.
#include "frmPreview.h"
#include "preview_fixture.h"
#include "screen_checks.h"
#include "surfaceview.h"
#include "xserver.h"

#include <QLabel>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QRgb kOrange = qRgb(255, 128, 0);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kWhite = qRgb(255, 255, 255);

class PreviewOnScreen : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    setenv("CORVANE_COM_REGISTRY", VISTREL_REGISTRY, 1);
    core::state().MaxSigns = 3;
    project::newSignConfigs();
    core::ResetRouteData();
    core::routeModel().PagesPerSign.redim(0, 2);
    for (int16_t s = 0; s < 3; ++s) {
      sign(s, project::ExternalLED, 128, 17);
      pages(s, 1);
    }
    textPage(0, 1, QStringLiteral("7 GARE"));
    // A diagonal of lit dots and a full column 10.
    for (int c = 1; c <= 17; ++c) core::routeModel().PageBitmaps(c, 1, 1, 0) |= 1u << (c - 1);
    core::routeModel().PageBitmaps(10, 1, 1, 0) = 0x1FFFF;
    controllerPage(2, 1, QStringLiteral("{\\sl Corvane scrolling}"));
    core::routeModel().DriverPages(1) = QStringLiteral("gare centrale");
  }
  void TearDown() override {
    unsetenv("CORVANE_COM_REGISTRY");
    PreviewTest::TearDown();
  }
};

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

TEST_F(PreviewOnScreen, TextDotsAndEmulatedSignsAsTheScreenShowsThem) {
  preview::frmPreview w(preview::PreviewHost{});
  w.show();
  for (int i = 0; i < 300 && !(w.pctSign(2)->surface() && !w.pctSign(2)->surface()->image().isNull()); ++i)
    QTest::qWait(10);
  ASSERT_NE(w.pctSign(2)->surface(), nullptr);
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill(1500);
  testsupport::saveArtefact(screen, QStringLiteral("preview_three_signs"));

  // Pictures at their sizes: 4 pixels a dot and 2.
  for (int s : {0, 1}) EXPECT_EQ(w.pctSign(s)->size(), QSize(128 * 4 + 2, 17 * 4 + 2)) << s;
  // Stacked top to bottom, each counter to the left of its picture's middle,
  // the driver's box and the controls beneath.
  for (int s = 0; s < 3; ++s) {
    const QRect picture = onScreen(w.pctSign(s));
    const QRect label = onScreen(w.lblPage(s));
    EXPECT_TRUE(w.lblPage(s)->isVisible());
    EXPECT_EQ(w.lblPage(s)->text(), QStringLiteral("1 \\ 1")) << s;
    EXPECT_LT(label.right(), picture.left()) << s;
    EXPECT_LE(std::abs(label.center().y() - picture.center().y()), 2) << s;
    if (s > 0) EXPECT_GT(picture.top(), onScreen(w.pctSign(s - 1)).bottom()) << s;
  }
  EXPECT_GT(onScreen(w.txtDriver()).top(), onScreen(w.pctSign(2)).bottom());
  EXPECT_EQ(w.txtDriver()->toPlainText(), QStringLiteral("GARE CENTRALE"));
  const QRect driver = onScreen(w.txtDriver()->viewport());
  EXPECT_GT(screenchecks::shareOf(screen, driver, qRgb(0, 0xC0, 0)), 0.5);
  // Centred: black text in the middle third, none near the left edge.
  const int third = driver.width() / 3;
  const QRgb black = qRgb(0, 0, 0);
  EXPECT_GT(screenchecks::shareOf(screen, driver.adjusted(third, 0, -third, 0), black), 0.0);
  EXPECT_EQ(screenchecks::shareOf(screen, QRect(driver.left(), driver.top(), 20, driver.height()), black), 0.0);
  EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("gare centrale")));

  // The caption in white on black, at the top left.
  const QRect caption = onScreen(w.pctSign(0));
  const double white = screenchecks::shareOf(screen, caption.adjusted(0, 0, -caption.width() / 2, 0), kWhite);
  EXPECT_GT(white, 0.02);
  EXPECT_EQ(screenchecks::shareOf(screen, caption.adjusted(caption.width() / 2, 0, 0, 0), kWhite), 0.0);

  // Lit dots orange with grey corners, unlit dots black with a grey top-left pixel.
  const QPoint dots = onScreen(w.pctSign(1)).topLeft();
  auto cellPixel = [&](int c, int r, int x, int y) { return screen.pixel(dots + QPoint(4 * (c - 1) + x, 4 * (r - 1) + y)); };
  for (int c : {1, 5, 17}) {
    EXPECT_EQ(cellPixel(c, c, 1, 1), kOrange) << c;
    EXPECT_EQ(cellPixel(c, c, 0, 0), kGrey) << c;
    EXPECT_EQ(cellPixel(c, c, 3, 3), kGrey) << c;
  }
  for (int r = 1; r <= 17; ++r) EXPECT_EQ(cellPixel(10, r, 2, 2), kOrange) << r;
  EXPECT_EQ(cellPixel(2, 1, 0, 0), kGrey);
  EXPECT_EQ(cellPixel(2, 1, 2, 2), qRgb(0, 0, 0));

  // The emulated sign moves: two grabs a moment apart differ.
  const QRect emulated = onScreen(w.pctSign(2));
  const QImage before = screen.copy(emulated);
  QImage after;
  for (int i = 0; i < 10; ++i) {
    QTest::qWait(100);
    after = testsupport::virtualScreen().grab().copy(emulated);
    if (after != before) break;
  }
  testsupport::saveArtefact(after, QStringLiteral("preview_emulated_later"));
  EXPECT_NE(after, before);
  EXPECT_GT(screenchecks::shareOf(before, before.rect(), kOrange), 0.0);
}

}  // namespace
