#pragma once
// A virtual X server for the tests that show windows for real: Xvfb on a
// free display, screenshots taken from the server itself (not from a
// widget's own paint), and xdotool for keys and window queries.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class QWidget;

namespace testsupport {

class VirtualScreen {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;

  VirtualScreen() = default;
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;
  ~VirtualScreen();

  // Starts Xvfb (1024 x 768, 24 bits, no TCP) on a display it picks itself.
  // False, with the reason in `error`, when the server does not come up.
  bool start(QString* error);
  void stop();
  bool running() const { return pid_ > 0; }
  // ":N".
  QString display() const { return display_; }

  // The screen's pixels as the server holds them; a null image on failure.
  QImage grab() const;
  // A grab once the screen has stopped changing (two grabs 200 ms apart
  // alike), or the last one after `timeoutMs`: the programs have painted.
  QImage grabWhenStill(int timeoutMs = 5000) const;

 private:
  long pid_ = 0;
  QString display_;
};

// The server that the Xvfb test main started (testing/xvfb_gtest_main.cpp).
VirtualScreen& virtualScreen();

// Runs xdotool on the virtual screen; true on exit 0. Its output, trimmed,
// goes to `out`.
bool xdotool(const QStringList& args, QString* out = nullptr, int timeoutMs = 10000);

// The id of the first visible window whose name matches the regular
// expression `name`, waiting up to `timeout`; nullopt when none came.
std::optional<QString> waitForWindow(const QString& name, std::chrono::milliseconds timeout);
// A window's name and its place on the screen (the inside, without a
// frame: there is no window manager).
QString windowName(const QString& id);
QRect windowGeometry(const QString& id);

// Shows nothing itself: lets `widget`'s window reach the server (events,
// then a short settle) before a grab.
void settle(int ms = 150);
// The widget's area on the screen, as a grab from the server.
QImage grabWidget(const QWidget* widget);

// Saves `image` as <build>/test-artefacts/<name>.png and returns the path.
QString saveArtefact(const QImage& image, const QString& name);

}  // namespace testsupport
