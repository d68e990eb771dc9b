// The sign designer's redraw (DesignerModel::ReDrawSign) of a 192 x 32
// full-colour page, every dot in one of the four layers or none, as the
// designer repaints after each dot drawn with the mouse, each palette or
// colour change and each Drop: the picture made anew at the sign's size,
// the panel worked out and every dot drawn. Target: under 2 ms a page.
#include "benchmain.h"
#include "designermodel.h"

#include "routemodel.h"
#include "signconfig.h"
#include "state.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int16_t kWidth = 192;
constexpr int16_t kHeight = 32;

int& boxes = benchmain::failures();

void setUpSign() {
  core::EditorState& s = core::state();
  s.MaxSigns = 1;
  s.LastSignIndex = 0;
  s.MaxPages = 1;
  s.CurrentSign = 0;
  // The font list the designer offers comes from the shipped font database.
  s.FontFile = QStringLiteral(TIBRO_FONT_DATABASE);
  project::newSignConfigs();
  core::ResetRouteData();
  project::SignConfig& c = project::SignConfigs()(0);
  c.Dots = (project::FullColour << 2) | (1 << 8);  // full colour, a panel of 32 columns
  c.Width = kWidth;
  c.Height = kHeight;
  project::deriveTypeFields(c);
  project::deriveSizes(c);
  core::PageRecord& page = core::routeModel().PageRecords(0, 1);
  std::mt19937 random(42);
  for (int32_t col = 1; col <= kWidth; ++col)
    for (int32_t row = 1; row <= kHeight; ++row) {
      const uint32_t layer = random() % 5;
      if (layer < 4) core::routeModel().PageBitmaps(col, 0, 1, int32_t(layer)) |= 1u << (row - 1);
    }
  page.RnPens(0) = 0x0000FF;
  page.RnPens(1) = 0xFFFFFF;
  page.RnPens(2) = 0x00FF00;
  page.RnPens(3) = 0x400000;
}

void BM_ReDrawFullColourPage(benchmark::State& state) {
  setUpSign();
  designer::DesignerModel model;
  model.Form_Load();
  if (!model.paletteVisible() || model.picture().size() != QSize(kWidth * 4, kHeight * 4)) {
    state.SkipWithError("the designer did not open on the full-colour sign");
    return;
  }
  for (auto _ : state) {
    model.ReDrawSign();
    benchmark::DoNotOptimize(model.picture().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

BENCHMARK(BM_ReDrawFullColourPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return benchmain::run(argc, argv, {"designer_bench", {}, {}});
}
