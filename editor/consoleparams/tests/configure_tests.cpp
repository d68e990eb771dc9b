// The configuration dialog's rules without widgets: what the load shows,
// number controls given stored values they cannot show, the edit filter
// for pasted text and the profile it stores.
#include "configure.h"

#include "language.h"
#include "state.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace consoleparams;

namespace {

class ConfigureTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    consoleState() = ConsoleState{};
  }
  void TearDown() override {
    consoleState() = ConsoleState{};
    CoreTest::TearDown();
  }
  void load(const QString& profile) {
    loadSysConfig();
    initConsoleParams();
    consoleState().CurrentProfile = profile;
    consoleState().ProfileAccepted = false;
    model_.Form_Load();
  }
  ConfigureModel model_;
};

TEST(TenthsText, ShowsOneDecimal) {
  const std::pair<int, const char*> cases[] = {{30, "3.0"}, {5, "0.5"}, {3000, "300.0"}, {0, "0.0"}, {25, "2.5"}};
  for (const auto& [tenths, text] : cases) EXPECT_EQ(tenthsText(tenths), QString::fromLatin1(text));
}

TEST(RangeValue, NoNumberShowsTheDefaultOutOfRangeTheNearestEnd) {
  struct Case {
    const char* value;
    int shown;
  };
  const Case cases[] = {{"25", 25}, {"abc", 30}, {"", 30}, {"12abc", 30}, {"5", 10},
                        {"9000", 3000}, {"-4", 10}, {"99999999999999999999", 3000}};
  for (const Case& c : cases) {
    EXPECT_EQ(rangeValue(QString::fromLatin1(c.value), QStringLiteral("30"), 10, 3000), c.shown) << c.value;
  }
}

TEST_F(ConfigureTest, NewProfileCountsAsChangedAndStoresEveryCode) {
  // Without an information file the defaults match no type.
  load(QString());
  EXPECT_EQ(model_.cboType.index, userdef);
  writeFile(dataPath() / "01.inf", "");
  load(QString());
  EXPECT_TRUE(model_.changed());
  EXPECT_EQ(model_.title(), QStringLiteral("Configure parameters 0"));
  EXPECT_EQ(model_.cboType.index, standard);
  EXPECT_EQ(model_.cboLanguage.selectedText(), QStringLiteral("English"));
  model_.cmdOK_Click();
  EXPECT_TRUE(consoleState().ProfileAccepted);
  EXPECT_EQ(consoleState().CurrentProfile.split(u',').size(), 47);
}

TEST_F(ConfigureTest, ControlsAreEnabledByTheirFunctionBoxes) {
  struct Case {
    const char* profile;
    // Confirm Browse 0 and 1, Round Trip, Browse, the first-page time, the
    // blank code, the code size text, the code size bar, the route
    // characters, Hide Information, Number of Leds.
    const char* enabled;
  };
  const Case cases[] = {
      // Route Browse alone; Browse on (a value other than "0" checks a box)
      // enables its Confirm Browse box though Destination is off.
      {"RB=1,DN=0,BR=2,RN=0,IN=0,AN=0", "11001111000"},
      {"RB=0,DN=1,BR=0,RN=1,IN=1,AN=1", "00111111111"},
      {"RB=0,DN=0,BR=0,RN=0,IN=0,AN=0", "00000001000"},
  };
  for (const Case& c : cases) {
    load(QString::fromLatin1(c.profile));
    std::string enabled;
    for (bool on : {model_.chkConfirmBrowse[0].enabled, model_.chkConfirmBrowse[1].enabled,
                    model_.chkRoundTrip.enabled, model_.chkBrowse.enabled, model_.vsbDest1stPage.enabled,
                    model_.txtBlankCode.enabled, model_.txtDestSize.enabled, model_.vsbDestSize.enabled,
                    model_.txtRouteChars.enabled, model_.chkHideInfos.enabled, model_.vsbNoOfLeds.enabled})
      enabled += on ? '1' : '0';
    EXPECT_EQ(enabled, c.enabled) << c.profile;
  }
  // A click follows at once: Destination on enables Round Trip and Browse.
  model_.chkDest_Click(true);
  EXPECT_TRUE(model_.chkRoundTrip.enabled && model_.chkBrowse.enabled && model_.txtBlankCode.enabled);
}

TEST_F(ConfigureTest, ExistingProfileWithoutChangeStoresNothing) {
  load(QStringLiteral("AL=3,XX"));
  EXPECT_FALSE(model_.changed());
  model_.cmdOK_Click();
  EXPECT_FALSE(consoleState().ProfileAccepted);
  EXPECT_EQ(consoleState().CurrentProfile, QStringLiteral("AL=3,XX"));
}

TEST_F(ConfigureTest, StoredNumbersOutsideTheControlsShowTheirNearestValue) {
  load(QStringLiteral("AL=x,DS=9,T0=5,T1=abc,T3=4000"));
  EXPECT_EQ(model_.vsbNoOfLeds.value, 1);
  EXPECT_EQ(model_.txtNoOfLeds.text, QStringLiteral("1"));
  EXPECT_EQ(model_.vsbDestSize.value, 6);
  EXPECT_EQ(model_.txtDestSize.text, QStringLiteral("6"));
  EXPECT_EQ(model_.vsbDest1stPage.value, 10);
  EXPECT_EQ(model_.txtDestOtherPages.text, QStringLiteral("3.0"));
  EXPECT_EQ(model_.txtScrollTime.text, QStringLiteral("300.0"));
}

TEST_F(ConfigureTest, StoredChoiceValuesOutsideTheListsStaySelected) {
  load(QStringLiteral("DD=Z,RS=9,S4=MINE,LG=XY,P2=FOO"));
  EXPECT_EQ(model_.cboDriversDisplay.selectedText(), QStringLiteral("Z"));
  EXPECT_EQ(model_.cboResetSettings.selectedText(), QStringLiteral("9"));
  EXPECT_EQ(model_.cboSign[4].selectedText(), QStringLiteral("MINE"));
  EXPECT_EQ(model_.cboSign[5].items.indexOf(QStringLiteral("MINE")), -1);
  EXPECT_EQ(model_.cboLanguage.selectedText(), QStringLiteral("XY"));
  EXPECT_EQ(model_.cboPort[2].selectedText(), QStringLiteral("FOO"));
  model_.check_Click(model_.chkRemote, true);
  model_.cmdOK_Click();
  const QString out = consoleState().CurrentProfile;
  for (const char* item : {",DD=Z,", ",RS=9,", ",S4=MINE,", ",LG=XY,", ",P2=FOO,"}) {
    EXPECT_TRUE(out.contains(QLatin1String(item))) << item;
  }
}

TEST_F(ConfigureTest, LanguageNamesKeepTheConsolesSpelling) {
  load(QString());
  EXPECT_EQ(model_.cboLanguage.items.size(), 15);
  EXPECT_EQ(model_.cboLanguage.items.at(11), QString::fromUtf8("Rom\xc3\xa2n\xc3\xa3"));
  EXPECT_EQ(model_.cboLanguage.items.at(13), QString::fromUtf8("T\xc3\xbcr\xc3\xa7" "e"));
  model_.choice_Click(model_.cboLanguage, 13);
  EXPECT_EQ(entry("LG").Value, QStringLiteral("TR"));
}

TEST_F(ConfigureTest, PastedTextMeetsTheTypingRules) {
  load(QStringLiteral("DS=4,ID=AB,RC=ABC"));
  struct Case {
    TextBox box;
    const char* before;
    const char* after;
    const char* result;
    bool refused;
  };
  const Case cases[] = {
      {TextBox::Ident, "AB", "ABcd e?123", "ABCDE1", true},  // upper case, alphabet, length 6
      {TextBox::LockCode, "", "1a2b345", "1234", true},
      {TextBox::BlankCode, "", "a1 b2c3", "A1B2", true},     // as long as the code size
      {TextBox::RouteChars, "ABC", "AxBC", "AXBC", false},
      {TextBox::RouteChars, "ABC", "ABCA B", "ABC", true},   // no repeated character, no blank
      {TextBox::RouteChars, "ABC", "AC", "AC", false},       // deleting is always taken
      {TextBox::Extensions, "", "A:B\r\nC", "ABC", true},
      {TextBox::Ident, "AB", "xAB", "XAB", false},           // inserted in front
  };
  for (const Case& c : cases) {
    bool refused = false;
    const QString out =
        model_.filterEdit(c.box, QString::fromLatin1(c.before), QString::fromLatin1(c.after), &refused);
    EXPECT_EQ(out, QString::fromLatin1(c.result)) << c.after;
    EXPECT_EQ(refused, c.refused) << c.after;
  }
}

TEST_F(ConfigureTest, KeyFilters) {
  load(QStringLiteral("ID=ABCDEF,LC=12,RC=AB"));
  EXPECT_FALSE(model_.keyPress(TextBox::Ident, u'G'));     // full
  EXPECT_EQ(model_.keyPress(TextBox::Ident, 8), QChar(8));  // Backspace always
  EXPECT_EQ(model_.keyPress(TextBox::LockCode, u'7'), QChar(u'7'));
  EXPECT_FALSE(model_.keyPress(TextBox::LockCode, u'a'));
  EXPECT_EQ(model_.keyPress(TextBox::RouteChars, u'c'), QChar(u'C'));
  EXPECT_FALSE(model_.keyPress(TextBox::RouteChars, u'a'));  // already there
  EXPECT_FALSE(model_.keyPress(TextBox::RouteChars, u' '));
  EXPECT_FALSE(model_.keyPress(TextBox::Extensions, u':'));
  EXPECT_FALSE(model_.keyPress(TextBox::Extensions, 13));
  EXPECT_EQ(model_.keyPress(TextBox::Extensions, u'x'), QChar(u'x'));
}

TEST_F(ConfigureTest, OkDropsEmptyExtensionItems) {
  load(QStringLiteral("AL=2,XX"));
  model_.txtExtensions_Change(QStringLiteral(",A=1,,B,"));
  model_.cmdOK_Click();
  EXPECT_TRUE(consoleState().CurrentProfile.endsWith(QStringLiteral(",T3=60,A=1,B,TU=0")))
      << consoleState().CurrentProfile.toStdString();
}

TEST_F(ConfigureTest, SignPagesMoveSwitchesEightToEIntoThePlaces) {
  load(QString());
  EXPECT_EQ(model_.lblSign[0], QStringLiteral("Switch 0"));
  EXPECT_EQ(model_.signPlace(7), 7);
  EXPECT_EQ(model_.signPlace(8), -1);
  model_.cmdExtend_Click();
  EXPECT_EQ(model_.cmdExtendCaption, QStringLiteral("<< 0 -> 7"));
  EXPECT_EQ(model_.signPlace(0), -1);
  EXPECT_EQ(model_.signPlace(8), 0);
  EXPECT_EQ(model_.signPlace(12), 4);
  EXPECT_EQ(model_.signPlace(14), 6);
  EXPECT_FALSE(model_.lblSign7Shown());
  EXPECT_EQ(model_.lblSign[0], QStringLiteral("Switch  8"));
  EXPECT_EQ(model_.lblSign[6], QStringLiteral("Switch  E"));
  model_.cmdExtend_Click();
  EXPECT_EQ(model_.cmdExtendCaption, QStringLiteral("8 -> E >>"));
  EXPECT_EQ(model_.lblSign[6], QStringLiteral("Switch  6"));
  EXPECT_EQ(model_.lblSign[7], QStringLiteral("Switch 7"));
}

}  // namespace
