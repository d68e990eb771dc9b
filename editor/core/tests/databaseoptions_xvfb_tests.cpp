// The configuration dialog shown for real on the virtual X server: its
// place on the screen and the red mark of a refused port, as the server
// holds the pixels.
#include "frmDatabaseOptions.h"

#include "language.h"
#include "test_support.h"
#include "xserver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using core::state;

namespace {

// The share of the pixels of `area` that have exactly `colour`.
double shareOf(const QImage& image, const QRect& area, QRgb colour) {
  int hits = 0;
  int total = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      ++total;
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++hits;
    }
  }
  return total ? double(hits) / total : 0.0;
}

// The inside of a widget on the screen, less a margin for its frame.
QRect onScreen(const QWidget* w, int margin) {
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).adjusted(margin, margin, -margin, -margin);
}

class DatabaseOptionsOnScreen : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    writeTibroIni("[setup]\r\nuploadport=2\r\ncompression_1=-c1\r\ncompression_2=-auto\r\n");
    state().CompressionMax = 2;
    state().ProjectCorName = QStringLiteral("bus.cor");
    writeFile(dataPath() / "bus.cor", "[options]\r\nCompressionValue=2\r\n");
    state().ListsLoaded = basic::True;
  }
};

TEST_F(DatabaseOptionsOnScreen, RefusedPortIsMarkedRedOnTheScreen) {
  const std::string ini = readFile(settingsPath() / "tibro.ini");
  frmDatabaseOptions dialog;
  dialog.open();
  const auto id = testsupport::waitForWindow(QStringLiteral("^") + LANGUAGE::langStrOLE("config") + QStringLiteral("$"), 5s);
  ASSERT_TRUE(id.has_value());
  testsupport::settle(300);
  const QRect window = testsupport::windowGeometry(*id);
  EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(window)) << window.x() << "," << window.y() << " "
                                                       << window.width() << "x" << window.height();

  const QImage before = testsupport::virtualScreen().grabWhenStill();
  ASSERT_FALSE(before.isNull());
  testsupport::saveArtefact(before, QStringLiteral("databaseoptions_open"));
  const QRect port = onScreen(dialog.cmbPortList->lineEdit(), 2);
  EXPECT_LT(shareOf(before, port, qRgb(255, 31, 31)), 0.05);
  // The level-2 text is locked: a grey box, not a white one.
  const QRect text = onScreen(dialog.txtCompressionString->viewport(), 2);
  EXPECT_LT(shareOf(before, text, qRgb(255, 255, 255)), 0.5);

  dialog.cmbPortList->setEditText(QStringLiteral("abc"));
  dialog.cmdOK->click();
  testsupport::settle(300);
  const QImage after = testsupport::virtualScreen().grabWhenStill();
  testsupport::saveArtefact(after, QStringLiteral("databaseoptions_refused_port"));
  ASSERT_TRUE(dialog.isVisible());
  // The text "abc" covers some of the box; the rest is the mark.
  EXPECT_GT(shareOf(after, port, qRgb(255, 31, 31)), 0.6);
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), ini);

  // A click into the combo gives it the focus: the mark goes.
  const QPoint centre = port.center();
  ASSERT_TRUE(testsupport::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *id}));
  ASSERT_TRUE(testsupport::xdotool({QStringLiteral("mousemove"), QString::number(centre.x()),
                                    QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")}));
  testsupport::settle(300);
  const QImage focused = testsupport::virtualScreen().grabWhenStill();
  testsupport::saveArtefact(focused, QStringLiteral("databaseoptions_port_focused"));
  EXPECT_TRUE(dialog.cmbPortList->hasFocus());
  EXPECT_LT(shareOf(focused, port, qRgb(255, 31, 31)), 0.05);

  // A double-click at the top level opens the text: white on the screen.
  {
    QWidget* viewport = dialog.txtCompressionString->viewport();
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &click);
  }
  testsupport::settle(300);
  const QImage opened = testsupport::virtualScreen().grabWhenStill();
  testsupport::saveArtefact(opened, QStringLiteral("databaseoptions_top_level_text"));
  EXPECT_GT(shareOf(opened, text, qRgb(255, 255, 255)), 0.5);

  dialog.reject();
}

}  // namespace
