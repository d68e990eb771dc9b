// The advert conversion of a large source: 99 messages of 2,000 characters,
// each with a graphic embedded from its own Information entry (a 96 x 16
// sign, 60 columns of dots), converted into ADUTAK.BIN with the progress
// window, as the converter's Review does. The target is under 0.5 s.
#include "benchmain.h"
#include "advertconvert.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "state.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

int& failures = benchmain::failures();

std::string makeSource() {
  std::string source;
  const std::string words = "Travel further with the day ticket, valid on every line of the network. ";
  for (int m = 1; m <= 99; ++m) {
    std::string text = "\\g" + std::to_string(m) + ".1g ";
    while (text.size() < 2000) text += words;
    text.resize(2000);
    // Source lines of about 80 characters, as an operator writes them.
    for (size_t at = 0; at < text.size(); at += 80) source += text.substr(at, 80) + "\r\n";
    source += "\\*\r\n";
  }
  return source;
}

bool setUp(QTemporaryDir& dir) {
  core::EditorState& s = core::state();
  s.DataFolder = dir.path() + QStringLiteral("/");
  s.SettingsFolder = dir.path();
  s.MaxSigns = 1;
  s.LastSignIndex = 0;
  s.MaxPages = 4;
  project::newSignConfigs();
  project::SignConfig& sign = project::SignConfigs()(0);
  sign.Width = 96;
  sign.Height = 16;
  project::deriveSizes(sign);
  core::setIdType(1);
  for (int entry = 1; entry <= 99; ++entry) {
    core::ResetRouteData();
    for (int col = 1; col <= 60; ++col) core::routeModel().PageBitmaps(col, 0, 1, 0) = uint32_t(col * 257 + entry);
    if (!content::saveRouteFile(QStringLiteral("%1").arg(entry, 2, 10, QLatin1Char('0')))) return false;
  }
  core::setIdType(0);
  s.AdvertPath = s.DataFolder + QStringLiteral("ADVERT.TXT");
  std::ofstream out((dir.path() + QStringLiteral("/ADVERT.TXT")).toStdString(), std::ios::binary);
  out << makeSource();
  return bool(out);
}

void BM_ConvertAdverts(benchmark::State& state) {
  QTemporaryDir dir;
  if (!dir.isValid() || !setUp(dir)) {
    state.SkipWithError("the project could not be made");
    return;
  }
  adverts::ConvertOptions options;
  options.signType = adverts::UpperLower;
  options.graphicsSign = 0;
  bool ok = true;
  for (auto _ : state) ok = adverts::convertAdvertFile(options) && ok;
  int withGraphic = 0;
  for (int i = 1; i <= adverts::kMaxMessages; ++i)
    withGraphic += adverts::advertState().AdvertMessages(i).startsWith(QStringLiteral("\\g"));
  state.counters["messages_with_graphic"] = withGraphic;
  if (!ok || failures != 0)
    state.SkipWithError("the conversion failed");
  else if (withGraphic != adverts::kMaxMessages)
    state.SkipWithError("a message lost its graphic");
}
BENCHMARK(BM_ConvertAdverts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchmain::run(argc, argv, {"advert_bench", {}, {}});
}
