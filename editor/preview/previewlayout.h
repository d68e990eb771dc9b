#pragma once
// Where the preview window puts its pictures, counters, frames and scroll
// bars, worked out from the signs' sizes and the screen alone (twips, as
// the window's controls are laid out), and the page time the settings give.
#include <QString>

#include <cstdint>
#include <vector>

namespace preview {

// The window holds 16 pictures: signs above 15 are left out.
inline constexpr int kMaxShownSigns = 16;

// Design geometry (twips).
inline constexpr int kDriverLeft = 2760;
inline constexpr int kDriverWidth = 4215;
inline constexpr int kControlsWidth = 2655;
inline constexpr int kControlsHeight = 1575;
inline constexpr int kLabelHeight = 240;
inline constexpr int kLabelWidth = 850;
inline constexpr int kVScrollWidth = 300;
inline constexpr int kHScrollHeight = 270;

struct SignSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

struct LayoutInput {
  std::vector<SignSize> signs;  // signs 0 .. MaxSigns - 1
  int screenWidth = 0;          // twips
  int screenHeight = 0;
  int twipsPerPixelX = 15;      // 1440 / logical DPI
  int twipsPerPixelY = 15;
  int frameWidth = 0;           // window less client area, twips
  int frameHeight = 0;
};

struct PictureLayout {
  bool visible = false;
  int left = 0, top = 0, width = 0, height = 0;  // twips
  bool labelVisible = false;
  int labelLeft = 0, labelTop = 0;
};

struct ScrollLayout {
  bool visible = false;
  int minimum = 0, maximum = 0, value = 0, smallChange = 0;
  int left = 0, top = 0, length = 0;
};

struct PreviewLayout {
  int16_t LastSign = 1;
  std::vector<PictureLayout> pictures;  // one per shown sign number
  int framesTop = 0;                    // fraDriver and frControls
  int driverLeft = kDriverLeft;
  int windowWidth = 0, windowHeight = 0;
  int contentHeight = 0;  // what the window would need to show everything
  ScrollLayout vscroll, hscroll;
};

// The highest sign number shown: the last sign from 1 up whose Width is
// above 1, at least 1 (0 in a project of one sign).
int16_t lastShownSign(const std::vector<SignSize>& signs);

PreviewLayout layoutPreview(const LayoutInput& in);

// The page time of the "pagespeed" setting (tenths of a second; -1 when
// absent), held within 100 .. 10000 ms.
int pageIntervalOf(int32_t pageSpeed);
// The slider's value and its label for a page time: "<1" and 0 below a second.
struct SliderSetting {
  int value = 0;
  QString text;
};
SliderSetting sliderFor(int pageInterval);

}  // namespace preview
