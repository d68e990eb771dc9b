// The support archive of a generated project: 2,000 destinations of four
// signs with four rendered pages each, packed by the About window's Support
// step (Support.Txt, then CompressDir over the whole project folder).
#include "msgbox.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signload.h"
#include "signpages.h"
#include "signstore.h"
#include "state.h"
#include "support.h"
#include "zipread.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kDestinations = 2000;
constexpr int16_t kSigns = 4;
constexpr int16_t kPages = 4;

// Sign-type words: technology in bits 2-4, LED kind in bits 5-7, colour
// panel in bits 8-10.
constexpr int16_t kExteriorLED = 1 << 5;
constexpr int16_t kInteriorLED = 1 << 2;
constexpr int16_t kFullColourRN32 = (6 << 2) | (1 << 8);

// Front, full-colour side with its route-number panel, rear, interior.
const tools::SignSpec kSignSpecs[kSigns] = {
    {112, 16, kExteriorLED, 0, {"DejaVu16", "DejaVu14", "DejaVu12", "DejaVu10", "DejaVu8", "DejaVu7"}, {"DejaVu16", "DejaVu14", "DejaVu12"}},
    {160, 19, kFullColourRN32, 0, {"DejaVu19", "DejaVu16", "DejaVu14", "DejaVu12", "DejaVu10", "DejaVu8", "DejaVu7"}, {"DejaVu19", "DejaVu16", "DejaVu14", "DejaVu12"}},
    {84, 12, kExteriorLED, 0, {"DejaVu12", "DejaVu10", "DejaVu8", "DejaVu7"}, {"DejaVu12"}},
    {96, 8, kInteriorLED, 1, {"DejaVu8", "DejaVu7"}, {}},
};

const char* const kPlaces[] = {"Harbour", "Airport", "Station", "Hospital", "Old Town", "Park",
                               "Market",  "Museum",  "Stadium", "Bay",      "Hill Top", "Westgate",
                               "Mill",    "Quay",    "Castle"};
const char* const kVia[] = {"via Mill", "via Park", "via Quay", "via Bridge", "via Green"};

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

int failures = 0;

QString codeOf(int d) { return QStringLiteral("%1").arg(d / 10 * 10000 + d % 10 + 10000, 10, 10, QLatin1Char('0')); }

QString place(int n) { return QString::fromLatin1(kPlaces[n % std::size(kPlaces)]); }

// The project through the editor's own writers: the front sign's pages
// typed, every sign's pages made and drawn from them, the route file saved.
void generate() {
  core::EditorState& s = core::state();
  s.SettingsFolder = folder().path();
  s.DataFolder = folder().path() + QStringLiteral("/project/");
  std::filesystem::create_directories(basic::toPath(s.DataFolder));
  s.TempFolder = folder().path() + QLatin1Char('/');
  s.ProjectDbName = QStringLiteral("bench.mdb");
  s.FontFile = QStringLiteral(TIBRO_FONT_DATABASE);
  s.MaxSigns = kSigns;
  s.MaxPages = kPages;
  if (!project::MakeNewDB()) std::abort();
  project::newSignConfigs();
  for (int16_t n = 0; n < kSigns; ++n) tools::configureSign(n, kSignSpecs[n]);
  project::SaveSigns();
  project::SaveSignsCor();
  if (!project::loadSigns()) std::abort();
  core::setIdType(0);
  for (int d = 0; d < kDestinations; ++d) {
    core::ResetRouteData();
    // The front sign's four pages as the sign designer leaves them: route
    // number and two lines, route number and one line, two lines, one line.
    core::RouteModel& m = core::routeModel();
    const QString route = QString::number(1 + d % 999);
    const QString via = QString::fromLatin1(kVia[d % std::size(kVia)]);
    auto fill = [&](int16_t p, int32_t mask, std::array<QString, 4> texts) {
      core::PageRecord& r = m.PageRecords(0, p);
      r.FieldMask = mask;
      for (int32_t f = 1; f <= 4; ++f) r.Fields(f).Text = texts[size_t(f - 1)];
    };
    fill(1, 11, {route, place(d), QString(), via});
    fill(2, 5, {route, QString(), place(d + 1), QString()});
    fill(3, 10, {QString(), place(d + 2), QString(), via});
    fill(4, 4, {QString(), QString(), place(d + 3), QString()});
    m.DriverPages(1) = place(d).toUpper().leftJustified(core::kDriverPageLength, u' ');
    const QString code = codeOf(d);
    if (!tools::makeSignContents(code)) std::abort();
    failures += int(tools::renderAllPages().size());
    if (!content::saveRouteFile(code)) std::abort();
  }
  std::ofstream(basic::toPath(s.SettingsFolder + QStringLiteral("/tibro.ini")), std::ios::binary)
      << "[setup]\r\nsupport=help@example.com\r\nsendername=Ann Smith\r\nsendercompany=Acme Buses\r\n"
         "sendertelephone=0123 456\r\n";
  s.ListsLoaded = basic::True;
}

class AboutWindow : public support::SupportWindow {
 public:
  QString featuresText() const override { return QStringLiteral("Linux\r\n\r\nTibro.exe\t3.3.0.0\r\n"); }
  void askForDescription(const QString&) override {}
  void setSupportEnabled(bool) override {}
  void setSendEnabled(bool enabled) override { sendEnabled = enabled; }
  QWidget* window() override { return nullptr; }
  bool sendEnabled = false;
};

uint64_t folderBytes(const std::filesystem::path& dir, uint64_t* files) {
  uint64_t bytes = 0;
  *files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename() != "Support.Zip") {
      bytes += e.file_size();
      ++*files;
    }
  return bytes;
}

void BM_SupportArchive(benchmark::State& state) {
  AboutWindow window;
  support::SupportSession session;
  for (auto _ : state) {
    window.sendEnabled = false;
    support::cmdSupport_Click(window, session);
  }
  const std::filesystem::path dir = basic::toPath(core::state().DataFolder);
  const auto entries = zipread::readArchive(dir / "Support.Zip");
  uint64_t files = 0;
  const uint64_t bytes = folderBytes(dir, &files);
  state.counters["entries"] = entries ? double(entries->size()) : 0;
  state.counters["project_files"] = double(files);
  state.counters["project_MB"] = double(bytes) / 1e6;
  state.counters["archive_MB"] = double(std::filesystem::file_size(dir / "Support.Zip")) / 1e6;
  if (!window.sendEnabled || !entries || entries->size() != files || entries->size() < size_t(kDestinations) ||
      failures != 0)
    state.SkipWithError(("the archive is not whole: " + std::to_string(entries ? entries->size() : 0) +
                         " entries of " + std::to_string(files) + " files, " + std::to_string(failures) +
                         " faults")
                            .c_str());
}
BENCHMARK(BM_SupportArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest& r) {
    // The Support step's own questions and notes carry the information
    // icon; any other box (an archive failure, an error report) is a fault.
    if (r.icon != ui::Icon::Information) {
      std::fprintf(stderr, "support_bench: %s\n", r.text.toLocal8Bit().constData());
      ++failures;
    }
    return ui::Result::Ok;
  });
  generate();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
