// The converter dialog and the review window shown for real on a virtual X
// server, checked on screenshots taken from the server: the converter's
// controls drawn at their places, and one text row per converted message
// in the review's list.
#include "advert_fixture.h"

#include "frmEdled.h"
#include "frmReview.h"
#include "ports.h"
#include "xserver.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class AdvertsOnScreen : public AdvertTest {
 protected:
  void SetUp() override {
    AdvertTest::SetUp();
    adverts::edledHooks() = adverts::EdledHooks{};
    serial::setPortMap({});
  }
  void TearDown() override {
    delete frmEdled::instance();
    adverts::edledHooks() = adverts::EdledHooks{};
    serial::clearPortMap();
    AdvertTest::TearDown();
  }
};

// Pixels much darker than the window's grey: text, arrows, frames.
int darkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 100) ++dark;
  return dark;
}

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

TEST_F(AdvertsOnScreen, ConverterShowsItsControls) {
  writeSource("HELLO\\*");
  writeTibroIni("[setup]\r\nledsigntype=1\r\n");
  frmEdled* d = frmEdled::showDialog();
  ASSERT_TRUE(testsupport::waitForWindow(QStringLiteral("LED Advert/Stop List Converter"), std::chrono::seconds(10)));
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  const QString png = testsupport::saveArtefact(screen, QStringLiteral("advert-converter"));
  SCOPED_TRACE(png.toStdString());

  EXPECT_TRUE(screen.rect().contains(d->frameGeometry()));
  // Every control the user works with is drawn: its caption, arrow or
  // border shows in its place.
  const QWidget* controls[] = {d->optSignType[0], d->optSignType[1], d->optSignType[2], d->lblSignAddr,
                               d->spnSignAddrUp,  d->spnSignAddrDown, d->txtFile,       d->cmdLocate,
                               d->cmdEdit,        d->cmdReview,       d->cmdExit};
  for (const QWidget* c : controls) {
    EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    EXPECT_GT(darkPixels(screen, onScreen(c)), 4) << c->objectName().toStdString();
  }
  EXPECT_FALSE(d->fraDestCode->isVisible());
  EXPECT_TRUE(d->cmdReview->isEnabled());
}

TEST_F(AdvertsOnScreen, ReviewAfterAConversionListsOneRowPerMessage) {
  // The fourth message breaks its line early: its entry holds a line feed.
  writeSource("FIRST MESSAGE\\*\r\nSECOND ONE\\*\r\n\r\nTHE THIRD\r\nSPLIT OVER TWO SOURCE LINES\\*\r\n"
              "SHORT\r\n" + std::string(598, 'X') + "\\*\r\n");
  writeTibroIni("[setup]\r\nledsigntype=1\r\n");
  frmEdled* d = frmEdled::showDialog();
  ASSERT_TRUE(testsupport::waitForWindow(QStringLiteral("LED Advert/Stop List Converter"), std::chrono::seconds(10)));
  ASSERT_TRUE(d->cmdReview->isEnabled());

  // The review runs modally over the converter; the checks run inside its loop.
  bool checked = false;
  const std::function<void()> openReview = adverts::edledHooks().showReview;
  adverts::edledHooks().showReview = [&, openReview] {
    // Should a check stop short, the review still closes.
    QTimer::singleShot(30000, [] {
      if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
    });
    QTimer::singleShot(0, [&] {
      auto* review = qobject_cast<frmReview*>(QApplication::activeModalWidget());
      ASSERT_NE(review, nullptr);
      const auto closeReview = qScopeGuard([review] { review->close(); });
      ASSERT_TRUE(testsupport::waitForWindow(QStringLiteral("Review Messages"), std::chrono::seconds(10)));
      testsupport::settle(300);
      const QImage screen = testsupport::virtualScreen().grabWhenStill();
      ASSERT_FALSE(screen.isNull());
      const QString png = testsupport::saveArtefact(screen, QStringLiteral("advert-review"));
      SCOPED_TRACE(png.toStdString());
      ASSERT_EQ(review->lstResults->count(), 4);
      EXPECT_TRUE(review->lstResults->item(3)->text().startsWith(QStringLiteral("04  SHORT \nXXX")));

      // Rows of the list's inside that hold text, counted as runs of lines
      // with dark pixels.
      const QRect inside = onScreen(review->lstResults->viewport());
      int rows = 0;
      bool inRow = false;
      for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const bool dark = darkPixels(screen, QRect(inside.left(), y, inside.width(), 1)) > 0;
        if (dark && !inRow) ++rows;
        inRow = dark;
      }
      EXPECT_EQ(rows, 4);
      // The codes stand at the left, the messages after the blanks.
      const int rowHeight = review->lstResults->visualItemRect(review->lstResults->item(0)).height();
      const QRect firstCode(inside.left(), inside.top(), rowHeight * 2, rowHeight);
      EXPECT_GT(darkPixels(screen, firstCode), 5);
      checked = true;
    });
    openReview();
  };
  d->cmdReview->click();
  EXPECT_TRUE(checked);
  EXPECT_EQ(adverts::advertState().AdvertMessages(4).left(7), QStringLiteral("SHORT \n"));
}

}  // namespace
