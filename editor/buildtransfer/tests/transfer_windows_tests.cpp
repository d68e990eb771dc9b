// The transfer window and the progress dialog offscreen over a scripted
// library: the port list, the auto-start watch and its dialog, Open File,
// and Cancel while the dialog waits on the library.
#include "dlgTransfer.h"
#include "frmSimple.h"
#include "transfer.h"
#include "transfer_fake.h"

#include "language.h"
#include "test_support.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

using transfertest::ScriptedLink;

// Windows here talk to a link in memory. TransferMode is global and some tests set it to 0, so
// SetUp puts it back to 1 each time.
class TransferWindow : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    transfer::TransferMode() = 1;
    link.ports = {3, 2049};
    link.inputs = {QStringLiteral("/data/UTAK.BIN")};
  }
  // The window shown and its opening run; the dialog is the test's.
  void show(frmSimple& w) {
    // Stands in for the progress dialog: it records whether the auto-start asked for it and
    // returns at once. It is set before the window is shown so that no real dialog can open.
    w.runDialog = [this](bool fromAutoStart) { dialogRuns.push_back(fromAutoStart); };
    w.show();
    QCoreApplication::processEvents();
  }
  QString selectedPort(const frmSimple& w) const { return w.lstPorts->currentText(); }

  ScriptedLink link;
  std::vector<bool> dialogRuns;
};

TEST_F(TransferWindow, TheConfiguredPortIsSelectedOpenedAndWatched) {
  // Port 5 is not in the list of 3 and 2049, so nothing is selected, opened or watched, yet
  // TRANSFER stays enabled. With a base station at 2049, that port is taken although the ini says
  // 3, and TRANSFER is disabled.
  struct Case {
    const char* ini;
    int16_t station;
    const char* selected;  // "" none
    bool open, transferEnabled;
  } cases[] = {
      {"[setup]\r\nuploadport=3\r\n", 0, "COM3", true, true},
      {"[setup]\r\nuploadport=5\r\n", 0, "", false, true},
      {"[setup]\r\nuploadport=3\r\n", 2049, "COM2049", true, false},  // the base station wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    writeTibroIni(c.ini);
    // A fresh link drops the call log and the open flag of the previous case, and with them the
    // ports and input from SetUp, which are filled in again.
    link = ScriptedLink{};
    link.ports = {3, 2049};
    link.inputs = {QStringLiteral("/data/UTAK.BIN")};
    link.station = c.station;
    frmSimple w(link);
    show(w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kelvarin"));
    EXPECT_EQ(w.lstPorts->count(), 2);
    EXPECT_EQ(selectedPort(w), QString::fromLatin1(c.selected));
    EXPECT_EQ(link.open, c.open);
    EXPECT_EQ(w.tmrAutoStartComms.isActive(), c.open);
    EXPECT_EQ(w.cmdStart->isEnabled(), c.transferEnabled);
    // In this mode the box shows Utak.bin for /data/UTAK.BIN; firmware mode keeps the file name's
    // own case.
    EXPECT_EQ(w.txtFile->text(), QStringLiteral("Utak.bin"));
    w.done(QDialog::Rejected);
    EXPECT_FALSE(link.open);
    EXPECT_FALSE(w.tmrAutoStartComms.isActive());
  }
}

TEST_F(TransferWindow, ChoosingTheBaseStationReopensThereAndDisablesTransfer) {
  writeTibroIni("[setup]\r\nuploadport=3\r\n");
  frmSimple w(link);
  show(w);
  ASSERT_TRUE(w.cmdStart->isEnabled());
  w.lstPorts->setCurrentIndex(1);
  // Changing the index from code does not emit activated, which Qt keeps for a user's choice, so
  // the test emits it.
  emit w.lstPorts->activated(1);
  EXPECT_EQ(link.selected, 2049);
  EXPECT_FALSE(w.cmdStart->isEnabled());
  EXPECT_TRUE(link.open);
  // One open when the window came up and one for the new port, with a single close between them.
  EXPECT_EQ(link.count("open"), 2);
  EXPECT_EQ(link.count("close"), 1);
  w.done(QDialog::Rejected);
}

TEST_F(TransferWindow, AfterAnAnnouncedTransferThePortReopensExceptOnRadioLinks) {
  struct Case {
    int32_t type;
    bool reopened;
  } cases[] = {{ptNormal, true}, {ptUSB, true}, {ptSiemens, false}, {ptHoeftWessel, false}};
  writeTibroIni("[setup]\r\nuploadport=3\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    link = ScriptedLink{};
    link.ports = {3, 2049};
    link.inputs = {QStringLiteral("/data/UTAK.BIN")};
    link.portType = c.type;
    dialogRuns.clear();
    frmSimple w(link);
    show(w);
    ASSERT_TRUE(link.open);
    // Scripted only after the window is up. The event loop does not run again in this case, so the
    // timer cannot fire and each tick below takes exactly one state.
    link.script = {ssReady, ssDetect};
    w.autoStartTick();  // ssReady: acknowledged, nothing more
    EXPECT_TRUE(dialogRuns.empty());
    const int acksBefore = link.count("ack");
    w.autoStartTick();  // ssDetect: the dialog, from the auto-start
    ASSERT_EQ(dialogRuns, std::vector<bool>{true});
    // The window leaves the announcement to the dialog to acknowledge.
    EXPECT_EQ(link.count("ack"), acksBefore + (c.reopened ? 1 : 0));
    EXPECT_EQ(link.open, c.reopened);
    EXPECT_EQ(w.tmrAutoStartComms.isActive(), c.reopened);
    EXPECT_EQ(link.count("open"), c.reopened ? 2 : 1);
    w.done(QDialog::Rejected);
  }
}

TEST_F(TransferWindow, TransferClosesThePortForTheDialogAndListensAgainAfter) {
  writeTibroIni("[setup]\r\nuploadport=3\r\n");
  frmSimple w(link);
  // Starts as true so that a dialog that never runs fails the check too.
  bool openDuringDialog = true;
  w.runDialog = [&](bool fromAutoStart) {
    EXPECT_FALSE(fromAutoStart);
    openDuringDialog = link.open || w.tmrAutoStartComms.isActive();
  };
  w.show();
  QCoreApplication::processEvents();
  QTest::mouseClick(w.cmdStart, Qt::LeftButton);
  EXPECT_FALSE(openDuringDialog);
  EXPECT_TRUE(link.open);
  EXPECT_TRUE(w.tmrAutoStartComms.isActive());
  w.done(QDialog::Rejected);
}

TEST_F(TransferWindow, FirmwareModeLoadsTheLastFirmwareAndCancellingOpenFileChangesNothing) {
  writeTibroIni("[setup]\r\nuploadport=3\r\nLastFirmwarePath=/fw/UTAK312.BIN\r\n");
  transfer::TransferMode() = 0;
  // With no input loaded, the window has to fall back on LastFirmwarePath from the ini.
  link.inputs.clear();
  frmSimple w(link);
  show(w);
  EXPECT_EQ(link.inputs, std::vector<QString>{QStringLiteral("/fw/UTAK312.BIN")});
  EXPECT_EQ(w.txtFile->text(), QStringLiteral("UTAK312.BIN"));
  EXPECT_TRUE(link.open);

  std::vector<ui::FileDialogRequest> asked;
  // An empty optional is the user cancelling the file dialog.
  ui::setFileDialogAnswerer([&](const ui::FileDialogRequest& r) -> std::optional<QString> {
    asked.push_back(r);
    return std::nullopt;
  });
  // Counted beforehand, since only clears made by Open File matter here.
  const int clears = link.count("clearInputs");
  w.cmdOpen_Click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, QStringLiteral("Load Firmware"));
  EXPECT_EQ(link.count("clearInputs"), clears);
  EXPECT_EQ(link.inputs.size(), 1u);
  // The key still stands where the test wrote it: 9 characters for [setup] and its line end, plus
  // 14 for the uploadport line, make 23.
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini").find("LastFirmwarePath=/fw/UTAK312.BIN"), 23u);

  // A chosen wrap list goes to the library as one, and is remembered.
  ui::setFileDialogAnswerer([](const ui::FileDialogRequest&) -> std::optional<QString> {
    return QStringLiteral("/fw/new.WSP");
  });
  w.cmdOpen_Click();
  // The answerer outlives the test unless it is reset.
  ui::setFileDialogAnswerer({});
  EXPECT_EQ(link.count("loadWrapSpecFile /fw/new.WSP"), 1);
  EXPECT_EQ(w.txtFile->text(), QStringLiteral("new.WSP"));
  EXPECT_NE(readFile(settingsPath() / "tibro.ini").find("LastFirmwarePath=/fw/new.WSP"), std::string::npos);
  w.done(QDialog::Rejected);
}

TEST_F(TransferWindow, TheFileBoxPassesTheFocusOnAndADoubleClickOpensAFile) {
  writeTibroIni("[setup]\r\nuploadport=3\r\n");
  frmSimple w(link);
  show(w);
  // A widget gets the keyboard focus only in an active window, so this comes before setFocus.
  w.activateWindow();
  w.txtFile->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.txtFile->hasFocus());
  EXPECT_TRUE(w.cmdOpen->hasFocus());
  std::vector<ui::FileDialogRequest> asked;
  ui::setFileDialogAnswerer([&](const ui::FileDialogRequest& r) -> std::optional<QString> {
    asked.push_back(r);
    return std::nullopt;
  });
  QTest::mouseDClick(w.txtFile, Qt::LeftButton);
  // Must go before `asked` leaves scope, because the answerer holds a reference to it.
  ui::setFileDialogAnswerer({});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, QStringLiteral("Select the file to transfer"));
  EXPECT_EQ(asked[0].fileName, QStringLiteral("utak.bin"));
  w.done(QDialog::Rejected);
}

TEST_F(TransferWindow, WithoutAFileOnlyTheFirstInputStaysAndNoPortOpens) {
  writeTibroIni("[setup]\r\nuploadport=3\r\n");
  transfer::TransferMode() = 0;
  // Of three inputs the window keeps A.BIN and removes the other two.
  link.inputs = {QStringLiteral("/fw/A.BIN"), QStringLiteral("/fw/B.BIN"), QStringLiteral("/fw/C.BIN")};
  {
    // The inner scope destroys this window before a second one is built on the same link.
    frmSimple w(link);
    show(w);
    EXPECT_EQ(link.inputs, std::vector<QString>{QStringLiteral("/fw/A.BIN")});
    EXPECT_EQ(w.txtFile->text(), QStringLiteral("A.BIN"));
    w.done(QDialog::Rejected);
  }
  // Neither an input nor a LastFirmwarePath is left to load, so the file box stays empty and the
  // port closed.
  link.inputs.clear();
  frmSimple w(link);
  show(w);
  EXPECT_TRUE(w.txtFile->text().isEmpty());
  EXPECT_FALSE(link.open);
  w.done(QDialog::Rejected);
}

TEST_F(TransferWindow, CancelWhileTheDialogWaitsOnTheLibraryReturnsWithinASecond) {
  link.open = false;
  link.script = {ssDetect, ssReady, ssSendStart, ssSending};
  // Only a wait that finds no event blocks. The four scripted states pass without delay, and the
  // waits after ssSending take 500 ms each.
  link.waitBlocksMs = 500;  // each run of the comms timer waits this long
  dlgTransfer d(link);
  QElapsedTimer clock;
  // Stays -1 if the click never happens, which the check after exec catches.
  qint64 clickedAt = -1;
  QTimer::singleShot(700, &d, [&] {
    clickedAt = clock.elapsed();
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
  });
  clock.start();
  d.exec();
  ASSERT_GE(clickedAt, 0);
  // Measured from the click itself. The limit leaves room for one 500 ms wait still to finish, but
  // not for two in a row.
  EXPECT_LT(clock.elapsed() - clickedAt, 1000);
  EXPECT_EQ(link.count("transfer"), 1);
  EXPECT_LT(link.first("abort"), link.first("close"));
  EXPECT_FALSE(link.open);
}

}  // namespace
