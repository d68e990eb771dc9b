// The printed listings of the demo project through the editor's printer
// set to a PDF file: the pages, the title and every code in the text read
// back from the PDF, and the font the listings ask for.
#include "print_fixture.h"

#include "codelists.h"
#include "printerqt.h"
#include "printlistings.h"

#include <QDir>
#include <QPageLayout>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <functional>
#include <map>

namespace {

// Runs a program to its end and gives its output as UTF-8 text. A program that cannot start, takes
// over 30 seconds or exits with a code other than 0 gives an empty string, so the callers see a
// failure as missing text, no page count or no words.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class PrintPdf : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    const std::filesystem::path demo = std::filesystem::path(TIBRO_DEMO_DIR);
    ASSERT_TRUE(std::filesystem::exists(demo / "demo.mdb"));
    // copy() without options throws when the target exists, so no demo file may share its name
    // with a file the base fixture has already put in the data folder.
    for (const auto& entry : std::filesystem::directory_iterator(demo))
      std::filesystem::copy(entry.path(), dataPath() / entry.path().filename());
    core::EditorState& s = core::state();
    // The last index stays one below the count: 16 signs are numbered 0 to 15.
    s.MaxSigns = 16;
    s.LastSignIndex = 15;
    s.MaxPages = 16;
    // The list starts empty, so the rows asserted below must come from the project's own loading.
    showList(project::DestinationList, {});
    project::SetupGrids(true);
    project::LoadLists();
    ASSERT_FALSE(project::codeLists().lists[0].rows.empty());
    printer_ = &printing::editorPrinter();
    // The printer is shared, not made for the test, so its format is kept here and put back in
    // TearDown.
    saved_ = printer_->outputFormat();
  }
  void TearDown() override {
    // The name goes first and the format last, because QPrinter may change the format itself when
    // the file name is set or cleared.
    printer_->setOutputFileName(QString());
    printer_->setOutputFormat(saved_);
    PrintTest::TearDown();
  }

  // The listing printed into `name`.pdf; its text and page count.
  struct Pdf {
    QString text;
    // Stays 0 when pdfinfo fails or prints no page count, which no expectation below accepts.
    int pages = 0;
    QString fonts;
  };
  // Points the shared printer at a PDF file, runs the listing on its surface and reads the file
  // back with pdftotext, pdfinfo and pdffonts. The listing must have finished painting when it
  // returns, as the file is copied and read straight after.
  Pdf print(const QString& name, const std::function<void(const printing::SurfaceFactory&)>& listing) {
    const QString file = QString::fromStdString((tempPath() / (name.toStdString() + ".pdf")).string());
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(file);
    listing(printing::editorPrinterSurface());
    // Kept for a look at the printed page.
    QDir(QStringLiteral(TIBRO_TEST_ARTEFACT_DIR)).mkpath(QStringLiteral("."));
    const QString kept = QStringLiteral(TIBRO_TEST_ARTEFACT_DIR "/print-%1.pdf").arg(name);
    // QFile::copy does not overwrite, so without this the PDF of an earlier run would stay and be
    // read by the position test.
    QFile::remove(kept);
    QFile::copy(file, kept);
    Pdf pdf;
    // -layout keeps words that share a line on the page on one line of text, which the check of
    // the title line needs; the last "-" sends the text to standard output.
    pdf.text = run("pdftotext", {"-layout", file, "-"});
    // The multiline option lets ^ match at the start of a later line of the output: "Pages:   3"
    // gives 3.
    const QRegularExpressionMatch m =
        QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(run("pdfinfo", {file}));
    pdf.pages = m.hasMatch() ? m.captured(1).toInt() : 0;
    pdf.fonts = run("pdffonts", {file});
    return pdf;
  }

  QPrinter* printer_ = nullptr;
  QPrinter::OutputFormat saved_ = QPrinter::NativeFormat;
};

TEST_F(PrintPdf, EachPrintedListingOfTheDemoProject) {
  struct Case {
    const char* name;
    std::function<void(const printing::SurfaceFactory&)> listing;
    const char* listingName;
    bool labelOnFirstPage;
  };
  const Case cases[] = {
      {"front", [](const printing::SurfaceFactory& f) { printing::PrintFront(f); }, "Front Sign Texts", false},
      {"front-all",
       [](const printing::SurfaceFactory& f) {
         // Nothing in the test clears this choice again, so the drivers and all-signs cases after
         // it start with it set.
         printing::choices().PrintAllPages = true;
         printing::PrintFront(f);
       },
       "Front Sign Texts", true},
      {"drivers", [](const printing::SurfaceFactory& f) { printing::PrintDrivers(f); }, "Driver's message", false},
      {"allsigns", [](const printing::SurfaceFactory& f) { printing::PrintAllText(f); }, "All Signs Texts", true},
  };
  const QStringList codes = printing::shownCodes();
  // Keeps the search for codes below from passing on an empty or nearly empty list.
  ASSERT_GE(codes.size(), 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pdf pdf = print(c.name, c.listing);
    ASSERT_FALSE(pdf.text.isEmpty());
    const QString firstLine = pdf.text.section('\n', 0, 0);
    for (const QString& piece : {QStringLiteral("Tibro Destination List:"), QStringLiteral("\"demo.mdb\""),
                                 QString::fromLatin1(c.listingName)})
      EXPECT_TRUE(firstLine.contains(piece)) << firstLine.toStdString();
    for (const QString& code : codes) EXPECT_TRUE(pdf.text.contains(code)) << code.toStdString();
    // The demo's listings fit on one page; a page label where the listing prints one.
    EXPECT_EQ(pdf.pages, 1);
    // Tests both ways: the label must be there where the case says so and must be absent
    // otherwise. The \b stops "page 12" from counting as page 1.
    EXPECT_EQ(pdf.text.contains(QRegularExpression("page 1\\b")), c.labelOnFirstPage);
    // A PDF may put a subset prefix before the name of an embedded font, so the name is searched
    // for within the table.
    EXPECT_TRUE(pdf.fonts.contains("LiberationMono")) << pdf.fonts.toStdString();
  }
}

// The page as the printer has it: the orientation chosen in Print Setup
// gives the page's shape and, in the all-signs listing, the font size (8
// points portrait, 10 landscape); a text stands with its top-left corner
// where the listing put it, in 800 units across the printable width.
TEST_F(PrintPdf, TextsStandWhereTheListingPutsThemOnThePrintersPage) {
  struct Word {
    QString text;
    // In points from the top left corner of the page, as pdftotext -bbox writes them; the height
    // is yMax less yMin.
    double xMin, yMin, height;
  };
  struct Page {
    double width = 0, height = 0;
    std::vector<Word> words;
  };
  // Reads the size and the words of page 1 only. If pdftotext fails, the size stays 0 and the list
  // of words empty, and the assertion after the call stops the test.
  auto firstPage = [](const QString& file) {
    Page page;
    const QString html = run("pdftotext", {"-bbox", "-f", "1", "-l", "1", file, "-"});
    const QRegularExpressionMatch size =
        QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)")re").match(html);
    if (size.hasMatch()) page = {size.captured(1).toDouble(), size.captured(2).toDouble(), {}};
    // xMax is matched but not captured, so the groups are xMin, yMin, yMax and the text as number
    // 4. The text is taken as it stands in the HTML, with entities such as &amp; left escaped, so
    // search for plain words.
    QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    for (const QRegularExpressionMatch& m : word.globalMatch(html))
      page.words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                            m.captured(3).toDouble() - m.captured(2).toDouble()});
    return page;
  };
  struct Case {
    QPageLayout::Orientation orientation;
    const char* name;
    double points;
  } cases[] = {{QPageLayout::Portrait, "portrait", 8}, {QPageLayout::Landscape, "landscape", 10}};
  const QPageLayout::Orientation before = printer_->pageLayout().orientation();
  std::map<double, double> wordHeight;  // by font size
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer_->setPageOrientation(c.orientation);
    // The returned texts are not needed here; firstPage reads the copy that print() keeps in the
    // artefact folder.
    print(QStringLiteral("allsigns-%1").arg(c.name), [](const printing::SurfaceFactory& f) { printing::PrintAllText(f); });
    const Page page = firstPage(QStringLiteral(TIBRO_TEST_ARTEFACT_DIR "/print-allsigns-%1.pdf").arg(c.name));
    ASSERT_FALSE(page.words.empty());
    EXPECT_EQ(page.width > page.height, c.orientation == QPageLayout::Landscape);
    const QRectF area = printer_->pageLayout().paintRect(QPageLayout::Point);
    // Points for one listing unit. If the printable width were 560 points, a unit would be 0.7, x
    // 700 would stand 490 points right of the margin and y 27 would stand 18.9 below the top.
    const double unit = area.width() / 800;
    // Gives the first word equal to the text. A missing word is reported as a failure and replaced
    // by an empty one, so the remaining checks still run.
    auto find = [&](const QString& text) {
      for (const Word& w : page.words)
        if (w.text == text) return w;
      ADD_FAILURE() << text.toStdString() << " not on the page";
      return Word{};
    };
    // The page label at (700, 0), the first code's row at y 27.
    const Word label = find("page");
    EXPECT_NEAR(label.xMin, area.left() + 700 * unit, 1.0);
    EXPECT_NEAR(label.yMin, area.top(), 1.5);
    const Word title = find("Tibro");
    EXPECT_NEAR(title.yMin, area.top(), 1.5);
    const Word code = find(printing::shownCodes().front());
    EXPECT_NEAR(code.yMin, area.top() + 27 * unit, 1.5);
    EXPECT_LT(code.xMin, title.xMin);
    wordHeight[c.points] = code.height;
  }
  printer_->setPageOrientation(before);
  // Compares the two heights with each other, as a word's box need not be as high as its font
  // size. 10 to 8 is 1.25; a size that did not follow the orientation would give 1.
  EXPECT_NEAR(wordHeight[10] / wordHeight[8], 10.0 / 8, 0.03);
}

// A listing longer than a page: a page in the PDF for every label.
TEST_F(PrintPdf, ALongListingFillsAPageForEveryLabel) {
  std::vector<QString> many;
  // Ten-digit codes with the number padded to five places: 1 gives 0000100001 and 130 gives
  // 0000100130.
  for (int i = 1; i <= 130; ++i) many.push_back(QStringLiteral("00001%1").arg(i, 5, 10, QLatin1Char('0')));
  showList(project::DestinationList, many);
  printing::choices().PrintAllPages = true;
  const Pdf pdf = print("drivers-long", [](const printing::SurfaceFactory& f) { printing::PrintDrivers(f); });
  // With a single page the loop over the labels would prove nothing about page breaks.
  ASSERT_GE(pdf.pages, 2);
  for (int p = 1; p <= pdf.pages; ++p)
    EXPECT_TRUE(pdf.text.contains(QRegularExpression(QStringLiteral("page %1\\b").arg(p)))) << p;
  for (const QString& code : many) EXPECT_TRUE(pdf.text.contains(code)) << code.toStdString();
}

}  // namespace
