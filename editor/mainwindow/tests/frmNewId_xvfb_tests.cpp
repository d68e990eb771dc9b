// The new-destination dialog shown for real on a virtual X server over the
// demo project's four signs, checked on a screenshot taken from the server:
// the sign frames stacked where the layout puts them, each showing the
// boxes of its field style with the dropped texts, and the code boxes.
#include "frmNewId.h"

#include "destlists.h"
#include "lists_fixture.h"
#include "routemodel.h"
#include "newid_screen.h"
#include "signconfig.h"
#include "xserver.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// The demo opened through File > Load's own code, the route left as New
// leaves it before it opens the dialog.
class NewIdOnScreen : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    openDemo();
    boxes_.clear();
    auto& s = core::state();
    s.MaxPages = 16;
    core::ResetRouteData();
    core::routeModel().DriverPages(1) = QString(32, u' ');
    s.CurrentId.clear();
  }
};

using screenchecks::shareOf;

TEST_F(NewIdOnScreen, FourSignFramesWithTheirStylesBoxesAndTheCodeBoxes) {
  const auto& signs = project::SignConfigs();
  ASSERT_EQ(signs(0).Width, 112);
  ASSERT_EQ(signs(3).Width, 96);
  ASSERT_LE(signs(4).Width, 1);
  bool checked = false;
  // Should a check stop short, the dialog still closes.
  QTimer::singleShot(30000, [] {
    if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
  });
  // The dialog runs modally through the New command's entry point; the
  // checks run inside its loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<frmNewId*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmNewId*>(w); d != nullptr && d->isVisible()) dialog = d;
    }
    ASSERT_NE(dialog, nullptr);
    auto px = [&](int twips) { return destlists::twipsToPixels(twips, dialog->logicalDpiX()); };
    dialog->txtMsgId->setText(QStringLiteral("42"));
    frmNewId::SignControls& front = dialog->signs[0];
    front.txtField[1]->setText(QStringLiteral("5"));
    front.txtField[2]->setText(QStringLiteral("BAHNHOF"));
    front.txtField[4]->setText(QStringLiteral("MARKT"));
    dialog->cmdDrop->click();
    testsupport::settle(300);
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    ASSERT_FALSE(screen.isNull());
    const QString png = testsupport::saveArtefact(screen, QStringLiteral("new-destination-dialog"));
    SCOPED_TRACE(png.toStdString());
    EXPECT_TRUE(screen.rect().contains(dialog->frameGeometry()));
    const QPoint origin = dialog->mapToGlobal(QPoint(0, 0));

    // The boxes each frame's first field style shows: two lines with the
    // route number left on the 16- and 12-row signs, one line on the
    // narrow sign, route number and one line on the 8-row sign.
    screenchecks::checkSignFrames(screen, *dialog, {{1, 2, 4}, {1, 2, 4}, {3}, {1, 3}});
    // The narrow sign's frame has no box above its one line nor a route
    // number box: the dialog's face shows there.
    const QPoint narrow = origin + QPoint(px(100), px(1920 + 1050 * 2));
    const QRect upper(narrow + QPoint(px(1920) + 3, px(180) + 3), QSize(px(2775) - 6, px(240) - 6));
    EXPECT_LT(shareOf(screen, upper, qRgb(255, 255, 255)), 0.1);
    const QRect routeLeft(narrow + QPoint(px(1320) + 3, px(420) + 3), QSize(px(600) - 6, px(405) - 6));
    EXPECT_LT(shareOf(screen, routeLeft, qRgb(255, 255, 255)), 0.1);

    // The code boxes: the destination code and the driver's message.
    screenchecks::checkTextBox(screen, *dialog, *dialog->txtMsgId, QRect(1000, 1440, 1595, 510), 0.5);
    screenchecks::checkTextBox(screen, *dialog, *dialog->txtDrivers, QRect(2520, 1440, 3460, 510), 0.5);
    EXPECT_FALSE(dialog->txtRoute->isVisible());
    checked = true;
    dialog->cmdCancel->click();
  });
  IDENTIFY::showNewId(nullptr);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(bool(core::state().DialogCancelled));
  EXPECT_FALSE(bool(core::state().NewDestinationPending));
}

// The operator mode: a click into the front sign's first text box makes
// the box and its frame tall, over the frame below it.
TEST_F(NewIdOnScreen, TheOperatorsTextBoxGrowsOverTheFrameBelowOnAClick) {
  core::state().OskaMode = basic::True;
  bool checked = false;
  QTimer::singleShot(30000, [] {
    if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
  });
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<frmNewId*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto px = [&](int twips) { return destlists::twipsToPixels(twips, dialog->logicalDpiX()); };
    int n = 2;
    while (n <= 4 && !dialog->signs[0].txtField[size_t(n)]->isVisible()) ++n;
    ASSERT_LE(n, 4);
    QLineEdit* line = dialog->signs[0].txtField[size_t(n)];
    const int tall = n == 3 ? 2445 : 2700;
    line->setFocus();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), line->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(line, &release);
    testsupport::settle(300);
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    ASSERT_FALSE(screen.isNull());
    const QString png = testsupport::saveArtefact(screen, QStringLiteral("oska-new-destination-grown-box"));
    SCOPED_TRACE(png.toStdString());
    EXPECT_EQ(dialog->signs[0].frSign->height(), px(3000));
    // Below where the frame normally ends, down over the next frame's
    // boxes, the tall box's white face shows.
    const QPoint box = line->mapToGlobal(QPoint(0, 0));
    const QRect below(box + QPoint(3, px(1050)), QSize(line->width() - 6, px(tall - 1050) - 6));
    EXPECT_EQ(line->height(), px(tall));
    EXPECT_GT(shareOf(screen, below, qRgb(255, 255, 255)), 0.9);
    checked = true;
    dialog->cmdCancel->click();
  });
  IDENTIFY::showNewId(nullptr);
  core::state().OskaMode = basic::False;
  EXPECT_TRUE(checked);
}

}  // namespace
