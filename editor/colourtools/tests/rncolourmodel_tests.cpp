/*
 * Checks the dialog for the colours of a route number. open() loads a model from the current page,
 * the role buttons choose which colour the next box click sets, and cmdOK_Click writes the page
 * record, the route colour text and the custom colours in the settings. A full-colour sign uses
 * the page's four pens in place of the separate colour fields. The picker is replaced by a
 * function that passes colours through ct::PickerColour(), and message boxes are answered by the
 * tests. Cancelling asks first if anything has changed.
 */
#include "rncolourmodel.h"

#include "colour_fixture.h"
#include "rncolour.h"
#include "settings.h"

namespace ct = colourtools;
using Model = ct::RnColourModel;

namespace {

constexpr int32_t kWhite = 0xFFFFFF;

class RnColour : public ColourDialogTest {
 protected:
  void SetUp() override {
    ColourDialogTest::SetUp();
    sign(project::colourRN);
    core::PageRecord& p = page();
    p.RnForeColour = kWhite;
    p.RnBackColour = 0;
  }
  Model open() {
    core::state().DialogCancelled = basic::False;
    Model m;
    // Acts as a picker closed with OK: it notes the colour handed in and puts picked_ in its
    // place. It captures the fixture and not the model, so it stays valid when the model is
    // returned from here.
    m.showPicker = [this] {
      ++pickerShown_;
      pickedFrom_ = ct::PickerColour();
      ct::PickerColour() = picked_;
    };
    m.Form_Load();
    return m;
  }
  QString text() const { return core::routeModel().RouteColourTexts(0, 1); }
  QString customColours() const { return core::ReadAppSetting("setup", "customcolours"); }
  int pickerShown_ = 0;
  int32_t pickedFrom_ = -1;
  int32_t picked_ = 0x123456;
};

TEST_F(RnColour, OkWritesTheRouteColourText) {
  Model m = open();
  EXPECT_EQ(m.caption(), QStringLiteral("Route Number Colours"));
  m.cmdOK_Click();
  // FG, BG and SC are box numbers from 0 to 63, while FC, BC, IC and OC hold the full colour as a
  // decimal number. White is box 63 and 16777215.
  EXPECT_EQ(text(), QStringLiteral("FG63,BG0,SC0,ST0,FC16777215,BC0,IC0,IT0,OC0,OT0"));
  EXPECT_EQ(page().RnColoursSet, basic::kTrue);
  EXPECT_EQ(customColours(), QStringLiteral("16777215,16777215,16777215,16777215,16777215,16777215,16777215,"
                                            "16777215,16777215,16777215,16777215,16777215,16777215,16777215,"
                                            "16777215,16777215"));

  page().RnForeColour = 2017380;
  Model n = open();
  EXPECT_EQ(n.standardFrame(), -1);
  EXPECT_EQ(n.customFrame(), -1);  // in neither palette
  n.udType_Change(3);
  n.optRole_Click(Model::StripeRole);
  // A box number is 16 * green + 4 * blue + red, each from 0 to 3 in steps of 85. Box 27 is
  // therefore red 255, green 85, blue 170, or 0xAA55FF, written below as 11163135.
  n.pctColour_Click(16 * 1 + 4 * 2 + 3);  // red 3, green 1, blue 2
  n.optRole_Click(Model::OutlineRole);
  n.pctColour_Click(63);
  n.chkOutline_Click(true);
  n.cmdOK_Click();
  // A colour outside the palette gets the nearest box: 2017380 is red 100, green 200, blue 30,
  // which comes to levels 1, 2 and 0, so 16 * 2 + 4 * 0 + 1 = 33. FC still carries the exact
  // colour.
  EXPECT_EQ(text(), QStringLiteral("FG33,BG0,SC27,ST3,FC2017380,BC0,IC11163135,IT3,OC16777215,OT1"));

  // The route-file loader reads it back as written.
  core::PageRecord& p = page();
  // Cleared so that the values checked next can come only from the text.
  p.RnForeColour = p.RnInsetColour = p.RnInsetType = p.RnOutlineColour = p.RnOutlineType = 0;
  ::RnColour::parseRnColour(0, 1);
  EXPECT_EQ(p.RnForeColour, 2017380);
  EXPECT_EQ(p.RnInsetColour, 11163135);
  EXPECT_EQ(p.RnInsetType, 3);
  EXPECT_EQ(p.RnOutlineColour, kWhite);
  EXPECT_EQ(p.RnOutlineType, 1);

  // The stripe masks are made afresh for the new type.
  basic::BasicArray<int32_t> expected(1, core::kPageColumns);
  ::RnColour::GetStripeData(0, 3, expected);
  // Makes sure that the stripe has some bits set; two masks full of zeros would also be equal.
  bool any = false;
  for (int c = 1; c <= 32; ++c) {
    EXPECT_EQ(p.RnStripe(c), expected(c)) << c;
    any = any || expected(c) != 0;
  }
  EXPECT_TRUE(any);
}

TEST_F(RnColour, AFullColourPageEditsItsFourColours) {
  sign(project::FullColour);
  core::PageRecord& p = page();
  for (int i = 0; i < 4; ++i) p.RnPens(i) = 0x10 * (i + 1);
  // Must come through unchanged, because on this kind of sign the foreground is pen 0 and not this
  // field.
  p.RnForeColour = 77;
  p.RnOutlineType = 2;
  Model m = open();
  EXPECT_TRUE(m.fullColour());
  EXPECT_EQ(m.caption(), QStringLiteral("Palette"));
  EXPECT_EQ(m.dottedRectangle(), 0);
  m.optRole_Click(Model::BackRole);  // colour 4
  EXPECT_EQ(m.dottedRectangle(), 3);
  m.pctColour_Click(3);  // red
  m.cmdOK_Click();
  EXPECT_EQ(p.RnPens(3), 0x0000FF);
  EXPECT_EQ(p.RnPens(0), 0x10);
  EXPECT_EQ(p.RnForeColour, 77);
  // Shows which pen serves which role: FC16 is pen 0, OC32 pen 1, IC48 pen 2, and BC255 is pen 3
  // after the click. SC1 comes from rounding, as 48 is nearer to 85 than to 0.
  EXPECT_EQ(text(), QStringLiteral("FG0,BG3,SC1,ST0,FC16,BC255,IC48,IT0,OC32,OT2"));
}

TEST_F(RnColour, StoredCustomColours) {
  // The list counts only with exactly 16 entries; with 15 or 17 every box checked falls back to
  // white. An empty entry still counts as one and reads as 0.
  const struct {
    const char* stored;
    int32_t box7;
  } cases[] = {
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", kWhite},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17", kWhite},
      {"1,2,3,4,5,6,7,,9,10,11,12,13,14,15,16", 0},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    writeTibroIni(std::string("[setup]\r\ncustomcolours=") + c.stored + "\r\n");
    Model m = open();
    EXPECT_EQ(m.customColour(7), c.box7);
    EXPECT_EQ(m.customColour(0), c.box7 == kWhite ? kWhite : 1);
  }
  // A colour that is standard and custom marks the standard box.
  page().RnForeColour = 3;
  writeTibroIni("[setup]\r\ncustomcolours=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,255\r\n");
  Model m = open();
  // 3 is not one of the levels 0, 85, 170 and 255, so no standard box matches; the list starts at
  // 1, which puts 3 in custom box 2.
  EXPECT_EQ(m.standardFrame(), -1);
  EXPECT_EQ(m.customFrame(), 2);
  m.optRole_Click(Model::BackRole);
  EXPECT_EQ(m.standardFrame(), 0);
  page().RnForeColour = 255;
  Model n = open();
  // 255 is both standard box 3 and the last custom box, and just the standard one may be framed.
  EXPECT_EQ(n.standardFrame(), 3);
  EXPECT_EQ(n.customFrame(), -1);
  EXPECT_EQ(n.standardTip(3), QStringLiteral("Red=255 Green=0 Blue=0 #FF0000"));
  // The tip of a custom box starts with a space, that of a standard box does not.
  EXPECT_EQ(n.customTip(15), QStringLiteral(" Red=255 Green=0 Blue=0 #FF0000"));
}

TEST_F(RnColour, TheCustomBoxesAndThePicker) {
  Model m = open();
  m.cmdSelect_Click();  // before any click: box 0
  EXPECT_EQ(pickerShown_, 1);
  EXPECT_EQ(pickedFrom_, kWhite);
  EXPECT_EQ(m.customColour(0), 0x123456);
  EXPECT_EQ(m.colour(Model::ForeRole), kWhite);  // taken only by a click
  picked_ = 0x654321;
  // A double click arrives after a click, so box 5 is chosen first and the foreground takes its
  // old white. The picker then changes the box, and it needs another click to bring the new colour
  // into the role.
  m.pctCustom_Click(5);
  m.pctCustom_DblClick(5);
  EXPECT_EQ(m.customColour(5), 0x654321);
  EXPECT_EQ(m.customFrame(), 5);
  m.pctCustom_Click(5);
  EXPECT_EQ(m.colour(Model::ForeRole), 0x654321);
  m.cmdOK_Click();
  // 1193046 is 0x123456 in box 0 and 6636321 is 0x654321 in box 5; the boxes between them are
  // still white.
  EXPECT_TRUE(customColours().startsWith(QStringLiteral("1193046,16777215,16777215,16777215,16777215,6636321,")));
}

TEST_F(RnColour, TheLimitedModeOfControllerPages) {
  core::state().InhibitMvEnhancedColours = basic::True;
  page().MvPage = basic::kTrue;
  // Red is not available for the outline in this mode, so loading replaces it with white, box 63.
  page().RnOutlineColour = 0x0000FF;
  const std::string stored = "[setup]\r\ncustomcolours=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\r\n";
  writeTibroIni(stored);
  Model m = open();
  EXPECT_TRUE(m.limitedColours());
  EXPECT_FALSE(m.customEnabled());
  EXPECT_EQ(m.customColour(0), kWhite);
  // The foreground role still offers box 5. The limit applies to the outline: there box 5
  // disappears and box 0 stays.
  EXPECT_TRUE(m.standardVisible(5));
  m.optRole_Click(Model::OutlineRole);
  EXPECT_EQ(m.colour(Model::OutlineRole), kWhite);
  EXPECT_EQ(m.standardFrame(), 63);
  EXPECT_FALSE(m.standardVisible(5));
  EXPECT_TRUE(m.standardVisible(0));
  m.pctColour_Click(5);  // hidden
  EXPECT_EQ(m.colour(Model::OutlineRole), kWhite);
  m.pctColour_Click(0);
  EXPECT_EQ(m.colour(Model::OutlineRole), 0);
  m.optRole_Click(Model::BackRole);
  EXPECT_TRUE(m.standardVisible(5));
  m.cmdSelect_Click();
  EXPECT_EQ(pickerShown_, 0);
  m.cmdOK_Click();
  // The model showed white custom boxes, so saving them would have wiped the user's list. The file
  // is compared whole to show that OK left it alone.
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), stored);  // the stored colours stay

  // On a full-colour sign the rule binds colour 2.
  sign(project::FullColourRN);
  page().MvPage = basic::kTrue;
  // Pen 1 is the outline, so its green must turn white on loading, while the red of pen 3, the
  // background, is kept.
  page().RnPens(1) = 0x00FF00;
  page().RnPens(3) = 0x0000FF;
  Model f = open();
  f.optRole_Click(Model::BackRole);
  EXPECT_TRUE(f.standardVisible(5));
  EXPECT_EQ(f.colour(Model::BackRole), 0x0000FF);
  f.optRole_Click(Model::OutlineRole);
  EXPECT_FALSE(f.standardVisible(5));
  EXPECT_EQ(f.colour(Model::OutlineRole), kWhite);
}

TEST_F(RnColour, CancelAsksOnceAnythingChanged) {
  {
    // With nothing changed, cancelling closes at once and no question appears.
    Model m = open();
    EXPECT_TRUE(m.cmdCancel_Click());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(core::state().DialogCancelled, basic::True);
  }
  using Change = std::function<void(Model&)>;
  const std::pair<const char*, Change> changes[] = {
      {"colour", [](Model& m) { m.pctColour_Click(3); }},
      {"outline", [](Model& m) { m.chkOutline_Click(true); }},
      {"stripe", [](Model& m) { m.udType_Change(2); }},
      {"clear", [](Model& m) { m.cmdClear_Click(); }},
      {"custom", [](Model& m) { m.cmdSelect_Click(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // The answerer refers to this variable, so assigning to it later changes the next reply. It
    // belongs to one round, which is why the answerer is installed anew in each round and again
    // after the loop.
    ui::Result answer = ui::Result::Cancel;
    ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return answer;
    });
    // Drops the boxes of the round before, so that exactly one is expected below.
    boxes_.clear();
    Model m = open();
    change(m);
    EXPECT_FALSE(m.cmdCancel_Click());  // Cancel: stays open
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("The sign has been changed. Do you want to save the changes?"));
    EXPECT_EQ(boxes_[0].buttons, ui::Buttons::YesNoCancel);
    answer = ui::Result::No;
    EXPECT_TRUE(m.cmdCancel_Click());
    EXPECT_EQ(core::state().DialogCancelled, basic::True);
    // Answering No must write nothing. The text would also stay filled if an earlier round had
    // saved.
    EXPECT_TRUE(text().isEmpty());
  }
  ui::Result answer = ui::Result::Yes;
  ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest&) { return answer; });
  Model m = open();
  m.pctColour_Click(3);
  // Yes saves as OK does: the page gets 255 from box 3, and DialogCancelled keeps the False that
  // open() gave it.
  EXPECT_TRUE(m.cmdCancel_Click());
  EXPECT_EQ(core::state().DialogCancelled, basic::False);
  EXPECT_EQ(page().RnForeColour, 255);
}

TEST_F(RnColour, OutlineOnTheRightAndLowerEdgesIsKept) {
  page().RnOutlineType = 2;
  page().RnInsetType = 40;  // above the highest type: shown and kept
  // Type 2 draws half of the outline, segments 0 to 7 of 16, and does not count as a ticked
  // outline. OK without a change must write the 2 back, not 0 or 1.
  Model m = open();
  EXPECT_FALSE(m.chkOutline());
  for (int s = 0; s < 16; ++s) EXPECT_EQ(m.outlineSegmentVisible(s), s <= 7) << s;
  EXPECT_EQ(m.txtType(), QStringLiteral("40"));
  EXPECT_EQ(m.stripe().shape, ct::StripeShape::None);
  m.cmdOK_Click();
  EXPECT_TRUE(text().endsWith(QStringLiteral("IT40,OC0,OT2")));
  EXPECT_EQ(page().RnInsetType, 40);
  Model n = open();
  n.chkOutline_Click(true);
  EXPECT_TRUE(n.outlineSegmentVisible(12));
  // Ticking and unticking gives up the partial outline: the result is 0 and not the earlier 2.
  n.chkOutline_Click(false);
  n.cmdOK_Click();
  EXPECT_EQ(page().RnOutlineType, 0);

  page().RnInsetType = 12;
  // The stripe sample must be right straight after loading, before any change of type: 12 is a
  // band of 24.
  EXPECT_EQ(open().stripe(), (ct::StripeSample{ct::StripeShape::Band, 24}));  // from the start
}

TEST_F(RnColour, AFailedLoadIsReported) {
  // Pages count from 1. The load must turn the failure into one message box and let open() return
  // normally.
  core::state().CurrentPage = 0;  // no such page
  Model m = open();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.contains(QStringLiteral("RnColour/FormLoad : "))) << boxes_[0].text.toStdString();
}

}  // namespace
