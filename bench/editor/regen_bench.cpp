// File > Regenerate on the generated project: 2,000 destinations of four
// signs and four pages and 99 information files, every sign made again from
// the front sign's lines and drawn, every file saved (target: under 10 s);
// and the clean-up run, which only loads and saves every file (target:
// under 3 s). Each run is timed whole, progress window and all.
#include "benchmain.h"
#include "benchproject.h"
#include "codelists.h"
#include "language.h"
#include "regenoptions.h"
#include "regenrun.h"
#include "routecodes.h"
#include "routefile.h"
#include "state.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

constexpr int kInformationFiles = 99;
int& failures = benchmain::failures();
int completions = 0;

// Information files 01..99, each a copy of a destination.
void addInformationFiles() {
  for (int i = 1; i <= kInformationFiles; ++i) {
    core::setIdType(0);
    if (content::loadRouteFile(0, benchproject::codeOf(i)) != -1) ++failures;
    core::setIdType(1);
    if (!content::saveRouteFile(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')))) ++failures;
  }
  core::setIdType(0);
}

// The options window's choice: every sign from the front sign's lines, the
// whole code range.
void chooseEverySign() {
  content::RegenOptions& o = content::regenOptions();
  o.RegenRangeStart = QStringLiteral("0000000000");
  o.RegenRangeStop = QStringLiteral("ZZZZZZZZZZ");
  o.RegenSignCount = 0;
  for (int16_t s = 0; s < benchproject::kSigns; ++s) o.RegenSigns(o.RegenSignCount++) = s;
  o.RegenSourceSign = 0;
  o.RegenNoSourceSign = basic::False;
}

int filesSavedSince(std::filesystem::file_time_type start) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(basic::toPath(core::state().DataFolder))) {
    if (e.last_write_time() >= start) ++n;
  }
  return n;
}

double timedRun() {
  const auto start = std::chrono::steady_clock::now();
  regen::mnuFileRegen_Click();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, int saved) {
  state.counters["files_saved"] = saved;
  const bool logged = std::filesystem::exists(basic::toPath(core::state().DataFolder + "REGENLOG.DAT"));
  if (failures != 0 || logged) state.SkipWithError("a message was shown or a page was not laid out");
  if (saved < benchproject::kDestinations + kInformationFiles) state.SkipWithError("not every file was saved");
}

void BM_FullRegeneration(benchmark::State& state) {
  regen::runHooks().showOptions = chooseEverySign;
  int saved = 0;
  for (auto _ : state) {
    const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
    completions = 0;
    state.SetIterationTime(timedRun());
    saved = filesSavedSince(stamp);
    if (completions != 1) state.SkipWithError("no completion message");
  }
  report(state, saved);
}
BENCHMARK(BM_FullRegeneration)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CleanUp(benchmark::State& state) {
  int saved = 0;
  for (auto _ : state) {
    const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
    core::state().CleanUpMode = basic::True;
    state.SetIterationTime(timedRun());
    saved = filesSavedSince(stamp);
  }
  report(state, saved);
}
BENCHMARK(BM_CleanUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  return benchmain::run(argc, argv,
                        {"regen_bench",
                         [](const QString& text) {
                           if (text != LANGUAGE::langStrOLE("regencomplete")) return false;
                           ++completions;
                           return true;
                         },
                         [] {
                           failures += benchproject::generate("regen_bench", QStringLiteral(TIBRO_FONT_DATABASE));
                           addInformationFiles();
                           project::LoadLists();
                           return true;
                         }});
}
