#pragma once
// The sign table of the open project: one SignConfig per sign number 0 to
// MaxSigns-1, with its kind (derived from the sign-type word Dots), size,
// field boundaries and fonts.
#include "basic.h"

#include <QString>

#include <cstdint>

namespace project {

enum SignTechnology : int32_t {
  FlipDot = 0,
  InternalLED = 1,
  ExternalLED = 2,
  TFT = 3,
  colourRN = 4,
  FullColour = 5,
  FullColourRN = 6,
};

inline constexpr int32_t kFontsPerList = 20;
inline constexpr int32_t kFontNameLength = 9;

struct FontMetrics {
  basic::BasicArray<int16_t> Widths{0, 256};
  QString Name = QString(kFontNameLength, u' ');  // blank-padded to 9 characters
  int16_t Inter = 0;
  int16_t Space = 0;
  int16_t FWidth = 0;
  int16_t FHeight = 0;
  int16_t FAverage = 0;
};

struct SignConfig {
  int16_t Features = 0;
  basic::Bool16 FeatureBit0;
  basic::Bool16 FeatureBit1;
  int32_t Technology = 0;
  int32_t DotBits = 0;
  int32_t LedKind = 0;
  int16_t Dots = 0;
  int16_t Height = 0;
  int16_t Width = 0;
  basic::BasicArray<int16_t> Masking{0, 3};
  int16_t BitmapBytes = 0;
  int16_t ColumnBytes = 0;
  int16_t X1 = 0;
  int16_t Y1 = 0;
  int16_t Y2 = 0;
  int32_t Justify = 0;
  basic::BasicArray<FontMetrics> StdFonts{1, kFontsPerList};
  basic::BasicArray<FontMetrics> RnFonts{1, kFontsPerList};
  int32_t ColourPanelWidth = 0;
};

struct ProjectState {
  basic::BasicArray<SignConfig> SignConfigs;  // 0..MaxSigns-1
};

ProjectState& projectState();
inline basic::BasicArray<SignConfig>& SignConfigs() { return projectState().SignConfigs; }

// SignConfigs anew for signs 0 to MaxSigns-1, every field 0 and every font
// name blank.
void newSignConfigs();

// The colour-panel width of the code in bits 8-10 of a sign-type word: 1 =
// 32, 2 = 36, 3 = 40, 4 = 28, 5 = 26; 0 for the other codes.
int32_t colourPanelWidthOf(int16_t dots);

// FeatureBit0/1, DotBits, Technology, LedKind and ColourPanelWidth from Dots
// and Features.
void deriveTypeFields(SignConfig& sign);
// ColumnBytes = (Height + 7) \ 8 and BitmapBytes = ColumnBytes * Width in
// 16-bit arithmetic (an overflow throws BasicError(6)).
void deriveSizes(SignConfig& sign);

// Full-colour signs keep four layers a page.
inline bool isFullColour(int32_t technology) {
  return technology == FullColour || technology == FullColourRN;
}

}  // namespace project
