// New for a destination of 16 signs x 16 text pages, from the
// new-destination dialog's OK to its route file written: the dialog's own
// logic holds what the user typed into every sign's pages (field styles and
// texts), its OK checks the code and writes the page records (SetupDetails),
// then New renders every page (regenerateRoute), writes the route file and
// adds the list row. The target is 0.5 s.
#include "benchmain.h"
#include "benchproject.h"
#include "codelists.h"
#include "contentgen.h"
#include "entrycommands.h"
#include "newid.h"
#include "routecodes.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signload.h"
#include "signpages.h"
#include "signstore.h"
#include "signtext.h"
#include "state.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int16_t kSigns = 16;
constexpr int16_t kPages = 16;
const QString kCode = QStringLiteral("0000000042");

int& failures = benchmain::failures();

// The project with its 16 signs and empty lists opened; the route model the
// dialog leaves: every sign's 16 pages of text, nothing drawn yet.
core::RouteModel enteredDestination() {
  core::EditorState& s = core::state();
  QTemporaryDir& dir = benchproject::folder();
  s.SettingsFolder = dir.path();
  s.DataFolder = dir.path() + QStringLiteral("/project/");
  std::filesystem::create_directories(basic::toPath(s.DataFolder));
  s.TempFolder = dir.path() + QLatin1Char('/');
  s.ProjectDbName = QStringLiteral("bench.mdb");
  s.FontFile = QStringLiteral(TIBRO_FONT_DATABASE);
  s.MaxSigns = kSigns;
  s.LastSignIndex = kSigns - 1;
  s.MaxPages = kPages;
  if (!project::MakeNewDB()) std::abort();
  project::newSignConfigs();
  for (int16_t n = 0; n < kSigns; ++n) tools::configureSign(n, benchproject::kSignSpecs[n % benchproject::kSigns]);
  project::SaveSigns();
  project::SaveSignsCor();
  if (!project::loadSigns()) std::abort();
  core::setIdType(0);
  s.CurrentList = 0;
  s.IdLength = 10;
  project::SetupGrids(true);
  s.ListsLoaded = basic::True;
  core::ResetRouteData();
  benchproject::typeFrontPages(kPages);
  if (!tools::makeSignContents(kCode)) std::abort();
  return core::routeModel();
}

int textPages(const core::RouteModel& m) {
  int pages = 0;
  for (int16_t n = 0; n < kSigns; ++n)
    for (int16_t p = 1; p <= kPages; ++p) pages += content::ContentHasText(m.PageRecords(n, p)) ? 1 : 0;
  return pages;
}

// Pages with dots in layer 0.
int drawnPages() {
  int drawn = 0;
  for (int16_t n = 0; n < kSigns; ++n)
    for (int16_t p = 1; p <= kPages; ++p)
      for (int32_t c = 1; c <= core::kPageColumns; ++c)
        if (core::routeModel().PageBitmaps(c, n, p, 0) != 0) {
          ++drawn;
          break;
        }
  return drawn;
}

bool exists(const QString& name) { return QFile::exists(core::state().DataFolder + name); }

// The field style whose layout code is the page's; 0 when none has it.
int16_t styleOf(int32_t fieldMask, bool routeOnRight) {
  for (int16_t style = 1; style <= 6; ++style) {
    const bool right = style == 5 || style == 6;
    if ((style == 1 || style == 4 || right == routeOnRight) && IDENTIFY::styleToLayoutCode(style) == fieldMask)
      return style;
  }
  return 0;
}

// What the user typed into the dialog's frames: each page's texts and
// style, a route number on the right in box 5. False when a page has a
// layout no field style gives.
bool typeInto(IDENTIFY::NewIdDialog& dialog, const core::RouteModel& entered) {
  for (int16_t n = 0; n < kSigns; ++n) {
    const bool right = project::SignConfigs()(n).Justify != 0;
    for (int16_t p = 1; p <= kPages; ++p) {
      const core::PageRecord& r = entered.PageRecords(n, p);
      IDENTIFY::PageEntry& e = dialog.pageEntries(n, p);
      e.Style = styleOf(r.FieldMask, right);
      if (e.Style == 0) return false;
      e.Marvex = r.MvPage;
      for (int f = 1; f <= 4; ++f) e.Text[size_t(f)] = r.Fields(f).Text;
      if (right) e.Text[5] = r.Fields(1).Text;
    }
  }
  return true;
}

void BM_NewDestinationFromOk(benchmark::State& state) {
  const core::RouteModel entered = enteredDestination();
  SIGNTEXT::dropFontCache();
  std::chrono::steady_clock::time_point ok;
  bool typed = true;
  entry::windows().showNewId = [&] {
    IDENTIFY::NewIdDialog dialog;
    dialog.Form_Load();
    typed = typed && typeInto(dialog, entered);
    dialog.setDriverBox(QStringLiteral("42 HARBOUR"));
    IDENTIFY::CodeBoxes boxes{QString(), QStringLiteral("42")};
    ok = std::chrono::steady_clock::now();
    if (!dialog.cmdDone_Click(boxes)) ++failures;
  };
  bool written = true;
  for (auto _ : state) {
    entry::cmdNew_Click();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - ok).count());
    written = written && exists(QStringLiteral("00000000.42r")) && project::codeLists().lists[0].rows.size() == 1;
    // The next New starts from the same project.
    QFile::remove(core::state().DataFolder + QStringLiteral("00000000.42r"));
    project::codeLists().lists[0].rows.clear();
  }
  const int drawn = drawnPages();
  state.counters["pages_drawn"] = drawn;
  if (textPages(entered) != kSigns * kPages)
    state.SkipWithError("a sign has fewer than 16 text pages");
  else if (!typed)
    state.SkipWithError("a page's layout is no field style's");
  else if (!written)
    state.SkipWithError("New left no route file or no row");
  else if (drawn != kSigns * kPages)
    state.SkipWithError("a text page has no dots");
  else if (exists(QStringLiteral("REGENLOG.DAT")) || failures != 0)
    state.SkipWithError("a page was not laid out, or a failure was reported");
}
BENCHMARK(BM_NewDestinationFromOk)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchmain::run(argc, argv, {"newdest_bench", {}, {}});
}
