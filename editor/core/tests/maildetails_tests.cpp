/*
 * Checks the sender details window over a tibro.ini that each test writes, or leaves out, before
 * it constructs frmMailDetails. The boxes take their texts and colours from the [setup] section at
 * construction, so the file has to be there first. Tests then type, paste or click in the live
 * widgets and read the result back from the window, its dialog result and the raw text of the
 * file. The line-break rule is also tested directly on maildetails::singleLine, without a window.
 */
#include "frmMailDetails.h"

#include "language.h"
#include "maildetails.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using core::state;

namespace {

// Base is the palette role a line edit paints behind its text, so this reads the colour set on the
// box, not pixels from a screen.
QColor background(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

class MailDetailsTest : public CoreTest {};

TEST(MailDetailsModel, ALineBreakBecomesOneBlank) {
  // A CR LF pair counts as one break, and a CR or LF alone counts as one too. So "\r\n\r\n" is two
  // breaks and gives two blanks: blanks are neither merged nor trimmed.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Acme\r\nBuses", "Acme Buses"},
      {"Acme\nBuses\rLtd", "Acme Buses Ltd"},
      {"\r\n\r\n", "  "},
      {"Acme Buses", "Acme Buses"},
  };
  for (const auto& c : cases) EXPECT_EQ(maildetails::singleLine(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
}

TEST_F(MailDetailsTest, LoadShowsTheKeysWithTheirColours) {
  // The three sender keys cover the three cases: sendername has a value, sendercompany is present
  // but empty, and sendertelephone is absent. Empty and absent both have to load as yellow.
  writeTibroIni("[setup]\r\nsupport=help@example.com\r\nbackup=backup@example.com\r\nsendername=Ann\r\n"
                "sendercompany=\r\n");
  frmMailDetails w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Email Details"));
  EXPECT_EQ(w.txtSupport->text(), QStringLiteral("help@example.com"));
  EXPECT_EQ(w.txtBackUp->text(), QStringLiteral("backup@example.com"));
  EXPECT_EQ(w.txtSenderName->text(), QStringLiteral("Ann"));
  for (QLineEdit* box : {w.txtSupport, w.txtBackUp}) {
    EXPECT_TRUE(box->isReadOnly());
    // alignment() also carries the vertical flag, so the mask is needed to compare the horizontal
    // part alone.
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(background(box), QColor(224, 224, 224));
  }
  EXPECT_EQ(background(w.txtSenderName), QColor(Qt::white));
  EXPECT_EQ(background(w.txtSenderCompany), QColor(Qt::yellow));
  EXPECT_EQ(background(w.txtSenderTelephone), QColor(Qt::yellow));
  EXPECT_FALSE(w.txtSenderName->isReadOnly());

  const struct {
    QLabel* label;
    const char* english;
  } labels[] = {{w.lblSupport, "Email Support"},
                {w.lblBackUp, "Email Back-Up"},
                {w.lblSenderName, "Sender Name"},
                {w.lblSenderCompany, "Company Name"},
                {w.lblSenderTelephone, "Sender Telephone No."}};
  for (const auto& l : labels) {
    EXPECT_EQ(l.label->text(), QString::fromLatin1(l.english));
    // The buddy is the box a label belongs to. Going through it checks both the pairing and the
    // name a screen reader gives the box.
    EXPECT_EQ(l.label->buddy()->accessibleName(), l.label->text());
    // Each label stands to the right of its box.
    EXPECT_GT(l.label->x(), l.label->buddy()->geometry().right());
  }
  EXPECT_EQ(w.cmdOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(w.cmdCancel->text(), QStringLiteral("Cancel"));
  EXPECT_GT(w.txtSenderCompany->height(), w.txtSenderName->height());
  // The sizes are in twips, 1440 to the inch. At 96 dpi, 6825 becomes 455 pixels and 4560 becomes
  // 304.
  const double dpi = w.logicalDpiX();
  EXPECT_EQ(w.width(), qRound(6825 * dpi / 1440));
  EXPECT_EQ(w.height(), qRound(4560 * dpi / 1440));
}

TEST_F(MailDetailsTest, AChangeMakesASenderBoxWhite) {
  writeTibroIni("[setup]\r\nsendername=Ann\r\n");
  frmMailDetails w;
  // Typing into one empty box must leave the other yellow: the colour follows each box's own
  // changes.
  QTest::keyClicks(w.txtSenderCompany, QStringLiteral("Acme"));
  EXPECT_EQ(background(w.txtSenderCompany), QColor(Qt::white));
  EXPECT_EQ(background(w.txtSenderTelephone), QColor(Qt::yellow));
  w.txtSenderName->clear();  // a change, also to empty
  EXPECT_EQ(background(w.txtSenderName), QColor(Qt::white));
}

TEST_F(MailDetailsTest, APastedLineBreakBecomesABlank) {
  writeTibroIni("[setup]\r\n");
  frmMailDetails w;
  // Holds both kinds of break, CR LF and a lone LF, and each must arrive in the box as a single
  // blank.
  QApplication::clipboard()->setText(QStringLiteral("Acme\r\nBuses\nLtd"));
  w.txtSenderCompany->paste();
  EXPECT_EQ(w.txtSenderCompany->text(), QStringLiteral("Acme Buses Ltd"));
}

TEST_F(MailDetailsTest, OkStoresTheSenderAsTyped) {
  writeTibroIni("[setup]\r\nsupport=help@example.com\r\n");
  frmMailDetails w;
  // The outer blanks are part of the value. The search below includes the line end, so losing the
  // trailing blanks would fail the test.
  w.txtSenderName->setText(QStringLiteral("  Ann  "));
  w.txtSenderCompany->setText(QStringLiteral("Acme"));
  w.txtSenderTelephone->setText(QStringLiteral("0123"));
  w.cmdOK->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  const std::string ini = readFile(settingsPath() / "tibro.ini");
  EXPECT_NE(ini.find("sendername=  Ann  \r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("sendercompany=Acme\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("sendertelephone=0123\r\n"), std::string::npos) << ini;
  // The support address is shown read-only, and its key must survive when the sender keys are
  // stored beside it.
  EXPECT_NE(ini.find("support=help@example.com\r\n"), std::string::npos) << ini;
}

TEST_F(MailDetailsTest, CancelAndEscapeWriteNothing) {
  const std::string ini = "[setup]\r\nsendername=Ann\r\n";
  writeTibroIni(ini);
  for (bool escape : {false, true}) {
    frmMailDetails w;
    // The window has to be shown first, otherwise isVisible() would be false below whether or not
    // Cancel closed it.
    w.show();
    w.txtSenderName->setText(QStringLiteral("Bob"));
    if (escape)
      QTest::keyClick(&w, Qt::Key_Escape);
    else
      w.cmdCancel->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    // Compares the whole file, so even a rewrite with the same values in another layout would be
    // noticed.
    EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), ini);
  }
}

TEST_F(MailDetailsTest, WithoutTibroIniTheBoxesAreEmptyAndOkWritesNothing) {
  // No tibro.ini is written before this, and OK must not create one. The dialog still ends as
  // accepted and shows no message.
  frmMailDetails w;
  for (QLineEdit* box : {w.txtSupport, w.txtBackUp, w.txtSenderName, w.txtSenderCompany, w.txtSenderTelephone})
    EXPECT_TRUE(box->text().isEmpty());
  w.txtSenderName->setText(QStringLiteral("Ann"));
  w.cmdOK->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(exists(settingsPath() / "tibro.ini"));
  EXPECT_TRUE(boxes_.empty());
}

// A value the code page cannot hold is refused with a message, nothing of
// the three is written, and the window stays for the user to correct it.
TEST_F(MailDetailsTest, AValueTheCodePageCannotHoldKeepsTheWindowOpen) {
  const std::string ini = "[setup]\r\nsendername=Ann\r\n";
  writeTibroIni(ini);
  frmMailDetails w;
  w.show();
  // This name could be stored by itself. That the file still says Ann shows that one refused value
  // holds back the other boxes as well.
  w.txtSenderName->setText(QStringLiteral("Bob"));
  w.txtSenderCompany->setText(QString::fromUtf8("\u5DF4\u58EB"));
  w.cmdOK->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), ini);
  // Stops the test here if there is no message, because the next line indexes the first one. That
  // message has to quote the refused value.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.indexOf(QString::fromUtf8("\u5DF4\u58EB")), -1) << boxes_[0].text.toStdString();
  w.close();
}

}  // namespace
