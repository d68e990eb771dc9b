/*
 * Holds the single sign table and unpacks a sign's type word and size into the derived fields, so
 * Dots, Features, Height and Width have to be set before the derive functions run.
 */
#include "signconfig.h"

#include "state.h"

namespace project {

ProjectState& projectState() {
  static ProjectState s;
  return s;
}

void newSignConfigs() { SignConfigs().redim(0, core::state().MaxSigns - 1); }

int32_t colourPanelWidthOf(int16_t dots) {
  switch ((dots >> 8) & 7) {
    case 1: return 32;
    case 2: return 36;
    case 3: return 40;
    case 4: return 28;
    case 5: return 26;
    default: return 0;
  }
}

void deriveTypeFields(SignConfig& sign) {
  sign.FeatureBit0 = (sign.Features & 1) != 0;
  sign.FeatureBit1 = (sign.Features & 2) != 0;
  sign.DotBits = sign.Dots & 3;
  sign.Technology = (sign.Dots >> 2) & 7;
  sign.LedKind = (sign.Dots >> 5) & 7;
  sign.ColourPanelWidth = colourPanelWidthOf(sign.Dots);
  // The order matters: Dots 0x120 has technology 0, LED kind 1 and panel code 1, so it becomes
  // ExternalLED here and colourRN on the next line.
  if (sign.Technology == FlipDot && sign.LedKind == 1) sign.Technology = ExternalLED;
  if (sign.Technology == ExternalLED && sign.ColourPanelWidth != 0) sign.Technology = colourRN;
}

void deriveSizes(SignConfig& sign) {
  // Rounds up to whole bytes: height 19 gives 3, and 112 columns then take 336.
  sign.ColumnBytes = basic::toInt16((int32_t(sign.Height) + 7) / 8);
  sign.BitmapBytes = basic::toInt16(int32_t(sign.ColumnBytes) * sign.Width);
}

}  // namespace project
