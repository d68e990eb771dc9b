/*
 * Checks the dialog that picks the pens of one text field on a page with four colours. The field
 * number goes in through designer::FieldColourField(), Form_Load copies the stored pens and types
 * into the model, the clicks change that copy, and cmdExit_Click writes it to the page. Field 1
 * also governs the page's stripe and outline types, while fields 2 to 4 leave those alone. Much of
 * the checking is therefore about what must stay as it was.
 */
#include "fieldcolourmodel.h"

#include "colour_fixture.h"
#include "designerhooks.h"

namespace ct = colourtools;
using Model = ct::FieldColourModel;

namespace {

class FieldColour : public ColourDialogTest {
 protected:
  void SetUp() override {
    ColourDialogTest::SetUp();
    sign(project::FullColour);
    core::PageRecord& p = page();
    // Gives the pens 0x11, 0x22, 0x33 and 0x44, so that a colour read back tells which pen it came
    // from.
    for (int i = 0; i < 4; ++i) p.RnPens(i) = 0x000011 * (i + 1);
    for (int f = 1; f <= 4; ++f) {
      core::TextField& t = p.Fields(f);
      t.ForePen = 1;
      t.BackPen = 3;
      t.OutlinePen = 2;
      t.StripePen = 0;
      t.Outline = 1;
    }
    p.MsFlag = 0;
    // Not 0, so that a test can tell a kept stripe type from a cleared one.
    p.RnInsetType = 7;
    p.RnOutlineType = 0;
  }
  // The field number must be set before Form_Load reads it. Clearing DialogCancelled means that a
  // True found afterwards was set by the dialog.
  Model open(int16_t field) {
    designer::FieldColourField() = field;
    core::state().DialogCancelled = basic::False;
    Model m;
    m.Form_Load();
    return m;
  }
};

TEST_F(FieldColour, FieldsTwoToFourColourTheirFieldOnly) {
  for (int16_t field = 2; field <= 4; ++field) {
    SCOPED_TRACE(field);
    Model m = open(field);
    EXPECT_EQ(m.caption(), QStringLiteral("Field %1 Colours").arg(field));
    EXPECT_FALSE(m.stripeEnabled());
    EXPECT_EQ(m.stripeType(), 0);
    EXPECT_EQ(m.selected(Model::Fore), 1);
    EXPECT_EQ(m.selected(Model::Outline), 2);
    EXPECT_EQ(m.penColour(2), 0x000033);
    m.optClick(Model::Fore, 2);
    m.optClick(Model::Back, 0);
    m.optClick(Model::Stripe, 3);  // disabled
    m.cmdExit_Click();
    const core::TextField& t = page().Fields(field);
    EXPECT_EQ(t.ForePen, 2);
    EXPECT_EQ(t.BackPen, 0);
    EXPECT_EQ(t.StripePen, 0);
    // The model showed stripe type 0 for this field, but the page keeps its 7. The outline type
    // likewise stays 0 although the field has an outline; leaving field 1 would write 1.
    EXPECT_EQ(page().RnInsetType, 7);
    EXPECT_EQ(page().RnOutlineType, 0);
    EXPECT_EQ(page().Fields(1).ForePen, 1);
  }
}

TEST_F(FieldColour, AFullColourPageWithoutTextHasNoStripe) {
  // With this flag set even field 1 has no stripe, and unlike fields 2 to 4 it writes that back:
  // the stored 7 becomes 0.
  page().MsFlag = basic::kTrue;
  Model m = open(1);
  EXPECT_FALSE(m.stripeEnabled());
  EXPECT_EQ(m.txtType(), QStringLiteral("0"));
  m.cmdExit_Click();
  EXPECT_EQ(page().RnInsetType, 0);
  EXPECT_EQ(page().RnOutlineType, 1);
}

TEST_F(FieldColour, TheOutlineSwitch) {
  Model m = open(1);
  EXPECT_TRUE(m.outlineVisible());
  // Choosing no outline by a click also changes the stored pen, here from 2 to 3. Merely loading a
  // field without an outline does not, as the second part shows.
  m.optClick(Model::Outline, Model::kNone);
  EXPECT_FALSE(m.outlineVisible());
  m.cmdExit_Click();
  EXPECT_EQ(page().Fields(1).Outline, 0);
  EXPECT_EQ(page().Fields(1).OutlinePen, 3);
  EXPECT_EQ(page().RnOutlineType, 0);

  // Opened without an outline, OK at once keeps the stored pen.
  page().Fields(2).OutlinePen = 1;
  page().Fields(2).Outline = 0;
  Model n = open(2);
  EXPECT_EQ(n.selected(Model::Outline), Model::kNone);
  n.cmdExit_Click();
  EXPECT_EQ(page().Fields(2).OutlinePen, 1);

  // A stored outline of 2 comes back as 1.
  page().Fields(1).Outline = 2;
  Model o = open(1);
  o.cmdExit_Click();
  EXPECT_EQ(page().Fields(1).Outline, 1);
  EXPECT_EQ(page().RnOutlineType, 1);
}

TEST_F(FieldColour, StoredValuesNoControlHoldsAreKept) {
  // The pens run from 0 to 3, so 7 matches no button and the sample falls back to 0. Leaving
  // without a click must not put that fallback in place of the stored 7.
  page().Fields(1).ForePen = 7;
  page().RnInsetType = 40;
  Model m = open(1);
  EXPECT_EQ(m.selected(Model::Fore), -1);  // no button
  EXPECT_EQ(m.sampleFore(), 0);
  EXPECT_EQ(m.udMaximum(), 15);
  EXPECT_EQ(m.txtType(), QStringLiteral("40"));  // shown as it is
  EXPECT_EQ(m.stripe().shape, ct::StripeShape::None);
  m.cmdExit_Click();
  EXPECT_EQ(page().Fields(1).ForePen, 7);
  EXPECT_EQ(page().RnInsetType, 40);
}

TEST_F(FieldColour, TheHighestStripeTypeComesFromTheSettings) {
  // 0, 300 and text that is no number all give the default of 15; 40 is accepted. The first entry
  // fixes the element type for the bare braces after it.
  for (const auto& [value, max] : {std::pair{"0", 15}, {"300", 15}, {"abc", 15}, {"40", 40}}) {
    writeTibroIni(std::string("[setup]\r\nmaxstripetypes=") + value + "\r\n");
    EXPECT_EQ(open(1).udMaximum(), max) << value;
  }
}

TEST_F(FieldColour, TheSampleShowsEachStripeTypeAndThePens) {
  Model m = open(1);
  EXPECT_EQ(m.sampleBack(), 0x000044);
  EXPECT_EQ(m.sampleFore(), 0x000022);
  EXPECT_EQ(m.sampleOutline(), 0x000033);
  EXPECT_EQ(m.stripe(), (ct::StripeSample{ct::StripeShape::Falling, 12}));  // the loaded type 7
  // Mostly the ends of each run of types: 1 and 4 rise with 6 and 24, 6 and 9 fall with the same
  // sizes, 11 and 15 are bands of 12 and 60. Type 16, one above the default highest type, has no
  // shape.
  const struct {
    int32_t type;
    ct::StripeSample sample;
  } cases[] = {
      {0, {}},
      {1, {ct::StripeShape::Rising, 6}},   {4, {ct::StripeShape::Rising, 24}},
      {5, {ct::StripeShape::CornerRight, 55}},
      {6, {ct::StripeShape::Falling, 6}},  {9, {ct::StripeShape::Falling, 24}},
      {10, {ct::StripeShape::CornerLeft, 55}},
      {11, {ct::StripeShape::Band, 12}},   {15, {ct::StripeShape::Band, 60}},
      {16, {}},
  };
  for (const auto& c : cases) {
    m.udType_Change(c.type);
    EXPECT_EQ(m.stripe(), c.sample) << c.type;
    EXPECT_EQ(m.txtType(), QString::number(c.type));
  }
  m.optClick(Model::Back, 0);
  // For field 1 the stripe buttons work: pen 2 gives 0x33, where the same kind of click on fields
  // 2 to 4 is ignored.
  m.optClick(Model::Stripe, 2);
  EXPECT_EQ(m.sampleBack(), 0x000011);
  EXPECT_EQ(m.sampleStripe(), 0x000033);
}

TEST_F(FieldColour, CancelAndTheCloseBoxWriteNothing) {
  Model m = open(1);
  m.optClick(Model::Fore, 0);
  m.udType_Change(3);
  // The changed pen and stripe type exist in the model alone at this point, so the page still
  // holds 1 and 7 afterwards.
  m.cmdCancel_Click();
  EXPECT_EQ(core::state().DialogCancelled, basic::True);
  EXPECT_EQ(page().Fields(1).ForePen, 1);
  EXPECT_EQ(page().RnInsetType, 7);
}

}  // namespace
