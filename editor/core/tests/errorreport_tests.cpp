/*
 * Checks that reported errors reach both the log file and a message box, and that a failure of the
 * first doesn't stop the second. The tests call the reporting functions, then compare ERRLOG.DAT
 * or REGENLOG.DAT byte for byte and look at the boxes collected in boxes_. Log lines end in CR LF;
 * those of ERRLOG.DAT begin with the date, those of REGENLOG.DAT with a single blank.
 */
#include "errorreport.h"

#include "language.h"
#include "test_support.h"

#include <QApplication>
#include <QDate>
#include <QLocale>

#include <filesystem>

namespace fs = std::filesystem;
using core::state;

namespace {

class ErrorReportTest : public CoreTest {
 protected:
  // Builds the date from the system locale's short format, in the log's encoding, so the expected
  // lines fit whatever locale the tests run under.
  static std::string today() {
    return basic::toAnsi(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
  }
  std::string errlog() const { return readFile(settingsPath() / "ERRLOG.DAT"); }
};

TEST_F(ErrorReportTest, LogLineFormat) {
  struct Case {
    const char* place;
    int32_t number;
    const char* description;
    const char* line;  // after the date and five blanks
  };
  // A number that isn't negative carries a blank where the minus sign would stand. After
  // "UTILS/dirExists : " the 53 therefore follows two blanks, the -5 just one. An empty
  // description still leaves the blank before the line end.
  const Case cases[] = {
      {"UTILS/dirExists : ", 53, "File not found", "UTILS/dirExists :  53 File not found\r\n"},
      {"DESTLIST/cmdNew : ", -5, "Odd", "DESTLIST/cmdNew : -5 Odd\r\n"},
      {"frmX/y : ", 0, "", "frmX/y :  0 \r\n"},
      {"modX/y : ", 70000, "Component failure", "modX/y :  70000 Component failure\r\n"},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh log, because reports are appended.
    fs::remove(settingsPath() / "ERRLOG.DAT");
    core::reportError(QString::fromLatin1(c.place), c.number, QString::fromLatin1(c.description));
    EXPECT_EQ(errlog(), today() + "     " + c.line);
  }
}

TEST_F(ErrorReportTest, MessageBoxShowsPlaceNumberDescriptionAndReportText) {
  // No description is passed here; "File not found" comes from the error number alone.
  core::reportError(QStringLiteral("UTILS/dirExists : "), basic::BasicError(53));
  ASSERT_EQ(boxes_.size(), 1u);
  const ui::MessageBoxRequest& box = boxes_[0];
  EXPECT_EQ(box.text, QStringLiteral("UTILS/dirExists :  53\rFile not found\r") +
                          LANGUAGE::langStrOLE("reporttocor"));
  EXPECT_EQ(box.title, LANGUAGE::langStrOLE("systemerror"));
  EXPECT_NE(box.title, QStringLiteral("systemerror"));  // the texts come from language.ini
  EXPECT_EQ(box.icon, ui::Icon::None);
  EXPECT_EQ(box.buttons, ui::Buttons::Ok);
}

TEST_F(ErrorReportTest, ReportsAppendAndNeverShorten) {
  writeFile(settingsPath() / "ERRLOG.DAT", "older line\r\n");
  core::reportError(QStringLiteral("A/a : "), 6, QStringLiteral("Overflow"));
  core::reportError(QStringLiteral("B/b : "), 9, QStringLiteral("Subscript out of range"));
  EXPECT_EQ(errlog(), "older line\r\n" + today() + "     A/a :  6 Overflow\r\n" + today() +
                          "     B/b :  9 Subscript out of range\r\n");
  EXPECT_EQ(boxes_.size(), 2u);
}

TEST_F(ErrorReportTest, AnExistingLogIsFoundWithoutRegardToCase) {
  writeFile(settingsPath() / "errlog.dat", "older line\r\n");
  core::logError(QStringLiteral("text"));
  EXPECT_FALSE(exists(settingsPath() / "ERRLOG.DAT"));
  EXPECT_EQ(readFile(settingsPath() / "errlog.dat"), "older line\r\n" + today() + "     text\r\n");
}

TEST_F(ErrorReportTest, TheBoxIsShownWhenTheLogCannotBeWritten) {
  // Points the settings at a folder that doesn't exist. The log can't be opened there, and
  // reporting must not create the folder.
  state().SettingsFolder = QString::fromStdString((tempPath() / "missing").string());
  core::reportError(QStringLiteral("A/a : "), 53, QStringLiteral("File not found"));
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_FALSE(exists(tempPath() / "missing"));
}

// Another user of a shared folder can put a link where a log goes; the line
// is dropped rather than written into the file the link names.
TEST_F(ErrorReportTest, ALinkInALogsPlaceIsNotFollowed) {
  const fs::path victim = tempPath() / "victim.txt";
  writeFile(victim, "keep\r\n");
  fs::create_symlink(victim, settingsPath() / "ERRLOG.DAT");
  fs::create_symlink(victim, dataPath() / "REGENLOG.DAT");
  core::reportError(QStringLiteral("A/a : "), 53, QStringLiteral("File not found"));
  core::logRegenError(QStringLiteral("0001 sign 2 page 3"));
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(readFile(victim), "keep\r\n");
  EXPECT_TRUE(fs::is_symlink(settingsPath() / "ERRLOG.DAT"));
  EXPECT_TRUE(fs::is_symlink(dataPath() / "REGENLOG.DAT"));
}

TEST_F(ErrorReportTest, TheNormalPointerComesBackAfterTheBox) {
  // Sets the override cursor that the report has to remove, so that the user doesn't face the box
  // with a waiting pointer.
  ui::HourglassGuard hourglass;
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  core::reportError(QStringLiteral("A/a : "), 6, QStringLiteral("Overflow"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ErrorReportTest, RegenLogLines) {
  core::logRegenError(QStringLiteral("0001 sign 2 page 3"));
  core::logRegenError(QString());
  core::logRegenError(QStringLiteral(u"Zürich"));
  // An empty text still gives a line. The ü is the single byte FC; the escape ends there because r
  // is no hexadecimal digit.
  EXPECT_EQ(readFile(dataPath() / "REGENLOG.DAT"), " 0001 sign 2 page 3\r\n \r\n Z\xFCrich\r\n");
}

}  // namespace
