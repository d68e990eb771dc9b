/*
 * Runs the support step and the send step of the About window against a fake window, with real
 * files in a temporary folder and message boxes answered by code. The support step asks its
 * questions, writes Support.Txt from the window's text and the sender block, packs the data folder
 * and switches the buttons; the send step mails that archive with the text the window holds by
 * then. The session carries the sender block from one step to the other, so a send test needs a
 * support step before it. Two tests call UTILS::CompressDir directly to pin what it hands back.
 */
#include "support.h"

#include "fake_xdg_email.h"
#include "frmMailDetails.h"
#include "language.h"
#include "mail.h"
#include "test_support.h"
#include "utils.h"
#include "zipread.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using core::state;
using LANGUAGE::langStrOLE;
using ::testing::ElementsAre;

namespace {

// The About window as the steps see it.
class FakeAboutWindow : public support::SupportWindow {
 public:
  QString features = QStringLiteral("Linux 6.1\r\n\r\nDataBase.exe\t3.3.0.0\r\n");
  // Empty means the step never called the setter, which differs from being set to false; the tests
  // of steps that end early rely on this.
  std::optional<bool> supportEnabled, sendEnabled;
  int asked = 0;

  QString featuresText() const override { return features; }
  // The prompt replaces the text, so a further support step writes the prompt into Support.Txt
  // unless the test sets features again.
  void askForDescription(const QString& prompt) override {
    ++asked;
    features = prompt;
  }
  void setSupportEnabled(bool enabled) override { supportEnabled = enabled; }
  void setSendEnabled(bool enabled) override { sendEnabled = enabled; }
  QWidget* window() override { return nullptr; }
};

// All three sender values are filled, so the step has no reason to open the details window. The
// text ends with a line break inside [setup], so a test can append further keys to it.
constexpr char kSender[] =
    "[setup]\r\nsupport=help@example.com\r\nsendername=Ann Smith\r\nsendercompany=Acme Buses\r\n"
    "sendertelephone=0123 456\r\n";

class SupportTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Stands for a loaded project; with False the step stops after its first question.
    state().ListsLoaded = basic::True;
  }
  void TearDown() override {
    // The hook outlives a single test and may refer to a test's local variables, so it is removed
    // here.
    mail::setSendHook({});
    CoreTest::TearDown();
  }

  std::vector<QString> boxTexts() const {
    std::vector<QString> texts;
    for (const ui::MessageBoxRequest& b : boxes_) texts.push_back(b.text);
    return texts;
  }
  // DataFolder already ends in a slash, so the name follows it directly.
  QString createdFile(const QString& name) const {
    return langStrOLE("createdfile") + state().DataFolder + name;
  }
  // An unreadable archive fails the test and gives an empty list, so callers can compare the
  // result without a check of their own.
  std::vector<std::string> archiveNames(const fs::path& archive) const {
    auto entries = zipread::readArchive(archive);
    EXPECT_TRUE(entries) << archive;
    return entries ? zipread::entryNames(*entries) : std::vector<std::string>{};
  }

  FakeAboutWindow window_;
  support::SupportSession session_;
};

TEST_F(SupportTest, APackedProjectPreparesTheWindowForTheMail) {
  writeTibroIni(kSender);
  writeFile(dataPath() / "bus.mdb", "db");
  support::cmdSupport_Click(window_, session_);
  EXPECT_THAT(boxTexts(), ElementsAre(langStrOLE("supportprompt1"), createdFile("Support.Zip"),
                                      langStrOLE("supportprompt")));
  EXPECT_EQ(boxes_[0].buttons, ui::Buttons::OkCancel);
  for (const ui::MessageBoxRequest& b : boxes_) EXPECT_EQ(b.icon, ui::Icon::Information);
  // The block has no line break at its end; the one that closes Support.Txt is added when the file
  // is written.
  EXPECT_EQ(session_.senderBlock, QStringLiteral("Ann Smith\r\nAcme Buses\r\n0123 456"));
  EXPECT_EQ(window_.sendEnabled, true);
  EXPECT_EQ(window_.supportEnabled, false);
  EXPECT_EQ(window_.asked, 1);
  EXPECT_EQ(window_.features, langStrOLE("enterdetails"));
  // Names come in byte order, capitals before small letters: 'S' is 0x53 and 'b' is 0x62. The
  // archive does not list itself.
  EXPECT_THAT(archiveNames(dataPath() / "Support.Zip"), ElementsAre("Support.Txt", "bus.mdb"));
}

TEST_F(SupportTest, WithoutAProjectNothingIsWritten) {
  writeTibroIni(kSender);
  state().ListsLoaded = basic::False;
  support::cmdSupport_Click(window_, session_);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, langStrOLE("youmust1"));
  EXPECT_EQ(boxes_[1].title, langStrOLE("nolist"));
  EXPECT_EQ(boxes_[1].icon, ui::Icon::Information);
  EXPECT_TRUE(fs::is_empty(dataPath()));
  // An optional tests true when it holds a value, so this demands that neither setter was called,
  // not even with false.
  EXPECT_FALSE(window_.sendEnabled || window_.supportEnabled);
  EXPECT_EQ(window_.asked, 0);
}

TEST_F(SupportTest, CancelAtTheFirstQuestionEndsTheStep) {
  writeTibroIni(kSender);
  // Replaces the fixture's answerer, which says Ok to everything, so this one has to record the
  // boxes itself.
  ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
    boxes_.push_back(r);
    return ui::Result::Cancel;
  });
  support::cmdSupport_Click(window_, session_);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(fs::is_empty(dataPath()));
  EXPECT_FALSE(window_.sendEnabled.has_value());
}

// The details window is the real one, shown modally; the user fills in the
// company and presses OK.
TEST_F(SupportTest, ABlankCompanyIsAskedForAndTheStepGoesOn) {
  // A company made of blanks only counts as missing.
  writeTibroIni("[setup]\r\nsendername=Ann\r\nsendercompany=   \r\nsendertelephone=0123\r\n");
  int shown = 0;
  QTimer filler;
  // The step does not return while the modal window is open, so the window is filled in from a
  // timer that fires inside its event loop. The name check passes over rounds where no window, or
  // another one, is active.
  QObject::connect(&filler, &QTimer::timeout, [&] {
    auto* details = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!details || details->objectName() != QStringLiteral("frmMailDetails")) return;
    ++shown;
    details->findChild<QLineEdit*>(QStringLiteral("txtSenderCompany"))->setText(QStringLiteral("Acme"));
    details->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  // Must run before the step is called, as nothing after the call executes until the window has
  // closed.
  filler.start(10);
  support::cmdSupport_Click(window_, session_);
  EXPECT_EQ(shown, 1);
  ASSERT_GE(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, langStrOLE("filldetails"));
  EXPECT_EQ(boxes_[1].icon, ui::Icon::Exclamation);
  EXPECT_EQ(boxes_[1].buttons, ui::Buttons::OkCancel);
  EXPECT_EQ(session_.senderBlock, QStringLiteral("Ann\r\nAcme\r\n0123"));
  // Three line breaks in a row: the first ends the component list itself, the other two separate
  // it from the sender block.
  EXPECT_EQ(readFile(dataPath() / "Support.Txt"),
            "Linux 6.1\r\n\r\nDataBase.exe\t3.3.0.0\r\n\r\n\r\nAnn\r\nAcme\r\n0123\r\n");
  EXPECT_EQ(window_.sendEnabled, true);
}

// Here the company key is absent altogether, which leads to the same question as a blank value.
// The answerer says Ok to the first box and Cancel only to this one.
TEST_F(SupportTest, CancelAtTheDetailsQuestionEndsTheStep) {
  writeTibroIni("[setup]\r\nsendername=Ann\r\nsendertelephone=0123\r\n");
  ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
    boxes_.push_back(r);
    return r.text == langStrOLE("filldetails") ? ui::Result::Cancel : ui::Result::Ok;
  });
  support::cmdSupport_Click(window_, session_);
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(fs::is_empty(dataPath()));
  EXPECT_FALSE(window_.sendEnabled.has_value());
}

// The component list, CR LF twice, the sender block and a last CR LF, in
// the ANSI code page; the list's line breaks are CR LF whatever the box
// gave.
TEST_F(SupportTest, SupportTxtBytes) {
  writeTibroIni("[setup]\r\nsendername=Zo\xEB\r\nsendercompany=Caf\xE9 Buses\r\nsendertelephone=0123\r\n");
  struct Case {
    QString features;
    std::string list;
  };
  // In turn: CR LF stays as it is and is not doubled, a bare LF becomes CR LF, U+00FC becomes the
  // single byte FC, and an empty list leaves a file that starts with the two separating line
  // breaks.
  const Case cases[] = {
      {QStringLiteral("Linux\r\n\r\nTibro.exe\t3.3.0.0\r\n"), "Linux\r\n\r\nTibro.exe\t3.3.0.0\r\n"},
      {QStringLiteral("Linux\n\nTibro.exe\t3.3.0.0"), "Linux\r\n\r\nTibro.exe\t3.3.0.0"},
      {QString::fromUtf8("M\u00FCller wrote this"), "M\xFCller wrote this"},
      {QString(), ""},
  };
  for (const Case& c : cases) {
    // Set in each round, because the step before has put the prompt in its place.
    window_.features = c.features;
    support::cmdSupport_Click(window_, session_);
    EXPECT_EQ(readFile(dataPath() / "Support.Txt"), c.list + "\r\n\r\nZo\xEB\r\nCaf\xE9 Buses\r\n0123\r\n");
  }
}

// Bare names of the folder's ordinary files only; the archive of an earlier
// step (also under another case of its name) is never packed again.
TEST_F(SupportTest, TheArchiveHoldsTheFolderFilesByBareName) {
  writeTibroIni(kSender);
  writeFile(dataPath() / "bus.mdb", "db");
  writeFile(dataPath() / "0000010001.00r", "route");
  writeFile(dataPath() / ".hidden", "h");
  fs::create_directory(dataPath() / "sub");
  writeFile(dataPath() / "sub" / "inner.txt", "inner");
  fs::create_symlink(dataPath() / "bus.mdb", dataPath() / "link.mdb");
  writeFile(tempPath() / "outside.txt", "outside");
  fs::create_symlink(tempPath() / "outside.txt", dataPath() / "outside.txt");
  // The hidden file, the subfolder and both links are left out, even the link whose target lies in
  // the same folder.
  const std::vector<std::string> expected = {"0000010001.00r", "Support.Txt", "bus.mdb"};
  // The second run starts with Support.Zip already in the folder and must still give the same
  // three names.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    support::cmdSupport_Click(window_, session_);
    auto entries = zipread::readArchive(dataPath() / "Support.Zip");
    ASSERT_TRUE(entries);
    EXPECT_EQ(zipread::entryNames(*entries), expected);
    EXPECT_EQ((*entries)[0].second, "route");
    // The second run writes the prompt into Support.Txt, so this also shows that the archive was
    // built anew and not kept from the first run.
    EXPECT_EQ((*entries)[1].second, readFile(dataPath() / "Support.Txt"));
  }
  // An older archive named in another case is the one replaced.
  fs::rename(dataPath() / "Support.Zip", dataPath() / "support.zip");
  // The new archive takes over the old spelling; otherwise two archives would lie side by side on
  // a file system that tells case apart.
  support::cmdSupport_Click(window_, session_);
  EXPECT_FALSE(exists(dataPath() / "Support.Zip"));
  EXPECT_EQ(archiveNames(dataPath() / "support.zip"), expected);
}

TEST_F(SupportTest, TheArchiveNameComesFromSupportFileName) {
  writeTibroIni(std::string(kSender) + "supportfilename=Help.zip\r\n");
  writeFile(dataPath() / "bus.mdb", "db");
  support::cmdSupport_Click(window_, session_);
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[1].text, createdFile("Help.zip"));
  EXPECT_FALSE(exists(dataPath() / "Support.Zip"));
  EXPECT_THAT(archiveNames(dataPath() / "Help.zip"), ElementsAre("Support.Txt", "bus.mdb"));

  std::vector<mail::Message> sent;
  // A default Result counts as a sent mail. The send step has to arrive at the same configured
  // name as the support step did.
  mail::setSendHook([&](const mail::Message& m) {
    sent.push_back(m);
    return mail::Result{};
  });
  support::cmdSend_Click(window_, session_);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].attachment, dataPath() / "Help.zip");
}

// One box, the archive's own text; Send stays off, Support stays on for
// another try; the user is still asked for the description.
TEST_F(SupportTest, AFailedArchiveShowsOneBoxAndKeepsSendDisabled) {
  // The folder "missing" does not exist under the data folder, so the archive cannot be created,
  // while Support.Txt can still be written.
  writeTibroIni(std::string(kSender) + "supportfilename=missing/Help.zip\r\n");
  support::cmdSupport_Click(window_, session_);
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].text, langStrOLE("supportprompt1"));
  EXPECT_NE(boxes_[1].text.indexOf(QStringLiteral("Help.zip")), -1) << boxes_[1].text.toStdString();
  EXPECT_EQ(boxes_[1].icon, ui::Icon::None);
  EXPECT_EQ(boxes_[1].buttons, ui::Buttons::Ok);
  EXPECT_EQ(boxes_[2].text, langStrOLE("supportprompt"));
  for (const ui::MessageBoxRequest& b : boxes_) EXPECT_FALSE(b.text.startsWith(langStrOLE("createdfile")));
  // Both buttons are set explicitly here, unlike after a cancelled step, which touches neither.
  EXPECT_EQ(window_.sendEnabled, false);
  EXPECT_EQ(window_.supportEnabled, true);
  EXPECT_EQ(window_.asked, 1);
  EXPECT_THAT(readFile(dataPath() / "Support.Txt"), ::testing::EndsWith("0123 456\r\n"));
}

// A failure of the packing itself (here: no folder to list) is reported
// and leaves the flag and the text as the caller gave them.
TEST_F(SupportTest, CompressDirReportsItsOwnFailure) {
  // Success gives 0, so a 7 that survives shows that the flag was not written.
  int16_t failed = 7;
  QString text = QStringLiteral("as given");
  UTILS::CompressDir(state().DataFolder + QStringLiteral("missing/"), QStringLiteral("Support.Zip"), failed, text);
  EXPECT_EQ(failed, 7);
  EXPECT_EQ(text, QStringLiteral("as given"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("UTILS/CompressDir :  76"))) << boxes_[0].text.toStdString();
  // Qt keeps override cursors on a stack for the whole application, so one left behind after a
  // failure would stay on every window.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SupportTest, CompressDirGivesTheResult) {
  writeFile(dataPath() / "a.txt", "A");
  // Starts at a value other than 0, so the 0 below must come from the call.
  int16_t failed = -1;
  QString text;
  UTILS::CompressDir(state().DataFolder, QStringLiteral("Pack.zip"), failed, text);
  EXPECT_EQ(failed, 0);
  // On success the result text is handed to the caller and CompressDir shows no box of its own.
  EXPECT_FALSE(text.isEmpty());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_THAT(archiveNames(dataPath() / "Pack.zip"), ElementsAre("a.txt"));
}

// A failure the step has no rule for is reported with its place text and
// ends the step; the program goes on.
TEST_F(SupportTest, AnUnwritableSupportTxtIsReportedAndEndsTheStep) {
  writeTibroIni(kSender);
  // A folder of that name makes opening the file for writing fail.
  fs::create_directory(dataPath() / "Support.Txt");
  support::cmdSupport_Click(window_, session_);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(boxes_[1].text.startsWith(QStringLiteral("frmSplash/cmdSupport_Click : "))) << boxes_[1].text.toStdString();
  // The report goes to the log in the settings folder as well as to the box.
  EXPECT_NE(readFile(settingsPath() / "ERRLOG.DAT").find("frmSplash/cmdSupport_Click : "), std::string::npos);
  EXPECT_FALSE(exists(dataPath() / "Support.Zip"));
  EXPECT_FALSE(window_.sendEnabled.has_value());
}

// Starts each test in the state a successful support step leaves: archive written, sender block in
// the session, Send enabled.
class SendTest : public SupportTest {
 protected:
  void SetUp() override {
    SupportTest::SetUp();
    writeTibroIni(kSender);
    support::cmdSupport_Click(window_, session_);
    ASSERT_EQ(window_.sendEnabled, true);
    // Replaces the prompt as a user would. The bare LF lets the tests see that the mail body gets
    // CR LF.
    window_.features = QStringLiteral("The sign stays dark.\nAfter the transfer.");
    // Drops the boxes of the support step, so the tests count only those of the send step.
    boxes_.clear();
  }
  // The body is the description, an empty line and the sender block, without the final line break
  // that Support.Txt has. A null recipient means that no argument follows the attachment.
  std::vector<std::string> expectedArguments(const std::string& subject, const char* recipient) const {
    std::vector<std::string> args = {"--utf8", "--subject", subject, "--body",
                                     "The sign stays dark.\r\nAfter the transfer.\r\n\r\nAnn Smith\r\nAcme Buses\r\n0123 456",
                                     "--attach", (dataPath() / "Support.Zip").string()};
    if (recipient) args.push_back(recipient);
    return args;
  }
};

TEST_F(SendTest, TheMailProgramGetsTheMessage) {
  FakeXdgEmail fake;
  support::cmdSend_Click(window_, session_);
  EXPECT_EQ(fake.arguments(), expectedArguments("Support", "help@example.com"));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(window_.sendEnabled, false);
  EXPECT_EQ(window_.supportEnabled, true);
}

TEST_F(SendTest, SubjectAndRecipientComeFromTibroIni) {
  // The sender lines are gone from the file, yet the body still carries them, since they come from
  // the session. Without a support key there is no recipient.
  writeTibroIni("[setup]\r\nsupportsubject=Help with Tibro\r\n");
  FakeXdgEmail fake;
  support::cmdSend_Click(window_, session_);
  EXPECT_EQ(fake.arguments(), expectedArguments("Help with Tibro", nullptr));
}

TEST_F(SendTest, WhatTheMailProgramAnswers) {
  FakeXdgEmail fake;
  struct Case {
    int exit;
    const char* boxStart;  // empty: no box
    bool sent;
  };
  // Kept in a variable because the table stores only a pointer into it.
  const std::string commFail = langStrOLE("CommFail").toStdString();
  const Case cases[] = {
      {3, commFail.c_str(), false},
      {4, "frmSplash/cmdSend_Click :  32002\r", false},
      {0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exit);
    boxes_.clear();
    // Puts the buttons back to where the support step leaves them; a failed mail must keep them
    // so, and a sent one swaps them.
    window_.sendEnabled = true;
    window_.supportEnabled = false;
    fake.setExit(c.exit);
    support::cmdSend_Click(window_, session_);
    if (*c.boxStart) {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_TRUE(boxes_[0].text.startsWith(QString::fromUtf8(c.boxStart))) << boxes_[0].text.toStdString();
    } else {
      EXPECT_TRUE(boxes_.empty());
    }
    EXPECT_EQ(window_.sendEnabled, !c.sent);
    EXPECT_EQ(window_.supportEnabled, c.sent);
  }
  EXPECT_NE(readFile(settingsPath() / "ERRLOG.DAT").find("frmSplash/cmdSend_Click :  32002 "), std::string::npos);
}

TEST_F(SendTest, NoMailProgramShowsCommFail) {
  // With false there is no mail program to find; Send stays enabled so that the user can try
  // again.
  FakeXdgEmail nothing(false);
  support::cmdSend_Click(window_, session_);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, langStrOLE("CommFail"));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::None);
  EXPECT_EQ(window_.sendEnabled, true);
}

TEST_F(SendTest, TheHookGetsTheMessageAndNothingStarts) {
  FakeXdgEmail fake;
  std::vector<mail::Message> sent;
  mail::setSendHook([&](const mail::Message& m) {
    sent.push_back(m);
    return mail::Result{};
  });
  support::cmdSend_Click(window_, session_);
  EXPECT_FALSE(fake.ran());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].recipient.address, "help@example.com");
  // The address also serves as the recipient's name.
  EXPECT_EQ(sent[0].recipient.name, "help@example.com");
  EXPECT_EQ(sent[0].subject, "Support");
  EXPECT_EQ(sent[0].attachment, dataPath() / "Support.Zip");
  EXPECT_EQ(window_.sendEnabled, false);
}

// After a sent mail the box holds the user's description, and that is what
// the next Support step writes.
TEST_F(SendTest, ASecondSupportStepWritesTheDescription) {
  mail::setSendHook([](const mail::Message&) { return mail::Result{}; });
  support::cmdSend_Click(window_, session_);
  // The step writes the window's text before it asks for a new description; the other way round
  // the prompt would end up in the file.
  support::cmdSupport_Click(window_, session_);
  EXPECT_EQ(readFile(dataPath() / "Support.Txt"),
            "The sign stays dark.\r\nAfter the transfer.\r\n\r\nAnn Smith\r\nAcme Buses\r\n0123 456\r\n");
}

}  // namespace
