#pragma once
// The far end of a pseudo-terminal for tests of what goes out on a serial
// line: the code under test opens path() as its device, the test reads
// what arrives on the master side, or hangs up.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace serialtest {

class PtyFarEnd {
 public:
  PtyFarEnd() {
    // posix_openpt rather than openpty: <pty.h> brings <termios.h>.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    path_ = ::ptsname(master_);
  }
  ~PtyFarEnd() { hangUp(); }
  PtyFarEnd(const PtyFarEnd&) = delete;
  PtyFarEnd& operator=(const PtyFarEnd&) = delete;

  // Empty when no pseudo-terminal could be had.
  const std::string& path() const { return path_; }
  void hangUp() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  // What arrives until `count` bytes have come or `ms` has passed.
  std::string receive(size_t count, int ms = 2000) const {
    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
      char buf[256];
      const ssize_t r = ::read(master_, buf, sizeof buf);
      if (r > 0) {
        out.append(buf, size_t(r));
        continue;
      }
      pollfd p{master_, POLLIN, 0};
      ::poll(&p, 1, 20);
    }
    return out;
  }

 private:
  int master_ = -1;
  std::string path_;
};

}  // namespace serialtest
