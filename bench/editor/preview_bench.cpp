// One tick of the preview's page cycle, as its timer runs it: 16 signs of
// 255 x 32 dots, every dot lit, each drawn into its picture, the counters
// and the driver's box written to a view that only keeps them. Target:
// under 10 ms a tick.
#include "benchmain.h"
#include "previewcycle.h"

#include "routemodel.h"
#include "signconfig.h"
#include "state.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int kSigns = 16;
constexpr int16_t kWidth = 255;
constexpr int16_t kHeight = 32;

class KeepingView : public preview::PreviewView {
 public:
  KeepingView() {
    for (QImage& img : images) {
      img = QImage(kWidth * 4 + 2, kHeight * 4 + 2, QImage::Format_RGB32);
      img.fill(0);
    }
  }
  void showDriverText(const QString& text) override { driver = text; }
  void setInterval(int) override {}
  bool messagesTicked() const override { return false; }
  void setSendingLamp(bool) override {}
  void printCaption(int, const QString&) override {}
  void clearPicture(int sign) override { images[size_t(sign)].fill(0); }
  QImage& pictureImage(int sign) override { return images[size_t(sign)]; }
  void pictureDrawn(int) override {}
  int32_t pictureHandle(int) override { return 0; }
  void sizePicture(int, int, int) override {}
  void emulationReleased(int) override {}
  void setCounter(int sign, const QString& text) override { counters[size_t(sign)] = text; }
  void enableScrollBars() override {}
  void reportFailure(const QString&, int32_t, const QString&) override { ++failures; }
  void exclaim(const QString&) override {}

  std::array<QImage, kSigns> images;
  std::array<QString, kSigns> counters;
  QString driver;
  int failures = 0;
};

void setUpSigns() {
  core::state().MaxSigns = kSigns;
  core::state().MaxPages = 2;
  project::newSignConfigs();
  core::ResetRouteData();
  core::routeModel().PagesPerSign.redim(0, kSigns - 1);
  for (int16_t s = 0; s < kSigns; ++s) {
    project::SignConfig& c = project::SignConfigs()(s);
    c.Technology = project::ExternalLED;
    c.Width = kWidth;
    c.Height = kHeight;
    c.ColourPanelWidth = 0;
    core::routeModel().PagesPerSign(s) = 2;
    for (int16_t p = 1; p <= 2; ++p)
      for (int32_t col = 1; col <= kWidth; ++col) core::routeModel().PageBitmaps(col, s, p, 0) = 0xFFFFFFFFu;
  }
}

void BM_PreviewTick(benchmark::State& state) {
  setUpSigns();
  KeepingView view;
  preview::PreviewCycle cycle(view, [] { return std::unique_ptr<preview::EmulatorObject>(); });
  cycle.state().LastSign = kSigns - 1;
  cycle.state().SignDirty.assign(kSigns, false);
  cycle.restart();
  for (auto _ : state) {
    cycle.tick();
    benchmark::DoNotOptimize(view.images[kSigns - 1].constBits());
  }
  if (view.failures != 0 || view.counters[kSigns - 1].isEmpty()) {
    ++benchmain::failures();
    state.SkipWithError("a tick failed");
  }
}
BENCHMARK(BM_PreviewTick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchmain::run(argc, argv, {"preview_bench", {}, {}}); }
