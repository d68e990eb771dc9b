// The route-file reader over arbitrary bytes: whatever the file holds, the
// reader ends with a result and leaves no fault behind.
#include "msgbox.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "state.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string folder;

void setUp() {
  char templ[] = "/tmp/routefile-fuzz-XXXXXX";
  const char* made = mkdtemp(templ);
  if (made == nullptr) std::abort();
  folder = made;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  core::EditorState& s = core::state();
  s.MaxSigns = 4;
  s.MaxPages = 8;
  s.IdMode = 0;
  s.DataFolder = QString::fromStdString(folder) + '/';
  s.SettingsFolder = QString::fromStdString(folder);
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest&) { return ui::Result::Ok; });
  project::newSignConfigs();
  // One sign of each kind the reader treats apart.
  const int16_t dots[] = {32, 4, 20, 24 + 1280};
  const int16_t widths[] = {40, 96, 16, 60};
  for (int j = 0; j < 4; ++j) {
    project::SignConfig& c = project::SignConfigs()(j);
    c.Width = widths[j];
    c.Height = j == 1 ? 38 : 16;
    c.Dots = dots[j];
    project::deriveTypeFields(c);
  }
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
  content::loadRouteSignData(0, QStringLiteral("FUZZFUZZ12"), int16_t(size % 4));
  return 0;
}
