// Opening a generated project as the editor does: the sign configuration
// with its fonts' metrics, then the three code lists; and the main window:
// its load, and the project opened into its three list views.
#include "codelists.h"
#include "destlistview.h"
#include "frmDestList.h"
#include "fontread.h"
#include "msgbox.h"
#include "projectopen.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signload.h"
#include "signstore.h"
#include "state.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>

namespace {

constexpr int kDestinations = 2000;
constexpr int kInformation = 99;
constexpr int kSigns = 16;

const char* const kFonts[] = {"DejaVu7", "DejaVu8", "DejaVu10", "DejaVu12",
                              "DejaVu14", "DejaVu16", "DejaVu19", "DejaVu24"};

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

int failures = 0;

// The editor's settings folder under the benchmark's own XDG data home.
QString settingsFolder() { return folder().path() + QStringLiteral("/xdg/Corvane Voraduvo/Tibro"); }

// The project through the editor's own writers, once.
void generate() {
  core::EditorState& s = core::state();
  s.SettingsFolder = settingsFolder();
  std::filesystem::create_directories(basic::toPath(s.SettingsFolder));
  {
    // FileLoad takes the font database from tibro.ini.
    FILE* ini = std::fopen((s.SettingsFolder + QStringLiteral("/tibro.ini")).toLocal8Bit().constData(), "wb");
    if (!ini) std::abort();
    std::fprintf(ini, "[setup]\r\nFontFile=%s\r\n", TIBRO_FONT_DATABASE);
    std::fclose(ini);
  }
  s.DataFolder = folder().path() + QStringLiteral("/project/");
  std::filesystem::create_directories(basic::toPath(s.DataFolder));
  s.TempFolder = folder().path() + QLatin1Char('/');
  s.ProjectDbName = QStringLiteral("bench.mdb");
  s.FontFile = QStringLiteral(TIBRO_FONT_DATABASE);
  s.MaxSigns = kSigns;
  s.MaxPages = 4;
  if (!project::MakeNewDB()) std::abort();
  project::newSignConfigs();
  for (int n = 0; n < kSigns; ++n) {
    project::SignConfig& c = project::SignConfigs()(n);
    c.Width = int16_t(84 + n);
    c.Height = 16;
    c.Dots = 32;
    for (int i = 1; i <= project::kFontsPerList; ++i) {
      c.StdFonts(i).Name = QString::fromLatin1(kFonts[(n + i) % 8]).leftJustified(9, u' ');
      c.RnFonts(i).Name = QString::fromLatin1(kFonts[(n + 3 * i) % 8]).leftJustified(9, u' ');
    }
    project::deriveTypeFields(c);
    project::deriveSizes(c);
  }
  project::SaveSigns();
  project::SaveSignsCor();
  auto write = [](const QString& code, int16_t mode, const QString& text) {
    core::setIdType(mode);
    core::ResetRouteData();
    for (int n = 0; n < kSigns; ++n) {
      core::PageRecord& page = core::routeModel().PageRecords(n, 1);
      page.FieldMask = 1;
      page.Fields(1).Text = text;
      page.Fields(1).FontName = QStringLiteral("DejaVu16");
    }
    core::routeModel().DriverPages(1) = text.toUpper().leftJustified(core::kDriverPageLength, u' ');
    if (!content::saveRouteFile(code)) std::abort();
  };
  for (int d = 0; d < kDestinations; ++d)
    write(QStringLiteral("%1").arg(d / 10 * 10000 + d % 10 + 10000, 10, 10, QLatin1Char('0')), 0,
          QStringLiteral("%1 Destination %2").arg(d / 10).arg(d));
  for (int i = 1; i <= kInformation; ++i)
    write(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 1, QStringLiteral("Message %1").arg(i));
}

void BM_OpenProject(benchmark::State& state) {
  for (auto _ : state) {
    core::state().ReloadPending = basic::True;
    project::FileLoad();
  }
  const auto& lists = project::codeLists().lists;
  if (lists[0].rows.size() != kDestinations || lists[1].rows.size() != kInformation || failures != 0)
    state.SkipWithError("the lists are not whole");
  state.counters["destinations"] = double(lists[0].rows.size());
  state.counters["information"] = double(lists[1].rows.size());
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadLists(benchmark::State& state) {
  for (auto _ : state) project::LoadLists();
}
BENCHMARK(BM_LoadLists)->Unit(benchmark::kMillisecond)->Iterations(5);

// 16 signs x 40 font references of 8 fonts: each font's table is read once.
void BM_LoadSigns(benchmark::State& state) {
  int64_t reads = 0;
  for (auto _ : state) {
    const int64_t before = project::fontTableReads();
    project::loadSigns();
    reads = project::fontTableReads() - before;
  }
  state.counters["font_tables_read"] = double(reads);
  if (reads != int64_t(std::size(kFonts))) state.SkipWithError("a font table was read more than once");
}
BENCHMARK(BM_LoadSigns)->Unit(benchmark::kMillisecond);

// The main window's load as the editor starts it (no splash is set, so
// there is no splash wait), then its unload.
void BM_MainWindowLoad(benchmark::State& state) {
  for (auto _ : state) {
    modMain::Main();
    state.PauseTiming();
    if (frmDestList* w = modMain::mainWindow()) w->close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (failures != 0) state.SkipWithError("the load showed a message");
}
BENCHMARK(BM_MainWindowLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// The generated project opened into the main window's three list views,
// until the views have taken the new rows.
void BM_OpenProjectIntoViews(benchmark::State& state) {
  modMain::Main();
  frmDestList* w = modMain::mainWindow();
  if (w == nullptr) {
    state.SkipWithError("no main window");
    return;
  }
  core::EditorState& s = core::state();
  const QString dataFolder = folder().path() + QStringLiteral("/project/");
  for (auto _ : state) {
    s.DataFolder = dataFolder;
    s.ProjectDbName = QStringLiteral("bench.mdb");
    s.ReloadPending = basic::True;
    project::FileLoad();
    QApplication::processEvents();
  }
  const auto& lists = project::codeLists().lists;
  if (lists[0].rows.size() != kDestinations || lists[1].rows.size() != kInformation || failures != 0)
    state.SkipWithError("the lists are not whole");
  if (w->fgData(0)->model()->rowCount() != kDestinations)
    state.SkipWithError("the Destination view does not show the list");
  state.counters["rows_shown"] = double(w->fgData(0)->model()->rowCount());
  w->close();
  QApplication::processEvents();
}
BENCHMARK(BM_OpenProjectIntoViews)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // The main window finds its settings under this home and its program
  // folder (language texts, libraries) in the build's.
  ::setenv("XDG_DATA_HOME", (folder().path() + QStringLiteral("/xdg")).toLocal8Bit().constData(), 1);
  ::setenv("TIBRO_BIN_DIR", TIBRO_BIN_DIR, 0);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest& r) {
    std::fprintf(stderr, "editor_bench: %s\n", r.text.toLocal8Bit().constData());
    ++failures;
    return ui::Result::Ok;
  });
  generate();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
