#pragma once
// The display library of the emulator process: five calls that take the
// emulator's records, and a display thread that takes the frames Nevrall's
// player finishes and draws them, dot by dot, into the client's surface
// (surface.h) named by the window handle. One display per process.
#include <chrono>
#include <cstdint>
#include <sys/types.h>

#include "nevrall.h"

namespace qdisplay {

// One frame is taken and drawn every 40 ms: this sets the scrolling speed.
inline constexpr std::chrono::milliseconds kFrameInterval{40};
// How long StopDisplay waits for the display thread.
inline constexpr std::chrono::milliseconds kStopWait{2000};

// The emulator's display settings, filled at every start.
struct DisplayConfig {
  int32_t reserved;  // always 0
  int32_t SignTop;
  int32_t SignLeft;
  int32_t DotOnColor;
  int32_t DotOffColor;
  int32_t DotBackColor;
  int32_t DotSpacingX;
  int32_t DotSpacingY;
  int32_t DotSizeX;
  int32_t DotSizeY;
  int32_t DotRoundNessX;
  int32_t DotRoundNessY;
  int32_t SignWidth;
  int32_t SignHeight;
  int32_t ColorLeft;
  int32_t ColorRight;
  int32_t ColourPanelWidth;
  int32_t Justification;
};
static_assert(sizeof(DisplayConfig) == 72, "DisplayConfig is eighteen 32-bit values");

// The display's 24 bytes, then the ExtHeader the player writes.
struct DisplayExtBlock {
  uint8_t display[24];
  ExtHeader header;
};
static_assert(sizeof(DisplayExtBlock) == 48, "DisplayExtBlock is 48 bytes");
static_assert(offsetof(DisplayExtBlock, header) == 24, "the ExtHeader starts at byte 24");

// The client process whose surfaces the handles name. The emulator sets
// it from its client's socket (clientFromSocket) before InitDisplay.
void setClientPid(pid_t pid);
// The peer's pid of a connected Unix socket (SO_PEERCRED); false when the
// socket gives none.
bool clientFromSocket(int fd);

// The five calls. The stripe bitmap is copied during the call.
int32_t InitStripeData(const uint8_t* bitmap, int16_t length, int16_t index);
int32_t InitNewExt(ExtHeader* header, ExtRegionArray** regions);
// Fills `buffers` with two buffer pairs that fit the configured sign and
// opens the surface of `hWnd` (none for 0 or an unknown handle). Only
// while the display is stopped.
int32_t InitDisplay(int32_t hWnd, DisplayBuffers* buffers, const DisplayConfig* config, DisplaySync* sync,
                    DisplayExtBlock* ext);
int32_t StartDisplay();
// 1 when the display thread is stopped (also when none ran), 0 when it
// did not end within kStopWait.
int16_t StopDisplay();

}  // namespace qdisplay
