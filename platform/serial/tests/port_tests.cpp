#include "port.h"

// The kernel's termios2, to read back what the port set; not mixed with <termios.h>.
#include <asm/termbits.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ports.h"

namespace {

using namespace serial;
using Clock = std::chrono::steady_clock;

// A pseudo-terminal pair: the port under test opens the slave by its path,
// the test plays the far end on the master. The test keeps its own slave
// descriptor to look at the line settings.
class Pty {
 public:
  Pty() {
    // posix_openpt rather than openpty: <pty.h> brings <termios.h>.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    path_ = ::ptsname(master_);
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~Pty() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  int master() const { return master_; }
  int slave() const { return slave_; }
  const std::string& path() const { return path_; }
  void closeMaster() {
    ::close(master_);
    master_ = -1;
  }

  void send(const std::string& bytes) const { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  // What the port has written, gathered for up to `ms`.
  std::string receive(size_t count, int ms = 1000) const {
    std::string out;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (out.size() < count && Clock::now() < deadline) {
      char buf[256];
      ssize_t r = ::read(master_, buf, sizeof buf);
      if (r > 0) {
        out.append(buf, size_t(r));
        continue;
      }
      pollfd p{master_, POLLIN, 0};
      ::poll(&p, 1, 10);
    }
    return out;
  }
  termios2 settings() const {
    termios2 t{};
    ::ioctl(slave_, TCGETS2, &t);
    return t;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::string path_;
};

std::string text(const std::vector<uint8_t>& v, int n) { return std::string(v.begin(), v.begin() + std::max(n, 0)); }

TEST(Port, ExchangesBytesRaw) {
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path())) << port.lastError();
  // Raw both ways: no echo, no CR/LF translation, 0x03 and 0x11 pass.
  const std::string down = std::string("\xB6\r\n\x03\x11\x00", 6);
  ASSERT_EQ(port.write(reinterpret_cast<const uint8_t*>(down.data()), down.size(), 100), 6);
  EXPECT_EQ(pty.receive(6), down);
  const std::string up = std::string("\xD4\n\r\x7F\x00\x13", 6);
  pty.send(up);
  std::vector<uint8_t> buf(6);
  EXPECT_EQ(text(buf, port.read(buf.data(), 6, 1000)), up);
  EXPECT_EQ(pty.receive(1, 50), "");  // nothing echoed
}

TEST(Port, ReadWaitsNoLongerThanItsTimeout) {
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path()));
  std::vector<uint8_t> buf(4);
  const auto start = Clock::now();
  EXPECT_EQ(port.read(buf.data(), 4, 50), 0);
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(50));
  EXPECT_LT(waited, std::chrono::seconds(2));

  // Part of an answer: what came is returned once the time is up.
  pty.send("ab");
  EXPECT_EQ(text(buf, port.read(buf.data(), 4, 50)), "ab");
  EXPECT_EQ(port.read(buf.data(), 4, 0), 0);
}

TEST(Port, ReadGathersBytesThatArriveInPieces) {
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path()));
  std::thread far([&] {
    for (const char* piece : {"12", "345", "6789ABCD"}) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      pty.send(piece);
    }
  });
  std::vector<uint8_t> buf(12);
  EXPECT_EQ(text(buf, port.read(buf.data(), 12, 2000)), "123456789ABC");
  far.join();
}

TEST(Port, WriteStopsAtItsTimeoutWhenTheFarEndDoesNotRead) {
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path()));
  const std::vector<uint8_t> lots(1 << 20, 0x55);
  const int written = port.write(lots.data(), lots.size(), 50);
  EXPECT_GT(written, 0);
  EXPECT_LT(written, int(lots.size()));
}

TEST(Port, SetsNonStandardSpeedThroughTermios2) {
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path()));
  for (uint32_t baud : {44642u, 52083u, 62500u, 104167u, 312500u, 19200u}) {
    SCOPED_TRACE(baud);
    LineSettings line;
    line.baud = baud;
    ASSERT_TRUE(port.setLine(line)) << port.lastError();
    termios2 t = pty.settings();
    EXPECT_EQ(t.c_ospeed, baud);
    EXPECT_EQ(t.c_ispeed, baud);
  }
}

TEST(Port, SetsWordLengthParityStopBitsAndFlow) {
  struct Case {
    LineSettings line;
    tcflag_t parity, stop, rtscts;
    bool xon;
  };
  auto make = [](uint8_t bits, Parity p, StopBits s, Flow f) {
    LineSettings l;
    l.dataBits = bits;
    l.parity = p;
    l.stopBits = s;
    l.flow = f;
    return l;
  };
  // A pseudo-terminal forces CS8 and clears PARENB whatever it is given, so
  // the word length and the parity switch cannot be read back here; the
  // kind of parity, the stop bits and the flow control can.
  const Case cases[] = {
      {make(8, Parity::None, StopBits::One, Flow::None), 0, 0, 0, false},
      {make(7, Parity::Even, StopBits::Two, Flow::RtsCts), 0, CSTOPB, CRTSCTS, false},
      {make(6, Parity::Odd, StopBits::One, Flow::XonXoff), PARODD, 0, 0, true},
      {make(5, Parity::Mark, StopBits::OnePointFive, Flow::None), PARODD | CMSPAR, CSTOPB, 0, false},
      {make(8, Parity::Space, StopBits::One, Flow::None), CMSPAR, 0, 0, false},
  };
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path()));
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.line.dataBits));
    ASSERT_TRUE(port.setLine(c.line)) << port.lastError();
    termios2 t = pty.settings();
    EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), c.parity);
    EXPECT_EQ(t.c_cflag & CSTOPB, c.stop);
    EXPECT_EQ(t.c_cflag & CRTSCTS, c.rtscts);
    EXPECT_EQ((t.c_iflag & (IXON | IXOFF)) != 0, c.xon);
    if (c.xon) {
      EXPECT_EQ(t.c_cc[VSTART], 0x11);
      EXPECT_EQ(t.c_cc[VSTOP], 0x13);
    }
    EXPECT_TRUE(t.c_cflag & CLOCAL);
    EXPECT_EQ(port.line(), c.line);
  }
}

TEST(Port, RefusesBadLineSettings) {
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path()));
  LineSettings line;
  line.dataBits = 9;
  EXPECT_FALSE(port.setLine(line));
  EXPECT_EQ(port.lastError(), EINVAL);
  line = LineSettings{};
  line.baud = 0;
  EXPECT_FALSE(port.setLine(line));
  EXPECT_EQ(port.line(), LineSettings{});  // the settings in force stay
}

TEST(Port, OpenIsExclusiveUntilClosed) {
  Pty pty;
  Port first, second;
  ASSERT_TRUE(first.open(pty.path()));
  EXPECT_FALSE(second.open(pty.path()));
  EXPECT_EQ(second.lastError(), EBUSY);
  EXPECT_FALSE(second.isOpen());
  first.close();
  EXPECT_TRUE(second.open(pty.path())) << second.lastError();
}

TEST(Port, OpenFailuresSayWhy) {
  Port port;
  EXPECT_FALSE(port.open("/nonexistent/ttyUSB9"));
  EXPECT_EQ(port.lastError(), ENOENT);
  EXPECT_FALSE(port.open("/dev/null"));
  EXPECT_EQ(port.lastError(), ENOTTY);
  std::vector<uint8_t> buf(1);
  EXPECT_EQ(port.read(buf.data(), 1, 0), -1);
  EXPECT_EQ(port.write(buf.data(), 1, 0), -1);
  EXPECT_EQ(port.lastError(), EBADF);
}

TEST(Port, OpensComNumberThroughTheMap) {
  Pty pty;
  setPortMap({{4, pty.path()}});
  Port port;
  EXPECT_FALSE(port.openCom(3));
  EXPECT_EQ(port.lastError(), ENOENT);
  ASSERT_TRUE(port.openCom(4));
  EXPECT_EQ(port.path(), pty.path());
  clearPortMap();
}

TEST(Port, PurgeDropsQueuedInput) {
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path()));
  pty.send("stale");
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  while (port.inputQueued() < 5 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(port.inputQueued(), 5);
  ASSERT_TRUE(port.purge(Purge::Both));
  EXPECT_EQ(port.inputQueued(), 0);
  std::vector<uint8_t> buf(5);
  EXPECT_EQ(port.read(buf.data(), 5, 20), 0);
  pty.send("new");
  EXPECT_EQ(text(buf, port.read(buf.data(), 3, 1000)), "new");
}

TEST(Port, DrainAndOutputQueueWork) {
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path()));
  const uint8_t bytes[] = {1, 2, 3};
  ASSERT_EQ(port.write(bytes, 3, 100), 3);
  EXPECT_TRUE(port.drain());
  EXPECT_GE(port.outputQueued(), 0);
  EXPECT_EQ(pty.receive(3), "\x01\x02\x03");
}

TEST(Port, PseudoTerminalHasNoModemLines) {
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path()));
  EXPECT_FALSE(port.setDtr(true));
  EXPECT_EQ(port.lastError(), ENOTTY);
  EXPECT_FALSE(port.setRts(false));
}

TEST(Port, HangUpIsAReadError) {
  Pty pty;
  Port port;
  ASSERT_TRUE(port.open(pty.path()));
  pty.closeMaster();
  std::vector<uint8_t> buf(1);
  const auto start = Clock::now();
  EXPECT_EQ(port.read(buf.data(), 1, 5000), -1);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));  // no wait for the timeout
  EXPECT_EQ(port.lastError(), EIO);
}

TEST(Port, MoveKeepsTheOpenDevice) {
  Pty pty;
  Port a;
  ASSERT_TRUE(a.open(pty.path()));
  Port b = std::move(a);
  EXPECT_FALSE(a.isOpen());
  ASSERT_TRUE(b.isOpen());
  const uint8_t byte = 0x42;
  EXPECT_EQ(b.write(&byte, 1, 100), 1);
  EXPECT_EQ(pty.receive(1), "B");
}

}  // namespace
