// The route-file reader over arbitrary bytes: whatever the file holds, the
// reader ends with a result and leaves no fault behind; and whatever it
// takes whole survives a save, a read of that save and a second save with
// the bytes of the first.
#include "fuzz_folder.h"
#include "msgbox.h"
#include "routefile.h"
#include "routefile_roundtrip.h"
#include "routemodel.h"
#include "state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string folder;

void setUp() {
  folder = fuzztest::makeFuzzFolder("routefile-fuzz");
  core::EditorState& s = core::state();
  s.MaxPages = 8;
  s.IdMode = 0;
  s.DataFolder = QString::fromStdString(folder) + '/';
  s.SettingsFolder = QString::fromStdString(folder);
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::Result::Ok; });
  routetest::configureFuzzSigns();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (setUp(), true);
  (void)ready;
  {
    std::ofstream out(folder + "/FUZZFUZZ.12r", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  const int16_t result = content::loadRouteFile(-1, QStringLiteral("FUZZFUZZ12"));
  if (result != 0 && result != -1) std::abort();
  content::loadRouteSignData(0, QStringLiteral("FUZZFUZZ12"), int16_t(size % core::state().MaxSigns));
  const std::string fault = routetest::saveReadSaveFault(QStringLiteral("FUZZFUZZ12"));
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
