// Save File on the generated project (2,000 destinations of four signs and
// four pages): the editor's share of a controller database build, that is
// everything but the generator's own run (target: under 0.5 s). The real
// generator runs once first; the timed builds hand its log, image and wrap
// list back in its place, so the build reads, reports and cleans up as
// after a real run.
#include "benchmain.h"
#include "benchproject.h"
#include "codelists.h"
#include "dbbuild.h"
#include "saveoptions.h"
#include "state.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

int& failures = benchmain::failures();
int reports = 0;
fs::path outputs;  // the real run's log, image and wrap list
double generatorSeconds = 0;

fs::path data(const char* name) { return basic::toPath(core::state().DataFolder) / name; }

void keepOutputs() {
  outputs = basic::toPath(benchproject::folder().path()) / "outputs";
  fs::create_directories(outputs);
  for (const char* f : {"utak.log", "UTAK.BIN", "utak.wsp"}) fs::copy_file(data(f), outputs / f, fs::copy_options::overwrite_existing);
}

// The options window's choices as its OK stores them, the user file ticked.
void confirmOptions() {
  dbbuild::SaveFileModel model;
  model.load();
  model.userTicked = model.userEnabled;
  model.ok();
}

void BM_SaveFile(benchmark::State& state) {
  dbbuild::BuildHooks& hooks = dbbuild::buildHooks();
  hooks.runGenerator = [](const QString&, const std::vector<std::string>&) {
    for (const char* f : {"utak.log", "UTAK.BIN", "utak.wsp"}) fs::copy_file(outputs / f, data(f), fs::copy_options::overwrite_existing);
    return 0;
  };
  for (auto _ : state) {
    reports = 0;
    int16_t saveAs = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool built = dbbuild::fileSave(saveAs);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!built || reports != 1) state.SkipWithError("the build did not report its created file");
  }
  state.counters["generator_s"] = generatorSeconds;
  state.counters["blank_pages"] = dbbuild::buildState().BlankPageList.size();
}
BENCHMARK(BM_SaveFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return benchmain::run(argc, argv,
                        {"build_bench",
                         [](const QString& text) {
                           if (!text.startsWith(QStringLiteral("UTAK.BIN"))) return false;
                           ++reports;
                           return true;
                         },
                         [] {
                           failures += benchproject::generate("build_bench", QStringLiteral(TIBRO_FONT_DATABASE));
                           project::LoadLists();
                           core::EditorState& s = core::state();
                           s.AppFolder = QStringLiteral(TIBRO_BIN_DIR);
                           s.ProjectCorName = QStringLiteral("bench.cor");
                           s.ListsLoaded = basic::True;
                           std::FILE* user = std::fopen((basic::toPath(s.DataFolder) / "User.bin").c_str(), "wb");
                           if (user) std::fputs("USER", user), std::fclose(user);
                           dbbuild::buildHooks().showOptions = confirmOptions;

                           // The real generator once, for its outputs and its own time.
                           const auto start = std::chrono::steady_clock::now();
                           int16_t saveAs = 0;
                           if (!dbbuild::fileSave(saveAs)) {
                             std::fprintf(stderr, "build_bench: the build with the real generator failed\n");
                             return false;
                           }
                           generatorSeconds =
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                           keepOutputs();
                           return true;
                         }});
}
