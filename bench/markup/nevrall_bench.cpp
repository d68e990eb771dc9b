// Compile and frame times of Nevrall's engine, without the thread and the
// display around them.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "compiler.h"
#include "player.h"
#include "signtypes.h"

namespace {

constexpr int k160x19 = 46;

// What the editor writes for a route number beside its destination.
const char kDestination[] = "{\\mode1\\rw41\\mrn\\fg3 42\\fs\\fg&3C\\ac CITY CENTRE}";
const char kScrolling[] = "{\\mode1 42\\fs\\sl CITY CENTRE VIA HIGH STREET AND THE STATION}";

void CompileDestination(benchmark::State& state)
{
    static nevrall::Compiler compiler;
    static uint8_t out[2000];
    const nevrall::CompileTarget target{&nevrall::kSignTypes[k160x19], 2, "444"};
    const size_t length = std::strlen(kDestination);
    for (auto _ : state) {
        const nevrall::CompileResult r =
            compiler.compile(out, sizeof out, reinterpret_cast<const uint8_t*>(kDestination), length, target);
        benchmark::DoNotOptimize(r.length);
        if (r.length == 0)
            state.SkipWithError("the message does not compile");
    }
}
BENCHMARK(CompileDestination);

void ScrollingFrame(benchmark::State& state)
{
    static nevrall::Compiler compiler;
    static uint8_t message[2000];
    const nevrall::BuiltInSignType& type = nevrall::kSignTypes[k160x19];
    const nevrall::CompileTarget target{&type, 2, "444"};
    const int length = compiler.compile(message, sizeof message, reinterpret_cast<const uint8_t*>(kScrolling),
                                        std::strlen(kScrolling), target).length;
    if (length == 0) {
        state.SkipWithError("the message does not compile");
        return;
    }
    static nevrall::Player player;
    std::vector<uint8_t> frames[2];
    for (auto& f : frames)
        f.assign(size_t((type.width + 7) / 8 * type.height), 0);
    player.bind(nevrall::DisplayBinding{}, type.width, type.height);
    player.load(message, uint16_t(length));
    bool first = true;
    int pair = 0;
    for (auto _ : state) {
        // The scrolling text repeats for ever: every frame shifts and draws.
        player.drawFrame(frames[pair].data(), frames[1 - pair].data(), first);
        first = false;
        pair = 1 - pair;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ScrollingFrame);

}  // namespace

BENCHMARK_MAIN();
