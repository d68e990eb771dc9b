/*
 * Paints the hexagon and grey pictures from tables of cells, then reads colours back from the
 * painted pixels, so the pointer picks exactly what is drawn. A pointer move leaves the pixel's
 * channels in PickRed, PickGreen and PickBlue, and a click turns those three into the new colour.
 * Slider moves and Pantone clicks set the new colour without a pointer move. Form_Load has to run
 * first, since it fills the Pantone table and copies PickerColour into both samples.
 */
#include "customcolourmodel.h"

#include "colourfunctions.h"
#include "state.h"

#include <QStringList>

#include <cmath>

namespace colourtools {

namespace {

// Skips the "#" and reads RRGGBB, while the result keeps red in the low byte: "#003366" becomes
// &H00663300.
int32_t fromHash(const QString& text) {
  const uint32_t rgb = text.mid(1).toUInt(nullptr, 16);
  return windowsColour(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QRgb qrgb(int32_t colour) {
  const RedGreenBlue c = windowsChannels(colour);
  return qRgb(c.red, c.green, c.blue);
}

// A hexagon with pointed top and bottom: full width `half` to either side
// for |dy| <= `flat`, narrowing to the tips at |dy| = `tip`.
bool inHexagon(double dx, double dy, double half, double flat, double tip) {
  // The shape is symmetric both ways, so one quadrant is enough for the test.
  dx = std::fabs(dx);
  dy = std::fabs(dy);
  if (dy > tip) return false;
  if (dy <= flat) return dx <= half;
  // Reached with flat < dy <= tip, so the divisor is above zero. For kCell at dy = 7.5 the half
  // width is 8.75 * 1.5 / 3 = 4.375.
  return dx <= half * (tip - dy) / (tip - flat);
}

struct Shape {
  double half, flat, tip;
};
// Half of 8.75 is half the 17.5 pitch within a row, so neighbours touch. Flat plus tip is 15, the
// distance between the hexagon's rows, so each row's tips fit between those of the next.
constexpr Shape kCell = {8.75, 6, 9};
constexpr Shape kLargeCell = {17.5, 13, 19};

// `shapes` runs parallel to `cells` and must be at least as long. Nothing is blended at the edges:
// a pixel holds either a cell's exact colour or the background, which pictureMouseMove relies on.
QImage paint(int width, int height, const std::vector<PictureCell>& cells, const std::vector<Shape>& shapes) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qrgb(kPictureBackground));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Tests the pixel's middle, not its corner. Where shapes overlap the nearest centre wins,
      // and on a tie the earlier cell does.
      const double px = x + 0.5, py = y + 0.5;
      // The nearest cell whose shape holds the pixel.
      double best = 1e9;
      int found = -1;
      for (size_t i = 0; i < cells.size(); ++i) {
        const double dx = px - cells[i].x, dy = py - cells[i].y;
        const Shape& s = shapes[i];
        if (!inHexagon(dx, dy, s.half, s.flat, s.tip)) continue;
        const double d = dx * dx + dy * dy;
        if (d < best) best = d, found = int(i);
      }
      if (found >= 0) image.setPixel(x, y, qrgb(cells[size_t(found)].colour));
    }
  return image;
}

const char* const kHexRows[] = {
    "#003366 #336699 #3366CC #003399 #000099 #0000CC #000066",
    "#006666 #006699 #0099CC #0066CC #0033CC #0000FF #3333FF #333399",
    "#008080 #009999 #33CCCC #00CCFF #0099FF #0066FF #3366FF #3333CC #666699",
    "#339966 #00CC99 #00FFCC #00FFFF #33CCFF #3399FF #6699FF #6666FF #6600FF #6600CC",
    "#339933 #00CC66 #00FF99 #66FFCC #66FFFF #66CCFF #99CCFF #9999FF #9966FF #9933FF #9900FF",
    "#006600 #00CC00 #00FF00 #66FF99 #99FFCC #CCFFFF #CCECFF #CCCCFF #CC99FF #CC66FF #CC00FF #9900CC",
    "#003300 #008000 #33CC33 #66FF66 #99FF99 #CCFFCC #FFFFFF #FFCCFF #FF99FF #FF66FF #FF00FF #CC00CC #660066",
    "#336600 #009900 #66FF33 #99FF66 #CCFF99 #FFFFCC #FFCCCC #FF99CC #FF66CC #FF33CC #CC0099 #800080",
    "#333300 #669900 #99FF33 #CCFF66 #FFFF99 #FFCC99 #FF9999 #FF6699 #FF3399 #CC3399 #990099",
    "#666633 #99CC00 #CCFF33 #FFFF66 #FFCC66 #FF9966 #FF7C80 #FF0066 #D60093 #993366",
    "#808000 #CCCC00 #FFFF00 #FFCC00 #FF9933 #FF6600 #FF5050 #CC0066 #660033",
    "#996633 #CC9900 #FF9900 #CC6600 #FF3300 #FF0000 #CC0000 #990033",
    "#663300 #996600 #CC3300 #993300 #990000 #800000 #A50021",
};

}  // namespace

const std::vector<PictureCell>& hexagonCells() {
  static const std::vector<PictureCell> cells = [] {
    std::vector<PictureCell> out;
    for (int r = 0; r < 13; ++r) {
      const QStringList colours = QString::fromLatin1(kHexRows[r]).split(u' ');
      // Kept as a double so that a row with an even count is centred on a half step. Row 0 has 7
      // cells and starts at 115 - 17.5 * 3 = 62.5; row 1 has 8 and starts at 115 - 17.5 * 3.5 =
      // 53.75, which staggers the two by half a cell.
      const double n = double(colours.size());
      for (int k = 0; k < colours.size(); ++k)
        out.push_back({115.0 + 17.5 * (k - (n - 1) / 2), 10.5 + 15.0 * r, fromHash(colours[k])});
    }
    return out;
  }();
  return cells;
}

const std::vector<PictureCell>& greyCells() {
  static const std::vector<PictureCell> cells = [] {
    std::vector<PictureCell> out;
    // White must stay first and black last, because greyPicture gives the large shape to the first
    // and last cells.
    out.push_back({20, 20.5, 0xFFFFFF});
    const QStringList upper =
        QStringLiteral("#F8F8F8 #DDDDDD #B2B2B2 #808080 #5F5F5F #333333 #1C1C1C #080808").split(u' ');
    const QStringList lower = QStringLiteral("#EAEAEA #C0C0C0 #969696 #777777 #4D4D4D #292929 #111111").split(u' ');
    for (int k = 0; k < upper.size(); ++k) out.push_back({55 + 17.5 * k, 15.5, fromHash(upper[k])});
    for (int k = 0; k < lower.size(); ++k) out.push_back({64 + 17.5 * k, 30.5, fromHash(lower[k])});
    out.push_back({212, 20.5, 0x000000});
    return out;
  }();
  return cells;
}

const QImage& hexagonPicture() {
  static const QImage image = paint(231, 201, hexagonCells(), std::vector<Shape>(hexagonCells().size(), kCell));
  return image;
}

const QImage& greyPicture() {
  static const QImage image = [] {
    std::vector<Shape> shapes(greyCells().size(), kCell);
    shapes.front() = shapes.back() = kLargeCell;
    return paint(231, 41, greyCells(), shapes);
  }();
  return image;
}

void CustomColourModel::Form_Load() {
  pantone_ = loadPantoneTable(basic::toPath(core::state().SettingsFolder), pantoneMessage_);
  newColour_ = oldColour_ = PickerColour();
  tab_ = kHexagonTab;
  PickRed = PickGreen = PickBlue = 0;
  sliders_ = {};
  hexTip_.clear();
  greyTip_.clear();
}

// Row 0 is the header and gives an empty text; row 1 is entry 0 of the table.
QString CustomColourModel::gridName(int row) const {
  if (row < 1 || row > int(pantone_.size())) return QString();
  return QStringLiteral("Pantone ") + pantone_[size_t(row - 1)].Name;
}

void CustomColourModel::setTab(int tab) {
  tab_ = tab;
  if (tab != kSlidersTab) return;
  // The sliders start from the current new colour, whichever tab chose it. Without this the first
  // slider moved would be combined with old values of the other two.
  const RedGreenBlue c = windowsChannels(newColour_);
  PickRed = c.red;
  PickGreen = c.green;
  PickBlue = c.blue;
  sliders_ = {c.red, c.green, c.blue};
}

void CustomColourModel::pictureMouseMove(Picture picture, int x, int y) {
  const QImage& image = picture == Picture::Hex ? hexagonPicture() : greyPicture();
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  const QRgb p = image.pixel(x, y);
  const int32_t colour = windowsColour(qRed(p), qGreen(p), qBlue(p));
  const RedGreenBlue c = windowsChannels(colour);
  QString& tip = picture == Picture::Hex ? hexTip_ : greyTip_;
  // The background is recognised by its colour alone, so no cell in the tables may use RGB(236,
  // 233, 216).
  if (colour == kPictureBackground) {
    PickRed = PickGreen = PickBlue = 0;
    tip.clear();
    return;
  }
  PickRed = c.red;
  PickGreen = c.green;
  PickBlue = c.blue;
  tip = componentText(colour);
}

// The click brings no position: it takes the channels left by the last pointer move, so the moves
// have to be delivered before it.
void CustomColourModel::pictureClick(Picture) { newColour_ = windowsColour(PickRed, PickGreen, PickBlue); }

void CustomColourModel::sliderMoved(int slider, int value) {
  if (slider < 0 || slider > 2) return;
  // A value beyond the range is held at its end, so 300 is stored as 255. The new colour is then
  // rebuilt from all three sliders.
  sliders_[size_t(slider)] = std::clamp(value, 0, 255);
  PickRed = int16_t(sliders_[0]);
  PickGreen = int16_t(sliders_[1]);
  PickBlue = int16_t(sliders_[2]);
  newColour_ = windowsColour(PickRed, PickGreen, PickBlue);
}

void CustomColourModel::pantoneClick(int row) {
  if (row < 1 || row > int(pantone_.size())) return;
  // The Pick channels and sliders are not touched here; setTab brings them up to date when the
  // sliders tab is opened.
  newColour_ = pantone_[size_t(row - 1)].Colour;
}

QString CustomColourModel::sampleTip(bool newSample) const {
  return componentText(newSample ? newColour_ : oldColour_);
}

void CustomColourModel::cmdOK_Click() { PickerColour() = newColour_; }

}  // namespace colourtools
