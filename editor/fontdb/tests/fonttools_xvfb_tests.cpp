// The font tools' windows mapped on the virtual X server and grabbed from
// it: the preview's and the comparison's exact 5 x 5 dots, and the import
// window and its options on the screen as they render themselves.
#include "fonttools_fixture.h"
#include "frmCharImp.h"
#include "frmCharOptions.h"
#include "frmFontCompare.h"
#include "frmFontPrev.h"
#include "xserver.h"

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include <bit>
#include <chrono>

namespace {

using namespace std::chrono_literals;

const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// The faults in a 5 x 5 dot at (x, y) of the screen: its top row and left
// column grey, the other 16 pixels yellow when lit and black when not.
int tileFaults(const QImage& screen, int x, int y, bool lit) {
  int faults = 0;
  for (int dy = 0; dy < 5; ++dy)
    for (int dx = 0; dx < 5; ++dx) {
      const QRgb want = (dx == 0 || dy == 0) ? kGrey : (lit ? kYellow : kBlack);
      if ((screen.pixel(x + dx, y + dy) & 0xFFFFFF) != (want & 0xFFFFFF)) ++faults;
    }
  return faults;
}

// The pixels in which the screen's window differs from the widget's own
// rendering.
int differences(const QImage& screen, QWidget* window) {
  const QImage own = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint at = window->mapToGlobal(QPoint(0, 0));
  int diff = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x)
      if ((own.pixel(x, y) & 0xFFFFFF) != (screen.pixel(at.x() + x, at.y() + y) & 0xFFFFFF)) ++diff;
  return diff;
}

class FontToolsScreenTest : public FontToolsTest {
 protected:
  QImage shownAndGrabbed(QWidget& window, const QString& title, const QString& artefact) {
    window.show();
    const std::optional<QString> id = testsupport::waitForWindow(title, 5s);
    EXPECT_TRUE(id.has_value()) << title.toStdString();
    testsupport::settle(300);
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    EXPECT_FALSE(screen.isNull());
    testsupport::saveArtefact(screen, artefact);
    return screen;
  }
};

// 'A' of a 6 x 8 font: columns 0x7E, 0x09, 0x09, 0x7E.
const std::vector<uint32_t> kA = {0x7E, 0x09, 0x09, 0x7E};

TEST_F(FontToolsScreenTest, PreviewCellsAreExactDotsOnTheScreen) {
  makeFont("Shown", 2, 6, 8, {{65, kA}, {33, {0xFF, 0, 0, 0, 0, 0x80}}});
  ASSERT_TRUE(fontdb::loadFont("Shown"));
  frmFontPrev preview;
  const QImage screen = shownAndGrabbed(preview, QStringLiteral("^Preview Font: Shown$"), QStringLiteral("frmFontPrev"));
  ASSERT_FALSE(screen.isNull());
  const fontdb::PreviewLayout& l = preview.layout();
  for (int32_t slot : {33, 65, 66}) {
    const QPoint cell = preview.pctMain->mapToGlobal(QPoint(l.cellLeft(slot), l.cellTop(slot)));
    int faults = 0;
    for (int c = 1; c <= 6; ++c)
      for (int r = 1; r <= 8; ++r) {
        const uint32_t word = fontdb::fontState().FontColumns(slot, c - 1);
        faults += tileFaults(screen, cell.x() + 5 * (c - 1), cell.y() + 5 * (r - 1), ((word >> (r - 1)) & 1u) != 0);
      }
    EXPECT_EQ(faults, 0) << "slot " << slot;
  }
  // The window covers the screen; the menu bar shows its three entries.
  const QRect window(preview.mapToGlobal(QPoint(0, 0)), preview.size());
  EXPECT_EQ(window.width(), screen.width());
  EXPECT_EQ(differences(screen, preview.menuBar), 0);
  preview.mnuExit->trigger();
}

TEST_F(FontToolsScreenTest, ComparisonPicturesAreExactDotsOnTheScreen) {
  makeFont("Ca", 2, 6, 8, {{33, kA}});
  makeFont("Cb", 2, 4, 7, {{33, {0x41, 0x22, 0x14, 0x08}}});
  frmFontCompare window;
  window.lstFonts->selectAll();
  const QImage screen = shownAndGrabbed(window, QStringLiteral("^Compare Fonts$"), QStringLiteral("frmFontCompare"));
  ASSERT_FALSE(screen.isNull());
  for (size_t i = 0; i < 2; ++i) {
    const fontdb::CompareFont& f = window.CompareFonts()[i];
    const QPoint inside = window.pctChar[i]->mapToGlobal(QPoint(1, 1));
    int faults = 0;
    for (int c = 1; c <= f.FWidth; ++c)
      for (int r = 1; r <= f.FHeight; ++r)
        faults += tileFaults(screen, inside.x() + 5 * (c - 1), inside.y() + 5 * (r - 1),
                             ((f.Cols[size_t(c - 1)] >> (r - 1)) & 1u) != 0);
    EXPECT_EQ(faults, 0) << f.Name.toStdString();
    // The picture's border is grey.
    EXPECT_EQ(screen.pixel(inside.x() - 1, inside.y() - 1) & 0xFFFFFF, kGrey & 0xFFFFFF);
  }
  EXPECT_EQ(differences(screen, &window), 0);
  window.close();
}

TEST_F(FontToolsScreenTest, ImportWindowAndItsOptionsShowAsTheyRenderThemselves) {
  makeFont("Imp", 2, 12, 16);
  ASSERT_TRUE(fontdb::loadFont("Imp"));
  fontdb::fontEditorWindows().CurrentCharPosition = 65 - 32768;
  frmCharImp window;
  ASSERT_TRUE(window.loaded());
  window.cmdExit->setFocus();
  const QImage screen =
      shownAndGrabbed(window, QStringLiteral("^Importing Characters To : Imp$"), QStringLiteral("frmCharImp"));
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(differences(screen, &window), 0);
  // The sampled 'A' shows as yellow dots on black in the dot preview.
  const QPoint dots = window.pctChar->mapToGlobal(QPoint(0, 0));
  int yellow = 0;
  for (int i = 0; i < 12; ++i)
    for (int r = 0; r < 16; ++r)
      if ((screen.pixel(dots.x() + 10 * i + 5, dots.y() + 10 * r + 5) & 0xFFFFFF) == (kYellow & 0xFFFFFF)) ++yellow;
  int set = 0;
  for (uint32_t c : window.SampleColumns()) set += std::popcount(c);
  EXPECT_GT(set, 10);
  EXPECT_EQ(yellow, set);
  // Every labelled control keeps a caption.
  for (QPushButton* b : {window.cmdSave, window.cmdExit, window.cmdChangeFont}) EXPECT_FALSE(b->text().isEmpty());

  frmCharOptions options(false, &window);
  options.cmdOK->setFocus();
  const QImage second = shownAndGrabbed(options, QStringLiteral("^Import Options$"), QStringLiteral("frmCharOptions"));
  ASSERT_FALSE(second.isNull());
  EXPECT_EQ(differences(second, &options), 0);
  const QRect area(options.mapToGlobal(QPoint(0, 0)), options.size());
  EXPECT_LE(std::abs(area.center().x() - second.width() / 2), 20);
  options.cmdCancel->click();
  window.cmdExit->click();
}

}  // namespace
