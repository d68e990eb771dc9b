// The tty layer: slots, settings, the trace file and the port list.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fake.h"
#include "fast_clock.h"
#include "kv_tty.h"
#include "pty_support.h"

namespace {

namespace fs = std::filesystem;
namespace kv = kelvarin;

std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class Tty : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kv-tty-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    ASSERT_TRUE(pty.open());
    tty = std::make_unique<kv::TtyLayer>();
    tty->setTraceFolder(dir.string());
  }
  void TearDown() override {
    tty.reset();
    ftd2xx::removeDriver();
    fs::remove_all(dir);
  }

  fs::path dir;
  kv::testing::FastClock clock;
  kv::testing::ScopedClock useClock{&clock};  // the base station's pause after a close
  kv::testing::PtyPair pty;
  std::unique_ptr<kv::TtyLayer> tty;
};

TEST(TtySlots, PortNumbersAndSpeeds) {
  EXPECT_EQ(kv::port_to_slot(1), 0);
  EXPECT_EQ(kv::port_to_slot(256), 255);
  EXPECT_EQ(kv::port_to_slot(2049), 256);
  EXPECT_EQ(kv::port_to_slot(2304), 511);
  for (int refused : {0, 257, 2048, 2305, -1}) EXPECT_EQ(kv::port_to_slot(refused), -1) << refused;
  EXPECT_TRUE(kv::speedAccepted(52083));
  EXPECT_TRUE(kv::speedAccepted(312500));
  EXPECT_FALSE(kv::speedAccepted(52803));
  EXPECT_FALSE(kv::speedAccepted(0));
}

TEST_F(Tty, SettingsAreCheckedBeforeThePortIsTouched) {
  struct Case {
    int32_t port;
    uint32_t baud;
    int dataBits;
    char parity;
    int stopBits;
    bool opens;
  } cases[] = {
      {1, 9600, 8, 'e', 1, true},  {1, 52803, 8, 'N', 1, false}, {1, 9600, 9, 'N', 1, false},
      {1, 9600, 8, 'X', 1, false}, {1, 9600, 8, 'N', 3, false},  {257, 9600, 8, 'N', 1, false},
  };
  for (const Case& c : cases) {
    const int slot = tty->tty_open(c.port, nullptr, c.baud, c.dataBits, c.parity, c.stopBits, 0);
    EXPECT_EQ(slot >= 0, c.opens) << c.port << " " << c.baud << " " << c.parity;
    if (slot >= 0) {
      EXPECT_EQ(tty->slot(slot).parityCode, 0x18);
      EXPECT_EQ(tty->tty_close(slot), slot);
    }
  }
}

TEST_F(Tty, BreakTimeIsTenCharacterTimes) {
  const int slot = tty->tty_open(1, nullptr, 9600, 8, 'N', 1, kv::ttyBreakFrame | kv::ttyXonXoff);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(tty->slot(slot).breakTime, 10u);
  EXPECT_EQ(tty->slot(slot).handshake, 1);
  tty->tty_close(slot);
}

TEST_F(Tty, ControlsSetDelaysAndTheReplyWait) {
  const int slot = tty->tty_open(1, nullptr, 19200, 8, 'N', 1, kv::ttyNoDrain);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(tty->tty_ioctl(slot, 101, 3), 0);
  EXPECT_EQ(tty->tty_ioctl(slot, 102, 4), 0);
  EXPECT_EQ(tty->tty_ioctl(slot, 115, 7), 0);
  EXPECT_EQ(tty->slot(slot).preDelay, 3u);
  EXPECT_EQ(tty->slot(slot).postDelay, 4u);
  EXPECT_EQ(tty->slot(slot).breakTime, 7u);
  EXPECT_EQ(tty->tty_ioctl(slot, 111), -1);  // no backend has it
  EXPECT_EQ(tty->tty_ioctl(slot, 114), -1);
  EXPECT_EQ(tty->tty_ioctl(9, 101, 1), -1);  // a slot that is not open
  pty.feed("xyz");
  EXPECT_TRUE([&] {
    for (int i = 0; i < 200; ++i) {
      if (tty->tty_ioctl(slot, 103) == 3) return true;
      usleep(1000);
    }
    return false;
  }());
  // A write that waits for the answer's first byte counts the pauses it made.
  EXPECT_EQ(tty->tty_ioctl(slot, 112, 50), 0);
  const uint8_t b = 1;
  EXPECT_EQ(tty->tty_write(slot, &b, 1), 1);
  EXPECT_EQ(tty->tty_ioctl(slot, 113), 0);  // bytes were waiting already
  uint8_t in[3];
  ASSERT_EQ(tty->tty_read(slot, in, 3), 3);
  EXPECT_EQ(tty->tty_ioctl(slot, 112, 5), 0);
  EXPECT_EQ(tty->tty_write(slot, &b, 1), 1);
  EXPECT_EQ(tty->tty_ioctl(slot, 113), 5);  // no answer: the whole wait
  EXPECT_EQ(tty->tty_ioctl(slot, 113), 0);  // read and cleared
  tty->tty_close(slot);
}

TEST_F(Tty, TraceOfAPollExchangeAndAReopen) {
  const uint8_t poll = 0xB6, answer = 0xD4;
  int slot = tty->tty_open(1, nullptr, 19200, 8, 'N', 1, kv::ttyTrace | kv::ttyNoDrain);
  ASSERT_EQ(slot, 0);
  ASSERT_EQ(tty->tty_write(slot, &poll, 1), 1);
  EXPECT_EQ(pty.drain(), "\xB6");
  pty.feed("\xD4");
  uint8_t b = 0;
  ASSERT_EQ(tty->tty_read(slot, &b, 1), 1);
  EXPECT_EQ(tty->tty_read(slot, &b, 1), 0);  // nothing came: nothing traced
  ASSERT_EQ(tty->tty_write(slot, &answer, 1), 1);
  const std::string packet("\xA5\x00\x3E\x00\x00\x10\x00\x00\x45\x2B\x03\x12", 12);
  pty.feed(packet);
  for (int i = 0; i < 12; ++i) ASSERT_EQ(tty->tty_read(slot, &b, 1), 1);
  EXPECT_EQ(tty->tty_close(slot), 0);

  const std::string open = "\n*** Open connection to device ***\n";
  const std::string close = "\n*** Close connection to device ***\n";
  const std::string first = open + "\n>>> \xB6" + "\n<<< \xD4" + "\n>>> \xD4" + "\n<<< " + packet + close;
  EXPECT_EQ(readFile(dir / "tty.log"), first);

  // A reopen in the same process appends after a new banner.
  slot = tty->tty_open(1, nullptr, 19200, 8, 'N', 1, kv::ttyTrace | kv::ttyNoDrain);
  ASSERT_EQ(slot, 0);
  ASSERT_EQ(tty->tty_write(slot, &poll, 1), 1);
  tty->tty_close(slot);
  EXPECT_EQ(readFile(dir / "tty.log"), first + open + "\n>>> \xB6" + close);
}

TEST_F(Tty, TraceNeverFollowsASymbolicLinkAndTheLineStillWorks) {
  const fs::path target = dir / "victim";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, dir / "tty.log");
  const int slot = tty->tty_open(1, nullptr, 19200, 8, 'N', 1, kv::ttyTrace | kv::ttyNoDrain);
  ASSERT_EQ(slot, 0);
  const uint8_t poll = 0xB6;
  EXPECT_EQ(tty->tty_write(slot, &poll, 1), 1);
  EXPECT_EQ(pty.drain(), "\xB6");
  tty->tty_close(slot);
  EXPECT_EQ(readFile(target), "keep");
}

TEST_F(Tty, PortListHoldsComPortsThenBaseStations) {
  serial::setPortMap({{1, pty.path}, {3, pty.path}, {10, pty.path}});
  auto driver = std::make_shared<ftd2xx::FakeDriver>();
  driver->add(kv::kBaseStationDescription, "A1");
  driver->add("Some Other Device", "B2");
  driver->add(kv::kBaseStationDescription, "C3");
  ftd2xx::installDriver(driver);
  int32_t list[512];
  std::fill(std::begin(list), std::end(list), 77);
  ASSERT_EQ(tty->lookup_ports(list, 512), 5);
  EXPECT_EQ(std::vector<int32_t>(list, list + 5), (std::vector<int32_t>{0, 2, 9, 2048, 2050}));
  for (int i = 5; i < 259; ++i) ASSERT_EQ(list[i], -1) << i;
  EXPECT_EQ(list[259], 77);

  ftd2xx::installDriver(nullptr);  // no FTDI library: no USB entries
  EXPECT_EQ(tty->lookup_ports(list, 512), 3);
  EXPECT_EQ(tty->lookup_ports(list, 2), 2);
}

TEST_F(Tty, BaseStationOpensAtItsIndexWithTheWholeLineEachTime) {
  auto driver = std::make_shared<ftd2xx::FakeDriver>();
  auto first = driver->add(kv::kBaseStationDescription, "A1");
  auto second = driver->add(kv::kBaseStationDescription, "B2");
  ftd2xx::installDriver(driver);
  int slot = tty->tty_open(2050, nullptr, 9600, 7, 'E', 1, kv::ttyNoDrain);
  ASSERT_EQ(slot, 257);
  EXPECT_FALSE(first->state().open);
  EXPECT_TRUE(second->state().open);
  EXPECT_EQ(second->state().latencyMs, 1);
  EXPECT_TRUE(second->state().rts && second->state().dtr);
  EXPECT_EQ(tty->tty_close(slot), 1);
  slot = tty->tty_open(2050, nullptr, 115200, 7, 'E', 1, kv::ttyNoDrain);
  ASSERT_EQ(slot, 257);
  const auto state = second->state();
  EXPECT_EQ(state.baud, 115200u);
  EXPECT_EQ(state.dataBits, 7);
  EXPECT_EQ(state.parity, serial::Parity::Even);
  const uint8_t byte = 0x42;
  EXPECT_EQ(tty->tty_write(slot, &byte, 1), 1);
  EXPECT_EQ(second->takeWritten(), "\x42");
  tty->tty_close(slot);
  // RTS/CTS is refused on a base station.
  EXPECT_EQ(tty->tty_open(2049, nullptr, 9600, 8, 'N', 1, kv::ttyHardwareFlow), -1);
}

}  // namespace
