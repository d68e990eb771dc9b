// The all-signs text listing (PrintAll.Txt) of the generated project of
// 2,000 destinations of four signs with four pages each. The target is
// under 1 s for the whole file, each route file read once.
#include "benchmain.h"
#include "benchproject.h"
#include "codelists.h"
#include "printlistings.h"
#include "printroute.h"
#include "routecodes.h"
#include "state.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <map>

namespace {

int& failures = benchmain::failures();

void BM_PrintAllTextFile(benchmark::State& state) {
  static const int faults = benchproject::generate("printall_bench", QStringLiteral(TIBRO_FONT_DATABASE));
  core::EditorState& s = core::state();
  s.CurrentList = 0;
  core::setIdType(0);
  project::SetupGrids(true);
  project::LoadLists();
  const QStringList codes = printing::shownCodes();
  std::map<QString, int> reads;
  for (auto _ : state) {
    reads.clear();
    printing::fPrintAllText([&](const QString& code) {
      ++reads[code];
      return printing::readRouteTexts(code);
    });
  }
  bool once = int(reads.size()) == benchproject::kDestinations;
  for (const auto& [code, n] : reads) once = once && n == 1;
  const QFileInfo file(s.DataFolder + QStringLiteral("PrintAll.Txt"));
  state.counters["codes"] = double(codes.size());
  state.counters["file_kB"] = double(file.size()) / 1024;
  if (faults != 0 || failures != 0)
    state.SkipWithError("the project could not be made whole, or a failure was reported");
  else if (codes.size() != benchproject::kDestinations || !once)
    state.SkipWithError("not every route file was read exactly once");
  else if (file.size() < 100000)
    state.SkipWithError("PrintAll.Txt is missing or too short");
}
BENCHMARK(BM_PrintAllTextFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The listing's closing message is expected; anything else is a failure.
  return benchmain::run(argc, argv,
                        {"printall_bench", [](const QString& text) { return text.endsWith(QStringLiteral("PRINTALL.TXT")); },
                         {}});
}
