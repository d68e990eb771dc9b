// The three text-file listings, byte for byte: ANSI, CR LF, the title and
// its dashes, the cells and their widths, and the closing message.
#include "print_fixture.h"

#include "printlistings.h"
#include "printrecorder.h"
#include "progress.h"
#include "routecodes.h"

#include <QApplication>
#include <QProgressBar>

#include <functional>
#include <tuple>

namespace {

// The last line gets its CR LF too, so a whole-file comparison also checks that the listing ends
// with a line end.
std::string lines(const std::vector<std::string>& ls) {
  std::string out;
  for (const std::string& l : ls) out += l + "\r\n";
  return out;
}

std::string blanks(size_t n) { return std::string(n, ' '); }

// Stands after a cell already padded to its width. A row whose last cell is empty therefore ends
// in these two blanks, which the comparisons include.
const std::string kSep = "    |  ";

class PrintFiles : public PrintTest {};

TEST_F(PrintFiles, FrontFileShowsEveryPageUpToTheFirstEmptyOne) {
  showList(project::DestinationList, {"AB12CD34EF", "0000120001", "0000120002"});
  // SetUp allows three pages. Pages 1 and 2 have text and page 3 has none, so this code takes
  // three rows, the last of them blank. Field 3 of page 2 lands in the same column as field 2 of
  // page 1.
  writeRoute("AB12CD34EF",
             "[sign0T]\r\n@1,1=p,12\r\n@1,2=p,CENTRAL STATION\r\n@1,4=p,VIA PARK ROAD\r\n@2,3=p,NOT IN SERVICE\r\n");
  // Field 1 present but empty after its comma wins over field 5; a field 2
  // of 25 characters is cut to 20; page 2 empty closes the code.
  writeRoute("0000120002", "[SIGN0t]\r\n@1,1=p,\r\n@1,5=x,FIVE\r\n@1,2=,ABCDEFGHIJKLMNOPQRSTUVWXY\r\n");
  printing::fPrintFront();

  const std::string t = title("Tibro Destination List", "Front Sign Texts");
  // The cells are 4, 20 and 20 wide: "12" gets two blanks and "CENTRAL STATION", 15 characters,
  // gets five before the separator. The last cell is padded when it has text, but an empty one
  // adds nothing after the separator.
  EXPECT_EQ(dataFile("Front.TXT"),
            lines({t, dashes(t),
                   "AB12CD34EF    |  12      |  CENTRAL STATION         |  VIA PARK ROAD       ",
                   "              |          |  NOT IN SERVICE          |  ",
                   "              |          |                          |  ",
                   // No route file: the code and one line of empty cells.
                   "0000120001" + kSep + blanks(4) + kSep + blanks(20) + kSep,
                   "0000120002" + kSep + blanks(4) + kSep + "ABCDEFGHIJKLMNOPQRST" + kSep,
                   "              |          |                          |  "}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("The file has been made:\n"));
  // The message gives the file name in capitals, while the test reads the listing as Front.TXT.
  EXPECT_TRUE(boxes_[0].text.endsWith(core::state().DataFolder + "FRONT.TXT"));
  EXPECT_EQ(progress::progressWindow(), nullptr);
}

TEST_F(PrintFiles, DriversFileShowsTheFirstLineInSixteenAndTheSecondWhole) {
  // The four codes cover a third driver's line that is not listed, a missing route file, lines
  // longer than the first column, and a first line without a second.
  showList(project::DestinationList, {"AB12CD34EF", "0000120001", "0000120002", "0000120003"});
  writeRoute("AB12CD34EF", "[driver]\r\nd1=CITY CENTRE\r\nd2=VIA MARKET STREET\r\nd3=NOT LISTED\r\n");
  const std::string eighty(80, 'L');
  // Lines are shown whole, commas and all; only the first is cut to 16.
  writeRoute("0000120002", "[driver]\r\nd1=TWENTY CHARACTERS!!\r\nd2=" + eighty + "\r\n");
  // A sign field's text starts after its first comma, but a driver's line has no such prefix.
  // These 11 characters are kept and padded with five blanks to 16.
  writeRoute("0000120003", "[driver]\r\nd1=12, HARBOUR\r\n");
  printing::fPrintDrivers();

  const std::string t = title("Tibro Destination List", "Driver's message");
  EXPECT_EQ(dataFile("Drivers.TXT"),
            lines({t, dashes(t), "AB12CD34EF    |  CITY CENTRE         |  VIA MARKET STREET",
                   "0000120001" + kSep + blanks(16) + kSep, "0000120002" + kSep + "TWENTY CHARACTER" + kSep + eighty,
                   "0000120003" + kSep + "12, HARBOUR     " + kSep}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.endsWith(core::state().DataFolder + "DRIVERS.TXT"));
}

TEST_F(PrintFiles, DriversFileListsTheAvlListUnderTheDestinationTitle) {
  // Only the title is fixed to the Destination list; the codes still come from the list shown.
  showList(project::AvlList, {"ST00000101"});
  writeRoute("ST00000101", "[driver]\r\nd1=STOP\r\n");
  printing::fPrintDrivers();
  const std::string t = title("Tibro Destination List", "Driver's message");
  EXPECT_EQ(dataFile("Drivers.TXT"), lines({t, dashes(t), "ST00000101" + kSep + "STOP            " + kSep}));
}

TEST_F(PrintFiles, AllSignsFileRowsFollowTheFieldRules) {
  showList(project::DestinationList, {"AB12CD34EF", "0000120001"});
  const std::string eighty(80, 'E');
  // The empty d3 ends the driver's lines, so d4 gets no row. Page 16 is listed although MaxPages
  // is 3 and pages 8 to 15 are absent: this listing neither stops at a gap nor keeps to that
  // limit.
  writeRoute("AB12CD34EF",
             "[driver]\r\nd1=FIRST LINE\r\nd2=SECOND LINE\r\nd3=\r\nd4=AFTER THE GAP\r\n"
             "[sign0T]\r\n"
             "@1,1=a,12\r\n@1,2=a, CENTRAL \r\n@1,4=a,VIA PARK\r\n"  // 1+2+4
             "@2,1=a,7\r\n@2,3=a,DEPOT\r\n@2,4=a,NOT SHOWN\r\n"       // 1+3
             "@3,1=a,9\r\n"                                          // 1 alone
             "@4,5=a,X5\r\n@4,2=a,TWO\r\n"                            // 5 without 1
             "@5,3=a,THREE\r\n"                                      // 3 alone
             "@6,2=a,TWO\r\n@6,4=a,FOUR\r\n"                          // 2+4
             "@7,4=a,FOUR ALONE\r\n"                                 // 4 alone: no row
             "@16,3=LAST\r\n"                                        // no comma: whole
             "[sign1T]\r\n@1,1=,1\r\n@1,2=,B\r\n@1,4=," + eighty + "\r\n");
  // With this set, the rows come sign by sign, so all of sign 0 down to page 16 stands before sign
  // 1. The printed all-signs listing goes page by page when it is false.
  printing::choices().PrintSignGroup = true;
  printing::fPrintAllText();

  const std::string t = title("Tibro Destination List", "All Signs Texts");
  // Blank code cell, 12 wide, for the rows below a code's first one; noSign adds the blank sign
  // cell, 2 wide, for rows that continue the same sign or the driver's lines.
  const std::string a = blanks(12) + kSep;
  const std::string noSign = a + blanks(2) + kSep;
  // Takes at most 20 characters: the subtraction is unsigned and would wrap for a longer text.
  auto c20 = [](const std::string& s) { return s + blanks(20 - s.size()) + kSep; };
  // Field 1 alone gives one text cell, but field 3 alone is followed by an empty second one. The
  // blanks around CENTRAL are trimmed, and the third cell is neither padded nor cut, as the 80
  // characters of sign 1 show.
  EXPECT_EQ(dataFile("PrintAll.Txt"),
            lines({t, dashes(t),
                   "AB12CD34EF  " + kSep + "D " + kSep + c20("FIRST LINE") + c20(""),
                   noSign + c20("SECOND LINE") + c20(""),
                   a + "0 " + kSep + c20("12") + c20("CENTRAL") + "VIA PARK",
                   noSign + c20("7") + c20("DEPOT"),
                   noSign + c20("9"),
                   noSign + c20("X5") + c20("TWO"),
                   noSign + c20("THREE") + c20(""),
                   noSign + c20("TWO") + c20("FOUR"),
                   noSign + c20("LAST") + c20(""),
                   a + "1 " + kSep + c20("1") + c20("B") + eighty,
                   // No route file: the code row alone.
                   "0000120001  " + kSep + "D " + kSep + c20("") + c20("")}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.endsWith(core::state().DataFolder + "PRINTALL.TXT"));
  EXPECT_EQ(progress::progressWindow(), nullptr);
}

TEST_F(PrintFiles, AllSignsFileNamesTheInformationList) {
  // A two-character code shows the padding of the code cell: 07 and ten blanks make 12.
  showList(project::InformationList, {"07"});
  writeRoute("07", "[driver]\r\nd1=NOTICE\r\n");
  printing::fPrintAllText();
  const std::string t = title("Tibro Information List", "All Signs Texts");
  EXPECT_EQ(dataFile("PrintAll.Txt"),
            lines({t, dashes(t), "07          " + kSep + "D " + kSep + "NOTICE" + blanks(14) + kSep + blanks(20) + kSep}));
}

TEST_F(PrintFiles, TextsAreWrittenInTheAnsiCodePage) {
  showList(project::DestinationList, {"0000120001"});
  writeRoute("0000120001", "[driver]\r\nd1=K\xD6LN\r\n");  // Köln in code page 1252
  printing::fPrintDrivers();
  // The row has twelve blanks because the four letters are four bytes in code page 1252, filling
  // the 16 of the column. In UTF-8 the second letter would take two bytes and the search would
  // fail.
  EXPECT_NE(dataFile("Drivers.TXT").find("0000120001" + kSep + "K\xD6LN" + blanks(12) + kSep + "\r\n"),
            std::string::npos);
}

TEST_F(PrintFiles, LineBreakMarksStayAsStored) {
  showList(project::DestinationList, {"0000120001"});
  // The mark counts as two characters of the width, so the text is 12 long and gets eight blanks
  // in a cell of 20.
  writeRoute("0000120001", "[sign0T]\r\n@1,2=p,HIGH\\.STREET\r\n");
  printing::fPrintFront();
  printing::fPrintAllText();
  EXPECT_NE(dataFile("Front.TXT").find("0000120001" + kSep + blanks(4) + kSep + "HIGH\\.STREET" + blanks(8) + kSep +
                                       "\r\n"),
            std::string::npos);
  // Field 1 is absent, so field 2 moves into the first text cell here, whereas the front listing
  // keeps an empty field 1 column before it.
  EXPECT_NE(dataFile("PrintAll.Txt").find(blanks(12) + kSep + "0 " + kSep + "HIGH\\.STREET" + blanks(8) + kSep + "\r\n"),
            std::string::npos);
}

// A route file that cannot be read halfway through the list: by the time
// the failure is reported the pointer is back, the progress window gone and
// the file closed with what was written before.
TEST_F(PrintFiles, AFailureHalfwayIsReportedAfterEverythingIsRestored) {
  showList(project::DestinationList, {"0000120001", "0000120002"});
  writeRoute("0000120001", "[driver]\r\nd1=FIRST\r\n[sign0T]\r\n@1,2=p,FIRST\r\n");
  // A folder under the route file's name makes the read fail. Leaving the file out would not do,
  // since a code without a route file is simply listed with empty cells.
  std::filesystem::create_directories(dataPath() / core::routeFileName("0000120002").toStdString());
  struct Case {
    const char* kind;
    const char* file;  // nullptr: printed
    // The start of the message, which tells which routine reported the failure.
    const char* place;
  } cases[] = {
      {"frontF", "Front.TXT", "DESTLIST/mnuFilePrint : "},
      {"driversF", "Drivers.TXT", "DESTLIST/mnuFilePrint : "},
      {"allsignsF", "PrintAll.Txt", "frmDestList/fPrintAllText : "},
      {"front", nullptr, "DESTLIST/mnuFilePrint : "},
      {"drivers", nullptr, "DESTLIST/mnuFilePrint : "},
      {"allsigns", nullptr, "DESTLIST/printAllText : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    struct AtReport {
      QString text;
      bool hourglass = true, progress = true;
      std::string file;
    };
    std::vector<AtReport> reports;
    // The state is recorded inside the answerer, while the message is up. Looking after the
    // command returns could not tell whether the clean-up came before the report or after it.
    ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
      reports.push_back({r.text, QApplication::overrideCursor() != nullptr, progress::progressWindow() != nullptr,
                         c.file ? dataFile(c.file) : std::string()});
      return ui::Result::Ok;
    });
    // The first callback sets the kind of listing, and the second supplies a recording printer for
    // the kinds that go to paper.
    printing::mnuFilePrinter_Click([&] { printing::choices().PrintKind = c.kind; },
                                   [] { return std::make_unique<printing::RecordingSurface>(); });
    // One report for each run: a failure reported by the listing must not be reported again by the
    // Print command. The check also guards the index below.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.startsWith(c.place)) << reports[0].text.toStdString();
    EXPECT_FALSE(reports[0].hourglass);
    EXPECT_FALSE(reports[0].progress);
    if (c.file) {
      EXPECT_NE(reports[0].file.find("0000120001"), std::string::npos);
      // The file ends with a complete row, so nothing of the failing code was begun.
      EXPECT_EQ(reports[0].file.substr(reports[0].file.size() - 2), "\r\n");
      EXPECT_EQ(reports[0].file.find("0000120002"), std::string::npos);
    }
  }
}

// While a file is written the progress window names it in capitals and
// counts the codes: range 0 to their number, the position the code's.
TEST_F(PrintFiles, TheProgressWindowCountsTheCodesOfTheFile) {
  showList(project::DestinationList, {"0000120001", "0000120002", "0000120003"});
  struct Case {
    const char* caption;
    void (*run)(const printing::RouteReader&);
  } cases[] = {
      {"Creating file FRONT.TXT", printing::fPrintFront},
      {"Creating file DRIVERS.TXT", printing::fPrintDrivers},
      {"Creating file PRINTALL.TXT", printing::fPrintAllText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    std::vector<std::tuple<QString, int, int, int>> seen;  // caption, minimum, maximum, position
    // The listing calls the reader while it works, which makes it the place to look at the
    // progress window. The real reader then does the reading.
    c.run([&](const QString& code) {
      const progress::frmProgress* w = progress::progressWindow();
      // Without a window nothing is recorded, and the comparison below fails for want of entries.
      if (w)
        seen.emplace_back(w->windowTitle(), w->gaProgress->minimum(), w->gaProgress->maximum(),
                          w->gaProgress->value());
      return printing::readRouteTexts(code);
    });
    // The position is already 1 when the first code is read, so it moves on before the read. Three
    // entries also mean that each code is read once.
    const std::vector<std::tuple<QString, int, int, int>> expected = {
        {c.caption, 0, 3, 1}, {c.caption, 0, 3, 2}, {c.caption, 0, 3, 3}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(progress::progressWindow(), nullptr);
  }
}

TEST_F(PrintFiles, AnEmptyListWritesNoFileAndShowsNothing) {
  // No list is shown here: SetUp has left the Destination list without rows.
  const std::pair<const char*, std::function<void()>> listings[] = {
      {"Front.TXT", [] { printing::fPrintFront(); }},
      {"Drivers.TXT", [] { printing::fPrintDrivers(); }},
      {"PrintAll.Txt", [] { printing::fPrintAllText(); }},
  };
  for (const auto& [file, run] : listings) {
    SCOPED_TRACE(file);
    run();
    EXPECT_FALSE(exists(dataPath() / file));
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PrintFiles, AnExistingFileIsReplacedWhatEverItsLetterCase) {
  showList(project::DestinationList, {"0000120001"});
  // The old content is far longer than the new listing, so any # left over would show that the
  // file was overwritten without being cut to its new length.
  writeFile(dataPath() / "PRINTALL.TXT", std::string(5000, '#'));
  printing::fPrintAllText();
  EXPECT_EQ(dataFile("PRINTALL.TXT").find('#'), std::string::npos);
  // Where file names are case-sensitive, a listing written under its own spelling would leave a
  // second file beside the old one.
  EXPECT_FALSE(exists(dataPath() / "PrintAll.Txt"));
}

// A file that cannot be made: the all-signs listing reports it itself, the
// other two through the Print command; nothing is left open or shown.
TEST_F(PrintFiles, AFileThatCannotBeMadeIsReportedAfterEverythingIsClosed) {
  showList(project::DestinationList, {"0000120001"});
  struct Case {
    const char* kind;
    const char* file;
    const char* place;
  } cases[] = {
      {"allsignsF", "PrintAll.Txt", "frmDestList/fPrintAllText : "},
      {"frontF", "Front.TXT", "DESTLIST/mnuFilePrint : "},
      {"driversF", "Drivers.TXT", "DESTLIST/mnuFilePrint : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::filesystem::create_directories(dataPath() / c.file);  // a folder in the file's place
    // Drops the message of the case before, so that the count below is for this run alone.
    boxes_.clear();
    // The surface factory is empty because these three kinds write files and need no printer.
    printing::mnuFilePrinter_Click([&] { printing::choices().PrintKind = c.kind; }, {});
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(c.place)) << boxes_[0].text.toStdString();
    EXPECT_EQ(progress::progressWindow(), nullptr);
  }
  // The all-signs failure is also written to the error log. The log is read after all three cases,
  // so the entry made in the first must have outlived the later reports.
  EXPECT_TRUE(readFile(settingsPath() / "ERRLOG.DAT").find("frmDestList/fPrintAllText : ") != std::string::npos);
}

}  // namespace
