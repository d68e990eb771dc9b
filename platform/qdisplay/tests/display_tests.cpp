// The display thread between a player and the client's surface: first with
// the test playing the player's part of the pair protocol, then with
// Nevrall's own player scrolling a message.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "qdisplay.h"
#include "surface.h"

namespace qdisplay {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Records {
  DisplayConfig config{};
  DisplaySync sync{};
  DisplayBuffers buffers{};
  DisplayExtBlock ext{};
  ExtRegion regions[4]{};
  ExtRegionArray array{};
  ExtRegionArray* ref = &array;

  Records(int w, int h) {
    config.DotOnColor = 0x0000FF;
    config.DotOffColor = 0x000000;
    config.DotBackColor = 0x000000;
    config.DotSizeX = config.DotSizeY = 1;
    config.DotSpacingX = config.DotSpacingY = 1;
    config.SignWidth = w;
    config.SignHeight = h;
    array.dimensions = 1;
    array.elementSize = 32;
    array.data = regions;
    array.bounds[0].elements = 4;
    sync.word[0] = 1;
    sync.word[1] = 1;
    sync.word[2] = 0;
  }
  void start(const Surface& s) {
    setClientPid(getpid());
    ASSERT_EQ(StopDisplay(), 1);
    InitNewExt(&ext.header, &ref);
    InitDisplay(int32_t(s.handle()), &buffers, &config, &sync, &ext);
    StartDisplay();
  }
};

// Waits for the surface to show a frame after `frames`.
bool waitFrame(const Surface& s, uint32_t frames, std::chrono::milliseconds limit = 2s) {
  const auto end = Clock::now() + limit;
  while (s.frames() <= frames && Clock::now() < end) std::this_thread::sleep_for(2ms);
  return s.frames() > frames;
}

bool waitWord(const std::atomic<uint16_t>& w, uint16_t v, std::chrono::milliseconds limit = 2s) {
  const auto end = Clock::now() + limit;
  while (w.load() != v && Clock::now() < end) std::this_thread::sleep_for(1ms);
  return w.load() == v;
}

// Whether dot (c, r) shows lit in a frame of a 1-pixel-dot, 1-pixel-spaced sign.
bool lit(const Frame& f, int c, int r) { return f.pixels[size_t(1 + 2 * r) * f.width + size_t(1 + 2 * c)] == 0xFFFF0000; }

TEST(Display, TakesTheFullPairShowsItAndHandsTheShownOneBack) {
  Surface surface;
  Records rec(8, 2);
  rec.start(surface);
  // Before any frame the sign shows every dot unlit.
  ASSERT_TRUE(waitFrame(surface, 0));
  Frame f;
  ASSERT_TRUE(surface.snapshot(f));
  EXPECT_EQ(f.width, 17u);
  EXPECT_EQ(f.height, 5u);
  EXPECT_FALSE(lit(f, 0, 0));
  const uint32_t blank = surface.frames();

  // The player fills pair B first (word 0 is 1) and marks it full.
  ASSERT_NE(rec.buffers.frameB, nullptr);
  rec.buffers.frameB[0] = 0x81;  // columns 0 and 7 of row 0
  rec.sync.word[2].store(1, std::memory_order_release);
  // The display takes B and frees A, the pair it showed before.
  ASSERT_TRUE(waitWord(rec.sync.word[1], 0));
  EXPECT_EQ(rec.sync.word[0].load(), 0);
  EXPECT_EQ(rec.sync.word[2].load(), 1);
  ASSERT_TRUE(waitFrame(surface, blank));
  ASSERT_TRUE(surface.snapshot(f));
  EXPECT_TRUE(lit(f, 0, 0));
  EXPECT_TRUE(lit(f, 7, 0));
  EXPECT_FALSE(lit(f, 1, 0));
  EXPECT_FALSE(lit(f, 0, 1));

  // Now pair A: the display takes it and frees B.
  const uint32_t shownB = surface.frames();
  rec.buffers.frameA[1] = 0x40;  // column 1 of row 1
  rec.sync.word[1].store(1, std::memory_order_release);
  ASSERT_TRUE(waitWord(rec.sync.word[2], 0));
  EXPECT_EQ(rec.sync.word[0].load(), 1);
  ASSERT_TRUE(waitFrame(surface, shownB));
  ASSERT_TRUE(surface.snapshot(f));
  EXPECT_TRUE(lit(f, 1, 1));
  EXPECT_FALSE(lit(f, 0, 0));

  // With no new frame the surface is left as it is.
  const uint32_t shownA = surface.frames();
  std::this_thread::sleep_for(3 * kFrameInterval);
  EXPECT_EQ(surface.frames(), shownA);
  EXPECT_EQ(StopDisplay(), 1);
  EXPECT_EQ(StopDisplay(), 1) << "stopping a stopped display";
}

TEST(Display, ANullOrUnknownHandleDrawsNothingAndStillRunsThePairs) {
  for (int32_t handle : {0, 987654}) {
    Records rec(8, 1);
    setClientPid(getpid());
    InitNewExt(&rec.ext.header, &rec.ref);
    InitDisplay(handle, &rec.buffers, &rec.config, &rec.sync, &rec.ext);
    StartDisplay();
    rec.sync.word[2].store(1);
    EXPECT_TRUE(waitWord(rec.sync.word[1], 0)) << handle;
    EXPECT_EQ(StopDisplay(), 1);
  }
}

TEST(Display, NevrallScrollingGivesAFrameEveryTickAtTheScrollSpeed) {
  Surface surface;
  Records rec(160, 19);
  int16_t size[2];
  int type = 0;
  while (qEnumSigns(size, type) && !(size[0] == 160 && size[1] == 19)) ++type;
  ASSERT_EQ(size[0], 160);
  rec.start(surface);
  ASSERT_EQ(qInitExt(&rec.ext.header, &rec.ref), 1);
  ASSERT_EQ(qInit(rec.buffers.frameA, rec.buffers.colourA, rec.buffers.frameB, rec.buffers.colourB,
                  rec.buffers.value5, rec.buffers.value6, &rec.sync, type),
            1);
  static uint8_t compiled[2001];
  const int length = qParse(compiled, 2000, "{\\sl Corvane Voraduvo scrolls along}");
  ASSERT_GT(length, 0) << qErrorCode();
  ASSERT_EQ(qRun(compiled, int16_t(length)), 1);

  std::set<std::vector<uint32_t>> distinct;
  const auto end = Clock::now() + 2s;
  Frame f;
  while (Clock::now() < end) {
    if (surface.snapshot(f)) distinct.insert(f.pixels);
    std::this_thread::sleep_for(10ms);
  }
  qStop();
  while (qState()) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(StopDisplay(), 1);
  // 2 s at one frame per 40 ms is 50 frames; each moves the text a column.
  EXPECT_GE(distinct.size(), 20u);
  EXPECT_LE(distinct.size(), 2s / kFrameInterval + 2);
  EXPECT_EQ(rec.ext.header.ready.load(), 1);
}

}  // namespace
}  // namespace qdisplay
