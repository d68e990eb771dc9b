#pragma once
// The dot drawing of a sign page: every dot of the page a cell of 4 x 4
// pixels, copied from one of eight ready-made dot pictures, with the
// route-number colour panel of colour signs (its fore, back, stripe and
// contour colours, its stripe pattern and its image colours) worked out
// first. The designer's redraw and the sign preview both draw through this.
#include <QImage>

#include <array>
#include <cstdint>

namespace designer {

inline constexpr int kDotPixels = 4;  // a dot is kDotPixels x kDotPixels pixels

// The route-number colour panel of one page, as the drawing (and the
// emulator's panel properties) use it. Colours are &H00BBGGRR.
struct PanelState {
  int32_t PanelColumns = 0;  // 0: the page has no panel columns
  bool ImagePage = false;
  int32_t ForeColour = 0;
  int32_t ContourColour = 0;
  int32_t StripeColour = 0;
  int32_t BackColour = 0;
  int16_t InsetType = 0;
  int32_t OutlineType = 0;
  bool PanelActive = false;
};

// The panel of page `page` of sign `sign` of the route model. A sign without
// a colour panel gives an inactive panel of no columns. Throws
// basic::BasicError for a sign or page outside the model (9) and for an
// inset type beyond 16 bits (6).
PanelState panelSetUp(int16_t sign, int16_t page);

// The eight dot pictures, each 4 x 4 pixels. The four panel dots keep their
// last colours from one page to the next (an image page repaints part of
// them dot by dot), so one set belongs with the picture it draws into.
struct DotPictures {
  DotPictures();

  // 0 unlit, 1 lit flip dot, 2 lit internal LED, 3 lit dot of the others.
  std::array<QImage, 4> pctDot;
  QImage pctForeDot;
  QImage pctBackDot;
  QImage pctStripeDot;
  QImage pctContourDot;

  // The four panel dots in the panel's colours.
  void repaintPanel(const PanelState& panel);
  // The lit dot of a technology.
  const QImage& litDot(int32_t technology) const;
};

// Draws page `page` of sign `sign` into `target`, column 1 at the left
// edge and row 1 at the top, through the panel worked out by panelSetUp for
// the same page; pixels beyond the target are dropped, and pixels beyond
// the sign's dots are left alone. The target becomes Format_RGB32 when it is
// in any other format. Throws basic::BasicError (9) for a sign or page
// outside the model. On an image page a panel dot beyond the colour map's
// 38 rows or 42 columns is drawn as on a page without an image.
void drawPage(QImage& target, DotPictures& pictures, int16_t sign, int16_t page,
              const PanelState& panel);

}  // namespace designer
