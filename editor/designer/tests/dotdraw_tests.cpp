/*
 * Checks how sign pages are turned into pictures, where one dot of the sign becomes a 4 x 4 block
 * of pixels. The fixture tests configure sign 0, fill in page 1 of the shared route model, draw it
 * through panelSetUp and drawPage, and compare single cells with looks spelled out as letters.
 * Sign settings, page records and the colour correction table are global, so the fixture resets
 * them before a test, and loops that reuse the page clear it themselves. Columns, rows and pages
 * count from 1, while signs, layers and pixels count from 0.
 */
#include "dotdraw.h"

#include "basic.h"
#include "colourcorrection.h"
#include "routemodel.h"
#include "signconfig.h"
#include "state.h"
#include "test_support.h"

#include <QImage>

#include <random>
#include <string>
#include <vector>

using core::routeModel;
using designer::DotPictures;
using designer::PanelState;

namespace {

constexpr QRgb kGrey = 0xFF808080u;
constexpr QRgb kBlack = 0xFF000000u;
const QRgb kOrange = qRgb(255, 128, 0);
const QRgb kYellow = qRgb(255, 255, 0);

// Windows colour &H00BBGGRR.
int32_t bgr(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// A 4 x 4 look from four rows of letters: k black, g grey, o orange, y
// yellow, G green, d dark green, p pale (213, 255, 85), and A..D for the
// colours given.
QImage look(const std::vector<std::string>& rows, std::vector<QRgb> colours = {}) {
  // The same format as the images draw() makes, so that comparing a look with a cell is a
  // comparison of pixels alone.
  QImage img(4, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const char ch = rows[size_t(y)][size_t(x)];
      QRgb c = 0;
      switch (ch) {
        case 'k': c = kBlack; break;
        case 'g': c = kGrey; break;
        case 'o': c = kOrange; break;
        case 'y': c = kYellow; break;
        case 'G': c = qRgb(0, 255, 0); break;
        case 'd': c = qRgb(0, 128, 0); break;
        case 'p': c = qRgb(213, 255, 85); break;
        // Letters index the colour list from 'A', so 'B' is colours[1]. The at() throws when a
        // look names a colour that was not passed, instead of reading past the list.
        default: c = colours.at(size_t(ch - 'A'));
      }
      img.setPixel(x, y, c);
    }
  return img;
}

// Only the top-left pixel is grey here. That tells an unlit dot from a black one made with
// cornered(), which has four grey corners.
QImage unlit() { return look({"gkkk", "kkkk", "kkkk", "kkkk"}); }
QImage orange() { return look({"goog", "oooo", "oooo", "goog"}); }
// A dot in one colour with grey corners (lit dots, fore, back, contour dots).
QImage cornered(QRgb colour) { return look({"gAAg", "AAAA", "AAAA", "gAAg"}, {colour}); }

// Fixture for the drawing tests. They work on sign 0, page 1: call sign() to set the size and
// technology, then setDot() and page() for the contents, then draw().
class DotDrawTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    core::state().MaxSigns = 2;
    core::state().MaxPages = 2;
    core::state().InhibitMvEnhancedColours = basic::False;
    project::newSignConfigs();
    core::ResetRouteData();
    // The table outlives a test, so entries left in it would change image colours elsewhere. It is
    // emptied here and again in TearDown.
    content::ColourCorrectionTable().erase();
  }
  void TearDown() override {
    content::ColourCorrectionTable().erase();
    CoreTest::TearDown();
  }

  project::SignConfig& sign(int32_t technology, int16_t width, int16_t height, int32_t panel = 0,
                            int32_t justify = 0) {
    project::SignConfig& c = project::SignConfigs()(0);
    c.Technology = technology;
    c.Width = width;
    c.Height = height;
    c.ColourPanelWidth = panel;
    c.Justify = justify;
    return c;
  }
  core::PageRecord& page() { return routeModel().PageRecords(0, 1); }
  // A column is one 32-bit word per layer with row 1 in bit 0, so setDot(c, 8) sets 0x80. Rows
  // must stay within 1 to 32, as a larger shift is undefined. Bits are added, so dots set earlier
  // remain.
  void setDot(int c, int r, int layer = 0) {
    routeModel().PageBitmaps(c, 0, 1, layer) |= 1u << (r - 1);
  }

  // Draws the page at four pixels per dot, so a 40 x 19 sign gives 160 x 76 pixels. The panel
  // state is worked out afresh on each call, which lets a test change the page and draw again.
  QImage draw() {
    const project::SignConfig& c = project::SignConfigs()(0);
    QImage img(c.Width * 4, c.Height * 4, QImage::Format_RGB32);
    // This near-black fill occurs in no expected look, so a cell that drawPage leaves untouched
    // fails its comparison.
    img.fill(qRgb(7, 7, 7));
    designer::drawPage(img, pictures_, 0, 1, designer::panelSetUp(0, 1));
    return img;
  }
  // Cuts out one dot by its column and row counted from 1: cell(img, 40, 19) starts at pixel (156,
  // 72).
  static QImage cell(const QImage& img, int c, int r) {
    return img.copy(4 * (c - 1), 4 * (r - 1), 4, 4);
  }

  // Shared by the draws within one test. GoogleTest builds a new fixture for each test, so
  // repainted pictures do not carry over to the next.
  DotPictures pictures_;
};

}  // namespace

TEST(DotPictures, EightPicturesAsStored) {
  DotPictures p;
  EXPECT_EQ(p.pctDot[0], unlit());
  EXPECT_EQ(p.pctDot[1], look({"gyyg", "yyyy", "yyyy", "gyyg"}));
  EXPECT_EQ(p.pctDot[2], look({"dGGd", "GpyG", "GypG", "dGGd"}));
  EXPECT_EQ(p.pctDot[3], orange());
  // The panel pictures start out as the orange dot and take their own colours only when
  // repaintPanel runs.
  for (const QImage* panel : {&p.pctForeDot, &p.pctBackDot, &p.pctStripeDot, &p.pctContourDot})
    EXPECT_EQ(*panel, orange());
}

TEST(DotPictures, PanelRepaint) {
  DotPictures p;
  PanelState s;
  const QRgb fore = qRgb(10, 20, 30), back = qRgb(40, 50, 60), stripe = qRgb(70, 80, 90),
             contour = qRgb(100, 110, 120);
  // Red goes in the low byte: bgr(10, 20, 30) is 0x1E140A. The three parts of each colour differ,
  // so a swap of red and blue would show up.
  s.ForeColour = bgr(10, 20, 30);
  s.BackColour = bgr(40, 50, 60);
  s.StripeColour = bgr(70, 80, 90);
  s.ContourColour = bgr(100, 110, 120) | int32_t(0x80000000u);  // the top byte is no colour
  p.repaintPanel(s);
  EXPECT_EQ(p.pctForeDot, cornered(fore));
  EXPECT_EQ(p.pctBackDot, cornered(back));
  // The stripe dot keeps its top-left and bottom-left pixels (still grey).
  EXPECT_EQ(p.pctStripeDot, look({"gAAA", "AAAA", "AAAA", "gAAA"}, {stripe}));
  EXPECT_EQ(p.pctContourDot, cornered(contour));

  // A black back must give the unlit look. The picture was painted with four grey corners just
  // above, so three of them have to turn black again.
  s.BackColour = 0;
  p.repaintPanel(s);
  EXPECT_EQ(p.pctBackDot, unlit());
}

// Signs without a colour panel: the lit dot of the technology where the
// page holds a dot, the unlit dot elsewhere, over a whole random page.
TEST_F(DotDrawTest, LitDotsOfEachTechnology) {
  struct Case {
    int32_t technology;
    QImage lit;
  };
  const std::vector<Case> cases = {
      {project::FlipDot, look({"gyyg", "yyyy", "yyyy", "gyyg"})},
      {project::InternalLED, look({"dGGd", "GpyG", "GypG", "dGGd"})},
      {project::ExternalLED, orange()},
      {project::TFT, orange()},
      {project::colourRN, orange()},
  };
  // The fixed seed makes the pattern the same on each run, so a failing column and row can be
  // found again.
  std::mt19937 random(7);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.technology);
    // Clears the dots of the previous technology, which setDot() would otherwise add to and which
    // `set` would not know about.
    core::ResetRouteData();
    sign(k.technology, 40, 19);
    // One larger than the sign in both directions, so that columns and rows can be used as indexes
    // without subtracting 1.
    std::vector<std::vector<bool>> set(41, std::vector<bool>(20, false));
    for (int c = 1; c <= 40; ++c)
      for (int r = 1; r <= 19; ++r)
        if (random() % 3 == 0) {
          setDot(c, r);
          set[size_t(c)][size_t(r)] = true;
        }
    const QImage img = draw();
    for (int c = 1; c <= 40; ++c)
      for (int r = 1; r <= 19; ++r)
        ASSERT_EQ(cell(img, c, r), set[size_t(c)][size_t(r)] ? k.lit : unlit()) << c << "," << r;
  }
}

// Checks the orange look pixel by pixel with its own arithmetic, without going through look() or
// cell(), so a mistake in those helpers cannot hide one in the drawing.
TEST_F(DotDrawTest, OrangeDotsWithGreyCornersWherePageHoldsDots) {
  sign(project::ExternalLED, 24, 8);
  // Gives the columns varied patterns in 8 bits: column 1 holds 37, binary 100101, so rows 1, 3
  // and 6 are lit; column 7 holds 259 & 0xFF = 3, so rows 1 and 2 are.
  for (int c = 1; c <= 24; ++c) routeModel().PageBitmaps(c, 0, 1, 0) = uint32_t(c * 37) & 0xFFu;
  const QImage img = draw();
  for (int c = 1; c <= 24; ++c)
    for (int r = 1; r <= 8; ++r) {
      const bool lit = (routeModel().PageBitmaps(c, 0, 1, 0) >> (r - 1)) & 1;
      const int x = 4 * (c - 1), y = 4 * (r - 1);
      for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) {
          const bool corner = (dx == 0 || dx == 3) && (dy == 0 || dy == 3);
          const QRgb want =
              lit ? (corner ? kGrey : kOrange) : (dx == 0 && dy == 0 ? kGrey : kBlack);
          ASSERT_EQ(img.pixel(x + dx, y + dy), want) << c << "," << r << " +" << dx << "," << dy;
        }
    }
}

// With justification 0 the 32 panel columns are sign columns 1 to 32. Dots and stripes are placed
// on both sides of the edge between columns 32 and 33, where the panel colours must give way to
// plain orange and unlit dots.
TEST_F(DotDrawTest, LeftPanelOfColourRnSign) {
  sign(project::colourRN, 64, 16, 32, 0);
  const QRgb fore = qRgb(255, 0, 0), back = qRgb(0, 0, 200), stripe = qRgb(0, 200, 0);
  page().RnForeColour = bgr(255, 0, 0);
  page().RnBackColour = bgr(0, 0, 200);
  page().RnInsetColour = bgr(0, 200, 0);
  page().RnInsetType = 3;
  page().RnStripe(1) = 1 << 1;   // row 2 of column 1
  page().RnStripe(32) = 1 << 4;  // row 5 of column 32
  page().RnStripe(33) = 1 << 4;  // beyond the panel: never drawn
  for (int c : {1, 32, 33, 64}) setDot(c, 8);
  const QImage img = draw();
  const QImage stripeLook = look({"gAAA", "AAAA", "AAAA", "gAAA"}, {stripe});
  EXPECT_EQ(cell(img, 1, 8), cornered(fore));
  EXPECT_EQ(cell(img, 32, 8), cornered(fore));
  EXPECT_EQ(cell(img, 1, 1), cornered(back));
  EXPECT_EQ(cell(img, 1, 2), stripeLook);
  EXPECT_EQ(cell(img, 32, 5), stripeLook);
  EXPECT_EQ(cell(img, 32, 16), cornered(back));
  EXPECT_EQ(cell(img, 33, 8), orange());
  EXPECT_EQ(cell(img, 64, 8), orange());
  EXPECT_EQ(cell(img, 33, 5), unlit());
  EXPECT_EQ(cell(img, 33, 1), unlit());
}

TEST_F(DotDrawTest, RightPanelOfColourRnSignWithContour) {
  // Justification 1 puts the panel at the right end: 128 - 32 + 1 = 97, so it covers columns 97 to
  // 128.
  sign(project::colourRN, 128, 16, 32, 1);
  const QRgb contour = qRgb(255, 255, 255), stripe = qRgb(0, 200, 0);
  page().RnForeColour = bgr(255, 0, 0);
  page().RnOutlineColour = bgr(255, 255, 255);
  page().RnOutlineType = 1;
  page().RnInsetColour = bgr(0, 200, 0);
  page().RnStripe(1) = 1 << 9;  // panel column 1 is sign column 97, row 10
  setDot(97, 5);
  setDot(96, 12);  // outside the panel, so outside the contour's region
  const QImage img = draw();
  EXPECT_EQ(cell(img, 97, 5), cornered(qRgb(255, 0, 0)));
  EXPECT_EQ(cell(img, 98, 5), cornered(contour));
  EXPECT_EQ(cell(img, 97, 6), cornered(contour));
  EXPECT_EQ(cell(img, 97, 4), cornered(contour));  // outline type 1: above the run too
  EXPECT_EQ(cell(img, 96, 5), unlit());            // left of the region
  EXPECT_EQ(cell(img, 97, 10), look({"gAAA", "AAAA", "AAAA", "gAAA"}, {stripe}));
  EXPECT_EQ(cell(img, 96, 10), unlit());
  // This dot is drawn plain and casts no contour into the panel, so its neighbour at column 97
  // keeps the back dot.
  EXPECT_EQ(cell(img, 96, 12), orange());
  EXPECT_EQ(cell(img, 97, 12), unlit());  // black back colour
  EXPECT_EQ(cell(img, 128, 16), unlit());
}

// A panel width alone does not make a panel active. With no panel colours, stripe type or image on
// the page, even dots inside the 32 columns come out orange.
TEST_F(DotDrawTest, InactivePanelDrawsPlainDots) {
  sign(project::colourRN, 64, 16, 32, 0);
  page().RnStripe(1) = 0xFFFF;  // a stripe mask without a stripe type is not drawn
  setDot(1, 1);
  setDot(40, 3);
  EXPECT_FALSE(designer::panelSetUp(0, 1).PanelActive);
  const QImage img = draw();
  EXPECT_EQ(cell(img, 1, 1), orange());
  EXPECT_EQ(cell(img, 1, 2), unlit());
  EXPECT_EQ(cell(img, 40, 3), orange());
  EXPECT_EQ(cell(img, 2, 1), unlit());
}

// The fore colour alone makes the panel active here, and the back colour stays 0, so empty panel
// cells must match those outside the panel.
TEST_F(DotDrawTest, BlackBackLooksUnlit) {
  sign(project::colourRN, 40, 8, 32, 0);
  page().RnForeColour = bgr(0, 255, 255);
  setDot(2, 2);
  const QImage img = draw();
  EXPECT_EQ(cell(img, 1, 1), unlit());
  EXPECT_EQ(cell(img, 32, 8), unlit());
  EXPECT_EQ(cell(img, 2, 2), cornered(qRgb(0, 255, 255)));
}

TEST_F(DotDrawTest, OutlineInBackColourMarksNoContour) {
  sign(project::colourRN, 40, 8, 32, 0);
  page().RnForeColour = bgr(255, 0, 0);
  page().RnBackColour = bgr(0, 0, 255);
  page().RnOutlineColour = bgr(0, 0, 255);
  page().RnOutlineType = 1;
  page().RnInsetColour = bgr(0, 200, 0);
  // A contour dot would hide the stripe beside the dot.
  for (int c = 3; c <= 7; ++c) page().RnStripe(c) = 0xFF;
  setDot(5, 4);
  const QImage img = draw();
  const QImage stripe = look({"gAAA", "AAAA", "AAAA", "gAAA"}, {qRgb(0, 200, 0)});
  // The four direct neighbours of the dot at (5, 4), which are the cells a type 1 outline would
  // mark.
  for (auto [c, r] : std::vector<std::pair<int, int>>{{4, 4}, {6, 4}, {5, 3}, {5, 5}})
    EXPECT_EQ(cell(img, c, r), stripe) << c << "," << r;
}

TEST_F(DotDrawTest, InhibitedEnhancedColoursDrawContourWhite) {
  struct Case {
    bool inhibit;
    int16_t mvPage;
    QRgb contour;
  };
  const QRgb red = qRgb(200, 0, 0), white = qRgb(255, 255, 255);
  // White needs both conditions: the inhibit flag and a page with MvPage at -1, Basic's True. The
  // other two cases drop one condition each and must keep the page's red.
  for (const Case& k : {Case{true, -1, white}, Case{false, -1, red}, Case{true, 0, red}}) {
    SCOPED_TRACE(testing::Message() << k.inhibit << " " << k.mvPage);
    core::ResetRouteData();
    core::state().InhibitMvEnhancedColours = k.inhibit;
    sign(project::colourRN, 40, 8, 32, 0);
    page().MvPage = k.mvPage;
    page().RnOutlineColour = bgr(200, 0, 0);
    page().RnOutlineType = 2;
    setDot(5, 4);
    const QImage img = draw();
    EXPECT_EQ(cell(img, 6, 4), cornered(k.contour));
    EXPECT_EQ(cell(img, 5, 5), cornered(k.contour));
    EXPECT_EQ(cell(img, 4, 4), unlit());  // type 2: right and lower edges only
  }
}

TEST_F(DotDrawTest, FullColourLayers) {
  sign(project::FullColour, 64, 8, 32, 0);
  // Pen n colours the dots of layer n, and pen 3 is also the back colour. It is not black here, so
  // that the back dot can be told from the unlit one.
  const std::vector<QRgb> pens = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                  qRgb(50, 50, 50)};
  for (int i = 0; i < 4; ++i)
    page().RnPens(i) = bgr(qRed(pens[size_t(i)]), qGreen(pens[size_t(i)]), qBlue(pens[size_t(i)]));
  // Column 60 lies beyond the panel width: on a full-colour sign the panel is the whole sign.
  setDot(60, 1, 0);
  setDot(60, 2, 1);
  setDot(60, 3, 2);
  setDot(60, 4, 3);
  setDot(60, 5, 3);
  setDot(60, 5, 0);  // the first layer holding the dot decides
  QImage img = draw();
  EXPECT_EQ(cell(img, 60, 1), cornered(pens[0]));
  EXPECT_EQ(cell(img, 60, 2), cornered(pens[1]));
  EXPECT_EQ(cell(img, 60, 3), look({"gAAA", "AAAA", "AAAA", "gAAA"}, {pens[2]}));
  EXPECT_EQ(cell(img, 60, 4), cornered(pens[3]));
  EXPECT_EQ(cell(img, 60, 5), cornered(pens[0]));
  EXPECT_EQ(cell(img, 60, 6), cornered(pens[3]));  // no layer: the back dot
  EXPECT_EQ(cell(img, 1, 1), cornered(pens[3]));

  // Without pens the panel is inactive: every layer's dot is orange.
  for (int i = 0; i < 4; ++i) page().RnPens(i) = 0;
  // The same dots drawn again without pens. The dot held only by layer 3, in row 4, now shows
  // orange, unlike on a FullColourRN sign outside its panel.
  img = draw();
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(cell(img, 60, r), orange()) << r;
  EXPECT_EQ(cell(img, 60, 6), unlit());
}

TEST_F(DotDrawTest, FullColourRnOutsideThePanel) {
  sign(project::FullColourRN, 64, 8, 32, 0);
  page().RnPens(0) = bgr(255, 0, 0);
  page().RnPens(3) = bgr(0, 0, 90);
  // Row n + 1 holds a dot of layer n alone, once outside the panel in column 40 and once inside it
  // in column 10, so each layer can be judged by itself.
  for (int layer = 0; layer < 4; ++layer) {
    setDot(40, layer + 1, layer);
    setDot(10, layer + 1, layer);
  }
  const QImage img = draw();
  EXPECT_EQ(cell(img, 40, 1), orange());
  EXPECT_EQ(cell(img, 40, 2), orange());
  EXPECT_EQ(cell(img, 40, 3), orange());
  EXPECT_EQ(cell(img, 40, 4), unlit());  // layer 3 alone leaves the unlit dot
  EXPECT_EQ(cell(img, 10, 1), cornered(qRgb(255, 0, 0)));
  EXPECT_EQ(cell(img, 10, 4), cornered(qRgb(0, 0, 90)));
}

TEST_F(DotDrawTest, ImagePageColours) {
  sign(project::colourRN, 64, 8, 32, 0);
  page().ImageRef = QStringLiteral("picture.bmp");
  page().RnForeColour = bgr(255, 0, 0);
  page().RnBackColour = bgr(0, 0, 255);
  basic::BasicArray<content::ColourCorrectionEntry>& table = content::ColourCorrectionTable();
  table.redim(0, 1);
  // A map colour equal to the second field is drawn as the third, so 0xE30613 comes out as pure
  // red. Red is in the high byte here, the reverse of the page colours made by bgr().
  table(1) = {QStringLiteral("Rouge"), 0xE30613, 0xFF0000};  // RGB form
  routeModel().RnColourMap(0, 1, 1, 1) = 0xE30613;           // in the table
  routeModel().RnColourMap(0, 1, 1, 2) = 0x112233;           // not in it: its own colour
  routeModel().RnColourMap(0, 1, 1, 3) = 0;                  // black, never 0 in the drawing
  // The map is indexed by row before column, so this is row 2 of column 1, the dot set on the next
  // line.
  routeModel().RnColourMap(0, 1, 2, 1) = 0x00AA00;
  setDot(1, 2);
  const QImage img = draw();
  const QRgb back = qRgb(0, 0, 255);
  // The image colour fills all but the top row and the left column, corner
  // (3, 3) included.
  auto imageLook = [&](QRgb image, QRgb edge) {
    // The image colour is painted over a fore or back dot, whose own colour still shows in the top
    // row and left column. The edge colour therefore tells a set dot from an empty one.
    return look({"gBBg", "BAAA", "BAAA", "gAAA"}, {image, edge});
  };
  EXPECT_EQ(cell(img, 1, 1), imageLook(qRgb(255, 0, 0), back));
  EXPECT_EQ(cell(img, 2, 1), imageLook(qRgb(0x11, 0x22, 0x33), back));
  EXPECT_EQ(cell(img, 3, 1), imageLook(qRgb(1, 1, 1), back));
  // A set dot takes the fore dot, repainted with the same image colour.
  EXPECT_EQ(cell(img, 1, 2), imageLook(qRgb(0, 0xAA, 0), qRgb(255, 0, 0)));
  EXPECT_EQ(cell(img, 33, 1), unlit());
}

// A full-colour sign's panel is the whole sign; its colour map has 42
// columns and 38 rows: dots beyond them are drawn as without an image.
TEST_F(DotDrawTest, ImagePanelBeyondTheColourMapDrawsWithoutImage) {
  sign(project::FullColour, 50, 40, 32);
  page().ExtText = QStringLiteral("{\\IMG\\imgw40\\imgh24 }");
  page().RnPens(3) = bgr(0, 0, 200);  // back pen
  // Row 8 of column 42, the last column of the map. The red below goes into row 38, its last row.
  routeModel().RnColourMap(0, 1, 8, 42) = 0x00FF00;
  routeModel().RnColourMap(0, 1, 38, 1) = 0xFF0000;
  const QImage img = draw();
  EXPECT_EQ(cell(img, 42, 8).pixel(2, 2), qRgb(0, 255, 0));
  // Past the map the back dot shows as the last image dot left it.
  const QImage last = cell(img, 42, 38);
  for (int c : {43, 50}) EXPECT_EQ(cell(img, c, 1), last) << c;
  EXPECT_EQ(cell(img, 1, 38).pixel(2, 2), qRgb(255, 0, 0));
  // By the same order, row 39 of column 1 follows directly on the red dot of row 38 and keeps its
  // look.
  EXPECT_EQ(cell(img, 1, 39), cell(img, 1, 38));
}

// PanelColumns follows the technology: the panel width on the RN signs, the full 100 columns on a
// FullColour sign and 0 on an ExternalLED sign. PanelActive depends on the width and the page's
// colours instead, so the ExternalLED case is active with no columns.
TEST_F(DotDrawTest, PanelSetUp) {
  struct Case {
    int32_t technology;
    int32_t panelWidth;
    int32_t columns;
  };
  for (const Case& k : {Case{project::colourRN, 32, 32}, Case{project::FullColourRN, 26, 26},
                        Case{project::FullColour, 32, 100}, Case{project::ExternalLED, 32, 0},
                        Case{project::colourRN, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << k.technology << " " << k.panelWidth);
    sign(k.technology, 100, 16, k.panelWidth);
    // Starts from a blank record, since the pen set further down would otherwise still be there in
    // the next case.
    page() = core::PageRecord{};
    // Any colour other than 0 will do. It activates the panel on signs that are not full-colour;
    // the full-colour ones look at the pens, so they become active only once pen 2 is set.
    page().RnForeColour = 1;
    EXPECT_EQ(designer::panelSetUp(0, 1).PanelColumns, k.columns);
    EXPECT_EQ(designer::panelSetUp(0, 1).PanelActive,
              k.panelWidth != 0 && !project::isFullColour(k.technology));
    page().RnPens(2) = bgr(1, 2, 3);
    const PanelState s = designer::panelSetUp(0, 1);
    EXPECT_EQ(s.PanelActive, k.panelWidth != 0);
    EXPECT_EQ(s.StripeColour, k.panelWidth == 0                     ? 0
                              : project::isFullColour(k.technology) ? bgr(1, 2, 3)
                                                                    : 0);
  }

  sign(project::colourRN, 100, 16, 32);
  page() = core::PageRecord{};
  // The image tag is recognised in mixed case too, and it makes the panel active without any
  // colour being set.
  page().ExtText = QStringLiteral("{\\ImG\\imgw40 }");
  EXPECT_TRUE(designer::panelSetUp(0, 1).ImagePage);
  EXPECT_TRUE(designer::panelSetUp(0, 1).PanelActive);
  page().ExtText.clear();
  page().RnInsetType = 0x10000;  // a stripe type beyond 16 bits
  // Cut down to 16 bits the value would be 0, the same as no stripe type, so the error keeps it
  // from passing unnoticed.
  EXPECT_THROW(designer::panelSetUp(0, 1), basic::BasicError);
}

// Row 32 is bit 31, the last in the column word. The rows below it have no bit and must stay unlit
// even with the whole word set, which rules out a shift that wraps round to bit 0.
TEST_F(DotDrawTest, RowsBeyondTheColumnWordStayUnlit) {
  sign(project::ExternalLED, 8, 38);
  for (int c = 1; c <= 8; ++c) routeModel().PageBitmaps(c, 0, 1, 0) = 0xFFFFFFFFu;
  const QImage img = draw();
  EXPECT_EQ(cell(img, 8, 32), orange());
  for (int r = 33; r <= 38; ++r) EXPECT_EQ(cell(img, 8, r), unlit()) << r;
}

TEST_F(DotDrawTest, SmallerTargetIsClipped) {
  sign(project::ExternalLED, 8, 8);
  setDot(8, 8);
  // The sign needs 32 x 32 pixels, so only the top-left 2 x 2 pixels of the dot at (8, 8), from
  // pixel (28, 28), fit in.
  QImage img(30, 30, QImage::Format_ARGB32);
  img.fill(qRgb(7, 7, 7));
  designer::drawPage(img, pictures_, 0, 1, designer::panelSetUp(0, 1));
  // The target came in as ARGB32: drawPage changes the caller's image to RGB32.
  EXPECT_EQ(img.format(), QImage::Format_RGB32);
  EXPECT_EQ(img.pixel(28, 28), kGrey);  // the dot's top-left pixels
  EXPECT_EQ(img.pixel(29, 29), kOrange);
  EXPECT_EQ(img.pixel(28, 29), kOrange);
  EXPECT_EQ(img.pixel(0, 0), kGrey);
}
