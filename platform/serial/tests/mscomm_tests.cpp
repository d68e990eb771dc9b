// The serial control over a pseudo-terminal: numbered failures for ports
// that are not there, one Output per frame reaching the far end, and the
// modem switches a pseudo-terminal has no lines for.
#include "mscomm.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "farend.h"
#include "ports.h"

namespace {

using namespace serial;

using PtyEnd = serialtest::PtyFarEnd;

int openFailure(MSComm& comm) {
  try {
    comm.setPortOpen(true);
  } catch (const CommError& e) {
    return e.number();
  }
  return 0;
}

class CommTest : public ::testing::Test {
 protected:
  void TearDown() override { clearPortMap(); }
};

TEST(CommSettings, ParsesTheControlsSettingsText) {
  const auto line = parseCommSettings("4800,N,8,1");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->baud, 4800u);
  EXPECT_EQ(line->parity, Parity::None);
  EXPECT_EQ(line->dataBits, 8);
  EXPECT_EQ(line->stopBits, StopBits::One);
  EXPECT_EQ(parseCommSettings("9600,e,7,2")->parity, Parity::Even);
  EXPECT_EQ(parseCommSettings("9600,O,5,1.5")->stopBits, StopBits::OnePointFive);
  for (const char* bad : {"", "4800", "4800,N,8", "4800,N,8,1,", "0,N,8,1", "4800,X,8,1", "4800,N,9,1",
                          "4800,N,8,3", "48OO,N,8,1"}) {
    EXPECT_FALSE(parseCommSettings(bad)) << bad;
  }
}

TEST_F(CommTest, OpenFailuresCarryTheirNumbers) {
  PtyEnd pty;
  ASSERT_FALSE(pty.path().empty());
  const std::string notTerminal = ::testing::TempDir() + "mscomm-plain-file";
  ::close(::open(notTerminal.c_str(), O_CREAT | O_WRONLY, 0600));
  setPortMap({{2, pty.path()}, {3, "/dev/corvane-no-such-device"}, {4, notTerminal}});

  MSComm comm;
  comm.setCommPort(1);
  EXPECT_EQ(openFailure(comm), kCommPortInvalid);  // the map names no device
  comm.setCommPort(3);
  EXPECT_EQ(openFailure(comm), kCommDeviceUnavailable);
  comm.setCommPort(4);
  EXPECT_EQ(openFailure(comm), kCommDeviceUnavailable);

  Port holder;
  ASSERT_TRUE(holder.open(pty.path()));
  comm.setCommPort(2);
  EXPECT_EQ(openFailure(comm), kCommPortInUse);
  holder.close();
  EXPECT_EQ(openFailure(comm), 0);
  EXPECT_TRUE(comm.PortOpen());
  ::unlink(notTerminal.c_str());
}

TEST_F(CommTest, OneOutputReachesTheFarEndAtTheSettingsSpeed) {
  PtyEnd pty;
  setPortMap({{1, pty.path()}});
  MSComm comm;
  comm.setCommPort(1);
  comm.setSettings("4800,N,8,1");
  comm.setInputLen(0);
  comm.setOutBufferSize(2048);
  comm.setPortOpen(true);
  // A pseudo-terminal has no modem lines: switching them is no failure.
  comm.setDTREnable(true);
  comm.setRTSEnable(true);
  EXPECT_TRUE(comm.DTREnable());
  EXPECT_TRUE(comm.RTSEnable());

  const std::string frame = "\x02" "50AB\x03" "15";
  comm.Output(frame);
  EXPECT_EQ(pty.receive(frame.size()), frame);
  EXPECT_EQ(comm.OutBufferCount(), 0);

  comm.setPortOpen(false);
  EXPECT_FALSE(comm.PortOpen());
  comm.setPortOpen(false);  // closing twice is harmless
}

TEST_F(CommTest, MisusesAreRefusedWithTheirNumbers) {
  PtyEnd pty;
  setPortMap({{1, pty.path()}});
  MSComm comm;
  auto number = [](auto&& call) {
    try {
      call();
    } catch (const CommError& e) {
      return e.number();
    }
    return 0;
  };
  EXPECT_EQ(number([&] { comm.Output("x"); }), kCommPortNotOpen);
  EXPECT_EQ(number([&] { comm.setCommPort(0); }), kCommPortInvalid);
  EXPECT_EQ(number([&] { comm.setSettings("4800,N,8"); }), kCommInvalidValue);
  EXPECT_EQ(comm.Settings(), "9600,N,8,1");  // a refused text changes nothing
  comm.setCommPort(1);
  comm.setPortOpen(true);
  EXPECT_EQ(number([&] { comm.setCommPort(2); }), kCommPortAlreadyOpen);
  EXPECT_EQ(number([&] { comm.setPortOpen(true); }), kCommPortAlreadyOpen);
  EXPECT_EQ(comm.CommPort(), 1);
}

TEST_F(CommTest, BytesTheLineDoesNotTakeAreAnErrorNotDropped) {
  PtyEnd pty;
  setPortMap({{1, pty.path()}});
  MSComm comm;
  comm.setCommPort(1);
  comm.setSettings("4000000,N,8,1");
  comm.setPortOpen(true);
  // Nobody reads the far end: the pseudo-terminal's queue fills and the
  // rest of a large write is not taken within the wait.
  const std::string big(200000, 'x');
  try {
    comm.Output(big);
    FAIL() << "a write the line did not take passed";
  } catch (const CommError& e) {
    EXPECT_EQ(e.number(), kCommDeviceIoError);
    EXPECT_NE(std::string(e.what()).find("bytes not sent"), std::string::npos) << e.what();
  }
}

}  // namespace
