// A whole-font import into a double-byte font from a desktop font: every
// position from 0x21 to 0xFFFF visited, the single-byte codes and the Big5
// codes (about 18,900) drawn on the sample surface, sampled and stored in
// one run over the font's table. The target is 10 s.
#include "benchmain.h"
#include "charimport.h"
#include "fontdb.h"
#include "jet.h"
#include "state.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>


namespace {

int& failures = benchmain::failures();

void BM_DoubleByteWholeFontImport(benchmark::State& state) {
  QTemporaryDir dir;
  const std::filesystem::path db = std::filesystem::path(dir.path().toStdString()) / "brimsel.fdb";
  fontdb::createFontDatabase(db);
  core::state().FontFile = QString::fromStdString(db.string());
  fontdb::FontState& s = fontdb::fontState();
  s.CurrentFont = {QStringLiteral("Big5Bench"), 16, 16, 8, 1, 3};
  fontdb::setupCharArrays();
  fontdb::setInputBoxAnswerer([](const QString&, const QString&, const QString&) { return QStringLiteral("Big5Bench"); });
  if (!fontdb::CreateNew(false)) {
    state.SkipWithError("the font could not be made");
    return;
  }
  fontdb::CharSampler sampler;
  fontdb::SampleFont font;
  font.Size = 12;
  sampler.setFont(font);
  std::vector<uint32_t> sample;
  int64_t drawn = 0;
  fontdb::ImportRunWindow window;
  window.show = [&](int32_t p) {
    const winfont::GreyImage surface = sampler.draw(p + 32768, true, false);
    sample = fontdb::sampleColumns(surface, 16, 16, true, 0, 0);
    ++drawn;
  };
  window.sample = [&] { return sample; };
  window.cancelRequested = [] { return false; };
  for (auto _ : state) {
    drawn = 0;
    if (fontdb::SaveAll(0x21, 0xFFFF, false, window) != fontdb::ImportEnd::Done) ++failures;
  }
  state.counters["codes"] = double(drawn);
  jet::Database check = jet::Database::open(db, true);
  const int64_t rows = check.openTable("Big5Bench").recordCount();
  if (failures != 0)
    state.SkipWithError("the run failed");
  else if (drawn < 18000 || rows != drawn + 1)
    state.SkipWithError("not every code was drawn and stored");
}
BENCHMARK(BM_DoubleByteWholeFontImport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return benchmain::run(argc, argv, {"fontimport_bench", {}, {}});
}
