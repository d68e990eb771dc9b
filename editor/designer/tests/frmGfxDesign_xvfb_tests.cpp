// The sign designer mapped for real on the virtual X server, on an
// exterior LED sign: after Drop a grab from the server shows an orange dot
// with grey corners wherever the page holds a dot, and an unlit black dot
// everywhere else.
#include "frmGfxDesign.h"

#include "designer_fixture.h"
#include "regenoptions.h"
#include "routemodel.h"
#include "signtext.h"
#include "state.h"
#include "xserver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

namespace {

bool near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
         std::abs(qBlue(a) - qBlue(b)) <= 24;
}

const QRgb kOrange = qRgb(255, 128, 0);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);

class GfxDesignOnScreen : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    core::EditorState& s = core::state();
    s.MaxPages = 2;
    s.CurrentId = QStringLiteral("ABCDEFGH12");
    s.CurrentSign = 0;
    fontdb::createFontDatabase(fontsPath_);
    addFont("Tall", 7, {{'A', {0x7F, 0x09, 0x7F}}, {'B', {0x7F, 0x49, 0x36}}});
    // Dots 8: an exterior LED sign, whose lit dots are orange.
    configure(0, 40, 10, {"Tall"}, 8);
    for (int16_t j = 1; j < 4; ++j) configure(j, 1, 1, {});
    core::ResetRouteData();
    designer::DesignerStartPage() = 0;
    designer::MaxSpaceSaving() = 0;
    content::regenOptions() = content::RegenOptions{};
    SIGNTEXT::dropFontCache();
  }
  void TearDown() override {
    SIGNTEXT::dropFontCache();
    DesignerFixture::TearDown();
  }
};

TEST_F(GfxDesignOnScreen, DroppedTextShowsOrangeDotsWithGreyCornersOnBlack) {
  frmGfxDesign w;
  w.open();
  w.cboLayout->setCurrentIndex(4);
  emit w.cboLayout->activated(4);
  QTest::keyClicks(w.txtField(3), QStringLiteral("AB"));
  w.cmdDrop->click();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  testsupport::saveArtefact(screen, QStringLiteral("frmGfxDesign-orange"));

  ASSERT_EQ(w.pctSign->size(), QSize(160, 40));
  const QImage pic = screen.copy(QRect(w.pctSign->mapToGlobal(QPoint(0, 0)), w.pctSign->size()));
  int lit = 0;
  for (int32_t c = 1; c <= 40; ++c) {
    const uint32_t word = core::routeModel().PageBitmaps(c, 0, 1, 0);
    for (int32_t r = 1; r <= 10; ++r) {
      const int x = 4 * (c - 1);
      const int y = 4 * (r - 1);
      SCOPED_TRACE(QStringLiteral("column %1 row %2").arg(c).arg(r).toStdString());
      if (word & (1u << (r - 1))) {
        ++lit;
        for (const QPoint corner : {QPoint(0, 0), QPoint(3, 0), QPoint(0, 3), QPoint(3, 3)})
          EXPECT_TRUE(near(pic.pixel(x + corner.x(), y + corner.y()), kGrey));
        for (const QPoint inside : {QPoint(1, 1), QPoint(2, 2), QPoint(0, 1), QPoint(2, 3)})
          EXPECT_TRUE(near(pic.pixel(x + inside.x(), y + inside.y()), kOrange));
      } else {
        EXPECT_TRUE(near(pic.pixel(x, y), kGrey));
        for (const QPoint inside : {QPoint(1, 1), QPoint(3, 0), QPoint(3, 3)})
          EXPECT_TRUE(near(pic.pixel(x + inside.x(), y + inside.y()), kBlack));
      }
    }
  }
  EXPECT_GT(lit, 10) << "the text was drawn";
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::Result::No; });
  w.close();
  ui::setMessageBoxAnswerer({});
}

}  // namespace
