// The sender details window mapped for real on the virtual X server: the
// grey address boxes and a yellow empty sender box where the window puts
// them, checked on a grab from the server.
#include "frmMailDetails.h"

#include "test_support.h"
#include "xserver.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>

namespace {

// The most frequent colour inside a box, away from its frame and from the
// text in its middle (the left sixth of its inside).
QRgb boxColour(const QImage& grab, const QWidget* window, const QLineEdit* box) {
  const QRect r(box->mapTo(window, QPoint(0, 0)), box->size());
  std::map<QRgb, int> counts;
  for (int y = r.top() + 5; y < r.bottom() - 4; ++y)
    for (int x = r.left() + 5; x < r.left() + r.width() / 6; ++x) ++counts[grab.pixel(x, y) & 0xFFFFFF];
  QRgb best = 0;
  int most = -1;
  for (const auto& [c, n] : counts)
    if (n > most) most = n, best = c;
  return best;
}

class MailDetailsOnScreen : public CoreTest {};

TEST_F(MailDetailsOnScreen, TheBoxesShowTheirColoursAtTheirPlaces) {
  writeTibroIni("[setup]\r\nsupport=help@example.com\r\nbackup=backup@example.com\r\nsendercompany=Acme\r\n");
  frmMailDetails w;
  w.open();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  testsupport::saveArtefact(screen, QStringLiteral("frmMailDetails"));

  const QRect frame(w.mapToGlobal(QPoint(0, 0)), w.size());
  EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(frame)) << frame.x() << "," << frame.y();
  const QImage window = screen.copy(frame);
  EXPECT_EQ(boxColour(window, &w, w.txtSupport), qRgb(224, 224, 224) & 0xFFFFFF);
  EXPECT_EQ(boxColour(window, &w, w.txtBackUp), qRgb(224, 224, 224) & 0xFFFFFF);
  EXPECT_EQ(boxColour(window, &w, w.txtSenderName), qRgb(255, 255, 0) & 0xFFFFFF);
  EXPECT_EQ(boxColour(window, &w, w.txtSenderCompany), qRgb(255, 255, 255) & 0xFFFFFF);
  // The grab is of this window: the box's own grab agrees.
  const QImage box = testsupport::grabWidget(w.txtSenderTelephone);
  ASSERT_FALSE(box.isNull());
  EXPECT_EQ(box.pixel(6, box.height() / 2) & 0xFFFFFF, qRgb(255, 255, 0) & 0xFFFFFF);
  w.cmdCancel->click();
}

}  // namespace
