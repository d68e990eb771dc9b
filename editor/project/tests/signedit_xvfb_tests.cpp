// The sign configuration editor mapped for real on the virtual X server,
// over the demo project's front sign: the field-layout picture's white
// ground, black masking bands, red route boundary and blue top-field
// boundary found on a grab from the server where the model puts them.
#include "frmSignEdit.h"

#include "language.h"
#include "projectopen.h"
#include "signconfig.h"
#include "signtype.h"
#include "state.h"
#include "test_support.h"
#include "xserver.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

bool near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 40 && std::abs(qGreen(a) - qGreen(b)) <= 40 &&
         std::abs(qBlue(a) - qBlue(b)) <= 40;
}

class SignEditOnScreen : public CoreTest {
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
    fs::create_directories(tempPath() / "private");
    s.TempFolder = QString::fromStdString((tempPath() / "private").string()) + QLatin1Char('/');
    s.ProjectDbName = QStringLiteral("demo.mdb");
    s.ReloadPending = basic::True;
    project::FileLoad();
    boxes_.clear();
  }
  void TearDown() override {
    SIGNTYPE::signTypeTable() = SIGNTYPE::SignTypeTable{};
    project::projectState() = project::ProjectState{};
    CoreTest::TearDown();
  }

  // The picture's part of a grab of the whole screen.
  static QImage pictureOf(const QImage& screen, const QWidget* picture) {
    return screen.copy(QRect(picture->mapToGlobal(QPoint(0, 0)), picture->size()));
  }
  // The picture's pixel column (row) of a position in drawing units.
  static int column(const QWidget* picture, const project::FieldPicture& p, int units) {
    return int(units * double(picture->width()) / p.scaleWidth + 0.5);
  }
  static int row(const QWidget* picture, const project::FieldPicture& p, int units) {
    return int(units * double(picture->height()) / p.scaleHeight + 0.5);
  }
};

TEST_F(SignEditOnScreen, ThePictureShowsTheMaskingAndTheFieldBoundaries) {
  project::SignConfig& front = project::SignConfigs()(0);
  ASSERT_EQ(front.Width, 112);
  ASSERT_EQ(front.Height, 16);
  front.Masking(0) = 1;
  front.Masking(2) = 2;

  frmSignEdit w;
  ASSERT_FALSE(w.model().unloaded());
  w.open();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  testsupport::saveArtefact(screen, QStringLiteral("frmSignEdit-112x16"));
  EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(QRect(w.mapToGlobal(QPoint(0, 0)), w.size())));

  const project::FieldPicture& p = w.model().picture;
  ASSERT_TRUE(w.pctFieldLocs->isVisible());
  ASSERT_EQ(w.pctFieldLocs->size(), QSize(358, 51));
  const QImage pic = pictureOf(screen, w.pctFieldLocs);
  const int red = column(w.pctFieldLocs, p, 4 * (2 + front.X1));  // 120 units
  const int blue = row(w.pctFieldLocs, p, 4 * (1 + front.Y1));    // 36 units
  const int top = row(w.pctFieldLocs, p, 4);
  const int left = column(w.pctFieldLocs, p, 8);
  // White where nothing is drawn.
  EXPECT_TRUE(near(pic.pixel(250, 40), qRgb(255, 255, 255)));
  EXPECT_TRUE(near(pic.pixel(red + 20, blue - 10), qRgb(255, 255, 255)));
  // The black bands: the top row's and the left two columns'.
  for (int x : {left + 5, 200, 350}) EXPECT_TRUE(near(pic.pixel(x, top / 2), qRgb(0, 0, 0))) << x;
  for (int y : {top + 5, 30, 48}) EXPECT_TRUE(near(pic.pixel(left / 2, y), qRgb(0, 0, 0))) << y;
  EXPECT_TRUE(near(pic.pixel(left + 2, 30), qRgb(255, 255, 255)));
  // The red column and the blue row, within a pixel of their places.
  auto redAt = [&](int y) {
    for (int x = red - 1; x <= red + 1; ++x)
      if (near(pic.pixel(x, y), qRgb(255, 0, 0))) return true;
    return false;
  };
  auto blueAt = [&](int x) {
    for (int y = blue - 1; y <= blue + 1; ++y)
      if (near(pic.pixel(x, y), qRgb(0, 0, 255))) return true;
    return false;
  };
  EXPECT_TRUE(redAt(15));
  EXPECT_TRUE(redAt(45));
  EXPECT_TRUE(blueAt(50));
  EXPECT_TRUE(blueAt(300));
  EXPECT_FALSE(near(pic.pixel(red + 5, 15), qRgb(255, 0, 0)));

  // A wider sign: the window grows around the wider picture.
  const int narrow = w.width();
  const int i = w.cmbSignSize->findText(QStringLiteral(" 192 x 16"));
  ASSERT_GE(i, 0);
  w.cmbSignSize->setCurrentIndex(i);
  emit w.cmbSignSize->activated(i);
  testsupport::settle(300);
  const QImage wider = testsupport::virtualScreen().grabWhenStill();
  testsupport::saveArtefact(wider, QStringLiteral("frmSignEdit-192x16"));
  EXPECT_EQ(w.width(), (9416 - 120 + 7) / 15);
  EXPECT_GT(w.width(), narrow);
  ASSERT_EQ(w.pctFieldLocs->width(), 614);
  const QImage widePic = pictureOf(wider, w.pctFieldLocs);
  EXPECT_TRUE(near(widePic.pixel(600, 40), qRgb(255, 255, 255)));
  EXPECT_TRUE(near(widePic.pixel(2, 40), qRgb(0, 0, 0)));
  // A new size resets the layout: the route field 192 \ 4 = 48 wide.
  const int redWide = column(w.pctFieldLocs, w.model().picture, 4 * (2 + 48));
  bool found = false;
  for (int x = redWide - 1; x <= redWide + 1; ++x) found = found || near(widePic.pixel(x, 40), qRgb(255, 0, 0));
  EXPECT_TRUE(found);
  w.cmdCancel->click();
}

}  // namespace
