/*
 * Checks the functions that write destination lines into a sign's pages, one for each layout code
 * and one for small signs. Most tests call them directly, without the clearing that
 * CreateSignContents does first, so what a page held before can still be there afterwards. They
 * cover how lines map to pages, what locks do, when two texts are joined for controller-format
 * pages, and how colours, fonts, pictures and markup are carried over. Tables of cases run SetUp
 * before each row to start from empty pages.
 */
#include "contentgen_fixture.h"
#include "contentlayouts.h"
#include "markupcompile.h"
#include "markupwriter.h"

#include <string>
#include <vector>

using namespace content;
using core::routeModel;

namespace {

class ContentLayouts : public ContentGenTest {
 protected:
  // One of the layouts by its code, on a Large sign.
  static void fill(int layout, int16_t sign, const DestinationLines& lines, int16_t count,
                   basic::Bool16 singlePage = basic::False, SignSizeClass size = Large) {
    // Codes without a case of their own, such as 0, go to the small-sign function, which takes
    // neither a count nor a size.
    switch (layout) {
      case 4: FillContentsLayout4(sign, lines, count, singlePage, size); break;
      case 5: FillContentsLayout5(sign, lines, count, singlePage, size); break;
      case 10: FillContentsLayout10(sign, lines, count, singlePage, size); break;
      case 11: FillContentsLayout11(sign, lines, count, singlePage, size); break;
      default: FillContentsSmallSign(sign, lines);
    }
  }
  static DestinationLines numbered(int n, bool secondLines) {
    // Line i gets the texts "Li" and, on request, "Si". A page's text therefore tells which line
    // it came from.
    DestinationLines lines(1, n);
    for (int i = 1; i <= n; ++i)
      lines(i) = line("12", QStringLiteral("L%1").arg(i), secondLines ? QStringLiteral("S%1").arg(i) : QString());
    return lines;
  }
};

}  // namespace

TEST_F(ContentLayouts, Layout5GivesASecondLineAPageOfItsOwn) {
  setSign(0, 80, 16);
  // The three lines need four pages, because "via PARK" takes page 3 and pushes "END" to page 4.
  DestinationLines lines = list({line("12", "CITY"), line("12", "TOWN", "via PARK"), line("7", "END")});
  lines(1).RouteFontKind = 3;
  lines(2).SecondLineFontKind = 1;
  lines(3).RouteFontKind = 1;
  FillContentsLayout5(0, lines, 3, basic::False, Large);
  EXPECT_EQ(show(0, 1), "5:12||CITY|");
  EXPECT_EQ(show(0, 2), "5:12||TOWN|");
  EXPECT_EQ(show(0, 3), "5:12||via PARK|");
  EXPECT_EQ(show(0, 4), "5:7||END|");
  EXPECT_EQ(show(0, 5), "0:|||");
  // Route numbers take line 1's font; second pages keep field 1's.
  EXPECT_EQ(page(0, 4).Fields(1).FontKind, 3);
  EXPECT_EQ(page(0, 3).Fields(1).FontKind, 0);
  EXPECT_EQ(page(0, 3).Fields(3).FontKind, 1);

  // A locked second page still takes its place.
  SetUp();
  setSign(0, 80, 16);
  oldPages(0);
  page(0, 2).PageLock = -1;
  // "via PARK" was meant for the locked page 2 and is lost. "END" goes to page 3, just where it
  // would be without the lock.
  FillContentsLayout5(0, list({line("12", "CITY", "via PARK"), line("7", "END")}), 2, basic::False, Large);
  EXPECT_EQ(show(0, 1), "5:12||CITY|");
  EXPECT_EQ(show(0, 2), "4:||OLD|");
  EXPECT_EQ(show(0, 3), "5:7||END|");
}

TEST_F(ContentLayouts, FillingEndsAtTheLastPage) {
  struct Case {
    int layout;
    bool secondLines;
    bool lockLast;
    const char* page16;
  } cases[] = {
      {5, false, false, "5:12||L16|"},
      {5, true, false, "5:12||S8|"},
      {4, true, false, "4:||12 S8|"},
      {11, true, false, "11:12|L16||S16"},
      {10, false, false, "4:||12 L16|"},
      {5, true, true, "4:||OLD|"},
      {4, true, true, "4:||OLD|"},
      {11, false, true, "4:||OLD|"},
      {10, true, true, "4:||OLD|"},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, 80, 16);
    if (c.lockLast) {
      page(0, 16).FieldMask = 4;
      page(0, 16).Fields(3).Text = "OLD";
      page(0, 16).PageLock = -1;
    }
    fill(c.layout, 0, numbered(20, c.secondLines), 20);
    const std::string what = std::to_string(c.layout) + (c.lockLast ? " locked" : "");
    EXPECT_EQ(show(0, 16), c.page16) << what;
    // Lines left over after the last page are dropped quietly, not run into a subscript error.
    EXPECT_TRUE(boxes_.empty()) << what;
  }
}

TEST_F(ContentLayouts, ALowSignCanTakeOnePage) {
  struct Case {
    int height;
    const char* route;
    bool singlePage;
    const char* page2;
  } cases[] = {
      {10, "12", true, "0:|||"},
      {10, "12", false, "5:12||L2|"},
      {11, "12", true, "5:12||L2|"},  // Large: the option has no effect
      {10, "", true, "4:||L2|"},      // nor in layout 4
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, 80, c.height);
    // The option takes effect on a sign 10 rows high with route numbers and leaves page 2 empty.
    // At 11 rows, or without route numbers, the second line still gets its page.
    regenOptions().RegenSinglePage = c.singlePage;
    DestinationLines lines = numbered(3, false);
    for (int i = 1; i <= 3; ++i) lines(i).RouteText = c.route;
    CreateSignContents(0, lines, 3, "X");
    const std::string what = std::to_string(c.height) + " '" + c.route + "'";
    // The part before the colon is the mask: 5 with a route number, 4 without.
    EXPECT_EQ(show(0, 1).section(u':', 0, 0), *c.route ? "5" : "4") << what;
    EXPECT_EQ(show(0, 2), c.page2) << what;
  }
}

TEST_F(ContentLayouts, ALockedFirstPageDropsTheLine) {
  struct Case {
    int layout;
    const char* page2;
    const char* page3;
  } cases[] = {
      {5, "5:12||L2|", "5:12||S2|"},
      {11, "11:12|L2||S2", "0:|||"},
      {10, "10:|12 L2||12 S2", "0:|||"},
      // Layout 4 still puts the dropped line's second line on the next page.
      {4, "4:||12 S1|", "4:||12 L2|"},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, 80, 16);
    oldPages(0);
    page(0, 1).PageLock = -1;
    // oldPages fills page 2 as well. It is emptied by hand because the layout functions are called
    // here without clearing first.
    page(0, 2).FieldMask = 0;
    page(0, 2).Fields(3).Text.clear();
    // Page 1 is locked, so L1 is lost. In layout 5 S1 goes with it and page 2 starts with L2,
    // while layout 4 writes S1 to page 2 and moves L2 to page 3.
    fill(c.layout, 0, numbered(2, true), 2);
    const std::string what = std::to_string(c.layout);
    EXPECT_EQ(show(0, 1), "4:||OLD|") << what;
    EXPECT_EQ(show(0, 2), c.page2) << what;
    EXPECT_EQ(show(0, 3), c.page3) << what;
  }
}

// Two texts are joined with a blank into one when the line is controller-format and the sign can
// show such pages. This saves a page, so L2 moves up to page 2. FlipDot and InternalLED signs
// ignore the setting and split the texts.
TEST_F(ContentLayouts, ControllerFormatLinesAreJoined) {
  struct Case {
    int layout;
    int32_t technology;
    int16_t mvPage;
    const char* page1;
    const char* page2;
  } cases[] = {
      {5, project::ExternalLED, -1, "5:12||CITY via PARK|", "5:12||L2|"},
      {5, project::FlipDot, -1, "5:12||CITY|", "5:12||via PARK|"},
      {5, project::ExternalLED, 0, "5:12||CITY|", "5:12||via PARK|"},
      {4, project::FullColour, -1, "4:||12 CITY via PARK|", "4:||12 L2|"},
      {4, project::InternalLED, -1, "4:||12 CITY|", "4:||12 via PARK|"},
      // Layout 11 has room for both lines anyway.
      {11, project::colourRN, -1, "11:12|CITY||via PARK", "5:12||L2|"},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, 80, 16, c.technology);
    DestinationLines lines = list({line("12", "CITY", "via PARK"), line("12", "L2")});
    lines(1).MvPage = c.mvPage;
    fill(c.layout, 0, lines, 2);
    const std::string what = std::to_string(c.layout) + " " + std::to_string(c.technology);
    EXPECT_EQ(show(0, 1), c.page1) << what;
    EXPECT_EQ(show(0, 2), c.page2) << what;
  }
  // A locked first page in layout 4 keeps the join of the line before.
  SetUp();
  setSign(0, 80, 16, project::ExternalLED);
  DestinationLines lines =
      list({line("12", "A", "A2"), line("12", "B", "B2"), line("12", "C")});
  lines(1).MvPage = -1;
  // Line A is joined on page 1. Line B meets the locked page 2 while that join still holds, so B2
  // gets no page either and C lands on page 3.
  page(0, 2).PageLock = -1;
  FillContentsLayout4(0, lines, 3, basic::False, Large);
  EXPECT_EQ(show(0, 1), "4:||12 A A2|");
  EXPECT_EQ(show(0, 2), "0:|||");
  EXPECT_EQ(show(0, 3), "4:||12 C|");
  // A line that is not joined after one that was.
  SetUp();
  setSign(0, 80, 16, project::ExternalLED);
  lines = list({line("12", "A", "A2"), line("12", "B", "B2")});
  lines(1).MvPage = -1;
  // Line B is not controller-format, so the join of line A must not carry over: B and B2 take
  // pages 2 and 3.
  FillContentsLayout4(0, lines, 2, basic::False, Large);
  EXPECT_EQ(show(0, 2), "4:||12 B|");
  EXPECT_EQ(show(0, 3), "4:||12 B2|");
}

// A joined line takes over the scroll item of its fields as "sl" in field 3. Layout 5 accepts a
// parameter text that is exactly "sl", so "sl3", "isp1,sl" and "SL" give nothing. Layout 4 finds
// the item inside "isp2,SL3" and writes it in its plain form.
TEST_F(ContentLayouts, ScrollingCarriesOverToJoinedLines) {
  struct Case {
    int layout;
    const char* params2;
    const char* params3;
    const char* params4;
    const char* result;
  } cases[] = {
      {5, "", "sl", "", "sl"},
      {5, "", "", "sl", "sl"},
      {5, "sl3", "isp1,sl", "SL", ""},  // layout 5 wants the bare item
      {4, "", "", "isp2,SL3", "sl"},    // layout 4 takes it anywhere, in any case
      {4, "slow", "sl", "", "sl"},      // appended once
      {4, "isp2", "", "", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, 80, 16, project::ExternalLED);
    DestinationLines lines = list({line("12", "CITY", "via PARK")});
    lines(1).MvPage = -1;
    lines(1).Params(2) = c.params2;
    lines(1).Params(3) = c.params3;
    lines(1).Params(4) = c.params4;
    fill(c.layout, 0, lines, 1);
    EXPECT_EQ(page(0, 1).Fields(3).Params, c.result)
        << c.layout << " " << c.params2 << "/" << c.params3 << "/" << c.params4;
  }
  // Not joined: no scroll item.
  SetUp();
  setSign(0, 80, 16);
  DestinationLines lines = list({line("12", "CITY", "via PARK")});
  lines(1).Params(3) = "sl";
  // The line is not controller-format, so its two texts get separate pages and the "sl" of field 3
  // is not passed on.
  FillContentsLayout4(0, lines, 1, basic::False, Large);
  EXPECT_EQ(page(0, 1).Fields(3).Params, "");
}

TEST_F(ContentLayouts, AStarRouteNumberBringsTheLinesPicture) {
  struct Case {
    int layout;  // 0 the small sign
    const char* route;
    bool copied;
  } cases[] = {
      {5, " * ", true}, {11, "*", true}, {0, "*", true}, {4, "*", false},
      {10, "*", false}, {5, "12", false}, {0, "12", false},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, c.layout == 0 ? 40 : 80, 16);
    // The page starts with a different picture, so a case without copying is seen to leave the old
    // one and not merely an empty name.
    page(0, 1).ImageRef = "OLD.BMP";
    page(0, 1).Fields(3).ImageItem = "{\\pic}";
    DestinationLines lines = list({line(c.route, "CITY", "via PARK")});
    lines(1).ImageRef = "PIC.BMP";
    fill(c.layout, 0, lines, 1);
    const std::string what = std::to_string(c.layout) + " '" + c.route + "'";
    EXPECT_EQ(page(0, 1).ImageRef, c.copied ? "PIC.BMP" : "OLD.BMP") << what;
    // On a small sign the star also empties the picture item of field 3, the field it writes to.
    // With an ordinary route number the item stays.
    if (c.layout == 0) EXPECT_EQ(page(0, 1).Fields(3).ImageItem, c.copied ? "" : "{\\pic}") << what;
  }
}

TEST_F(ContentLayouts, TheCaseModeChangesTheDestinationLines) {
  struct Case {
    int layout;
    const char* page1;
    const char* page2;
  } cases[] = {
      {5, "5:12a||CITY|", "5:12a||VIA PARK|"},
      {11, "11:12a|CITY||VIA PARK", "0:|||"},
      {10, "10:|12a CITY||12a VIA PARK", "0:|||"},
      // Layout 4 changes the route number on first pages too.
      {4, "4:||12A CITY|", "4:||12a VIA PARK|"},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, 80, 16);
    // Mode 1 writes the texts in capitals. The route number "12a" keeps its small letter except on
    // the first page of layout 4.
    regenOptions().CaseChangeMode = 1;
    fill(c.layout, 0, list({line("12a", "City", "via Park")}), 1);
    EXPECT_EQ(show(0, 1), c.page1) << c.layout;
    EXPECT_EQ(show(0, 2), c.page2) << c.layout;
  }
  SetUp();
  setSign(0, 80, 16);
  // Mode 3 gives each word a capital first letter, and the outer blanks go too. Without a route
  // number the page gets mask 4 although layout 5 is the one called.
  regenOptions().CaseChangeMode = 3;
  FillContentsLayout5(0, list({line("", "  CITY CENTRE ")}), 1, basic::False, Large);
  EXPECT_EQ(show(0, 1), "4:||City Centre|");
}

// A small sign shows the trimmed route number. Failing that it shows the first text if it is short
// enough: "ABC" is shown and "ABCD" leaves the field blank, though the page still gets mask 4.
TEST_F(ContentLayouts, SmallSignsShowTheRouteNumberOrAShortCode) {
  struct Case {
    const char* route;
    const char* first;
    int16_t textMode;
    bool allText;
    const char* text;
    int16_t pageTextMode;
  } cases[] = {
      {"12", "CITY", -1, false, "12", -1},
      {"", " ABC ", 0, false, "ABC", 0},
      {"", "ABCD", 0, true, "", -1},
      {" 7 ", "Town", 5, false, "7", -1},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, 40, 16);
    // This option forces text mode -1 on the page even when the line has 0. With the option off a
    // mode of 5 also becomes -1, while 0 stays 0.
    regenOptions().RegenAllText = c.allText;
    regenOptions().CaseChangeMode = 1;  // not for small signs
    DestinationLines lines = list({line(c.route, c.first), line("99", "NEXT")});
    lines(1).TextMode = c.textMode;
    lines(1).MsFlag = 3;
    FillContentsSmallSign(0, lines);
    EXPECT_EQ(show(0, 1), QStringLiteral("4:||%1|").arg(c.text)) << c.first;
    EXPECT_EQ(page(0, 1).TextMode, c.pageTextMode) << c.first;
    EXPECT_EQ(page(0, 1).MsFlag, 3) << c.first;
    // The second line of the list is ignored, as a small sign fills page 1 alone.
    EXPECT_EQ(show(0, 2), "0:|||") << c.first;
  }
  SetUp();
  setSign(0, 40, 16);
  oldPages(0);
  page(0, 1).PageLock = -1;
  FillContentsSmallSign(0, list({line("12", "CITY")}));
  EXPECT_EQ(show(0, 1), "4:||OLD|");
}

TEST_F(ContentLayouts, FullColourSignsTakeTheLinesColours) {
  DestinationLine l = line("12", "CITY");
  l.MsFlag = 2;
  l.RnInsetType = 3;
  l.RnOutlineType = 1;
  l.RnColoursSet = -1;
  setSign(0, 80, 16, project::FullColour);
  // No colours at all: amber on pen 0, default pens, field 1's outline by the line.
  CopyDestinationAttributes(project::FullColour, 0, l, 1);
  const core::PageRecord& r = page(0, 1);
  // Colours hold red in the low byte: 170 * 256 + 255 = 43775.
  EXPECT_EQ(r.RnPens(0), 43775);  // red 255, green 170
  EXPECT_EQ(r.RnPens(1) + r.RnPens(2) + r.RnPens(3), 0);
  EXPECT_EQ(r.MsFlag, 2);
  EXPECT_EQ(r.RnInsetType, 3);
  EXPECT_EQ(r.RnOutlineType, 1);
  EXPECT_EQ(r.RnColoursSet, -1);
  EXPECT_EQ(r.Fields(1).Outline, 1);
  EXPECT_EQ(r.Fields(2).Outline, 0);
  // The default pens match the order in which route colours fill the pens further down: 0 text, 1
  // outline, 2 inset or stripe, 3 background.
  for (int f = 1; f <= 4; ++f) {
    EXPECT_EQ(r.Fields(f).ForePen, 0);
    EXPECT_EQ(r.Fields(f).BackPen, 3);
    EXPECT_EQ(r.Fields(f).OutlinePen, 1);
    EXPECT_EQ(r.Fields(f).StripePen, 2);
  }
  // Route-number colours become the pens.
  l.RnForeColour = 1, l.RnOutlineColour = 2, l.RnInsetColour = 3, l.RnBackColour = 4;
  // The same page is written again, so these calls also show that new values replace those of the
  // call before.
  CopyDestinationAttributes(project::FullColourRN, 0, l, 1);
  EXPECT_EQ(r.RnPens(0), 1);
  EXPECT_EQ(r.RnPens(1), 2);
  EXPECT_EQ(r.RnPens(2), 3);
  EXPECT_EQ(r.RnPens(3), 4);
  // Pens of its own: the line's pens and field pens.
  l.RnPens(2) = 0x123456;
  // The values stand for fore, back, outline and stripe pen, followed by the outline type.
  l.FieldPens(3) = FieldPenSet{2, 1, 3, 0, 4};
  CopyDestinationAttributes(project::FullColour, 0, l, 1);
  // One pen that is not 0 is enough to make the line's own pens count. All four are then taken as
  // they are, so pen 0 becomes 0, and neither the amber default nor the route colours step in.
  EXPECT_EQ(r.RnPens(0), 0);
  EXPECT_EQ(r.RnPens(2), 0x123456);
  EXPECT_EQ(r.Fields(3).ForePen, 2);
  EXPECT_EQ(r.Fields(3).BackPen, 1);
  EXPECT_EQ(r.Fields(3).Outline, 4);
  // Field 1 has no pens set in the line, so it gets plain zeros and not the default background pen
  // 3.
  EXPECT_EQ(r.Fields(1).BackPen, 0);
  EXPECT_EQ(r.Fields(1).Outline, 0);

  // Through a layout: a line without colours on a full-colour sign.
  SetUp();
  setSign(0, 80, 16, project::FullColourRN, 32);
  FillContentsLayout11(0, list({line("12", "CITY")}), 1, basic::False, Large);
  // The amber default has to arrive through the layout function as well, not just through a direct
  // call.
  EXPECT_EQ(page(0, 1).RnPens(0), 43775);
}

// A colour panel has no pens of its own, so the line's pens are turned into route-number colours
// through field 1. In the first row fore pen 1 picks colour 11, outline pen 2 picks 12 and stripe
// pen 3 picks 13 as the inset, while back pen 0 picks 0.
TEST_F(ContentLayouts, RouteNumberColourPanelsTakeTheLinesColours) {
  struct Case {
    int32_t pen0;
    bool pens;  // pens 1 to 3 set
    int16_t forePen, outlinePen, stripePen, backPen;
    int32_t fore, outline, inset, back, outlineType, insetType;
  } cases[] = {
      // Field 1's pens pick the colours from the line's pens.
      {0, true, 1, 2, 3, 0, 11, 12, 13, 0, 5, 7},
      // Pens, but field 1 uses none of them: no colours.
      {0x10, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      // No pens: the line's route-number colours.
      {0, false, 1, 2, 3, 0, 21, 22, 23, 24, 6, 7},
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, 80, 16, project::colourRN, 32);
    DestinationLine l = line("12", "CITY");
    l.MsFlag = 2;
    l.RnColoursSet = -1;
    l.RnInsetType = 7;
    l.RnForeColour = 21, l.RnOutlineColour = 22, l.RnInsetColour = 23, l.RnBackColour = 24;
    l.RnOutlineType = 6;
    l.RnPens(0) = c.pen0;
    // Pens 1 to 3 hold 11 to 13 or nothing. In the last row they are zero like pen 0, so the line
    // falls back on its own route colours 21 to 24.
    for (int k = 1; k < 4; ++k) l.RnPens(k) = c.pens ? 10 + k : 0;
    // The closing 5 is the outline type. It is expected in the first row in place of the line's
    // RnOutlineType, which is 6.
    l.FieldPens(1) = FieldPenSet{c.forePen, c.backPen, c.outlinePen, c.stripePen, 5};
    // These pens must be ignored: field 2 is a text field, and its background pen is checked to be
    // the default 3.
    l.FieldPens(2) = FieldPenSet{1, 1, 1, 1, 1};
    FillContentsLayout11(0, list({l}), 1, basic::False, Large);
    const core::PageRecord& r = page(0, 1);
    const std::string what = std::to_string(c.fore);
    EXPECT_EQ(r.RnForeColour, c.fore) << what;
    EXPECT_EQ(r.RnOutlineColour, c.outline) << what;
    EXPECT_EQ(r.RnInsetColour, c.inset) << what;
    EXPECT_EQ(r.RnBackColour, c.back) << what;
    EXPECT_EQ(r.RnOutlineType, c.outlineType) << what;
    EXPECT_EQ(r.RnInsetType, c.insetType) << what;
    EXPECT_EQ(r.RnColoursSet, -1) << what;
    // The line's MsFlag of 2 is not carried over on this technology, unlike on the full-colour
    // signs.
    EXPECT_EQ(r.MsFlag, 0) << what;
    EXPECT_EQ(r.Fields(2).BackPen, 3) << what;  // text fields get the default pens
  }
  // Layout 10 has no route number: only full-colour signs take colours there.
  SetUp();
  setSign(0, 80, 16, project::colourRN, 32);
  DestinationLine l = line("12", "CITY");
  l.RnForeColour = 21;
  FillContentsLayout10(0, list({l}), 1, basic::False, Large);
  EXPECT_EQ(page(0, 1).RnForeColour, 0);
  EXPECT_EQ(page(0, 1).Fields(1).BackPen, 3);
}

TEST_F(ContentLayouts, TheMarvexOptionMakesFirstPagesControllerFormat) {
  struct Case {
    int layout;
    int32_t technology;
    int16_t page1, page2;
  } cases[] = {
      {5, project::ExternalLED, -1, 0},  // second pages keep the line's setting
      {4, project::colourRN, -1, 0},
      {11, project::FullColour, -1, -1},
      {10, project::FullColourRN, -1, -1},
      {5, project::InternalLED, 0, 0},  // not a controller-format sign
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, 80, 16, c.technology);
    regenOptions().RegenMarvex = true;
    DestinationLines lines = list({line("12", "CITY", "via PARK"), line("12", "TOWN", "via PARK")});
    lines(1).MvManual = 4;
    fill(c.layout, 0, lines, 2);
    const std::string what = std::to_string(c.layout) + " " + std::to_string(c.technology);
    EXPECT_EQ(page(0, 1).MvPage, c.page1) << what;
    // The manual setting of the line is copied where the page became controller-format and stays 0
    // elsewhere.
    EXPECT_EQ(page(0, 1).MvManual, c.page1 ? 4 : 0) << what;
    EXPECT_EQ(page(0, 2).MvPage, c.page2) << what;
  }
}

TEST_F(ContentLayouts, ControllerFormatPagesGetTheirMarkup) {
  struct Case {
    int layout;  // 0 the small sign
    int width, height;
    int32_t technology;
    bool marvex;
    const char* contains;
  } cases[] = {
      {5, 112, 16, project::ExternalLED, false, "CITY via PARK"},
      {4, 96, 8, project::ExternalLED, false, "12 CITY via PARK"},
      {11, 112, 16, project::colourRN, false, "via PARK"},
      {10, 128, 19, project::FullColour, false, "12 via PARK"},
      {0, 32, 16, project::ExternalLED, true, "12"},
      {5, 84, 12, project::FullColourRN, true, "{CITY}"},  // the line itself is not joined
  };
  for (const Case& c : cases) {
    SetUp();
    setSign(0, c.width, c.height, c.technology, project::isFullColour(c.technology) ? 32 : 0);
    sign(0).X1 = 20;
    regenOptions().RegenMarvex = c.marvex;
    DestinationLines lines = list({line("12", "CITY", "via PARK")});
    // A row gets its controller-format page either from the line or from the option, not from
    // both. With the option the line itself says 0, so its texts are not joined.
    lines(1).MvPage = c.marvex ? 0 : -1;
    lines(1).Params(3) = "sl";
    fill(c.layout, 0, lines, 1);
    core::PageRecord& r = page(0, 1);
    const std::string what = std::to_string(c.layout) + " " + std::to_string(c.width);
    ASSERT_EQ(r.MvPage, -1) << what;
    // The markup is written last, from the page as filled.
    EXPECT_EQ(r.ExtText, CreateMVstring(sign(0), r)) << what;
    EXPECT_TRUE(r.ExtText.contains(c.contains)) << what << " " << r.ExtText.toStdString();

    EXPECT_TRUE(markuptest::compilesWithNevrall(c.width, c.height, r.ExtText)) << what;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ContentLayouts, Layout4SecondPagesKeepTheLinesControllerSetting) {
  // Behind a locked first page a controller-format line is not joined, and
  // its second line becomes a controller-format page of its own.
  setSign(0, 96, 8, project::ExternalLED);
  page(0, 1).PageLock = -1;
  DestinationLines lines = list({line("12", "CITY", "via PARK"), line("12", "TOWN")});
  lines(1).MvPage = -1;
  lines(1).MvManual = 3;
  // No earlier line was joined, so the lock on page 1 costs "CITY" but not "via PARK", which goes
  // to page 2 with the line's controller setting and its own markup.
  FillContentsLayout4(0, lines, 2, basic::False, Low);
  core::PageRecord& r = page(0, 2);
  EXPECT_EQ(show(0, 2), "4:||12 via PARK|");
  EXPECT_EQ(r.MvPage, -1);
  EXPECT_EQ(r.MvManual, 3);
  EXPECT_EQ(r.ExtText, CreateMVstring(sign(0), r));
  EXPECT_TRUE(markuptest::compilesWithNevrall(96, 8, r.ExtText));

  // A first page that is not controller-format still takes the line's markup text.
  SetUp();
  setSign(0, 96, 8, project::ExternalLED);
  lines = list({line("12", "CITY")});
  lines(1).ExtText = "{\\mode0{OLD}}";
  // The line has MvPage 0 and the option is off, so no markup is generated and the line's text is
  // copied as it stands.
  FillContentsLayout4(0, lines, 1, basic::False, Low);
  EXPECT_EQ(page(0, 1).MvPage, 0);
  EXPECT_EQ(page(0, 1).ExtText, "{\\mode0{OLD}}");
  // Signs that cannot show controller-format pages take none of it.
  SetUp();
  setSign(0, 96, 8, project::InternalLED);
  // The same line, still carrying its markup text, now goes to an InternalLED sign, where the text
  // must stay empty.
  FillContentsLayout4(0, lines, 1, basic::False, Low);
  EXPECT_EQ(page(0, 1).ExtText, "");
}
