// The splash and the About box shown for real on a virtual X server and
// checked on screenshots taken from the server.
#include "frmSplash.h"
#include "language.h"
#include "splash.h"
#include "state.h"
#include "test_support.h"
#include "xserver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using testsupport::saveArtefact;
using testsupport::settle;
using testsupport::virtualScreen;

const QRect kScreen(0, 0, testsupport::VirtualScreen::kWidth, testsupport::VirtualScreen::kHeight);

bool near(QRgb a, QRgb b, int tolerance = 8) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A widget's place on the screen.
QRect onScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// How many pixels of `area` of the grab are near `colour`.
int countNear(const QImage& grab, const QRect& area, QRgb colour, int tolerance = 8) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += near(grab.pixel(x, y), colour, tolerance) ? 1 : 0;
  return n;
}

class SplashOnScreen : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
  }
  void TearDown() override {
    frmSplash::unloadSplash();
    settle();
    CoreTest::TearDown();
  }
};

TEST_F(SplashOnScreen, SplashShowsTheStoredPictureInAWhiteWindow) {
  frmSplash::showSplash();
  frmSplash* window = frmSplash::splashWindow();
  ASSERT_NE(window, nullptr);
  settle(300);
  const QImage grab = virtualScreen().grabWhenStill();
  saveArtefact(grab, QStringLiteral("splash"));
  ASSERT_FALSE(grab.isNull());

  const QRect place = onScreen(window);
  EXPECT_TRUE(kScreen.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                       << place.height();
  // The window is white where its picture is.
  const QImage picture = window->picture();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(near(grab.pixel(place.left() + 3, place.top() + 3), qRgb(255, 255, 255)));
  EXPECT_TRUE(near(grab.pixel(place.right() - 3, place.bottom() - 3), qRgb(255, 255, 255)));

  // The picture's pixels at its place: its sign, dots and all, as drawn.
  const int dpi = window->logicalDpiX();
  const QRect band(splash::twipsToPixels(splash::kSignBand.left, dpi), splash::twipsToPixels(splash::kSignBand.top, dpi),
                   splash::twipsToPixels(splash::kSignBand.width, dpi),
                   splash::twipsToPixels(splash::kSignBand.height, dpi));
  int same = 0;
  int total = 0;
  int lit = 0;
  for (int y = band.top(); y <= band.bottom() && y < picture.height(); ++y) {
    for (int x = band.left(); x <= band.right() && x < picture.width(); ++x) {
      const QRgb drawn = grab.pixel(place.left() + x, place.top() + y);
      ++total;
      same += near(drawn, picture.pixel(x, y)) ? 1 : 0;
      lit += near(drawn, qRgb(255, 176, 0), 24) ? 1 : 0;
    }
  }
  EXPECT_GT(total, 0);
  EXPECT_EQ(same, total) << "the sign of the stored picture differs on the screen";
  EXPECT_GT(lit, 200) << "no amber dots of the name";

  // The white labels on the picture's dark band, not greyed by the disabled window.
  const QRect label = onScreen(window->lblApplication);
  EXPECT_GT(countNear(grab, label, qRgb(255, 255, 255)), 20) << "no white text";
  EXPECT_GT(countNear(grab, label, qRgb(29, 53, 87)), label.width() * label.height() / 2) << "not on the dark band";
  EXPECT_FALSE(window->cmdOk->isVisible());
}

TEST_F(SplashOnScreen, AboutBoxShowsTheListAndTheThreeButtons) {
  frmSplash about;
  about.setSplashMode(false);
  about.open();
  settle(300);
  const QImage grab = virtualScreen().grabWhenStill();
  saveArtefact(grab, QStringLiteral("about"));
  ASSERT_FALSE(grab.isNull());

  EXPECT_TRUE(kScreen.contains(onScreen(&about)));
  const QImage picture = about.picture();
  ASSERT_FALSE(picture.isNull());

  // The list box: its light face with the dark text of the list over the
  // picture's white.
  const QRect list = onScreen(about.txtNewFeatures);
  ASSERT_TRUE(kScreen.contains(list));
  const QRgb base = about.txtNewFeatures->palette().color(QPalette::Base).rgb();
  EXPECT_GT(countNear(grab, list, base), list.width() * list.height() / 3);
  EXPECT_GT(countNear(grab, list, qRgb(0, 0, 0), 100), 50) << "no text in the list box";
  EXPECT_TRUE(about.txtNewFeatures->toPlainText().contains(QStringLiteral("Kelvarin.Dll\t")));

  // Each button drawn at its place: the picture there is plain white, the
  // button has its face and, inside its frame, its caption (greyed on the
  // disabled Send).
  for (QPushButton* button : {about.cmdOk, about.cmdSupport, about.cmdSend}) {
    const std::string name = button->objectName().toStdString();
    const QRect r = onScreen(button);
    ASSERT_TRUE(kScreen.contains(r)) << name;
    const QRgb face = button->palette().color(QPalette::Button).rgb();
    EXPECT_GT(countNear(grab, r, face, 12), r.width() * r.height() / 2) << name << " not drawn";
    const QRect inside = r.adjusted(4, 4, -4, -4);
    int caption = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        caption += std::abs(qGray(grab.pixel(x, y)) - qGray(face)) > 40 ? 1 : 0;
    EXPECT_GT(caption, 20) << name << " has no caption";
  }
  about.cmdOk->click();
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
