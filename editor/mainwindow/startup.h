#pragma once
// The main window's start-up (the load) as plain code: what the load
// decides and reads into the editor state, step by step in its order.
// frmDestList::Form_Load runs it around the window's own steps (its size
// and place, step 2; the menus, captions and the list switch, steps 22 to
// 26). Every statement passes its failure over without a report (step 1).
#include <QString>

#include <chrono>
#include <functional>

namespace startup {

// Where the load's folders come from: Form_Load passes the platform's.
struct Folders {
  QString program;    // the program folder, no closing '/'
  QString documents;  // the user's documents folder; empty when none
  QString settings;   // the settings folder, no closing '/'; empty when none
};
Folders platformFolders();

// The windows of other subsystems that the load shows. Each is a function
// that the window's owner sets; an unset one does nothing.
struct Hooks {
  // frmSplash with SplashMode True, shown modeless and repainted (step 17).
  std::function<void()> showSplash;
  // Unloads frmSplash (step 29).
  std::function<void()> unloadSplash;
};
Hooks& hooks();

using Clock = std::chrono::steady_clock;

// The splash's time (steps 16 and 28). The wait ends once the time of day
// is past the splash start (the time of day when the splash was shown,
// rounded to the nearest whole second, a half to the even one) plus two
// seconds; it is counted on the monotonic clock from the moment of that
// reading, so it ends 1.5 to 2.5 seconds after it, whatever the time of
// day does meanwhile (midnight, a clock set back).
class SplashWait {
 public:
  // `timeOfDay`: seconds since midnight, read at `at`.
  SplashWait(double timeOfDay, Clock::time_point at);
  // Read now.
  static SplashWait startNow();

  Clock::time_point end() const { return end_; }
  // The wait is over: `now` is past the end.
  bool over(Clock::time_point now) const { return now > end_; }

 private:
  Clock::time_point end_;
};

// Step 28: while the wait is not over, runs `events` (the window events)
// and rests a few milliseconds. Nothing runs when it is already over.
void waitForSplash(const SplashWait& wait, const std::function<void()>& events,
                   const std::function<Clock::time_point()>& now = &Clock::now);

// [Language] langfallback as the fallback language code: 0 when empty or
// not a 16-bit whole number.
int16_t fallbackCode(const QString& text);

// The load's steps in their order, in three runs between which the
// window does its own.
class Load {
 public:
  explicit Load(Folders folders);

  // Steps 3 to 15: the folders, the first [setup] keys, the language
  // library, the remap file and the keyboards. False when both a Chinese
  // and an Arabic keyboard layout are installed: after the error box of
  // "twokeyboards" the caller ends the program at once (step 15).
  bool beforeSplash();
  // Steps 16 to 21: the splash, the sign-type table and the remaining
  // settings.
  void withSplash();
  // Steps 27 to 29: the text masks, the splash's wait (only when a splash
  // was shown) and its unload. `events` runs the window events.
  void finish(const std::function<void()>& events);

 private:
  Folders folders_;
  bool splashShown_ = false;
  SplashWait splash_;
};

}  // namespace startup
