// Route > Insert Code at the head of a run of 2,000 consecutive codes: 2,000
// route files renamed and their [setup] id written, each row given its new
// code (target: under 3 s). The run's files are copies of a route of the
// generated project (four signs, four drawn pages), beside that project's
// own 2,000 destinations in the same folder.
#include "benchmain.h"
#include "benchproject.h"
#include "codelists.h"
#include "codeops.h"
#include "destlists.h"
#include "profile.h"
#include "routecodes.h"
#include "shell.h"
#include "state.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int kRun = 2000;
constexpr qlonglong kFirst = 100000000;  // 0100000000, far from the project's own codes

int& failures = benchmain::failures();

QString runCode(qlonglong value) { return QStringLiteral("%1").arg(value, 10, 10, QLatin1Char('0')); }

void BM_InsertCodeAtTheHeadOfARun(benchmark::State& state) {
  static const int faults = benchproject::generate("codeops_bench", QStringLiteral(TIBRO_FONT_DATABASE));
  core::EditorState& s = core::state();
  s.CurrentList = 0;
  core::setIdType(0);
  std::error_code ec;
  const std::optional<std::string> model =
      shell::readFile(basic::toPath(core::routeFileName(benchproject::codeOf(0))), ec);
  if (!model) std::abort();
  for (qlonglong v = kFirst; v < kFirst + kRun; ++v) {
    const QString code = runCode(v);
    const fs::path file = basic::toPath(core::routeFileName(code));
    if (!shell::replaceFile(file, *model, ec)) std::abort();
    if (profile::writeString(file, "setup", "id", code.toStdString()) != profile::WriteStatus::Ok) std::abort();
  }
  project::SetupGrids(true);
  project::LoadLists();
  destlists::opDestInfo_Click(0);
  const project::CodeList& list = project::codeLists().lists[0];
  int head = 0;
  for (int r = 1; r <= int(list.rows.size()); ++r)
    if (list.rows[size_t(r - 1)].cells.value(0) == runCode(kFirst)) head = r;
  if (head == 0) std::abort();

  // Each pass moves the whole run up by one; the head row stays selected.
  qlonglong shifts = 0;
  for (auto _ : state) {
    project::SelectGridRow(0, head);
    codeops::InsertCode_DeleteCode(1);
    ++shifts;
  }
  const QString top = runCode(kFirst + kRun - 1 + shifts);
  const QString bottom = runCode(kFirst + shifts);
  const bool moved = list.rows[size_t(head - 1)].cells.value(0) == bottom &&
                     list.rows[size_t(head + kRun - 2)].cells.value(0) == top &&
                     profile::readString(basic::toPath(core::routeFileName(top)), "setup", "id") == top.toStdString() &&
                     core::idFileMissing(runCode(kFirst + shifts - 1));
  state.counters["moves"] = double(kRun);
  if (faults != 0 || failures != 0)
    state.SkipWithError("the project could not be made whole, or a message was shown");
  else if (!moved)
    state.SkipWithError("the run did not move up whole");
}
BENCHMARK(BM_InsertCodeAtTheHeadOfARun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // A shift that passes its check shows nothing.
  return benchmain::run(argc, argv, {"codeops_bench", {}, {}});
}
