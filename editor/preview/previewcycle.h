#pragma once
// The preview's state and its page cycle without widgets: one tick shows the
// next driver's page, sends the pages live when asked, shows every sign's
// page (a caption printed, a controller-format page emulated, any other
// page drawn dot by dot), writes the page counters and moves every sign on.
// What it shows goes through PreviewView, the emulator objects through
// EmulatorObject and the frames through FrameLine, so that tests can record
// each.
#include "dotdraw.h"
#include "variant.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace preview {

inline constexpr int kSlots = 16;
// The error the emulator gives when its display thread does not stop.
inline constexpr uint32_t kStopFailure = 0x800403E9u;
inline constexpr int kStopRetryLimit = 10;
// The start result of a markup whose font is missing.
inline constexpr int32_t kMissingFont = 11;
inline constexpr int kCaptionLength = 128;

// The window's controls as the tick and the emulation use them.
class PreviewView {
 public:
  virtual ~PreviewView() = default;
  virtual void showDriverText(const QString& text) = 0;
  virtual void setInterval(int ms) = 0;
  virtual bool messagesTicked() const = 0;
  // Shape1 red while the tick's frames are sent.
  virtual void setSendingLamp(bool sending) = 0;
  // Clears the picture and prints `text` at its top left, white, bold, 18 point.
  virtual void printCaption(int sign, const QString& text) = 0;
  virtual void clearPicture(int sign) = 0;
  // The picture's own image, to be drawn into; pictureDrawn() shows it.
  virtual QImage& pictureImage(int sign) = 0;
  virtual void pictureDrawn(int sign) = 0;
  // The handle an emulator draws into over the picture.
  virtual int32_t pictureHandle(int sign) = 0;
  // The picture sized to the emulated display (pixels).
  virtual void sizePicture(int sign, int width, int height) = 0;
  // The sign's emulator was let go: its own image shows again.
  virtual void emulationReleased(int sign) = 0;
  virtual void setCounter(int sign, const QString& text) = 0;
  virtual void enableScrollBars() = 0;
  // A failure's box (reportError); the timer is paused while it shows.
  virtual void reportFailure(const QString& place, int32_t number, const QString& description) = 0;
  // A box with an exclamation icon and OK.
  virtual void exclaim(const QString& text) = 0;
};

// An emulator object, its _ELED by name and its _Emulator.
class EmulatorObject {
 public:
  virtual ~EmulatorObject() = default;
  virtual void put(const std::string& name, const com::Variant& value) = 0;
  virtual com::Variant get(const std::string& name) = 0;
  virtual int32_t DisplayWidth() = 0;
  virtual int32_t DisplayHeight() = 0;
  virtual com::Variant StartEmulator() = 0;
  virtual void StopEmulator() = 0;
};
using EmulatorFactory = std::function<std::unique_ptr<EmulatorObject>()>;

// The ELED class of the emulator, by class id through IDispatch.
std::unique_ptr<EmulatorObject> createEled();

// The serial line the live frames go to.
class FrameLine {
 public:
  virtual ~FrameLine() = default;
  // Bytes of the last tick still waiting to be sent.
  virtual bool busy() = 0;
  virtual void write(const std::string& bytes) = 0;
};

// The window's state.
struct PreviewState {
  int16_t LastSign = 1;
  std::vector<int16_t> ShownPage;  // 0 .. LastSign
  std::vector<bool> SignDirty;
  int PageInterval = 100;
  int16_t ListRow = 0;
  bool KeepDriverCase = false;
  bool ShowFirstDriverPage = false;
  bool BinaryFrames = false;
  bool PortFailed = false;
  int16_t StopRetries = 0;
  int16_t DriverPageIndex = 1;
  int16_t DriverPageCount = 0;
};

class PreviewCycle {
 public:
  PreviewCycle(PreviewView& view, EmulatorFactory factory);
  ~PreviewCycle();

  PreviewState& state() { return state_; }
  const PreviewState& state() const { return state_; }

  // Load steps 2 to 5 and 7 from the settings and the route model:
  // LastSign, the driver's form, BinaryFrames, the driver counters, and
  // every sign back to page 1.
  void load();
  // Every sign on page 1, the driver counters from the route model (after
  // a destination was loaded).
  void restart();
  void countDriverPages();

  // The live output's line while the Messages box is ticked; null otherwise.
  void setFrameLine(FrameLine* line) { line_ = line; }

  // One tick of the page timer. Failures are reported (once per opening for
  // the same place and number, then only logged) and end the tick.
  void tick();

  // Lets go of sign s's emulator, stopping it first.
  void releaseSlot(int sign);
  // The unload: every slot released; a failing stop is logged.
  void releaseAll();
  bool slotHeld(int sign) const { return bool(slots_[size_t(sign)]); }

  // The failure report: shown the first time for its place and number,
  // afterwards only logged.
  void report(const QString& place, int32_t number, const QString& description);

  // The tick's live frames (empty while the line is busy).
  void sendPagesToSigns();

  designer::DotPictures& pictures() { return pictures_; }

 private:
  void showSign(int16_t sign);
  void emulatePage(int16_t sign, int16_t page, const designer::PanelState& panel);
  void drawPage(int16_t sign, int16_t page, const designer::PanelState& panel);
  // Runs a statement that may meet the emulator's stop failure, again while
  // fewer than ten have come in a row.
  template <class F>
  auto retried(F&& statement) -> decltype(statement());

  PreviewView& view_;
  EmulatorFactory factory_;
  PreviewState state_;
  std::array<std::unique_ptr<EmulatorObject>, kSlots> slots_;
  designer::DotPictures pictures_;
  FrameLine* line_ = nullptr;
  std::set<std::pair<QString, int32_t>> shownFailures_;
  std::set<std::pair<int, QString>> fontWarnings_;
  bool told16_ = false;
};

// The driver's box text for the window's state and the route model's
// DriverPages; moves DriverPageIndex on.
QString nextDriverText(PreviewState& state);

}  // namespace preview
