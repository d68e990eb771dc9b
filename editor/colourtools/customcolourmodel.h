#pragma once
// The custom colour picker without its window: the two hexagon pictures,
// the colour under the pointer, the sliders, the Pantone grid and the two
// samples. It starts from PickerColour and gives the new colour back there
// on OK only.
#include "pantone.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace colourtools {

// The pictures' background outside their cells, RGB(236, 233, 216).
inline constexpr int32_t kPictureBackground = 0x00D8E9EC;

// The colour hexagon (231 x 201) and the grey strip (231 x 41), drawn once.
const QImage& hexagonPicture();
const QImage& greyPicture();

struct PictureCell {
  double x = 0, y = 0;  // centre, pixels from the left and top edge
  int32_t colour = 0;   // &H00BBGGRR
};
// Every cell of a picture with its centre, row by row from the left.
const std::vector<PictureCell>& hexagonCells();
const std::vector<PictureCell>& greyCells();

class CustomColourModel {
 public:
  enum class Picture { Hex, GreyHex };
  enum Tab { kHexagonTab = 0, kSlidersTab = 1, kPantoneTab = 2 };

  // The load: the Pantone table (a refused "Pantone.dat" leaves its
  // message), both samples in PickerColour, the hexagon tab current.
  void Form_Load();
  QString pantoneMessage() const { return pantoneMessage_; }
  const PantoneTable& pantone() const { return pantone_; }
  // Grid rows: the header and one per entry.
  int gridRows() const { return int(pantone_.size()) + 1; }
  QString gridName(int row) const;

  int tab() const { return tab_; }
  void setTab(int tab);

  int32_t newColour() const { return newColour_; }
  int32_t oldColour() const { return oldColour_; }
  int16_t PickRed = 0, PickGreen = 0, PickBlue = 0;

  // A pointer move over a picture at (x, y) of its own pixels; outside the
  // picture nothing is read.
  void pictureMouseMove(Picture picture, int x, int y);
  void pictureClick(Picture picture);
  QString pictureTip(Picture picture) const { return picture == Picture::Hex ? hexTip_ : greyTip_; }

  void sliderMoved(int slider, int value);
  int sliderValue(int slider) const { return sliders_[size_t(slider)]; }
  QString sliderLabel(int slider) const { return QString::number(sliders_[size_t(slider)]); }

  // A click in the grid whose selection ends at `row` (1 = the first entry).
  void pantoneClick(int row);

  // The tool tip of a sample box (new or old colour).
  QString sampleTip(bool newSample) const;

  // OK: PickerColour takes the new colour. Any other close leaves it.
  void cmdOK_Click();

 private:
  PantoneTable pantone_;
  QString pantoneMessage_;
  int tab_ = kHexagonTab;
  int32_t newColour_ = 0;
  int32_t oldColour_ = 0;
  QString hexTip_, greyTip_;
  std::array<int, 3> sliders_{};
};

}  // namespace colourtools
