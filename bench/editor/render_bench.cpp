// Regenerating a generated project as the editor's regeneration does: for
// each of 2,000 destinations the route file is read, the content generation
// makes the pages of four signs from the front sign's destination lines,
// the renderer draws all 16 pages in automatic fonts and the route file is
// written again. The time reported is the renderer's alone (32,000 pages);
// the counters give each step's time per destination.
#include "benchproject.h"
#include "msgbox.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signload.h"
#include "signpages.h"
#include "signstore.h"
#include "signtext.h"
#include "state.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <set>

namespace {

using benchproject::codeOf;
using benchproject::kDestinations;
using benchproject::kPages;
using benchproject::kSigns;
using benchproject::kSignSpecs;

int failures = 0;

// Seconds of each step over all destinations, and what the pages came to.
struct Run {
  double load = 0, content = 0, render = 0, save = 0;
  int64_t pages = 0, faults = 0;
  std::array<int64_t, 12> layouts{};  // pages by FieldMask 0..11
};

double since(std::chrono::steady_clock::time_point& t) {
  const auto now = std::chrono::steady_clock::now();
  const double s = std::chrono::duration<double>(now - t).count();
  t = now;
  return s;
}

// The first few faults are told; the benchmark then fails.
void fault(Run& run, const QString& code, const QString& what) {
  if (run.faults++ < 5) std::fprintf(stderr, "render_bench: %s: %s\n", qPrintable(code), qPrintable(what));
}

Run regenerateAll() {
  Run run;
  for (int d = 0; d < kDestinations; ++d) {
    const QString code = codeOf(d);
    auto t = std::chrono::steady_clock::now();
    const bool loaded = content::loadRouteFile(0, code) == -1;
    run.load += since(t);
    const bool made = tools::makeSignContents(code);
    run.content += since(t);
    const std::vector<tools::PageFault> faults = tools::renderAllPages();
    run.render += since(t);
    const bool saved = content::saveRouteFile(code);
    run.save += since(t);
    if (!loaded) fault(run, code, QStringLiteral("not read whole"));
    if (!made) fault(run, code, QStringLiteral("no destination line"));
    for (const tools::PageFault& f : faults) fault(run, code, tools::describe(f));
    if (!saved) fault(run, code, QStringLiteral("not written"));
    for (int16_t s = 0; s < kSigns; ++s)
      for (int16_t p = 1; p <= kPages; ++p) {
        ++run.pages;
        const int32_t mask = core::routeModel().PageRecords(s, p).FieldMask;
        if (mask >= 0 && mask < int32_t(run.layouts.size())) ++run.layouts[size_t(mask)];
      }
  }
  return run;
}

// The fonts the signs name: the most tables the renderer may read.
int64_t fontsNamed() {
  std::set<QString> names;
  for (const tools::SignSpec& s : kSignSpecs) {
    names.insert(s.fonts.begin(), s.fonts.end());
    names.insert(s.rnFonts.begin(), s.rnFonts.end());
  }
  return int64_t(names.size());
}

void BM_RegenerateProject(benchmark::State& state) {
  SIGNTEXT::dropFontCache();
  const int64_t readsBefore = SIGNTEXT::fontTableReads();
  Run total;
  int64_t iterations = 0;
  int64_t readsFirst = 0;
  for (auto _ : state) {
    const Run run = regenerateAll();
    if (iterations == 0) readsFirst = SIGNTEXT::fontTableReads() - readsBefore;
    state.SetIterationTime(run.render);
    total.load += run.load;
    total.content += run.content;
    total.render += run.render;
    total.save += run.save;
    total.faults += run.faults;
    total.pages = run.pages;
    total.layouts = run.layouts;
    ++iterations;
  }
  const int64_t reads = SIGNTEXT::fontTableReads() - readsBefore;
  const double perDestination = 1e6 / double(iterations * kDestinations);
  state.counters["pages"] = double(total.pages);
  state.counters["font_tables_read"] = double(reads);
  state.counters["load_us"] = total.load * perDestination;
  state.counters["content_us"] = total.content * perDestination;
  state.counters["render_us"] = total.render * perDestination;
  state.counters["save_us"] = total.save * perDestination;
  for (int32_t layout : {4, 5, 10, 11})
    state.counters["layout_" + std::to_string(layout)] = double(total.layouts[size_t(layout)]);
  if (total.faults != 0 || failures != 0)
    state.SkipWithError("a destination was not read, made, drawn or written whole");
  else if (reads != readsFirst || reads > fontsNamed())
    state.SkipWithError("a font table was read more than once");
}
BENCHMARK(BM_RegenerateProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest& r) {
    std::fprintf(stderr, "render_bench: %s\n", r.text.toLocal8Bit().constData());
    ++failures;
    return ui::Result::Ok;
  });
  failures += benchproject::generate("render_bench", QStringLiteral(TIBRO_FONT_DATABASE));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
