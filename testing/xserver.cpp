/*
 * Forks and execs Xvfb, learns its display number through a pipe, and then looks at that server
 * from outside: pixels come over a fresh xcb connection, window queries through xdotool child
 * processes. The free functions share the one instance behind virtualScreen(), so it has to be
 * started before they can reach a display. Waiting is done by polling against a deadline while Qt
 * events are pumped, because windows of the test process itself paint only when its event loop
 * runs.
 */
#include "xserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

VirtualScreen::~VirtualScreen() { stop(); }

bool VirtualScreen::start(QString* error) {
  if (running()) return true;
  int fds[2];
  if (::pipe(fds) != 0) {
    if (error) *error = QStringLiteral("no pipe for Xvfb");
    return false;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    if (error) *error = QStringLiteral("cannot fork for Xvfb");
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    // Gives "1024x768x24"; grab() accepts only depth 24, so the two must change together.
    const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // Set before the read below, so that stop() can end and reap the child when no number arrives.
  pid_ = pid;
  // Xvfb writes the display number, then a newline, once it accepts clients.
  std::string number;
  // With the parent's write end closed, a child that exits early (127 when exec fails) ends the
  // read with end-of-file and leaves `number` empty, where an open end would block forever.
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (number.empty()) {
    stop();
    if (error) *error = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
    return false;
  }
  display_ = QStringLiteral(":") + QString::fromStdString(number);
  return true;
}

void VirtualScreen::stop() {
  // Makes a second call harmless, as when the destructor follows an explicit stop; kill() with pid
  // 0 would signal the test's whole process group.
  if (pid_ <= 0) return;
  ::kill(pid_t(pid_), SIGTERM);
  int status = 0;
  ::waitpid(pid_t(pid_), &status, 0);
  pid_ = 0;
}

QImage VirtualScreen::grab() const {
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(display_.toLocal8Bit().constData(), &screenNumber);
  if (!c || xcb_connection_has_error(c)) {
    // xcb wants even a failed connection object released.
    if (c) xcb_disconnect(c);
    return QImage();
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  QImage image;
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, screen->width_in_pixels,
                    screen->height_in_pixels, ~0u),
      nullptr);
  if (reply && reply->depth == 24) {
    const int w = screen->width_in_pixels;
    const int h = screen->height_in_pixels;
    const int length = xcb_get_image_data_length(reply);
    // For 1024 x 768 this asks for 3145728 bytes, all that the QImage will read. That QImage only
    // borrows the reply's memory, hence the deep copy before the free.
    if (length >= w * h * 4) {
      // 24-bit depth arrives as 32-bit pixels, blue first: QImage's RGB32.
      image = QImage(xcb_get_image_data(reply), w, h, w * 4, QImage::Format_RGB32).copy();
    }
  }
  std::free(reply);
  xcb_disconnect(c);
  return image;
}

QImage VirtualScreen::grabWhenStill(int timeoutMs) const {
  QDeadlineTimer deadline(timeoutMs);
  QImage last = grab();
  while (!deadline.hasExpired()) {
    settle(200);
    QImage next = grab();
    // Two null images compare equal too, so a failing grab returns after one pause instead of
    // using up the timeout.
    if (next == last) return next;
    last = std::move(next);
  }
  return last;
}

VirtualScreen& virtualScreen() {
  static VirtualScreen screen;
  return screen;
}

bool xdotool(const QStringList& args, QString* out, int timeoutMs) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), virtualScreen().display());
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("xdotool"), args);
  // Also false when the program could not be started; `out` is then left as it was.
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::optional<QString> waitForWindow(const QString& name, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  // Searches at least once, even with a zero timeout.
  do {
    QString ids;
    if (xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name}, &ids) &&
        !ids.isEmpty()) {
      // Several matches come one per line: "123\n456" gives "123".
      return ids.split(QLatin1Char('\n')).first().trimmed();
    }
    QCoreApplication::processEvents();
    QThread::msleep(50);
  } while (!deadline.hasExpired());
  return std::nullopt;
}

QString windowName(const QString& id) {
  QString name;
  xdotool({QStringLiteral("getwindowname"), id}, &name);
  return name;
}

QRect windowGeometry(const QString& id) {
  QString text;
  if (!xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, &text)) return QRect();
  int x = 0, y = 0, w = 0, h = 0;
  // "X=10", "Y=20", "WIDTH=300", "HEIGHT=200" give QRect(10, 20, 300, 200); lines with other keys
  // are ignored.
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString key = line.section(QLatin1Char('='), 0, 0);
    const int value = line.section(QLatin1Char('='), 1).toInt();
    if (key == QLatin1String("X")) x = value;
    if (key == QLatin1String("Y")) y = value;
    if (key == QLatin1String("WIDTH")) w = value;
    if (key == QLatin1String("HEIGHT")) h = value;
  }
  return QRect(x, y, w, h);
}

void settle(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  // Handles what arrived during the last sleep, and runs even for 0 ms.
  QCoreApplication::processEvents();
}

QImage grabWidget(const QWidget* widget) {
  const QImage screen = virtualScreen().grab();
  if (screen.isNull() || !widget) return QImage();
  const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  return screen.copy(area);
}

QString saveArtefact(const QImage& image, const QString& name) {
  QDir dir(QStringLiteral(TIBRO_TEST_ARTEFACT_DIR));
  dir.mkpath(QStringLiteral("."));
  const QString path = dir.filePath(name + QStringLiteral(".png"));
  image.save(path);
  return path;
}

}  // namespace testsupport
