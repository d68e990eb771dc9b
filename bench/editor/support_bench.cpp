// The support archive of a generated project: 2,000 destinations of four
// signs with four rendered pages each, packed by the About window's Support
// step (Support.Txt, then CompressDir over the whole project folder).
#include "benchproject.h"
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

using benchproject::kDestinations;

int failures = 0;

// The project with the sender's details in tibro.ini, open in the editor.
void generate() {
  failures += benchproject::generate("support_bench", QStringLiteral(TIBRO_FONT_DATABASE));
  core::EditorState& s = core::state();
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
