// Quorda's ten exports against kvsim's controller over a pseudo-terminal.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "controller.h"
#include "quorda.h"

namespace {

class Quorda : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    // The library has its own serial layer: it learns the port from the environment.
    setenv("CORVANE_COM_PORTS", ("1=" + std::string(name)).c_str(), 1);
  }
  void TearDown() override {
    stop = true;
    if (sim.joinable()) sim.join();
    unsetenv("CORVANE_COM_PORTS");
    close(master);
    close(slave);
  }

  int state() { return QuordaGetState(&record); }
  // Polls the state until it is one of `ends`; bounded.
  int waitFor(std::initializer_list<int> ends) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      const int s = state();
      for (int e : ends)
        if (s == e) return s;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -2;
  }

  int master = -1, slave = -1;
  QuordaPort record{};
  std::atomic<bool> stop{false};
  std::thread sim;
  kvsim::Transcript transcript;
};

TEST_F(Quorda, ExportsStepThroughADownload) {
  std::vector<uint8_t> payload(1500);
  uint32_t sum = 0;
  for (size_t i = 0; i < payload.size(); ++i) sum += payload[i] = static_cast<uint8_t>(i * 13 + 1);
  sim = std::thread([&] { transcript = kvsim::Controller(master, {}).run(stop); });

  record.port = 1;
  record.dataBits = 8;
  record.parity = 'n';
  record.stopBits = 1;
  record.baud = 19200;
  record.mode = 3;
  ASSERT_EQ(QuordaInitPort(&record), 0);
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(record.handle, 0);
  EXPECT_EQ(record.charsPerSecond, 1920);
  EXPECT_EQ(QuordaPoll(0), 0);
  ASSERT_EQ(QuordaMeet(&record), 0);
  ASSERT_EQ(waitFor({8, 2, 3, 7}), 8);
  EXPECT_EQ(record.model, 0x45);
  EXPECT_EQ(record.variant, '+');
  EXPECT_EQ(record.freeSize, 1u << 20);
  EXPECT_EQ(record.baud, 115200);
  EXPECT_EQ(QuordaListen(), 0);
  record.size = static_cast<uint32_t>(payload.size());
  record.data = payload.data();
  std::atomic_ref<uint8_t>(record.state).store(9);
  ASSERT_EQ(waitFor({2, 3, 7}), 2);

  ASSERT_EQ(QuordaTransfer(&record), 0);  // mode 3: on the library's thread
  ASSERT_EQ(waitFor({2, 3, 7}), 2);
  EXPECT_EQ(record.freeSize, sum);
  sim.join();
  ASSERT_TRUE(transcript.ok) << transcript.error;
  EXPECT_EQ(transcript.data, payload);
  EXPECT_EQ(QuordaClosePort(&record), 0);
}

TEST_F(Quorda, ConsoleModeTracesEveryPacketAndModeFiveSendsOnTheCallersThread) {
  std::vector<uint8_t> payload(700, 0x5A);
  sim = std::thread([&] { transcript = kvsim::Controller(master, {}).run(stop); });
  record.port = 1;
  record.dataBits = 8;
  record.parity = 'N';
  record.stopBits = 1;
  record.baud = 19200;
  record.mode = 1;
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(QuordaInitPort(&record), 0);
  ASSERT_EQ(QuordaMeet(&record), 0);
  ASSERT_EQ(waitFor({8, 2, 3, 7}), 8);
  record.size = static_cast<uint32_t>(payload.size());
  record.data = payload.data();
  std::atomic_ref<uint8_t>(record.state).store(9);
  ASSERT_EQ(waitFor({2, 3, 7}), 2);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // The mode stays 1 after the first event: every packet is traced.
  EXPECT_NE(out.find(" > +LOAD 0012319\n"), std::string::npos) << out;  // the speed packet, mask 0x301F
  EXPECT_NE(out.find(" < +LOAD 0012319\n"), std::string::npos) << out;  // the host's answer
  EXPECT_NE(out.find(" < +LOAD 0000700\n"), std::string::npos) << out;  // the load request
  EXPECT_NE(out.find(" > +STAT 0000003\n"), std::string::npos) << out;
  EXPECT_EQ(record.mode, 1);

  record.mode = 5;  // not a thread mode here: the call returns when all is sent
  EXPECT_EQ(QuordaTransfer(&record), 0);
  sim.join();
  ASSERT_TRUE(transcript.ok) << transcript.error;
  EXPECT_EQ(transcript.data, payload);
  EXPECT_EQ(QuordaClosePort(&record), 0);
}

TEST_F(Quorda, StopItEndsTheMeetingAndThePortReopens) {
  kvsim::Script silent;
  silent.fault = kvsim::Fault::Silent;
  sim = std::thread([this, silent] { transcript = kvsim::Controller(master, silent).run(stop); });
  record.port = 1;
  record.dataBits = 8;
  record.parity = 'N';
  record.stopBits = 1;
  record.baud = 9600;
  ASSERT_EQ(QuordaInitPort(&record), 0);
  ASSERT_EQ(QuordaMeet(&record), 0);
  EXPECT_EQ(waitFor({1}), 1);
  EXPECT_EQ(QuordaStopIt(&record), 0);
  EXPECT_EQ(waitFor({3}), 3);
  EXPECT_EQ(QuordaResetPort(&record), 0);
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(QuordaClosePort(&record), 0);
  EXPECT_EQ(QuordaClosePort(&record), -1);
}

// A port closed right after its meeting began: the stop comes before the
// meeting's thread has run, and must still end it.
TEST_F(Quorda, AStopAtOnceAfterTheMeetingBeganEndsIt) {
  kvsim::Script silent;
  silent.fault = kvsim::Fault::Silent;
  sim = std::thread([this, silent] { transcript = kvsim::Controller(master, silent).run(stop); });
  record.port = 1;
  record.dataBits = 8;
  record.parity = 'N';
  record.stopBits = 1;
  record.baud = 9600;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(QuordaInitPort(&record), 0);
    ASSERT_EQ(QuordaMeet(&record), 0);
    std::atomic<bool> returned{false};
    std::thread stopper([&] {
      QuordaStopIt(&record);
      returned = true;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!returned && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!returned) {
      ADD_FAILURE() << "the stop was missed at try " << i;
      stopper.detach();
      std::_Exit(1);  // the meeting thread would hold the test for ever
    }
    stopper.join();
    EXPECT_EQ(state(), 3) << "try " << i;
    EXPECT_EQ(QuordaClosePort(&record), 0);
  }
}

TEST_F(Quorda, PortListHoldsThePortsThatOpen) {
  setenv("CORVANE_COM_PORTS", ("1=" + std::string(ptsname(master)) + ",2=/nonexistent/tty").c_str(), 1);
  int32_t list[8] = {};
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(QuordaLookupPorts(list, 8), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Found serial port: COM1\n");
  EXPECT_EQ(list[0], 0);
}

}  // namespace
