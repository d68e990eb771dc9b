#include "routefile_roundtrip.h"

#include "basic.h"
#include "routecodes.h"
#include "routefile.h"
#include "signconfig.h"
#include "state.h"

#include <fstream>
#include <iterator>

namespace routetest {

namespace {

std::string routeFileBytes(const QString& code) {
  std::ifstream in(basic::namedFile(core::routeFileName(code)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::string saveReadSaveFault(const QString& code) {
  if (content::loadRouteFile(-1, code) != -1) return {};
  if (!content::saveRouteFile(code)) return "the first save failed";
  const std::string first = routeFileBytes(code);
  if (content::loadRouteFile(-1, code) != -1) return "the first save does not read back whole:\n" + first;
  if (!content::saveRouteFile(code)) return "the second save failed";
  const std::string second = routeFileBytes(code);
  if (second != first) return "the second save differs from the first:\n" + first + "---\n" + second;
  return {};
}

void configureFuzzSigns() {
  struct Sign {
    int16_t width, height, dots, x1;
    int32_t justify;
  };
  // The signs with a route paste are 8 rows high, so that no route-number
  // width makes the paste offset too large to write.
  const Sign signs[] = {
      {40, 8, 32, 8, 0},          // ExternalLED
      {96, 38, 4, 0, 0},          // InternalLED
      {16, 8, 20, 4, 0},          // FullColour
      {60, 8, 24 + 1280, 26, 0},  // FullColourRN, a 26-dot panel
      {50, 7, 8 + 256, 32, 1},    // colourRN, a 32-dot panel at the right
  };
  core::state().MaxSigns = int16_t(std::size(signs));
  core::state().RnPasteEnabled = true;
  project::newSignConfigs();
  for (int j = 0; j < int(std::size(signs)); ++j) {
    project::SignConfig& c = project::SignConfigs()(j);
    c.Width = signs[j].width;
    c.Height = signs[j].height;
    c.Dots = signs[j].dots;
    c.X1 = signs[j].x1;
    c.Justify = signs[j].justify;
    project::deriveTypeFields(c);
    project::deriveSizes(c);
  }
}

}  // namespace routetest
