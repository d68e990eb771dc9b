/*
 * Produces the front sign, driver's message and all-signs listings, each either on a printer
 * surface or as a text file in the data folder. mnuFilePrinter_Click() shows the options first,
 * then runPrintKind() picks the listing from what they left in choices(). A listing takes its
 * codes from shownCodes(), gets the texts of each through the RouteReader, and lays them out in
 * rows or file lines. The current list and the limits on pages and signs come from core::state(),
 * so these must be set before a listing starts.
 */
#include "printlistings.h"

#include "codelists.h"
#include "errorreport.h"
#include "language.h"
#include "msgbox.h"
#include "printrows.h"
#include "progress.h"
#include "state.h"

#include <QLocale>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace printing {

using LANGUAGE::langStrOLE;

namespace {

constexpr uint32_t kBlack = 0;
constexpr int kBlockRows = 57;  // grid rows of one printed page of the "Current" choice
const QString kCourier = QStringLiteral("Courier New");

// Starts as an invalid date, which titleLine() takes to mean the real current date.
QDate& fixedToday() {
  static QDate d;
  return d;
}

QString pageLabel(int page) { return langStrOLE("page").toLower() + QLatin1Char(' ') + QString::number(page); }

// The page set-up every printed listing starts with: 800 units across,
// the page's proportions kept, the position at the top left.
void setUpPage(PrintSurface& s, double fontSize) {
  // A surface of 10000 by 15000 becomes 800 by 1200 units. Scale and font must be set before any
  // column or line is measured, since both change the results.
  s.setScale(800, 800.0 * s.Height() / s.Width());
  s.CurrentX = 0;
  s.CurrentY = 0;
  s.setFontName(kCourier);
  s.setFontSize(fontSize);
}

void printAt(PrintSurface& s, double x, double y, const QString& text) {
  // Empty text leaves the current position untouched as well as printing nothing.
  if (text.isEmpty()) return;
  s.CurrentX = x;
  s.CurrentY = y;
  s.Print(text);
}

// The ring of the capital and the underscore reach high and low, so the height suits accented
// text; 3 units are added as a gap between lines.
double lineHeightOf(const PrintSurface& s) { return s.TextHeight(QStringLiteral("\u00C5_")) + 3; }
double widthOfM(const PrintSurface& s, int count) { return s.TextWidth(QString(count, QLatin1Char('M'))); }
// Row 0 starts at 27, just below the header rule at 25. With a line height of 18.4, row 2 lies at
// 63.8 and is rounded to 64.
int rowY(int row, double lineHeight) { return basic::roundToInt32(27 + row * lineHeight); }

// The header of the front-sign and driver's listings: the title at the top
// left, the rule under it, the page label when asked, the column rules.
void columnHeader(PrintSurface& s, const QString& title, bool label, std::initializer_list<double> rules) {
  printAt(s, 0, 0, title);
  s.Line(0, 25, 800, 25, kBlack);
  if (label) printAt(s, 700, 0, pageLabel(s.Page()));
  // The column rules end at 95 per cent of the height, below the 90 per cent mark used for page
  // breaks, so they reach past the last row.
  for (double r : rules) s.Line(r, 25, r, 0.95 * s.ScaleHeight(), kBlack);
}

// Callers must set their row counter back to 0 afterwards. Pages begun here are labelled even if
// the first one was not.
void nextColumnPage(PrintSurface& s, const QString& title, std::initializer_list<double> rules) {
  s.NewPage();
  s.CurrentX = 0;
  s.CurrentY = 0;
  s.setFontName(kCourier);
  columnHeader(s, title, true, rules);
}

// "Current" with a list longer than one block: the last block of grid rows
// (counted from the heading row) on one page labelled with the block's
// number, one line per code, without a page-break test.
template <typename PrintLine>
void lastBlock(PrintSurface& s, const QStringList& codes, double lineHeight, PrintLine printLine) {
  // Needs more than 57 codes, which the callers check; a block of 0 would read index -1. With 120
  // codes the block is 2, the label says 3, and rows 114 to 120 print codes[113] to codes[119].
  const int block = int(codes.size()) / kBlockRows;
  printAt(s, 700, 0, pageLabel(block + 1));
  int j = 0;
  for (int row = kBlockRows * block; row <= codes.size(); ++row, ++j) printLine(codes[row - 1], rowY(j, lineHeight));
}

// A text file of the data folder, opened for output (an existing one of the
// same name in any letter case is replaced); lines in ANSI with CR LF.
class TextFile {
 public:
  explicit TextFile(const QString& name) : path_(basic::namedFile(core::state().DataFolder + name)) {
    // Binary mode keeps the CR LF that line() adds exactly as written.
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) basic::throwFileError(std::error_code(errno, std::generic_category()), path_);
  }
  ~TextFile() { close(); }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void line(const QString& text) {
    const std::string bytes = basic::toAnsi(text) + "\r\n";
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
      basic::throwFileError(std::error_code(errno, std::generic_category()), path_);
  }
  void close() {
    if (!file_) return;
    // Buffered text may reach the disk only here, so a full disk can show up at this point. The
    // listings therefore close explicitly before they announce the file. The pointer is cleared
    // before throwing, so the destructor does not close it twice.
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!ok) basic::throwFileError(std::error_code(errno, std::generic_category()), path_);
  }

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
};

// Closes the progress window however the listing ends.
struct ProgressWindow {
  ProgressWindow(const QString& fileName, int codes) {
    progress::startProgress(langStrOLE("creatingfile") + fileName, 0, basic::toInt16(codes));
  }
  ~ProgressWindow() { progress::endProgress(); }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;
};

// The header lines of a text file: the title and a row of "-" as long.
void fileHeader(TextFile& file, const QString& title) {
  file.line(title);
  file.line(QString(title.size(), QLatin1Char('-')));
}

void createdMessage(const QString& fileName) {
  ui::msgBox(langStrOLE("createdfile") + core::state().DataFolder + fileName, ui::Buttons::Ok);
}

QString frontTitle() { return titleLine(langStrOLE("tibrodl"), langStrOLE("frontsign1")); }

// The list names of the all-signs listing; the Information list is named
// as in the driver's listing.
QString allSignsListName(bool printer) {
  // The AVL list has one name in print and another in the text file; the other lists use the same
  // name in both.
  switch (core::state().CurrentList) {
    case project::InformationList: return langStrOLE("tibroil");
    case project::AvlList: return printer ? langStrOLE("tibroal") : langStrOLE("tibrostpl");
    default: return langStrOLE("tibrodl");
  }
}

QChar driverInitial() {
  const QString text = langStrOLE("driverinitial");
  // front() needs a non-empty string, so a missing text yields a space.
  return text.isEmpty() ? QChar(' ') : text.front();
}

}  // namespace

PrintChoices& choices() {
  static PrintChoices c;
  return c;
}

QStringList shownCodes() {
  const core::EditorState& s = core::state();
  // The list number is used as an index below, so anything outside 0 to 2 is reported as a
  // subscript error first.
  if (s.CurrentList < 0 || s.CurrentList > 2) throw basic::BasicError(basic::kSubscriptOutOfRange);
  const int length = s.CurrentList == project::InformationList ? s.MaxMsgIdDigits : 10;
  QStringList codes;
  // value(0) gives an empty string for a row without cells, so such a row still counts as a code.
  for (const project::ListRow& row : project::codeLists().lists[size_t(s.CurrentList)].rows)
    codes << row.cells.value(0).left(length);
  return codes;
}

void setTodayForTests(const QDate& date) { fixedToday() = date; }

QString titleLine(const QString& listName, const QString& listingName) {
  const QDate today = fixedToday().isValid() ? fixedToday() : QDate::currentDate();
  // Gives a line such as: Name: "Project"  (date)    Listing, with the date in the short format of
  // the system.
  return listName + QStringLiteral(": \"") + core::state().ProjectDbName + QStringLiteral("\"  (") +
         QLocale::system().toString(today, QLocale::ShortFormat) + QStringLiteral(")    ") + listingName;
}

// ---------------------------------------------------------------------------
// Front sign

void PrintFront(const SurfaceFactory& printer, const RouteReader& read) {
  const QStringList codes = shownCodes();
  // Leaving before the factory is called means that an empty list starts no print job.
  if (codes.isEmpty()) return;
  std::unique_ptr<PrintSurface> surface = printer();
  PrintSurface& s = *surface;
  setUpPage(s, 10);
  const QString title = frontTitle();
  const bool all = bool(choices().PrintAllPages);
  // Columns are measured in widths of "M". At 8 units each, the code starts at 48, the rules stand
  // at 144 and 192, and the last halves the remaining 608 units at 496.
  const double codeX = widthOfM(s, 6);
  const double rule2 = widthOfM(s, 18);
  const double rule3 = rule2 + widthOfM(s, 6);
  const double rule4 = rule3 + (s.ScaleWidth() - rule3) / 2;
  const double lh = lineHeightOf(s);
  const auto rules = {rule2, rule3, rule4};
  columnHeader(s, title, all, rules);
  ui::HourglassGuard busy;
  const double bottom = 0.9 * s.ScaleHeight();

  auto printPage = [&](const FrontPage& p, int y) {
    if (p.col2) printAt(s, rule2 + 5, y, *p.col2);
    if (p.col3) printAt(s, rule3 + 5, y, *p.col3);
    if (p.col4) printAt(s, rule4 + 5, y, *p.col4);
  };

  // With all pages asked for, each code gets up to MaxPages lines, whatever the length of the
  // list. Otherwise a list of up to 57 codes prints page 1 of each, and a longer one prints only
  // its last block.
  if (codes.size() <= kBlockRows || all) {
    const int pages = all ? core::state().MaxPages : 1;
    int j = 0;
    for (const QString& code : codes) {
      const RouteTexts texts = read(code);
      std::vector<FrontPage> lines;
      for (int p = 1; p <= pages; ++p) {
        FrontPage page = frontPage(texts, p, true);
        // Pages with nothing to show are dropped, so a code takes only as many rows as it has
        // filled pages.
        if (page.any) lines.push_back(std::move(page));
      }
      // A code starts a new page when its lines would pass the page's
      // end; it is split only when it is longer than a page by itself.
      const int count = std::max<int>(1, int(lines.size()));
      // With a height of 1200 the limit is 1080. At a line height of 18, a code of three lines due
      // at row 57 would end at row 59, y 1089, and moves to a new page. The test on j avoids
      // leaving an empty page before a code that is too long anyway.
      if (j > 0 && rowY(j + count - 1, lh) > bottom) {
        nextColumnPage(s, title, rules);
        j = 0;
      }
      printAt(s, codeX, rowY(j, lh), code);
      // A code without any texts is still listed and uses one row.
      if (lines.empty()) {
        ++j;
        continue;
      }
      for (size_t k = 0; k < lines.size(); ++k) {
        // Reached with a full page only by a code longer than a page; its number is not repeated
        // on the next one.
        if (k > 0 && rowY(j, lh) > bottom) {
          nextColumnPage(s, title, rules);
          j = 0;
        }
        printPage(lines[k], rowY(j, lh));
        ++j;
      }
    }
  } else {
    lastBlock(s, codes, lh, [&](const QString& code, int y) {
      printAt(s, codeX, y, code);
      printPage(frontPage(read(code), 1, false), y);
    });
  }
  // The choice holds for one printing only and must be made again for the next.
  choices().PrintAllPages = false;
  s.EndDoc();
}

void fPrintFront(const RouteReader& read) {
  const QStringList codes = shownCodes();
  if (codes.isEmpty()) return;
  const QString name = QStringLiteral("FRONT.TXT");
  {
    ui::HourglassGuard busy;
    TextFile file(QStringLiteral("Front.TXT"));
    fileHeader(file, frontTitle());
    ProgressWindow bar(name, int(codes.size()));
    const int pages = core::state().MaxPages;
    for (int i = 1; i <= codes.size(); ++i) {
      progress::showProgress(int16_t(i));
      const QString& code = codes[i - 1];
      for (const QString& line : frontFileLines(read(code), code, pages)) file.line(line);
    }
    file.close();
  }
  createdMessage(name);
}

// ---------------------------------------------------------------------------
// Driver's messages

void PrintDrivers(const SurfaceFactory& printer, const RouteReader& read) {
  const int16_t list = core::state().CurrentList;
  // This listing has no form for the AVL list, so nothing is printed and no print job is started.
  if (list == project::AvlList) return;
  const QStringList codes = shownCodes();
  if (codes.isEmpty()) return;
  std::unique_ptr<PrintSurface> surface = printer();
  PrintSurface& s = *surface;
  setUpPage(s, 10);
  const QString title = titleLine(
      list == project::DestinationList ? langStrOLE("tibrodl") : langStrOLE("tibroil"), langStrOLE("driversmsg2"));
  const bool all = bool(choices().PrintAllPages);
  const double codeX = widthOfM(s, 6);
  const double rule2 = widthOfM(s, 18);
  const double rule3 = rule2 + widthOfM(s, 25);
  const double lh = lineHeightOf(s);
  const auto rules = {rule2, rule3};
  columnHeader(s, title, all, rules);
  ui::HourglassGuard busy;

  auto printLine = [&](const QString& code, const RouteTexts& texts, int y) {
    printAt(s, codeX, y, code);
    printAt(s, rule2 + 5, y, texts.driver(1));
    printAt(s, rule3 + 5, y, texts.driver(2));
  };

  if (codes.size() <= kBlockRows || all) {
    int j = 0;
    int lastY = 0;
    for (const QString& code : codes) {
      // The test looks at the line printed last, so one row may pass the limit. With a height of
      // 1200 and lines of 18, row 59 at 1089 is still printed, and the next code starts a new
      // page. lastY begins at 0, so the first code cannot cause a break.
      if (0.9 * s.ScaleHeight() < lastY) {
        nextColumnPage(s, title, rules);
        j = 0;
      }
      lastY = rowY(j, lh);
      printLine(code, read(code), lastY);
      ++j;
    }
  } else {
    lastBlock(s, codes, lh, [&](const QString& code, int y) { printLine(code, read(code), y); });
  }
  choices().PrintAllPages = false;
  s.EndDoc();
}

void fPrintDrivers(const RouteReader& read) {
  const QStringList codes = shownCodes();
  if (codes.isEmpty()) return;
  const QString name = QStringLiteral("DRIVERS.TXT");
  {
    TextFile file(QStringLiteral("Drivers.TXT"));
    fileHeader(file, titleLine(langStrOLE("tibrodl"), langStrOLE("driversmsg2")));
    ProgressWindow bar(name, int(codes.size()));
    for (int i = 1; i <= codes.size(); ++i) {
      progress::showProgress(int16_t(i));
      const QString& code = codes[i - 1];
      file.line(driversFileLine(read(code), code));
    }
    // Closing inside the block brings out a failed write before createdMessage() can report
    // success.
    file.close();
  }
  createdMessage(name);
}

// ---------------------------------------------------------------------------
// All signs

namespace {

// The x positions of the column rules, in user units, worked out once and used again for the
// header of every page.
struct AllSignsRules {
  double r1, r2, r3, r4;
};

void PrintAllHeader(PrintSurface& s, const QString& fontName, const AllSignsRules& r, const QString& title) {
  s.CurrentX = r.r1;
  s.CurrentY = 0;
  s.setFontName(fontName);
  // The title starts at the first column rule, not at the left edge as in the other listings.
  printAt(s, r.r1, 0, title);
  s.Line(0, 25, 800, 25, kBlack);
  printAt(s, 700, 0, pageLabel(s.Page()));
  for (double x : {r.r1, r.r2, r.r3, r.r4}) s.Line(x, 25, x, 0.95 * s.ScaleHeight(), kBlack);
}

}  // namespace

void PrintAllText(const SurfaceFactory& printer, const RouteReader& read) {
  const QStringList codes = shownCodes();
  if (codes.isEmpty()) return;
  // Declared outside the try block so that the handler can still end a document that was begun.
  std::unique_ptr<PrintSurface> surface;
  try {
    surface = printer();
    PrintSurface& s = *surface;
    // Portrait paper gets the smaller font because its 800 units cover less real width.
    setUpPage(s, s.Height() > s.Width() ? 8 : 10);
    AllSignsRules rules;
    const double codeX = widthOfM(s, 6);
    rules.r1 = widthOfM(s, 18);
    rules.r2 = rules.r1 + widthOfM(s, 4);
    // What lies right of r2 is split into three equal columns. If an "M" is 6 units wide, r2 is
    // 132, r3 is 354.67 and r4 is 577.33.
    rules.r3 = rules.r2 + (s.ScaleWidth() - rules.r2) / 3;
    rules.r4 = rules.r3 + (s.ScaleWidth() - rules.r3) / 2;
    const double lh = lineHeightOf(s);
    const QString title = titleLine(allSignsListName(true), langStrOLE("alltext"));
    PrintAllHeader(s, kCourier, rules, title);
    ui::HourglassGuard busy;
    const QChar initial = driverInitial();
    const int signs = core::state().MaxSigns;
    const bool signGroup = bool(choices().PrintSignGroup);
    int r = 0;
    auto pageBreakTest = [&] {
      // Asks whether one more line from the surface's current position would pass 90 per cent of
      // the height. A new page gets its header at once, and r restarts so that the next row lands
      // at the top.
      if (s.CurrentY + lh > 0.9 * s.ScaleHeight()) {
        s.NewPage();
        PrintAllHeader(s, kCourier, rules, title);
        r = 0;
      }
    };
    for (const QString& code : codes) {
      for (const AllSignsRow& row : allSignsRows(read(code), code, initial, signs, signGroup, false)) {
        const int y = rowY(r, lh);
        printAt(s, codeX, y, row.a);
        printAt(s, rules.r1 + 5, y, row.b);
        printAt(s, rules.r2 + 5, y, row.c);
        // The last two cells are optional and are printed only when the row has them.
        if (row.d) printAt(s, rules.r3 + 5, y, *row.d);
        if (row.e) printAt(s, rules.r4 + 5, y, *row.e);
        ++r;
        pageBreakTest();
      }
      ++r;  // the empty row between codes
      pageBreakTest();
    }
    s.EndDoc();
  } catch (const basic::BasicError& e) {
    // The surface is null if the factory itself failed. Errors are reported here and not passed
    // on, so mnuFilePrinter_Click() does not report them again.
    if (surface) surface->EndDoc();
    ui::restoreNormalPointer();
    core::reportError(QStringLiteral("DESTLIST/printAllText : "), e);
  }
}

void fPrintAllText(const RouteReader& read) {
  const QStringList codes = shownCodes();
  if (codes.isEmpty()) return;
  const QString name = QStringLiteral("PRINTALL.TXT");
  try {
    {
      ui::HourglassGuard busy;
      TextFile file(QStringLiteral("PrintAll.Txt"));
      fileHeader(file, titleLine(allSignsListName(false), langStrOLE("alltext")));
      ProgressWindow bar(name, int(codes.size()));
      const QChar initial = driverInitial();
      const int signs = core::state().MaxSigns;
      const bool signGroup = bool(choices().PrintSignGroup);
      for (int i = 1; i <= codes.size(); ++i) {
        progress::showProgress(int16_t(i));
        const QString& code = codes[i - 1];
        for (const AllSignsRow& row : allSignsRows(read(code), code, initial, signs, signGroup, true))
          file.line(allSignsFileLine(row));
      }
      file.close();
    }
    createdMessage(name);
  } catch (const basic::BasicError& e) {
    // The guards of the inner block have been destroyed by now, so the progress window is gone
    // before the error is shown.
    core::reportError(QStringLiteral("frmDestList/fPrintAllText : "), e);
  }
}

// ---------------------------------------------------------------------------
// Dispatch

void runPrintKind(const SurfaceFactory& printer) {
  // The kinds ending in "F" write a text file and do not touch the printer. A kind that matches
  // none of these names does nothing.
  const QString& kind = choices().PrintKind;
  if (kind == QLatin1String("front")) {
    PrintFront(printer);
  } else if (kind == QLatin1String("frontF")) {
    fPrintFront();
  } else if (kind == QLatin1String("drivers")) {
    PrintDrivers(printer);
  } else if (kind == QLatin1String("driversF")) {
    fPrintDrivers();
  } else if (kind == QLatin1String("allsigns")) {
    PrintAllText(printer);
  } else if (kind == QLatin1String("allsignsF")) {
    fPrintAllText();
  }
}

void mnuFilePrinter_Click(const std::function<void()>& showOptions, const SurfaceFactory& printer) {
  try {
    showOptions();
    // The flag is read only after the options have closed, since showOptions is what sets the
    // choices for this run.
    if (choices().PrintCancelled) return;
    runPrintKind(printer);
  } catch (const basic::BasicError& e) {
    // An error may have interrupted a listing while the busy pointer was on, so the normal one is
    // restored before the report.
    ui::restoreNormalPointer();
    core::reportError(QStringLiteral("DESTLIST/mnuFilePrint : "), e);
  }
}

}  // namespace printing
