// A whole emulation in one process: ELED with Nevrall loaded from the
// program folder and the display library drawing into a surface; the
// message changes while it plays. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

#include "ELED.h"
#include "surface.h"
#include "typelib.h"

namespace vistrel {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace d = dispid;

bool waitFrames(const qdisplay::Surface& s, uint32_t after, std::chrono::milliseconds limit = 3s) {
  const auto end = Clock::now() + limit;
  while (s.frames() <= after && Clock::now() < end) std::this_thread::sleep_for(5ms);
  return s.frames() > after;
}

TEST(Emulation, AMessageChangeWhilePlayingKeepsOnePlayerAndTheFramesComing) {
  qdisplay::Surface surface;
  qdisplay::setClientPid(getpid());
  auto nevrall = loadNevrall(NEVRALL_DIR);
  ELED eled(nevrall, linkedDisplay());
  eled.put(d::hWnd, com::Variant(int32_t(surface.handle())));
  eled.put(d::SignWidth, com::Variant(160));
  eled.put(d::SignHeight, com::Variant(19));
  eled.put(d::SignMsg, com::Variant("{\\sl first message scrolling}"));
  EXPECT_TRUE(eled.StartEmulator().isEmpty());
  EXPECT_TRUE(eled.running());
  ASSERT_TRUE(waitFrames(surface, 2));

  qdisplay::Frame before, after;
  for (const char* text : {"{\\sl second}", "{\\sr third one to the right}", "{\\sl last}"}) {
    const uint32_t frames = surface.frames();
    ASSERT_TRUE(surface.snapshot(before));
    eled.put(d::EmuSignMessage, com::Variant(text));
    EXPECT_EQ(nevrall->qState(), 1) << text;
    ASSERT_TRUE(waitFrames(surface, frames + 2)) << text;
    ASSERT_TRUE(surface.snapshot(after));
    EXPECT_NE(after.pixels, before.pixels) << text;
  }
  // A static message is drawn once; its player ends and the display goes on.
  const uint32_t scrolled = surface.frames();
  eled.put(d::EmuSignMessage, com::Variant("{static}"));
  ASSERT_TRUE(waitFrames(surface, scrolled));
  const auto end = Clock::now() + 2s;
  while (nevrall->qState() && Clock::now() < end) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(nevrall->qState(), 0);
  EXPECT_TRUE(eled.running());
  EXPECT_TRUE(eled.StopEmulator().isEmpty());
  EXPECT_EQ(nevrall->qState(), 0);
  EXPECT_FALSE(eled.running());
  // Stopped, nothing more is drawn.
  const uint32_t frames = surface.frames();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(surface.frames(), frames);
}

}  // namespace
}  // namespace vistrel
