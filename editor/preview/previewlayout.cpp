/*
 * Sizes a picture for each sign wider than one column at 4 pixels a dot plus 2, stacks the
 * pictures from the top, then fits the window and its scroll bars to the screen. The stack's
 * height decides the vertical bar, and the pictures are centred last because a small screen can
 * still narrow the window. Nothing is kept between calls.
 */
#include "previewlayout.h"

#include <algorithm>

namespace preview {

namespace {

int shownCount(const std::vector<SignSize>& signs) {
  return std::min(int(signs.size()), kMaxShownSigns);
}

}  // namespace

// An empty list gives min(1, -1) = -1, so the loops up to LastSign do not run.
int16_t lastShownSign(const std::vector<SignSize>& signs) {
  for (int s = shownCount(signs) - 1; s >= 1; --s)
    if (signs[size_t(s)].Width > 1) return int16_t(s);
  // Sign 1 only when there is one: a project of one sign would otherwise
  // fail every tick at the sign it does not have.
  return int16_t(std::min(1, shownCount(signs) - 1));
}

PreviewLayout layoutPreview(const LayoutInput& in) {
  PreviewLayout out;
  const int count = shownCount(in.signs);
  out.LastSign = lastShownSign(in.signs);
  out.pictures.resize(size_t(count));

  int widest = 0;
  bool anyVisible = false;
  for (int s = 0; s < count; ++s) {
    const SignSize& size = in.signs[size_t(s)];
    PictureLayout& p = out.pictures[size_t(s)];
    if (size.Width <= 1) continue;
    p.visible = anyVisible = true;
    p.width = (size.Width * 4 + 2) * in.twipsPerPixelX;
    p.height = (size.Height * 4 + 2) * in.twipsPerPixelY;
    widest = std::max(widest, p.width);
  }

  // Stacked from the top, each counter beside the middle of its picture.
  int top = 0;
  if (anyVisible) {
    top = 100;
    for (int s = 0; s <= out.LastSign && s < count; ++s) {
      if (in.signs[size_t(s)].Width == 1) continue;
      PictureLayout& p = out.pictures[size_t(s)];
      p.top = top;
      p.labelTop = p.top + (p.height - kLabelHeight) / 2;
      top += 100 + p.height;
    }
  }
  out.framesTop = top;

  // The driver box ends at 2760 + 4215 = 6975. Up to that picture width the window is 8875 wide;
  // for a widest picture of 8000 it is 9900 and the box moves to 2842 + 400 = 3242.
  if (out.driverLeft + kDriverWidth >= widest) {
    out.windowWidth = out.driverLeft + kDriverWidth + 1900;
  } else {
    out.windowWidth = widest + 1900;
    out.driverLeft = (out.windowWidth - kDriverWidth) / 2 + 400;
  }
  out.windowWidth = std::max(out.windowWidth, 4500);

  const int needed = top + kControlsHeight + 100 + 400;
  out.contentHeight = needed;
  if (in.screenHeight - 600 > needed) {
    out.windowHeight = needed;
  } else {
    out.windowHeight = in.screenHeight - 600;
    ScrollLayout& v = out.vscroll;
    v.visible = true;
    // At the maximum the last control is level with the client area's bottom: needed 10000 in a
    // client height of 8000 gives 2000.
    v.maximum = needed - (out.windowHeight - in.frameHeight);
    v.smallChange = 10 * in.twipsPerPixelY;
  }

  if (in.screenWidth - 600 <= widest) {
    out.windowWidth = in.screenWidth - 600;
    ScrollLayout& h = out.hscroll;
    h.visible = true;
    const int clientWidth = out.windowWidth - in.frameWidth;
    h.minimum = -clientWidth / 8;
    h.maximum = clientWidth / 8;
    // The range is symmetric, so the bar starts at 0, its middle.
    h.value = (h.minimum + h.maximum) / 2;
    h.smallChange = 10 * in.twipsPerPixelX;
  }

  const int clientWidth = out.windowWidth - in.frameWidth;
  const int clientHeight = out.windowHeight - in.frameHeight;
  out.vscroll.left = clientWidth - kVScrollWidth;
  out.vscroll.length = clientHeight;
  out.hscroll.top = clientHeight - kHScrollHeight;
  out.hscroll.length = clientWidth - (out.vscroll.visible ? kVScrollWidth : 0);

  for (int s = 0; s <= out.LastSign && s < count; ++s) {
    if (in.signs[size_t(s)].Width == 1) continue;
    PictureLayout& p = out.pictures[size_t(s)];
    p.left = (out.windowWidth - 100 - p.width) / 2 + 400;
    p.labelVisible = true;
    p.labelLeft = p.left - 900;
  }
  return out;
}

int pageIntervalOf(int32_t pageSpeed) {
  // Widened before multiplying so that a large setting cannot overflow: 25 gives 2500, 200 is held
  // at 10000, and -1 becomes 100.
  return int(std::clamp<int64_t>(int64_t(pageSpeed) * 100, 100, 10000));
}

SliderSetting sliderFor(int pageInterval) {
  if (pageInterval < 1000) return {0, QStringLiteral("<1")};
  return {pageInterval / 1000, QString::number(pageInterval / 1000)};
}

}  // namespace preview
