// Drawing a page dot by dot, as the designer's redraw and the preview's
// page timer do at every repaint: the panel set-up and the drawing of a
// 192 x 32 full-colour page (four layers, an active panel) into an image
// the size of the sign's picture, and for comparison a colourRN page of the
// same size whose panel has a contour. Target: under 2 ms a page.
#include "dotdraw.h"

#include "routemodel.h"
#include "signconfig.h"
#include "state.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int16_t kWidth = 192;
constexpr int16_t kHeight = 32;

void setUpSign(int32_t technology) {
  core::state().MaxSigns = 1;
  core::state().MaxPages = 1;
  project::newSignConfigs();
  core::ResetRouteData();
  project::SignConfig& c = project::SignConfigs()(0);
  c.Technology = technology;
  c.Width = kWidth;
  c.Height = kHeight;
  c.ColourPanelWidth = 32;
  core::PageRecord& page = core::routeModel().PageRecords(0, 1);
  std::mt19937 random(42);
  // Every dot in one layer of four (or none), as a full-colour page holds them.
  for (int32_t col = 1; col <= kWidth; ++col)
    for (int32_t row = 1; row <= kHeight; ++row) {
      const uint32_t layer = random() % 5;
      if (layer < 4) core::routeModel().PageBitmaps(col, 0, 1, int32_t(layer)) |= 1u << (row - 1);
    }
  page.RnPens(0) = 0x0000FF;
  page.RnPens(1) = 0xFFFFFF;
  page.RnPens(2) = 0x00FF00;
  page.RnPens(3) = 0x400000;
  page.RnForeColour = 0x0000FF;
  page.RnOutlineColour = 0xFFFFFF;
  page.RnOutlineType = 1;
  page.RnInsetColour = 0x00FF00;
  for (int32_t q = 1; q <= 32; ++q) page.RnStripe(q) = int32_t(0x00F000F0u);
}

void drawPages(benchmark::State& state, int32_t technology) {
  setUpSign(technology);
  designer::DotPictures pictures;
  QImage picture(kWidth * designer::kDotPixels + 2, kHeight * designer::kDotPixels + 2,
                 QImage::Format_RGB32);
  picture.fill(0);
  for (auto _ : state) {
    designer::drawPage(picture, pictures, 0, 1, designer::panelSetUp(0, 1));
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_DrawFullColourPage(benchmark::State& state) { drawPages(state, project::FullColour); }
void BM_DrawColourRnPageWithContour(benchmark::State& state) {
  drawPages(state, project::colourRN);
}

BENCHMARK(BM_DrawFullColourPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawColourRnPageWithContour)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
