/*
 * Holds one set of sign properties and runs the emulation from them. A start checks the sizes,
 * stops what was running, copies the properties into rec_, binds both libraries to those records
 * and then compiles and plays the message. Both libraries work on addresses inside rec_, so the
 * order of calls in StartEmulator matters. running_ tells whether a new message may go straight to
 * the player.
 */
#include "ELED.h"

#include <chrono>
#include <thread>

#include "codepage.h"
#include "errors.h"
#include "typelib.h"

namespace vistrel {

namespace d = dispid;

namespace {
// How long a stop waits for the player, polling every millisecond.
constexpr std::chrono::milliseconds kPlayerStopWait{2000};

bool within(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Each dot takes its size plus one spacing, and one more spacing closes the far edge: 3 + 1 over
// 128 dots, plus 1, is 513. Every step is checked, because puts accept any 32-bit value.
int32_t displaySize(int32_t dot, int32_t spacing, int32_t count) {
  int32_t step, total, result;
  if (__builtin_add_overflow(dot, spacing, &step) || __builtin_mul_overflow(step, count, &total) ||
      __builtin_add_overflow(total, spacing, &result))
    raiseOverflow();
  return result;
}
}  // namespace

ELED::ELED(std::shared_ptr<NevrallApi> nevrall, std::shared_ptr<DisplayApi> display)
    : nevrall_(std::move(nevrall)), display_(std::move(display)) {}

// Stops nothing by itself; release() is what stops the player and the display.
ELED::~ELED() = default;

int32_t ELED::DisplayWidth() const { return displaySize(p_.DotSizeX, p_.DotSpacingX, p_.SignWidth); }
int32_t ELED::DisplayHeight() const { return displaySize(p_.DotSizeY, p_.DotSpacingY, p_.SignHeight); }

// Asks for sizes by index until one matches or the library returns 0 for the end of its list. The
// counter is wider than the result, so the loop can pass INT16_MAX and end.
int16_t ELED::FindSignType(int32_t width, int32_t height) {
  for (int32_t i = 0; i <= INT16_MAX; ++i) {
    int16_t wh[2] = {0, 0};
    if (nevrall_->qEnumSigns(wh, i) == 0) return -1;
    if (int32_t(wh[0]) == width && int32_t(wh[1]) == height) return int16_t(i);
  }
  return -1;
}

// Only the low 16 bits of the state count, and zero means idle. An idle player gets no qStop;
// otherwise this blocks until the state is zero or the wait runs out, which raises the stop error.
void ELED::stopPlayer() {
  if ((nevrall_->qState() & 0xFFFF) == 0) return;
  nevrall_->qStop();
  const auto end = std::chrono::steady_clock::now() + kPlayerStopWait;
  while (nevrall_->qState() & 0xFFFF) {
    if (std::chrono::steady_clock::now() >= end) raiseStopFailed();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Overwrites rec_.compiled, the buffer the last qRun was given, so both callers stop the player
// first.
com::Variant ELED::compileAndPlay() {
  const std::string ansi = codepage::utf8ToAnsi(p_.SignMsg);
  const int32_t length = nevrall_->qParse(rec_.compiled, kCompileSize, ansi.c_str());
  // A message that did not compile is not played: the client learns why.
  if (length <= 0) return com::Variant(int32_t(nevrall_->qErrorCode()));
  nevrall_->qRun(rec_.compiled, int16_t(length));
  return {};
}

com::Variant ELED::StopEmulator() {
  // Cleared before anything can throw, so after a failed stop a new message is only stored.
  running_ = false;
  stopPlayer();
  if (display_->StopDisplay() == 0) raiseStopFailed();
  return {};
}

com::Variant ELED::StartEmulator() {
  // Sizes the display cannot draw are refused before anything changes.
  if (!within(p_.SignWidth, 1, 255) || !within(p_.SignHeight, 1, 255) || !within(p_.DotSizeX, 1, 64) ||
      !within(p_.DotSizeY, 1, 64) || !within(p_.DotSpacingX, 0, 64) || !within(p_.DotSpacingY, 0, 64))
    raiseInvalidCall();
  // Also done when nothing runs. If it throws, the start ends here with rec_ and the stripes as
  // they were.
  StopEmulator();
  nevrall_->qInitExt(&rec_.ext.header, &rec_.regionRef);
  // Without a table for this size, stripes_ keeps the last one and the display is handed nothing.
  if (auto table = StripeTables::chooseTable(p_.ColourPanelWidth, p_.SignHeight)) {
    stripes_ = std::move(table);
    StripeTables::handOver(*stripes_, working_, *display_);
  }
  // A copy, so later puts reach the display only at the next start.
  DisplayConfig& c = rec_.config;
  c.reserved = 0;
  c.SignTop = p_.SignTop;
  c.SignLeft = p_.SignLeft;
  c.DotOnColor = p_.DotOnColor;
  c.DotOffColor = p_.DotOffColor;
  c.DotBackColor = p_.DotBackColor;
  c.DotSpacingX = p_.DotSpacingX;
  c.DotSpacingY = p_.DotSpacingY;
  c.DotSizeX = p_.DotSizeX;
  c.DotSizeY = p_.DotSizeY;
  c.DotRoundNessX = p_.DotRoundNessX;
  c.DotRoundNessY = p_.DotRoundNessY;
  c.SignWidth = p_.SignWidth;
  c.SignHeight = p_.SignHeight;
  c.ColorLeft = p_.ColorLeft;
  c.ColorRight = p_.ColorRight;
  c.ColourPanelWidth = p_.ColourPanelWidth;
  c.Justification = p_.Justification;
  // Set before either library is given the address of sync in this start.
  rec_.sync.word[0].store(1);
  rec_.sync.word[1].store(1);
  rec_.sync.word[2].store(0);
  display_->InitNewExt(&rec_.ext.header, &rec_.regionRef);
  display_->InitDisplay(p_.hWnd, &rec_.buffers, &rec_.config, &rec_.sync, &rec_.ext);
  display_->StartDisplay();
  // Without a matching sign type the display stays started, but nothing is bound or played and
  // running_ stays false.
  const int16_t type = FindSignType(c.SignWidth, c.SignHeight);
  if (type < 0) return {};
  const DisplayBuffers& b = rec_.buffers;
  // Has to follow InitDisplay, which is given rec_.buffers to fill.
  nevrall_->qInit(b.frameA, b.colourA, b.frameB, b.colourB, b.value5, b.value6, &rec_.sync, type);
  com::Variant result;
  if (!p_.SignMsg.empty()) result = compileAndPlay();
  // Set even when the compile failed, so a later message can still be tried.
  running_ = true;
  return result;
}

void ELED::setSignMessage(const std::string& markup) {
  p_.SignMsg = markup;
  if (markup.empty() || !running_) return;
  stopPlayer();
  compileAndPlay();
}

// Ids of both interfaces lead to the same field, which is how they share storage. The computed
// display sizes are not listed, so a put to them ends in kMemberNotFound.
int32_t* ELED::i4Property(com::DispId id) {
  switch (id) {
    case d::hWnd: case d::EmuhWnd: return &p_.hWnd;
    case d::DotSizeX: return &p_.DotSizeX;
    case d::DotSizeY: return &p_.DotSizeY;
    case d::DotSpacingX: return &p_.DotSpacingX;
    case d::DotSpacingY: return &p_.DotSpacingY;
    case d::DotRoundNessX: return &p_.DotRoundNessX;
    case d::DotRoundNessY: return &p_.DotRoundNessY;
    case d::DotOnColor: return &p_.DotOnColor;
    case d::DotOffColor: return &p_.DotOffColor;
    case d::DotBackColor: return &p_.DotBackColor;
    case d::SignTop: case d::EmuTop: return &p_.SignTop;
    case d::SignLeft: case d::EmuLeft: return &p_.SignLeft;
    case d::SignWidth: case d::EmuSignWidth: return &p_.SignWidth;
    case d::SignHeight: case d::EmuSignHeight: return &p_.SignHeight;
    case d::ColorLeft: return &p_.ColorLeft;
    case d::ColorRight: return &p_.ColorRight;
    case d::ColourPanelWidth: return &p_.ColourPanelWidth;
    case d::Justification: return &p_.Justification;
    case d::StripeType: return &p_.StripeType;
    default: return nullptr;
  }
}

com::Variant ELED::get(com::DispId id) {
  if (id == d::SignMsg || id == d::EmuSignMessage) return com::Variant(p_.SignMsg);
  if (id == d::EmuDisplayWidth) return com::Variant(DisplayWidth());
  if (id == d::EmuDisplayHeight) return com::Variant(DisplayHeight());
  if (int32_t* v = i4Property(id)) return com::Variant(*v);
  throw com::Error(com::kMemberNotFound);
}

void ELED::put(com::DispId id, const com::Variant& value) {
  // Through _ELED the text is only stored; the _Emulator id below may also play it.
  if (id == d::SignMsg) {
    p_.SignMsg = value.toString();
    return;
  }
  if (id == d::EmuSignMessage) {
    setSignMessage(value.toString());
    return;
  }
  if (int32_t* v = i4Property(id)) {
    *v = value.toI4();
    return;
  }
  throw com::Error(com::kMemberNotFound);
}

com::Variant ELED::invoke(com::DispId id, std::span<const com::Variant>) {
  if (id == d::StartEmulator) return StartEmulator();
  if (id == d::StopEmulator) return StopEmulator();
  throw com::Error(com::kMemberNotFound);
}

void ELED::release() { StopEmulator(); }

// Answers any id without an error: empty text for the message, 0 for the rest.
com::Variant Emulator::get(com::DispId id) {
  if (id == d::EmuSignMessage) return com::Variant(std::string());
  return com::Variant(int32_t(0));
}

std::optional<std::string> pathWithFolder(const std::string& folder, const char* path) {
  if (!path || !*path) return std::nullopt;
  return folder + ":" + path;
}

}  // namespace vistrel
