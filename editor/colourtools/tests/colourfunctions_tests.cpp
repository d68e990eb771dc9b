/*
 * Checks the colour helpers: channel splitting and colour texts, the highest stripe type, the list
 * of custom colours and the route colour text. Two byte orders meet here: RGB2text and
 * RGB2RedGreenBlue take red from the high byte, while windowsColour and componentText keep it in
 * the lowest. Custom colours and route colours are also taken from text to values and back, so
 * writer and reader must agree.
 */
#include "colourfunctions.h"

#include "language.h"
#include "rncolour.h"
#include "routemodel.h"
#include "signconfig.h"
#include "test_support.h"

namespace ct = colourtools;

namespace {

class ColourFunctions : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
  }
};

TEST_F(ColourFunctions, ChannelsLevelsAndTexts) {
  const struct {
    int32_t rgb;
    const char* text;
    ct::RedGreenBlue channels;
  } cases[] = {
      {0x00E30613, "(227,6,19)", {227, 6, 19}},
      {0, "(0,0,0)", {0, 0, 0}},
      {0x00FFFFFF, "(255,255,255)", {255, 255, 255}},
      {int32_t(0xFF0000FF), "(0,0,255)", {0, 0, 255}},  // the top byte is no channel
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ct::RGB2text(c.rgb), QString::fromLatin1(c.text));
    EXPECT_EQ(ct::RGB2RedGreenBlue(c.rgb), c.channels);
  }
  // Only the eight exact values have a position; 100 and -1 match none and give 0, the same as
  // black.
  const std::pair<int16_t, int16_t> levels[] = {{0, 0}, {85, 1}, {155, 2}, {170, 3}, {208, 4},
                                                {218, 5}, {247, 6}, {255, 7}, {100, 0}, {-1, 0}};
  for (const auto& [value, index] : levels) EXPECT_EQ(ct::RetIndex(value), index) << value;

  EXPECT_EQ(ct::componentText(ct::windowsColour(255, 128, 0)), QStringLiteral("Red=255 Green=128 Blue=0 #FF8000"));
  EXPECT_EQ(ct::componentText(ct::windowsColour(0, 10, 255)), QStringLiteral("Red=0 Green=10 Blue=255 #000AFF"));
  // 2017380 is 0x1EC864: the low byte 0x64 is red 100, then come green 200 and blue 30.
  EXPECT_EQ(ct::componentText(2017380), QStringLiteral("Red=100 Green=200 Blue=30 #64C81E"));
}

TEST_F(ColourFunctions, HighestStripeType) {
  // The leading number counts and is rounded, halves to even: 20.5 gives 20, 21.5 gives 22. A
  // result outside 1 to 255 falls back to 15, as 0.4 does by rounding to 0.
  const std::pair<const char*, int32_t> cases[] = {
      {"", 15},   {"0", 15},    {"300", 15}, {"abc", 15}, {"40", 40},  {" 40 types", 40},
      {"1", 1},   {"255", 255}, {"256", 15}, {"-3", 15},  {"20.5", 20}, {"21.5", 22},
      {"7.4x", 7}, {"0.4", 15}, {"1e9999", 1},
  };
  for (const auto& [text, max] : cases) EXPECT_EQ(ct::maxStripeTypes(QString::fromLatin1(text)), max) << text;
  writeTibroIni("[setup]\r\nmaxstripetypes=40\r\n");
  EXPECT_EQ(ct::maxStripeTypes(), 40);
  writeTibroIni("[setup]\r\n");
  EXPECT_EQ(ct::maxStripeTypes(), 15);
}

TEST_F(ColourFunctions, CustomColoursReadAndWritten) {
  const QString sixteen = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16777215");
  const auto colours = ct::readCustomColours(sixteen);
  ASSERT_TRUE(colours);
  EXPECT_EQ((*colours)[0], 1);
  EXPECT_EQ((*colours)[15], 16777215);
  EXPECT_EQ(ct::customColoursText(*colours), sixteen);

  const auto oneEmpty = ct::readCustomColours(QStringLiteral("1,2,3,4,5,6,7,,9,10,11,12,13,14,15,16"));
  ASSERT_TRUE(oneEmpty);
  EXPECT_EQ((*oneEmpty)[7], 0);  // black
  EXPECT_EQ((*ct::readCustomColours(QStringLiteral("1,2,3,4,5,6,7,x,9,10,11,12,13,14,15,2.5")))[15], 2);
  // Unlike an empty or non-numeric item, a wrong number of items or a value too large for 32 bits
  // rejects the whole text.
  for (const char* bad : {"", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17",
                          "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,99999999999"})
    EXPECT_FALSE(ct::readCustomColours(QString::fromLatin1(bad))) << bad;
}

TEST_F(ColourFunctions, RouteColourTextReadsBackThroughTheParser) {
  EXPECT_EQ(ct::routeColourText({0xFFFFFF, 0, 0, 0, 0, 0}),
            QStringLiteral("FG63,BG0,SC0,ST0,FC16777215,BC0,IC0,IT0,OC0,OT0"));
  const QString text = ct::routeColourText({2017380, 0x0000FF, 0x00FF00, 12, 0xFF0000, 2});
  // Red counts ones and green counts sixteens in the short codes: pure red is 3, pure green 48,
  // and red 100 with green 200 gives 1 + 2 * 16 = 33.
  EXPECT_TRUE(text.startsWith(QStringLiteral("FG33,BG3,SC48,ST12,FC2017380,"))) << text.toStdString();

  // The route-file loader's parser takes the current form from it.
  core::EditorState& s = core::state();
  s.MaxSigns = 1;
  s.MaxPages = 1;
  project::newSignConfigs();
  project::SignConfig& c = project::SignConfigs()(0);
  c.Width = 112;
  c.Height = 19;
  c.ColourPanelWidth = 32;
  core::ResetRouteData();
  core::routeModel().RouteColourTexts(0, 1) = text;
  RnColour::parseRnColour(0, 1);
  const core::PageRecord& p = core::routeModel().PageRecords(0, 1);
  // FG33 is too coarse to give this back; the exact value comes from FC2017380.
  EXPECT_EQ(p.RnForeColour, 2017380);
  EXPECT_EQ(p.RnBackColour, 0x0000FF);
  EXPECT_EQ(p.RnInsetColour, 0x00FF00);
  EXPECT_EQ(p.RnInsetType, 12);
  EXPECT_EQ(p.RnOutlineColour, 0xFF0000);
  EXPECT_EQ(p.RnOutlineType, 2);
  EXPECT_TRUE(bool(p.RnColoursSet));
}

}  // namespace
