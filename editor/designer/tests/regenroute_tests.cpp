/*
 * Each test fills page records in the shared route model, sets the shared regeneration options,
 * calls regenerateRoute and reads the pages and their dots back. With true as second argument the
 * call only draws what the pages hold; with false it first remakes the chosen signs' pages and
 * then draws those signs. RegenerationDone tells whether a sign was remade, REGENLOG.DAT takes a
 * line for a page that could not be laid out, and a fault ends in a report. Since model, options
 * and flags outlive a test, the fixture resets them on both sides.
 */
#include "regenroute.h"

#include "contentgen.h"
#include "designer_fixture.h"
#include "progress.h"
#include "regenoptions.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signtext.h"
#include "state.h"

#include <QProgressBar>

#include <map>
#include <string>
#include <vector>

// Page texts in failure messages.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

using designer::regenerateRoute;
using designer::RegenerationDone;

namespace {

const QString kCode = QStringLiteral("0000120001");

// Four signs of four pages: 0 to 2 wide enough for destination lines, 3 not
// in use. Two fonts know "A", "B" and "1"; no font knows "?".
class RegenRouteTest : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    core::EditorState& s = core::state();
    s.MaxPages = 4;
    s.IdMode = 0;
    fontdb::createFontDatabase(fontsPath_);
    addFont("Tall", 7, {{'A', {0x7F, 0x09, 0x7F}}, {'B', {0x7F, 0x49, 0x36}}, {'1', {0x7F}}});
    addFont("Small", 5, {{'A', {0x1F, 0x05, 0x1F}}, {'B', {0x1F, 0x15, 0x0A}}, {'1', {0x1F}}});
    for (int16_t j = 0; j < 3; ++j) configure(j, 60, 12);
    configure(3, 1, 1);
    core::ResetRouteData();
    content::regenOptions() = content::RegenOptions{};
    RegenerationDone() = basic::False;
    SIGNTEXT::dropFontCache();
  }
  void TearDown() override {
    progress::endProgress();
    content::regenOptions() = content::RegenOptions{};
    RegenerationDone() = basic::False;
    SIGNTEXT::dropFontCache();
    DesignerFixture::TearDown();
  }

  // Hides the fixture's configure() to give each sign both fonts, Tall first. A test that needs
  // another order has to call DesignerFixture::configure by name.
  static void configure(int16_t j, int16_t width, int16_t height) {
    DesignerFixture::configure(j, width, height, {"Tall", "Small"});
  }

  static core::PageRecord& page(int16_t j, int16_t p) { return core::routeModel().PageRecords(j, p); }
  // A page of one line: layout 4, the text in field 3.
  static core::PageRecord& oneLine(int16_t j, int16_t p, const QString& text) {
    core::PageRecord& r = page(j, p);
    // 4 is the bit of field 3. The record is returned so that a caller can set a lock or another
    // mask on it.
    r.FieldMask = 4;
    r.Fields(3).Text = text;
    return r;
  }
  // A page of layout 10 with only its first line (field 2); remade, it
  // becomes a one-line page.
  static core::PageRecord& firstLineOnly(int16_t j, int16_t p, const QString& text) {
    core::PageRecord& r = page(j, p);
    // 10 is 2 + 8, fields 2 and 4, of which field 4 stays empty. The mask turning into 4 is how
    // the tests recognise a page that was remade.
    r.FieldMask = 10;
    r.Fields(2).Text = text;
    return r;
  }
  // A page as "mask:f1|f2|f3|f4".
  static QString show(int16_t j, int16_t p) {
    // The four texts go in with one arg() call, which fills its markers in a single pass, so a
    // percent sign inside a text is not taken for a marker. A one-line AB reads 4:||AB|.
    const core::PageRecord& r = page(j, p);
    return QStringLiteral("%1:%2|%3|%4|%5")
        .arg(r.FieldMask)
        .arg(r.Fields(1).Text, r.Fields(2).Text, r.Fields(3).Text, r.Fields(4).Text);
  }
  static std::vector<QString> pages(int16_t j) {
    std::vector<QString> out;
    for (int16_t p = 1; p <= 4; ++p) out.push_back(show(j, p));
    return out;
  }
  // Counts layer 0 only, over the full width of the page store and not just the sign's own
  // columns.
  static int dots(int16_t j, int16_t p) {
    int n = 0;
    for (int32_t c = 1; c <= core::kPageColumns; ++c) n += __builtin_popcount(core::routeModel().PageBitmaps(c, j, p, 0));
    return n;
  }
  // Replaces the earlier choice: the count goes back to 0 and the list is filled from the front in
  // the order given, which is also the order in which the signs are worked through.
  static void chooseSigns(std::initializer_list<int16_t> signs) {
    content::RegenOptions& o = content::regenOptions();
    o.RegenSignCount = 0;
    for (int16_t s : signs) o.RegenSigns(o.RegenSignCount++) = s;
  }
  // A log that was not written reads as empty text, so comparing with "" means that nothing was
  // logged.
  std::string regenLog() const { return exists(dataPath() / "REGENLOG.DAT") ? readFile(dataPath() / "REGENLOG.DAT") : ""; }
};

const QString kOneAB = QStringLiteral("4:||AB|");
const QString kOneBA = QStringLiteral("4:||BA|");
const QString kEmpty = QStringLiteral("0:|||");

TEST_F(RegenRouteTest, RenderOnlyDrawsEveryFittedSignAndKeepsTextsLocksAndHandDrawnPages) {
  oneLine(0, 1, QStringLiteral("AB")).PageLock = basic::kTrue;
  // Rows 1 to 4 of column 40. Drawing a page without text would wipe them if the call did not pass
  // such pages by.
  core::routeModel().PageBitmaps(40, 0, 2, 0) = 0x0F;  // page 2 drawn by hand, no text
  oneLine(0, 3, QStringLiteral("BA"));
  firstLineOnly(1, 1, QStringLiteral("B1"));
  // Options that would change the pages; a render-only call reads none.
  content::RegenOptions& o = content::regenOptions();
  o.RegenRemovePageLock = basic::True;
  o.RegenNoSourceSign = basic::True;
  chooseSigns({2});

  regenerateRoute(kCode, true);

  EXPECT_EQ(pages(0), (std::vector<QString>{kOneAB, kEmpty, kOneBA, kEmpty}));
  EXPECT_EQ(page(0, 1).PageLock, basic::kTrue);
  EXPECT_EQ(core::routeModel().PageBitmaps(40, 0, 2, 0), 0x0Fu);
  EXPECT_EQ(show(1, 1), QStringLiteral("10:|B1||"));
  EXPECT_GT(dots(0, 1), 0);
  EXPECT_GT(dots(0, 3), 0);
  EXPECT_GT(dots(1, 1), 0) << "a sign outside RegenSigns is drawn too";
  EXPECT_FALSE(bool(RegenerationDone()));
  EXPECT_EQ(regenLog(), "");
  EXPECT_FALSE(exists(dataPath() / "00001200.01r")) << "the callers write the route file";
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(RegenRouteTest, EachSignIsRemadeFromItsOwnLinesWithNoSourceSign) {
  firstLineOnly(0, 1, QStringLiteral("AB"));
  firstLineOnly(1, 1, QStringLiteral("BA"));
  firstLineOnly(2, 1, QStringLiteral("A1"));
  content::regenOptions().RegenNoSourceSign = basic::True;
  // Sign 2 holds A1. If this source were used in spite of the switch, signs 0 and 1 would both end
  // up with A1 instead of their own lines.
  content::regenOptions().RegenSourceSign = 2;
  chooseSigns({0, 1});

  regenerateRoute(kCode, false);

  EXPECT_EQ(show(0, 1), kOneAB);
  EXPECT_EQ(show(1, 1), kOneBA);
  EXPECT_EQ(show(2, 1), QStringLiteral("10:|A1||")) << "not chosen";
  EXPECT_GT(dots(0, 1), 0);
  EXPECT_EQ(dots(2, 1), 0) << "a sign not chosen is not drawn either";
  EXPECT_TRUE(bool(RegenerationDone()));
}

TEST_F(RegenRouteTest, TheChosenSourceIsReadOnceBeforeAnySignChanges) {
  // Sign 0, the source, is low: with single pages it keeps only its first
  // line when it is remade, and read again afterwards it would give one.
  configure(0, 60, 8);
  for (int16_t p = 1; p <= 2; ++p) {
    // 5 is 1 + 4: field 1 takes the route number and field 3 the destination line.
    oneLine(0, p, p == 1 ? QStringLiteral("AB") : QStringLiteral("BA")).FieldMask = 5;
    page(0, p).Fields(1).Text = QStringLiteral("1");
  }
  content::regenOptions().RegenSourceSign = 0;
  content::regenOptions().RegenSinglePage = basic::True;

  regenerateRoute(kCode, false);

  const QString routeAB = QStringLiteral("5:1||AB|"), routeBA = QStringLiteral("5:1||BA|");
  EXPECT_EQ(pages(0), (std::vector<QString>{routeAB, kEmpty, kEmpty, kEmpty}));
  // Signs 1 and 2 are 12 rows high and keep both pages. Had the source been read again after sign
  // 0 was cut down to one page, the BA page would be missing here.
  EXPECT_EQ(pages(1), (std::vector<QString>{routeAB, routeBA, kEmpty, kEmpty}));
  EXPECT_EQ(pages(2), pages(1));
  EXPECT_TRUE(bool(RegenerationDone()));
  EXPECT_EQ(regenLog(), "");
}

TEST_F(RegenRouteTest, BlankOnlyRemakesOnlySignsWithoutText) {
  oneLine(0, 1, QStringLiteral("AB"));
  firstLineOnly(1, 1, QStringLiteral("BA"));
  content::RegenOptions& o = content::regenOptions();
  o.RegenSourceSign = 0;
  o.RegenBlankOnly = basic::True;
  chooseSigns({1});

  // Sign 1 has a text of its own, so it is left as it is and only drawn.
  regenerateRoute(kCode, false);
  EXPECT_EQ(show(1, 1), QStringLiteral("10:|BA||"));
  EXPECT_GT(dots(1, 1), 0) << "a sign kept is still drawn";
  EXPECT_FALSE(bool(RegenerationDone())) << "no sign was remade";

  chooseSigns({1, 2});
  regenerateRoute(kCode, false);
  EXPECT_EQ(show(1, 1), QStringLiteral("10:|BA||"));
  EXPECT_EQ(show(2, 1), kOneAB);
  EXPECT_TRUE(bool(RegenerationDone()));
}

TEST_F(RegenRouteTest, RemovePageLockClearsTheLockAfterTheContentPass) {
  oneLine(0, 1, QStringLiteral("AB"));
  // BA differs from the source's AB, so the text shows whether the lock still held while the
  // contents were made.
  oneLine(1, 1, QStringLiteral("BA")).PageLock = basic::kTrue;
  oneLine(2, 1, QStringLiteral("BA")).PageLock = basic::kTrue;
  content::RegenOptions& o = content::regenOptions();
  o.RegenSourceSign = 0;
  o.RegenRemovePageLock = basic::True;
  chooseSigns({1});

  regenerateRoute(kCode, false);

  // The locked page kept its text through the content pass.
  EXPECT_EQ(pages(1), (std::vector<QString>{kOneBA, kEmpty, kEmpty, kEmpty}));
  for (int16_t p = 1; p <= 4; ++p) EXPECT_EQ(page(1, p).PageLock, 0) << p;
  EXPECT_EQ(page(2, 1).PageLock, basic::kTrue) << "not chosen";
}

TEST_F(RegenRouteTest, APageNotLaidOutGivesOneLogLine) {
  struct Case {
    int16_t idMode;
    QString code;
    int16_t sign, page;
    std::string line;
  };
  // The code fills ten places. Id mode 1 puts I- before it and leaves eight for the code: 01 is
  // padded with blanks, 123456789 loses its 9. Modes 0 and 2 write the code as it is.
  const Case cases[] = {
      {0, kCode, 0, 3, " 0000120001  0    3\r\n"},
      {2, kCode, 2, 4, " 0000120001  2    4\r\n"},
      {1, QStringLiteral("01"), 1, 2, " I-01        1    2\r\n"},
      {1, QStringLiteral("123456789"), 0, 2, " I-12345678  0    2\r\n"},
  };
  for (const Case& c : cases) {
    core::ResetRouteData();
    // Removed so that the file holds this round's line alone.
    std::filesystem::remove(dataPath() / "REGENLOG.DAT");
    core::state().IdMode = c.idMode;
    oneLine(0, 1, QStringLiteral("AB"));
    // No font has the question mark, so this page cannot be laid out; the good page on sign 0 must
    // still be drawn.
    oneLine(c.sign, c.page, QStringLiteral("A?"));

    regenerateRoute(c.code, true);

    EXPECT_EQ(regenLog(), c.line) << c.line;
    EXPECT_GT(dots(0, 1), 0) << c.line;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(RegenRouteTest, TheProgressStepsByThePagesVisitedWhileANewDestinationIsPending) {
  configure(1, 1, 1);  // signs 0 and 2 fitted: 8 pages
  oneLine(0, 1, QStringLiteral("AB"));
  progress::startProgress(QStringLiteral("generatingsigns"), 0, 16);
  QProgressBar* bar = progress::progressWindow()->gaProgress;

  regenerateRoute(kCode, true);
  EXPECT_EQ(bar->value(), 0) << "no new destination pending";

  core::state().NewDestinationPending = basic::True;
  regenerateRoute(kCode, true);
  // Two fitted signs of four pages make 8 steps. Empty pages count as visited, since only one page
  // holds a text.
  EXPECT_EQ(bar->value(), 8);
}

// The signs name the small font first; their lists read again from the
// font database put the tall one first, and the automatic field takes the
// first font that fits.
TEST_F(RegenRouteTest, ChangedFontsAreReadAgainBeforeAnyPageIsDrawn) {
  for (int16_t j = 0; j < 3; ++j) DesignerFixture::configure(j, 60, 12, {"Small", "Tall"});
  writeFile(dataPath() / "demo.mdb", "");  // a project is open
  oneLine(0, 1, QStringLiteral("AB"));
  const auto rowsLit = [] {
    uint32_t rows = 0;
    // The column words are ORed together, so the set bits are the rows touched anywhere: 5 for
    // text in Small, 7 in Tall.
    for (int32_t c = 1; c <= core::kPageColumns; ++c) rows |= core::routeModel().PageBitmaps(c, 0, 1, 0);
    return __builtin_popcount(rows);
  };
  // A reference to the first entry of the sign's font list, so it shows the new font once the list
  // has been read again.
  const project::FontMetrics& first = project::SignConfigs()(0).StdFonts(1);

  regenerateRoute(kCode, true);
  EXPECT_EQ(rowsLit(), 5) << "the lists as they stand: Small first";
  EXPECT_EQ(first.FHeight, 0);

  core::state().FontsChanged = basic::True;
  regenerateRoute(kCode, true);
  EXPECT_FALSE(bool(core::state().FontsChanged));
  EXPECT_EQ(basic::trimBlanks(first.Name), QStringLiteral("Tall"));
  EXPECT_EQ(first.FHeight, 7);
  EXPECT_EQ(rowsLit(), 7);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(RegenRouteTest, AFaultIsReportedAndEndsTheCall) {
  oneLine(0, 1, QStringLiteral("AB"));
  oneLine(1, 1, QStringLiteral("AB"));
  content::regenOptions().RegenSourceSign = 0;
  // The bad number stands in the middle on purpose: sign 0 is drawn before the fault and sign 1,
  // which comes after it, stays dark.
  chooseSigns({0, 9, 1});  // no sign 9 in a table of four

  regenerateRoute(kCode, false);

  EXPECT_EQ(reportsWith(QStringLiteral("DESTLIST/regenerateRoute : ")), 1);
  EXPECT_GT(dots(0, 1), 0);
  EXPECT_EQ(dots(1, 1), 0);
}

}  // namespace
