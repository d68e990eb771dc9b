/*
 * Tests reading and writing route files on disk through the shared route model. RouteFileTest sets
 * up four signs and a project file, and each test configures the signs it needs, then fills the
 * model and saves, or writes a file and loads it. Golden files fix the exact bytes, tables of
 * short files fix how each line is taken, and further tests spoil a save or the folder to see that
 * the old file stays. Since saving and loading use the same model, a test that checks what was
 * read resets the model in between when stale values could hide a fault.
 */
#include "routefile.h"

#include "language.h"
#include "msgbox.h"
#include "routefile_roundtrip.h"
#include "routemodel.h"
#include "settings.h"
#include "signconfig.h"
#include "signstore.h"
#include "test_support.h"
#include "windowhooks.h"

#include <QApplication>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

using content::loadRouteFile;
using content::loadRouteSignData;
using content::saveRouteFile;
using core::routeModel;

namespace fs = std::filesystem;

namespace {

// Opened in binary so that CR LF stays as it is and the bytes can be compared. A file that cannot
// be opened gives an empty string.
std::string golden(const std::string& name) {
  std::ifstream in(fs::path(ROUTE_TEST_DATA) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RouteFileTest : public CoreTest {
 public:
  void SetUp() override {
    CoreTest::SetUp();
    core::EditorState& s = core::state();
    s.MaxSigns = 4;
    s.MaxPages = 16;
    s.IdMode = 0;
    s.ProjectCorName = "test.cor";
    // A successful save sets Modified to True in this file, and a failed one must leave it alone;
    // corFile gives its content for both checks.
    writeFile(dataPath() / "test.cor", "[System]\r\nModified=False\r\n");
    project::newSignConfigs();
    // A sign of 1 by 1 with Dots 0 counts as absent: the writer gives it no section. Tests then
    // configure just the signs they use.
    for (int j = 0; j < 4; ++j) configure(j, 1, 1, 0);
    core::ResetRouteData();
  }

  // Static, so that the lambdas in the tables can call it without capturing the test object. The
  // derived fields are worked out last, from the values just set.
  static void configure(int j, int width, int height, int dots, int features = 0, int x1 = 0,
                        int justify = 0) {
    project::SignConfig& c = project::SignConfigs()(j);
    c.Width = int16_t(width);
    c.Height = int16_t(height);
    c.Dots = int16_t(dots);
    c.Features = int16_t(features);
    c.X1 = int16_t(x1);
    c.Justify = justify;
    project::deriveTypeFields(c);
    project::deriveSizes(c);
  }

  fs::path routeFile(const std::string& name) const { return dataPath() / name; }

  // Loads `lines` (joined with CR LF) as the route file of ABCDEFGH12.
  int16_t loadLines(const std::string& lines) {
    // The first eight characters of the code are the file name and the last two begin the
    // extension, so ABCDEFGH12 is ABCDEFGH.12r.
    writeFile(routeFile("ABCDEFGH.12r"), lines);
    return loadRouteFile(-1, "ABCDEFGH12");
  }

  // Gives the live record, so tests both set and check the model through it.
  core::PageRecord& page(int sign, int p) { return routeModel().PageRecords(sign, p); }
  std::string corFile() { return readFile(dataPath() / "test.cor"); }
};

// One golden file, the signs it was written for and the file a save must produce. The two differ
// for RENUMBER, whose page numbers have gaps.
struct Golden {
  const char* file;
  const char* code;
  const char* expected;  // the file the writer must give back
  std::function<void()> configure;
  bool paste = false;
};

}  // namespace

TEST_F(RouteFileTest, GoldenRoundTrips) {
  const Golden cases[] = {
      {"MONOTEST.12r", "MONOTEST12", "MONOTEST.12r",
       [] {
         configure(0, 10, 6, 32, 0, 3);
         configure(2, 8, 7, 0, 1);
       },
       true},
      {"INTERNAL.12r", "INTERNAL12", "INTERNAL.12r", [] { configure(0, 10, 6, 4); }},
      {"FULLCOLR.12r", "FULLCOLR12", "FULLCOLR.12r", [] { configure(0, 4, 6, 20); }},
      {"FULLCRN0.12r", "FULLCRN012", "FULLCRN0.12r", [] { configure(0, 30, 6, 1304, 0, 26); }},
      {"CTRLTEST.12r", "CTRLTEST12", "CTRLTEST.12r",
       [] {
         configure(0, 10, 6, 32, 0, 3);
         configure(1, 8, 6, 12);
       },
       true},
      {"RENUMBER.12r", "RENUMBER12", "RENUMBER.out", [] { configure(0, 10, 6, 32); }},
  };
  for (const Golden& g : cases) {
    SCOPED_TRACE(g.file);
    // Takes away the signs of the case before, which would otherwise add sections of their own.
    for (int j = 0; j < 4; ++j) configure(j, 1, 1, 0);
    g.configure();
    core::state().RnPasteEnabled = g.paste;
    writeFile(routeFile(g.file), golden(g.file));
    ASSERT_EQ(loadRouteFile(-1, g.code), -1);
    // The text after << is evaluated only when the assertion fails, that is, when there is a box
    // to index.
    ASSERT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
    ASSERT_TRUE(saveRouteFile(g.code));
    EXPECT_EQ(readFile(routeFile(g.file)), golden(g.expected));
    // What the writer gives reads back to the same file.
    EXPECT_EQ(routetest::saveReadSaveFault(g.code), "");
    // The round trip has saved the file twice more. Comparing again catches two saves that agree
    // with each other but not with the expected file.
    EXPECT_EQ(readFile(routeFile(g.file)), golden(g.expected));
  }
  EXPECT_NE(corFile().find("Modified=True"), std::string::npos);
  EXPECT_TRUE(bool(core::state().Modified));
}

// The fuzz target's round trip over its seed corpus, with its signs: every
// file the reader takes whole is written again unchanged by a second save.
// The files of roundtrip/ are seeds for it and must be taken whole.
TEST_F(RouteFileTest, TheFuzzCorpusSurvivesSaveReadSave) {
  // The same page limit as the fuzz target, since the limit decides which files are taken whole.
  core::state().MaxPages = 8;
  routetest::configureFuzzSigns();
  int seeds = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ROUTE_TEST_DATA)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    writeFile(routeFile("FUZZFUZZ.12r"), readFile(entry.path()));
    // Other files may be damaged on purpose; for those saveReadSaveFault returns an empty string
    // once the reader refuses them.
    if (entry.path().parent_path().filename() == "roundtrip") {
      ++seeds;
      boxes_.clear();
      EXPECT_EQ(loadRouteFile(-1, "FUZZFUZZ12"), -1);
      EXPECT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
    }
    EXPECT_EQ(routetest::saveReadSaveFault("FUZZFUZZ12"), "");
  }
  // Without this the test would pass even if no seed file had been found.
  EXPECT_GT(seeds, 0);
}

TEST_F(RouteFileTest, WhatTheReaderMakesOfTheGoldenFiles) {
  configure(0, 10, 6, 32, 0, 3);
  configure(1, 8, 6, 12);
  writeFile(routeFile("CTRLTEST.12r"), golden("CTRLTEST.12r"));
  ASSERT_EQ(loadRouteFile(-1, "CTRLTEST12"), -1);
  core::PageRecord& p = page(0, 1);
  // The line tm=-2 gives this pair: markup page on, text mode off.
  EXPECT_EQ(p.MvPage, -1);
  EXPECT_EQ(p.TextMode, 0);
  EXPECT_EQ(p.MvManual, -1);
  EXPECT_EQ(p.MvLink2, -1);
  EXPECT_EQ(p.Fields(2).FontKind, 1);
  EXPECT_EQ(p.Fields(2).FontName, "");
  EXPECT_EQ(p.Fields(2).Charset, 178);
  EXPECT_EQ(p.Fields(2).Params, "sl,isp2");
  EXPECT_EQ(p.Fields(2).ImageItem, "{\\img abc}");
  EXPECT_EQ(p.Fields(4).FontKind, 3);
  EXPECT_EQ(p.Fields(4).TrueType.Name, "Arial");
  EXPECT_FLOAT_EQ(p.Fields(4).TrueType.Size, 10.5f);
  EXPECT_EQ(p.ExtText, "{\\f1}TOWN, via = PARK");
  EXPECT_EQ(page(0, 2).PageLock, -1);
  EXPECT_EQ(page(0, 3).PageLock, -1);
  EXPECT_EQ(core::state().CurrentSign, 0);
  EXPECT_EQ(core::state().CurrentPage, 1);
  // Driver pages are padded with blanks to 32 characters when read; one that was never read holds
  // 32 null characters.
  EXPECT_EQ(routeModel().DriverPages(1), QString("PAGE ONE").leftJustified(32));
  EXPECT_EQ(routeModel().DriverPages(2), QString(32, QChar(0)));

  // A full-colour sign: every dot of the sign lit in exactly one layer.
  for (int j = 0; j < 4; ++j) configure(j, 1, 1, 0);
  configure(0, 4, 6, 20);
  writeFile(routeFile("FULLCOLR.12r"), golden("FULLCOLR.12r"));
  ASSERT_EQ(loadRouteFile(-1, "FULLCOLR12"), -1);
  for (int c = 1; c <= 4; ++c) {
    // Collects the planes one by one: no overlap with those before means no dot is lit twice, and
    // 0x3F at the end means that all six rows are covered.
    uint32_t all = 0;
    for (int l = 0; l < 4; ++l) {
      EXPECT_EQ(all & routeModel().PageBitmaps(c, 0, 1, l), 0u);
      all |= routeModel().PageBitmaps(c, 0, 1, l);
    }
    EXPECT_EQ(all, 0x3Fu);
  }
  EXPECT_EQ(routeModel().PageBitmaps(3, 0, 1, 1), 3u);  // "D" in plane 0 only: rows 1 and 2
  EXPECT_EQ(page(0, 1).Fields(3).StripePen, 3);
}

TEST_F(RouteFileTest, RenumberedPagesReadBackMovedUp) {
  configure(0, 10, 6, 32);
  // Loads what the writer makes of RENUMBER.12r, where the gaps are already closed.
  writeFile(routeFile("RENUMBER.12r"), golden("RENUMBER.out"));
  ASSERT_EQ(loadRouteFile(-1, "RENUMBER12"), -1);
  EXPECT_EQ(routeModel().PageBitmaps(1, 0, 2, 0), 2u);  // the old page 3
  EXPECT_EQ(page(0, 3).Fields(3).Text, "ONE\r\nTWO");  // the old page 5
  EXPECT_EQ(page(0, 4).PageLock, -1);
  EXPECT_EQ(routeModel().DriverPages(2), QString("FOURTH").leftJustified(32));
}

// One sign of 10 by 6 reads each short file in turn. A result of -1 means taken whole, and 0 comes
// with a box. The same bad page number ends differently by line: with 16 pages allowed, ms17
// reports too many pages, ms0 reports damage, F0 and F17 are skipped, and @17 raises an error. A
// line given twice counts with its last value.
TEST_F(RouteFileTest, LinesAndWhatTheyDo) {
  const QString corrupt = LANGUAGE::langStrOLE("filemaybecorrupt");
  const QString tooMany = LANGUAGE::langStrOLE("toomanypages");
  // Fixes the wording too, so that the comparisons below cannot pass on a missing translation.
  EXPECT_EQ(corrupt, "This route or information file may be corrupt.");
  EXPECT_EQ(tooMany,
            "This route file holds more pages for a sign than the editor allows (maxsignpages in tibro.ini).");
  // Only the start of such a box is compared, because the error number and text differ from case
  // to case.
  const QString fault = "UTILS/loadRouteFile : ";
  struct Case {
    const char* lines;
    int result;
    QString box;  // empty: no box
    std::function<void(RouteFileTest&)> check = nullptr;
  } cases[] = {
      {"ts1=4\r\n", -1, "", [](RouteFileTest& t) { EXPECT_EQ(t.page(0, 1).FieldMask, 4); }},
      {"[sign0T]\r\nts2=17\r\nts3=20\r\n", -1, "",
       [](RouteFileTest& t) {
         // Bit 16 of the layout is replaced by the bit of field 1: 17 is 16 + 1 and gives 1, and
         // 20 is 16 + 4 and gives 4 + 1 = 5.
         EXPECT_EQ(t.page(0, 2).FieldMask, 1);
         EXPECT_EQ(t.page(0, 3).FieldMask, 5);
       }},
      {"[sign0T]\r\ntm1=0\r\ntm2=-2\r\ntm3=-1\r\n", -1, "",
       [](RouteFileTest& t) {
         // The three values of tm: 0 is neither, -2 a markup page, -1 a text page.
         EXPECT_EQ(t.page(0, 1).TextMode, 0);
         EXPECT_EQ(t.page(0, 2).MvPage, -1);
         EXPECT_EQ(t.page(0, 2).TextMode, 0);
         EXPECT_EQ(t.page(0, 3).TextMode, -1);
       }},
      {"[sign0T]\r\n@1,5=ARIAL,Hello\r\n@2,1=X,Y\r\n@2,5=ARIAL,Hello\r\n", -1, "",
       [](RouteFileTest& t) {
         // A text in field 5 moves to field 1 when that is empty, and field 5 is cleared. Page 2
         // already has a field 1, so there field 5 keeps its text.
         EXPECT_EQ(t.page(0, 1).Fields(1).Text, "Hello");
         EXPECT_EQ(t.page(0, 1).Fields(1).FontName, "ARIAL");
         EXPECT_EQ(t.page(0, 1).Fields(5).Text, "");
         EXPECT_EQ(t.page(0, 2).Fields(5).Text, "Hello");
       }},
      {"[sign0T]\r\n@1,2=TT;TTautoFit;Arial,Hi\r\n@1,3=2;ARAB16,x\r\n@1,4=,a,b=c\r\n", -1, "",
       [](RouteFileTest& t) {
         const core::TextField& f2 = t.page(0, 1).Fields(2);
         EXPECT_EQ(f2.TrueType.Name, "Arial");
         // TTautoFit stands for size 0, the mark for a size fitted automatically.
         EXPECT_EQ(f2.TrueType.Size, 0.0f);
         EXPECT_EQ(f2.FontKind, 3);
         EXPECT_EQ(f2.FontName, "");
         const core::TextField& f3 = t.page(0, 1).Fields(3);
         // A number and a semicolon before the font name go to FontParam. The text starts after
         // the first comma behind the font, so later commas and equals signs belong to it.
         EXPECT_EQ(f3.FontParam, 2);
         EXPECT_EQ(f3.FontName, "ARAB16");
         EXPECT_EQ(f3.FontKind, 1);
         EXPECT_EQ(t.page(0, 1).Fields(4).Text, "a,b=c");
       }},
      {"[sign0T]\r\nms1=1\r\nms1=2\r\n", -1, "", [](RouteFileTest& t) { EXPECT_EQ(t.page(0, 1).MsFlag, 2); }},
      // A font name of one character, as the writer writes it.
      {"[sign0T]\r\n@1,1=A,Hi\r\n@1,2=2;B,Ho\r\n", -1, "",
       [](RouteFileTest& t) {
         EXPECT_EQ(t.page(0, 1).Fields(1).FontName, "A");
         EXPECT_EQ(t.page(0, 1).Fields(1).Text, "Hi");
         EXPECT_EQ(t.page(0, 1).Fields(2).FontName, "B");
         EXPECT_EQ(t.page(0, 1).Fields(2).FontParam, 2);
       }},
      // Lines end at CR LF, LF or a lone CR ("\n\r" is a line and an empty one).
      {"[sign0T]\rms1=5\rms2=6\n\rms3=7\r\nms4=8", -1, "",
       [](RouteFileTest& t) {
         EXPECT_EQ(t.page(0, 1).MsFlag, 5);
         EXPECT_EQ(t.page(0, 2).MsFlag, 6);
         EXPECT_EQ(t.page(0, 3).MsFlag, 7);
         EXPECT_EQ(t.page(0, 4).MsFlag, 8);
       }},
      // The layout is written in 16 bits: a wider one is damage.
      {"[sign0T]\r\nts1=32767\r\nts2=-32768\r\n", -1, "",
       [](RouteFileTest& t) {
         // Bit 16 is taken out and field 1's bit is already on, so the value falls by 16. Both
         // ends of the 16-bit range are accepted; one step beyond is damage.
         EXPECT_EQ(t.page(0, 1).FieldMask, 32767 - 16);
         EXPECT_EQ(t.page(0, 2).FieldMask, -32768);
       }},
      {"[sign0T]\r\nts1=40000\r\n", 0, corrupt},
      {"[sign0T]\r\nts1=-32769\r\n", 0, corrupt},
      {"rem ms1=5\r\n\r\n   \r\n[sign0T]\r\n@1,1234567=x\r\nP1=FG3\r\n", -1, "",
       [](RouteFileTest& t) { EXPECT_EQ(t.page(0, 1).MsFlag, -1); }},
      {"[sign0T]\r\nF1,1=PenA1,PenB2,PenC3,PenD0\r\n", 0, corrupt},
      {"[sign0T]\r\nF0,1=PenA1\r\nF17,1=x\r\n", -1, ""},
      {"[sign0T]\r\nms17=0\r\n", 0, tooMany},
      {"[sign0T]\r\nms0=0\r\n", 0, corrupt},
      {"[driver]\r\nd17=x\r\n", 0, corrupt},
      {"[driver]\r\nd0=x\r\n", 0, corrupt},
      {"[sign0T]\r\nd1=x\r\n", 0, corrupt},
      {"[driver]\r\nversion=3.3\r\n", 0, corrupt},
      {"[sign9T]\r\n", 0, corrupt},
      {"[sign0T]\r\n@1=AAA\r\n", 0, corrupt},
      {"[sign0T]\r\n@h1=FC1\r\n", 0, corrupt},
      {"[setup]\r\nms1=0\r\n", 0, corrupt},
      {"[sign0G]\r\n*1,4=AAA\r\n", 0, corrupt},  // the decoder's report, then damage
      {"[sign0G]\r\n*1,2=BAAAAA\r\n", -1, "",
       [](RouteFileTest& t) { EXPECT_EQ(routeModel().PageBitmaps(2, 0, 1, 2), 0u); }},
      {"[driver]\r\n@1,1=A,B\r\n", 0, fault},
      {"[sign0T]\r\n@1,6=A,B\r\n", 0, fault},
      {"[sign0T]\r\n@17,1=A,B\r\n", 0, fault},
      {"[sign0T]\r\nrw1=abc\r\n", 0, fault},
      {"[sign0T]\r\nms1=99999\r\n", 0, fault},
      {"[sign0T]\r\nms99999=1\r\n", 0, fault},
      // A Windows font size beyond a float's range.
      {"[sign0T]\r\n@1,1=TT;1000000000000000000000000000000000000000;Arial,X\r\n", 0, fault},
  };
  configure(0, 10, 6, 32);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // Each case must see only its own boxes.
    boxes_.clear();
    EXPECT_EQ(loadLines(c.lines), c.result);
    if (c.box.isEmpty()) {
      EXPECT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
    } else {
      ASSERT_FALSE(boxes_.empty());
      // Looks at the last box, not the first, since a bad graphic line brings the decoder's box
      // before the one about damage.
      if (c.box == fault)
        EXPECT_TRUE(boxes_.back().text.startsWith(fault)) << boxes_.back().text.toStdString();
      else
        EXPECT_EQ(boxes_.back().text, c.box);
      if (c.box == corrupt || c.box == tooMany) {
        EXPECT_EQ(boxes_.back().title, "Tibro");
        EXPECT_EQ(boxes_.back().icon, ui::Icon::Exclamation);
      }
    }
    if (c.check) c.check(*this);
  }
}

// Reading stops at the damaged line, and nothing is rolled back: ms1 has been taken, while ms2
// further down is never reached and page 2 keeps its default of -1.
TEST_F(RouteFileTest, WhatWasReadBeforeADamagedLineStays) {
  configure(0, 10, 6, 32);
  EXPECT_EQ(loadLines("[sign0T]\r\nms1=5\r\nms17=0\r\nms2=5\r\n"), 0);
  EXPECT_EQ(page(0, 1).MsFlag, 5);
  EXPECT_EQ(page(0, 2).MsFlag, -1);
}

TEST_F(RouteFileTest, MissingFile) {
  core::ResetRouteData();
  // A marker: it must still be there after the failed load, so the check for the file comes before
  // the model is reset.
  page(0, 1).MsFlag = 7;
  EXPECT_EQ(loadRouteFile(-1, "ABCDEFGH12"), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, LANGUAGE::langStrOLE("routefiledne"));
  EXPECT_EQ(boxes_[0].text, "No route file exists for this code.");
  EXPECT_EQ(page(0, 1).MsFlag, 7);  // the model is not touched
  // The same missing file gets another message while this is set.
  core::state().AvlListVisible = true;
  EXPECT_EQ(loadRouteFile(-1, "ABCDEFGH12"), 0);
  EXPECT_EQ(boxes_.back().text, LANGUAGE::langStrOLE("nostops"));
  // The first argument asks for the check. With 0 the reader goes straight to opening the file and
  // reports Basic's error 53, file not found.
  EXPECT_EQ(boxes_.back().text, "No stops have been defined.");
  // Without the check a missing file is a fault of the reading.
  EXPECT_EQ(loadRouteFile(0, "ABCDEFGH12"), 0);
  EXPECT_TRUE(boxes_.back().text.startsWith("UTILS/loadRouteFile :  53"));
  // A code whose file name would lead out of the data folder is refused with error 52, bad file
  // name.
  EXPECT_EQ(loadRouteFile(-1, "../etc/pass"), 0);
  EXPECT_TRUE(boxes_.back().text.startsWith("UTILS/loadRouteFile :  52"));
}

// Checks just that every load returns 0 or -1 and comes back at all. The three signs are of
// different kinds, so that the cuts and changes fall into different ways of decoding.
TEST_F(RouteFileTest, CutOrGarbledFilesNeverBreakTheReader) {
  configure(0, 30, 6, 1304, 0, 26);
  configure(1, 8, 6, 12);
  configure(2, 8, 38, 4);
  const char* files[] = {"MONOTEST.12r", "INTERNAL.12r", "FULLCOLR.12r", "FULLCRN0.12r", "CTRLTEST.12r"};
  for (const char* f : files) {
    const std::string bytes = golden(f);
    // Starts at 0, so an empty file is among the inputs; steps of 7 cut lines at changing places.
    for (size_t n = 0; n <= bytes.size(); n += 7) {
      const int16_t r = loadLines(bytes.substr(0, n));
      EXPECT_TRUE(r == 0 || r == -1);
    }
    std::string garbled = bytes;
    for (size_t i = 0; i < garbled.size(); i += 5) {
      // The changes add up: each round alters one more byte and keeps the earlier ones.
      garbled[i] = char(garbled[i] ^ 0x5A);
      const int16_t r = loadLines(garbled);
      EXPECT_TRUE(r == 0 || r == -1);
    }
  }
}

TEST_F(RouteFileTest, FieldTextForms) {
  configure(0, 10, 6, 32);
  core::ResetRouteData();
  core::PageRecord& p = page(0, 1);
  p.TextMode = -1;
  p.MsFlag = 0;
  // Fields 1 to 4. Field 5 has a text too, but is outside the layout and must not be written.
  p.FieldMask = 15;
  auto& f = p.Fields;
  f(1).Text = "ABC";
  // Kind 3 is a Windows font. With size 0 it is written as TTautoFit, with size 12 as 12.
  f(1).FontKind = 3;
  f(1).TrueType.Name = "Arial";
  f(2).Text = "ABC";
  f(2).FontKind = 3;
  f(2).TrueType = {"Arial", 12};
  f(3).Text = "ABC  ";
  f(3).FontKind = 3;
  // A FontParam changes the form to number and name, without the TT mark or a size. Blanks at the
  // end of the text are cut.
  f(3).FontParam = 2;
  f(3).TrueType.Name = "Arial";
  f(4).Text = "ONE\r\nTWO";
  // Kind 1 without a font name is written as AUTOARAB.
  f(4).FontKind = 1;
  f(5).Text = "never written";
  ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
  const std::string file = readFile(routeFile("ABCDEFGH.12r"));
  EXPECT_NE(file.find("\r\n@1,1=TT;TTautoFit;Arial,ABC\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\n@1,2=TT;12;Arial,ABC\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\n@1,3=2;Arial,ABC\r\n"), std::string::npos);
  // Every field text codes its line breaks, not only field 3 of layout 4.
  EXPECT_NE(file.find("\r\n@1,4=AUTOARAB,ONE\\.TWO\r\n"), std::string::npos);
  EXPECT_EQ(file.find("never written"), std::string::npos);
  ASSERT_EQ(loadRouteFile(-1, "ABCDEFGH12"), -1);
  // The form with a number cannot tell a Windows font from another, so the name comes back in
  // FontName and the kind as 0.
  EXPECT_EQ(page(0, 1).Fields(3).FontName, "Arial");
  EXPECT_EQ(page(0, 1).Fields(3).FontKind, 0);
  EXPECT_EQ(page(0, 1).Fields(4).Text, "ONE\r\nTWO");
}

TEST_F(RouteFileTest, NoRawLineBreakReachesTheFile) {
  configure(0, 10, 6, 32);
  core::ResetRouteData();
  core::PageRecord& p = page(0, 1);
  // Needed for the markup to be written at all; ExtText of any other page is left out.
  p.MvPage = -1;
  p.FieldMask = 4;
  p.ExtText = "A\r\nB\nC";
  p.ImageRef = "x\ry";
  p.Fields(3).Params = "sl\r\n";
  p.Fields(3).ImageItem = "{\\img\na}";
  routeModel().DriverPages(1) = "LINE\r\nTWO";
  ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
  const std::string file = readFile(routeFile("ABCDEFGH.12r"));
  std::string stripped = file;
  // Takes out the proper line ends and leaves lone CR or LF characters to be found. A CR LF inside
  // a value would be taken out as well, which is why the coded lines are also looked for below.
  for (size_t at = 0; (at = stripped.find("\r\n", at)) != std::string::npos;) stripped.erase(at, 2);
  EXPECT_EQ(stripped.find_first_of("\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\n@xt1=A\\.B\\.C\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nim1=x\\.y\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nd1=LINE\\.TWO\r\n"), std::string::npos);
}

TEST_F(RouteFileTest, GraphicLineForms) {
  configure(0, 30, 6, 1304, 0, 26, 1);  // FullColourRN, panel at the right
  configure(1, 4, 38, 32);                 // 38 rows: 7 digits a column
  core::ResetRouteData();
  // Plane 0 of the file is layer 1 of the model on this sign, and plane 1 is layer 2. The panel is
  // 26 wide, which leaves columns 1 to 4 as the main part.
  for (int c = 1; c <= 30; ++c) routeModel().PageBitmaps(c, 0, 1, c <= 4 ? 1 : 2) = 1;
  // The model holds 32 rows of the 38. A digit carries six rows, so five full ones cover 30, a D
  // holds rows 31 and 32, and an A fills up the seven digits of the column.
  routeModel().PageBitmaps(1, 1, 1, 0) = 0xFFFFFFFFu;
  ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
  const std::string file = readFile(routeFile("ABCDEFGH.12r"));
  // Main part (columns 1-4, plane 0), then the panel of plane 0, then of plane 1.
  EXPECT_NE(file.find("[sign0G]\r\n@1=BBBB" + std::string(26, 'A') + std::string(26, 'B') + "\r\n"),
            std::string::npos);
  // The 21 digits at the end are the three dark columns, seven digits each.
  EXPECT_NE(file.find("[sign1G]\r\n@1=/////DA" + std::string(21, 'A') + "\r\n"), std::string::npos);
  // The size of each sign goes into the setup section, so that a later load can tell the height
  // its pages were written with.
  EXPECT_NE(file.find("[setup]\r\nversion=3.3  \r\nid=ABCDEFGH12\r\ns0=30,6,1304,0\r\ns1=4,38,32,0\r\n"),
            std::string::npos);
}

// A sign whose height changed reads its pages at the height the file was
// written with and keeps every dot that still fits; the next save writes
// them at the new height.
TEST_F(RouteFileTest, PagesOfASignWhoseHeightChangedKeepTheirDots) {
  // The digits per column change with the height: 16 rows take 3, 19 take 4, 12 take 2. Read at
  // the new height, the columns would be cut in the wrong places.
  struct Case {
    int before, after;
  } cases[] = {{16, 19}, {19, 16}, {16, 12}, {7, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
    configure(0, 8, c.before, 32);
    configure(1, 8, 7, 32);  // unchanged
    core::ResetRouteData();
    // The heights in the before column stay below 32, so this shift is defined.
    const uint32_t all = (uint32_t(1) << c.before) - 1;
    routeModel().PageBitmaps(1, 0, 1, 0) = all;                               // a full column
    routeModel().PageBitmaps(3, 0, 1, 0) = 1u | (uint32_t(1) << (c.before - 1));  // top and bottom dot
    routeModel().PageBitmaps(2, 1, 1, 0) = 0x55;
    ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));

    configure(0, 8, c.after, 32);
    core::ResetRouteData();
    ASSERT_TRUE(loadRouteFile(-1, "ABCDEFGH12"));
    // A shift by 32 is undefined for a 32-bit word, so the full mask is given for that height.
    // Going from 19 rows to 16 loses the dot in row 19 and keeps the one in row 1.
    const uint32_t fits = c.after >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << c.after) - 1;
    const uint32_t column1 = all & fits;
    const uint32_t column3 = (1u | (uint32_t(1) << (c.before - 1))) & fits;
    EXPECT_EQ(routeModel().PageBitmaps(1, 0, 1, 0), column1);
    EXPECT_EQ(routeModel().PageBitmaps(2, 0, 1, 0), 0u);
    EXPECT_EQ(routeModel().PageBitmaps(3, 0, 1, 0), column3);
    EXPECT_EQ(routeModel().PageBitmaps(2, 1, 1, 0), 0x55u);

    // Saved at the new height, read back as they are.
    ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
    // Empties the model, so that the dots found afterwards can only come from the file.
    core::ResetRouteData();
    ASSERT_TRUE(loadRouteFile(-1, "ABCDEFGH12"));
    EXPECT_EQ(routeModel().PageBitmaps(1, 0, 1, 0), column1);
    EXPECT_EQ(routeModel().PageBitmaps(3, 0, 1, 0), column3);
  }
}

// Removing a sign, answered Yes, runs the clean-up: every route file read
// and saved again. The removed sign's pages leave the file; the others keep
// their dots, also a sign whose height changed in the same edit.
TEST_F(RouteFileTest, RemovingASignCleansItOutAndKeepsTheOtherSignsDots) {
  // First with the height of sign 0 unchanged, then with a new one in the same edit.
  for (int newHeight : {16, 19}) {
    SCOPED_TRACE(newHeight);
    configure(0, 8, 16, 32);
    configure(1, 8, 7, 32);
    core::ResetRouteData();
    routeModel().PageBitmaps(1, 0, 1, 0) = 0xFFFFu;
    routeModel().PageBitmaps(4, 0, 1, 0) = 0x8001u;
    routeModel().PageBitmaps(2, 1, 1, 0) = 0x55u;
    ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
    // Stores both signs, so that the second SaveSignsCor has an earlier state in which sign 1
    // existed.
    project::SaveSignsCor();  // both signs stored
    ASSERT_FALSE(core::ReadCorSetting(QStringLiteral("Sign1"), QStringLiteral("Width")).isEmpty());

    int cleanUps = 0;
    // Stands in for the menu command and does its work for the one route file. It returns through
    // the reader and writer under test while CleanUpMode is on.
    project::windowHooks().mnuFileRegen_Click = [&] {
      ++cleanUps;
      EXPECT_TRUE(bool(core::state().CleanUpMode));
      core::ResetRouteData();
      ASSERT_TRUE(loadRouteFile(-1, "ABCDEFGH12"));
      ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
    };
    ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::Result::Yes; });
    configure(0, 8, newHeight, 32);
    // Setting a sign back to 1 by 1 is how it is removed.
    configure(1, 1, 1, 0);  // removed
    project::SaveSignsCor();
    ui::setMessageBoxAnswerer({});
    // The hook holds references to local variables of this loop, so it must be gone before they
    // are.
    project::windowHooks().mnuFileRegen_Click = nullptr;
    EXPECT_EQ(cleanUps, 1);

    const std::string file = readFile(routeFile("ABCDEFGH.12r"));
    // Neither the sections of the removed sign nor its size line may stay in the file.
    EXPECT_EQ(file.find("[sign1"), std::string::npos) << file;
    EXPECT_EQ(file.find("\r\ns1="), std::string::npos);
    core::ResetRouteData();
    ASSERT_TRUE(loadRouteFile(-1, "ABCDEFGH12"));
    EXPECT_EQ(routeModel().PageBitmaps(1, 0, 1, 0), 0xFFFFu);
    EXPECT_EQ(routeModel().PageBitmaps(4, 0, 1, 0), 0x8001u);
  }
}

// Each case spoils one thing that the writer can only notice while it works. The save must then
// return false, show one box and leave the route file, the project file and Modified as they were.
TEST_F(RouteFileTest, FailedSavesLeaveTheOldFile) {
  configure(0, 10, 6, 32, 0, 3);
  writeFile(routeFile("ABCDEFGH.12r"), golden("MONOTEST.12r"));
  const std::string before = readFile(routeFile("ABCDEFGH.12r"));
  const std::string corBefore = corFile();
  struct Case {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"a layout beyond 16 bits", [] { routeModel().PageRecords(0, 1).FieldMask = 70000; }},
      {"a paste offset beyond 16 bits",
       [] {
         core::state().RnPasteEnabled = true;
         routeModel().PageRecords(0, 1).FieldMask = 1;
         routeModel().PageRecords(0, 1).Fields(1).Text = "12";
         // Nine rows take 2 bytes a column, so the offset is 32767 * 2 = 65534, above the 16-bit
         // limit of 32767.
         configure(0, 10, 9, 32, 0, 32767);  // 32767 columns of 2 bytes
       }},
      {"a sign wider than a page", [] { configure(1, 300, 16, 32); }},
      {"a FullColourRN sign narrower than its colour panel", [] { configure(1, 20, 16, 24 + 1280); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    configure(0, 10, 6, 32, 0, 3);
    configure(1, 1, 1, 0);
    core::state().Modified = false;
    core::ResetRouteData();
    // Gives page 1 something to write. An empty page could be passed over before its layout is
    // looked at.
    routeModel().PageRecords(0, 1).MvPage = -1;
    routeModel().PageRecords(0, 1).ExtText = "x";
    // Comes after the set-up above, which would otherwise undo it.
    c.spoil();
    boxes_.clear();
    EXPECT_FALSE(saveRouteFile("ABCDEFGH12"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith("UTILS/saveRouteFile : "));
    EXPECT_EQ(readFile(routeFile("ABCDEFGH.12r")), before);
    EXPECT_FALSE(bool(core::state().Modified));
    EXPECT_EQ(corFile(), corBefore);
  }
  // Such signs are refused by the reader before the file is read.
  for (int dots : {32, 24 + 1280}) {
    SCOPED_TRACE(dots);
    core::ResetRouteData();
    // A marker again: the load must fail before the model is reset.
    page(0, 1).MsFlag = 9;
    configure(1, dots == 32 ? 300 : 20, 16, dots);
    boxes_.clear();
    EXPECT_EQ(loadRouteFile(-1, "ABCDEFGH12"), 0);
    EXPECT_EQ(page(0, 1).MsFlag, 9);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith("UTILS/loadRouteFile :  9")) << boxes_[0].text.toStdString();
  }
  // The box left from the last round, with the 20-dot sign and a panel of 26. The message gives
  // the sign's index, counted from 0.
  EXPECT_EQ(boxes_[0].text,
            "UTILS/loadRouteFile :  9\rSign 1 is 20 dots wide, narrower than its colour panel of 26\r"
            "Please report this error to Corvane Voraduvo.");
}

// The error box of a failed save is shown with the normal pointer, and says
// in English where, what and whom to tell.
TEST_F(RouteFileTest, TheSaveErrorBoxShowsTheNormalPointer) {
  configure(0, 10, 6, 32);
  core::ResetRouteData();
  page(0, 1).MvPage = -1;
  page(0, 1).ExtText = "x";
  page(0, 1).FieldMask = 70000;
  // Starts as true, so that the test also fails when the box is never shown.
  bool hourglass = true;
  // Runs at the moment the box would be on screen, the only time the pointer seen by the user can
  // be checked. It replaces the fixture's answerer and so collects the request itself.
  ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& request) {
    boxes_.push_back(request);
    hourglass = QApplication::overrideCursor() != nullptr;
    return ui::Result::Ok;
  });
  EXPECT_FALSE(saveRouteFile("ABCDEFGH12"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_FALSE(hourglass);
  EXPECT_EQ(boxes_[0].text,
            "UTILS/saveRouteFile :  6\rOverflow\rPlease report this error to Corvane Voraduvo.");
  EXPECT_EQ(boxes_[0].title, "System error");
  // Nor may a waiting pointer stay behind after the save has returned.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {

// A folder nobody may write into for as long as the guard lives: without
// write permission, or (for root, whom permissions do not stop) immutable.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
    if (geteuid() != 0) {
      // Reading and entering stay allowed, so the old file can still be found and opened; only
      // creating, renaming and deleting entries are stopped.
      fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
      ok_ = true;
      return;
    }
    fd_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    // Reads the flags first and adds one bit, so that the others are kept. A file system without
    // such flags, or a root user lacking the right to set this one, leaves ok_ false.
    if (fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      ok_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
  }
  // Undoes just what the constructor did, in the way it did it. Without this the folder could not
  // be cleared after the test.
  ~ReadOnlyFolder() {
    if (fd_ >= 0) {
      int flags = 0;
      if (ok_ && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd_, FS_IOC_SETFLAGS, &flags);
      }
      close(fd_);
    } else if (ok_) {
      fs::permissions(folder_, fs::perms::owner_all);
    }
  }
  // False when the protection could not be set; the test must then be skipped, since the save
  // would succeed.
  bool ok() const { return ok_; }

 private:
  fs::path folder_;
  // Open only on the way taken for root; -1 tells the destructor to restore permissions instead.
  int fd_ = -1;
  bool ok_ = false;
};

}  // namespace

TEST_F(RouteFileTest, SaveIntoAReadOnlyFolderLeavesTheOldFile) {
  configure(0, 10, 6, 32);
  writeFile(routeFile("ABCDEFGH.12r"), golden("MONOTEST.12r"));
  core::ResetRouteData();
  page(0, 1).ExtText = "new";
  {
    ReadOnlyFolder guard(dataPath());
    // Leaving here still runs the guard's destructor, which makes the folder writable again.
    if (!guard.ok()) GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_FALSE(saveRouteFile("ABCDEFGH12"));
  }
  EXPECT_EQ(readFile(routeFile("ABCDEFGH.12r")), golden("MONOTEST.12r"));
  EXPECT_FALSE(bool(core::state().Modified));
  ASSERT_EQ(boxes_.size(), 1u);
  // Error 75 is Basic's path or file access error.
  EXPECT_TRUE(boxes_[0].text.startsWith("UTILS/saveRouteFile :  75"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dataPath())) ++entries;
  EXPECT_EQ(entries, 2);  // the route file and test.cor: no temporary left
}

// The existing file is found whatever the case of its name. On a file system that tells case
// apart, writing under the usual name would leave two files for one route.
TEST_F(RouteFileTest, SaveKeepsTheNameOfAnExistingFile) {
  configure(0, 10, 6, 32);
  writeFile(routeFile("abcdefgh.12R"), "old");
  core::ResetRouteData();
  ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
  EXPECT_FALSE(exists(routeFile("ABCDEFGH.12r")));
  EXPECT_EQ(readFile(routeFile("abcdefgh.12R")).substr(0, 7), "[setup]");
}

TEST_F(RouteFileTest, WriterPagesAndSections) {
  configure(0, 10, 6, 32);
  configure(1, 8, 6, 12);  // TFT: page 1 always
  configure(3, 96, 16, 4);  // InternalLED
  core::ResetRouteData();
  page(0, 1).Fields(1).Text = "A";
  page(0, 1).FieldMask = 1;
  page(0, 2).PageLock = -1;  // not written, and page 5 moves up into its slot
  // The single dot is what keeps page 5; it is written as page 2.
  routeModel().PageBitmaps(1, 0, 5, 0) = 1;
  page(0, 7).PageLock = -1;  // not written, and nothing moves up into its slot
  // Column 200 lies beyond the sign's 96. The graphic line is drawn out to the last lit column,
  // but just for this page.
  routeModel().PageBitmaps(200, 3, 1, 0) = 1;
  routeModel().PageBitmaps(5, 3, 2, 0) = 1;
  ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
  const std::string file = readFile(routeFile("ABCDEFGH.12r"));
  // Page 7 has nothing but its lock, so it appears as one rl line, without a layout or a graphic.
  EXPECT_NE(file.find("[sign0T]\r\nms1=-1\r\nrl1=0\r\nts1=1\r\n@1,1=,A\r\nms2=-1\r\nrl2=0\r\nts2=0\r\nrl7=-1\r\n"
                      "[sign0G]\r\n@1=AAAAAAAAAA\r\n@2=BAAAAAAAAA\r\n[sign1T]"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("[sign1T]\r\nms1=-1\r\nrl1=0\r\nts1=0\r\n[sign1G]\r\n@1=AAAAAAAA\r\n[sign3T]"),
            std::string::npos);
  EXPECT_EQ(file.find("[sign2"), std::string::npos);
  const size_t g3 = file.find("[sign3G]\r\n@1=");
  ASSERT_NE(g3, std::string::npos);
  // Skips the 13 characters of the section line and "@1=". With 16 rows a column takes 3 digits,
  // so 200 columns are 600; after the line end and "@2=" the next data starts at 605 and is 96 * 3
  // = 288 long.
  const std::string rest = file.substr(g3 + 13);
  EXPECT_EQ(rest.find("\r\n"), 600u);  // up to column 200
  EXPECT_EQ(rest.substr(602, 3), "@2=");
  EXPECT_EQ(rest.find("\r\n", 602) - 605, 96u * 3);  // back to the sign's width
}

// A page is written only for what its lines carry: markup of a page that
// is not a markup page, texts of fields its layout does not use and colours
// of a sign without a colour panel keep no page. A page kept for them would
// come back empty and be gone at the next save.
TEST_F(RouteFileTest, WhatNoLineCarriesKeepsNoPage) {
  configure(0, 10, 6, 32);
  core::ResetRouteData();
  page(0, 1).ExtText = "{\\f1}TOWN";
  page(0, 2).FieldMask = 1;
  page(0, 2).Fields(4).Text = "outside the layout";
  // A text of blanks counts as no text, even in a field the layout uses.
  page(0, 2).Fields(1).Text = "   ";
  page(0, 3).RnInsetColour = 5;
  page(0, 4).Fields(3).Text = "%";  // no route-number position for a text not written
  routeModel().PageBitmaps(1, 0, 4, 0) = 1;
  ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
  const std::string file = readFile(routeFile("ABCDEFGH.12r"));
  // Compares everything from the first sign section to the end of the file. Page 4 is the only one
  // kept, for its dot, and is written as page 1.
  EXPECT_EQ(file.substr(file.find("[sign0T]")), "[sign0T]\r\nms1=-1\r\nrl1=0\r\nts1=0\r\n[sign0G]\r\n@1=BAAAAAAAAA\r\n");
  EXPECT_EQ(routetest::saveReadSaveFault("ABCDEFGH12"), "");
}

// The route paste goes with the file's first page, which becomes page 1
// when the file is read, wherever that page stood before.
TEST_F(RouteFileTest, TheRoutePasteGoesWithTheFirstPageOfTheFile) {
  configure(0, 10, 6, 32, 0, 3);
  core::state().RnPasteEnabled = true;
  core::ResetRouteData();
  // Page 1 is empty and drops out, so this page is written as page 1 and the paste line has to be
  // @h1.
  page(0, 2).FieldMask = 1;
  page(0, 2).Fields(1).Text = "12";
  ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
  const std::string file = readFile(routeFile("ABCDEFGH.12r"));
  EXPECT_NE(file.find("[sign0G]\r\n@1=AAAAAAAAAA\r\n@h1=@RP1/3/0\r\n"), std::string::npos) << file;
  EXPECT_EQ(routetest::saveReadSaveFault("ABCDEFGH12"), "");
}

TEST_F(RouteFileTest, DriverPagesAndFontSizesReadBackAsWritten) {
  configure(0, 10, 6, 32);
  core::ResetRouteData();
  // Forty characters, of which the writer keeps the first 32.
  routeModel().DriverPages(1) = QString("0123456789").repeated(4);
  page(0, 1).FieldMask = 1;
  page(0, 1).Fields(1) = {.Text = "X", .FontKind = 3, .TrueType = {"Arial", 1e33f}};
  ASSERT_TRUE(saveRouteFile("ABCDEFGH12"));
  const std::string file = readFile(routeFile("ABCDEFGH.12r"));
  EXPECT_NE(file.find("\r\nd1=" + QString("0123456789").repeated(4).left(32).toStdString() + "\r\n"),
            std::string::npos)
      << file;
  // Skips the eight characters of "@1,1=TT;" and takes the size up to the next semicolon.
  const size_t at = file.find("@1,1=TT;") + 8;
  const std::string size = file.substr(at, file.find(';', at) - at);
  EXPECT_EQ(size.find_first_not_of("0123456789."), std::string::npos) << size;  // no exponent
  ASSERT_EQ(loadRouteFile(-1, "ABCDEFGH12"), -1);
  // Compared exactly: the digits written must be enough to give back the same float.
  EXPECT_EQ(page(0, 1).Fields(1).TrueType.Size, 1e33f);
  EXPECT_EQ(routetest::saveReadSaveFault("ABCDEFGH12"), "");
}

// Loads the pages of one sign and leaves the others alone. It differs from loadRouteFile in small
// ways that the checks fix: a text in field 5 is copied to field 1 and also stays in field 5, and
// blanks at the end of a line are dropped.
TEST_F(RouteFileTest, OneSignReader) {
  configure(0, 10, 6, 32);
  configure(1, 10, 6, 32);
  writeFile(routeFile("ABCDEFGH.12r"),
            "[sign1T]\r\nts1=4\r\n@1,3=F6,%\r\n@1,5=F6,TEXT5\r\n"
            "tm2=-1\r\n@2,1=F6,ONE\\.TWO  \r\n"
            "ts3=0\r\n"
            "[sign1G]\r\n@3=BAAAAAAAAA\r\n@h3=FG3 \r\n@4=CAAA\r\n@5=x\r\n@6=DAA\r\n@7=EAA\r\n");
  core::state().MaxSigns = 4;
  EXPECT_EQ(loadRouteSignData(0, "ABCDEFGH12", 1), 6);
  const core::RouteModel& m = routeModel();
  EXPECT_EQ(m.PagesPerSign(1), 6);
  EXPECT_EQ(m.PagesPerSign(0), 0);
  EXPECT_EQ(page(1, 1).TextMode, -1);
  EXPECT_EQ(page(1, 1).Fields(1).Text, "TEXT5");
  EXPECT_EQ(page(1, 1).Fields(5).Text, "TEXT5");
  EXPECT_EQ(page(1, 2).Fields(1).Text, "ONE\\.TWO");  // no line-break decoding here
  EXPECT_EQ(m.PageBitmaps(1, 1, 3, 0), 1u);
  EXPECT_EQ(m.RouteColourTexts(1, 3), "FG3");
  EXPECT_EQ(m.PageBitmaps(1, 1, 4, 0), 2u);
  EXPECT_EQ(m.PageBitmaps(1, 1, 5, 0), 0u);  // "@5=x" is too short to count
  EXPECT_TRUE(boxes_.empty());

  // The return values differ from those of loadRouteFile: here -1 is failure, and other results
  // are the number of pages. A missing file is a quiet 0 without the check, and a box with -1 when
  // the check is asked for.
  EXPECT_EQ(loadRouteSignData(0, "ZZZZZZZZ99", 1), 0);  // missing without the check
  EXPECT_EQ(loadRouteSignData(-1, "ZZZZZZZZ99", 1), -1);
  EXPECT_EQ(boxes_.back().text, LANGUAGE::langStrOLE("routefiledne"));
  // Sign 9 is beyond the four signs, which is reported as an error and not as a sign without
  // pages.
  EXPECT_EQ(loadRouteSignData(0, "ABCDEFGH12", 9), -1);
  EXPECT_TRUE(boxes_.back().text.startsWith("UTILS/loadRouteSignData : "));
}
