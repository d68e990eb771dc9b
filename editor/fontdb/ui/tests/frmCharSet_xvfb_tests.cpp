// The character-set dialog mapped on the virtual X server: centred on the
// screen, its list and buttons inside it, and a grab from the server.
#include "frmCharSet.h"

#include "charset.h"
#include "xserver.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <chrono>

namespace {

using namespace std::chrono_literals;

int darkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

TEST(CharSetOnScreen, CentredWithItsListAndButtons) {
  fontdb::SelectedCharset() = 0;
  frmCharSet dialog;
  dialog.open();
  const std::optional<QString> id = testsupport::waitForWindow(QStringLiteral("^Character Set$"), 5s);
  ASSERT_TRUE(id.has_value());
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  SCOPED_TRACE(testsupport::saveArtefact(screen, QStringLiteral("frmCharSet")).toStdString());

  const QRect window = testsupport::windowGeometry(*id);
  EXPECT_TRUE(screen.rect().contains(window));
  EXPECT_LE(std::abs(window.center().x() - screen.width() / 2), 20);
  EXPECT_LE(std::abs(window.center().y() - screen.height() / 2), 20);
  // The list shows "ANSI" and each button its caption: dark text on each.
  for (const QWidget* w : std::initializer_list<const QWidget*>{dialog.cmbCharSet, dialog.cmdOK, dialog.cmdCancel}) {
    const QRect face(w->mapToGlobal(QPoint(0, 0)), w->size());
    EXPECT_TRUE(window.contains(face));
    EXPECT_GT(darkPixels(screen, face.adjusted(4, 4, -4, -4)), 10);
  }
  EXPECT_EQ(dialog.cmbCharSet->currentText(), QStringLiteral("ANSI"));
  dialog.cmdCancel->click();
}

}  // namespace
