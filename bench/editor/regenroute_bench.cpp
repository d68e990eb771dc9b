// Rendering one destination again as the designer's Save and New do
// (regenerateRoute, render only): 16 signs of the generated project's four
// kinds, each with 16 text pages made by the content generation from the
// front sign's lines, drawn in automatic fonts of the shipped font database.
// The target is 50 ms a destination.
#include "benchmain.h"
#include "benchproject.h"
#include "contentgen.h"
#include "regenroute.h"
#include "routecodes.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signload.h"
#include "signpages.h"
#include "signstore.h"
#include "signtext.h"
#include "state.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int16_t kSigns = 16;
constexpr int16_t kPages = 16;
const QString kCode = QStringLiteral("0000120001");

int& failures = benchmain::failures();

// The project, its 16 signs and the destination's pages; the number of
// pages that hold no text (0 when every sign has its 16 text pages).
int setUp() {
  core::EditorState& s = core::state();
  QTemporaryDir& dir = benchproject::folder();
  s.SettingsFolder = dir.path();
  s.DataFolder = dir.path() + QStringLiteral("/project/");
  std::filesystem::create_directories(basic::toPath(s.DataFolder));
  s.TempFolder = dir.path() + QLatin1Char('/');
  s.ProjectDbName = QStringLiteral("bench.mdb");
  s.FontFile = QStringLiteral(TIBRO_FONT_DATABASE);
  s.MaxSigns = kSigns;
  s.LastSignIndex = kSigns - 1;
  s.MaxPages = kPages;
  if (!project::MakeNewDB()) std::abort();
  project::newSignConfigs();
  for (int16_t n = 0; n < kSigns; ++n) tools::configureSign(n, benchproject::kSignSpecs[n % benchproject::kSigns]);
  project::SaveSigns();
  project::SaveSignsCor();
  if (!project::loadSigns()) std::abort();
  core::setIdType(0);
  core::ResetRouteData();
  benchproject::typeFrontPages(kPages);
  if (!tools::makeSignContents(kCode)) std::abort();
  int blank = 0;
  for (int16_t n = 0; n < kSigns; ++n)
    for (int16_t p = 1; p <= kPages; ++p)
      if (!content::ContentHasText(core::routeModel().PageRecords(n, p))) ++blank;
  return blank;
}

// Pages with dots in layer 0.
int drawnPages() {
  int drawn = 0;
  for (int16_t n = 0; n < kSigns; ++n)
    for (int16_t p = 1; p <= kPages; ++p)
      for (int32_t c = 1; c <= core::kPageColumns; ++c)
        if (core::routeModel().PageBitmaps(c, n, p, 0) != 0) {
          ++drawn;
          break;
        }
  return drawn;
}

bool logged() { return QFile::exists(core::state().DataFolder + QStringLiteral("REGENLOG.DAT")); }

void BM_RegenerateRouteRenderOnly(benchmark::State& state) {
  const int blank = setUp();
  SIGNTEXT::dropFontCache();
  for (auto _ : state) designer::regenerateRoute(kCode, true);
  const int drawn = drawnPages();
  state.counters["pages_drawn"] = drawn;
  if (blank != 0)
    state.SkipWithError("a sign has fewer than 16 text pages");
  else if (drawn != kSigns * kPages)
    state.SkipWithError("a text page has no dots");
  else if (logged() || failures != 0)
    state.SkipWithError("a page was not laid out, or a failure was reported");
}
BENCHMARK(BM_RegenerateRouteRenderOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchmain::run(argc, argv, {"regenroute_bench", {}, {}});
}
