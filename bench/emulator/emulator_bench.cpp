// The emulator's costs: drawing one frame of a 160 x 19 sign into a
// surface (under 1 ms), creating and starting 16 objects, each served by
// its own process (under 1 s), and 16 playing a scrolling message (under
// 20% of one core, all processes together).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "dotimage.h"
#include "eled_client.h"
#include "surface.h"

namespace {

constexpr int kObjects = 16;
const char kScrolling[] = "{\\mode1 42\\fs\\sl CITY CENTRE VIA HIGH STREET AND THE STATION}";

qdisplay::DisplayConfig config160x19() {
  qdisplay::DisplayConfig c{};
  c.DotOnColor = 0x0080FF;
  c.DotOffColor = 0x202020;
  c.DotSizeX = c.DotSizeY = 3;
  c.DotSpacingX = c.DotSpacingY = 1;
  c.DotRoundNessX = c.DotRoundNessY = 3;
  c.SignWidth = 160;
  c.SignHeight = 19;
  c.ColorLeft = 1;
  c.ColorRight = 32;
  return c;
}

// One frame as the display thread draws it: the dots into the picture,
// the picture into the client's surface.
void Frame160x19(benchmark::State& state) {
  qdisplay::Surface surface;
  qdisplay::SurfaceWriter writer;
  if (!writer.open(getpid(), surface.handle())) {
    state.SkipWithError("the surface does not open");
    return;
  }
  qdisplay::DotImage image;
  image.configure(config160x19());
  std::vector<uint8_t> frame(size_t(image.rowBytes()) * 19);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i * 37);
  qdisplay::ExtSnapshot ext;
  ext.ready = true;
  ext.count = 2;
  ext.regions[0].width = 32, ext.regions[0].height = 19, ext.regions[0].insetType = 3;
  ext.regions[1].x = 32, ext.regions[1].width = 128, ext.regions[1].height = 19;
  qdisplay::StripeSet stripes;
  stripes[3].assign(4 * 19 + 1, 0x5A);
  std::vector<uint32_t> pixels(size_t(image.width()) * image.height());
  for (auto _ : state) {
    image.paint(frame.data(), ext, stripes, pixels.data());
    writer.write(pixels.data(), image.width(), image.height(), 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Frame160x19)->Unit(benchmark::kMicrosecond);

struct Sign {
  std::unique_ptr<qdisplay::Surface> surface = std::make_unique<qdisplay::Surface>();
  vistrel::client::Emulator emulator;
};

std::vector<Sign> createAndStart() {
  std::vector<Sign> signs(kObjects);
  for (Sign& s : signs) {
    const auto eled = vistrel::client::ELED::create();
    eled.sethWnd(int32_t(s.surface->handle()));
    eled.setSignWidth(160);
    eled.setSignHeight(19);
    eled.setSignMsg(kScrolling);
    s.emulator = eled.emulator();
    s.emulator.StartEmulator();
  }
  return signs;
}

// Sixteen objects, each its own server process, created, set and started.
void SixteenCreatedAndStarted(benchmark::State& state) {
  setenv("CORVANE_COM_REGISTRY", VISTREL_REGISTRY, 1);
  for (auto _ : state) {
    std::vector<Sign> signs = createAndStart();
    state.PauseTiming();
    signs.clear();  // the releases end the processes
    state.ResumeTiming();
  }
}
BENCHMARK(SixteenCreatedAndStarted)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The CPU time a process has used, in clock ticks.
long cpuTicks(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(f, line);
  std::istringstream in(line.substr(line.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

// Sixteen playing side by side: the share of one core their processes
// take together while they scroll ("cores" counter; the target is 0.20).
void SixteenPlaying(benchmark::State& state) {
  setenv("CORVANE_COM_REGISTRY", VISTREL_REGISTRY, 1);
  std::vector<Sign> signs = createAndStart();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  double cores = 0;
  for (auto _ : state) {
    long before = 0, after = 0;
    for (const Sign& s : signs) before += cpuTicks(s.emulator.object().serverPid());
    const auto begin = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    for (const Sign& s : signs) after += cpuTicks(s.emulator.object().serverPid());
    cores = double(after - before) / double(sysconf(_SC_CLK_TCK)) / seconds;
  }
  uint32_t frames = 0;
  for (const Sign& s : signs) frames += s.surface->frames();
  state.counters["cores"] = cores;
  state.counters["frames"] = frames;
}
BENCHMARK(SixteenPlaying)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
