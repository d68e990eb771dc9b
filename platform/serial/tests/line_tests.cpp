#include "line.h"

#include <gtest/gtest.h>

namespace {

using namespace serial;
using namespace std::chrono;

struct CodesCase {
  uint8_t word, stop, parity, handshake;
  uint8_t dataBits;
  Parity expectParity;
  StopBits expectStop;
  Flow expectFlow;
};

TEST(LineFromUartCodes, TranslatesEveryCode) {
  const CodesCase cases[] = {
      {3, 0x00, 0x00, 0, 8, Parity::None, StopBits::One, Flow::None},
      {3, 0x04, 0x00, 0, 8, Parity::None, StopBits::Two, Flow::None},
      // Two stop bits at 5 data bits are one and a half on the UART.
      {0, 0x04, 0x00, 0, 5, Parity::None, StopBits::OnePointFive, Flow::None},
      {1, 0x00, 0x08, 0, 6, Parity::Odd, StopBits::One, Flow::None},
      {2, 0x00, 0x18, 1, 7, Parity::Even, StopBits::One, Flow::XonXoff},
      {3, 0x00, 0x28, 2, 8, Parity::Mark, StopBits::One, Flow::RtsCts},
      {3, 0x00, 0x38, 4, 8, Parity::Space, StopBits::One, Flow::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.word) << "/" << int(c.stop) << "/" << int(c.parity));
    auto line = lineFromUartCodes(19200, c.word, c.stop, c.parity, c.handshake);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->baud, 19200u);
    EXPECT_EQ(line->dataBits, c.dataBits);
    EXPECT_EQ(line->parity, c.expectParity);
    EXPECT_EQ(line->stopBits, c.expectStop);
    EXPECT_EQ(line->flow, c.expectFlow);
  }
}

TEST(LineFromUartCodes, RefusesUnknownCodes) {
  EXPECT_FALSE(lineFromUartCodes(9600, 4, 0, 0, 0));
  EXPECT_FALSE(lineFromUartCodes(9600, 3, 0x02, 0, 0));
  EXPECT_FALSE(lineFromUartCodes(9600, 3, 0, 0x10, 0));
  EXPECT_FALSE(lineFromUartCodes(9600, 3, 0, 0, 3));
}

TEST(TransmitClock, DoneTimeIsCharactersPlusTwoBitTimes) {
  // 10 bytes at 9600 8N1: 100 bit times for the characters and 2 of margin.
  TransmitClock clock;
  clock.setLine(LineSettings{});
  const nanoseconds bit(1'000'000'000 / 9600);
  EXPECT_EQ(clock.bitTime(), bit);
  EXPECT_EQ(clock.characterTime(), 10 * bit);
  const auto now = TransmitClock::Clock::time_point(seconds(5));
  EXPECT_EQ(clock.noteWrite(10, now) - now, 102 * bit);
  const double ms = duration<double, std::milli>(clock.doneTime() - now).count();
  EXPECT_NEAR(ms, 10.625, 0.01);
}

TEST(TransmitClock, CharacterTimeCountsParityAndStopBits) {
  LineSettings line;
  line.baud = 1000;  // 1 ms bit time keeps the arithmetic readable
  line.dataBits = 7;
  line.parity = Parity::Even;
  line.stopBits = StopBits::Two;
  TransmitClock clock;
  clock.setLine(line);
  EXPECT_EQ(clock.characterTime(), milliseconds(11));
  line.dataBits = 5;
  line.parity = Parity::None;
  line.stopBits = StopBits::OnePointFive;  // counted as two
  clock.setLine(line);
  EXPECT_EQ(clock.characterTime(), milliseconds(8));
}

TEST(TransmitClock, WaitReturnsOnceTheDoneTimeHasPassed) {
  LineSettings line;
  line.baud = 19200;
  TransmitClock clock;
  clock.setLine(line);
  clock.noteWrite(40);  // about 21 ms
  clock.waitDone();
  EXPECT_GE(TransmitClock::Clock::now(), clock.doneTime());
}

}  // namespace
