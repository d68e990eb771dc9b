// The identifier dialog shown for real on a virtual X server, checked on a
// screenshot taken from the server: the code boxes where the design puts
// them, white, with their codes in them.
#include "frmIdentifier.h"

#include "destlists.h"
#include "language.h"
#include "routecodes.h"
#include "routemodel.h"
#include "screen_checks.h"
#include "test_support.h"
#include "xserver.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class IdentifierOnScreen : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    auto& s = core::state();
    s.MaxSigns = 1;
    s.LastSignIndex = 0;
    s.MaxPages = 1;
    core::ResetRouteData();
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    // The Destination list in route-code mode: both code boxes show.
    s.CurrentList = 0;
    s.IdLength = 10;
    s.RouteColumnShown = true;
    s.DestColumnLength = 4;
    core::setIdType(0);
    s.CurrentId = "00R0010042";
    core::routeModel().DriverPages(1) = "HARBOUR";
  }
  void TearDown() override {
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    CoreTest::TearDown();
  }
};

using screenchecks::darkPixels;

TEST_F(IdentifierOnScreen, CodeBoxesStandAtTheirPlacesWithTheirCodes) {
  frmIdentifier dialog{QString()};
  ASSERT_TRUE(dialog.loaded());
  dialog.open();
  testsupport::settle(300);
  const QImage screen = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(screen.isNull());
  const QString png = testsupport::saveArtefact(screen, QStringLiteral("identifier-dialog"));
  SCOPED_TRACE(png.toStdString());

  const QRect window = dialog.frameGeometry();
  EXPECT_TRUE(screen.rect().contains(window));
  screenchecks::checkTextBox(screen, dialog, *dialog.txtRoute, QRect(120, 600, 1240, 375));
  screenchecks::checkTextBox(screen, dialog, *dialog.txtMsgId, QRect(1345, 600, 1240, 375));
  screenchecks::checkTextBox(screen, dialog, *dialog.txtDrivers, QRect(2640, 600, 2895, 375));
  // The code boxes are centred: their text sits about the middle.
  const QRect msgId(dialog.txtMsgId->mapToGlobal(QPoint(0, 0)), dialog.txtMsgId->size());
  const QRect leftHalf(msgId.left() + 3, msgId.top() + 3, msgId.width() / 4, msgId.height() - 6);
  EXPECT_EQ(darkPixels(screen, leftHalf), 0) << "the code is not centred";

  // The buttons whole inside the window, their captions on the screen.
  for (const QPushButton* button : {dialog.cmdDone, dialog.cmdCancel}) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_TRUE(dialog.rect().contains(button->geometry()));
    const QRect face(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_GT(darkPixels(screen, face.adjusted(4, 4, -4, -4)), 10);
  }

  dialog.cmdCancel->click();
  EXPECT_TRUE(bool(core::state().DialogCancelled));
}

}  // namespace
