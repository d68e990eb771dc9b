// Reading a route file for the listings: the settings-file rules on the
// whole file at once, values whole, and the file found as Windows would.
#include "print_fixture.h"

#include "printroute.h"
#include "printrows.h"

namespace {

using printing::parseRouteTexts;

// The first of two equal keys or sections counts, even when it is empty: d2 stays "" although a
// later d2 has text. Names match in any letter case but not with added zeros, so d02 is not d2 and
// sign01T is not sign 1.
TEST(PrintRoute, SectionsAndKeysFollowTheSettingsFileRules) {
  const std::string eighty(80, 'W');
  const printing::RouteTexts t = parseRouteTexts(
      "d1=OUTSIDE ANY SECTION\r\n"
      "[ DRIVER ]\r\n"
      "D1 = \"QUOTED LINE\" \r\n"
      "d1=SECOND D1 IS NOT READ\r\n"
      "d2=\r\n"
      "d2=A LATER D2 IS NOT READ\r\n"
      "d02=NOT D2\r\n"
      "d17=BEYOND\r\n"
      "no equals sign\r\n"
      "d3='" + eighty + "'\r\n"
      "[sign0T]\n"
      "@1,1=p,12\n"
      "@01,2=not page 1\n"
      "@1,6=no field 6\n"
      "[sign1t]\r\n"
      "@2,3=p,  SPACED  \r\n"
      "[Sign0T]\r\n"
      "@1,2=a second section of a name is not read\r\n"
      "[sign01T]\r\n"
      "@1,1=not sign 1\r\n"
      "[driver]\r\n"
      "d4=not read either\r\n");
  EXPECT_EQ(t.driver(1), "QUOTED LINE");
  EXPECT_EQ(t.driver(2), "");
  EXPECT_EQ(t.driver(3), QString::fromStdString(eighty));
  EXPECT_EQ(t.driver(4), "");
  EXPECT_EQ(t.driver(17), "");
  EXPECT_EQ(t.value(0, 1, 1), "p,12");
  EXPECT_EQ(t.value(0, 1, 2), "");
  EXPECT_EQ(t.value(1, 2, 3), "p,  SPACED");
  EXPECT_EQ(t.value(1, 1, 1), "");
  // value() keeps the blanks after the comma, while the all-signs text drops them along with the
  // part before the comma.
  EXPECT_EQ(printing::allSignsText(t, 1, 2, 3), "SPACED");
}

// Byte C5 is the letter Å in the Windows ANSI code page, and C3 85 is the same letter in UTF-8.
TEST(PrintRoute, AnsiTextsBecomeUnicode) {
  const printing::RouteTexts t = parseRouteTexts("[driver]\r\nd1=\xC5LESUND\r\n");
  EXPECT_EQ(t.driver(1), QString::fromUtf8("\xC3\x85LESUND"));
}

// Only the first comma divides: "a=1,b=2,X, Y" keeps its later commas, and a value without a comma
// is text as a whole.
TEST(PrintRoute, TheTextIsWhatFollowsTheFirstComma) {
  const std::pair<QString, QString> cases[] = {
      {"p,CENTRAL", "CENTRAL"}, {"NO COMMA", "NO COMMA"}, {"a=1,b=2,X, Y", "b=2,X, Y"}, {"p,", ""}};
  for (const auto& [value, text] : cases) EXPECT_EQ(printing::textOf(value), text) << value.toStdString();
}

class PrintRouteFile : public PrintTest {};

TEST_F(PrintRouteFile, TheFileIsFoundWhatEverItsLetterCase) {
  showList(project::DestinationList, {});
  writeFile(dataPath() / "ABCDEFGH.12R", "[driver]\r\nd1=FOUND\r\n");
  EXPECT_EQ(printing::readRouteTexts("ABCDEFGH12").driver(1), "FOUND");
  // No file exists for this code, which gives empty texts and no error.
  EXPECT_EQ(printing::readRouteTexts("ABCDEFGH13").driver(1), "");
}

TEST_F(PrintRouteFile, AFileThatCannotBeReadIsAFailure) {
  showList(project::DestinationList, {});
  // A folder under the route file's name is found but cannot be read as a file, unlike a file that
  // is missing.
  std::filesystem::create_directories(dataPath() / "ABCDEFGH.12r");
  EXPECT_THROW(printing::readRouteTexts("ABCDEFGH12"), basic::BasicError);
}

}  // namespace
