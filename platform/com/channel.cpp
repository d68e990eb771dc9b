/*
 * Moves length-prefixed messages over a stream socket, which may split or join bytes anywhere, so
 * both directions loop between poll and a partial transfer until the whole message is through. The
 * one deadline covers the entire message, and a peer that trickles bytes does not extend it.
 */
#include "channel.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace com::wire {

namespace {

// Waits until fd is ready for `events`; false once the deadline has passed.
bool waitReady(int fd, short events, Deadline deadline) {
  for (;;) {
    int timeout = -1;
    if (deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          *deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      // The cast drops fractions, so one is added: 2.7 ms left becomes 2, then a wait of 3, and
      // poll does not wake just before the deadline.
      timeout = int(left.count()) + 1;
    }
    pollfd p{fd, events, 0};
    int n = ::poll(&p, 1, timeout);
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return true;  // let the read or write report it
  }
}

IoStatus readExact(int fd, char* buf, size_t n, Deadline deadline, bool first) {
  size_t got = 0;
  while (got < n) {
    if (!waitReady(fd, POLLIN, deadline)) return IoStatus::TimedOut;
    ssize_t r = ::recv(fd, buf + got, n - got, 0);
    if (r > 0) {
      got += size_t(r);
    } else if (r == 0) {
      // A peer that closes between messages has let go; inside one it broke off.
      return first && got == 0 ? IoStatus::Closed : IoStatus::Bad;
    } else if (errno != EINTR && errno != EAGAIN) {
      return errno == ECONNRESET ? IoStatus::Closed : IoStatus::Bad;
    }
  }
  return IoStatus::Ok;
}

}  // namespace

IoStatus send(int fd, const Message& m, Deadline deadline) {
  std::string bytes = frame(m);
  if (bytes.size() - 4 > kMaxMessage) return IoStatus::TooBig;
  size_t sent = 0;
  while (sent < bytes.size()) {
    if (!waitReady(fd, POLLOUT, deadline)) return IoStatus::TimedOut;
    // Without MSG_DONTWAIT a large write could block past the deadline although poll reported
    // room. MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE that ends the
    // process.
    ssize_t r = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (r >= 0) {
      sent += size_t(r);
    } else if (errno != EINTR && errno != EAGAIN) {
      return IoStatus::Closed;
    }
  }
  return IoStatus::Ok;
}

IoStatus receive(int fd, Message& out, Deadline deadline) {
  unsigned char head[4];
  IoStatus s = readExact(fd, reinterpret_cast<char*>(head), 4, deadline, true);
  if (s != IoStatus::Ok) return s;
  uint32_t len = uint32_t(head[0]) | uint32_t(head[1]) << 8 | uint32_t(head[2]) << 16 |
                 uint32_t(head[3]) << 24;
  // Checked before the body is allocated, so a bad length cannot ask for gigabytes.
  if (len > kMaxMessage) return IoStatus::Bad;
  std::string body(len, '\0');
  s = readExact(fd, body.data(), len, deadline, false);
  if (s != IoStatus::Ok) return s;
  auto m = decode(body);
  if (!m) return IoStatus::Bad;
  out = std::move(*m);
  return IoStatus::Ok;
}

}  // namespace com::wire
