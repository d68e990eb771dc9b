// The picture reader over arbitrary files: whatever the file holds, a
// refused picture leaves the page as it was, and a picture taken changes
// only the place its depth goes to (layer 0, or the colour map).
#include "bitmap.h"
#include "msgbox.h"
#include "routemodel.h"
#include "state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string folder;

void setUp() {
  char templ[] = "/tmp/bitmap-fuzz-XXXXXX";
  if (mkdtemp(templ) == nullptr) std::abort();
  folder = templ;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  core::EditorState& s = core::state();
  s.SettingsFolder = QString::fromStdString(folder);
  s.MaxSigns = 1;
  s.MaxPages = 1;
  s.CurrentSign = 0;
  s.CurrentPage = 1;
  core::ResetRouteData();
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::Result::Ok; });
}

void fill() {
  core::RouteModel& m = core::routeModel();
  for (int32_t layer = 0; layer < core::kLayers; ++layer)
    for (int32_t c = 1; c <= core::kPageColumns; ++c) m.PageBitmaps(c, 0, 1, layer) = 0x5A5A0000u + uint32_t(c);
  for (int32_t r = 1; r <= core::kColourMapRows; ++r)
    for (int32_t c = 1; c <= core::kColourMapColumns; ++c) m.RnColourMap(0, 1, r, c) = -r * c;
}

// Layers 1 to 3, layer 0 and the colour map: whether each is as fill() left it.
struct Kept {
  bool upperLayers = true, layer0 = true, colourMap = true;
};

Kept kept() {
  const core::RouteModel& m = core::routeModel();
  Kept k;
  for (int32_t layer = 0; layer < core::kLayers; ++layer)
    for (int32_t c = 1; c <= core::kPageColumns; ++c)
      if (m.PageBitmaps(c, 0, 1, layer) != 0x5A5A0000u + uint32_t(c)) (layer == 0 ? k.layer0 : k.upperLayers) = false;
  for (int32_t r = 1; r <= core::kColourMapRows; ++r)
    for (int32_t c = 1; c <= core::kColourMapColumns; ++c)
      if (m.RnColourMap(0, 1, r, c) != -r * c) k.colourMap = false;
  return k;
}

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (setUp(), true);
  (void)ready;
  const std::string path = folder + "/FUZZ.BMP";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  fill();
  const bool taken = BITMAP::BitmaptoImage(QString::fromStdString(path));
  const Kept k = kept();
  if (!k.upperLayers) fail("layers 1 to 3 changed");
  if (!taken && !(k.layer0 && k.colourMap)) fail("a refused picture changed the page");
  if (taken) {
    const bool oneBit = size > 28 && data[28] == 1;
    if (oneBit ? !k.colourMap : !k.layer0) fail("a picture changed what its depth does not go to");
  }
  return 0;
}
