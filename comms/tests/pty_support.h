#pragma once
// A pseudo-terminal pair whose slave the serial layer opens as COM1. The
// test keeps the slave open as well, so that a close and reopen by the host
// never hangs up the master.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "ports.h"

namespace kelvarin::testing {

struct PtyPair {
  int master = -1;
  int slave = -1;
  std::string path;

  bool open() {
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return false;
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    path = name;
    serial::setPortMap({{1, path}});
    return true;
  }
  ~PtyPair() {
    serial::clearPortMap();
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
  }
  // What the host wrote, gathered for up to `ms` milliseconds of quiet.
  std::string drain(int ms = 50) {
    std::string out;
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, ms) <= 0) return out;
      char buffer[256];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) return out;
      out.append(buffer, static_cast<size_t>(n));
    }
  }
  void feed(const std::string& bytes) { (void)!::write(master, bytes.data(), bytes.size()); }
};

}  // namespace kelvarin::testing
