// Writes the demo project: a vehicle with a front, a side, a rear and an
// interior sign, a few destinations and information messages. Everything
// goes through the editor's own code, so the demo is what the editor makes.
//
//   mkdemo <project folder> <font database>
//
// The folder is made anew. The font database must hold the fonts the signs
// name; the signs are loaded back from it to prove that they do. Each
// message's pages are made by the content generation and drawn by the
// renderer; a page that cannot be laid out fails the run and leaves no
// demo behind.
#include "msgbox.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "settings.h"
#include "shell.h"
#include "signconfig.h"
#include "signload.h"
#include "signpages.h"
#include "signstore.h"
#include "state.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sign-type words: technology in bits 2-4, LED kind in bits 5-7.
constexpr int16_t kExteriorLED = 1 << 5;
constexpr int16_t kInteriorLED = 1 << 2;

// Front and side: exterior LED; rear: a small route-number sign; interior:
// an internal LED line.
const tools::SignSpec kSigns[] = {
    {112, 16, kExteriorLED, 0, {"DejaVu16", "DejaVu14", "DejaVu12", "DejaVu10", "DejaVu8", "DejaVu7"}, {"DejaVu16", "DejaVu14"}},
    {84, 12, kExteriorLED, 0, {"DejaVu12", "DejaVu10", "DejaVu8", "DejaVu7"}, {"DejaVu12"}},
    {28, 16, kExteriorLED, 0, {"DejaVu16", "DejaVu14", "DejaVu12"}, {}},
    {96, 8, kInteriorLED, 1, {"DejaVu8", "DejaVu7"}, {}},
};

// One destination line: the front sign's page 1 as the sign designer
// leaves it, from which the content generation makes every sign's pages.
struct Message {
  const char* code;
  const char* route;  // empty for information messages
  const char* line;
  const char* driver;
};

const Message kDestinations[] = {
    {"0000120001", "12", "City Centre", "12 CITY CENTRE"},
    {"0000120002", "12", "Harbour", "12 HARBOUR"},
    {"0000340001", "34", "Station", "34 STATION"},
    {"0000340002", "34", "University", "34 UNIVERSITY"},
    {"0000560001", "56", "Airport", "56 AIRPORT"},
};

const Message kInformation[] = {
    {"01", "", "Not in Service", "NOT IN SERVICE"},
    {"02", "", "Private Hire", "PRIVATE HIRE"},
    {"03", "", "Bus Full", "BUS FULL"},
};

int failures = 0;

bool writeMessage(const Message& m, int16_t idMode) {
  core::setIdType(idMode);
  core::ResetRouteData();
  core::PageRecord& source = core::routeModel().PageRecords(0, 1);
  source.FieldMask = *m.route ? 5 : 4;
  source.Fields(1).Text = QString::fromLatin1(m.route);
  source.Fields(3).Text = QString::fromLatin1(m.line);
  core::routeModel().DriverPages(1) = QString::fromLatin1(m.driver).leftJustified(core::kDriverPageLength, u' ');
  const QString code = QString::fromLatin1(m.code);
  if (!tools::makeSignContents(code)) {
    std::fprintf(stderr, "mkdemo: %s: the front sign gives no destination line\n", m.code);
    return false;
  }
  // A page that cannot be laid out would ship blank.
  const std::vector<tools::PageFault> faults = tools::renderAllPages();
  for (const tools::PageFault& f : faults)
    std::fprintf(stderr, "mkdemo: %s: %s\n", m.code, tools::describe(f).toLocal8Bit().constData());
  if (!faults.empty()) return false;
  return content::saveRouteFile(code);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdemo <project folder> <font database>\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::setMessageBoxAnswerer([](const ui::MessageBoxRequest& r) {
    std::fprintf(stderr, "mkdemo: %s\n", r.text.toLocal8Bit().constData());
    ++failures;
    return ui::Result::Ok;
  });

  const fs::path folder = fs::absolute(argv[1]);
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "mkdemo: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }

  core::EditorState& s = core::state();
  s.DataFolder = QString::fromStdString(folder.string()) + QLatin1Char('/');
  s.ProjectDbName = QStringLiteral("demo.mdb");
  s.FontFile = QString::fromStdString(fs::absolute(argv[2]).string());
  s.MaxSigns = 16;
  s.MaxPages = 16;

  // A demo that is not whole is removed, so that the build neither ships it
  // nor takes it as up to date.
  auto fail = [&folder] {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    std::fprintf(stderr, "mkdemo: the demo project is not whole\n");
    return 1;
  };
  if (!project::MakeNewDB()) return fail();
  project::newSignConfigs();
  for (int16_t n = 0; n < s.MaxSigns; ++n) {
    if (n < int16_t(std::size(kSigns))) {
      tools::configureSign(n, kSigns[n]);
    } else {
      project::SignConfigs()(n).Width = 1;
      project::SignConfigs()(n).Height = 1;
    }
  }
  project::SaveSigns();
  project::SaveSignsCor();

  // Loaded back: every font must be in the font database.
  if (!project::loadSigns()) return fail();

  bool written = true;
  for (const Message& m : kDestinations) written = writeMessage(m, 0) && written;
  for (const Message& m : kInformation) written = writeMessage(m, 1) && written;
  // A fresh project has nothing unsaved.
  core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("False"));
  // The new database was built in the private temporary folder.
  shell::removePrivateTempFolder();
  return written && failures == 0 ? 0 : fail();
}
