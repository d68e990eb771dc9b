/*
 * Opens a tty, locks it, sets it raw and moves bytes with a deadline, all through one descriptor
 * in fd_, where -1 means closed. open takes the lock and the exclusive flag before it stores the
 * descriptor and calls setLine, and close undoes this. read and write share transfer, which tries
 * the call first and polls when nothing moves. Failures pass through fail, which records the errno
 * value for lastError(); success does not generally reset it, so it means something just after a
 * failed call.
 */
#include "port.h"

// termios2 and BOTHER come from the kernel's header, which cannot share a
// unit with <termios.h>; this file speaks to the tty through ioctl only.
#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>

#include "ports.h"

namespace serial {

namespace {

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
  // Rounded up, so that 0.4 ms left becomes a 1 ms poll; rounded down it would be 0 and the wait
  // would end early. A deadline already past gives 0, a poll that just looks.
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
}

// Waits for `events` until the deadline; false on timeout or failure
// (errno then says which: 0 for a timeout).
bool waitFor(int fd, short events, Clock::time_point deadline) {
  while (true) {
    pollfd p{fd, events, 0};
    int r = ::poll(&p, 1, remainingMs(deadline));
    if (r > 0) return true;
    if (r == 0) {
      errno = 0;
      return false;
    }
    // A signal restarts the poll with the time still left, so interruptions do not stretch the
    // wait.
    if (errno != EINTR) return false;
  }
}

// Counts are returned as int, so a single call moves at most INT_MAX bytes.
std::size_t clampCount(std::size_t count) { return std::min<std::size_t>(count, INT_MAX); }

}  // namespace

Port::~Port() { close(); }

Port::Port(Port&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), line_(other.line_), lastError_(other.lastError_) {
  // The source gives up the descriptor; otherwise its destructor would close the one now owned
  // here.
  other.fd_ = -1;
}

Port& Port::operator=(Port&& other) noexcept {
  // Without this test a self-assignment would close the very descriptor it is about to keep.
  if (this != &other) {
    close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    line_ = other.line_;
    lastError_ = other.lastError_;
    other.fd_ = -1;
  }
  return *this;
}

// Returns false so that callers can record and return in one statement; those that return int
// write fail(...), -1.
bool Port::fail(int error) {
  lastError_ = error;
  return false;
}

bool Port::open(const std::string& path) {
  if (fd_ >= 0) return fail(EBUSY);
  // O_NONBLOCK also keeps the open itself from waiting for carrier on a line where CLOCAL is not
  // yet set.
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(errno);
  if (!::isatty(fd)) {
    ::close(fd);
    return fail(ENOTTY);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is saved first because ::close may overwrite it.
    int e = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
    return fail(e);
  }
  if (::ioctl(fd, TIOCEXCL) != 0) {
    int e = errno;
    ::close(fd);
    return fail(e);
  }
  // setLine works on fd_, so the descriptor is stored before it is called. From here on a failure
  // is undone with the member close(), which also clears the exclusive flag and the path.
  fd_ = fd;
  path_ = path;
  if (!setLine(LineSettings{})) {
    int e = lastError_;
    close();
    return fail(e);
  }
  lastError_ = 0;
  return true;
}

bool Port::openCom(int comNumber) {
  auto path = devicePath(comNumber);
  if (!path) return fail(ENOENT);
  return open(*path);
}

void Port::close() {
  if (fd_ < 0) return;
  // The exclusive flag belongs to the tty, not to this descriptor: clear it
  // so that a reopen works while someone else still holds the device.
  ::ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

bool Port::setLine(const LineSettings& line) {
  if (fd_ < 0) return fail(EBADF);
  if (line.baud == 0 || line.dataBits < 5 || line.dataBits > 8) return fail(EINVAL);
  termios2 t{};
  // The driver's current settings are read and changed in place, so flags and control characters
  // not named below keep their values.
  if (::ioctl(fd_, TCGETS2, &t) != 0) return fail(errno);

  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK |
                 IGNPAR | IUCLC | IMAXBEL);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // The old speed bits are cleared for output and, shifted by IBSHIFT, for input. BOTHER then
  // makes the kernel take c_ospeed and c_ispeed as plain numbers.
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
  t.c_cflag |= CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
  t.c_ispeed = line.baud;
  t.c_ospeed = line.baud;

  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  // The range check above keeps the index within 0-3; 7 data bits pick entry 2, CS7.
  t.c_cflag |= kSizes[line.dataBits - 5];
  switch (line.parity) {
    case Parity::None: break;
    case Parity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case Parity::Even: t.c_cflag |= PARENB; break;
    // CMSPAR fixes the parity bit instead of computing it: with PARODD it is always 1 (mark),
    // without it always 0 (space).
    case Parity::Mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case Parity::Space: t.c_cflag |= PARENB | CMSPAR; break;
  }
  if (line.stopBits != StopBits::One) t.c_cflag |= CSTOPB;
  switch (line.flow) {
    case Flow::None: break;
    case Flow::RtsCts: t.c_cflag |= CRTSCTS; break;
    case Flow::XonXoff:
      t.c_iflag |= IXON | IXOFF;
      t.c_cc[VSTART] = line.xonChar;
      t.c_cc[VSTOP] = line.xoffChar;
      break;
  }
  // Reads never block in the driver: the waits are poll()'s.
  t.c_cc[VMIN] = 0;
  // With both at 0 a read that finds nothing may return 0, which transfer therefore does not take
  // as the end of the data.
  t.c_cc[VTIME] = 0;
  if (::ioctl(fd_, TCSETS2, &t) != 0) return fail(errno);
  // Stored after the driver has accepted the settings, so line() keeps the former ones after a
  // failure.
  line_ = line;
  return true;
}

// Reads or writes (io moves bytes from offset `done` on) until `count`
// bytes have moved or the deadline has passed.
template <typename Io>
int Port::transfer(Io io, short events, std::size_t count, int timeoutMs) {
  if (fd_ < 0) return fail(EBADF), -1;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  std::size_t done = 0;
  auto failed = [&](int error) {
    lastError_ = error;
    // Bytes already moved win over the error: the caller gets the short count, and the errno value
    // stays in lastError().
    return done ? static_cast<int>(done) : -1;
  };
  while (done < count) {
    // The call comes before any wait, so a timeout of 0 still moves what can go at once.
    ssize_t r = io(done);
    if (r > 0) {
      done += static_cast<std::size_t>(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && errno != EAGAIN) return failed(errno);
    if (r == 0) {
      // Ready yet nothing moved: the line has hung up.
      pollfd p{fd_, events, 0};
      if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR))) return failed(EIO);
    }
    if (!waitFor(fd_, events, deadline)) {
      // waitFor leaves errno at 0 for a timeout, which is no failure: the loop ends and the count
      // so far is returned, possibly 0.
      if (errno != 0) return failed(errno);
      break;
    }
  }
  return static_cast<int>(done);
}

int Port::read(uint8_t* buffer, std::size_t count, int timeoutMs) {
  count = clampCount(count);
  return transfer([&](std::size_t done) { return ::read(fd_, buffer + done, count - done); }, POLLIN, count,
                  timeoutMs);
}

int Port::write(const uint8_t* buffer, std::size_t count, int timeoutMs) {
  count = clampCount(count);
  return transfer([&](std::size_t done) { return ::write(fd_, buffer + done, count - done); }, POLLOUT, count,
                  timeoutMs);
}

bool Port::drain() {
  if (fd_ < 0) return fail(EBADF);
  // TCSBRK with a non-zero argument is tcdrain.
  while (::ioctl(fd_, TCSBRK, 1) != 0) {
    // A signal may interrupt the wait for the driver; the call is then repeated.
    if (errno != EINTR) return fail(errno);
  }
  return true;
}

bool Port::purge(Purge which) {
  if (fd_ < 0) return fail(EBADF);
  int queue = which == Purge::Input ? TCIFLUSH : which == Purge::Output ? TCOFLUSH : TCIOFLUSH;
  if (::ioctl(fd_, TCFLSH, queue) != 0) return fail(errno);
  return true;
}

bool Port::setDtr(bool on) {
  if (fd_ < 0) return fail(EBADF);
  int bits = TIOCM_DTR;
  // TIOCMBIS and TIOCMBIC change the named bit alone, so RTS keeps its state.
  if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) != 0) return fail(errno);
  return true;
}

bool Port::setRts(bool on) {
  if (fd_ < 0) return fail(EBADF);
  int bits = TIOCM_RTS;
  if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) != 0) return fail(errno);
  return true;
}

bool Port::setBreak(bool on) {
  if (fd_ < 0) return fail(EBADF);
  if (::ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) != 0) return fail(errno);
  return true;
}

int Port::inputQueued() {
  if (fd_ < 0) return fail(EBADF), -1;
  int n = 0;
  if (::ioctl(fd_, TIOCINQ, &n) != 0) return fail(errno), -1;
  return n;
}

int Port::outputQueued() {
  if (fd_ < 0) return fail(EBADF), -1;
  int n = 0;
  if (::ioctl(fd_, TIOCOUTQ, &n) != 0) return fail(errno), -1;
  return n;
}

}  // namespace serial
