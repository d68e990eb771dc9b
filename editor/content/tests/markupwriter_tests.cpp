/*
 * Feeds hand-built signs and pages to CreateMVstring and compares the markup it returns character
 * by character. Page gathers a sign and a page record through chained setters, Case pairs it with
 * the expected text, and MarkupWriter::check runs a list of them, compiling each non-empty result
 * for a sign of the same size. The writer also reads tibro.ini and core::state(), so a test sets
 * those before it calls check, and the cases of one list share them. The last test turns to
 * compilesWithNevrall itself and gives it markup it must refuse.
 */
#include "markupwriter.h"
#include "markupcompile.h"
#include "signconfig.h"
#include "test_support.h"

#include <string>
#include <vector>

using namespace content;
using markuptest::compilesWithNevrall;

namespace {

// A sign and one page of it, built up case by case.
struct Page {
  project::SignConfig sign;
  core::PageRecord page;

  // The layout is a bit mask with bit f - 1 for field f: 4 is field 3 alone, 5 is fields 1 and 3,
  // 10 is 2 and 4, 11 is 1, 2 and 4.
  Page(int32_t layout, int16_t width, int16_t height) {
    sign.Width = width;
    sign.Height = height;
    page.FieldMask = layout;
  }
  Page& field(int f, const QString& text, const QString& params = {}) {
    page.Fields(f).Text = text;
    page.Fields(f).Params = params;
    return *this;
  }
  Page& image(int f, const QString& item) {
    page.Fields(f).ImageItem = item;
    return *this;
  }
  // X1 is the width given to the route number; justify 1 puts it on the right of the sign.
  Page& route(int16_t x1, int32_t justify = 0) {
    sign.X1 = x1;
    sign.Justify = justify;
    return *this;
  }
  // Sets the derived fields directly, without Dots and deriveTypeFields, so a case can pair a
  // technology with a panel width freely.
  Page& colour(int32_t technology, int32_t panel) {
    sign.Technology = technology;
    sign.ColourPanelWidth = panel;
    return *this;
  }
  Page& pens(int f, int16_t fore, int16_t outline, int16_t stripe, int16_t back, int16_t outlineType) {
    core::TextField& t = page.Fields(f);
    t.ForePen = fore;
    t.OutlinePen = outline;
    t.StripePen = stripe;
    t.BackPen = back;
    t.Outline = outlineType;
    return *this;
  }
  // For fields without a setter. It takes a plain function pointer, so the lambda passed in cannot
  // capture anything.
  Page& with(void (*change)(Page&)) {
    change(*this);
    return *this;
  }
};

// Holds the page by value: the setters return a reference to a temporary, which must be copied
// before the full expression ends.
struct Case {
  Page page;
  QString markup;
};

class MarkupWriter : public CoreTest {
 protected:
  // Each case gives exactly its markup, and a markup compiles for the
  // built-in sign type of the page's size.
  void check(std::vector<Case> cases) {
    // Not const, because CreateMVstring can store a default colour in the page record it is given.
    for (Case& c : cases) {
      const QString markup = CreateMVstring(c.page.sign, c.page.page);
      EXPECT_EQ(markup, c.markup);
      // An empty string means the page has nothing to show or a layout without markup, so there is
      // nothing to compile.
      if (!markup.isEmpty()) {
        EXPECT_TRUE(compilesWithNevrall(c.page.sign.Width, c.page.sign.Height, markup));
      }
    }
    EXPECT_TRUE(boxes_.empty());
  }
};

const QString kPicture = "{\\pic\\picw2\\pich8 FF01}";

}  // namespace

// A "%" text becomes \prn, and parameters are matched in either case. \rw87 comes from 112 - 24 =
// 88 columns, less one. Where Y1 is set, \dh appears when it differs from half the height rounded
// down: 19 rows give 9, so 10 writes \dh10; 17 rows give 8, so 9 writes \dh9. Layout 6 has text in
// its fields and still gives nothing.
TEST_F(MarkupWriter, Layouts) {
  check({
      {Page(4, 84, 12).field(3, "BUS"), "{\\mode0\\fit2{BUS}}"},
      {Page(4, 28, 12).field(3, "%").route(10), "{\\mode0\\prn\\rw10}"},
      {Page(4, 112, 12).field(3, "%").route(10), "{\\mode0\\prn}"},
      {Page(4, 84, 12), ""},
      {Page(5, 112, 16).field(1, "%").field(3, "CITY", "sl3,isp1").route(24),
       "{\\mode1\\mss0\\rw24{\\prn}\\fs\\fit2\\sl3\\isp1{CITY}}"},
      {Page(5, 112, 16).field(1, "%").field(3, "CITY", "sr").route(24),
       "{\\mode1\\mss0\\rw24{\\prn}\\fs\\fit2\\sr{CITY}}"},
      {Page(5, 112, 16).field(1, "%").field(3, "CITY", "SL").route(24),
       "{\\mode1\\mss0\\rw24{\\prn}\\fs\\fit2\\sl{CITY}}"},
      // The route number on the right: its width is what the text leaves.
      {Page(5, 112, 16).field(1, "7", "inset,fts0").field(3, "", "fts2,isp").route(24, 1),
       "{\\mode1\\mss0\\rw87\\rh\\f0\\inset{7}\\fs\\fit2\\f2{}}"},
      {Page(5, 112, 16), ""},
      {Page(10, 104, 19).field(2, "TOWN", "alt3,inset").field(4, "CENTRE", "FTS2,alt").route(24).with(
           [](Page& p) { p.sign.Y1 = 10; }),
       "{\\mode2\\dh10\\fit2\\alt3{TOWN}\\fs\\fit2{CENTRE}}"},
      {Page(10, 104, 19).field(2, "TOWN").field(4, "CENTRE").with([](Page& p) { p.sign.Y1 = 9; }),
       "{\\mode2\\link1\\fit2{TOWN}\\fs\\fit2{CENTRE}}"},
      {Page(10, 128, 17).field(4, "CENTRE").with([](Page& p) { p.sign.Y1 = 9; }),
       "{\\mode2\\dh9\\fit2{}\\fs\\fit2{CENTRE}}"},
      {Page(10, 104, 19), ""},
      {Page(11, 104, 19).field(1, "%").field(2, "TOWN", "sl").field(4, "VIA X", "isp1").route(24, 1).with(
           [](Page& p) {
             // Flags are Basic booleans with -1 for true: here they give \mss1, \link2 and a \rep1
             // for each field. In the next case MsFlag is 1 and \mss0 is written, so being
             // non-zero is not enough.
             p.page.MsFlag = -1;
             p.page.MvLink2 = -1;
             p.page.MvSync = -1;
           }),
       "{\\mode3\\afs0\\link2\\mss1\\rh\\rep1{\\prn}\\fs\\fit2\\sl\\rep1{TOWN}\\fs\\fit2\\isp1\\rep1{VIA X}}"},
      {Page(11, 104, 19).field(2, "TOWN").route(24).with([](Page& p) {
         p.sign.Y1 = 10;
         p.page.MsFlag = 1;
       }),
       "{\\mode3\\dh10\\afs0\\mss0\\rw24{}\\fs\\fit2{TOWN}\\fs\\fit2{}}"},
      {Page(11, 104, 19), ""},
      {Page(6, 84, 12).field(1, "1").field(2, "A").field(3, "B").field(4, "C"), ""},
  });
}

// The ini file is rewritten between the checks and each new content takes effect at once.
// SpecialAlign is read in either case and reaches fields 2 and 4, but not field 3 of layout 5.
TEST_F(MarkupWriter, SettingsAndProjectOption) {
  writeTibroIni("[setup]\r\nmvBlankCols=2\r\nSpecialAlign=Right\r\n");
  core::state().Link = 3;
  check({
      {Page(5, 112, 16).field(1, "%").field(3, "CITY", "sl3,isp1").route(24),
       "{\\mode1\\hs2\\mss0\\rw24{\\prn}\\fs\\fit2\\sl3\\isp1{CITY}}"},
      {Page(10, 104, 19).field(2, "TOWN").field(4, "CENTRE"),
       "{\\mode2\\link3\\fit2\\ar{TOWN}\\fs\\fit2\\ar{CENTRE}}"},
  });
  // A value of " 12" comes out as \hs1, and the 0 further down writes no \hs at all.
  writeTibroIni("[setup]\r\nmvBlankCols= 12\r\nSpecialAlign=LEFT\r\n");
  // Turns mode 2 into 4 and mode 3 into 5. It stays on for the last check, where layout 5 keeps
  // mode 1.
  core::state().AsymmetricTwoLineMVEnabled = true;
  check({
      {Page(10, 104, 19).field(2, "TOWN").field(4, "CENTRE"),
       "{\\mode4\\link3\\fit2\\al{TOWN}\\fs\\fit2\\al{CENTRE}}"},
      {Page(11, 104, 19).field(1, "%").field(2, "TOWN").route(24),
       "{\\mode5\\link3\\hs1\\mss0\\rw24{\\prn}\\fs\\fit2\\al{TOWN}\\fs\\fit2\\al{}}"},
  });
  writeTibroIni("[setup]\r\nmvBlankCols=0\r\nSpecialAlign=centre\r\n");
  check({
      {Page(5, 112, 16).field(1, "%").field(3, "CITY").route(24),
       "{\\mode1\\mss0\\rw24{\\prn}\\fs\\fit2{CITY}}"},
  });
}

TEST_F(MarkupWriter, ImageItemsAndFieldColours) {
  check({
      // An image keeps its own spacing and font, and its outline no extra columns.
      {Page(4, 32, 8).image(3, kPicture).field(3, "IGNORED", "isp2,fts1"), "{\\mode0\\fit2{" + kPicture + "}}"},
      {Page(4, 32, 8).image(3, kPicture).field(3, "", "isp2,fts1").colour(project::FullColour, 0).pens(3, 0, 1, 2, 3, 1),
       "{\\mode0\\fit2\\fc0\\oc1\\ic2\\bc3\\it0\\ot1\\osp0{" + kPicture + "}}"},
      {Page(4, 32, 8).field(3, "BUS", "isp2,fts1").colour(project::FullColour, 0).pens(3, 0, 1, 2, 3, 1),
       "{\\mode0\\fit2\\isp2\\f1\\fc0\\oc1\\ic2\\bc3\\it0\\ot1\\osp1{BUS}}"},
      {Page(5, 112, 16).field(1, "%").field(3, "CITY").route(24).colour(project::FullColourRN, 0).with([](Page& p) {
         // Set once on the page, yet it shows as \it2 in both fields.
         p.page.RnInsetType = 2;
       }),
       "{\\mode1\\mss0\\rw24\\fc0\\oc0\\ic0\\bc0\\it2\\ot0\\osp0{\\prn}"
       "\\fs\\fit2\\fc0\\oc0\\ic0\\bc0\\it2\\ot0\\osp0{CITY}}"},
  });
}

// With no colour set the writer supplies a default fore colour and stores it in the record. As
// soon as one colour is set, a fore colour of 0 is taken as black and left alone.
TEST_F(MarkupWriter, PensOfAFullColourRouteNumber) {
  Page page = Page(4, 84, 12).field(3, "BUS").colour(project::FullColour, 32);
  EXPECT_EQ(CreateMVstring(page.sign, page.page),
            "{\\mode0\\fit2{\\pa43775\\pb0\\pc0\\pd0}\\fc0\\oc0\\ic0\\bc0\\it0\\ot0\\osp0{BUS}}");
  EXPECT_EQ(page.page.RnForeColour, 43775);
  EXPECT_TRUE(compilesWithNevrall(84, 12, CreateMVstring(page.sign, page.page)));

  page.page.RnForeColour = 0;
  page.page.RnBackColour = 255;
  page.page.RnOutlineColour = 65280;
  page.page.RnInsetColour = 16711680;
  EXPECT_TRUE(CreateMVstring(page.sign, page.page).contains("{\\pa0\\pb65280\\pc16711680\\pd255}"));
  EXPECT_EQ(page.page.RnForeColour, 0);

  // One non-zero entry in RnPens is enough for the four pens to replace the colours: RnBackColour
  // is still 255, yet \pd0 is written.
  for (int i = 0; i < 4; ++i) page.page.RnPens(i) = 0;
  page.page.RnPens(2) = 7;
  EXPECT_TRUE(CreateMVstring(page.sign, page.page).contains("{\\pa0\\pb0\\pc7\\pd0}"));
  EXPECT_EQ(page.page.RnForeColour, 0);
}

// RnColoursSet chooses between the short group (0) and the one with full colours added (-1). In
// the short one an outline colour adds 128 to the stripe code, so 12 becomes \sc140; a black
// outline leaves \sc12.
TEST_F(MarkupWriter, RouteColourGroups) {
  // Yellow on black (codes 51 and 0), a blue stripe of type 2 (code 12).
  auto colours = [](int32_t outlineColour, int16_t coloursSet) {
    Page p = Page(5, 112, 16).field(1, "%").field(3, "CITY").route(24).colour(project::colourRN, 32);
    p.page.RnForeColour = 0x00FFFF;
    p.page.RnInsetType = 2;
    p.page.RnInsetColour = 0xFF0000;
    p.page.RnOutlineType = 1;
    p.page.RnOutlineColour = outlineColour;
    p.page.RnColoursSet = coloursSet;
    return p;
  };
  // An outline colour with no other colour still gives a group when RnColoursSet is -1, with zeros
  // for the rest. With 0 the group is dropped, even when an outline type is set.
  Page onlyOutline = Page(5, 112, 16).field(1, "%").field(3, "CITY").route(24).colour(project::colourRN, 32);
  onlyOutline.page.RnOutlineColour = 255;
  onlyOutline.page.RnColoursSet = -1;
  Page onlyOutlineSimple = onlyOutline;
  onlyOutlineSimple.page.RnColoursSet = 0;
  onlyOutlineSimple.page.RnOutlineType = 1;
  // The picture takes the place of \prn, and \osp falls from 1 to 0.
  Page imageInField1 = colours(255, -1);
  imageInField1.page.Fields(1).ImageItem = kPicture;

  const QString tail = "\\mss0\\rw24{\\prn}\\fs\\fit2{CITY}}";
  const QString enhanced = "\\fc65535\\bc0\\it2\\ic16711680\\oc255\\ot1";
  check({
      {colours(255, 0), ("{\\mode1{\\*\\mrn\\fg51\\bg0\\st130\\sc140}" + tail)},
      {colours(0, 0), ("{\\mode1{\\*\\mrn\\fg51\\bg0\\st130\\sc12}" + tail)},
      {colours(255, -1), ("{\\mode1{\\*\\mrn\\fg51\\bg0\\sc140\\st130" + enhanced + "\\osp1}" + tail)},
      {imageInField1,
       ("{\\mode1{\\*\\mrn\\fg51\\bg0\\sc140\\st130" + enhanced + "\\osp0}\\mss0\\rw24{" +
        kPicture + "}\\fs\\fit2{CITY}}")},
      {onlyOutline, ("{\\mode1{\\*\\mrn\\fg0\\bg0\\sc0\\st0\\fc0\\bc0\\it0\\ic0\\oc255\\ot0\\osp0}" + tail)},
      {onlyOutlineSimple, ("{\\mode1" + tail)},
  });
  // Forces the short group although RnColoursSet is -1. It is set last because it would change the
  // cases above.
  core::state().InhibitMvEnhancedColours = true;
  check({{colours(255, -1), ("{\\mode1{\\*\\mrn\\fg51\\bg0\\st130\\sc140}" + tail)}});
}

TEST_F(MarkupWriter, FailureIsReported) {
  Page page = Page(4, 84, 12).field(3, "BUS");
  // With the fields erased, the first access raises error 9. The writer must turn that into one
  // message box and an empty string, not let it escape.
  page.page.Fields.erase();
  EXPECT_EQ(CreateMVstring(page.sign, page.page), "");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            "UTILS/CreateMVstring :  9\rSubscript out of range\rPlease report this error to Corvane Voraduvo.");
}

TEST(NevrallCheck, CatchesMarkupTheSignRefuses) {
  // The std::string is spelled out because a bare literal would fit the QString overload equally
  // well.
  EXPECT_TRUE(compilesWithNevrall(84, 12, std::string("{\\mode0\\fit2{BUS}}")));
  EXPECT_FALSE(compilesWithNevrall(84, 12, std::string("{\\mode0\\fit2{BUS}")));  // missing brace
  EXPECT_FALSE(compilesWithNevrall(84, 12, std::string("{\\pic\\picw1\\pich8 0G}")));
  EXPECT_FALSE(compilesWithNevrall(85, 12, std::string("{BUS}")));  // no such sign type
}
