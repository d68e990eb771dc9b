/*
 * Parses the settings text and drives one Port through properties that may be set before or after
 * opening. The settings, port number and DTR/RTS switches are kept in members, so setPortOpen can
 * apply them to a fresh port and they outlast a close. Setters check their value first and throw
 * CommError before anything is stored. Output derives its time limit from the stored line, so
 * line_ has to match what the port was given.
 */
#include "mscomm.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>

#include "ports.h"

namespace serial {

namespace {

[[noreturn]] void throwErrno(int error) { throw CommError(error, std::strerror(error)); }

// The whole text must be digits: from_chars takes no sign or leading blank for an unsigned type,
// reports overflow through ec, and leaves end short of the text's end on input such as "9600x".
bool parseUnsigned(std::string_view text, uint32_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<LineSettings> parseCommSettings(std::string_view text) {
  std::string_view parts[4];
  for (int i = 0; i < 4; ++i) {
    const size_t comma = text.find(',');
    // A comma must follow each of the first three parts and none the fourth. "9600,N,8" fails at i
    // = 2 for want of a comma, "9600,N,8,1,0" at i = 3 for having one.
    if ((comma == std::string_view::npos) != (i == 3)) return std::nullopt;
    parts[i] = trimmed(text.substr(0, comma));
    if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
  }
  LineSettings line;
  uint32_t baud = 0;
  if (!parseUnsigned(parts[0], baud) || baud == 0) return std::nullopt;
  line.baud = baud;
  if (parts[1].size() != 1) return std::nullopt;
  switch (parts[1][0]) {
    case 'N': case 'n': line.parity = Parity::None; break;
    case 'E': case 'e': line.parity = Parity::Even; break;
    case 'O': case 'o': line.parity = Parity::Odd; break;
    case 'M': case 'm': line.parity = Parity::Mark; break;
    case 'S': case 's': line.parity = Parity::Space; break;
    default: return std::nullopt;
  }
  uint32_t bits = 0;
  if (!parseUnsigned(parts[2], bits) || bits < 5 || bits > 8) return std::nullopt;
  line.dataBits = static_cast<uint8_t>(bits);
  if (parts[3] == "1") {
    line.stopBits = StopBits::One;
  } else if (parts[3] == "1.5") {
    line.stopBits = StopBits::OnePointFive;
  } else if (parts[3] == "2") {
    line.stopBits = StopBits::Two;
  } else {
    return std::nullopt;
  }
  return line;
}

void MSComm::setCommPort(int16_t number) {
  if (number < 1 || number > kMaxComPort) throw CommError(kCommPortInvalid, "Invalid port number");
  if (port_.isOpen()) throw CommError(kCommPortAlreadyOpen, "Port already open");
  commPort_ = number;
}

void MSComm::setSettings(const std::string& text) {
  const std::optional<LineSettings> line = parseCommSettings(text);
  if (!line) throw CommError(kCommInvalidValue, "Invalid property value");
  // The port is changed before the members, so when the driver refuses the line, Settings() and
  // line_ still describe the one in use.
  if (port_.isOpen() && !port_.setLine(*line)) throwErrno(port_.lastError());
  settings_ = text;
  line_ = *line;
}

void MSComm::setInputLen(int16_t count) {
  if (count < 0) throw CommError(kCommInvalidValue, "Invalid property value");
  inputLen_ = count;
}

void MSComm::setOutBufferSize(int16_t size) {
  if (size <= 0) throw CommError(kCommInvalidValue, "Invalid property value");
  if (port_.isOpen()) throw CommError(kCommPortAlreadyOpen, "Port already open");
  outBufferSize_ = size;
}

void MSComm::setPortOpen(bool open) {
  if (!open) {
    port_.close();
    return;
  }
  // Checked here because Port::open would refuse a second open with EBUSY, which the switch below
  // reports as held by another program.
  if (port_.isOpen()) throw CommError(kCommPortAlreadyOpen, "Port already open");
  // The qualifier is needed: the member devicePath() hides the namespace function that looks up
  // the map.
  const std::optional<std::string> path = serial::devicePath(commPort_);
  if (!path) throw CommError(kCommPortInvalid, "Invalid port number");
  if (!port_.open(*path)) {
    const int e = port_.lastError();
    switch (e) {
      case EBUSY:
      case EWOULDBLOCK:
        throw CommError(kCommPortInUse, "The port is in use by another program");
      case ENOENT:
      case ENXIO:
      case ENODEV:
      case EACCES:
      case EPERM:
      case ENOTTY:
        throw CommError(kCommDeviceUnavailable, "Device unavailable");
      default: throwErrno(e);
    }
  }
  // Port::open leaves the line at 9600 8N1, so the stored settings go in now. If they are refused
  // the port is closed again and PortOpen() stays false.
  if (!port_.setLine(line_)) {
    const int e = port_.lastError();
    port_.close();
    throwErrno(e);
  }
  applyModemLine(true, dtr_);
  applyModemLine(false, rts_);
}

void MSComm::applyModemLine(bool dtr, bool on) {
  if (!port_.isOpen()) return;
  if (dtr ? port_.setDtr(on) : port_.setRts(on)) return;
  const int e = port_.lastError();
  // A pseudo-terminal or a USB bridge without modem lines refuses the
  // ioctl; the frames go all the same.
  if (e == ENOTTY || e == EINVAL || e == ENOTSUP || e == EIO) return;
  throwErrno(e);
}

void MSComm::setDTREnable(bool on) {
  // On a closed port this returns at once and the switch is just remembered for the next open. On
  // an open one a throw leaves the remembered value unchanged.
  applyModemLine(true, on);
  dtr_ = on;
}

void MSComm::setRTSEnable(bool on) {
  applyModemLine(false, on);
  rts_ = on;
}

void MSComm::Output(std::string_view bytes) {
  if (!port_.isOpen()) throw CommError(kCommPortNotOpen, "The port is not open");
  if (bytes.empty()) return;
  TransmitClock clock;
  clock.setLine(line_);
  // 960 bytes at 9600 8N1 take 999993600 ns, cut to 999 ms, so the limit below becomes 2999 ms.
  const auto transmit = clock.characterTime() * bytes.size();
  const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(transmit).count() + 2000;
  const int limit = static_cast<int>(std::min<int64_t>(waitMs, std::numeric_limits<int>::max()));
  const int written = port_.write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), limit);
  if (written == static_cast<int>(bytes.size())) return;
  // A result of -1 means no byte went, so it counts as 0 taken. With 4 of 10 bytes taken the text
  // reads "6 of 10 bytes not sent".
  const int taken = std::max(written, 0);
  std::string text = "Device I/O error: " + std::to_string(bytes.size() - size_t(taken)) + " of " +
                     std::to_string(bytes.size()) + " bytes not sent";
  // A short count can come from a plain timeout, which leaves lastError() untouched, so the
  // system's text is added for a negative result alone.
  if (written < 0 && port_.lastError() != 0) text += std::string(" (") + std::strerror(port_.lastError()) + ")";
  throw CommError(kCommDeviceIoError, text);
}

int16_t MSComm::OutBufferCount() {
  if (!port_.isOpen()) return 0;
  const int n = port_.outputQueued();
  // A failed query (-1) reads as 0, and a queue above 32767 bytes as 32767.
  return static_cast<int16_t>(std::clamp(n, 0, int(std::numeric_limits<int16_t>::max())));
}

}  // namespace serial
