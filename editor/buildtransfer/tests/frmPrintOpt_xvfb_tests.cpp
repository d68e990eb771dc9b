// The options window shown for real on a virtual X server and checked on a
// screenshot taken from the server: centred and inside the screen, every
// control inside the window and drawn, the frames on the left one below
// the other and the buttons at the top right.
#include "frmPrintOpt.h"

#include "language.h"
#include "test_support.h"
#include "xserver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

class PrintOptionsOnScreen : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
  }
};

int darkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 110) ++dark;
  return dark;
}

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

TEST_F(PrintOptionsOnScreen, EveryControlIsInsideAndDrawn) {
  frmPrintOpt w;
  w.show();
  ASSERT_TRUE(testsupport::waitForWindow("^Print Options$", std::chrono::seconds(10)));
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  const QString png = testsupport::saveArtefact(screen, QStringLiteral("print-options"));
  SCOPED_TRACE(png.toStdString());

  const QRect window = onScreen(&w);
  EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(w.frameGeometry()));
  // Centred on the screen.
  const QPoint offCentre = w.frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
  const QWidget* controls[] = {w.fraText,     w.optFront,     w.optDrivers,     w.optAllSigns, w.fraPages,
                               w.optAllPages, w.optCurrent,   w.fraGroup,       w.optSignGroup,
                               w.optPageGroup, w.chkPrinttoFile, w.cmdOK,        w.cmdCancel};
  for (const QWidget* c : controls) {
    SCOPED_TRACE(c->objectName().toStdString());
    const QRect r = onScreen(c);
    EXPECT_TRUE(window.contains(r));
    // Its caption (or frame title) drawn: dark pixels in its area.
    EXPECT_GT(darkPixels(screen, r), 15);
  }
  // Frames one below the other on the left, the check box under them,
  // the buttons at the top right.
  EXPECT_LT(onScreen(w.fraText).bottom(), onScreen(w.fraPages).top());
  EXPECT_LT(onScreen(w.fraPages).bottom(), onScreen(w.fraGroup).top());
  EXPECT_LT(onScreen(w.fraGroup).bottom(), onScreen(w.chkPrinttoFile).top());
  EXPECT_GT(onScreen(w.cmdOK).left(), onScreen(w.fraText).right());
  EXPECT_LT(onScreen(w.cmdOK).top(), onScreen(w.fraPages).top());
  EXPECT_LT(onScreen(w.cmdOK).bottom(), onScreen(w.cmdCancel).top());
}

}  // namespace
