/*
 * Turns UART line codes into LineSettings and works out how long written bytes occupy the line.
 * TransmitClock::setLine derives the bit and character times through bitsPerCharacter, noteWrite
 * adds them up into a done time, and waitDone sleeps until then. setLine has to come before
 * noteWrite, since both times start at zero.
 */
#include "line.h"

#include <thread>

namespace serial {

std::optional<LineSettings> lineFromUartCodes(uint32_t baud, uint8_t wordCode, uint8_t stopCode,
                                              uint8_t parityCode, uint8_t handshake) {
  if (wordCode > 3) return std::nullopt;
  LineSettings line;
  line.baud = baud;
  line.dataBits = static_cast<uint8_t>(5 + wordCode);
  switch (stopCode) {
    case 0x00: line.stopBits = StopBits::One; break;
    // The PC UART sends one and a half stop bits for "two" at 5 data bits.
    case 0x04: line.stopBits = line.dataBits == 5 ? StopBits::OnePointFive : StopBits::Two; break;
    default: return std::nullopt;
  }
  switch (parityCode) {
    case 0x00: line.parity = Parity::None; break;
    case 0x08: line.parity = Parity::Odd; break;
    case 0x18: line.parity = Parity::Even; break;
    case 0x28: line.parity = Parity::Mark; break;
    case 0x38: line.parity = Parity::Space; break;
    default: return std::nullopt;
  }
  switch (handshake) {
    case 0:
    case 4: line.flow = Flow::None; break;
    case 1: line.flow = Flow::XonXoff; break;
    case 2: line.flow = Flow::RtsCts; break;
    default: return std::nullopt;
  }
  return line;
}

unsigned bitsPerCharacter(const LineSettings& line) {
  return 1u + line.dataBits + (line.parity != Parity::None ? 1u : 0u) +
         (line.stopBits == StopBits::One ? 1u : 2u);
}

void TransmitClock::setLine(const LineSettings& line) {
  // A speed of 0 would divide by zero, so it gives zero times and a done time equal to the write's
  // moment. 9600 baud gives 104166 ns per bit, and 8N1 with its 10 bits gives 1041660 ns per
  // character.
  bitTime_ = line.baud ? std::chrono::nanoseconds(1'000'000'000 / line.baud) : std::chrono::nanoseconds(0);
  characterTime_ = bitTime_ * bitsPerCharacter(line);
}

TransmitClock::Clock::time_point TransmitClock::noteWrite(std::size_t count, Clock::time_point now) {
  // Ten bytes at 9600 8N1 are done 10416600 + 208332 ns after now.
  done_ = now + characterTime_ * static_cast<int64_t>(count) + 2 * bitTime_;
  return done_;
}

void TransmitClock::waitDone() const { std::this_thread::sleep_until(done_); }

}  // namespace serial
