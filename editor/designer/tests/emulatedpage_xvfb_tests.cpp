// The designer's controller-format page on the virtual X server: the
// emulated sign stands centred under the sign picture, inside the screen,
// and the grab from the server shows the page's picture dot by dot in the
// emulator's default colours (orange lit, dark grey unlit, black around).
#include "frmGfxDesign.h"

#include "designer_fixture.h"
#include "routemodel.h"
#include "state.h"
#include "surfaceview.h"
#include "xserver.h"

#include <QLineEdit>
#include <QTest>

#include <cstdlib>

namespace {

uint8_t columnBits(int c) { return uint8_t((c * 29 + 5) & 0x7F); }

QString pictureMarkup() {
  QString hex;
  for (int c = 0; c < 40; ++c) hex += QStringLiteral("%1").arg(columnBits(c), 2, 16, QLatin1Char('0')).toUpper();
  return QStringLiteral("{\\pic\\picw40\\pich7 ") + hex + QStringLiteral("}");
}

class EmulatedPageOnScreen : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    setenv("CORVANE_COM_REGISTRY", VISTREL_REGISTRY, 1);
    core::EditorState& s = core::state();
    s.MaxPages = 1;
    s.CurrentSign = 0;
    configure(0, 40, 7, {}, 8);  // an exterior LED sign: controller format is offered
    for (int16_t j = 1; j < 4; ++j) configure(j, 1, 1, {});
    core::ResetRouteData();
    core::PageRecord& r = core::routeModel().PageRecords(0, 1);
    r.MvPage = basic::kTrue;
    r.ExtText = pictureMarkup();
  }
  void TearDown() override {
    unsetenv("CORVANE_COM_REGISTRY");
    DesignerFixture::TearDown();
  }
};

TEST_F(EmulatedPageOnScreen, ThePagePlaysCentredInTheEmulatedSign) {
  frmGfxDesign w;
  w.open();
  ASSERT_TRUE(w.emulation().active());
  const bool lit0 = columnBits(0) & 1;
  auto shown = [&] {
    const QImage& img = w.pctEmulator->image();
    return !img.isNull() && (QColor(img.pixel(2, 2)).rgb() == qRgb(255, 128, 0)) == lit0;
  };
  for (int i = 0; i < 250 && !shown(); ++i) QTest::qWait(20);
  ASSERT_TRUE(shown());
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  testsupport::saveArtefact(screen, QStringLiteral("frmGfxDesign-emulated"));

  // Sized from the display size, centred in the window, on the screen.
  ASSERT_EQ(w.pctEmulator->size(), QSize(161, 29));
  const QRect area(w.pctEmulator->mapToGlobal(QPoint(0, 0)), w.pctEmulator->size());
  const QRect window(w.mapToGlobal(QPoint(0, 0)), w.size());
  EXPECT_LE(std::abs(area.center().x() - window.center().x()), 1);
  EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(area));
  EXPECT_FALSE(w.ExtText->isVisible());

  const QImage pic = screen.copy(area);
  const QRgb orange = qRgb(255, 128, 0), grey = qRgb(32, 32, 32), black = qRgb(0, 0, 0);
  for (int c = 0; c < 40; ++c)
    for (int r = 0; r < 7; ++r) {
      SCOPED_TRACE("column " + std::to_string(c) + " row " + std::to_string(r));
      const int x = 1 + 4 * c, y = 1 + 4 * r;  // 3-pixel dots, 1 pixel apart
      const bool lit = (columnBits(c) >> r) & 1;
      EXPECT_EQ(QColor(pic.pixel(x + 1, y + 1)).rgb(), lit ? orange : grey);
      EXPECT_EQ(QColor(pic.pixel(x + 1, y)).rgb(), lit ? orange : grey);
      EXPECT_EQ(QColor(pic.pixel(x, y)).rgb(), black) << "a rounded corner";
      EXPECT_EQ(QColor(pic.pixel(x + 3, y + 1)).rgb(), black) << "the spacing";
    }
  w.done(0);
}

}  // namespace
