// Transfers of a demo copy's controller database, built by the real
// generator, through the real library to kvsim's controller on a
// pseudo-terminal: the controller announcing itself, TRANSFER from the
// editor's side, and the radio transfer file.
#include "dlgTransfer.h"
#include "frmSimple.h"
#include "transfer.h"

#include "controller.h"
#include "kelvarin.h"
#include "language.h"
#include "settings.h"
#include "shell.h"
#include "test_support.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Runs the external gzip over bytes in memory. Closing the write channel gives gzip its end of
// input; without it the process would wait for more. A gzip that does not start or takes over ten
// seconds yields an empty string, which cannot match the image, as SetUp insists that one is not
// empty.
std::string gunzip(const std::vector<uint8_t>& bytes) {
  QProcess gzip;
  gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc")});
  gzip.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  gzip.closeWriteChannel();
  if (!gzip.waitForFinished(10000)) return {};
  return gzip.readAllStandardOutput().toStdString();
}

class KvsimTransfer : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    const fs::path demo(TIBRO_DEMO_DIR);
    ASSERT_TRUE(fs::exists(demo / "demo.cor"));
    for (const auto& e : fs::directory_iterator(demo)) fs::copy(e.path(), dataPath() / e.path().filename());
    // The generator works on the copied demo files, so the copy has to come first, and utak.bin is
    // read back only after a result of 0.
    ASSERT_EQ(shell::startProcess(binFolder().toStdString() + "/Database",
                                  {"-0L", "-1L", "-hdemo.cor", dataPath().string()}, true),
              0);
    image = readFile(dataPath() / "utak.bin");
    ASSERT_FALSE(image.empty());
    core::state().ProjectCorName = QStringLiteral("demo.cor");
    ASSERT_TRUE(core::WriteCorSetting(QStringLiteral("console"), QStringLiteral("dlmessage"), QStringLiteral("BUS 7")));
    writeTibroIni("[setup]\r\nuploadport=1\r\n");

    // kvsim holds the master end and the library opens the slave by its path. Raw mode is needed
    // because a terminal otherwise echoes input, translates line ends and acts on control bytes,
    // which would damage binary data. The fixture keeps its own slave descriptor, so the master
    // sees no hangup when the library closes and reopens its port.
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    // Gives the library the slave's path as port 1, the number that uploadport names in the ini
    // above.
    setenv("CORVANE_COM_PORTS", (std::string("1=") + name).c_str(), 1);
  }
  // The order matters: the controller's thread is stopped and joined before its descriptor is
  // closed, and a thread still joinable at destruction would end the whole program. The hooks are
  // cleared because the one showWindow installs refers to locals of the test.
  void TearDown() override {
    stop = true;
    if (sim.joinable()) sim.join();
    KV_Reset();
    transfer::hooks() = {};
    unsetenv("CORVANE_COM_PORTS");
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
    CoreTest::TearDown();
  }
  // Call it once per test, since assigning over a running thread terminates the program. The
  // thread works on its own copy of the script and writes the transcript, so a test must join it
  // before reading any result.
  void startController(kvsim::Script script) {
    script.timeoutMs = 60000;
    sim = std::thread([this, script] { transcript = kvsim::Controller(master, script).run(stop); });
  }
  // The window as Transfer File shows it; `dialog` runs the progress dialog
  // until its transfer has ended, keeps what it showed and closes it.
  struct Seen {
    // listensAgain means that the port was open and the auto-start timer running after the dialog
    // had gone.
    bool ran = false, autoStarted = false, listensAgain = false;
    QString device, fileInfo, status, caption;
  };
  // Only installs the hook; the window appears when the menu handler calls it. So `seen` is held
  // by reference and must outlive that call, while `start` is copied because a temporary argument
  // would be gone by then.
  void showWindow(Seen& seen, const std::function<void(frmSimple&)>& start = {}) {
    transfer::hooks().showTransferWindow = [&, start] {
      frmSimple w(transfer::kelvarinLink());
      w.runDialog = [&](bool fromAutoStart) {
        // An announcing controller is already running by now. For TRANSFER it starts here, with
        // the dialog about to open.
        if (!fromAutoStart) startController(script);
        dlgTransfer d(transfer::kelvarinLink(), &w);
        if (fromAutoStart) d.FromAutoStart();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &d, [&] {
          if (!d.logic().finished() || d.tmrComms.isActive()) return;
          // Copied before the click, as the dialog is destroyed once exec returns.
          seen.device = d.txtDevice->text();
          seen.fileInfo = d.txtFileInfo->text();
          seen.status = d.txtStatus->text();
          seen.caption = d.cmdCancel->text();
          d.cmdCancel->click();
        });
        poll.start(20);
        d.exec();
        seen.ran = true;
        seen.autoStarted = fromAutoStart;
      };
      // Once the dialog is gone the window listens again; it is closed a
      // little later, when the library's listening thread has started up.
      QTimer watch;
      int listeningFor = 0;
      // Does nothing until the dialog has run. Then the first tick that finds the window not
      // listening closes it, and so does the tenth that finds it listening, about 500 ms at 50 ms
      // a tick.
      QObject::connect(&watch, &QTimer::timeout, &w, [&] {
        if (!seen.ran) return;
        seen.listensAgain = KV_IsPortOpen() == 1 && w.tmrAutoStartComms.isActive();
        if (!seen.listensAgain || ++listeningFor == 10) w.done(QDialog::Accepted);
      });
      watch.start(50);
      // A window whose dialog never ran ends here, so the test fails on seen.ran instead of
      // hanging.
      QTimer::singleShot(60000, &w, [&] { w.done(QDialog::Rejected); });
      if (start) QTimer::singleShot(300, &w, [&] { start(w); });
      w.exec();
    };
  }

  std::string image;
  kvsim::Script script;
  int master = -1, slave = -1;
  std::atomic<bool> stop{false};
  std::thread sim;
  kvsim::Transcript transcript;
};

TEST_F(KvsimTransfer, AControllerThatAnnouncesItselfGetsTheDatabaseAndTheWindowListensAgain) {
  Seen seen;
  showWindow(seen);
  startController(script);
  transfer::mnuFileTransfer_Click();
  sim.join();

  ASSERT_TRUE(transcript.ok) << transcript.error;
  ASSERT_TRUE(transcript.wrappedValid) << transcript.wrappedWhy;
  EXPECT_FALSE(transcript.wrapped.container);
  // The image went in its gzip wrapping, as the controller had room for it.
  EXPECT_EQ(transcript.wrapped.record.type, ftGzip);
  // Compared after unpacking, so the check does not depend on how the data was compressed.
  EXPECT_EQ(gunzip(transcript.wrapped.record.data), image);
  EXPECT_TRUE(seen.ran);
  EXPECT_TRUE(seen.autoStarted);
  EXPECT_EQ(seen.device, QStringLiteral("UTAK+ 3.12"));
  // The number shown is checked against the bytes the controller received, not the image's length,
  // because the image travelled wrapped.
  EXPECT_TRUE(seen.fileInfo.startsWith(QString::number(transcript.data.size()) + QStringLiteral(" ("))) << seen.fileInfo.toStdString();
  EXPECT_EQ(seen.status, QStringLiteral("Transfer complete"));
  EXPECT_EQ(seen.caption, QStringLiteral("Close"));
  EXPECT_TRUE(seen.listensAgain);
  EXPECT_EQ(KV_IsPortOpen(), 0);  // closed with the window
  for (const auto& b : boxes_) ADD_FAILURE() << b.title.toStdString() << ": " << b.text.toStdString();
}

TEST_F(KvsimTransfer, TransferPushesTheImageAndShowsTheChecksum) {
  // A controller that only listens: TRANSFER pushes the bare image as soon
  // as the port is ready, and the sum to compare comes up in a box.
  script.receiveOnly = true;
  Seen seen;
  showWindow(seen, [](frmSimple& w) { w.cmdStart->click(); });
  transfer::mnuFileTransfer_Click();
  // The controller starts only when the dialog runs. Had it not run, there would be no thread, and
  // joining would throw.
  if (sim.joinable()) sim.join();

  ASSERT_TRUE(transcript.ok) << transcript.error;
  EXPECT_EQ(std::string(transcript.data.begin(), transcript.data.end()), image);
  EXPECT_TRUE(seen.ran);
  EXPECT_FALSE(seen.autoStarted);
  ASSERT_EQ(boxes_.size(), 1u);
  // The sum is shown in upper-case hexadecimal without a prefix, so 0x1a2b3c would read 1A2B3C.
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Checksum"));
  EXPECT_EQ(boxes_[0].text, QStringLiteral("The controller reports the checksum: ") +
                                QString::number(transcript.byteSum, 16).toUpper());
  EXPECT_EQ(seen.status, QStringLiteral("Transfer complete"));
  EXPECT_EQ(seen.caption, QStringLiteral("Close"));
  EXPECT_TRUE(seen.listensAgain);
}

TEST_F(KvsimTransfer, TheRadioTransferFileIsTheLibrarysOutputOfTheInputs) {
  QString out;
  transfer::fileTransfer(out, basic::True);
  ASSERT_TRUE(boxes_.empty()) << boxes_.front().text.toStdString();
  const std::string written = readFile(dataPath() / "UTAK.WZF");
  ASSERT_FALSE(written.empty());

  // Clears what fileTransfer left in the library, so the expected output comes from the arguments
  // below alone.
  KV_Reset();
  const std::string wsp = (dataPath() / "utak.wsp").string();
  // BUS 7 is the text SetUp stored as dlmessage, so the two must change together. The count of 7
  // passed below includes the program name.
  const char* argv[] = {"KVgui", "-c", "BUS 7", "-u", "tibro", "-w", wsp.c_str()};
  ASSERT_EQ(KV_ProcessCmdLineArgs(7, argv), KV_NOERROR) << KV_GetLastErrorMessage();
  const std::string expected = (tempPath() / "expected.wzf").string();
  ASSERT_EQ(KV_SaveOutput(expected.c_str()), KV_NOERROR) << KV_GetLastErrorMessage();
  EXPECT_EQ(written, readFile(expected));
}

}  // namespace
