// The build options, calendar and blank pages windows shown for real on a
// virtual X server and checked on screenshots taken from the server: each
// window inside the screen, every control inside its window and drawn.
#include "frmBlankPages.h"
#include "frmCalender.h"
#include "frmSaveFile.h"

#include "dbbuild.h"
#include "language.h"
#include "test_support.h"
#include "xserver.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

class BuildWindowsOnScreen : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    dbbuild::buildState() = dbbuild::BuildState{};
  }
  void TearDown() override {
    dbbuild::buildState() = dbbuild::BuildState{};
    CoreTest::TearDown();
  }

  // Shows the window, grabs the screen and checks the window and each control.
  void check(QWidget& w, const char* title, const char* artefact, const std::vector<const QWidget*>& controls) {
    w.show();
    ASSERT_TRUE(testsupport::waitForWindow(QStringLiteral("^%1$").arg(QLatin1String(title)), std::chrono::seconds(10)));
    testsupport::settle(300);
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    ASSERT_FALSE(screen.isNull());
    SCOPED_TRACE(testsupport::saveArtefact(screen, QLatin1String(artefact)).toStdString());
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(w.frameGeometry()));
    const QRect window = onScreen(&w);
    for (const QWidget* c : controls) {
      SCOPED_TRACE(c->objectName().toStdString());
      const QRect r = onScreen(c);
      EXPECT_TRUE(window.contains(r));
      EXPECT_GT(drawnPixels(screen, r), 15);
    }
  }

  // Pixels clearly darker than the window's face: text and frames, also
  // the grey of a disabled control.
  static int drawnPixels(const QImage& image, const QRect& area) {
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (qGray(image.pixel(x, y)) < 200) ++drawn;
    return drawn;
  }
  static QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }
};

TEST_F(BuildWindowsOnScreen, OptionsWindow) {
  writeFile(dataPath() / "ADVERT.TXT", "A");
  core::state().ConsoleParams = QStringLiteral("AL=1");
  frmSaveFile w;
  w.txtDataLoaderMessage->setText(QStringLiteral("Depot 4"));
  check(w, "SAVE OUTPUT FILE", "build-options",
        {w.frmSwitch, w.optID4, w.optID10, w.frmDataLoaderMessage, w.txtDataLoaderMessage, w.frmSize, w.lblOutputSize,
         w.lblKiloByte, w.fraCompression, w.lblCompression, w.frmExtra, w.optXtraMsg[0], w.optXtraMsg[1],
         w.optXtraMsg[2], w.chkUser, w.chkTime, w.chkConfigParams, w.cmdDone, w.cmdCancel});
  // The frames on the left one below the other, the extra data and the buttons on the right.
  EXPECT_LT(onScreen(w.frmSwitch).bottom(), onScreen(w.frmDataLoaderMessage).top());
  EXPECT_LT(onScreen(w.frmSize).bottom(), onScreen(w.fraCompression).top());
  EXPECT_GT(onScreen(w.frmExtra).left(), onScreen(w.frmSwitch).right());
  EXPECT_LT(onScreen(w.frmExtra).bottom(), onScreen(w.cmdDone).top());
}

TEST_F(BuildWindowsOnScreen, Calendar) {
  frmCalender w;
  check(w, "Calender", "build-calendar", {w.MonthView1, w.DTPicker1, w.lblTime, w.cmdOk, w.cmdCancel});
  EXPECT_LT(onScreen(w.MonthView1).bottom(), onScreen(w.lblTime).top());
  EXPECT_LT(onScreen(w.lblTime).bottom(), onScreen(w.cmdOk).top());
}

TEST_F(BuildWindowsOnScreen, BlankPages) {
  dbbuild::buildState().BlankPageList = {QStringLiteral("0000000203    1    3"), QStringLiteral("I-12          0    5")};
  dbbuild::buildState().BlankPageCount = 2;
  frmBlankPages w;
  check(w, "Blank Pages", "build-blank-pages", {w.lblBlankPages, w.lstBlankPages, w.cmdDone});
  EXPECT_LT(onScreen(w.lblBlankPages).bottom(), onScreen(w.lstBlankPages).top());
  EXPECT_LT(onScreen(w.lstBlankPages).bottom(), onScreen(w.cmdDone).top());
}

}  // namespace
