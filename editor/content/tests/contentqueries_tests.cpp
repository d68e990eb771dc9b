/*
 * Checks the queries that summarise route content: which pages count as used, a page's caption,
 * its last used column and changes of letter case. The fixture sets up a 40-wide LED sign, an
 * unfitted slot and a TFT before each test. Tests write into the shared route model through
 * references and then query it, so earlier values still hold for later checks.
 */
#include "contentqueries.h"
#include "routemodel.h"
#include "signconfig.h"
#include "test_support.h"

using namespace content;
using core::routeModel;

namespace {

class ContentQueriesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    core::state().MaxSigns = 3;
    core::state().MaxPages = 4;
    project::newSignConfigs();
    sign(0).Width = 40;
    sign(0).Technology = project::ExternalLED;
    sign(1).Width = 1;  // not fitted
    sign(2).Width = 1;
    sign(2).Technology = project::TFT;
    core::ResetRouteData();
    // The options are one shared object that the TitleCase test changes, so each test starts again
    // from the defaults.
    titleCaseOptions() = TitleCaseOptions{};
  }
  project::SignConfig& sign(int j) { return project::SignConfigs()(j); }
  core::PageRecord& page(int j, int p) { return routeModel().PageRecords(j, p); }
};

}  // namespace

// The result is a count, not the highest page number: sign 2 has content on page 3 alone and gets
// 1.
TEST_F(ContentQueriesTest, HowManyPages) {
  page(0, 1).TextMode = -1;                          // a text page, even empty
  routeModel().RouteColourTexts(0, 2) = "FG3";       // an attribute text
  page(0, 3).Fields(2).Text = "   ";                 // blanks only: not counted
  page(0, 4).Fields(1).Text = QString(QChar(0)) + "x";  // led by NUL: not counted
  routeModel().PageBitmaps(41, 0, 4, 0) = 1;         // beyond the width: not counted
  page(1, 1).TextMode = -1;                          // a slot not fitted
  page(2, 3).ExtText = "{x}";                        // TFT counts whatever its width
  howManyPages();
  EXPECT_EQ(routeModel().PagesPerSign(0), 2);
  EXPECT_EQ(routeModel().PagesPerSign(1), 0);
  EXPECT_EQ(routeModel().PagesPerSign(2), 1);
  routeModel().PageBitmaps(40, 0, 4, 0) = 1;
  page(0, 3).Fields(4).Text = "a";
  howManyPages();
  EXPECT_EQ(routeModel().PagesPerSign(0), 4);
}

TEST_F(ContentQueriesTest, ContentCaption) {
  core::PageRecord& p = page(0, 1);
  p.Fields(1).Text = "12";
  p.Fields(2).Text = "TOWN";
  p.Fields(3).Text = "CITY CENTRE";
  p.Fields(4).Text = "via PARK";
  EXPECT_EQ(ContentCaption(0, 1), "");  // a graphic page
  p.TextMode = -1;
  // Bit 0 of the mask stands for field 1, up to bit 3 for field 4. Mask 11 is 1 + 2 + 8, so fields
  // 1, 2 and 4 are joined by <, while mask 5 joins fields 1 and 3 by %. Mask 0 gives the same
  // caption as mask 4.
  struct Case {
    int mask;
    const char* caption;
  } cases[] = {{5, "12%CITY CENTRE"}, {11, "12<TOWN<via PARK"}, {10, "TOWN<via PARK"},
               {4, "CITY CENTRE"},    {0, "CITY CENTRE"}};
  for (const Case& c : cases) {
    p.FieldMask = c.mask;
    EXPECT_EQ(ContentCaption(0, 1), c.caption) << c.mask;
  }
  p.Fields(3).Text = " ONE\r\nTWO ";
  p.FieldMask = 4;
  EXPECT_EQ(ContentCaption(0, 1), "ONE  TWO");
  p.Fields(3).Text.clear();
  // With field 3 empty the other three fields make the caption, although the mask names only field
  // 1.
  p.FieldMask = 1;
  EXPECT_EQ(ContentCaption(0, 1), "12<TOWN<via PARK");
  p.MvPage = -1;
  p.ExtText = "{\\f1}X";
  EXPECT_EQ(ContentCaption(0, 1), "{\\f1}X");
  page(2, 1).Fields(3).Text = "TFT\r\nTEXT";
  EXPECT_EQ(ContentCaption(2, 1), "TFT  TEXT");
}

TEST_F(ContentQueriesTest, LastUsedColumn) {
  // An empty page gives 1, the same as a page whose only dot is in column 1.
  EXPECT_EQ(LastUsedColumn(0, 1), 1);
  routeModel().PageBitmaps(1, 0, 1, 0) = 1;
  EXPECT_EQ(LastUsedColumn(0, 1), 1);
  routeModel().PageBitmaps(255, 0, 1, 1) = 1;  // not the foreground layer
  routeModel().PageBitmaps(77, 0, 1, 0) = 1;
  EXPECT_EQ(LastUsedColumn(0, 1), 77);
}

TEST_F(ContentQueriesTest, CaseModes) {
  EXPECT_EQ(ApplyCaseMode("Hello There", 0), "Hello There");
  EXPECT_EQ(ApplyCaseMode("Hello", 1), "HELLO");
  EXPECT_EQ(ApplyCaseMode("Hello", 2), "hello");
  EXPECT_EQ(ApplyCaseMode("hello there", 3), "Hello There");
  EXPECT_EQ(ApplyCaseMode("Hello", 4), "");
}

TEST_F(ContentQueriesTest, TitleCase) {
  titleCaseOptions().TitleDelimiters = {" ", "-"};
  // Tcase changes its argument too: the leading blank goes from both, but the trailing one is cut
  // only from the returned text.
  QString text = " NEW-YORK  CITY ";
  EXPECT_EQ(Tcase(text), "New-York  City");
  EXPECT_EQ(text, "New-York  City ");

  titleCaseOptions().TitleDelimiters = {" "};
  // A listed word takes the spelling of the list, so uk becomes UK; with the switch off the list
  // is ignored.
  titleCaseOptions().TitleExceptions = {"UK"};
  titleCaseOptions().TitleExceptionsOn = true;
  text = "flights to uk";
  EXPECT_EQ(Tcase(text), "Flights To UK");
  titleCaseOptions().TitleExceptionsOn = false;
  text = "flights to uk";
  EXPECT_EQ(Tcase(text), "Flights To Uk");
  text = "   ";
  EXPECT_EQ(Tcase(text), "");
}
