/*
 * Draws a sign page by choosing, for each dot, one small ready-made picture and copying its rows
 * into the target image. panelSetUp first reduces a page record and its sign's configuration to a
 * PanelState; drawPage then repaints the panel pictures from that state and walks the page column
 * by column, so both calls need the same sign and page. The DotPictures set is written to while
 * drawing, because an image page recolours the fore and back pictures just before they are copied.
 */
#include "dotdraw.h"

#include "basic.h"
#include "colourcorrection.h"
#include "rncolour.h"
#include "routemodel.h"
#include "signconfig.h"
#include "state.h"

#include <algorithm>
#include <cstring>

namespace designer {

namespace {

constexpr int kLast = kDotPixels - 1;
constexpr QRgb kGrey = 0xFF808080u;
constexpr QRgb kBlack = 0xFF000000u;

// A Windows colour &H00BBGGRR as a pixel; the top byte is not a colour.
QRgb pixelOf(int32_t colour) {
  // Red sits in the low byte: 0x000080FF gives red 255, green 128, blue 0. qRgb sets the alpha to
  // 255.
  const auto c = static_cast<uint32_t>(colour);
  return qRgb(int(c & 0xFFu), int((c >> 8) & 0xFFu), int((c >> 16) & 0xFFu));
}

QImage solidDot(QRgb colour) {
  QImage dot(kDotPixels, kDotPixels, QImage::Format_RGB32);
  dot.fill(colour);
  return dot;
}

// A box with both corners included.
void fillBox(QImage& dot, int x1, int y1, int x2, int y2, QRgb colour) {
  for (int y = y1; y <= y2; ++y) {
    auto* line = reinterpret_cast<QRgb*>(dot.scanLine(y));
    for (int x = x1; x <= x2; ++x) line[x] = colour;
  }
}

// Every pixel but the four corners.
void fillInsideCorners(QImage& dot, QRgb colour) {
  // Two crossing bars, 4 x 2 and 2 x 4, share the middle 2 x 2 pixels and so cover 8 + 8 - 4 = 12
  // of the 16. The corners keep whatever they held before.
  fillBox(dot, 0, 1, kLast, kLast - 1, colour);
  fillBox(dot, 1, 0, kLast - 1, kLast, colour);
}

void setCorners(QImage& dot, QRgb colour) {
  for (int y : {0, kLast})
    for (int x : {0, kLast}) dot.setPixel(x, y, colour);
}

QImage litDotWithGreyCorners(QRgb colour) {
  QImage dot = solidDot(colour);
  setCorners(dot, kGrey);
  return dot;
}

// A zero bit is held by no word. drawPage relies on this for rows past the end of a column word,
// which fall through to the unlit or back dot.
bool holds(uint32_t word, uint32_t bit) { return (word & bit) != 0; }

}  // namespace

// litDot and drawPage pick these pictures by index, so the order is fixed. The panel dots start as
// copies of the orange lit dot, whose grey corners supply the pixels repaintPanel does not fill.
DotPictures::DotPictures() {
  pctDot[0] = solidDot(kBlack);
  pctDot[0].setPixel(0, 0, kGrey);
  pctDot[1] = litDotWithGreyCorners(qRgb(255, 255, 0));
  pctDot[2] = solidDot(qRgb(0, 255, 0));
  setCorners(pctDot[2], qRgb(0, 128, 0));
  pctDot[2].setPixel(2, 1, qRgb(255, 255, 0));
  pctDot[2].setPixel(1, 2, qRgb(255, 255, 0));
  pctDot[2].setPixel(1, 1, qRgb(213, 255, 85));
  pctDot[2].setPixel(2, 2, qRgb(213, 255, 85));
  pctDot[3] = litDotWithGreyCorners(qRgb(255, 128, 0));
  pctForeDot = pctDot[3].copy();
  pctBackDot = pctDot[3].copy();
  pctStripeDot = pctDot[3].copy();
  pctContourDot = pctDot[3].copy();
}

void DotPictures::repaintPanel(const PanelState& panel) {
  fillInsideCorners(pctForeDot, pixelOf(panel.ForeColour));

  // Grey goes down first because the fills below skip pixels: four corners for a coloured back,
  // one for a black back.
  pctBackDot.fill(kGrey);
  if (panel.BackColour != 0) {
    fillInsideCorners(pctBackDot, pixelOf(panel.BackColour));
  } else {
    // A black back looks like the unlit dot: only the top-left pixel grey.
    fillBox(pctBackDot, 0, 1, kLast, kLast, kBlack);
    fillBox(pctBackDot, 1, 0, kLast, kLast, kBlack);
  }

  // The stripe dot keeps its top-left and bottom-left pixels.
  const QRgb stripe = pixelOf(panel.StripeColour);
  // The first box adds only the left column of rows 1 and 2 to what the second covers, 2 + 12 = 14
  // pixels.
  fillBox(pctStripeDot, 0, 1, kLast - 1, kLast - 1, stripe);
  fillBox(pctStripeDot, 1, 0, kLast, kLast, stripe);

  fillInsideCorners(pctContourDot, pixelOf(panel.ContourColour));
}

const QImage& DotPictures::litDot(int32_t technology) const {
  if (technology == project::FlipDot) return pctDot[1];
  if (technology == project::InternalLED) return pctDot[2];
  return pctDot[3];
}

PanelState panelSetUp(int16_t sign, int16_t page) {
  const project::SignConfig& config = project::SignConfigs()(sign);
  const core::PageRecord& record = core::routeModel().PageRecords(sign, page);
  PanelState panel;
  // Both lookups come before this return, so a sign or page outside the model throws even when
  // there is no panel.
  if (config.ColourPanelWidth == 0) return panel;

  panel.ImagePage = record.ExtText.contains(QLatin1String("\\img"), Qt::CaseInsensitive) ||
                    !record.ImageRef.isEmpty();
  switch (config.Technology) {
    case project::colourRN:
    case project::FullColourRN: panel.PanelColumns = config.ColourPanelWidth; break;
    // Here the whole sign counts as panel. The default leaves no columns, so no dot is in the
    // panel even if PanelActive ends up true.
    case project::FullColour: panel.PanelColumns = config.Width; break;
    default: panel.PanelColumns = 0;
  }

  if (project::isFullColour(config.Technology)) {
    // The pens stand in the order in which drawPage tests layers 0 to 3: fore, contour, stripe,
    // back.
    panel.ForeColour = record.RnPens(0);
    panel.ContourColour = record.RnPens(1);
    panel.StripeColour = record.RnPens(2);
    panel.BackColour = record.RnPens(3);
  } else {
    panel.ForeColour = record.RnForeColour;
    panel.ContourColour = record.RnOutlineColour;
    panel.StripeColour = record.RnInsetColour;
    panel.BackColour = record.RnBackColour;
  }
  // This has to follow the branch above, which would overwrite the white, and precede PanelActive,
  // which counts the contour colour.
  if (core::state().InhibitMvEnhancedColours && record.MvPage != 0 && record.RnOutlineColour != 0)
    panel.ContourColour = 0x00FFFFFF;

  panel.InsetType = basic::toInt16(record.RnInsetType);
  panel.OutlineType = record.RnOutlineType;
  panel.PanelActive = panel.ForeColour != 0 || panel.ContourColour != 0 ||
                      panel.StripeColour != 0 || panel.BackColour != 0 || panel.InsetType != 0 ||
                      panel.OutlineType != 0 || panel.ImagePage;
  return panel;
}

namespace {

// The target's pixels, taken once: a scan line asked of a QImage one dot at
// a time would check for a shared copy every time.
struct Pixels {
  // bits() detaches the target once, here. The pointer is good only until the image is reassigned
  // or detached again, so drawPage builds this after the format conversion.
  explicit Pixels(QImage& target)
      : bits(target.bits()),
        bytesPerLine(size_t(target.bytesPerLine())),
        width(target.width()),
        height(target.height()) {}
  uchar* bits;
  size_t bytesPerLine;
  int width;
  int height;
};

// Copies a dot picture to (u, v) of the target, clipped to the target.
void copyDot(const Pixels& target, const QImage& dot, int u, int v) {
  // Only the right and bottom edges are clipped, so u and v must not be negative. In a target 10
  // pixels wide, u = 8 leaves 2 columns and u = 12 gives -2, which copies nothing.
  const int columns = std::min(kDotPixels, target.width - u);
  const int rows = std::min(kDotPixels, target.height - v);
  if (columns <= 0 || rows <= 0) return;
  for (int y = 0; y < rows; ++y)
    std::memcpy(target.bits + size_t(v + y) * target.bytesPerLine + size_t(u) * sizeof(QRgb),
                dot.constScanLine(y), size_t(columns) * sizeof(QRgb));
}

// The drawing colour of an image dot: the sign colour the colour
// correction table gives for the map's colour, else the map's colour itself.
int32_t imageColour(int32_t mapColour) {
  int32_t colour = mapColour;
  content::lookupMappedColour(mapColour, colour);
  return content::RGB2BGR(colour);
}

}  // namespace

void drawPage(QImage& target, DotPictures& pictures, int16_t sign, int16_t page,
              const PanelState& panel) {
  const project::SignConfig& config = project::SignConfigs()(sign);
  const core::RouteModel& model = core::routeModel();
  const core::PageRecord& record = model.PageRecords(sign, page);
  const int32_t technology = config.Technology;
  const int32_t width = config.Width;
  const int32_t height = config.Height;

  basic::BasicArray<int32_t> contour(1, core::kPageColumns);
  if (panel.PanelActive) {
    pictures.repaintPanel(panel);
    // A contour in the back colour would not stand out, and full-colour signs take theirs from
    // layer 1 instead.
    if (panel.ContourColour != panel.BackColour && panel.OutlineType > 0 &&
        !project::isFullColour(technology)) {
      const int32_t first = config.Justify == 0 ? 1 : width - config.ColourPanelWidth + 1;
      const RnColour::FieldRect region{basic::toInt16(first), 1,
                                       basic::toInt16(config.ColourPanelWidth), config.Height};
      RnColour::CreateContour(region, config, model.PageBitmaps, contour, sign, page,
                              basic::toInt16(panel.OutlineType), 0);
    }
  }

  if (target.format() != QImage::Format_RGB32)
    target = target.convertToFormat(QImage::Format_RGB32);
  const Pixels pixels(target);
  const QImage& lit = pictures.litDot(technology);
  const bool fullColour = project::isFullColour(technology);
  const int32_t panelStart = width - panel.PanelColumns;  // last column before a right panel

  for (int32_t c = 1; c <= width; ++c) {
    const int u = kDotPixels * (c - 1);
    const uint32_t fore = model.PageBitmaps(c, sign, page, 0);
    std::array<uint32_t, core::kLayers> layers{fore, 0, 0, 0};
    if (fullColour)
      for (int32_t layer = 1; layer < core::kLayers; ++layer)
        layers[size_t(layer)] = model.PageBitmaps(c, sign, page, layer);
    const uint32_t contourWord = uint32_t(contour(c));
    const bool inPanel =
        panel.PanelActive && (config.Justify == 0 ? c <= panel.PanelColumns : c > panelStart);
    // q counts from the panel's first column, as the stripe pattern and colour map do. With 96
    // columns and a right panel of 24, c = 73 gives q = 1. Outside the panel it can be zero or
    // less and is not used.
    const int32_t q = config.Justify == 0 ? c : c - panelStart;
    const uint32_t stripeWord = inPanel ? uint32_t(record.RnStripe(q)) : 0;

    for (int32_t r = 1; r <= height; ++r) {
      const int v = kDotPixels * (r - 1);
      // Rows beyond the 32 bits of a column word hold no dots.
      const uint32_t b = r <= core::kPageRows ? uint32_t(1) << (r - 1) : 0;

      const QImage* choice = &pictures.pctDot[0];
      if (inPanel) {
        // The colour map holds 38 rows and 42 columns: a dot beyond them
        // is drawn as on a page without an image.
        if (panel.ImagePage && r <= core::kColourMapRows && q <= core::kColourMapColumns) {
          const QRgb colour = pixelOf(imageColour(model.RnColourMap(sign, page, r, q)));
          // Row 0 and column 0 are left alone, which keeps a line between image dots. Fore and
          // back get the same colour, so the image shows whether or not the dot's fore bit is set.
          fillBox(pictures.pctForeDot, 1, 1, kLast, kLast, colour);
          fillBox(pictures.pctBackDot, 1, 1, kLast, kLast, colour);
        }
        choice = &pictures.pctBackDot;
      }

      if (!fullColour) {
        // The first match wins. The contour may fall outside the panel columns, while stripeWord
        // is already zero there.
        if (holds(fore, b))
          choice = inPanel ? &pictures.pctForeDot : &lit;
        else if (holds(contourWord, b))
          choice = &pictures.pctContourDot;
        else if (holds(stripeWord, b))
          choice = &pictures.pctStripeDot;
      } else if (holds(layers[0], b)) {
        choice = inPanel ? &pictures.pctForeDot : &lit;
      } else if (holds(layers[1], b)) {
        choice = inPanel ? &pictures.pctContourDot : &lit;
      } else if (holds(layers[2], b)) {
        choice = inPanel ? &pictures.pctStripeDot : &lit;
      } else if (holds(layers[3], b)) {
        // Outside the panel, a FullColourRN dot held by the fourth layer alone stays unlit.
        if (inPanel)
          choice = &pictures.pctBackDot;
        else if (technology != project::FullColourRN)
          choice = &lit;
      }
      copyDot(pixels, *choice, u, v);
    }
  }
}

}  // namespace designer
