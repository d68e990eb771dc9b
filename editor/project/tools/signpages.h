#pragma once
// Signs and pages of a generated project, made as the editor makes them:
// the demo writer (mkdemo) and the editor's benchmarks share them, so what
// is measured is what ships.
#include "signtext.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tools {

struct SignSpec {
  int16_t width = 0;
  int16_t height = 0;
  int16_t dots = 0;      // the sign-type word
  int16_t features = 0;
  std::vector<QString> fonts;    // StdFonts, tallest first
  std::vector<QString> rnFonts;  // RnFonts, tallest first
};

// Sign slot `n` of the sign table with the size, type and fonts of `spec`
// and the field layout a sign gets when its size is chosen: the route
// number at the left, X1 columns wide (the colour panel; the whole sign
// under 42 columns; else the larger of a quarter and 28), two lines split
// at Y1 (the whole height under 11 rows, else half of it).
void configureSign(int16_t n, const SignSpec& spec);

// The pages of every sign of the route model made again from the
// destination lines of the source sign (RegenSourceSign), as the
// regeneration makes them; false when the source sign gives no line.
bool makeSignContents(const QString& code);

struct PageFault {
  int16_t sign = 0;
  int16_t page = 0;
  SIGNTEXT::DropResult result = SIGNTEXT::DropResult::Done;
};

// Every page of every sign of the route model drawn by the renderer; the
// pages that did not come out as their layout asks.
std::vector<PageFault> renderAllPages();

// "page 2 of sign 1: no font fits" and the like, for messages.
QString describe(const PageFault& fault);

}  // namespace tools
