// The transfer's words: what the library gets, what the outside tool gets,
// and a command line that reaches the library whole.
#include "transfer.h"
#include "transferargs.h"

#include "kelvarin.h"
#include "test_support.h"

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Sets just the message, port and wrap list. The language and the switches keep the defaults of
// TransferSettings, so the tests below also pin those: "-en" and no optional word.
transfer::TransferSettings defaults() {
  transfer::TransferSettings t;
  t.dlMessage = QStringLiteral("BUS 7");
  t.port = 1;
  t.wrapList = QStringLiteral("/p/utak.wsp");
  return t;
}

TEST(TransferWords, DefaultsGiveTheLibraryItsWordsInOrder) {
  const transfer::TransferWords w = transfer::transferWords(defaults());
  // The library's words start with a program name, as an argv does. The outside tool's do not,
  // because starting a program supplies that word itself.
  EXPECT_EQ(w.library, (Words{"KVgui", "-c", "BUS 7", "-y", "1", "-u", "tibro", "-w", "/p/utak.wsp", "-en"}));
  EXPECT_EQ(w.outsideTool, (Words{"-c", "BUS 7", "-y", "1", "-u", "tibro", "-w", "/p/utak.wsp", "-en"}));
  EXPECT_FALSE(w.headerByCall);
}

// With every setting on, "-n", "-f 5" and "-o" with its file appear for the tool alone. The words
// both receive, such as "-l" and "-t p", keep the same order in the two lists.
TEST(TransferWords, SettingsAddTheirWordsAndOnlyTheToolGetsNoConfirmSpeedAndOutput) {
  transfer::TransferSettings t = defaults();
  t.noConfirm = true;
  t.polling = true;
  t.finalSpeed = QStringLiteral("5");
  t.plainFile = true;
  t.saveToFile = true;
  t.outputFile = QStringLiteral("/p/UTAK.WZF");
  const transfer::TransferWords w = transfer::transferWords(t);
  EXPECT_EQ(w.library,
            (Words{"KVgui", "-c", "BUS 7", "-l", "-y", "1", "-u", "tibro", "-t", "p", "-w", "/p/utak.wsp", "-en"}));
  EXPECT_EQ(w.outsideTool, (Words{"-c", "BUS 7", "-n", "-l", "-f", "5", "-y", "1", "-u", "tibro", "-t", "p", "-o",
                                  "/p/UTAK.WZF", "-w", "/p/utak.wsp", "-en"}));
}

TEST(TransferWords, LanguagesAndPorts) {
  struct {
    int16_t code;
    const char* word;
  } languages[] = {{49, "-de"}, {44, "-en"}, {999, "-en"}, {31, "-nl"}, {351, "-pt"}, {343, "-ca"}};
  // The language is the last word, so back() is enough. 999 has no word of its own and falls back
  // to "-en".
  for (const auto& l : languages) {
    SCOPED_TRACE(l.code);
    transfer::TransferSettings t = defaults();
    t.languageCode = l.code;
    EXPECT_EQ(transfer::transferWords(t).library.back(), l.word);
  }
  // A setting outside 1 to 256 gives port 1: 256 is kept, 257 is not. A station other than 0 wins
  // over any setting here and is not held to that limit, as 7 with 2049 gives 2049.
  struct {
    int16_t setting, station, port;
  } ports[] = {{0, 0, 1}, {257, 0, 1}, {-1, 0, 1}, {256, 0, 256}, {7, 0, 7}, {7, 2049, 2049}, {-1, 2050, 2050}};
  for (const auto& p : ports) {
    SCOPED_TRACE(p.setting);
    EXPECT_EQ(transfer::uploadPortFor(p.setting, p.station), p.port);
  }
}

// fileTransfer against the real library, saving to a file.
class TransferCommandLine : public CoreTest {
 protected:
  // The library keeps its inputs, port and modes for the whole process, so it is reset before and
  // after each test; otherwise one test's input file would be counted in the next.
  void SetUp() override {
    CoreTest::SetUp();
    writeFile(dataPath() / "UTAK.BIN", std::string(64, '\x5A'));
    writeFile(dataPath() / "demo.cor", "[console]\r\n");
    core::state().ProjectCorName = QStringLiteral("demo.cor");
    KV_Reset();
  }
  void TearDown() override {
    KV_SetErrorCallback(nullptr);  // Transfer File and Load Firmware set it
    KV_Reset();
    CoreTest::TearDown();
  }
  // fileTransfer for sending, the library seeing one (pseudo) port; the
  // hooks are cleared after.
  void transferToWindow() {
    // The port map has to be in the environment before the reset, so that the library starts over
    // with it in place.
    setenv("CORVANE_COM_PORTS", "1=/dev/null", 1);
    KV_Reset();
    QString out;
    // False sends and so leads to the window; the tests that pass True save to a file.
    transfer::fileTransfer(out, basic::False);
    unsetenv("CORVANE_COM_PORTS");
    // The tests' hooks capture local variables by reference, so none may stay set once the test
    // has returned.
    transfer::hooks() = {};
  }
  std::string header() const {
    // Building a std::string from a null pointer is undefined, so no header is turned into an
    // empty one.
    const char* h = KV_GetContainerHeader();
    return h ? h : "";
  }
};

TEST_F(TransferCommandLine, AMessageReachesTheLibraryWhole) {
  // Texts that suffer when words are joined into one line and split again: a quote and a closing
  // backslash, a word that looks like an option, a double blank, and no text at all.
  for (const char* message : {"a\"b\\", "-x", "two  blanks", ""}) {
    SCOPED_TRACE(message);
    writeFile(dataPath() / "demo.cor", std::string("[console]\r\ndlmessage=") + message + "\r\n");
    writeTibroIni("[setup]\r\nPlainFile=TRUE\r\n");
    QString out;
    transfer::fileTransfer(out, basic::True);
    // An empty name is filled in by fileTransfer with UTAK.WZF in the data folder, and the caller
    // gets it back through the argument.
    EXPECT_EQ(out, core::state().DataFolder + QStringLiteral("UTAK.WZF"));
    EXPECT_EQ(header(), message);
    EXPECT_EQ(KV_GetContainerFile(), -1);
    EXPECT_EQ(KV_IsTibroMode(), -1);
    EXPECT_EQ(KV_GetInputCount(), 1);
    EXPECT_EQ(KV_GetInputType(0), ftPlain);
    // The line was taken whole (this image is no database, so saving it
    // fails verification: that box is the only one).
    for (const auto& b : boxes_) EXPECT_NE(b.title, QStringLiteral("Usage")) << b.text.toStdString();
    // Cleared so that a box of one message is not blamed on the next.
    boxes_.clear();
  }
}

TEST_F(TransferCommandLine, NoConfirmAndFinalSpeedNoLongerCutTheLineShort) {
  writeTibroIni("[setup]\r\nNoConfirm=1\r\nFinalSpeed=5\r\nuploadport=7\r\nPlainFile=true\r\n");
  // A name given by the caller, unlike the empty one above.
  QString out = QString::fromStdString((tempPath() / "radio.wzf").string());
  transfer::fileTransfer(out, basic::True);
  for (const auto& b : boxes_) EXPECT_NE(b.title, QStringLiteral("Usage")) << b.text.toStdString();
  // Every word after the dropped ones still reached the library.
  EXPECT_EQ(KV_GetCommPort(), 7);
  // The port is also kept on the transfer's side, not only in the library.
  EXPECT_EQ(transfer::UploadPort(), 7);
  EXPECT_EQ(KV_IsTibroMode(), -1);
  EXPECT_EQ(KV_GetInputCount(), 1);
  EXPECT_EQ(KV_GetInputType(0), ftPlain);
}

// The project's own list must stay untouched, so the re-pointed list is a copy. The list has NUL
// bytes inside, hence its explicit length of 25: 19 for the path, 5 for the fields after it and 1
// for the line end. The literal is split because "\0" followed directly by "0" would be read as a
// single octal escape.
TEST_F(TransferCommandLine, AReadOnlyProjectLoadsTheCopyInTheTemporaryFolder) {
  writeTibroIni("[setup]\r\nPlainFile=true\r\n");
  core::state().DataReadOnly = basic::True;
  core::state().TempFolder = QString::fromStdString((tempPath() / "tmp").string()) + QLatin1Char('/');
  std::filesystem::create_directories(tempPath() / "tmp");
  // A list from another folder: only the temporary copy is re-pointed.
  writeFile(dataPath() / "utak.wsp", std::string("/elsewhere/UTAK.BIN\0" "0\0\0\0\n", 25));
  int inputs = -1;
  std::string input;
  // The library is asked while the window would be open, which is when its inputs matter.
  transfer::hooks().showTransferWindow = [&] {
    inputs = KV_GetInputCount();
    input = KV_GetInputFile(0);
  };
  transferToWindow();
  EXPECT_EQ(inputs, 1);
  // The list named /elsewhere, yet the library got the image of this project's data folder.
  EXPECT_EQ(input, (dataPath() / "UTAK.BIN").string());
  // 19 characters are the whole path up to its first NUL.
  EXPECT_EQ(readFile(dataPath() / "utak.wsp").substr(0, 19), "/elsewhere/UTAK.BIN");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(TransferCommandLine, LoadFirmwareOpensTheWindowForFirmwareOnAFreshLibrary) {
  // An input and a mode left over as if from an earlier transfer. Firmware must start with
  // neither: the hook expects mode 0 and no input file.
  ASSERT_EQ(KV_AddInputFile((dataPath() / "UTAK.BIN").c_str()), KV_NOERROR);
  transfer::TransferMode() = 1;
  int inputsSeen = -1;
  transfer::hooks().showTransferWindow = [&] {
    EXPECT_EQ(transfer::TransferMode(), 0);
    inputsSeen = KV_GetInputCount();
  };
  transfer::mnuLoadFirmware_Click();
  transfer::hooks() = {};
  EXPECT_EQ(inputsSeen, 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(TransferCommandLine, TheOutsideToolGetsItsWordsAndIsAwaited) {
  // A stand-in kvgui in the program folder: one argument a line, written
  // after a pause, so that only a transfer that waits finds the file.
  const std::filesystem::path bin = tempPath() / "bin";
  std::filesystem::create_directories(bin);
  const std::filesystem::path record = tempPath() / "kvgui-args";
  // The quoted "$@" keeps each argument whole, so a message with a blank in it fills one line of
  // the record and would fill two if it had been split.
  writeFile(bin / "kvgui", "#!/bin/sh\nsleep 0.3\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record.string() + "'\n");
  // A file just written is not executable, and the tool could not be started without this.
  std::filesystem::permissions(bin / "kvgui", std::filesystem::perms::owner_all);
  core::state().AppFolder = QString::fromStdString(bin.string());
  writeFile(dataPath() / "demo.cor", "[console]\r\ndlmessage=a \"b\r\n");
  writeTibroIni("[setup]\r\nOldKvGui=true\r\nNoConfirm=1\r\nuploadport=4\r\n");
  bool windowShown = false;
  transfer::hooks().showTransferWindow = [&] { windowShown = true; };
  transferToWindow();
  const std::string wsp = (dataPath() / "utak.wsp").string();
  // The message arrives as one word with its blank and its quote, and "-n" is there because
  // NoConfirm is set and this is the outside tool.
  EXPECT_EQ(readFile(record), "-c\na \"b\n-n\n-y\n4\n-u\ntibro\n-w\n" + wsp + "\n-en\n");
  EXPECT_FALSE(windowShown);
  EXPECT_EQ(KV_GetInputCount(), 0);  // the library was not used
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(TransferCommandLine, FailuresAreShownAndStopTheTransfer) {
  {
    SCOPED_TRACE("the library writes no output");
    writeTibroIni("[setup]\r\nPlainFile=true\r\n");
    // The folder "missing" is not created, so the library cannot write its output there. The
    // failure has to be reported with one box.
    QString out = QString::fromStdString((tempPath() / "missing" / "x.wzf").string());
    transfer::fileTransfer(out, basic::True);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("The radio transfer file could not be written: ")));
    boxes_.clear();
  }
  {
    SCOPED_TRACE("a missing image");
    std::filesystem::remove(dataPath() / "UTAK.BIN");
    // The list goes too; one left from the block above would hide whether a failed transfer writes
    // a new one, which the last check of this block rules out.
    std::filesystem::remove(dataPath() / "utak.wsp");
    bool windowShown = false;
    transfer::hooks().showTransferWindow = [&] { windowShown = true; };
    QString out;
    transfer::fileTransfer(out, basic::False);
    transfer::hooks().showTransferWindow = {};
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Tibro"));
    EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("The wrap specification file")));
    EXPECT_FALSE(windowShown);
    EXPECT_FALSE(exists(dataPath() / "utak.wsp"));
    boxes_.clear();
  }
  {
    SCOPED_TRACE("the outside tool missing");
    // The image is put back, so the only thing missing now is the tool itself: the folder named
    // below holds no kvgui.
    writeFile(dataPath() / "UTAK.BIN", "a");
    writeTibroIni("[setup]\r\nOldKvGui=True\r\n");
    core::state().AppFolder = QString::fromStdString(tempPath().string());
    QString out;
    transfer::fileTransfer(out, basic::False);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("DESTLIST.FRM/fileTransfer :  53"))) << boxes_[0].text.toStdString();
    EXPECT_TRUE(boxes_[0].text.contains(QStringLiteral("kvgui")));
  }
}

TEST_F(TransferCommandLine, TransferFileBuildsFirstAndAsksAfterAFailedBuild) {
  // The first four flags and the answer set the scene, the last three are what must follow. A
  // build runs when the project is modified or has no image. In the failed cases an older image is
  // still there, which is what "send anyway" sends.
  struct Case {
    const char* what;
    bool modified, imageThere, built, cancelled;
    ui::Result answer;
    bool buildRuns, asked, windowShown;
  } cases[] = {
      {"image current", false, true, true, false, ui::Result::Yes, false, false, true},
      {"modified: built", true, true, true, false, ui::Result::Yes, true, false, true},
      {"no image: built", false, false, true, false, ui::Result::Yes, true, false, true},
      {"options cancelled", true, true, false, true, ui::Result::Yes, true, false, false},
      {"build failed, send anyway", true, true, false, false, ui::Result::Yes, true, true, true},
      {"build failed, declined", true, true, false, false, ui::Result::No, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::state().Modified = c.modified;
    // Image and list are removed each round, so that imageThere alone decides what the transfer
    // finds and no round inherits the image built by the one before.
    std::filesystem::remove(dataPath() / "UTAK.BIN");
    std::filesystem::remove(dataPath() / "utak.wsp");
    if (c.imageThere) writeFile(dataPath() / "UTAK.BIN", "a");
    bool buildRan = false, windowShown = false;
    transfer::hooks().fileSave = [&](int16_t& saveAs) {
      EXPECT_EQ(saveAs, 0);
      buildRan = true;
      if (c.built) writeFile(dataPath() / "UTAK.BIN", "b");
      // A cancelled and a failed build both return false; only this flag tells them apart.
      // Cancelled ends the transfer without a word, failed leads to the question.
      core::state().DialogCancelled = basic::Bool16(c.cancelled);
      return c.built;
    };
    transfer::hooks().showTransferWindow = [&] {
      windowShown = true;
      // Sending a file opens the window in mode 1, where loading firmware opens it in mode 0.
      EXPECT_EQ(transfer::TransferMode(), 1);
    };
    std::vector<ui::MessageBoxRequest> asked;
    // This answerer gives every box the row's answer, and only the first box asked is examined
    // below.
    ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
      asked.push_back(r);
      return c.answer;
    });
    writeTibroIni("[setup]\r\nPlainFile=true\r\n");
    // A port is needed for the window: a pseudo one through the port map.
    setenv("CORVANE_COM_PORTS", "1=/dev/null", 1);
    transfer::mnuFileTransfer_Click();
    unsetenv("CORVANE_COM_PORTS");
    EXPECT_EQ(buildRan, c.buildRuns);
    EXPECT_EQ(windowShown, c.windowShown);
    EXPECT_EQ(!asked.empty() && asked[0].text.startsWith(QStringLiteral("The controller database could not be built.")),
              c.asked);
    // No is the default, so pressing Enter does not send the image of before the failed build.
    if (c.asked) EXPECT_EQ(asked[0].defaultButton, ui::Result::No);
  }
  transfer::hooks() = {};
}

}  // namespace
