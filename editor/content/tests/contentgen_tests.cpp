/*
 * Checks how destination lines become sign pages and how they are read back from a source sign.
 * CreateSignContents picks a layout by the sign's size and technology and fills the pages,
 * SignForDestination builds lines from the pages of the sign named in the regeneration options,
 * and ClearSignContents empties the unlocked pages. The tests share the route model, the sign
 * table and the options, so those that loop over cases run SetUp again before each row. Errors
 * show up as message boxes collected in boxes_.
 */
#include "contentgen_fixture.h"

#include <vector>

using namespace content;
using core::routeModel;

namespace {

class ContentGen : public ContentGenTest {
 protected:
  // A source sign's page with these texts in fields 1 to 5.
  static void texts(int j, int p, std::initializer_list<const char*> fields) {
    // Fields past the end of the list keep what they had, so a shorter list does not clear a page.
    int f = 1;
    for (const char* t : fields) page(j, p).Fields(f++).Text = QString::fromUtf8(t);
  }
};

}  // namespace

// The number before the colon in the expected pages is the field mask, in which field n is bit n -
// 1. So 5 is fields 1 and 3, 11 is fields 1, 2 and 4, 10 is fields 2 and 4, and 4 is field 3
// alone.
TEST_F(ContentGen, TheSignsSizeChoosesTheLayout) {
  struct Case {
    int width, height;
    int32_t technology;
    std::vector<DestinationLine> lines;
    const char* page1;
    const char* page2;
  };
  auto withImage = [](DestinationLine l) {
    l.ImageRef = "PIC.BMP";
    return l;
  };
  // The rows sit on both sides of the limits: width 42 against 43, height 10 against 11 and 13
  // against 14. At 43x13 the line "CITY", "via PARK" takes two pages, while at 43x14 a line with
  // two texts fits on one page with mask 11.
  const Case cases[] = {
      // Narrow: page 1 alone, the route number.
      {42, 16, project::FlipDot, {line("12", "CITY")}, "4:||12|", "0:|||"},
      // Low: 5 from a route number, 4 without; second lines take pages of their own.
      {43, 10, project::FlipDot, {line("12", "CITY", "via PARK")}, "5:12||CITY|", "5:12||via PARK|"},
      {43, 10, project::FlipDot, {line("", "CITY", "via PARK")}, "4:||CITY|", "4:||via PARK|"},
      // Large from 11 rows; two lines on a page from 14 rows.
      {43, 11, project::FlipDot, {line("12", "CITY")}, "5:12||CITY|", "0:|||"},
      {43, 13, project::FlipDot, {line("12", "CITY", "via PARK")}, "5:12||CITY|", "5:12||via PARK|"},
      {43, 14, project::FlipDot, {line("12", "CITY"), line("12", "TOWN", "via PARK")}, "5:12||CITY|",
       "11:12|TOWN||via PARK"},
      {43, 14, project::FlipDot, {line("", "CITY"), line("", "TOWN", "via PARK")}, "4:||CITY|",
       "10:|TOWN||via PARK"},
      // A picture in place of the route number still takes the route-number layout.
      {43, 14, project::FlipDot, {withImage(line("", "CITY", "via PARK"))}, "10:|CITY||via PARK", "0:|||"},
      {43, 11, project::FlipDot, {withImage(line("", "CITY", "via PARK"))}, "4:||CITY|", "4:||via PARK|"},
      // TFT of any size: page 1 shows the destination code.
      {80, 16, project::TFT, {line("12", "CITY", "via PARK")}, "4:||00012AB|", "0:|||"},
      {20, 4, project::TFT, {line("12", "CITY")}, "4:||00012AB|", "0:|||"},
      // No height: layout 4, not the small sign.
      {50, 0, project::FlipDot, {line("12", "CITY")}, "4:||12 CITY|", "0:|||"},
      // Slots not in use are left alone.
      {1, 16, project::FlipDot, {line("12", "CITY")}, "4:||OLD|", "4:||OLD|"},
      {1, 16, project::TFT, {line("12", "CITY")}, "4:||OLD|", "4:||OLD|"},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(1, c.width, c.height, c.technology);
    // Both pages start with old text, so an expected "0:|||" shows that the page was cleared and
    // "4:||OLD|" that the sign was not touched.
    oldPages(1);
    DestinationLines lines(1, int32_t(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i) lines(int32_t(i) + 1) = c.lines[i];
    // The last argument is the destination code. In these rows it shows up on page 1 of TFT signs
    // and nowhere else.
    CreateSignContents(1, lines, int16_t(c.lines.size()), "00012AB");
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(show(1, 1), c.page1) << what;
    EXPECT_EQ(show(1, 2), c.page2) << what;
    EXPECT_TRUE(boxes_.empty()) << what;
  }
  // The layouts with a route-number field give it the route font.
  SetUp();
  setSign(1, 43, 14);
  DestinationLines lines = list({line("", "CITY", "via PARK")});
  lines(1).ImageRef = "PIC.BMP";
  lines(1).RouteFontName = "ROUTEFONT";
  CreateSignContents(1, lines, 1, "X");
  EXPECT_EQ(page(1, 1).Fields(1).TrueType.Name, "ROUTEFONT");
}

TEST_F(ContentGen, TftPageOne) {
  setSign(0, 80, 16, project::TFT);
  page(0, 1).PageLock = -1;  // TFT page 1 is written locked or not
  // A leftover font kind must not survive: the page is expected back with kind 0, text mode -1 and
  // mask 4.
  page(0, 1).Fields(3).FontKind = 3;
  DestinationLines lines = list({line("12", "CITY")});
  CreateSignContents(0, lines, 1, "00012AB");
  const core::PageRecord& r = page(0, 1);
  EXPECT_EQ(r.Fields(3).Text, "00012AB");
  EXPECT_EQ(r.Fields(3).FontKind, 0);
  EXPECT_EQ(r.TextMode, -1);
  EXPECT_EQ(r.MsFlag, 0);
  EXPECT_EQ(r.FieldMask, 4);
}

TEST_F(ContentGen, NoLinesLeaveTheSignAlone) {
  setSign(0, 80, 16);
  oldPages(0);
  page(0, 2).PageLock = -1;
  routeModel().PageBitmaps(5, 0, 1, 0) = 0xFF;
  // The list does hold a line, but the count decides. With 0 or less the sign is not even cleared,
  // so the unlocked page 1 keeps its text and its dots.
  for (int16_t count : {0, -1}) {
    CreateSignContents(0, list({line("12", "CITY")}), count, "X");
    EXPECT_EQ(show(0, 1), "4:||OLD|");
    EXPECT_EQ(show(0, 2), "4:||OLD|");
    EXPECT_EQ(routeModel().PageBitmaps(5, 0, 1, 0), 0xFFu);
  }
}

TEST_F(ContentGen, LinesEndAtTheFirstPageWithoutText) {
  setSign(0, 80, 16);
  regenOptions().RegenSourceSign = 0;
  // Page 1 gives a line with route number 12, page 2 gives one from field 4 alone, and page 3 ends
  // the reading. "PARK" on page 4 is therefore never reached and the count is 2.
  texts(0, 1, {"12", "CITY"});
  texts(0, 2, {"", "", "", "TOWN"});
  texts(0, 3, {"", "", "", "", "99"});  // field 5 alone is no text
  texts(0, 4, {"", "PARK"});
  DestinationLines lines;
  int16_t count = -5;
  EXPECT_TRUE(bool(SignForDestination(lines, count)));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(lines.ubound(), 2);
  EXPECT_EQ(lines(2).FirstLine, "TOWN");
  EXPECT_EQ(lines(2).RouteText, "");

  // No text on page 1: no lines, and the list stays as it was.
  page(0, 1).Fields(1).Text.clear();
  page(0, 1).Fields(2).Text.clear();
  // With nothing to read the count drops to 0 but the two earlier lines stay in the list. A caller
  // has to go by the count and not by the list's upper bound.
  EXPECT_FALSE(bool(SignForDestination(lines, count)));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(lines.ubound(), 2);
}

// On a wide sign the route number comes from field 1, or from field 5 when field 1 is blank. The
// first two texts found in fields 2 to 4 become the two lines, so with "A", "B" and "C" the last
// one is lost.
TEST_F(ContentGen, TheRouteNumberAndTwoTextsMakeALine) {
  struct Case {
    int width;
    std::initializer_list<const char*> fields;
    int count;
    const char* route;
    const char* first;
    const char* second;
    // The result and the count are separate answers. A page holding just blanks in field 1 counts
    // as one line, yet the result is false because neither a route number nor a text came out of
    // it.
    bool result;
  } cases[] = {
      {80, {" 12 ", "TOWN", "", "via PARK"}, 1, "12", "TOWN", "via PARK", true},
      {80, {"", "A", "B", "C"}, 1, "", "A", "B", true},  // field 4 dropped
      {80, {"", " TOWN "}, 1, "", " TOWN ", "", true},   // lines keep their blanks
      {80, {"", "", "X", "", "7"}, 1, "7", "X", "", true},
      {80, {"", "", "", "", "7"}, 0, "", "", "", false},  // no text in fields 1 to 4
      {80, {"   "}, 1, "", "", "", false},  // a blank route number is none
      {43, {"", "", " 12 "}, 1, "", " 12 ", "", true},
      // Narrow signs: the route number, from field 3 when fields 1 and 5 have none.
      {42, {"", "TOWN", " 12 ", "via PARK"}, 1, "12", "", "", true},
      {42, {"5", "", "X"}, 1, "5", "", "", true},
      {42, {"", "TOWN"}, 1, "", "", "", false},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(2, c.width, 16);
    regenOptions().RegenSourceSign = 2;
    // Field numbers start at 1, so the texts of a row land in fields 1, 2, 3 and on.
    int f = 1;
    for (const char* t : c.fields) page(2, 1).Fields(f++).Text = t;
    DestinationLines lines;
    int16_t count = 0;
    const bool result = bool(SignForDestination(lines, count));
    const std::string what = std::to_string(c.width) + " '" + *c.fields.begin() + "'";
    EXPECT_EQ(result, c.result) << what;
    ASSERT_EQ(count, c.count) << what;
    // Without a line there is no element 1 to look at.
    if (count == 0) continue;
    EXPECT_EQ(lines(1).RouteText, c.route) << what;
    EXPECT_EQ(lines(1).FirstLine, c.first) << what;
    EXPECT_EQ(lines(1).SecondLine, c.second) << what;
  }
}

TEST_F(ContentGen, LinesTakeTheFontsOfTheirFields) {
  setSign(0, 80, 16);
  regenOptions().RegenSourceSign = 0;
  core::PageRecord& r = page(0, 1);
  // The route number stands in field 5 here, while its font is set on field 1. That separates
  // where the text is taken from and where its font is taken from.
  texts(0, 1, {"", "TOWN", "", "via PARK", "12"});
  r.Fields(1).TrueType.Name = "ROUTE";
  r.Fields(1).FontKind = 3;
  r.Fields(2).TrueType = {"ARIAL", 14};
  r.Fields(2).FontKind = 3;
  r.Fields(4).TrueType = {"TAHOMA", 9};
  r.Fields(4).FontKind = 1;
  r.Fields(5).FontKind = 1;  // the route number's fonts are field 1's
  DestinationLines lines;
  int16_t count = 0;
  SignForDestination(lines, count);
  ASSERT_EQ(count, 1);
  const DestinationLine& l = lines(1);
  EXPECT_EQ(l.RouteText, "12");
  EXPECT_EQ(l.RouteFontName, "ROUTE");
  EXPECT_EQ(l.RouteFontKind, 3);
  EXPECT_EQ(l.FirstLineFont.Name, "ARIAL");
  // The size of 14 is not carried over, just the font's name and kind.
  EXPECT_EQ(l.FirstLineFont.Size, 0);  // fitted on the target sign
  EXPECT_EQ(l.FirstLineFontKind, 3);
  EXPECT_EQ(l.SecondLineFont.Name, "TAHOMA");
  EXPECT_EQ(l.SecondLineFontKind, 1);
}

// Which settings a line takes depends on the source sign. Route colours and the picture need a
// colour panel in these rows, pens need a full-colour sign as well, and the field parameters and
// MvLink2 come with a controller-format page. The flags, the text mode, MvManual, the markup text
// and RnColoursSet are taken in each row.
TEST_F(ContentGen, ColoursAndControllerSettingsByTheSourceSign) {
  struct Case {
    int32_t technology;
    int32_t panel;
    int16_t mvPage;
    bool colours, pens, controller;
  } cases[] = {
      {project::ExternalLED, 0, 0, false, false, false},
      {project::colourRN, 32, 0, true, false, false},
      {project::FullColourRN, 32, 0, true, true, false},
      {project::FullColour, 0, -1, false, false, true},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, 80, 16, c.technology, c.panel);
    regenOptions().RegenSourceSign = 0;
    core::PageRecord& r = page(0, 1);
    texts(0, 1, {"*", "TOWN"});
    r.MsFlag = 5;
    r.TextMode = -1;
    r.MvPage = c.mvPage;
    r.MvManual = 2;
    r.ExtText = "{\\f1}TOWN";
    r.RnColoursSet = -1;
    r.RnForeColour = 1, r.RnBackColour = 2, r.RnInsetColour = 3, r.RnInsetType = 4;
    r.RnOutlineColour = 5, r.RnOutlineType = 6;
    // Pens 0 to 3 get 10 to 13, so pen 3 is expected as 13 where pens are taken and as 0
    // elsewhere.
    for (int k = 0; k < 4; ++k) r.RnPens(k) = 10 + k;
    r.Fields(2).ForePen = 1, r.Fields(2).BackPen = 2, r.Fields(2).Outline = 3;
    r.Fields(3).Params = "sl";
    r.MvLink2 = -1;
    r.ImageRef = "PIC.BMP";
    DestinationLines lines;
    int16_t count = 0;
    SignForDestination(lines, count);
    ASSERT_EQ(count, 1);
    const DestinationLine& l = lines(1);
    const std::string what = std::to_string(c.technology);
    EXPECT_EQ(l.MsFlag, 5) << what;
    EXPECT_EQ(l.TextMode, -1) << what;
    EXPECT_EQ(l.MvManual, 2) << what;
    EXPECT_EQ(l.ExtText, "{\\f1}TOWN") << what;
    EXPECT_EQ(l.RnColoursSet, -1) << what;
    EXPECT_EQ(l.ImageRef, c.colours ? "PIC.BMP" : "") << what;
    EXPECT_EQ(l.RnForeColour, c.colours ? 1 : 0) << what;
    EXPECT_EQ(l.RnOutlineType, c.colours ? 6 : 0) << what;
    EXPECT_EQ(l.RnInsetColour, c.colours ? 3 : 0) << what;
    EXPECT_EQ(l.RnPens(3), c.pens ? 13 : 0) << what;
    EXPECT_EQ(l.FieldPens(2).BackPen, c.pens ? 2 : 0) << what;
    EXPECT_EQ(l.FieldPens(2).Outline, c.pens ? 3 : 0) << what;
    EXPECT_EQ(l.Params(3), c.controller ? "sl" : "") << what;
    EXPECT_EQ(l.MvLink2, c.controller ? -1 : 0) << what;
  }
}

TEST_F(ContentGen, NoLinesFromASignOutsideTheTableOrNotFitted) {
  // Signs 0 and 1 are too narrow and too low to count as fitted. Indexes -1 and 3 lie just outside
  // the three slots.
  setSign(0, 4, 16);
  setSign(1, 80, 4);
  // All three signs get text, so a missing text cannot be the reason for the empty result.
  for (int j = 0; j < 3; ++j) texts(j, 1, {"12", "TOWN"});
  for (int16_t source : {int16_t(-1), int16_t(3), int16_t(0), int16_t(1)}) {
    regenOptions().RegenSourceSign = source;
    DestinationLines lines;
    int16_t count = 7;
    EXPECT_FALSE(bool(SignForDestination(lines, count))) << source;
    EXPECT_EQ(count, 0) << source;
  }
  // A bad source sign is an ordinary "no lines" answer, not a reported error.
  EXPECT_TRUE(boxes_.empty());
}

// The same list is filled twice, first with three lines full of colours, pens and parameters, then
// with one plain line. The list must shrink to one element, and nothing of the first read may show
// through in it.
TEST_F(ContentGen, EveryReadStartsItsLinesAfresh) {
  setSign(0, 80, 16, project::FullColourRN, 32);
  setSign(1, 80, 16);
  for (int p = 1; p <= 3; ++p) {
    texts(0, p, {"12", "TOWN", "", "via PARK"});
    page(0, p).ImageRef = "PIC.BMP";
    page(0, p).RnPens(0) = 255;
    page(0, p).MvPage = -1;
    page(0, p).Fields(2).Params = "sl";
  }
  texts(1, 1, {"", "CITY"});
  DestinationLines lines;
  int16_t count = 0;
  regenOptions().RegenSourceSign = 0;
  SignForDestination(lines, count);
  ASSERT_EQ(count, 3);
  regenOptions().RegenSourceSign = 1;
  SignForDestination(lines, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(lines.ubound(), 1);
  const DestinationLine& l = lines(1);
  EXPECT_EQ(l.FirstLine, "CITY");
  EXPECT_EQ(l.RouteText, "");
  EXPECT_EQ(l.SecondLine, "");
  EXPECT_EQ(l.ImageRef, "");
  EXPECT_EQ(l.RnPens(0), 0);
  EXPECT_EQ(l.MvPage, 0);
  EXPECT_EQ(l.Params(2), "");
}

TEST_F(ContentGen, ClearingEmptiesTheUnlockedPages) {
  struct Case {
    int32_t technology;
    int width;
    // With this option set the clearing leaves the bitmap font name and kind in the fields;
    // otherwise both are emptied.
    bool ownSource;  // RegenNoSourceSign
    // Columns are cleared up to the sign's width, at most 255. At width 60 column 61 keeps its
    // dots, at width 300 the clearing stops at 255, and an InternalLED sign is cleared to 255
    // although it is 60 wide.
    int clearedTo;   // the last column cleared
  } cases[] = {
      {project::FlipDot, 60, false, 60},
      {project::ExternalLED, 60, true, 60},
      {project::InternalLED, 60, false, 255},  // its pages keep every column
      {project::FlipDot, 300, false, 255},     // a page has no more columns
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(1, c.width, 16, c.technology);
    regenOptions().RegenNoSourceSign = c.ownSource;
    for (int p : {1, 2}) {
      core::PageRecord& r = page(1, p);
      // Page 2 is locked and otherwise filled just like page 1, so the two can be compared after
      // one call.
      r.PageLock = p == 2 ? -1 : 0;
      r.FieldMask = 5, r.MsFlag = 1, r.TextMode = -1, r.MvPage = -1, r.MvManual = 1;
      r.RnForeColour = 1, r.RnBackColour = 2, r.RnInsetType = 3, r.RnInsetColour = 4;
      r.RnOutlineType = 5, r.RnOutlineColour = 6, r.RnColoursSet = -1;
      r.ExtText = "{x}";
      r.ImageRef = "PIC.BMP", r.RnPens(2) = 9, r.RnStripe(3) = 7, r.RnWidth = 20;
      r.MvLink2 = -1, r.MvSync = -1;
      for (int f = 1; f <= 5; ++f) {
        core::TextField& t = r.Fields(f);
        t.Text = "T", t.Params = "sl", t.FontName = "F8", t.FontKind = 3;
        t.ImageItem = "{\\pic}", t.TrueType = {"ARIAL", 12}, t.ForePen = 2, t.Outline = 1;
        t.Charset = 177;
      }
      // One dot word is set in each layer at the first column, on both sides of width 60 and at
      // the last column, to show where clearing ends.
      for (int layer = 0; layer < 4; ++layer)
        for (int col : {1, 60, 61, 255}) routeModel().PageBitmaps(col, 1, p, layer) = 1;
    }
    ClearSignContents(1);
    const std::string what = std::to_string(c.technology);
    const core::PageRecord& r = page(1, 1);
    EXPECT_EQ(show(1, 1), "0:|||") << what;
    EXPECT_EQ(r.MsFlag + r.TextMode + r.MvPage + r.MvManual + r.RnColoursSet, 0) << what;
    EXPECT_EQ(r.RnForeColour + r.RnBackColour + r.RnInsetType + r.RnInsetColour + r.RnOutlineType +
                  r.RnOutlineColour,
              0)
        << what;
    EXPECT_EQ(r.ExtText, "") << what;
    // What the regeneration does not make again stays.
    EXPECT_EQ(r.ImageRef, "PIC.BMP") << what;
    EXPECT_EQ(r.RnPens(2), 9) << what;
    EXPECT_EQ(r.RnStripe(3), 7) << what;
    EXPECT_EQ(r.RnWidth, 20) << what;
    EXPECT_EQ(r.MvLink2, -1) << what;
    EXPECT_EQ(r.MvSync, -1) << what;
    for (int f = 1; f <= 5; ++f) {
      const core::TextField& t = r.Fields(f);
      // Within a field the text and its parameters go, while the picture item, the Windows font,
      // the pens and the character set stay.
      EXPECT_EQ(t.Params, "") << what;
      EXPECT_EQ(t.FontName, c.ownSource ? "F8" : "") << what;
      EXPECT_EQ(t.FontKind, c.ownSource ? 3 : 0) << what;
      EXPECT_EQ(t.ImageItem, "{\\pic}") << what;
      EXPECT_EQ(t.TrueType.Name, "ARIAL") << what;
      EXPECT_EQ(t.ForePen, 2) << what;
      EXPECT_EQ(t.Outline, 1) << what;
      EXPECT_EQ(t.Charset, 177) << what;
    }
    for (int layer = 0; layer < 4; ++layer) {
      EXPECT_EQ(routeModel().PageBitmaps(60, 1, 1, layer), 0u) << what;
      EXPECT_EQ(routeModel().PageBitmaps(61, 1, 1, layer), c.clearedTo >= 61 ? 0u : 1u) << what;
      EXPECT_EQ(routeModel().PageBitmaps(255, 1, 1, layer), c.clearedTo >= 255 ? 0u : 1u) << what;
      EXPECT_EQ(routeModel().PageBitmaps(1, 1, 2, layer), 1u) << what;
    }
    // The locked page keeps everything.
    EXPECT_EQ(show(1, 2), "5:T|T|T|T") << what;
    EXPECT_EQ(page(1, 2).ExtText, "{x}") << what;
    EXPECT_EQ(page(1, 2).Fields(1).FontName, "F8") << what;
  }
}

TEST_F(ContentGen, LockedPagesKeepTheirContent) {
  setSign(0, 80, 16);
  oldPages(0);
  page(0, 1).PageLock = -1;
  routeModel().PageBitmaps(3, 0, 1, 0) = 0xF;
  // The first line belongs to the locked page 1 and is dropped. It does not move on to page 2,
  // which takes the second line as it would without the lock.
  CreateSignContents(0, list({line("12", "CITY"), line("12", "TOWN")}), 2, "X");
  EXPECT_EQ(show(0, 1), "4:||OLD|");
  EXPECT_EQ(routeModel().PageBitmaps(3, 0, 1, 0), 0xFu);
  EXPECT_EQ(show(0, 2), "5:12||TOWN|");
}

TEST_F(ContentGen, SpecialRouteNumberWidthsClearNothing) {
  setSign(0, 80, 16);
  oldPages(0);
  page(0, 3).Fields(2).Text = "OLD3";
  routeModel().PageBitmaps(3, 0, 3, 1) = 0xF;
  core::state().SpecialRnWidthMode = true;
  ClearSignContents(0);
  // In this mode the clearing leaves text and dots alone. The mask is 0 because the test never set
  // one on page 3, not because it was cleared.
  EXPECT_EQ(show(0, 3), "0:|OLD3||");
  EXPECT_EQ(routeModel().PageBitmaps(3, 0, 3, 1), 0xFu);
  // The layout still writes the pages it fills.
  CreateSignContents(0, list({line("12", "CITY")}), 1, "X");
  EXPECT_EQ(show(0, 1), "5:12||CITY|");
  // One line fills page 1. Page 2 would normally have been emptied first, but here it keeps its
  // old text.
  EXPECT_EQ(show(0, 2), "4:||OLD|");
  EXPECT_EQ(show(0, 3), "0:|OLD3||");
}

TEST_F(ContentGen, FailuresAreReported) {
  // A list shorter than its count: the page filled before the failure keeps its line.
  setSign(0, 80, 10);
  CreateSignContents(0, list({line("12", "CITY")}), 2, "X");
  EXPECT_EQ(show(0, 1), "5:12||CITY|");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            "UTILS/CreateSignContents :  9\rSubscript out of range\r"
            "Please report this error to Corvane Voraduvo.");
  EXPECT_EQ(boxes_[0].title, "System error");

  // A route font kind beyond 16 bits.
  regenOptions().RegenSourceSign = 0;
  texts(0, 1, {"12", "CITY"});
  // 70000 does not fit the line's 16-bit font kind. The overflow is caught and reported, and the
  // caller sees a false result.
  page(0, 1).Fields(1).FontKind = 70000;
  DestinationLines lines;
  int16_t count = 0;
  EXPECT_FALSE(bool(SignForDestination(lines, count)));
  // The boxes add up over the test, so this failure is the second one.
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(boxes_[1].text.startsWith("UTILS/SignForDestination :  6\rOverflow\r"))
      << boxes_[1].text.toStdString();
}

TEST_F(ContentGen, ContentIsEmptyLooksAtPageOneOnly) {
  setSign(0, 80, 16);
  page(0, 1).Fields(5).Text = "12";
  page(0, 2).Fields(2).Text = "CITY";
  // Page 1 has text in field 5 alone and page 2 holds a real text, and neither counts as content.
  EXPECT_TRUE(bool(ContentIsEmpty(0)));
  // A single blank is enough, because the text is not trimmed before it is judged.
  page(0, 1).Fields(4).Text = " ";
  EXPECT_FALSE(bool(ContentIsEmpty(0)));
}
