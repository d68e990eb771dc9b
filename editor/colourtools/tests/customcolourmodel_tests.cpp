/*
 * Calls the handlers of the colour picker's model directly and reads back its colours, tips, grid
 * and sliders. The caller's colour travels through ct::PickerColour(), which is shared by all
 * models: it is set first, Form_Load takes the old and new colours from it, and OK hands the new
 * colour back. Pointer moves, Pantone rows and sliders all feed the one newColour(). One test
 * leaves the model aside and compares the two drawn pictures with their cell lists pixel by pixel.
 */
#include "customcolourmodel.h"

#include "colour_fixture.h"
#include "colourfunctions.h"

namespace ct = colourtools;
using Picture = ct::CustomColourModel::Picture;

namespace {

class CustomColourPicker : public ColourDialogTest {
 protected:
  void SetUp() override {
    ColourDialogTest::SetUp();
    // Has to come before Form_Load, which reads it. Colours here keep red in the low byte:
    // 0x00336699 is red 0x99, green 0x66 and blue 0x33, which a tip shows as #996633.
    ct::PickerColour() = 0x00336699;
    model_.Form_Load();
  }
  ct::CustomColourModel model_;
};

// Turns "#RRGGBB" into a QRgb. The first character is skipped without a look, so the text must not
// be empty; "#FF7C80" parses as 0xFF7C80 and splits into 255, 124 and 128.
QRgb rgb(const char* hash) {
  const uint32_t v = QString::fromLatin1(hash + 1).toUInt(nullptr, 16);
  return qRgb(int(v >> 16), int((v >> 8) & 0xFF), int(v & 0xFF));
}

TEST_F(CustomColourPicker, OkGivesTheNewColourAndCancelLeavesPickerColour) {
  EXPECT_EQ(model_.newColour(), 0x00336699);
  EXPECT_EQ(model_.oldColour(), 0x00336699);
  model_.cmdOK_Click();
  EXPECT_EQ(ct::PickerColour(), 0x00336699);  // unchanged colour back

  // One move builds the colour from all three sliders. They still stand at 0 because the slider
  // tab has not been opened, so the green 102 and blue 51 of the opening colour drop out.
  model_.sliderMoved(0, 200);
  EXPECT_EQ(model_.newColour(), ct::windowsColour(200, 0, 0));
  EXPECT_EQ(model_.oldColour(), 0x00336699);
  // Cancel is no call into the model: PickerColour stays as the caller set it.
  EXPECT_EQ(ct::PickerColour(), 0x00336699);
}

TEST_F(CustomColourPicker, ThePointerReadsTheCellsAndTheBackground) {
  // Over a cell of #FF7C80 (row 10, the seventh cell).
  model_.pictureMouseMove(Picture::Hex, 133, 145);
  EXPECT_EQ(model_.pictureTip(Picture::Hex), QStringLiteral("Red=255 Green=124 Blue=128 #FF7C80"));
  // A click carries no position; it takes the colour that the last pointer move read, so the move
  // has to come first.
  model_.pictureClick(Picture::Hex);
  EXPECT_EQ(model_.newColour(), ct::windowsColour(255, 124, 128));

  // The background reads black and clears that picture's tip only.
  model_.pictureMouseMove(Picture::GreyHex, 55, 20);
  EXPECT_FALSE(model_.pictureTip(Picture::GreyHex).isEmpty());
  // This point lies between the cells. Its pixel is the background colour, yet the pointer reads
  // it as 0 and not as that colour.
  model_.pictureMouseMove(Picture::GreyHex, 115, 1);
  EXPECT_TRUE(model_.pictureTip(Picture::GreyHex).isEmpty());
  EXPECT_EQ(model_.pictureTip(Picture::Hex), QStringLiteral("Red=255 Green=124 Blue=128 #FF7C80"));
  model_.pictureClick(Picture::GreyHex);
  EXPECT_EQ(model_.newColour(), 0);
  model_.pictureMouseMove(Picture::Hex, 0, 0);
  EXPECT_TRUE(model_.pictureTip(Picture::Hex).isEmpty());
  EXPECT_EQ(model_.PickRed + model_.PickGreen + model_.PickBlue, 0);

  // Outside a picture nothing is read: the last colour stays.
  model_.pictureMouseMove(Picture::Hex, 115, 100);  // the white centre
  // The pictures are 231 by 201 and 231 by 41 pixels, so x = 231 here and y = 41 below are the
  // first positions outside. Neither move may disturb the white read before them.
  model_.pictureMouseMove(Picture::Hex, 231, 100);
  model_.pictureMouseMove(Picture::GreyHex, 10, 41);
  model_.pictureClick(Picture::Hex);
  EXPECT_EQ(model_.newColour(), 0xFFFFFF);
}

TEST_F(CustomColourPicker, EveryCellCentreHoldsItsColour) {
  const QImage& hex = ct::hexagonPicture();
  const QImage& grey = ct::greyPicture();
  // A wrong size ends the test here, because the pixel reads below rely on these bounds.
  ASSERT_EQ(hex.size(), QSize(231, 201));
  ASSERT_EQ(grey.size(), QSize(231, 41));
  // Row ends, the middle row and a few inner cells, from the layout.
  const struct {
    double x, y;
    const char* colour;
  } cells[] = {
      {62.5, 10.5, "#003366"},  {167.5, 10.5, "#000066"}, {10, 100.5, "#003300"},  {115, 100.5, "#FFFFFF"},
      {220, 100.5, "#660066"},  {133, 145.5, "#FF7C80"},  {62.5, 190.5, "#663300"}, {167.5, 190.5, "#A50021"},
      {27.5, 85.5, "#006600"},  {211.25, 115.5, "#800080"}, {115, 40.5, "#0099FF"},
  };
  // The cast cuts the half pixels off: the centre 62.5, 10.5 is read at pixel 62, 10.
  for (const auto& c : cells) EXPECT_EQ(hex.pixel(int(c.x), int(c.y)), rgb(c.colour)) << c.x << "," << c.y;
  const struct {
    double x, y;
    const char* colour;
  } greys[] = {{20, 20.5, "#FFFFFF"}, {212, 20.5, "#000000"}, {55, 15.5, "#F8F8F8"},  {177.5, 15.5, "#080808"},
               {64, 30.5, "#EAEAEA"}, {169, 30.5, "#111111"}, {116.5, 30.5, "#777777"}};
  for (const auto& c : greys) EXPECT_EQ(grey.pixel(int(c.x), int(c.y)), rgb(c.colour)) << c.x << "," << c.y;

  // All 127 and 17 cells: each centre in its colour, the corners background.
  ASSERT_EQ(ct::hexagonCells().size(), 127u);
  ASSERT_EQ(ct::greyCells().size(), 17u);
  // The pairs hold pointers, so neither the cell lists nor the images are copied for the loop.
  for (const auto& [cells, image] : {std::pair{&ct::hexagonCells(), &hex}, std::pair{&ct::greyCells(), &grey}})
    for (const ct::PictureCell& c : *cells) {
      // Cell colours have red in the low byte and QRgb has it above green and blue, so the
      // channels are split and put together again before the comparison.
      const ct::RedGreenBlue w = ct::windowsChannels(c.colour);
      EXPECT_EQ(image->pixel(int(c.x), int(c.y)), qRgb(w.red, w.green, w.blue)) << c.x << "," << c.y;
    }
  // qRgb sets full alpha, so the comparison also requires the background to be opaque.
  const QRgb background = qRgb(236, 233, 216);
  for (const QPoint p : {QPoint(0, 0), QPoint(230, 0), QPoint(0, 200), QPoint(230, 200)})
    EXPECT_EQ(hex.pixel(p), background);
  EXPECT_EQ(grey.pixel(0, 0), background);
  EXPECT_EQ(grey.pixel(115, 1), background);
}

TEST_F(CustomColourPicker, APantoneEntryThenTheSliders) {
  // Row 0 is not an entry: 20 built-in entries make 21 rows, and row n shows entry n counted from
  // 1.
  EXPECT_EQ(model_.gridRows(), 21);
  EXPECT_EQ(model_.gridName(1), QStringLiteral("Pantone 100"));
  model_.pantoneClick(3);  // 116 2X
  EXPECT_EQ(model_.newColour(), 0x000CB5F7);
  // Opening this tab loads the sliders from the current colour, 0x000CB5F7: red 0xF7 = 247, green
  // 0xB5 = 181, blue 0x0C = 12. Without this step the move below would combine blue 100 with a red
  // and green of 0.
  model_.setTab(ct::CustomColourModel::kSlidersTab);
  EXPECT_EQ(model_.sliderValue(0), 247);
  EXPECT_EQ(model_.sliderLabel(1), QStringLiteral("181"));
  EXPECT_EQ(model_.sliderValue(2), 12);
  EXPECT_EQ(model_.newColour(), 0x000CB5F7);  // setting the sliders is no move
  model_.sliderMoved(2, 100);
  EXPECT_EQ(model_.newColour(), ct::windowsColour(247, 181, 100));
  EXPECT_EQ(model_.sampleTip(true), QStringLiteral("Red=247 Green=181 Blue=100 #F7B564"));
  EXPECT_EQ(model_.sampleTip(false), QStringLiteral("Red=153 Green=102 Blue=51 #996633"));
}

TEST_F(CustomColourPicker, ASecondShowingStartsAfresh) {
  model_.setTab(ct::CustomColourModel::kPantoneTab);
  model_.pantoneClick(1);
  // The first model has a Pantone colour chosen but not confirmed. The second must take its
  // colours from this value and start on its own first tab, with nothing left over from the first.
  ct::PickerColour() = 0x00FF0000;
  ct::CustomColourModel again;
  again.Form_Load();
  EXPECT_EQ(again.tab(), ct::CustomColourModel::kHexagonTab);
  EXPECT_EQ(again.newColour(), 0x00FF0000);
  EXPECT_EQ(again.oldColour(), 0x00FF0000);
  EXPECT_EQ(again.sliderValue(0), 0);
}

TEST_F(CustomColourPicker, TheFullListOfNamesFromPantoneDat) {
  // The model of the fixture was loaded before this file existed, so the test needs another one,
  // loaded after the copy.
  std::filesystem::copy_file(PANTONE_FIXTURE, settingsPath() / "Pantone.dat");
  ct::CustomColourModel m;
  m.Form_Load();
  EXPECT_TRUE(m.pantoneMessage().isEmpty());
  EXPECT_EQ(m.gridRows(), 941);
  EXPECT_EQ(m.gridName(940), QStringLiteral("Pantone 814 2X"));
  EXPECT_EQ(m.gridName(18), QStringLiteral("Pantone 116 2X"));

  // The second line repeats the name 100, which refuses the whole file. Loading the same model
  // again must also shrink its grid from 941 rows to the built-in 21.
  writeFile(settingsPath() / "Pantone.dat", "100,#FF0000\r\n100,#00FF00\r\n");
  m.Form_Load();
  EXPECT_EQ(m.gridRows(), 21);
  EXPECT_TRUE(m.pantoneMessage().contains(QStringLiteral("line 2 "))) << m.pantoneMessage().toStdString();
}

}  // namespace
