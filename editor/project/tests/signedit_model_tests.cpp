/*
 * Drives the sign configuration editor's model without a window. Tests call its handlers as the
 * controls would, then compare the control values, the sign record, the recorded boxes and, at the
 * end, both stores. Form_Load has to come first: it loads the record of CurrentSign into the
 * controls. Choices of size and layout change the record at once, whereas selected fonts stay in
 * the list boxes until the sign is left or OK is pressed. The store tests add a real project
 * database, so that OK and Cancel can write and reload.
 */
#include "signedit_fixture.h"

#include "jet.h"
#include "language.h"
#include "settings.h"
#include "signload.h"
#include "signstore.h"

#include <QFile>

#include <filesystem>
#include <fstream>

namespace {

using project::SignConfigs;
using project::SignEditModel;
using LANGUAGE::langStrOLE;

// Positions in cmbSign, as chooseSign takes them and cmbSign.listIndex returns them; position 0 is
// "notfitted".
constexpr int kExternalLED = 1;
constexpr int kInternalLED = 2;
constexpr int kColourRN = 4;
constexpr int kTFT = 5;
constexpr int kFullColour = 6;

QString iniValue(const std::string& ini, const std::string& key) {
  const size_t at = ini.find("\r\n" + key + "=");
  if (at == std::string::npos) return QStringLiteral("<none>");
  const size_t start = at + key.size() + 3;
  return QString::fromStdString(ini.substr(start, ini.find("\r\n", start) - start));
}

// ---------------------------------------------------------------------------
// Opening, technology and size

TEST_F(SignEditTest, OpensOnSignZeroWithCaptionsAndTheKindList) {
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  EXPECT_EQ(core::state().CurrentSign, 0);
  EXPECT_EQ(m.lblSwitch, QStringLiteral(" 0"));
  EXPECT_EQ(m.caption(QStringLiteral("frmSignEdit")), langStrOLE("signpa"));
  // Set twice; the second text stays.
  EXPECT_EQ(m.caption(QStringLiteral("lblFieldX1")), langStrOLE("width:route"));
  EXPECT_EQ(m.caption(QStringLiteral("SSTab1(0)")), langStrOLE("selectgeneralfonts"));
  ASSERT_EQ(m.cmbSign.items.size(), 8);
  EXPECT_EQ(m.cmbSign.items[0], langStrOLE("notfitted"));
  EXPECT_EQ(m.cmbSign.items[7], langStrOLE("FullColourRN"));
  // An empty slot shows "notfitted" and, once shown, has Y2 = Height.
  EXPECT_EQ(m.cmbSign.listIndex, 0);
  EXPECT_TRUE(m.cmbSignSize.items.isEmpty());
  EXPECT_EQ(current().Y2, 1);
  // Opening the editor marks a reload as pending; a Cancel whose reload succeeds clears the mark
  // again.
  EXPECT_TRUE(bool(core::state().ReloadPending));
  EXPECT_FALSE(bool(m.LoadingSign));
}

// The first eight types of the fixture's table are exterior LED and keep their table order. Widths
// below 100 get two leading blanks and larger ones get one, so a one-digit width is not padded
// further.
TEST_F(SignEditTest, SizeListShowsTheTypesOfTheTechnologyAlignedByWidth) {
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  m.chooseSign(kExternalLED);
  ASSERT_GE(m.cmbSignSize.items.size(), 3);
  EXPECT_EQ(m.cmbSignSize.items[0], QStringLiteral("  96 x 16"));
  EXPECT_EQ(m.cmbSignSize.items[1], QStringLiteral(" 112 x 16"));
  EXPECT_EQ(m.cmbSignSize.items[2], QStringLiteral("  8 x 7"));
  EXPECT_EQ(m.cmbSignSize.items.size(), 8);
  EXPECT_EQ(m.cmbSignSize.listIndex, -1);
  // Maps a list position back to the number of its key: position 1 is s2.
  EXPECT_EQ(m.SizeTypeIndex(1), 2);
  // No size yet: the record keeps its old size.
  EXPECT_EQ(current().Width, 1);
}

// One choice of technology and size, with the field layout that must follow from it.
struct SizeCase {
  int tech;
  const char* size;
  int y1, y2, x1;
  bool x1Enabled;
};

// Heights 11, 16 and 19 put Y1 at half the height rounded down (5, 8, 9), while 7 and 10 keep one
// field of full height. X1 is 28 for widths 50, 96 and 112, but 40 for widths 40 and 160. The two
// panel types use their panel width of 32, and colourRN also locks the X1 controls.
TEST_F(SignEditTest, ChoosingASizeAppliesItAndTheDefaultFieldLayout) {
  const SizeCase cases[] = {
      {kExternalLED, "112 x 16", 8, 16, 28, true},  {kExternalLED, "160 x 19", 9, 19, 40, true},
      {kExternalLED, "96 x 16", 8, 16, 28, true},   {kExternalLED, "40 x 7", 7, 7, 40, true},
      {kExternalLED, "50 x 10", 10, 10, 28, true},  {kExternalLED, "50 x 11", 5, 11, 28, true},
      {kColourRN, "112 x 16", 8, 16, 32, false},    {kFullColour, "112 x 16", 8, 16, 32, true},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.tech) + " " + c.size);
    current() = notFitted();
    // Starts right-justified, so that the 0 below shows the default layout being applied and not
    // an untouched record.
    current().Justify = 1;
    SignEditModel m;
    ASSERT_TRUE(m.Form_Load());
    chooseSize(m, c.tech, QString::fromLatin1(c.size));
    const project::SignConfig& s = current();
    EXPECT_EQ(s.Justify, 0);
    EXPECT_EQ(s.Y1, c.y1);
    EXPECT_EQ(s.Y2, c.y2);
    EXPECT_EQ(s.X1, c.x1);
    EXPECT_EQ(m.txtY1.text, basic::numberWithSign(c.y1));
    EXPECT_EQ(m.txtY2().text, basic::numberWithSign(c.y2));
    EXPECT_EQ(m.txtX1.text, basic::numberWithSign(c.x1));
    EXPECT_EQ(m.lblJust, QLatin1Char(' ') + langStrOLE("left"));
    EXPECT_EQ(m.txtX1.enabled, c.x1Enabled);
    EXPECT_EQ(m.spnX1.enabled, c.x1Enabled);
    EXPECT_TRUE(m.pctFieldLocs.visible);
  }
  // The type word and what follows from it.
  EXPECT_EQ(current().Dots, 276);
  EXPECT_EQ(current().Technology, project::FullColour);
  EXPECT_EQ(current().BitmapBytes, 224);
}

TEST_F(SignEditTest, NotFittedMakesTheSlotOneByOneAndTurnsTheFieldsOff) {
  current() = sign(112, 16, 32);
  current().X1 = 28;
  current().Y1 = 8;
  current().Y2 = 16;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  ASSERT_EQ(m.cmbSign.listIndex, kExternalLED);
  // Position 0 gives the record size 1 by 1 and type word 0. BitmapBytes becomes 0 although
  // ColumnBytes stays 1, and the layout boxes show a blank in place of the stored 1.
  m.chooseSign(0);
  const project::SignConfig& s = current();
  EXPECT_EQ(s.Width, 1);
  EXPECT_EQ(s.Height, 1);
  EXPECT_EQ(s.Dots, 0);
  EXPECT_EQ(s.BitmapBytes, 0);
  EXPECT_EQ(s.ColumnBytes, 1);
  EXPECT_EQ(s.X1, 1);
  EXPECT_EQ(s.Y1, 1);
  EXPECT_EQ(s.Y2, 1);
  EXPECT_EQ(m.txtX1.text, QStringLiteral(" "));
  EXPECT_EQ(m.txtY1.text, QStringLiteral(" "));
  EXPECT_FALSE(m.txtX1.enabled);
  EXPECT_FALSE(m.spnY1.enabled);
  EXPECT_FALSE(m.pctFieldLocs.visible);
}

TEST_F(SignEditTest, TftTakesTheTftTypeOrOneByOneWithoutIt) {
  {
    SignEditModel m;
    ASSERT_TRUE(m.Form_Load());
    // No size has to be chosen: the 200 by 30 of the table's TFT entry is applied directly. The
    // sign can then be left without a font, which an LED sign cannot.
    m.chooseSign(kTFT);
    EXPECT_EQ(current().Width, 200);
    EXPECT_EQ(current().Height, 30);
    EXPECT_EQ(current().Technology, project::TFT);
    EXPECT_FALSE(m.cmbSignSize.visible);
    EXPECT_FALSE(m.SSTab1.visible);
    EXPECT_FALSE(m.pctFieldLocs.visible);
    EXPECT_TRUE(bool(m.OKtoChange()));
  }
  writeTibroIni("[signtypes]\r\ns1=E96,96,16,32,0\r\n");
  // The type table is kept in memory, so rewriting tibro.ini has no effect on it until it is read
  // again. Without a TFT entry the choice falls back to 1 by 1 with type word 0.
  SIGNTYPE::initSignTypes();
  current() = notFitted();
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  m.chooseSign(kTFT);
  EXPECT_EQ(current().Width, 1);
  EXPECT_EQ(current().Height, 1);
  EXPECT_EQ(current().Dots, 0);
}

TEST_F(SignEditTest, ANewHeightEmptiesBothSelectionsAndTheSameHeightKeepsThem) {
  makeStandardFonts();
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  chooseSize(m, kExternalLED, QStringLiteral("112 x 16"));
  selectFont(m.lstAllFonts, QStringLiteral("F7"));
  m.ssAddFont_Click();
  selectFont(m.lstAllRNfonts, QStringLiteral("F16"));
  m.cmdAddRNfont_Click();
  // From 112 x 16 to 96 x 16 the height stays 16, so both selections survive. The step to 160 x 19
  // below changes the height and empties them.
  m.chooseSignSize(indexOf(m.cmbSignSize.items, QStringLiteral("96 x 16")));
  EXPECT_EQ(m.lstSelFonts.items(), QStringList{QStringLiteral("F7")});
  EXPECT_EQ(m.lstRNselFonts.items(), QStringList{QStringLiteral("F16")});
  // Not offered twice.
  EXPECT_EQ(m.lstAllFonts.find(QStringLiteral("F7")), -1);
  m.chooseSignSize(indexOf(m.cmbSignSize.items, QStringLiteral("160 x 19")));
  EXPECT_EQ(m.lstSelFonts.count(), 0);
  EXPECT_EQ(m.lstRNselFonts.count(), 0);
  EXPECT_EQ(project::LastSignSize().Height, 19);
}

TEST_F(SignEditTest, AStoredSizeTheTableLacksIsAddedUnderTheFirstFreeKey) {
  std::string ini = "[signtypes]\r\n";
  // Forty types, each 100 wide with heights from 5 to 34, so the 160 by 19 sign below matches none
  // and s41 is the first free key.
  for (int n = 1; n <= 40; ++n) {
    const std::string k = std::to_string(n);
    ini += "s" + k + "=T" + k + ",100," + std::to_string(n % 30 + 5) + ",32,0\r\n";
  }
  writeTibroIni(ini);
  SIGNTYPE::initSignTypes();
  ASSERT_EQ(SIGNTYPE::signTypeTable().SignTypeCount, 40);
  current() = sign(160, 19, 5);
  current().Y2 = 19;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  // The new entry holds a made-up name, the width, the height, the type word and a last value of
  // 0. Type word 5 has 4 in its technology bits, which is why the sign shows under internal LED.
  EXPECT_EQ(iniValue(readFile(settingsPath() / "tibro.ini"), "s41"), QStringLiteral("160x19***,160,19,5,0"));
  EXPECT_EQ(SIGNTYPE::signTypeTable().SignTypeCount, 41);
  EXPECT_EQ(m.cmbSign.listIndex, kInternalLED);
  ASSERT_GE(m.cmbSignSize.listIndex, 0);
  EXPECT_EQ(m.cmbSignSize.items[m.cmbSignSize.listIndex], QStringLiteral(" 160 x 19"));
}

// The two entries differ in name and last value. The record's Features would fit the second, yet
// the size match stops at the first, and the record must not be brought into line with it.
TEST_F(SignEditTest, TwoTypesOfOneSizeSelectTheFirst) {
  writeTibroIni("[signtypes]\r\ns1=A,112,16,32,0\r\ns2=B,112,16,32,1\r\n");
  SIGNTYPE::initSignTypes();
  current() = sign(112, 16, 32);
  current().Features = 1;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  EXPECT_EQ(m.cmbSign.listIndex, kExternalLED);
  EXPECT_EQ(m.cmbSignSize.listIndex, 0);
  // Loading never changes the record.
  EXPECT_EQ(current().Features, 1);
}

TEST_F(SignEditTest, WithoutTibroIniAnUnknownTypeShowsNotFittedAndKeepsTheRecord) {
  // The table read in SetUp stays in memory but has no entry for type word 5, and without the file
  // none can be added. The controls fall back to "notfitted"; the record must not follow them, or
  // opening the editor would wipe the sign.
  std::filesystem::remove(settingsPath() / "tibro.ini");
  current() = sign(160, 19, 5);
  current().X1 = 40;
  current().Y1 = 9;
  current().Y2 = 19;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  EXPECT_EQ(m.cmbSign.listIndex, 0);
  EXPECT_TRUE(m.cmbSignSize.items.isEmpty());
  const project::SignConfig& s = current();
  EXPECT_EQ(s.Width, 160);
  EXPECT_EQ(s.Height, 19);
  EXPECT_EQ(s.Dots, 5);
  EXPECT_EQ(s.X1, 40);
  EXPECT_EQ(s.Y1, 9);
  EXPECT_EQ(s.Y2, 19);
  EXPECT_TRUE(bool(m.OKtoChange()));
}

// ---------------------------------------------------------------------------
// The field-layout picture

TEST_F(SignEditTest, PictureOfA112By16SignWithMasking) {
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  chooseSize(m, kExternalLED, QStringLiteral("112 x 16"));
  const project::FieldPicture& p = m.picture;
  EXPECT_EQ(p.width, 5376);
  EXPECT_EQ(p.height, 768);
  EXPECT_EQ(p.scaleWidth, 448);
  EXPECT_EQ(p.scaleHeight, 64);
  EXPECT_EQ(m.windowWidth, 8035);
  EXPECT_EQ(m.windowHeight, 7868);
  EXPECT_EQ(p.left, 1279);
  EXPECT_EQ(p.top, 6600);
  // Masking (1, 0, 2, 0).
  m.spnMiss_UpClick(0);
  m.spnMiss_UpClick(2);
  m.spnMiss_UpClick(2);
  EXPECT_EQ(m.lblMiss[2], QStringLiteral("2"));
  // The four masking values read as decimal digits: 1, 0, 2, 0 gives 1020.
  EXPECT_EQ(fieldStylesOf(current()), 1020);
  // A side with masking 0 gets no box. The left one comes first, 2 dots or 8 units wide, then the
  // top one, 1 dot or 4 units high.
  ASSERT_EQ(p.boxes.size(), 2u);
  EXPECT_EQ((std::vector<int>{p.boxes[0].x1, p.boxes[0].y1, p.boxes[0].x2, p.boxes[0].y2}),
            (std::vector<int>{0, 0, 8, 64}));
  EXPECT_EQ((std::vector<int>{p.boxes[1].x1, p.boxes[1].y1, p.boxes[1].x2, p.boxes[1].y2}),
            (std::vector<int>{0, 0, 448, 4}));
  ASSERT_EQ(p.lines.size(), 2u);  // no magenta line while Y2 is the height
  EXPECT_EQ(p.lines[0].rgb, project::kFieldRed);
  // Masking shifts the field lines: 4 * (28 + 2) = 120 for X1, and 4 * (8 + 1) = 36 for Y1 below.
  EXPECT_EQ(p.lines[0].x1, 120);
  EXPECT_EQ(p.lines[0].y2, 64);
  EXPECT_EQ(p.lines[1].rgb, project::kFieldBlue);
  EXPECT_EQ(p.lines[1].y1, 36);
  EXPECT_EQ(p.lines[1].x2, 448);

  // A picture of 192 * 48 = 9216 does not fit the window, which grows by what is needed to 9416,
  // and the left margin comes down to 50.
  m.chooseSignSize(indexOf(m.cmbSignSize.items, QStringLiteral("192 x 16")));
  EXPECT_EQ(m.windowWidth, 9416);
  EXPECT_EQ(m.picture.left, 50);
}

// ---------------------------------------------------------------------------
// Steps and boxes

TEST_F(SignEditTest, MaskingStepsWrapWithinTheLimitOfTheSide) {
  struct Case {
    int height;
    int16_t index;
    int16_t step;
    std::vector<int> values;  // after each step from 0
  };
  const Case cases[] = {
      {7, 0, 1, {0, 0}},          {8, 1, 1, {1, 0, 1}},          {13, 0, 1, {1, 0}},
      {14, 0, 1, {1, 2, 3, 4, 0}}, {16, 2, -1, {9, 8}},           {7, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    // A fresh record for each case makes the masking start from 0.
    current() = sign(60, int16_t(c.height), 32);
    SignEditModel m;
    ASSERT_TRUE(m.Form_Load());
    std::vector<int> got;
    for (size_t k = 0; k < c.values.size(); ++k) {
      if (c.step > 0) m.spnMiss_UpClick(c.index); else m.spnMiss_DownClick(c.index);
      got.push_back(current().Masking(c.index));
      EXPECT_EQ(m.lblMiss[size_t(c.index)], QString::number(got.back()));
    }
    EXPECT_EQ(got, c.values);
  }
}

TEST_F(SignEditTest, JustificationFlipsTheRouteFieldToTheOtherSide) {
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  chooseSize(m, kExternalLED, QStringLiteral("112 x 16"));
  m.spnJust_UpClick();
  EXPECT_EQ(current().Justify, 1);
  // X1 is mirrored within the width: 112 - 28 - 1 = 83. The box keeps showing the route width of
  // 28, and the same sum brings 83 back to 28 when the justification flips again.
  EXPECT_EQ(current().X1, 83);
  EXPECT_EQ(m.txtX1.text, QStringLiteral(" 28"));
  EXPECT_EQ(m.lblJust, QLatin1Char(' ') + langStrOLE("Right"));
  EXPECT_EQ(m.picture.lines[0].x1, 4 * 83);
  m.spnJust_DownClick();
  EXPECT_EQ(current().Justify, 0);
  EXPECT_EQ(current().X1, 28);
  EXPECT_EQ(m.txtX1.text, QStringLiteral(" 28"));
}

TEST_F(SignEditTest, FieldSpinnersStepAndWrapAtTheirBounds) {
  current() = sign(96, 16, 32);
  current().Justify = 1;
  current().X1 = 80;
  current().Y1 = 8;
  current().Y2 = 16;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  // On a right-justified sign the box shows 96 - 80 - 1 = 15, so stepping X1 up makes the shown
  // width smaller.
  EXPECT_EQ(m.txtX1.text, QStringLiteral(" 15"));
  m.spnX1_UpClick();
  EXPECT_EQ(current().X1, 81);
  EXPECT_EQ(m.txtX1.text, QStringLiteral(" 14"));
  current().X1 = 80;
  m.spnX1_DownClick();
  EXPECT_EQ(current().X1, 79);
  // After a step down on a right-justified sign the text has no leading blank, unlike the other
  // texts here.
  EXPECT_EQ(m.txtX1.text, QStringLiteral("16"));

  // Left-justified, X1 runs from 1 to the width and wraps at both ends; Y1 does the same from 1 to
  // the height.
  current().Justify = 0;
  current().X1 = 1;
  m.spnX1_DownClick();
  EXPECT_EQ(current().X1, 96);
  m.spnX1_UpClick();
  EXPECT_EQ(current().X1, 1);
  current().Y1 = 16;
  m.spnY1_UpClick();
  EXPECT_EQ(current().Y1, 1);
  EXPECT_EQ(m.txtY1.text, QStringLiteral(" 1"));
  m.spnY1_DownClick();
  EXPECT_EQ(current().Y1, 16);

  // Beyond 16 bits: reported, nothing stored.
  current().X1 = 32767;
  boxes_.clear();
  m.spnX1_UpClick();
  EXPECT_EQ(current().X1, 32767);
  EXPECT_EQ(reportsWith(QStringLiteral("SIGNEDIT/spnX1_SpinUp : ")), 1);
}

TEST_F(SignEditTest, TheX1BoxClampsWhatIsTyped) {
  // The number at the start of the text counts, and halves round to the even neighbour: 12.5 gives
  // 12 and 13.5 gives 14. Zero, negative, missing and too large numbers all give the width, 96.
  const std::pair<const char*, int> cases[] = {{"0", 96},    {"-4", 96},   {"", 96},      {"ab", 96},
                                               {"999", 96},  {"7 ab", 7},  {"12.5", 12},  {"13.5", 14},
                                               {"99999", 96}, {"-99999", 96}, {"30", 30}};
  // Without a font database, filling the font lists would report an error and the check for no
  // boxes would fail.
  makeStandardFonts();
  current() = sign(96, 16, 32);
  current().X1 = 28;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  for (const auto& [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    m.txtX1.text = QString::fromLatin1(typed);
    m.txtX1_LostFocus();
    EXPECT_EQ(current().X1, stored);
    EXPECT_EQ(m.txtX1.text, basic::numberWithSign(stored));
  }
  // Even 99999, which does not fit 16 bits, is clamped quietly and not reported.
  EXPECT_TRUE(boxes_.empty());
  m.txtY1.text = QStringLiteral("20");
  m.txtY1_LostFocus();
  EXPECT_EQ(current().Y1, 16);
}

// What is typed here is the route width, at most 95, so that X1 = 96 - width - 1 does not fall
// below 0. Typing 14 stores 81; typing 0 counts as 95 and stores 0.
TEST_F(SignEditTest, TheX1BoxOfARightJustifiedSignTakesTheRouteWidth) {
  const std::pair<const char*, int> cases[] = {{"14", 14}, {"0", 95}, {"200", 95}, {"95", 95}, {"1", 1}};
  current() = sign(96, 16, 32);
  current().Justify = 1;
  current().X1 = 67;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  EXPECT_EQ(m.txtX1.text, QStringLiteral(" 28"));
  for (const auto& [typed, width] : cases) {
    SCOPED_TRACE(typed);
    m.txtX1.text = QString::fromLatin1(typed);
    m.txtX1_LostFocus();
    EXPECT_EQ(current().X1, 96 - width - 1);
    EXPECT_EQ(m.txtX1.text, basic::numberWithSign(width));
  }
}

TEST_F(SignEditTest, ShowingASignWithY2OutOfRangeSetsItToTheHeight) {
  current() = sign(96, 16, 32);
  current().Y2 = 0;
  SignConfigs()(1) = sign(96, 16, 32);
  SignConfigs()(1).Y2 = 40;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  EXPECT_EQ(current().Y2, 16);
  EXPECT_EQ(m.txtY2().text, QStringLiteral(" 16"));
  // CurrentSign is moved by hand, so NewSignStats has to be called to load the record. Its Y2 of
  // 40 lies beyond 16 rows, while the first record's 0 lies below the range.
  core::state().CurrentSign = 1;
  m.NewSignStats();
  EXPECT_EQ(current().Y2, 16);
}

// ---------------------------------------------------------------------------
// Fonts

TEST_F(SignEditTest, AvailableFontsFitTheHeightAndLeaveOutArabicAndDoubleByte) {
  // Names containing "arab" are left out in either case. The other fonts start with ULE 2 from
  // makeFontDb, which is offered.
  makeFonts({font("F16", 16), font("F17", 17), font("ARABIC16", 16), font("narab7", 7), font("Dbcs8", 8),
             font("Uni8", 8), font("Nul8", 8)});
  setKind("Dbcs8", 3);
  setKind("Uni8", 4);
  // Kinds 3 and Null are left out while 4 is offered. Uni8 and Nul8 have the same height, so the
  // kind alone decides between them.
  setKind("Nul8", jet::Value());
  project::SortedListBox box;
  project::loadValidFonts(box, 16);
  EXPECT_EQ(box.items(), (QStringList{QStringLiteral("F16"), QStringLiteral("Uni8")}));
  project::loadValidFonts(box, 15);
  EXPECT_EQ(box.items(), QStringList{QStringLiteral("Uni8")});
  EXPECT_TRUE(boxes_.empty());

  // A missing database must empty the list and not leave the fonts of the previous call standing.
  std::filesystem::remove(fontsPath_);
  project::loadValidFonts(box, 16);
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(reportsWith(QStringLiteral("SIGNEDIT/loadValidFonts : ")), 1);
}

TEST_F(SignEditTest, ListsSortIgnoringCaseAndKeepTheirSelectionOnItsEntry) {
  project::SortedListBox box;
  for (const char* name : {"f7", "F16", "b2", "A9"}) box.addItem(QString::fromLatin1(name));
  // The order is that of text, not of numbers: F16 comes before f7 because 1 sorts before 7.
  EXPECT_EQ(box.items(), (QStringList{"A9", "b2", "F16", "f7"}));
  box.setListIndex(2);
  // a1 sorts in at the front and pushes the selected F16 from 2 to 3. Removing an entry before it
  // moves the index back, and removing F16 itself clears the selection.
  box.addItem(QStringLiteral("a1"));
  EXPECT_EQ(box.listIndex(), 3);
  box.removeItem(0);
  EXPECT_EQ(box.listIndex(), 2);
  box.removeItem(2);
  EXPECT_EQ(box.listIndex(), -1);
}

TEST_F(SignEditTest, AddingFontsStopsAtTwentyAndSelectsTheNextEntry) {
  std::vector<TestFont> fonts;
  for (int k = 0; k < 22; ++k) fonts.push_back(font("G" + std::to_string(10 + k), 8));
  makeFonts(fonts);
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  chooseSize(m, kExternalLED, QStringLiteral("112 x 16"));
  ASSERT_EQ(m.lstAllFonts.count(), 22);
  m.lstAllFonts.setListIndex(3);
  m.ssAddFont_Click();
  EXPECT_EQ(m.lstSelFonts.items(), QStringList{QStringLiteral("G13")});
  // G13 has left the list, so the unchanged index 3 now points at G14 and the next click adds that
  // one. When the last entry is taken, the selection moves to the new last entry, which is what
  // lets the loop below keep adding.
  EXPECT_EQ(m.lstAllFonts.listIndex(), 3);
  EXPECT_EQ(m.lstAllFonts.item(3), QStringLiteral("G14"));
  m.lstAllFonts.setListIndex(m.lstAllFonts.count() - 1);
  m.ssAddFont_Click();
  EXPECT_EQ(m.lstAllFonts.listIndex(), m.lstAllFonts.count() - 1);
  while (m.lstSelFonts.count() < 20) m.ssAddFont_Click();
  const QStringList all = m.lstAllFonts.items();
  // Twenty are selected and two remain. The refused click must leave both lists as they are, so
  // the font is not lost from the available ones.
  boxes_.clear();
  m.ssAddFont_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, langStrOLE("toomanyfonts"));
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Tibro"));
  EXPECT_EQ(m.lstSelFonts.count(), 20);
  EXPECT_EQ(m.lstAllFonts.items(), all);

  // Removing gives the font back; nothing selected does nothing.
  m.lstSelFonts.setListIndex(0);
  m.ssDelFont_Click();
  EXPECT_EQ(m.lstSelFonts.count(), 19);
  EXPECT_EQ(m.lstSelFonts.listIndex(), 0);
  EXPECT_NE(m.lstAllFonts.find(QStringLiteral("G10")), -1);
  m.lstAllFonts.setListIndex(-1);
  m.ssAddFont_Click();
  EXPECT_EQ(m.lstSelFonts.count(), 19);
}

TEST_F(SignEditTest, AddingTheOnlyFontLeavesNothingSelected) {
  makeFonts({font("F16", 16)});
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  chooseSize(m, kExternalLED, QStringLiteral("112 x 16"));
  m.lstAllRNfonts.setListIndex(0);
  m.cmdAddRNfont_Click();
  EXPECT_EQ(m.lstAllRNfonts.count(), 0);
  // With no neighbour left to select, the index must become -1; staying at 0 would point past the
  // end.
  EXPECT_EQ(m.lstAllRNfonts.listIndex(), -1);
  EXPECT_EQ(m.lstRNselFonts.items(), QStringList{QStringLiteral("F16")});
}

TEST_F(SignEditTest, StandardFontsComeFromTheHeightsKeyOrTheGeneralOne) {
  makeStandardFonts();
  // autofonts has no height and serves heights without a key of their own, while autoRNfonts_16
  // applies to 16 rows. Blanks after a comma are ignored, and a name the font list lacks is
  // skipped without a box.
  writeIni("autofonts=F7, F16,NOSUCH\r\nautoRNfonts_16=F8\r\n");
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  chooseSize(m, kExternalLED, QStringLiteral("112 x 16"));
  selectFont(m.lstAllFonts, QStringLiteral("F8"));
  m.ssAddFont_Click();
  // The standard set replaces the selection: F8, added by hand just before, goes back to the
  // available fonts.
  m.cmdStandard_Click();
  EXPECT_EQ(m.lstSelFonts.items(), (QStringList{QStringLiteral("F16"), QStringLiteral("F7")}));
  EXPECT_EQ(m.lstAllFonts.items(), QStringList{QStringLiteral("F8")});
  m.cmdStdRNfonts_Click();
  EXPECT_EQ(m.lstRNselFonts.items(), QStringList{QStringLiteral("F8")});
  EXPECT_TRUE(boxes_.empty());

  // The keys are read at the click, so the same model sees that they are gone. It reports this,
  // but still empties the selection, and the three fonts that fit return to the available list.
  writeIni();
  m.cmdStandard_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, langStrOLE("autofonts"));
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Tibro"));
  EXPECT_EQ(m.lstSelFonts.count(), 0);
  EXPECT_EQ(m.lstAllFonts.count(), 3);
}

TEST_F(SignEditTest, StandardFontsStopAtTwenty) {
  std::vector<TestFont> fonts;
  QString list;
  // Twenty-one names, G10 to G30, one more than a sign can take. The comma after the last name
  // leaves an empty entry, which adds no box of its own.
  for (int k = 0; k < 21; ++k) {
    fonts.push_back(font("G" + std::to_string(10 + k), 8));
    list += QStringLiteral("G%1,").arg(10 + k);
  }
  makeFonts(fonts);
  writeIni("autofonts_16=" + list.toStdString() + "\r\n");
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  chooseSize(m, kExternalLED, QStringLiteral("112 x 16"));
  m.cmdStandard_Click();
  EXPECT_EQ(m.lstSelFonts.count(), 20);
  // The first twenty are kept in the order of the key, so G30 is the one refused and stays
  // available.
  EXPECT_EQ(m.lstAllFonts.items(), QStringList{QStringLiteral("G30")});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, langStrOLE("toomanyfonts"));
}

TEST_F(SignEditTest, MakeDefaultStoresTheSelectionForTheHeightAfterYes) {
  makeStandardFonts();
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  chooseSize(m, kExternalLED, QStringLiteral("112 x 16"));
  for (const char* f : {"F7", "F16"}) {
    selectFont(m.lstAllFonts, QString::fromLatin1(f));
    m.ssAddFont_Click();
  }
  ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
    boxes_.push_back(r);
    return ui::Result::No;
  });
  m.cmdMakeStdDefault_Click();
  EXPECT_EQ(iniValue(readFile(settingsPath() / "tibro.ini"), "autofonts_16"), QStringLiteral("<none>"));
  ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
    boxes_.push_back(r);
    return ui::Result::Yes;
  });
  m.cmdMakeStdDefault_Click();
  m.cmdMakeRNdefault_Click();
  const std::string ini = readFile(settingsPath() / "tibro.ini");
  // The names are stored in list order, F16 before F7, although F7 was added first. The empty
  // second selection is stored as a key with an empty value.
  EXPECT_EQ(iniValue(ini, "autofonts_16"), QStringLiteral("F16,F7"));
  EXPECT_EQ(iniValue(ini, "autoRNfonts_16"), QString());
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].text, langStrOLE("fontchangewarning"));
  EXPECT_EQ(boxes_[0].buttons, ui::Buttons::YesNo);
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Tibro"));
}

// ---------------------------------------------------------------------------
// Leaving a sign

TEST_F(SignEditTest, TheSwitchWrapsAroundTheSignNumbers) {
  makeStandardFonts();
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  // Going down from sign 0 leads to LastSignIndex, set to 15 in SetUp, and going up from there
  // returns to 0. Slots that are not fitted can be left without a size or a font.
  m.spnSwitch_DownClick();
  EXPECT_EQ(core::state().CurrentSign, 15);
  EXPECT_EQ(m.lblSwitch, QStringLiteral(" 15"));
  m.spnSwitch_UpClick();
  EXPECT_EQ(core::state().CurrentSign, 0);
  EXPECT_EQ(m.lblSwitch, QStringLiteral(" 0"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SignEditTest, ASignWithoutSizeOrFontCannotBeLeft) {
  makeStandardFonts();
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  // A technology without a size is not enough: the missing size is reported first, and the missing
  // font only once a size has been chosen.
  m.chooseSign(kExternalLED);
  const project::SignConfig before = current();
  m.spnSwitch_UpClick();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, langStrOLE("selectsignsize"));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::Exclamation);
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Tibro"));
  EXPECT_EQ(core::state().CurrentSign, 0);
  EXPECT_EQ(current().Width, before.Width);

  // The first size in the list, 96 x 16. The sign now has a size but no fonts, so the next refusal
  // gives the other text.
  m.chooseSignSize(0);
  m.spnSwitch_DownClick();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, langStrOLE("selectatleastone"));
  EXPECT_EQ(core::state().CurrentSign, 0);
}

TEST_F(SignEditTest, LeavingASignCommitsItsFontsWholeAndShowsThemAgain) {
  // 300 rows exceed the 256 widths that a font slot takes from the table.
  std::vector<int> many(300, 6);
  makeFonts({{"F16", 16, 5, 3, 1, 10, {4, 5, 6}},
             {"LongFontName", 12, 5, 3, 1, 10, {7}},
             {"LongFontN", 11, 6, 2, 2, 12, {8}},
             {"Uni16", 16, 9, 2, 2, 18, many}});
  current() = sign(112, 16, 32);
  // Whatever the slots held goes.
  current().StdFonts(3).Name = QStringLiteral("OLD      ");
  current().StdFonts(3).Inter = 5;
  current().StdFonts(3).Widths(40) = 9;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  for (const char* f : {"F16", "LongFontName"}) {
    selectFont(m.lstAllFonts, QString::fromLatin1(f));
    m.ssAddFont_Click();
  }
  // Added straight to the list box, because a font missing from the database is not among those
  // offered.
  m.lstSelFonts.addItem(QStringLiteral("NOSUCH"));
  selectFont(m.lstAllRNfonts, QStringLiteral("Uni16"));
  m.cmdAddRNfont_Click();
  m.spnSwitch_UpClick();
  ASSERT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
  EXPECT_EQ(core::state().CurrentSign, 1);

  const project::SignConfig& s = SignConfigs()(0);
  EXPECT_EQ(s.StdFonts(1).Name, QStringLiteral("F16      "));
  EXPECT_EQ(s.StdFonts(1).FHeight, 16);
  // Widths counts from 0, so index 2 is the third row of {4, 5, 6}.
  EXPECT_EQ(s.StdFonts(1).Widths(2), 6);
  // Cut to 9 characters, and looked up so.
  EXPECT_EQ(s.StdFonts(2).Name, QStringLiteral("LongFontN"));
  // The height 11 belongs to the separate font LongFontN. A lookup under the full name would have
  // given 12.
  EXPECT_EQ(s.StdFonts(2).FHeight, 11);
  EXPECT_EQ(s.StdFonts(3).Name, QStringLiteral("NOSUCH   "));
  // A font that is not found keeps its name, but its metrics become 0, with nothing left over from
  // the OLD font that held this slot.
  EXPECT_EQ(s.StdFonts(3).FHeight, 0);
  EXPECT_EQ(s.StdFonts(3).Inter, 0);
  EXPECT_EQ(s.StdFonts(3).Widths(40), 0);
  EXPECT_EQ(s.StdFonts(4).Name, QString(9, u' '));
  // A font of more than 256 characters gives its first 256 widths.
  EXPECT_EQ(s.RnFonts(1).FHeight, 16);
  EXPECT_EQ(s.RnFonts(1).Widths(255), 6);
  EXPECT_EQ(s.RnFonts(1).Widths(256), 0);

  // Back on sign 0 the lists show the fonts found, up to the first missing one.
  m.spnSwitch_DownClick();
  // NOSUCH ends the reading of the slots, and the second font comes back under its shortened name.
  EXPECT_EQ(m.lstSelFonts.items(), (QStringList{QStringLiteral("F16"), QStringLiteral("LongFontN")}));
  EXPECT_EQ(m.lstRNselFonts.items(), QStringList{QStringLiteral("Uni16")});
  EXPECT_EQ(m.lstAllRNfonts.find(QStringLiteral("Uni16")), -1);
}

TEST_F(SignEditTest, AFontTableMissingStopsTheSwitchOnTheSameSignWithItsFonts) {
  makeStandardFonts();
  addTablelessFont("NoTable");
  // A font with Null ULE is not offered; kind 2 makes it selectable, so that the missing table
  // shows up only when the sign is left.
  setKind("NoTable", 2);
  current() = sign(112, 16, 32, {QStringLiteral("F7")});
  current().StdFonts(1).FHeight = 7;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  ASSERT_EQ(m.lstSelFonts.items(), QStringList{QStringLiteral("F7")});
  selectFont(m.lstAllFonts, QStringLiteral("NoTable"));
  m.ssAddFont_Click();
  m.spnSwitch_UpClick();
  EXPECT_EQ(reportsWith(QStringLiteral("SIGNEDIT/spnSwitch_SpinUp : ")), 1);
  EXPECT_EQ(core::state().CurrentSign, 0);
  // The commit is all or nothing: the old F7 stays in slot 1, no trace of NoTable is in slot 2,
  // and the switch does not move on.
  EXPECT_EQ(current().StdFonts(1).Name, QStringLiteral("F7       "));
  EXPECT_EQ(current().StdFonts(2).Name, QString(9, u' '));
}

TEST_F(SignEditTest, MoreThanTwentyFontsAreReportedAndLeaveTheSlotsAsTheyWere) {
  makeStandardFonts();
  current() = sign(112, 16, 32, {QStringLiteral("F7")});
  current().StdFonts(1).FHeight = 7;
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  // Adding to the list box directly passes by the limit in ssAddFont_Click. With F7 that makes 21
  // fonts, which the commit has to refuse before it changes a slot.
  for (int k = 0; k < 20; ++k) m.lstSelFonts.addItem(QStringLiteral("X%1").arg(k));
  m.spnSwitch_DownClick();
  EXPECT_EQ(reportsWith(QStringLiteral("SIGNEDIT/spnSwitch_SpinDown : ")), 1);
  EXPECT_EQ(core::state().CurrentSign, 0);
  EXPECT_EQ(current().StdFonts(1).Name, QStringLiteral("F7       "));
  EXPECT_EQ(current().StdFonts(1).FHeight, 7);
}

TEST_F(SignEditTest, FailuresOfHandlersWithoutATrapAreReportedWithTheirOwnPlace) {
  makeStandardFonts();
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  m.chooseSign(kExternalLED);
  // The list has eight sizes, so position 40 is out of range and the handler reports the error
  // under its own name.
  m.chooseSignSize(40);
  EXPECT_EQ(reportsWith(QStringLiteral("SIGNEDIT/cmbSignSize_Click : ")), 1);
  // A load that fails still leaves the size list working.
  core::state().CurrentSign = 40;
  m.NewSignStats();
  EXPECT_EQ(reportsWith(QStringLiteral("SIGNEDIT/NewSignStats : ")), 1);
  EXPECT_FALSE(bool(m.LoadingSign));
  core::state().CurrentSign = 0;
  m.chooseSignSize(1);
  EXPECT_EQ(current().Width, 112);
}

TEST_F(SignEditTest, EmptyListsLeaveASignEvenWithoutAFontDatabase) {
  SignEditModel m;
  ASSERT_TRUE(m.Form_Load());
  // Filling the font lists without a database may report boxes during loading, so they are
  // dropped. With nothing selected there is nothing to look up, and the switch succeeds.
  boxes_.clear();
  m.spnSwitch_UpClick();
  EXPECT_EQ(core::state().CurrentSign, 1);
}

// ---------------------------------------------------------------------------
// OK and Cancel

class SignEditStoreTest : public SignEditTest {
 protected:
  void SetUp() override {
    SignEditTest::SetUp();
    // The fonts must exist before the project is made and its signs are loaded. Boxes from that
    // preparation are cleared, so tests count just their own.
    makeFonts({{"A7", 7, 5, 1, 1, 10, {5, 5}}, {"B16", 16, 8, 2, 1, 14, {8, 9}}, {"DejaVu16", 16, 9, 3, 1, 16, {9}}});
    makeProject();
    ASSERT_TRUE(project::loadSigns());
    boxes_.clear();
  }
  // Sign 0 made a 112 by 16 exterior LED sign with these standard fonts.
  void configureFront(SignEditModel& m, const std::vector<const char*>& fonts) {
    chooseSize(m, kExternalLED, QStringLiteral("112 x 16"));
    for (const char* f : fonts) {
      selectFont(m.lstAllFonts, QString::fromLatin1(f));
      m.ssAddFont_Click();
    }
  }
};

TEST_F(SignEditStoreTest, OkStoresTheSignsInBothStoresTallestFontFirst) {
  SignEditModel m;
  int unloads = 0;
  // The owner's callback for closing the window; counting shows that one OK asks for it exactly
  // once.
  m.unload = [&] { ++unloads; };
  ASSERT_TRUE(m.Form_Load());
  configureFront(m, {"DejaVu16"});
  m.cmdDone_Click();
  EXPECT_EQ(unloads, 1);
  // sqlite3 separates columns with a bar and prints a Null as nothing. A font column holds 9
  // characters, so the nine unused ones after the first font print as nine blanks each.
  const std::string blanks = "|         ";
  std::string row = "0|0|16|112|32|28||8|16|0|DejaVu16 ";
  for (int k = 2; k <= 10; ++k) row += blanks;
  EXPECT_EQ(sqlite3(dbPath(), "select * from SignTable where Switch = 0"), row + "|\n");
  EXPECT_EQ(sqlite3(dbPath(), "select count(*) from SignTable"), "16\n");
  // Compared byte for byte with a reference file: a change in the keys written, their order or
  // their format needs a matching change there.
  EXPECT_EQ(readFile(corPath()), readFile(std::filesystem::path(SIGNEDIT_DATA) / "front112x16.cor"));

  // Alphabetical in the list, tallest first in the stores.
  SignEditModel again;
  ASSERT_TRUE(again.Form_Load());
  EXPECT_EQ(again.lstSelFonts.items(), QStringList{QStringLiteral("DejaVu16")});
  selectFont(again.lstSelFonts, QStringLiteral("DejaVu16"));
  again.ssDelFont_Click();
  for (const char* f : {"A7", "B16"}) {
    selectFont(again.lstAllFonts, QString::fromLatin1(f));
    again.ssAddFont_Click();
  }
  EXPECT_EQ(again.lstSelFonts.items(), (QStringList{QStringLiteral("A7"), QStringLiteral("B16")}));
  again.cmdDone_Click();
  // The list box shows A7 before B16, but the slots are filled by height, 16 before 7. The .cor
  // setting has the same order without the padding, and the database has it with the padding.
  EXPECT_EQ(SignConfigs()(0).StdFonts(1).Name, QStringLiteral("B16      "));
  EXPECT_EQ(SignConfigs()(0).StdFonts(2).Name, QStringLiteral("A7       "));
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("Sign0"), QStringLiteral("stdFont")), QStringLiteral("B16,A7"));
  EXPECT_EQ(sqlite3(dbPath(), "select Field1, Field2 from SignTable where Switch = 0"), "B16      |A7       \n");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SignEditStoreTest, OkThatCannotLeaveTheSignOrReadItsFontsStoresNothing) {
  // Two failures in turn: first no font at all, which gives the plain warning, then a font without
  // a table, which fails while its widths are read.
  addTablelessFont("NoTable");
  setKind("NoTable", 2);
  SignEditModel m;
  bool unloaded = false;
  m.unload = [&] { unloaded = true; };
  ASSERT_TRUE(m.Form_Load());
  chooseSize(m, kExternalLED, QStringLiteral("112 x 16"));
  m.cmdDone_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, langStrOLE("selectatleastone"));
  selectFont(m.lstAllFonts, QStringLiteral("NoTable"));
  m.ssAddFont_Click();
  m.cmdDone_Click();
  EXPECT_EQ(reportsWith(QStringLiteral("SIGNEDIT/cmdDone : ")), 1);
  EXPECT_FALSE(unloaded);
  // makeProject leaves SignTable empty, so a count of 0 and a missing Width show that neither
  // store was written before the failure.
  EXPECT_EQ(sqlite3(dbPath(), "select count(*) from SignTable"), "0\n");
  EXPECT_TRUE(core::ReadCorSetting(QStringLiteral("Sign0"), QStringLiteral("Width")).isEmpty());
}

TEST_F(SignEditStoreTest, RemovingASignAsksAndCleansUpOnYes) {
  {
    SignEditModel m;
    ASSERT_TRUE(m.Form_Load());
    configureFront(m, {"DejaVu16"});
    m.cmdDone_Click();
  }
  int regenerations = 0;
  bool cleanUp = false;
  project::windowHooks().mnuFileRegen_Click = [&] {
    ++regenerations;
    // The mode is sampled while the hook runs, as that is when the regeneration would use it.
    cleanUp = bool(core::state().CleanUpMode);
  };
  // OK removes the sign from the store after either answer; the answer only decides about the
  // regeneration. That is why the Yes round has to store the sign again first.
  for (ui::Result answer : {ui::Result::No, ui::Result::Yes}) {
    ui::setMessageBoxAnswerer([this, answer](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return answer;
    });
    if (answer == ui::Result::Yes) {
      // The section is back for the second question.
      SignConfigs()(0) = sign(112, 16, 32, {QStringLiteral("DejaVu16")});
      project::SaveSignsCor();
    }
    boxes_.clear();
    SignEditModel m;
    ASSERT_TRUE(m.Form_Load());
    m.chooseSign(0);
    m.cmdDone_Click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Sign 0 ") + langStrOLE("removesignwarning"));
  }
  // One call over both rounds: Yes started it and No did not.
  EXPECT_EQ(regenerations, 1);
  EXPECT_TRUE(cleanUp);
  EXPECT_TRUE(core::ReadCorSetting(QStringLiteral("Sign0"), QStringLiteral("Width")).isEmpty());
}

TEST_F(SignEditStoreTest, CancelPutsBackTheStoredSignsAlsoWhenTheReloadFails) {
  {
    SignEditModel m;
    ASSERT_TRUE(m.Form_Load());
    configureFront(m, {"DejaVu16"});
    m.cmdDone_Click();
  }
  // The failing round comes second because it moves the database away for good.
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing);
    // A row for the failing round to check: a reload that breaks off must not lose the code lists.
    project::codeLists().lists[0].rows.push_back(project::ListRow{QStringList{QStringLiteral("0000120001")}, false});
    const project::CodeLists lists = project::codeLists();
    SignEditModel m;
    ASSERT_TRUE(m.Form_Load());
    chooseSize(m, kExternalLED, QStringLiteral("96 x 16"));
    m.spnMiss_UpClick(2);
    EXPECT_EQ(current().Width, 96);
    // Moved after Form_Load and the edits, so that the reload on Cancel is the step that fails.
    // The old sign must come back all the same, and the editor must close.
    if (failing) std::filesystem::rename(dbPath(), dataPath() / "away.bin");
    boxes_.clear();
    m.cmdCancel_Click();
    EXPECT_TRUE(m.unloaded());
    const project::SignConfig& s = SignConfigs()(0);
    EXPECT_EQ(s.Width, 112);
    EXPECT_EQ(s.Masking(2), 0);
    EXPECT_EQ(s.StdFonts(1).Name, QStringLiteral("DejaVu16 "));
    if (failing) {
      EXPECT_EQ(project::codeLists().lists[0].rows.size(), lists.lists[0].rows.size());
    } else {
      EXPECT_FALSE(bool(core::state().ReloadPending));
    }
  }
}

}  // namespace
