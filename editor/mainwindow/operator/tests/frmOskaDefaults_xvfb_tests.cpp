// The defaults dialog shown for real on a virtual X server (the flag set by
// the test): on a grab from the server its three sign frames stand where
// the design puts them, each with its border and its title.
#include "oska_fixture.h"

#include "frmOskaDefaults.h"
#include "screen_checks.h"
#include "uilayout.h"
#include "xserver.h"

#include <QGroupBox>

namespace {

class OskaDefaultsOnScreen : public OskaTest {};

// Pixels of `area` unlike `background`.
int unlike(const QImage& image, const QRect& area, QRgb background) {
  return int(std::lround((1.0 - screenchecks::shareOf(image, area, background)) * area.width() * area.height()));
}

TEST_F(OskaDefaultsOnScreen, TheThreeSignFramesStandWhereDesigned) {
  makeProject();
  std::string signs;
  for (const char* s : {"0", "1", "2"})
    signs += std::string("<sign sign=\"") + s + "\"><height>16</height><width>112</width><style/><type/><fields/></sign>";
  writeFile(shared("Paramètres/Parameters.xml"), "<parameters><signs>" + signs + "</signs></parameters>");
  oska::ReadOskaDefaults();
  frmOskaDefaults dialog({QStringLiteral("oska24f")});
  dialog.open();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  const QString png = testsupport::saveArtefact(screen, QStringLiteral("oska-defaults-dialog"));
  SCOPED_TRACE(png.toStdString());
  ASSERT_TRUE(screen.rect().contains(dialog.frameGeometry()));

  const QPoint origin = dialog.mapToGlobal(QPoint(0, 0));
  const QRgb background = screen.pixel(origin + consoleparams::twipsRect(&dialog, 120, 120, 0, 0).topLeft());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QRect designed = consoleparams::twipsRect(&dialog, 360, 360 + 2400 * i, 9495, 2295);
    EXPECT_EQ(dialog.fraSign(i)->geometry(), designed);
    const QRect onScreen = designed.translated(origin);
    // The left border: a line in the frame's first pixels, none just outside.
    const int middle = onScreen.top() + onScreen.height() / 3;
    const QRect border(onScreen.left(), middle, 3, onScreen.height() / 3);
    const QRect outside(onScreen.left() - 6, middle, 3, onScreen.height() / 3);
    EXPECT_GT(unlike(screen, border, background), border.height() / 2);
    EXPECT_EQ(unlike(screen, outside, background), 0);
    // The title "Afficheur ... (112 x 16)" in the frame's top strip.
    const QRect title(onScreen.left() + 4, onScreen.top(), onScreen.width() / 3, dialog.fontMetrics().height());
    EXPECT_GT(screenchecks::darkPixels(screen, title), 20);
  }
  EXPECT_EQ(dialog.fraSign(1)->title(), QStringLiteral("Afficheur Latéral (112 x 16)"));
  dialog.reject();
}

}  // namespace

// The main window with the flag set by the test: the project tree and the
// selection box are shown at their designed places, the tree with the
// project's nodes drawn in it.
#include "frmDestList.h"
#include "oskaproject.h"
#include "oskawindow.h"
#include "destlistview.h"
#include "menubar.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

TEST_F(OskaDefaultsOnScreen, TheMainWindowShowsTheProjectTreeWithTheFlag) {
  makeProject();
  std::filesystem::create_directories(projectPath() / "Centres bus" / "Nord");
  writeTibroIni("[setup]\r\nLastOskaProject=" + projectPath().string() + "\r\n");
  content::OskaProjectFolder().clear();
  frmDestList w;
  // The load's steps 22 and 23 with the flag set.
  core::state().OskaMode = basic::True;
  menus::SetLanguageCaptions();
  oska::showMode(w.projectViewUi());
  w.show();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  const QString png = testsupport::saveArtefact(screen, QStringLiteral("oska-main-window"));
  SCOPED_TRACE(png.toStdString());

  QTreeWidget* tree = oska::projectView(w.projectViewUi());
  QLineEdit* box = oska::txtSelected(w.projectViewUi());
  ASSERT_TRUE(tree->isVisible());
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(w.width(), consoleparams::twipsToPixels(&w, 9900));
  EXPECT_EQ(tree->mapTo(&w, QPoint(0, 0)).x(), consoleparams::twipsToPixels(&w, 5880));
  EXPECT_EQ(box->mapTo(&w, QPoint(0, 0)).x(), consoleparams::twipsToPixels(&w, 5880));
  EXPECT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("projet"));
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("Nord"));
  // The node texts are on the screen inside the tree.
  const QRect onScreen = QRect(tree->mapToGlobal(QPoint(0, 0)), tree->size()) & screen.rect();
  ASSERT_FALSE(onScreen.isEmpty());
  EXPECT_FALSE(w.lists()->frInfoDest()->isVisible());
  EXPECT_FALSE(w.menuBarUi()->action(menus::mnuFileLoad)->isVisible());
  EXPECT_TRUE(w.menuBarUi()->action(menus::mnuSelectProject)->isVisible());
  EXPECT_GT(screenchecks::darkPixels(screen, onScreen.adjusted(2, 2, -2, -onScreen.height() / 2)), 40);
  core::state().OskaMode = basic::False;
  oska::state() = oska::ProjectState{};
}

}  // namespace
