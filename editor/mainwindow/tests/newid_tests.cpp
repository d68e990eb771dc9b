// The new-destination dialog's logic without its window: field styles,
// page steps, Drop, the Marvex boxes, the Ctrl keys, OK and Cancel, and the
// page records that OK writes.
#include "newid.h"
#include "oskadefaults.h"
#include "routecolours.h"

#include "keyboard.h"
#include "language.h"
#include "markupwriter.h"
#include "newid_fixture.h"
#include "profile.h"
#include "routecodes.h"
#include "routemodel.h"
#include "signconfig.h"
#include "test_support.h"

#include <string>
#include <vector>

namespace {

using IDENTIFY::AvlPrefix;
using IDENTIFY::CodeBoxes;
using IDENTIFY::NewIdDialog;

using newidtest::kExternalLed;
using newidtest::kFullColour;
using newidtest::kInternalLed;
using newidtest::Sign;
using newidtest::useSigns;

// Signs configured in the test, the Destination list shown, a project
// settings file and a reset route with every driver's page blank.
class NewIdTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    layouts_ = ui::installedKeyboardLayouts();
    auto& s = core::state();
    s.CurrentList = 0;
    s.IdLength = 10;
    s.MaxMsgIdDigits = 2;
    s.MaxDrvLen = 16;
    s.ProjectCorName = QStringLiteral("test.cor");
    writeFile(dataPath() / "test.cor", "[Options]\r\n");
    core::setIdType(0);
    useSigns({{112, 16}}, 16);
  }
  void TearDown() override {
    ui::setInstalledKeyboardLayouts(layouts_);
    project::projectState() = project::ProjectState{};
    IDENTIFY::dialogFlags() = IDENTIFY::DialogFlags{};
    CoreTest::TearDown();
  }

  static void setDriverPages(const std::vector<QString>& pages) {
    for (size_t k = 0; k < pages.size(); ++k) core::routeModel().DriverPages(int32_t(k + 1)) = pages[k];
  }
  static QString driverPage(int k) { return IDENTIFY::driverPageShown(core::routeModel().DriverPages(k).text()); }

  // Boxes 1 to 5 of a page, as one list.
  static std::vector<QString> texts(const NewIdDialog& d, int sign, int page) {
    const auto& e = d.pageEntries(sign, page);
    return {e.Text[1], e.Text[2], e.Text[3], e.Text[4], e.Text[5]};
  }

  std::string corKey(const char* section, const char* key) const {
    return profile::readString(dataPath() / "test.cor", section, key).value_or("<none>");
  }

  std::vector<uint32_t> layouts_;
};

TEST_F(NewIdTest, FirstFieldStyleBySideAndSize) {
  struct Case {
    Sign sign;
    bool avl;
    int16_t style;
  };
  const std::vector<Case> cases = {
      {{112, 16, kExternalLed, 1}, false, 6},  {{112, 10, kExternalLed, 1}, false, 5},
      {{112, 16, kExternalLed, 2}, false, 6},  // any side but 0 is the right
      {{112, 16, kExternalLed, 0}, false, 3},  {{112, 10, kExternalLed, 0}, false, 2},
      {{112, 16, kInternalLed, 0}, true, 1},   {{112, 16, kExternalLed, 0}, true, 3},
      {{42, 16, kExternalLed, 1}, false, 1},   {{42, 16, kExternalLed, 0}, false, 1},
  };
  for (const Case& c : cases) {
    project::SignConfig sign;
    sign.Width = c.sign.width;
    sign.Height = c.sign.height;
    sign.Technology = c.sign.technology;
    sign.Justify = c.sign.justify;
    EXPECT_EQ(IDENTIFY::firstFieldStyle(sign, c.avl), c.style)
        << c.sign.width << "x" << c.sign.height << " justify " << c.sign.justify << " avl " << c.avl;
  }
}

TEST_F(NewIdTest, StyleArrowsCycleByTheSignsClass) {
  // A wide sign of 10 rows starts in a one-line style but steps through the
  // tall cycle; a sign of 42 columns or less stays at 1.
  useSigns({{96, 8, kExternalLed, 1}, {112, 16, kExternalLed, 1}, {96, 8, kExternalLed, 0},
            {112, 16, kExternalLed, 0}, {112, 10, kExternalLed, 0}, {112, 10, kExternalLed, 1},
            {42, 16, kExternalLed, 0}},
           4);
  const std::vector<std::vector<int16_t>> up = {
      {5, 1, 5, 1, 5}, {6, 1, 4, 5, 6}, {2, 1, 2, 1, 2}, {3, 4, 1, 2, 3},
      {2, 3, 4, 1, 2}, {5, 6, 1, 4, 5}, {1, 1, 1, 1, 1},
  };
  NewIdDialog d;
  d.Form_Load();
  for (int i = 0; i < int(up.size()); ++i) {
    SCOPED_TRACE(i);
    std::vector<int16_t> seen = {d.fieldStyles(i)};
    for (int n = 0; n < 4; ++n) {
      d.showStyleFields(i, +1);
      seen.push_back(d.fieldStyles(i));
    }
    EXPECT_EQ(seen, up[size_t(i)]);
    // Down runs the same cycle backwards.
    std::vector<int16_t> back = {d.fieldStyles(i)};
    for (int n = 0; n < 4; ++n) {
      d.showStyleFields(i, -1);
      back.push_back(d.fieldStyles(i));
    }
    EXPECT_EQ(back, std::vector<int16_t>(up[size_t(i)].rbegin(), up[size_t(i)].rend()));
    // The style is recorded in the page shown, and its first box asked for.
    EXPECT_EQ(d.pageEntries(i, 1).Style, d.fieldStyles(i));
    const auto focus = d.takeFocusRequest();
    EXPECT_EQ(focus.target, IDENTIFY::FocusRequest::SignBox);
    EXPECT_EQ(focus.box, IDENTIFY::styleFocusBox(d.fieldStyles(i)));
  }
}

TEST_F(NewIdTest, LayoutCodesOfTheStyles) {
  const std::vector<int32_t> codes = {4, 4, 5, 11, 10, 5, 11, 4};
  for (int16_t style = 0; style <= 7; ++style) EXPECT_EQ(IDENTIFY::styleToLayoutCode(style), codes[size_t(style)]) << style;
}

TEST_F(NewIdTest, StripIndexPrefixRemovesAMatchingRouteNumberOnly) {
  struct Case {
    QString text, prefix, out;
  };
  const std::vector<Case> cases = {
      {"12 Hauptbahnhof", "12", "Hauptbahnhof"}, {"A12 Mitte", "A12", "Mitte"},
      {"Linie 12", "12", "Linie 12"},            {"12 Nord", "13", "12 Nord"},
      {"12 Nord", "", "12 Nord"},                {"Bus 7", "Bus", "Bus 7"},  // no digit before the blank
      {"1  Ost", "1", "Ost"},
  };
  for (const Case& c : cases) EXPECT_EQ(IDENTIFY::stripIndexPrefix(c.text, c.prefix), c.out) << c.text.toStdString();
}

TEST_F(NewIdTest, SignPagesStepOnlyPastPagesWithText) {
  useSigns({{112, 16}}, 3);
  NewIdDialog d;
  d.Form_Load();
  ASSERT_EQ(d.fieldStyles(0), 3);
  // An empty page does not step.
  d.signPageUp(0);
  EXPECT_EQ(d.signPages(0), 1);
  d.fieldChanged(0, 2, "Bahnhof");
  d.showStyleFields(0, +1);  // style 4 on page 1
  d.signPageUp(0);
  EXPECT_EQ(d.signPages(0), 2);
  // An empty page shows the style of the page just left.
  EXPECT_EQ(d.fieldStyles(0), 4);
  d.fieldChanged(0, 2, "Markt");
  d.showStyleFields(0, +1);  // style 1 on page 2
  d.signPageDown(0);
  EXPECT_EQ(d.signPages(0), 1);
  EXPECT_EQ(d.fieldStyles(0), 4);
  EXPECT_EQ(texts(d, 0, 1)[1], "Bahnhof");
  d.signPageDown(0);  // stays on page 1
  EXPECT_EQ(d.signPages(0), 1);
  d.signPageUp(0);
  EXPECT_EQ(d.fieldStyles(0), 1);  // page 2 has text: its own style
  d.signPageUp(0);
  d.fieldChanged(0, 3, "Rathaus");
  d.signPageUp(0);  // from the last page back to the first
  EXPECT_EQ(d.signPages(0), 1);
}

TEST_F(NewIdTest, DriverPagesStepWithinOneToSixteen) {
  NewIdDialog d;
  d.Form_Load();
  d.setDriverBox("   ");
  d.nextDriverPage();  // blanks only: neither stored nor left
  EXPECT_EQ(d.driverPage(), 1);
  EXPECT_EQ(core::routeModel().DriverPages(1).text(), QString(32, u' '));
  d.setDriverBox(QString(40, u'A'));
  d.nextDriverPage();
  EXPECT_EQ(d.driverPage(), 2);
  EXPECT_EQ(driverPage(1), QString(32, u'A'));
  EXPECT_EQ(d.driverBox(), "");
  d.setDriverBox("MARKT");
  d.prevDriverPage();
  EXPECT_EQ(d.driverBox(), QString(32, u'A'));
  EXPECT_EQ(driverPage(2), "MARKT");
  d.prevDriverPage();  // stays on page 1 and only asks for the focus
  EXPECT_EQ(d.driverPage(), 1);
  EXPECT_EQ(d.takeFocusRequest().target, IDENTIFY::FocusRequest::Drivers);
  for (int k = 1; k < 20; ++k) {
    d.setDriverBox(QStringLiteral("P%1").arg(d.driverPage()));
    d.nextDriverPage();
  }
  EXPECT_EQ(d.driverPage(), 16);
  EXPECT_EQ(driverPage(16), "P16");
}

TEST_F(NewIdTest, DropFromTheDriversMessage) {
  // Two-line, wide one-line, narrow, route-number-left one-line and
  // right-numbered two-line signs.
  useSigns({{112, 16}, {112, 10}, {28, 16}, {112, 16}, {112, 16, kExternalLed, 1}}, 16);
  NewIdDialog d;
  d.Form_Load();
  d.showStyleFields(0, +1);  // 3 -> 4: two lines
  d.showStyleFields(1, +1);  // 2 -> 3 -> 4 -> 1: one wide line
  d.showStyleFields(1, +1);
  d.showStyleFields(1, +1);
  ASSERT_EQ(d.fieldStyles(1), 1);
  d.showStyleFields(3, +1);  // 3 -> 4 -> 1 -> 2
  d.showStyleFields(3, +1);
  d.showStyleFields(3, +1);
  ASSERT_EQ(d.fieldStyles(3), 2);
  d.fieldChanged(0, 2, "typed");  // lost by the drop
  setDriverPages({"5 Bahnhof", "Markt", "Rathaus"});
  d.setDropFrom(IDENTIFY::DropFrom::DriversMessage);
  d.cmdDrop_Click();

  using V = std::vector<QString>;
  EXPECT_EQ(texts(d, 0, 1), (V{"", "Bahnhof", "", "Markt", ""}));
  EXPECT_EQ(texts(d, 0, 2), (V{"", "Bahnhof", "", "Rathaus", ""}));
  EXPECT_EQ(texts(d, 0, 3), (V{"", "", "", "", ""}));
  EXPECT_EQ(d.signPages(0), 2);
  EXPECT_EQ(texts(d, 1, 1)[2], "5 Bahnhof");
  EXPECT_EQ(texts(d, 1, 2)[2], "5 Markt");
  EXPECT_EQ(texts(d, 1, 3)[2], "5 Rathaus");
  EXPECT_EQ(d.signPages(1), 3);
  EXPECT_EQ(texts(d, 2, 1), (V{"", "", "5", "", ""}));
  EXPECT_EQ(texts(d, 2, 2), (V{"", "", "", "", ""}));
  EXPECT_EQ(texts(d, 3, 2), (V{"5", "", "Markt", "", ""}));
  EXPECT_EQ(texts(d, 4, 1), (V{"", "Bahnhof", "", "Markt", "5"}));
  // The pages that received driver pages have the remembered style.
  EXPECT_EQ(d.pageEntries(0, 2).Style, 4);
  EXPECT_EQ(d.pageEntries(3, 3).Style, 2);
}

TEST_F(NewIdTest, DropFromTheDriversMessageWithoutARouteNumber) {
  useSigns({{112, 16}, {112, 10}}, 16);
  NewIdDialog d;
  d.Form_Load();
  d.showStyleFields(0, +1);  // two lines
  setDriverPages({"Hauptbahnhof", "Bus 7"});
  d.setDropFrom(IDENTIFY::DropFrom::DriversMessage);
  d.cmdDrop_Click();
  EXPECT_EQ(texts(d, 0, 1), (std::vector<QString>{"", "Hauptbahnhof", "", "Bus 7", ""}));
  EXPECT_EQ(texts(d, 1, 1)[0], "");
  EXPECT_EQ(texts(d, 1, 2)[2], "Bus 7");
}

TEST_F(NewIdTest, DropFromAnEmptyDriversMessageDoesNothing) {
  NewIdDialog d;
  d.Form_Load();
  d.fieldChanged(0, 2, "kept");
  d.setDropFrom(IDENTIFY::DropFrom::DriversMessage);
  d.cmdDrop_Click();
  EXPECT_EQ(texts(d, 0, 1)[1], "kept");
}

TEST_F(NewIdTest, DropNeverWritesPastTheLastPage) {
  useSigns({{112, 16}, {112, 10}, {112, 10}}, 2);
  NewIdDialog d;
  d.Form_Load();
  setDriverPages({"5 Bahnhof", "Markt", "Rathaus", "Zoo"});
  d.setDropFrom(IDENTIFY::DropFrom::DriversMessage);
  d.cmdDrop_Click();
  EXPECT_EQ(texts(d, 1, 2)[2], "Markt");
  EXPECT_EQ(d.signPages(1), 2);
  // And from the front sign: more further texts than pages.
  NewIdDialog f;
  f.Form_Load();
  f.fieldChanged(0, 1, "5");
  f.fieldChanged(0, 2, "Bahnhof");
  f.fieldChanged(0, 4, "Markt");
  f.signPageUp(0);
  f.fieldChanged(0, 4, "Rathaus");
  f.setDropFrom(IDENTIFY::DropFrom::FrontSign);
  f.cmdDrop_Click();
  EXPECT_EQ(texts(f, 2, 2)[2], "Markt");
  EXPECT_EQ(f.signPages(2), 2);
}

// The front sign: route 5, "Bahnhof" on the upper line of every page and
// one further text per page on the lower line; the repeats are skipped.
class FrontSignDrop : public NewIdTest {
 protected:
  void SetUp() override {
    NewIdTest::SetUp();
    // Front (two lines, route left), one-line with route left, two lines,
    // narrow, one-line with route right.
    useSigns({{112, 16}, {112, 8}, {112, 16}, {28, 16}, {112, 8, kFullColour, 1}}, 16);
    d_.Form_Load();
    d_.showStyleFields(2, +1);  // 3 -> 4: two lines without route number
    d_.fieldChanged(0, 1, "5");
    d_.fieldChanged(0, 2, "Bahnhof");
    d_.fieldChanged(0, 3, "hidden");  // a box style 3 does not show
    d_.fieldChanged(0, 4, "Markt");
    d_.signPageUp(0);
    d_.fieldChanged(0, 1, "5");
    d_.fieldChanged(0, 2, "Bahnhof");
    d_.fieldChanged(0, 4, "Rathaus");
    d_.fieldChanged(2, 2, "old text");
    d_.setDropFrom(IDENTIFY::DropFrom::FrontSign);
  }
  NewIdDialog d_;
};

TEST_F(FrontSignDrop, FillsEverySignAfterTheFrontOne) {
  d_.cmdDrop_Click();
  using V = std::vector<QString>;
  EXPECT_EQ(texts(d_, 0, 1), (V{"5", "Bahnhof", "", "Markt", ""}));  // the hidden box cleared
  EXPECT_EQ(d_.signPages(0), 1);
  EXPECT_EQ(texts(d_, 1, 1), (V{"5", "", "Bahnhof", "", ""}));
  EXPECT_EQ(texts(d_, 1, 2), (V{"5", "", "Markt", "", ""}));
  EXPECT_EQ(texts(d_, 1, 3), (V{"5", "", "Rathaus", "", ""}));
  EXPECT_EQ(d_.signPages(1), 3);
  EXPECT_EQ(d_.pageEntries(1, 3).Style, 2);
  EXPECT_EQ(texts(d_, 2, 1), (V{"", "Bahnhof", "", "Markt", ""}));
  EXPECT_EQ(texts(d_, 2, 2), (V{"", "Bahnhof", "", "Rathaus", ""}));
  EXPECT_EQ(texts(d_, 3, 1), (V{"", "", "5", "", ""}));
  EXPECT_EQ(texts(d_, 4, 2), (V{"", "", "Markt", "", "5"}));
  EXPECT_EQ(driverPage(1), "5 Bahnhof");
  EXPECT_EQ(driverPage(2), "5 Markt");
  EXPECT_EQ(driverPage(3), "");
  EXPECT_EQ(d_.driverBox(), "5 Markt");
}

TEST_F(FrontSignDrop, ACheckedMarvexBoxPutsTheFirstTwoTextsOnOnePage) {
  d_.chkMarvex_Click(1, true);
  d_.cmdDrop_Click();
  using V = std::vector<QString>;
  EXPECT_EQ(texts(d_, 1, 1), (V{"5", "", "Bahnhof Markt", "", ""}));
  EXPECT_EQ(texts(d_, 1, 2), (V{"", "", "", "", ""}));
  EXPECT_EQ(d_.signPages(1), 1);
  // The drop from the front sign keeps the Marvex flags.
  EXPECT_EQ(d_.pageEntries(1, 1).Marvex, -1);
}

TEST_F(FrontSignDrop, AHebrewFirstLineWritesNoDriversLineForIt) {
  d_.signPageDown(0);
  d_.pageEntries(0, 1).Script[2] = 3;
  d_.cmdDrop_Click();
  EXPECT_EQ(driverPage(1), "5 Markt");
  EXPECT_EQ(driverPage(2), "");
  EXPECT_EQ(d_.driverPage(), 1);
}

// The operator's dialog: a lower line holding the partial-service text
// stays (on page 1 of its sign), and the driver's message ends on page 1
// with page 2 as written.
TEST_F(FrontSignDrop, TheOperatorModeKeepsThePartialServiceTextAndEndsOnDriverPageOne) {
  core::state().OskaMode = basic::True;
  d_.fieldChanged(1, 4, "Service Partiel");
  d_.fieldChanged(3, 4, "other text");
  d_.cmdDrop_Click();
  core::state().OskaMode = basic::False;
  using V = std::vector<QString>;
  EXPECT_EQ(texts(d_, 1, 1), (V{"5", "", "Bahnhof", "Service Partiel", ""}));
  EXPECT_EQ(texts(d_, 1, 2), (V{"5", "", "Markt", "", ""}));
  EXPECT_EQ(texts(d_, 3, 1), (V{"", "", "5", "", ""}));
  EXPECT_EQ(driverPage(1), "5 Bahnhof");
  EXPECT_EQ(driverPage(2), "5 Markt");
  EXPECT_EQ(d_.driverPage(), 1);
  EXPECT_EQ(d_.driverBox(), "5 Bahnhof");
}

// With the front sign's first line alone, the operator's driver's message
// is that line without the route number, cut to the driver's length.
TEST_F(NewIdTest, TheOperatorsDriversMessageFromAFirstLineAloneLeavesTheRouteOut) {
  for (const bool mode : {false, true}) {
    SCOPED_TRACE(mode);
    useSigns({{112, 16}, {112, 8}}, 4);
    core::state().OskaMode = mode ? basic::True : basic::False;
    NewIdDialog d;
    d.Form_Load();
    d.fieldChanged(0, 1, "5");
    d.fieldChanged(0, 2, " Gare Centrale Nord ");
    d.setDropFrom(IDENTIFY::DropFrom::FrontSign);
    d.cmdDrop_Click();
    core::state().OskaMode = basic::False;
    EXPECT_EQ(driverPage(1).trimmed(), mode ? "Gare Centrale No" : "5 Gare Centrale");
    EXPECT_EQ(driverPage(2), "");
    EXPECT_EQ(d.driverPage(), 1);
  }
}

TEST_F(NewIdTest, DropFromTheDriversMessageClearsTheMarvexFlags) {
  useSigns({{112, 16, kFullColour}}, 4);
  NewIdDialog d;
  d.Form_Load();
  d.chkMarvex_Click(0, true);
  setDriverPages({"5 Bahnhof"});
  d.setDropFrom(IDENTIFY::DropFrom::DriversMessage);
  d.cmdDrop_Click();
  EXPECT_EQ(d.pageEntries(0, 1).Marvex, 0);
  EXPECT_TRUE(d.marvexChecked(0));
}

TEST_F(NewIdTest, MarvexBoxesAndTheProjectDefault) {
  useSigns({{112, 16, kFullColour}, {112, 16, kExternalLed}, {96, 8, kInternalLed}}, 4);
  NewIdDialog d;
  d.Form_Load();
  EXPECT_FALSE(d.marvexChecked(0));
  // A sign's box changes only the page it shows.
  d.fieldChanged(0, 2, "Bahnhof");
  d.signPageUp(0);
  d.chkMarvex_Click(0, true);
  EXPECT_EQ(d.pageEntries(0, 1).Marvex, 0);
  EXPECT_EQ(d.pageEntries(0, 2).Marvex, -1);
  d.chkMarvex_Click(0, false);

  d.cmdMarvex_Click();
  EXPECT_EQ(corKey("Options", "Marvexdefault"), "True");
  EXPECT_TRUE(bool(core::state().MarvexDefaultOn));
  EXPECT_TRUE(d.marvexChecked(0));
  EXPECT_TRUE(d.marvexChecked(1));
  EXPECT_FALSE(d.marvexChecked(2));  // an internal LED sign shows no markup pages
  EXPECT_FALSE(d.allMarvexChecked());
  d.cmdMarvex_Click();
  EXPECT_EQ(corKey("Options", "Marvexdefault"), "False");
  EXPECT_FALSE(bool(core::state().MarvexDefaultOn));
  EXPECT_FALSE(d.marvexChecked(0));

  // With the default on, or a Hebrew keyboard layout installed, the dialog
  // opens with the boxes checked.
  for (bool hebrew : {false, true}) {
    SCOPED_TRACE(hebrew);
    core::state().MarvexDefaultOn = !hebrew;
    core::state().HebrewKeyboard = hebrew;
    NewIdDialog again;
    const IDENTIFY::NewIdSetup setup = again.Form_Load();
    EXPECT_TRUE(again.allMarvexChecked());
    EXPECT_TRUE(again.marvexChecked(1));
    EXPECT_FALSE(again.marvexChecked(2));
    EXPECT_EQ(again.pageEntries(1, 1).Marvex, -1);
    EXPECT_EQ(corKey("Options", "Marvexdefault"), "True");
    EXPECT_EQ(setup.boxFont, hebrew ? "Levenim MT" : "Arial");
  }
}

TEST_F(NewIdTest, CtrlArrowsStepTheFocusedOrTheFirstFramedSign) {
  useSigns({{1, 1}, {112, 16}, {112, 16}, {112, 16}, {28, 16}}, 4);
  NewIdDialog d;
  d.Form_Load();
  EXPECT_TRUE(d.keyDown(38, true));  // no box focused: the first framed sign
  EXPECT_EQ(d.fieldStyles(1), 4);
  EXPECT_EQ(d.fieldStyles(3), 3);
  d.fieldFocus(3, true);
  d.keyDown(38, true);
  EXPECT_EQ(d.fieldStyles(3), 4);
  d.keyDown(40, true);
  d.keyDown(40, true);
  EXPECT_EQ(d.fieldStyles(3), 2);
  d.fieldFocus(4, true);
  d.keyDown(38, true);  // a narrow sign stays on 1
  EXPECT_EQ(d.fieldStyles(4), 1);
  d.fieldFocus(4, false);
  EXPECT_EQ(d.focusSign(), -1);
  EXPECT_TRUE(d.keyDown('V', true));  // every Ctrl key is swallowed
  EXPECT_FALSE(d.keyDown(38, false));
  EXPECT_EQ(d.fieldStyles(1), 4);

  // No framed sign at all: nothing happens.
  useSigns({{1, 1}}, 4);
  NewIdDialog none;
  none.Form_Load();
  EXPECT_TRUE(none.keyDown(38, true));
  EXPECT_EQ(none.fieldStyles(0), 0);
}

TEST_F(NewIdTest, TypedKeysRecordTheScriptOfTheBox) {
  NewIdDialog d;
  d.Form_Load();
  ui::setInstalledKeyboardLayouts({0x040D, 0x0409});  // Hebrew active
  d.fieldKeyPress(0, 2);
  EXPECT_EQ(d.pageEntries(0, 1).Script[2], 3);
  EXPECT_EQ(d.pageEntries(0, 1).FontName[2], "Levenim MT");
  d.fieldKeyPress(0, 5);  // box 5 keeps script 0
  EXPECT_EQ(d.pageEntries(0, 1).Script[5], 0);
  ASSERT_TRUE(ui::activateKeyboardLayout(0x0409));
  d.fieldKeyPress(0, 2);
  EXPECT_EQ(d.pageEntries(0, 1).Script[2], 0);
  EXPECT_EQ(d.pageEntries(0, 1).FontName[2], "Levenim MT");
  ui::setInstalledKeyboardLayouts({0x0401});  // Arabic: boxes 2 to 4 only
  d.fieldKeyPress(0, 3);
  d.fieldKeyPress(0, 1);
  EXPECT_EQ(d.pageEntries(0, 1).Script[3], 1);
  EXPECT_EQ(d.pageEntries(0, 1).Script[1], 0);
}

// ---------------------------------------------------------------------------
// OK, Cancel and the page records.

TEST_F(NewIdTest, OkWithARefusedCodeStaysWithThePagesAlreadyCut) {
  NewIdDialog d;
  d.Form_Load();
  d.setDriverBox("  CITY CENTRE VIA THE PARK  ");
  CodeBoxes boxes{QString(), "0"};
  EXPECT_FALSE(d.cmdDone_Click(boxes));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "This code is not allowed: a code cannot be zero.");
  EXPECT_FALSE(bool(core::state().NewDestinationPending));
  EXPECT_EQ(core::routeModel().DriverPages(1).text(), QString("CITY CENTRE VIA").leftJustified(32));
  EXPECT_EQ(d.takeFocusRequest().target, IDENTIFY::FocusRequest::MsgId);
}

TEST_F(NewIdTest, ASecondOkAfterARefusalKeepsEveryDriversPage) {
  NewIdDialog d;
  d.Form_Load();
  d.setDriverBox("CITY");
  d.nextDriverPage();
  d.setDriverBox("PARK");
  CodeBoxes boxes{QString(), "0"};
  EXPECT_FALSE(d.cmdDone_Click(boxes));
  EXPECT_EQ(d.driverBox(), "CITY");
  boxes.msgId = "42";
  EXPECT_TRUE(d.cmdDone_Click(boxes));
  EXPECT_EQ(driverPage(1), "CITY");
  EXPECT_EQ(driverPage(2), "PARK");
}

TEST_F(NewIdTest, OkStoresTheCodeAndThePagesAndCancelLeavesThem) {
  useSigns({{112, 16}, {28, 16}}, 4);
  auto& s = core::state();
  IDENTIFY::dialogFlags().EditSignsRequested = true;
  NewIdDialog d;
  d.Form_Load();
  d.fieldChanged(0, 1, "5");
  d.fieldChanged(0, 2, " Bahnhof ");
  d.setDriverBox("5 Bahnhof");
  CodeBoxes boxes{QString(), "42"};
  ASSERT_TRUE(d.cmdDone_Click(boxes));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(boxes.msgId, "0000000042");
  EXPECT_EQ(s.CurrentId, "0000000042");
  EXPECT_FALSE(bool(s.DialogCancelled));
  EXPECT_TRUE(bool(s.NewDestinationPending));
  EXPECT_FALSE(bool(IDENTIFY::dialogFlags().EditSignsRequested));
  const core::PageRecord& rec = core::routeModel().PageRecords(0, 1);
  EXPECT_EQ(rec.FieldMask, 11);
  EXPECT_EQ(rec.Fields(1).Text, "5");
  EXPECT_EQ(rec.Fields(2).Text, "Bahnhof");
  EXPECT_EQ(driverPage(1), "5 Bahnhof");

  core::ResetRouteData();
  s.CurrentId.clear();
  NewIdDialog c;
  c.Form_Load();
  c.fieldChanged(0, 2, "Bahnhof");
  c.cmdCancel_Click();
  EXPECT_TRUE(bool(s.DialogCancelled));
  EXPECT_FALSE(bool(s.NewDestinationPending));
  EXPECT_EQ(core::routeModel().PageRecords(0, 1).Fields(2).Text, "");
}

TEST_F(NewIdTest, SetupDetailsStoresTheRightRouteNumberInFieldOne) {
  struct Case {
    int32_t justify;
    QString field1, field5;
  };
  const std::vector<Case> cases = {{1, "7", ""}, {2, "7", ""}, {0, "hidden", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.justify);
    useSigns({{112, 8, kExternalLed, c.justify}}, 2);
    NewIdDialog d;
    d.Form_Load();
    d.fieldChanged(0, 1, "hidden");
    d.fieldChanged(0, 3, "Markt");
    d.fieldChanged(0, 5, "7");
    d.SetupDetails();
    const core::PageRecord& rec = core::routeModel().PageRecords(0, 1);
    EXPECT_EQ(rec.Fields(1).Text, c.field1);
    EXPECT_EQ(rec.Fields(3).Text, "Markt");
    EXPECT_EQ(rec.Fields(5).Text, c.field5);
    // The pens of field 5 are set only where box 5 counts.
    EXPECT_EQ(rec.Fields(5).BackPen, c.justify != 0 ? 3 : 0);
    EXPECT_EQ(rec.Fields(1).BackPen, 3);
  }
}

TEST_F(NewIdTest, SetupDetailsWritesPagesUntilTheFirstWithoutText) {
  useSigns({{112, 16}}, 5);
  auto& records = core::routeModel().PageRecords;
  for (int page = 1; page <= 5; ++page) records(0, page).FieldMask = 99;  // untouched marker
  NewIdDialog d;
  d.Form_Load();
  d.pageEntries(0, 1).Text[2] = "Bahnhof";
  d.pageEntries(0, 2).Text[4] = "   ";  // blanks count as text
  d.pageEntries(0, 2).Style = 4;
  d.pageEntries(0, 4).Text[2] = "after the gap";
  d.SetupDetails();
  EXPECT_EQ(records(0, 1).FieldMask, 11);
  EXPECT_EQ(records(0, 2).FieldMask, 10);
  EXPECT_EQ(records(0, 2).Fields(4).Text, "");
  EXPECT_EQ(records(0, 3).FieldMask, 4);  // style 0: one line
  EXPECT_EQ(records(0, 4).FieldMask, 99);
  EXPECT_EQ(records(0, 4).Fields(2).Text, "");
}

TEST_F(NewIdTest, SetupDetailsPensFlagsAndKeptStar) {
  useSigns({{112, 16, kFullColour}, {112, 16, kExternalLed}, {112, 16, kExternalLed}}, 2);
  project::SignConfigs()(0).ColourPanelWidth = 32;
  project::SignConfigs()(1).ColourPanelWidth = 32;
  auto& records = core::routeModel().PageRecords;
  records(1, 1).RnPens(1) = 7;
  records(0, 1).Fields(3).Text = "*";
  NewIdDialog d;
  d.Form_Load();
  for (int i = 0; i < 3; ++i) d.fieldChanged(i, 2, "Bahnhof");
  d.pageEntries(0, 1).Text[3] = "replaced?";
  d.pageEntries(0, 1).Script[3] = 1;
  d.SetupDetails();
  const core::PageRecord& full = records(0, 1);
  EXPECT_EQ(full.RnPens(0), 43775);  // amber
  for (int pen = 1; pen <= 3; ++pen) EXPECT_EQ(full.RnPens(pen), 0);
  EXPECT_EQ(full.MsFlag, -1);            // panel, but full colour
  EXPECT_EQ(records(1, 1).MsFlag, 0);    // panel on another technology
  EXPECT_EQ(records(2, 1).MsFlag, -1);   // no panel
  EXPECT_EQ(records(1, 1).RnPens(1), 7);  // not full colour: pens untouched
  EXPECT_EQ(full.Fields(3).Text, "*");
  EXPECT_EQ(full.Fields(3).FontKind, 1);
  EXPECT_EQ(full.PageLock, 0);
  EXPECT_EQ(full.TextMode, 0);
}

TEST_F(NewIdTest, SetupDetailsBuildsTheMarkupBeforeTheHebrewFonts) {
  useSigns({{112, 16, kFullColour}}, 2);
  auto run = [&](bool hebrew) {
    core::ResetRouteData();
    core::state().HebrewKeyboard = hebrew;
    NewIdDialog d;
    d.Form_Load();
    d.fieldChanged(0, 1, "5");
    d.fieldChanged(0, 2, "Bahnhof");
    d.fieldChanged(0, 4, "Markt");
    d.chkMarvex_Click(0, true);
    d.SetupDetails();
    return core::routeModel().PageRecords(0, 1);
  };
  const core::PageRecord plain = run(false);
  const core::PageRecord hebrew = run(true);
  ASSERT_FALSE(plain.ExtText.isEmpty());
  EXPECT_EQ(plain.MvPage, -1);
  EXPECT_EQ(hebrew.ExtText, plain.ExtText);
  for (int field = 1; field <= 4; ++field) {
    EXPECT_EQ(hebrew.Fields(field).TrueType.Name, "Levenim MT") << field;
    EXPECT_EQ(hebrew.Fields(field).FontKind, 3) << field;
    EXPECT_EQ(plain.Fields(field).FontKind, 0) << field;
  }
}

}  // namespace

// In the operator project mode page 1 of each sign takes its defaults' font
// and spacing once, the rear sign's third field those of its first; a sign
// beyond the defaults takes none.
TEST_F(NewIdTest, TheOperatorsDefaultsGiveEachFieldItsFontOnPageOne) {
  useSigns({{112, 16}, {84, 12}, {28, 16}, {28, 16}}, 4);
  core::state().OskaMode = basic::True;
  auto& defaults = oska::OskaSignDefaults();
  defaults.assign(3, oska::OskaSignDefault{});
  for (size_t sign : {0u, 2u})
    for (size_t f = 1; f <= 4; ++f) {
      defaults[sign].fields[f].font = QStringLiteral("f%1%2").arg(sign).arg(f);
      defaults[sign].fields[f].ics = QString::number(f);
    }
  NewIdDialog d;
  d.Form_Load();
  d.fieldChanged(0, 2, "Gare");
  CodeBoxes boxes{QString(), "42"};
  const bool done = d.cmdDone_Click(boxes);
  core::state().OskaMode = basic::False;
  defaults.clear();
  ASSERT_TRUE(done);
  EXPECT_TRUE(boxes_.empty());
  const auto params = [](int sign, int page, int field) {
    return core::routeModel().PageRecords(sign, page).Fields(field).Params;
  };
  EXPECT_EQ(params(0, 1, 1), QStringLiteral("fnt f01,isp1"));
  EXPECT_EQ(params(0, 1, 4), QStringLiteral("fnt f04,isp4"));
  EXPECT_EQ(params(2, 1, 3), QStringLiteral("fnt f21,isp1"));
  EXPECT_EQ(params(2, 1, 2), QStringLiteral("fnt f22,isp2"));
  // Empty defaults leave the bare items, as the design adds them.
  EXPECT_EQ(params(1, 1, 1), QStringLiteral("fnt,isp"));
  EXPECT_EQ(params(3, 1, 1), QString());
  EXPECT_EQ(params(0, 2, 1), QString());
}

// In the operator mode page 1 of each sign takes the colours its route has
// in RouteColourList, in the route field (field 1 on a wide sign, field 3 on
// one of 42 columns or less); with the partial-service box the route field
// gets the defaults' times and the inset type 5. A route not in the list, or
// the mode off, leaves the records as the entry makes them.
TEST_F(NewIdTest, TheOperatorsRouteColoursGoOntoPageOneOfTheDestinationsRoute) {
  useSigns({{112, 16}, {84, 12}, {28, 16}}, 4);
  auto& s = core::state();
  oska::RouteColourList() = {
      oska::RouteColours{"0012", "1", "1", "1", "1", "", "", 0},
      oska::RouteColours{"0034", "255", "", "7", "2", "9", "x1,1", basic::kTrue},
  };
  auto& defaults = oska::OskaSignDefaults();
  defaults.assign(1, oska::OskaSignDefault{});
  defaults[0].fields[1].tc = QStringLiteral("15");
  struct Case {
    bool mode;
    QString id;
    bool partial;
    bool coloured;
  };
  for (const Case& c : {Case{true, "0000340001", true, true}, Case{true, "0000340001", false, true},
                        Case{true, "0000990001", true, false}, Case{false, "0000340001", true, false}}) {
    SCOPED_TRACE((c.id + (c.mode ? " on" : " off") + (c.partial ? " partial" : "")).toStdString());
    core::ResetRouteData();
    s.OskaMode = c.mode ? basic::True : basic::False;
    NewIdDialog d;
    d.Form_Load();
    s.CurrentId = c.id;
    d.fieldChanged(0, 1, "34");
    d.fieldChanged(0, 2, "Gare");
    d.setPartialService(c.partial);
    d.SetupDetails();
    const core::PageRecord& front = core::routeModel().PageRecords(0, 1);
    const core::PageRecord& rear = core::routeModel().PageRecords(2, 1);
    EXPECT_EQ(front.RnColoursSet, c.coloured ? basic::kTrue : basic::kFalse);
    EXPECT_EQ(rear.RnColoursSet, c.coloured ? basic::kTrue : basic::kFalse);
    EXPECT_EQ(front.Fields(1).Text, c.coloured ? "*" : "34");
    EXPECT_EQ(rear.Fields(3).Text, c.coloured ? "*" : "");
    EXPECT_EQ(front.Fields(1).ImageItem, c.coloured ? "x1,1" : "");
    EXPECT_EQ(rear.Fields(3).ImageItem, c.coloured ? "x1,1" : "");
    EXPECT_EQ(front.Fields(2).Text, "Gare");
    if (c.coloured) {
      EXPECT_EQ((std::vector<int32_t>{front.RnForeColour, front.RnBackColour, front.RnOutlineColour, front.RnOutlineType}),
                (std::vector<int32_t>{255, 0, 7, 2}));
      EXPECT_EQ(front.RnInsetColour, 0) << "the inset colour is not taken";
    }
    const bool timed = c.coloured && c.partial;
    EXPECT_EQ(front.RnInsetType, timed ? 5 : 0);
    // Then the fonts of the defaults, for the signs they name.
    EXPECT_EQ(front.Fields(1).Params, timed ? "tc15,tp30,fnt,isp" : (c.mode ? "fnt,isp" : ""));
    EXPECT_EQ(rear.Fields(3).Params, timed ? "tc20,tp30" : "");
    EXPECT_EQ(core::routeModel().PageRecords(0, 2).RnColoursSet, basic::kFalse);
  }
  // A colour that is no number fails the OK's work.
  oska::RouteColourList().at(1).BC = QStringLiteral("blue");
  s.OskaMode = basic::True;
  NewIdDialog d;
  d.Form_Load();
  s.CurrentId = QStringLiteral("0000340001");
  EXPECT_THROW(d.SetupDetails(), basic::BasicError);
  s.OskaMode = basic::False;
  oska::RouteColourList().clear();
  defaults.clear();
}
