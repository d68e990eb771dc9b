// Writes the demo project: a vehicle with a front, a side, a rear and an
// interior sign, a few destinations and information messages. Everything
// goes through the editor's own code, so the demo is what the editor makes.
//
//   mkdemo <project folder> <font database>
//
// The folder is made anew. The font database must hold the fonts the signs
// name; the signs are loaded back from it to prove that they do.
#include "msgbox.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "settings.h"
#include "shell.h"
#include "signconfig.h"
#include "signload.h"
#include "signstore.h"
#include "state.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct DemoSign {
  int16_t width, height, dots, features;
  std::vector<const char*> fonts, rnFonts;
};

// Front and side: exterior LED; rear: a small route-number sign; interior:
// an internal LED line.
const DemoSign kSigns[] = {
    {112, 16, 32, 0, {"DejaVu16", "DejaVu14", "DejaVu12", "DejaVu10", "DejaVu8", "DejaVu7"}, {"DejaVu16", "DejaVu14"}},
    {84, 12, 32, 0, {"DejaVu12", "DejaVu10", "DejaVu8", "DejaVu7"}, {"DejaVu12"}},
    {28, 16, 32, 0, {"DejaVu16", "DejaVu14", "DejaVu12"}, {}},
    {96, 8, 4, 1, {"DejaVu8", "DejaVu7"}, {}},
};

struct Message {
  const char* code;
  const char* front;     // front, side and interior text
  const char* rear;      // the rear sign shows the route alone
  const char* driver;
};

const Message kDestinations[] = {
    {"0000120001", "12 City Centre", "12", "12 CITY CENTRE"},
    {"0000120002", "12 Harbour via Market", "12", "12 HARBOUR"},
    {"0000340001", "34 Railway Station", "34", "34 STATION"},
    {"0000340002", "34 University", "34", "34 UNIVERSITY"},
    {"0000560001", "56 Airport", "56", "56 AIRPORT"},
};

const Message kInformation[] = {
    {"01", "Not in Service", "", "NOT IN SERVICE"},
    {"02", "Private Hire", "", "PRIVATE HIRE"},
    {"03", "Sorry, Bus Full", "", "BUS FULL"},
};

int failures = 0;

QString padded(const char* name) { return QString::fromLatin1(name).leftJustified(project::kFontNameLength, u' '); }

void setText(int16_t sign, const char* text, const char* font) {
  if (!*text) return;
  core::PageRecord& page = core::routeModel().PageRecords(sign, 1);
  page.FieldMask = 1;
  page.Fields(1).Text = QString::fromLatin1(text);
  page.Fields(1).FontName = QString::fromLatin1(font);
}

bool writeMessage(const Message& m, int16_t idMode) {
  core::setIdType(idMode);
  core::ResetRouteData();
  setText(0, m.front, "DejaVu16");
  setText(1, m.front, "DejaVu12");
  setText(2, *m.rear ? m.rear : m.front, "DejaVu16");
  setText(3, m.front, "DejaVu8");
  core::routeModel().DriverPages(1) = QString::fromLatin1(m.driver).leftJustified(core::kDriverPageLength, u' ');
  return content::saveRouteFile(QString::fromLatin1(m.code));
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

  if (!project::MakeNewDB()) return 1;
  project::newSignConfigs();
  for (int16_t n = 0; n < s.MaxSigns; ++n) {
    project::SignConfig& c = project::SignConfigs()(n);
    c.Width = 1;
    c.Height = 1;
    if (n >= int16_t(std::size(kSigns))) continue;
    const DemoSign& d = kSigns[n];
    c.Width = d.width;
    c.Height = d.height;
    c.Dots = d.dots;
    c.Features = d.features;
    c.Y1 = d.height;
    for (size_t i = 0; i < d.fonts.size(); ++i) c.StdFonts(int32_t(i) + 1).Name = padded(d.fonts[i]);
    for (size_t i = 0; i < d.rnFonts.size(); ++i) c.RnFonts(int32_t(i) + 1).Name = padded(d.rnFonts[i]);
    project::deriveTypeFields(c);
    project::deriveSizes(c);
  }
  project::SaveSigns();
  project::SaveSignsCor();

  // Loaded back: every font must be in the font database.
  if (!project::loadSigns()) return 1;

  for (const Message& m : kDestinations) writeMessage(m, 0);
  for (const Message& m : kInformation) writeMessage(m, 1);
  // A fresh project has nothing unsaved.
  core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("False"));
  // The new database was built in the private temporary folder.
  shell::removePrivateTempFolder();
  return failures == 0 ? 0 : 1;
}
