// The font editor's Save of a single-byte font 32 columns wide: every code
// from 33 to 255 written into its row (one transaction) and the header's
// Space, Inter and FAverage set. Target: under 50 ms a Save.
#include "benchmain.h"
#include "fontdb.h"
#include "state.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_SaveFont32Columns(benchmark::State& state) {
  QTemporaryDir dir;
  const std::filesystem::path db = std::filesystem::path(dir.path().toStdString()) / "brimsel.fdb";
  fontdb::createFontDatabase(db);
  core::state().FontFile = QString::fromStdString(db.string());
  fontdb::FontState& s = fontdb::fontState();
  s.CurrentFont = {QStringLiteral("Wide32"), 32, 32, 5, 1, 2};
  fontdb::setupCharArrays();
  fontdb::setInputBoxAnswerer([](const QString&, const QString&, const QString& proposed) { return proposed; });
  if (!fontdb::CreateNew(false)) {
    state.SkipWithError("the font could not be created");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A different picture each round, so that every row really changes.
    ++round;
    for (int32_t code = 33; code <= 255; ++code)
      for (int32_t c = 0; c < 32; ++c) s.FontColumns(code, c) = uint32_t(code * 2654435761u + c + round) | 1u;
    s.FontChanged = basic::True;
    state.ResumeTiming();
    if (!fontdb::saveFontPage()) {
      state.SkipWithError("the save failed");
      return;
    }
  }
  state.counters["rows"] = 223;
}
BENCHMARK(BM_SaveFont32Columns)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return benchmain::run(argc, argv, {"fontsave_bench", {}, {}});
}
