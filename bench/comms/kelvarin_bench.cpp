// Wrapping a 10 MB database image with compression (read, verification, wrap
// record, gzip member and its record) against zlib's compress2 at level 9
// on the same bytes. Run by hand:
//   build/bench/comms/kelvarin_bench --benchmark_min_time=5
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kv_build.h"
#include "kv_inputs.h"
#include "kv_library.h"

namespace {

constexpr size_t kImageSize = 10 * 1000 * 1000;

// A database image shaped as the generator writes one: sign kinds, the
// console configuration, then destination entries of text and dot columns.
std::vector<uint8_t> makeImage() {
  std::mt19937 random(7);
  const char* words[] = {"Depot", "Centre", "Station", "Airport", "Hospital", "Park", "Road", "Via", "Express", "Limited"};
  std::string b("\0\1\2\0", 4);
  b += "0000ID=BUS7\x19";
  int key = 0;
  while (b.size() < kImageSize - 4096) {
    char entry[16];
    std::snprintf(entry, sizeof entry, "%08d", key++);
    b += entry;
    for (int w = 0; w < 3; ++w) b += std::string(words[random() % 10]) + ' ' + std::to_string(random() % 1000) + ' ';
    b += '\n';
    // a graphic record: 5 + size, then dot columns
    const int columns = 40 + random() % 60;
    b += static_cast<char>(5);
    b += static_cast<char>(columns * 2);
    for (int c = 0; c < columns * 2; ++c) b += static_cast<char>((random() % 2) ? random() & 0xFF : 0x00);
    b += "\n\x19";
  }
  b.push_back(0);
  for (int i = 1; i < 10; ++i) b += std::string("0000\x19\0", 6);
  return std::vector<uint8_t>(b.begin(), b.end());
}

struct Fixture {
  Fixture() : lib(loader) {
    image = makeImage();
    path = std::filesystem::temp_directory_path() / ("kelvarin-bench-" + std::to_string(getpid()) + ".bin");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
    lib.kv_ensure_init();
    kelvarin::addInputFile(lib, path.c_str());
  }
  ~Fixture() { std::filesystem::remove(path); }

  kelvarin::DlModuleLoader loader;
  kelvarin::Library lib;
  std::vector<uint8_t> image;
  std::filesystem::path path;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_WrapWithCompression(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    f.lib.state().inputs[0].type = ftUnknown;
    if (kelvarin::kv_build_output(f.lib) != KV_NOERROR || f.lib.state().inputs[0].type != ftGzip)
      state.SkipWithError(f.lib.state().lastErrorText);
    benchmark::DoNotOptimize(kelvarin::builtOutput(f.lib));
  }
  state.SetBytesProcessed(state.iterations() * f.image.size());
}

void BM_Compress2Level9(benchmark::State& state) {
  Fixture& f = fixture();
  std::vector<uint8_t> out(f.image.size() + f.image.size() / 100 + 64);
  for (auto _ : state) {
    unsigned long size = out.size();
    if (f.lib.state().compress2(out.data(), &size, f.image.data(), f.image.size(), 9) != 0)
      state.SkipWithError("compress2 failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * f.image.size());
}

}  // namespace

BENCHMARK(BM_WrapWithCompression)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Compress2Level9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
