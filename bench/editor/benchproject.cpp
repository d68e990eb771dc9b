/*
 * Builds a bench project in a temporary folder and types front sign pages for benchmarks to work
 * on. generate() points the shared editor state at the folder, makes the database and the sign
 * configuration, then takes the destinations one at a time through the single route model: type,
 * lay out, render, save. typeFrontPages() changes that same model only and saves nothing, so it
 * overwrites whatever front pages were there.
 */
#include "benchproject.h"

#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signload.h"
#include "signstore.h"
#include "state.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace benchproject {

namespace {

// Sign-type words: technology in bits 2-4, LED kind in bits 5-7, colour
// panel in bits 8-10.
constexpr int16_t kExteriorLED = 1 << 5;
constexpr int16_t kInteriorLED = 1 << 2;
// Technology 6 in bits 2-4 and colour panel 1 in bits 8-10, with the LED kind left at 0.
constexpr int16_t kFullColourRN32 = (6 << 2) | (1 << 8);

const char* const kPlaces[] = {"Harbour", "Airport", "Station", "Hospital", "Old Town", "Park",
                               "Market",  "Museum",  "Stadium", "Bay",      "Hill Top", "Westgate",
                               "Mill",    "Quay",    "Castle"};
const char* const kVia[] = {"via Mill", "via Park", "via Quay", "via Bridge", "via Green"};

// The index wraps round the fifteen names, so callers may pass d + 3 past the end of the list.
QString place(int n) { return QString::fromLatin1(kPlaces[n % std::size(kPlaces)]); }

// The front sign's four pages as the sign designer leaves them: route
// number and two lines, route number and one line, two lines, one line.
void writeSourcePages(int d) {
  core::RouteModel& m = core::routeModel();
  const QString route = QString::number(1 + d % 999);
  const QString via = QString::fromLatin1(kVia[d % std::size(kVia)]);
  // Sets all four texts, empty ones included. Bit f - 1 of the mask stands for field f: 11 = 1 + 2
  // + 8 marks fields 1, 2 and 4, the ones given text on page 1. Mask and texts have to be changed
  // together.
  auto fill = [&](int16_t p, int32_t mask, std::array<QString, 4> texts) {
    core::PageRecord& r = m.PageRecords(0, p);
    r.FieldMask = mask;
    for (int32_t f = 1; f <= 4; ++f) r.Fields(f).Text = texts[size_t(f - 1)];
  };
  fill(1, 11, {route, place(d), QString(), via});
  fill(2, 5, {route, QString(), place(d + 1), QString()});
  fill(3, 10, {QString(), place(d + 2), QString(), via});
  fill(4, 4, {QString(), QString(), place(d + 3), QString()});
}

}  // namespace

// The first font list starts with the font named for the sign's height and goes down in size. The
// second repeats the head of the first, and is empty for the 8-high sign.
const tools::SignSpec kSignSpecs[kSigns] = {
    {112, 16, kExteriorLED, 0, {"DejaVu16", "DejaVu14", "DejaVu12", "DejaVu10", "DejaVu8", "DejaVu7"}, {"DejaVu16", "DejaVu14", "DejaVu12"}},
    {160, 19, kFullColourRN32, 0, {"DejaVu19", "DejaVu16", "DejaVu14", "DejaVu12", "DejaVu10", "DejaVu8", "DejaVu7"}, {"DejaVu19", "DejaVu16", "DejaVu14", "DejaVu12"}},
    {84, 12, kExteriorLED, 0, {"DejaVu12", "DejaVu10", "DejaVu8", "DejaVu7"}, {"DejaVu12"}},
    {96, 8, kInteriorLED, 1, {"DejaVu8", "DejaVu7"}, {}},
};

// Gives each destination its own ten-digit code: the tens of d count in steps of 10000 from 10000,
// the units stay as the last digit. So d = 23 gives 20000 + 3 + 10000, "0000030003".
QString codeOf(int d) { return QStringLiteral("%1").arg(d / 10 * 10000 + d % 10 + 10000, 10, 10, QLatin1Char('0')); }

// Made on first use and shared by all callers; the folder is removed when the static object is
// destroyed at exit.
QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// Returns the number of page faults met while rendering. A fault is printed and its destination
// still saved, whereas a failed setup, layout or save step aborts the program.
int generate(const char* tool, const QString& fontDatabase) {
  core::EditorState& s = core::state();
  s.SettingsFolder = folder().path();
  s.DataFolder = folder().path() + QStringLiteral("/project/");
  std::filesystem::create_directories(basic::toPath(s.DataFolder));
  s.TempFolder = folder().path() + QLatin1Char('/');
  s.ProjectDbName = QStringLiteral("bench.mdb");
  s.FontFile = fontDatabase;
  s.MaxSigns = kSigns;
  s.MaxPages = kPages;
  if (!project::MakeNewDB()) std::abort();
  project::newSignConfigs();
  for (int16_t n = 0; n < kSigns; ++n) tools::configureSign(n, kSignSpecs[n]);
  project::SaveSigns();
  project::SaveSignsCor();
  if (!project::loadSigns()) std::abort();
  core::setIdType(0);
  int faults = 0;
  for (int d = 0; d < kDestinations; ++d) {
    // The route model is shared, so each destination starts by clearing what the one before it
    // left.
    core::ResetRouteData();
    writeSourcePages(d);
    // Pads short names with spaces to the page length; a longer name would not be cut.
    core::routeModel().DriverPages(1) = place(d).toUpper().leftJustified(core::kDriverPageLength, u' ');
    const QString code = codeOf(d);
    if (!tools::makeSignContents(code)) std::abort();
    for (const tools::PageFault& f : tools::renderAllPages()) {
      std::fprintf(stderr, "%s: %s: %s\n", tool, qPrintable(code), qPrintable(tools::describe(f)));
      ++faults;
    }
    if (!content::saveRouteFile(code)) std::abort();
  }
  return faults;
}

// The front sign's pages 1 .. pages of the route model as typed, the four
// layouts in turn: route number and two lines, route number and one line,
// two lines, one line.
void typeFrontPages(int16_t pages) {
  static const char* const places[] = {"Harbour", "Airport", "Station", "Hospital", "Old Town", "Park", "Market", "Museum"};
  static const char* const vias[] = {"via Mill", "via Park", "via Quay", "via Bridge"};
  core::RouteModel& m = core::routeModel();
  for (int16_t p = 1; p <= pages; ++p) {
    const QString route = QString::number(10 + p);
    const QString place = QString::fromLatin1(places[p % std::size(places)]);
    const QString via = QString::fromLatin1(vias[p % std::size(vias)]);
    core::PageRecord& r = m.PageRecords(0, p);
    const std::array<std::array<QString, 4>, 4> layouts = {{{route, place, QString(), via},
                                                            {route, QString(), place, QString()},
                                                            {QString(), place, QString(), via},
                                                            {QString(), QString(), place, QString()}}};
    const int32_t masks[] = {11, 5, 10, 4};
    // Picks text layout and mask by the same index, so they stay paired. Page 6 gives k = 1: route
    // 16 in field 1, "Park" in field 3, mask 5.
    const size_t k = size_t(p - 1) % 4;
    r.FieldMask = masks[k];
    for (int32_t f = 1; f <= 4; ++f) r.Fields(f).Text = layouts[k][size_t(f - 1)];
  }
}

}  // namespace benchproject
