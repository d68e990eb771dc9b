// The three console windows shown for real on a virtual X server, over a
// project settings file holding three profiles, each checked on a
// screenshot taken from the server.
#include "frmCPConfigure.h"
#include "frmCPEdit.h"
#include "frmCPProfile.h"

#include "consoleparams.h"
#include "language.h"
#include "settings.h"
#include "test_support.h"
#include "xserver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

using namespace consoleparams;

namespace {

const char* const kProfiles = "AL=2,DN=1,IN=1,LC=1234,TU=1:RB=1,DN=0:ID=BUS7";

class ConsoleWindowsOnScreen : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    consoleState() = ConsoleState{};
    writeFile(dataPath() / "demo.cor", std::string("[proginfo]\r\nversion=3.3  \r\n[console]\r\ncpparams=") +
                                           kProfiles + "\r\n[System]\r\nModified=False\r\n");
    writeFile(dataPath() / "01.inf", "");
    core::OpenCorSettings(QStringLiteral("demo.mdb"));
  }
  void TearDown() override {
    consoleState() = ConsoleState{};
    CoreTest::TearDown();
  }

  QImage screenshot(const QString& name) {
    testsupport::settle(300);
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    if (!screen.isNull()) png_ = testsupport::saveArtefact(screen, name);
    return screen;
  }
  QString png_;
};

QRect onScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// The ink in an area: pixels far darker than a face or a box.
struct Ink {
  int pixels = 0;
  int height = 0;  // from the highest to the lowest row holding ink
};
Ink inkOf(const QImage& image, const QRect& area) {
  Ink ink;
  int top = -1;
  int bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 100) {
        ++ink.pixels;
        if (top < 0) top = y;
        bottom = y;
      }
    }
  }
  ink.height = top < 0 ? 0 : bottom - top + 1;
  return ink;
}

// The rows of an area that hold ink, counted in runs: the lines of text.
int textLines(const QImage& image, const QRect& area) {
  int lines = 0;
  bool inLine = false;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    bool ink = false;
    for (int x = area.left(); x <= area.right() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 100;
    if (ink && !inLine) ++lines;
    inLine = ink;
  }
  return lines;
}

TEST_F(ConsoleWindowsOnScreen, FilledSlotButtonsCarryTallerHeavierGlyphs) {
  frmCPProfile window;
  window.open();
  const QImage screen = screenshot(QStringLiteral("console-profile-window"));
  ASSERT_FALSE(screen.isNull());
  SCOPED_TRACE(png_.toStdString());
  EXPECT_TRUE(screen.rect().contains(window.frameGeometry()));

  // Slots 0 to 2 hold profiles; 10 to 12 are empty and show two digits.
  int filledHeight = 1000;
  int filledInk = 1 << 30;
  for (int i = 0; i < 3; ++i) {
    const Ink ink = inkOf(screen, onScreen(window.cmdProfile[size_t(i)]).adjusted(4, 4, -4, -4));
    filledHeight = std::min(filledHeight, ink.height);
    filledInk = std::min(filledInk, ink.pixels);
  }
  for (int i = 3; i < kProfileSlots; ++i) {
    SCOPED_TRACE(i);
    const Ink ink = inkOf(screen, onScreen(window.cmdProfile[size_t(i)]).adjusted(4, 4, -4, -4));
    EXPECT_GT(ink.height, 3) << "an empty slot still shows its number";
    EXPECT_GT(filledHeight, ink.height + 3);
    if (i >= 10) {
      EXPECT_GT(filledInk, ink.pixels) << "a one-digit bold number outweighs two small digits";
    }
  }
  // The buttons' captions are on the screen.
  for (const QPushButton* b : {window.cmdModify, window.cmdClear, window.cmdOK, window.cmdCancel}) {
    EXPECT_GT(inkOf(screen, onScreen(b).adjusted(4, 4, -4, -4)).pixels, 10) << b->objectName().toStdString();
  }
  window.cmdCancel->click();
}

TEST_F(ConsoleWindowsOnScreen, TheDialogShowsEightTabsInARowAndTheFirstTabsControls) {
  loadSysConfig();
  initConsoleParams();
  consoleState().CurrentProfile = core::state().ConsoleParams.section(u':', 0, 0);
  frmCPConfigure dialog;
  dialog.open();
  const QImage screen = screenshot(QStringLiteral("console-configure-dialog"));
  ASSERT_FALSE(screen.isNull());
  SCOPED_TRACE(png_.toStdString());
  EXPECT_TRUE(screen.rect().contains(dialog.frameGeometry()));

  const QTabBar* bar = dialog.tabs->tabBar();
  ASSERT_EQ(bar->count(), 8);
  const QPoint barOrigin = bar->mapToGlobal(QPoint(0, 0));
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const QRect tab = bar->tabRect(i).translated(barOrigin);
    EXPECT_TRUE(onScreen(dialog.tabs).contains(tab)) << "the tab row fits the tabs";
    if (i > 0) {
      const QRect before = bar->tabRect(i - 1).translated(barOrigin);
      EXPECT_EQ(tab.center().y(), before.center().y()) << "one row";
      EXPECT_GE(tab.left(), before.right());
    }
    EXPECT_GT(inkOf(screen, tab.adjusted(3, 3, -3, -3)).pixels, 5) << "its caption";
  }

  // The General tab: the lists and boxes with their values in them.
  const std::pair<const QWidget*, int> controls[] = {
      {dialog.cboType, 5}, {dialog.cboLanguage, 5}, {dialog.cboDriversDisplay, 2}, {dialog.txtLockCode, 10},
      {dialog.chk2LineDisplay, 10}, {dialog.chkRemote, 10}, {dialog.lblIdent, 5}, {dialog.lblLockCode, 5},
  };
  for (const auto& [w, ink] : controls) {
    SCOPED_TRACE(w->objectName().toStdString());
    const QRect place = onScreen(w);
    EXPECT_TRUE(onScreen(dialog.tabs).contains(place));
    EXPECT_GT(inkOf(screen, place.adjusted(2, 2, -2, -2)).pixels, ink);
  }
  // The lock code box is white inside, with 1234 in it; the ident box empty.
  const QRect lock = onScreen(dialog.txtLockCode).adjusted(3, 3, -3, -3);
  int white = 0;
  for (int y = lock.top(); y <= lock.bottom(); ++y)
    for (int x = lock.left(); x <= lock.right(); ++x) white += (screen.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_GT(white, lock.width() * lock.height() / 2);
  EXPECT_EQ(dialog.txtLockCode->text(), QStringLiteral("1234"));
  EXPECT_EQ(inkOf(screen, onScreen(dialog.txtIdent).adjusted(4, 4, -4, -4)).pixels, 0);
  // OK and Cancel at the right of the tabs, with their captions.
  for (const QPushButton* b : {dialog.cmdOK, dialog.cmdCancel}) {
    EXPECT_GT(onScreen(b).left(), onScreen(dialog.tabs).right());
    EXPECT_GT(inkOf(screen, onScreen(b).adjusted(4, 4, -4, -4)).pixels, 10);
  }
  dialog.cmdCancel->click();
}

TEST_F(ConsoleWindowsOnScreen, TheRawEditorShowsTheText) {
  // A text long enough to wrap.
  core::state().ConsoleParams = QString::fromLatin1(kProfiles).repeated(4);
  frmCPEdit window;
  window.open();
  const QImage screen = screenshot(QStringLiteral("console-raw-editor"));
  ASSERT_FALSE(screen.isNull());
  SCOPED_TRACE(png_.toStdString());
  EXPECT_TRUE(screen.rect().contains(window.frameGeometry()));
  const QRect text = onScreen(window.txtEdit->viewport()).adjusted(2, 2, -2, -2);
  EXPECT_GE(textLines(screen, text), 3) << "the one long line wraps";
  EXPECT_GT(inkOf(screen, text).pixels, 200);
  for (const QPushButton* b : {window.cmdOK, window.cmdCancel}) {
    EXPECT_GT(inkOf(screen, onScreen(b).adjusted(4, 4, -4, -4)).pixels, 10);
  }
  window.cmdCancel->click();
}

}  // namespace
