// The sign designer mapped for real on the virtual X server, on an
// exterior LED sign and on the demo project's front sign: a grab from the
// server shows an orange dot with grey corners wherever the page holds a
// dot, and an unlit black dot everywhere else.
#include "frmGfxDesign.h"

#include "contentqueries.h"
#include "designer_fixture.h"
#include "language.h"
#include "projectopen.h"
#include "regenoptions.h"
#include "routefile.h"
#include "routemodel.h"
#include "signtext.h"
#include "signtype.h"
#include "state.h"
#include "xserver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace {

bool near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
         std::abs(qBlue(a) - qBlue(b)) <= 24;
}

const QRgb kOrange = qRgb(255, 128, 0);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);

// Checks every dot of the sign picture on the screen against page `page` of
// sign `sign`: lit dots orange inside grey corners, unlit ones black with a
// grey top-left pixel. The number of lit dots is returned.
int checkDots(const QImage& pic, int16_t sign, int16_t page, int32_t width, int32_t height) {
  int lit = 0;
  for (int32_t c = 1; c <= width; ++c) {
    const uint32_t word = core::routeModel().PageBitmaps(c, sign, page, 0);
    for (int32_t r = 1; r <= height; ++r) {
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
  return lit;
}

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
  const int lit = checkDots(pic, 0, 1, 40, 10);
  EXPECT_GT(lit, 10) << "the text was drawn";
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::Result::No; });
  w.close();
  ui::setMessageBoxAnswerer({});
}

// A full-colour sign: the palette under the picture in the page's four
// colours, the button colours beside it, and each layer's dots in its
// colour on the screen.
TEST_F(GfxDesignOnScreen, AFullColourPageShowsItsPaletteAndLayersInTheirColours) {
  configure(0, 40, 10, {"Tall"}, (project::FullColour << 2) | (1 << 8));
  core::ResetRouteData();
  core::PageRecord& rec = core::routeModel().PageRecords(0, 1);
  rec.RnPens(0) = 0x0000FF;  // red
  rec.RnPens(1) = 0x00FF00;  // green
  rec.RnPens(2) = 0xFF0000;  // blue
  rec.RnPens(3) = 0x000000;
  core::RouteModel& m = core::routeModel();
  m.PageBitmaps(2, 0, 1, 0) = 1;       // column 2, row 1 red
  m.PageBitmaps(5, 0, 1, 1) = 1 << 2;  // column 5, row 3 green
  m.PageBitmaps(9, 0, 1, 2) = 1 << 4;  // column 9, row 5 blue
  frmGfxDesign w;
  w.open();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  SCOPED_TRACE(testsupport::saveArtefact(screen, QStringLiteral("frmGfxDesign-fullcolour")).toStdString());

  auto centre = [&](const QWidget* box) { return screen.pixel(box->mapToGlobal(box->rect().center())); };
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
  EXPECT_TRUE(near(centre(w.pctLayerColour(0)), red));
  EXPECT_TRUE(near(centre(w.pctLayerColour(1)), green));
  EXPECT_TRUE(near(centre(w.pctLayerColour(2)), blue));
  EXPECT_TRUE(near(centre(w.pctLayerColour(3)), kBlack));
  EXPECT_TRUE(near(centre(w.pctForeLayerColour), red));
  EXPECT_TRUE(near(centre(w.pctBackLayerColour), kBlack));
  // The palette lies below the picture, inside the window.
  const QRect picture(w.pctSign->mapToGlobal(QPoint(0, 0)), w.pctSign->size());
  EXPECT_GE(w.pctLayerColour(0)->mapToGlobal(QPoint(0, 0)).y(), picture.bottom());
  EXPECT_TRUE(screen.rect().contains(w.frameGeometry()));

  const QImage pic = screen.copy(picture);
  auto dot = [&](int column, int row) { return pic.pixel(4 * (column - 1) + 1, 4 * (row - 1) + 1); };
  EXPECT_TRUE(near(dot(2, 1), red));
  EXPECT_TRUE(near(dot(5, 3), green));
  EXPECT_TRUE(near(dot(9, 5), blue));
  EXPECT_TRUE(near(dot(20, 8), kBlack));
}

namespace fs = std::filesystem;

// The demo project as the program folder holds it, its destinations
// rendered when it was written, opened as a user opens it.
class DemoDesignOnScreen : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    const fs::path bin = binFolder().toStdString();
    ASSERT_TRUE(fs::exists(bin / "demo" / "demo.mdb"));
    for (const auto& e : fs::directory_iterator(bin / "demo"))
      fs::copy_file(e.path(), dataPath() / e.path().filename());
    writeTibroIni("[setup]\r\nFontFile=" + (bin / "brimsel.fdb").string() +
                  "\r\n[signtypes]\r\ns1=E112,112,16,32,0\r\ns2=E192,192,16,32,0\r\ns3=E84,84,12,32,0\r\n"
                  "s4=E28,28,16,32,0\r\ns5=I96,96,8,4,1\r\n");
    LANGUAGE::startLanguageLibrary();
    SIGNTYPE::initSignTypes();
    core::EditorState& s = core::state();
    s.MaxSigns = 16;
    s.MaxPages = 16;
    fs::create_directories(tempPath() / "private");
    s.TempFolder = QString::fromStdString((tempPath() / "private").string()) + QLatin1Char('/');
    s.ProjectDbName = QStringLiteral("demo.mdb");
    s.ReloadPending = basic::True;
    project::FileLoad();
    ASSERT_TRUE(bool(s.ListsLoaded));
    designer::DesignerStartPage() = 0;
    SIGNTEXT::dropFontCache();
    boxes_.clear();
  }
  void TearDown() override {
    SIGNTEXT::dropFontCache();
    SIGNTYPE::signTypeTable() = SIGNTYPE::SignTypeTable{};
    project::projectState() = project::ProjectState{};
    CoreTest::TearDown();
  }
};

TEST_F(DemoDesignOnScreen, TheFrontSignOfTheFirstDestinationShowsItsRenderedDots) {
  core::EditorState& s = core::state();
  s.CurrentId = QStringLiteral("0000120001");
  const int16_t loaded = content::loadRouteFile(0, s.CurrentId);
  for (const auto& b : boxes_) ADD_FAILURE() << b.text.toStdString();
  ASSERT_EQ(loaded, basic::kTrue);
  content::howManyPages();
  s.CurrentSign = 0;
  const project::SignConfig& front = project::SignConfigs()(0);
  ASSERT_EQ(front.Technology, project::ExternalLED) << "the demo's front sign has orange dots";

  frmGfxDesign w;
  w.open();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  SCOPED_TRACE(testsupport::saveArtefact(screen, QStringLiteral("frmGfxDesign-demo")).toStdString());
  EXPECT_TRUE(screen.rect().contains(w.frameGeometry()));
  ASSERT_EQ(w.pctSign->size(), QSize(4 * front.Width, 4 * front.Height));
  const QImage pic = screen.copy(QRect(w.pctSign->mapToGlobal(QPoint(0, 0)), w.pctSign->size()));
  EXPECT_GT(checkDots(pic, 0, 1, front.Width, front.Height), 20) << "the demo's page holds its text";
  EXPECT_FALSE(w.model().changed());
  w.close();
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
