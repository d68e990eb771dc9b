// The installation folder window shown for real on a virtual X server over
// another window, checked on a screenshot taken from the server: the
// banner with its heading, the texts, the folder box and the buttons where
// the layout puts them, and the window above the other one.
#include "frmDia.h"
#include "xserver.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

bool isColour(QRgb pixel, QRgb colour) { return (pixel & 0xFFFFFF) == (colour & 0xFFFFFF); }

double shareOf(const QImage& image, const QRect& area, QRgb colour) {
  int hits = 0;
  int all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      ++all;
      if (isColour(image.pixel(x, y), colour)) ++hits;
    }
  }
  return all == 0 ? 0.0 : double(hits) / all;
}

int darkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

TEST(FolderWindowOnScreen, LaidOutAboveTheOtherWindow) {
  // Another program's window across the whole screen, in a colour the
  // dialog never paints.
  const QRgb magenta = qRgb(255, 0, 255);
  QWidget other;
  other.setAutoFillBackground(true);
  QPalette palette = other.palette();
  palette.setColor(QPalette::Window, magenta);
  other.setPalette(palette);
  other.setGeometry(0, 0, testsupport::VirtualScreen::kWidth, testsupport::VirtualScreen::kHeight);
  other.show();
  testsupport::settle(300);

  frmDia dialog;
  dialog.setFolderText(QStringLiteral("/home/user/Documents/Corvane/Tibro/"));
  dialog.show();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  const QString png = testsupport::saveArtefact(screen, QStringLiteral("installer-folder-window"));
  SCOPED_TRACE(png.toStdString());

  // Centred, whole on the screen, and nothing of the other window shows
  // through it.
  const QRect window = onScreen(&dialog);
  EXPECT_TRUE(screen.rect().contains(window));
  EXPECT_LE((window.center() - screen.rect().center()).manhattanLength(), 4);
  EXPECT_EQ(shareOf(screen, window, magenta), 0.0);
  EXPECT_GT(shareOf(screen, QRect(0, 0, 50, 50), magenta), 0.99) << "the other window is not on the screen";

  // The window asks to stay above the others.
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(dialog.winId()), QStringLiteral("_NET_WM_STATE")});
  ASSERT_TRUE(xprop.waitForFinished(10000));
  EXPECT_TRUE(QString::fromLocal8Bit(xprop.readAllStandardOutput()).contains("_NET_WM_STATE_ABOVE"));

  // The banner: white across the top, the bold heading dark on it.
  const QRect banner = onScreen(dialog.Picture1).intersected(window);
  EXPECT_EQ(banner.topLeft(), window.topLeft());
  EXPECT_EQ(banner.height(), dialog.px(1095));
  EXPECT_GT(shareOf(screen, banner, qRgb(255, 255, 255)), 0.9);
  const QRect heading = onScreen(dialog.lblTitle);
  EXPECT_EQ(heading.topLeft() - window.topLeft(), QPoint(dialog.px(240), dialog.px(360)));
  EXPECT_GT(darkPixels(screen, heading), 150);

  // Each text where it is laid out, with its text in it.
  struct Place {
    const char* name;
    const QWidget* widget;
    int left, top, width, height;
  } places[] = {
      {"lblDia1", dialog.lblDia1, 240, 1320, 5895, 255},
      {"lblDia2", dialog.lblDia2, 240, 1680, 7095, 480},
      {"lblFolder", dialog.lblFolder, 360, 2160, 1095, 255},
      {"txtPath", dialog.txtPath, 360, 2520, 5295, 315},
      {"cmdBrowse", dialog.cmdBrowse, 5880, 2520, 1455, 375},
      {"cmdCancel", dialog.cmdCancel, 4080, 4920, 1455, 375},
      {"cmdNext", dialog.cmdNext, 5760, 4920, 1455, 375},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const QRect at = onScreen(p.widget);
    EXPECT_EQ(at, QRect(window.topLeft() + QPoint(dialog.px(p.left), dialog.px(p.top)),
                        QSize(dialog.px(p.width), dialog.px(p.height))));
    EXPECT_TRUE(window.contains(at));
    EXPECT_GT(darkPixels(screen, at.adjusted(3, 3, -3, -3)), 20);
  }
  // The second explanation is too long for one line: it wraps rather than
  // being cut at the window's edge.
  const QRect dia2 = onScreen(dialog.lblDia2);
  EXPECT_GT(darkPixels(screen, QRect(dia2.left(), dia2.center().y(), dia2.width(), dia2.height() / 2)), 20);
  // The folder box is white inside.
  EXPECT_GT(shareOf(screen, onScreen(dialog.txtPath).adjusted(3, 3, -3, -3), qRgb(255, 255, 255)), 0.5);

  dialog.cmdCancel->click();
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
