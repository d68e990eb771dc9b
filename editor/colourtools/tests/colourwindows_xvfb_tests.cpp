// The picker, the field colour dialog and the route-number colour dialog
// shown on the virtual X server: the hexagon cells, the colour boxes and
// the samples in their colours on the screen.
#include "colourwindows.h"

#include "colour_fixture.h"
#include "colourcorrection.h"
#include "designerhooks.h"
#include "xserver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>

namespace ct = colourtools;

namespace {

// Compares channel by channel and lets each differ by up to 8, so small drawing differences pass:
// 145 matches 153, 144 does not.
bool near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 && std::abs(qBlue(a) - qBlue(b)) <= 8;
}
// Turns a colour with red in the low byte into Qt's QRgb: 0x00336699 gives red 0x99, green 0x66,
// blue 0x33.
QRgb rgb(int32_t colour) {
  const ct::RedGreenBlue c = ct::windowsChannels(colour);
  return qRgb(c.red, c.green, c.blue);
}

// Shows a real window, grabs the virtual screen and reads pixels at the places where the widgets
// lie, so overlaps and painting count, not only model values. at() takes a point in widget
// coordinates; mapToGlobal gives the pixel in the grab, which holds as long as the image covers
// the screen from its origin.
class ColourWindowsOnScreen : public ColourDialogTest {
 protected:
  // The grab waits until the window is exposed and the picture is still; an earlier one could
  // catch a half-drawn window. The image is also saved under the given name.
  QImage show(QWidget& w, const QString& name) {
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    testsupport::settle(300);
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    EXPECT_FALSE(screen.isNull());
    SCOPED_TRACE(testsupport::saveArtefact(screen, name).toStdString());
    return screen;
  }
  static QRgb at(const QImage& screen, const QWidget* w, QPoint p) { return screen.pixel(w->mapToGlobal(p)); }
  static QRgb centre(const QImage& screen, const QWidget* w) { return at(screen, w, w->rect().center()); }
};

TEST_F(ColourWindowsOnScreen, ThePickerShowsItsCellsAndSamples) {
  ct::PickerColour() = 0x00336699;
  ct::frmCustomColour w;
  const QImage screen = show(w, QStringLiteral("frmCustomColour"));
  for (const ct::PictureCell& c : ct::hexagonCells())
    EXPECT_TRUE(near(at(screen, w.pctHex, QPoint(int(c.x), int(c.y))), rgb(c.colour))) << c.x << "," << c.y;
  for (const ct::PictureCell& c : ct::greyCells())
    EXPECT_TRUE(near(at(screen, w.pctGreyHex, QPoint(int(c.x), int(c.y))), rgb(c.colour))) << c.x << "," << c.y;
  EXPECT_TRUE(near(at(screen, w.pctHex, QPoint(1, 1)), qRgb(236, 233, 216)));
  EXPECT_TRUE(near(centre(screen, w.pctNewColour), qRgb(0x99, 0x66, 0x33)));
  EXPECT_TRUE(near(centre(screen, w.pctOldColour), qRgb(0x99, 0x66, 0x33)));

  // A click on the #FF7C80 cell makes the new sample that colour.
  QTest::mouseMove(w.pctHex, QPoint(133, 145));
  QTest::mouseClick(w.pctHex, Qt::LeftButton, {}, QPoint(133, 145));
  testsupport::settle(200);
  // The first image is a copy from before the click, so the changed sample needs a second grab.
  const QImage after = testsupport::virtualScreen().grabWhenStill();
  testsupport::saveArtefact(after, QStringLiteral("frmCustomColour-picked"));
  EXPECT_TRUE(near(centre(after, w.pctNewColour), qRgb(0xFF, 0x7C, 0x80)));
  EXPECT_TRUE(near(centre(after, w.pctOldColour), qRgb(0x99, 0x66, 0x33)));
  w.cmdOK->click();
  EXPECT_EQ(ct::PickerColour(), ct::windowsColour(255, 124, 128));
}

TEST_F(ColourWindowsOnScreen, TheFieldColourDialogShowsThePensAndTheSample) {
  sign(project::FullColour);
  core::PageRecord& p = page();
  p.MsFlag = 0;
  const int32_t pens[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
  for (int i = 0; i < 4; ++i) p.RnPens(i) = pens[i];
  core::TextField& f = p.Fields(1);
  // Each part uses a different pen, so a mix-up shows: foreground red, background blue, stripe
  // green, outline yellow.
  f.ForePen = 0;
  f.BackPen = 2;
  f.StripePen = 1;
  f.OutlinePen = 3;
  f.Outline = 1;
  p.RnInsetType = 12;
  // The window takes no field as an argument, so the field to edit is set here before it is built.
  designer::FieldColourField() = 1;
  ct::frmFieldColour w;
  const QImage screen = show(w, QStringLiteral("frmFieldColour"));
  for (int g = 0; g < 4; ++g)
    for (int b = 0; b < 4; ++b) {
      // The button's round indicator, beside its dot.
      QRadioButton* o = w.opt[size_t(g)][size_t(b)];
      QStyleOptionButton option;
      option.initFrom(o);
      // The indicator's position depends on the style, so it is asked for instead of fixed. The
      // loop runs over four groups that show the same four pens.
      const QRect indicator = o->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, o);
      EXPECT_TRUE(near(at(screen, o, indicator.center() + QPoint(-4, 0)), rgb(pens[b]))) << g << " " << b;
    }
  // Background, bars, and the bottom band of stripe type 12 in the stripe pen.
  const QWidget* s = w.Picture1;
  EXPECT_TRUE(near(at(screen, s, QPoint(3, 3)), rgb(pens[2])));
  // 3/10 across and a third down lies on a bar of the H.
  EXPECT_TRUE(near(at(screen, s, QPoint(s->width() * 3 / 10, s->height() / 3)), rgb(pens[0])));
  EXPECT_TRUE(near(at(screen, s, QPoint(s->width() - 3, s->height() - 6)), rgb(pens[1])));
  EXPECT_EQ(w.txtType->text(), QStringLiteral("12"));
}

TEST_F(ColourWindowsOnScreen, TheRouteNumberColourDialogShowsItsBoxesAndTheH) {
  sign(project::colourRN);
  core::PageRecord& p = page();
  p.RnForeColour = 0x00FFFF;  // yellow on blue, type 0
  p.RnBackColour = 0xFF0000;
  // Written before the window is built, so that it finds these custom colours. 8421504 is
  // 0x808080, the grey expected in box 15.
  writeTibroIni("[setup]\r\ncustomcolours=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,8421504\r\n");
  ct::frmRnColour w;
  const QImage screen = show(w, QStringLiteral("frmRnColour"));
  for (int i = 0; i < 64; ++i) {
    const QWidget* box = w.pctColour[size_t(i)];
    EXPECT_TRUE(near(centre(screen, box), rgb(w.model().standardColour(i)))) << i;
  }
  EXPECT_TRUE(near(centre(screen, w.pctCustom[15]), qRgb(128, 128, 128)));
  // Black (box 0) in the top-left corner, white (63) in the bottom-right.
  EXPECT_TRUE(near(centre(screen, w.pctColour[0]), qRgb(0, 0, 0)));
  EXPECT_TRUE(near(centre(screen, w.pctColour[63]), qRgb(255, 255, 255)));
  EXPECT_LT(w.pctColour[0]->mapToGlobal(QPoint()).x(), w.pctColour[63]->mapToGlobal(QPoint()).x());
  // The selection frame lies over the yellow box: its border is black.
  const int yellow = w.model().standardFrame();
  // standardFrame() is -1 while the frame is hidden; the test has to stop here then, because the
  // value becomes an array index below.
  ASSERT_GE(yellow, 0);
  // (2, 2) hits the frame's border, while the centre still shows the box beneath.
  EXPECT_TRUE(near(at(screen, w.pctColour[size_t(yellow)], QPoint(2, 2)), qRgb(0, 0, 0)));
  EXPECT_TRUE(near(centre(screen, w.pctColour[size_t(yellow)]), qRgb(255, 255, 0)));
  const QWidget* s = w.Picture1;
  EXPECT_TRUE(near(at(screen, s, QPoint(3, 3)), qRgb(0, 0, 255)));
  EXPECT_TRUE(near(at(screen, s, QPoint(s->width() * 3 / 10, s->height() / 3)), qRgb(255, 255, 0)));
}

TEST_F(ColourWindowsOnScreen, AFullColourPageShowsItsFourColoursInFrame1) {
  sign(project::FullColour);
  const int32_t pens[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
  for (int i = 0; i < 4; ++i) page().RnPens(i) = pens[i];
  ct::frmRnColour w;
  const QImage screen = show(w, QStringLiteral("frmRnColour-fullcolour"));
  EXPECT_FALSE(w.Picture1->isVisible());
  // Each rectangle lies 16 pixels right of and 8 below the one before.
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(near(at(screen, w.Frame1, QPoint(16 * i + 5, 8 * i + 5)), rgb(pens[i]))) << i;
  // The loop's points, 5 pixels in, lie before the next rectangle starts at 16 and 8, so the
  // overlap does not hide them. The last rectangle starts at (48, 24) and lies on top, so a point
  // well inside it is yellow.
  EXPECT_TRUE(near(at(screen, w.Frame1, QPoint(48 + 60, 24 + 30)), rgb(pens[3])));
}

TEST_F(ColourWindowsOnScreen, TheColourCorrectionDialogShowsBothColoursOfEachEntry) {
  auto& t = content::ColourCorrectionTable();
  t.redim(0, 2);
  t(1) = {"Rouge", 0xE30613, 0xFF0000};
  t(2) = {"Noir", 0x101010, 0};
  ct::frmColourCorrection w(nullptr, ct::PortSource{});
  const QImage screen = show(w, QStringLiteral("frmColourCorrection"));
  // Takes the pixel 3 in from the cell's corner, away from its edge; visualItemRect is relative to
  // the viewport, hence the viewport's mapToGlobal.
  auto cell = [&](int row, int column) {
    const QRect r = w.fgColourCorrection->visualItemRect(w.fgColourCorrection->item(row, column));
    return screen.pixel(w.fgColourCorrection->viewport()->mapToGlobal(r.topLeft() + QPoint(3, 3)));
  };
  EXPECT_TRUE(near(cell(0, 1), qRgb(0xE3, 0x06, 0x13)));
  EXPECT_TRUE(near(cell(0, 2), qRgb(255, 0, 0)));
  EXPECT_TRUE(near(cell(1, 1), qRgb(16, 16, 16)));
  // Black is shown as 65793, which is 0x010101, so each channel is 1.
  EXPECT_TRUE(near(cell(1, 2), qRgb(1, 1, 1)));
  // The first entry is shown: its operator and sign swatches.
  EXPECT_TRUE(near(centre(screen, w.txtColourDisplay), qRgb(0xE3, 0x06, 0x13)));
  EXPECT_TRUE(near(centre(screen, w.pctColour), qRgb(255, 0, 0)));
  EXPECT_FALSE(w.cmdSend->isEnabled());  // no port
  // The table is global, so its entries would outlive this test.
  t.erase();
}

}  // namespace
