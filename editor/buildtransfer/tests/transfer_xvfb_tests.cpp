// The transfer window and the progress dialog shown for real on a virtual X
// server and checked on a screenshot taken from the server: inside the
// screen, every control inside its window and drawn, captions where the
// window puts them.
#include "dlgTransfer.h"
#include "frmSimple.h"
#include "transfer.h"
#include "transfer_fake.h"

#include "language.h"
#include "screen_checks.h"
#include "test_support.h"
#include "xserver.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <cstdio>

namespace {

using transfertest::ScriptedLink;

class TransferOnScreen : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    link.ports = {3, 2049};
    link.inputs = {QStringLiteral("/data/UTAK.BIN")};
  }
  static QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }
  // The screen once it is still, kept as test-artefacts/<name>.png.
  static QImage grab(const QString& name) {
    testsupport::settle(300);
    const QImage screen = testsupport::virtualScreen().grabWhenStill();
    if (!screen.isNull()) std::printf("screenshot: %s\n", qPrintable(testsupport::saveArtefact(screen, name)));
    return screen;
  }
  void checkInsideAndDrawn(const QImage& screen, const QWidget& window, std::initializer_list<const QWidget*> controls) {
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(window.frameGeometry()));
    const QRect inside = onScreen(&window);
    for (const QWidget* c : controls) {
      SCOPED_TRACE(c->objectName().toStdString());
      EXPECT_TRUE(c->isVisible());
      EXPECT_TRUE(inside.contains(onScreen(c)));
      EXPECT_GT(screenchecks::darkPixels(screen, onScreen(c)), 15) << "nothing drawn";
    }
  }
  ScriptedLink link;
};

TEST_F(TransferOnScreen, TheTransferWindowShowsFilePortsAndButtons) {
  writeTibroIni("[setup]\r\nuploadport=3\r\n");
  transfer::TransferMode() = 1;
  frmSimple w(link);
  w.runDialog = [](bool) {};
  w.show();
  ASSERT_TRUE(testsupport::waitForWindow("^Kelvarin$", std::chrono::seconds(10)));
  const QImage screen = grab(QStringLiteral("transfer-window"));
  ASSERT_FALSE(screen.isNull());

  checkInsideAndDrawn(screen, w, {w.cmdOpen, w.txtFile, w.lblInfo, w.lstPorts, w.cmdStart, w.cmdClose});
  const QPoint offCentre = w.frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 2);
  EXPECT_EQ(w.cmdOpen->text(), QStringLiteral("&File"));
  EXPECT_EQ(w.lblInfo->text(), QStringLiteral("Upload Port"));
  EXPECT_EQ(w.cmdStart->text(), QStringLiteral("&Transfer File"));
  EXPECT_EQ(w.cmdClose->text(), QStringLiteral("Close"));
  EXPECT_EQ(w.txtFile->text(), QStringLiteral("Utak.bin"));
  EXPECT_EQ(w.lstPorts->currentText(), QStringLiteral("COM3"));
  // The file left of its box, the list under its label, the buttons below.
  EXPECT_LT(onScreen(w.cmdOpen).right(), onScreen(w.txtFile).left());
  EXPECT_LT(onScreen(w.lblInfo).bottom(), onScreen(w.lstPorts).top());
  EXPECT_LT(onScreen(w.lstPorts).bottom(), onScreen(w.cmdStart).top());
  EXPECT_LT(onScreen(w.cmdStart).right(), onScreen(w.cmdClose).left());
  w.done(QDialog::Rejected);
}

TEST_F(TransferOnScreen, TheProgressDialogShowsDeviceFileStatusAndSend) {
  // An extended controller on a dialog the user opened: SEND is offered.
  link.script = {ssDetect, ssDetails, ssReadyExtended};
  link.percent = 0;
  dlgTransfer d(link);
  d.show();
  ASSERT_TRUE(testsupport::waitForWindow("^Transfer$", std::chrono::seconds(10)));
  for (int i = 0; i < 100 && !d.cmdSend->isVisible(); ++i) testsupport::settle(20);
  ASSERT_TRUE(d.cmdSend->isVisible());
  d.progress->setValue(40);  // a bar with some length to see
  const QImage screen = grab(QStringLiteral("transfer-progress"));
  ASSERT_FALSE(screen.isNull());

  checkInsideAndDrawn(screen, d, {d.lblDevice, d.txtDevice, d.lblFileInfo, d.txtFileInfo, d.lblStatus, d.txtStatus,
                                  d.progress, d.cmdSend, d.cmdCancel});
  EXPECT_EQ(d.txtDevice->text(), QStringLiteral("UTAK+ 3.12"));
  EXPECT_EQ(d.txtFileInfo->text(), QStringLiteral("2018 (e)"));
  EXPECT_EQ(d.cmdCancel->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(d.cmdSend->text(), QStringLiteral("SEND"));
  // Labels left of their boxes, the bar under the boxes, the buttons under it.
  EXPECT_LT(onScreen(d.lblDevice).right(), onScreen(d.txtDevice).left());
  EXPECT_LT(onScreen(d.txtStatus).bottom(), onScreen(d.progress).top());
  EXPECT_LT(onScreen(d.progress).bottom(), onScreen(d.cmdCancel).top());
  d.cmdCancel->click();
}

}  // namespace
