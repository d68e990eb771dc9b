// Times whole generator runs on generated projects of 500, 1,000 and 2,000
// destinations, each with 4 signs of 4 graphic pages, and 99 information
// files: without compression, with -j"-S -D" and with every option and the
// widest ranges.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "run.h"

namespace {

namespace fs = std::filesystem;

// Width counts the 32-bit column values of a page; height counts the low bits used in each one, so
// it can't pass 32.
struct SignShape {
  int width, height;
};
const SignShape kSigns[4] = {{112, 16}, {84, 16}, {28, 16}, {96, 8}};

// Packs each column on its own, lowest six bits first, with no padding between columns or at the
// end. Height 16 gives (16 + 5) / 6 = 3 digits per column and height 8 gives 2; the column 0x1FFC
// at height 16 becomes "8/B".
std::string base64(const std::vector<uint32_t>& columns, int height) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (uint32_t col : columns)
    for (int k = 0; k < (height + 5) / 6; ++k) out.push_back(digits[(col >> (6 * k)) & 63]);
  return out;
}

// Text-like columns: glyphs of 5 columns with a blank column between words.
std::vector<uint32_t> page(std::mt19937& rng, const SignShape& s) {
  std::vector<uint32_t> cols(s.width, 0);
  // The masks keep the outer rows blank: 0x1FFC allows bits 2 to 12 of a 16-row sign, 0x7E bits 1
  // to 6 of an 8-row one.
  const uint32_t body = s.height >= 16 ? 0x1FFC : 0x7E;
  for (int c = 2; c < s.width - 2; ++c)
    if ((c % 6) != 5 && rng() % 10 < 8) cols[c] = rng() & body;
  return cols;
}

std::string routeText(std::mt19937& rng, const std::string& id, bool info) {
  std::ostringstream f;
  f << "[setup]\r\nversion=3.3  \r\n";
  if (!info) f << "id=" << id << "\r\n";
  for (int s = 0; s < 4; ++s) f << "s" << s << "=" << kSigns[s].width << "," << kSigns[s].height << ",0,0\r\n";
  f << "[driver]\r\nd1=Destination " << id << "\r\nd2=Via Centrum\r\n";
  for (int s = 0; s < 4; ++s) {
    f << "[sign" << s << "T]\r\n";
    for (int p = 1; p <= 4; ++p) f << "ms" << p << "=0\r\nrl" << p << "=0\r\nts" << p << "=4\r\n@" << p << ",3=Font,Page " << p << "\r\n";
    f << "[sign" << s << "G]\r\n";
    for (int p = 1; p <= 4; ++p) f << "@" << p << "=" << base64(page(rng, kSigns[s]), kSigns[s].height) << "\r\n";
  }
  return f.str();
}

// Makes the project for a destination count once and hands the same folder to every later call, so
// repeated benchmarks don't write the files again. The count also seeds the generator, which keeps
// the contents the same from run to run.
const fs::path& project(int destinations) {
  static std::map<int, fs::path> made;
  auto it = made.find(destinations);
  if (it != made.end()) return it->second;
  // mkdtemp writes the final name over the X's, so it needs a writable string.
  std::string pattern = (fs::temp_directory_path() / "dbgen-bench-XXXXXX").string();
  fs::path dir = ::mkdtemp(pattern.data());
  std::mt19937 rng(destinations);
  for (int d = 1; d <= destinations; ++d) {
    char name[16], id[16];
    std::snprintf(id, sizeof id, "%010d", d);
    // The ten-digit id is split after its eighth digit: destination 123 has id 0000000123 and file
    // name 00000001.23r.
    std::snprintf(name, sizeof name, "%.8s.%.2sr", id, id + 8);
    std::ofstream(dir / name, std::ios::binary) << routeText(rng, id, false);
  }
  for (int i = 1; i <= 99; ++i)
    std::ofstream(dir / (std::to_string(i) + ".inf"), std::ios::binary) << routeText(rng, "", true);
  std::ofstream(dir / "bench.cor", std::ios::binary) << "[console]\r\nal=\r\ncpparams=P0=SIGN,S0=*,S1=1,S2=2,S3=3\r\n";
  return made.emplace(destinations, dir).first->second;
}

void run(benchmark::State& state, const std::vector<std::string>& extra) {
  // Fetched ahead of the timing loop, so making the files isn't measured.
  const fs::path& dir = project(static_cast<int>(state.range(0)));
  std::vector<std::string> argv{"Database", "-0", "-1", "-2R", "-3l", "-hbench.cor", "-r3"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  // The folder goes last, after any extra options.
  argv.push_back(dir.string());
  for (auto _ : state) {
    std::ostringstream out, err;
    if (dbgen::runDatabase(argv, out, err, dir) != 0) state.SkipWithError("run failed");
  }
  // Read after the loop, so it is the size the last run left behind.
  state.counters["image_bytes"] = static_cast<double>(fs::file_size(dir / "utak.bin"));
}

void Uncompressed(benchmark::State& state) { run(state, {}); }
// One argument with the space inside it, since no shell splits or unquotes it here.
void CropAndDelta(benchmark::State& state) { run(state, {"-j-S -D"}); }
void EveryOption(benchmark::State& state) { run(state, {"-j-S -D -Z2,17 -L2,17"}); }

}  // namespace

BENCHMARK(Uncompressed)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CropAndDelta)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Fixed at a single iteration, where the other two leave the count to the library.
BENCHMARK(EveryOption)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
