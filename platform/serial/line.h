#pragma once
// Line settings shared by every serial backend (termios ports and FTDI USB
// devices), their translation from the UART line-control codes the tty layer
// keeps, and the transmit clock that tells when written bytes have left the
// line.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace serial {

enum class Parity : uint8_t { None, Odd, Even, Mark, Space };
enum class StopBits : uint8_t { One, OnePointFive, Two };
enum class Flow : uint8_t { None, RtsCts, XonXoff };

struct LineSettings {
  uint32_t baud = 9600;
  uint8_t dataBits = 8;  // 5-8
  Parity parity = Parity::None;
  StopBits stopBits = StopBits::One;
  Flow flow = Flow::None;
  uint8_t xonChar = 0x11;  // used with Flow::XonXoff
  uint8_t xoffChar = 0x13;
  bool operator==(const LineSettings&) const = default;
};

// Settings from the UART line-control codes: word code 0-3 for 5-8 data
// bits, stop code 0x00 (one) or 0x04 (two; one and a half with 5 data bits),
// parity code 0x00 none, 0x08 odd, 0x18 even, 0x28 mark, 0x38 space, and the
// handshake 2 RTS/CTS, 1 XON/XOFF, 0 or 4 none (RTS is then driven by the
// caller). nullopt for a code outside these.
std::optional<LineSettings> lineFromUartCodes(uint32_t baud, uint8_t wordCode, uint8_t stopCode,
                                              uint8_t parityCode, uint8_t handshake);

// Bits on the wire per character: start bit, data bits, parity bit when
// parity is on, stop bits (one and a half counted as two).
unsigned bitsPerCharacter(const LineSettings& line);

// When the last bit of a write will have left the line: the write's moment
// + count character times + a margin of two bit times (bit time = one second
// / speed, whole nanoseconds). The wait sleeps; it never spins.
class TransmitClock {
 public:
  using Clock = std::chrono::steady_clock;

  void setLine(const LineSettings& line);
  std::chrono::nanoseconds bitTime() const { return bitTime_; }
  std::chrono::nanoseconds characterTime() const { return characterTime_; }

  // Notes a write of `count` bytes made at `now`; returns the done time.
  Clock::time_point noteWrite(std::size_t count, Clock::time_point now = Clock::now());
  Clock::time_point doneTime() const { return done_; }
  // Sleeps until the done time of the latest write (at once when it is past).
  void waitDone() const;

 private:
  std::chrono::nanoseconds bitTime_{0};
  std::chrono::nanoseconds characterTime_{0};
  Clock::time_point done_{};
};

}  // namespace serial
