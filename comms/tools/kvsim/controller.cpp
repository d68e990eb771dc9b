/*
 * Plays the controller's side of one download session over a single descriptor. run() sets the
 * deadline and the stop flag, then goes through the link's set-up, the hello, one or two load
 * requests, the status, the data and the closing exchange, recording each in the Transcript. Bytes
 * pass through readByte and writeBytes, which give up once expired() is true, so a host that goes
 * quiet cannot hang the session. A helper that fails returns false, and run() ends there with an
 * error text.
 */
#include "controller.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace kvsim {

namespace {

int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

uint32_t be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

// Takes the highest bit set, with two exceptions: 13 gives way to 11 or 10, and 12 to the highest
// of 11 to 7. So 0x3800 gives 11 and 0x1090 gives 7, but 0x2200 stays at 13. An empty mask gives
// 3.
int chooseSpeedBit(uint16_t mask) {
  if (!mask) return 3;
  int top = 15;
  while (!(mask >> top & 1)) --top;
  if (top == 13) return (mask >> 11 & 1) ? 11 : (mask >> 10 & 1) ? 10 : 13;
  if (top == 12) {
    for (int bit = 11; bit >= 7; --bit)
      if (mask >> bit & 1) return bit;
    return 12;
  }
  return top;
}

bool Controller::expired() const { return nowMs() > deadline_ || (stop_ && stop_->load()); }

bool Controller::readByte(uint8_t& b, int timeoutMs) {
  const int64_t end = nowMs() + timeoutMs;
  while (!expired()) {
    pollfd p{fd_, POLLIN, 0};
    // Waits are cut to 20 ms so that the deadline and the stop flag are looked at in between. The
    // lower bound of 0 matters because poll takes a negative timeout as no limit.
    const int wait = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(end - nowMs(), 20)));
    const int r = ::poll(&p, 1, wait);
    if (r > 0 && (p.revents & POLLIN)) {
      const ssize_t n = ::read(fd_, &b, 1);
      if (n == 1) return true;
    } else if (r > 0) {
      // The host has the line closed (a reopen at a new speed): wait for it.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (nowMs() >= end) return false;
  }
  return false;
}

// The timeout applies to each byte, not to the whole block. On failure the bytes already read stay
// in `out`.
bool Controller::readBytes(uint8_t* out, size_t n, int timeoutMs) {
  for (size_t i = 0; i < n; ++i)
    if (!readByte(out[i], timeoutMs)) return false;
  return true;
}

bool Controller::writeBytes(const uint8_t* data, size_t n) {
  size_t done = 0;
  while (done < n && !expired()) {
    const ssize_t w = ::write(fd_, data + done, n - done);
    if (w > 0)
      done += static_cast<size_t>(w);
    else if (w < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)
      return false;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done == n;
}

// Skips everything before an 0xA5, so leftover poll or sync bytes do no harm. Callers find the
// packet's kind in p[3].
bool Controller::readPacket(uint8_t (&p)[12], int timeoutMs) {
  do {
    if (!readByte(p[0], timeoutMs)) return false;
  } while (p[0] != 0xA5);
  return readBytes(p + 1, 11, timeoutMs);
}

// Sends three big-endian words, the first one's top byte replaced by 0xA5: a w0 of 0x000002 goes
// out as A5 00 00 02.
bool Controller::sendPacket(uint32_t w0, uint32_t w1, uint32_t w2) {
  uint8_t p[12];
  const uint32_t words[3] = {(w0 & 0x00FFFFFF) | 0xA5000000u, w1, w2};
  for (int w = 0; w < 3; ++w)
    for (int k = 0; k < 4; ++k) p[w * 4 + k] = static_cast<uint8_t>(words[w] >> (24 - 8 * k));
  return writeBytes(p, sizeof p);
}

// The type bits fill bytes 1 and 2 and the kind stays 0. The default script starts A5 00 3E 00, or
// A5 80 3E 00 when extended.
bool Controller::sendHello(uint32_t freeOrProfile, uint16_t extraBits) {
  const uint16_t bits = static_cast<uint16_t>(script_.typeBits | extraBits | (script_.extended ? 0x8000 : 0));
  const uint32_t w2 = (uint32_t{script_.model} << 24) | (uint32_t{script_.variant} << 16) |
                      (uint32_t{script_.versionMajor} << 8) | script_.versionMinor;
  return sendPacket(uint32_t{bits} << 8, freeOrProfile, w2);
}

// Compares the log's tail after every byte, so nothing beyond the suffix is taken from the line.
bool Controller::collectUntil(std::string& log, const std::string& suffix, int timeoutMs) {
  for (;;) {
    uint8_t b = 0;
    if (!readByte(b, timeoutMs)) return false;
    log += static_cast<char>(b);
    if (log.size() >= suffix.size() && log.compare(log.size() - suffix.size(), suffix.size(), suffix) == 0) return true;
  }
}

// A modem in command mode: "+++" and each command ended by CR get "0" and a
// line feed, until the command `last` has been answered.
bool Controller::modemCommands(std::string& log, const std::string& last, bool refuse) {
  std::string current;
  for (;;) {
    uint8_t b = 0;
    if (!readByte(b, 5000)) return false;
    log += static_cast<char>(b);
    current += static_cast<char>(b);
    // "+++" has no CR to end it, so it is answered as soon as the third plus arrives.
    if (current.size() >= 3 && current.compare(current.size() - 3, 3, "+++") == 0) {
      current.clear();
      if (!answer("0\n")) return false;
    } else if (b == '\r') {
      const std::string command = current.substr(0, current.size() - 1);
      current.clear();
      if (command.empty()) continue;
      if (refuse && command.rfind("AT^SENB", 0) == 0) {
        answer("4\n");
        return false;
      }
      if (!answer("0\n")) return false;
      if (command == last) return true;
    }
  }
}

// All steps append to one log and must come in this order. "+-+" and "EXIT" get no answer; an
// unconfigured station goes straight to the "dect" echo.
bool Controller::baseStation(Transcript& t) {
  std::string& log = t.radioSetup;
  const char* ok = "\r\nOK\r\n";
  if (script_.dectId != "octopus") {
    if (!collectUntil(log, "GOK\n", 5000) || !answer(ok)) return false;
    if (!collectUntil(log, "+-+", 5000)) return false;
    if (!collectUntil(log, "GOK\n", 5000) || !answer(ok)) return false;
    if (!collectUntil(log, "SPDSI 322," + script_.dectId + "\r", 5000) || !answer(ok)) return false;
    if (!collectUntil(log, "EXIT\n", 5000)) return false;
  }
  return collectUntil(log, "dect", 5000) && answer("dect");
}

bool Controller::meetDirect(Transcript& t) {
  // Answer the poll: D4 until the host sends D4 back.
  for (;;) {
    // The comma operator stores the error text and then returns false.
    if (expired()) return t.error = "no poll answer from the host", false;
    const uint8_t d4 = 0xD4;
    writeBytes(&d4, 1);
    uint8_t b = 0;
    if (readByte(b, 30) && b == 0xD4) break;
  }
  // Speed packet out, the host's answer back. A purge on the host's side can
  // swallow the packet, so it goes out again until the host answers (the
  // host skips everything before a packet's first byte).
  uint8_t p[12];
  for (;;) {
    if (expired()) return t.error = "no speed answer", false;
    if (!sendPacket(0, script_.speedMask, 0)) return t.error = "speed packet not written", false;
    if (readPacket(p, 1000) && p[3] == 0) break;
  }
  t.hostSpeedMask = static_cast<uint16_t>(be32(p + 4) & 0xFFFF);
  // Only speeds both sides offer count: 0x301F and a host mask of 0x101F leave 0x101F, which gives
  // bit 12.
  t.speedBit = chooseSpeedBit(static_cast<uint16_t>(script_.speedMask & t.hostSpeedMask));

  // Sync byte until the host echoes it; the host reopens the line meanwhile.
  for (;;) {
    if (expired()) return t.error = "no sync echo", false;
    writeBytes(&script_.sync, 1);
    uint8_t b = 0;
    if (readByte(b, 30) && b == script_.sync) break;
  }
  return true;
}

Transcript Controller::run(const std::atomic<bool>& stop) {
  Transcript t;
  stop_ = &stop;
  deadline_ = nowMs() + script_.timeoutMs;
  auto fail = [&](const char* why) {
    // The first error stays, so a precise text from meetDirect is not replaced by "meeting
    // failed".
    if (t.error.empty()) t.error = why;
    return t;
  };
  if (script_.fault == Fault::Silent) {
    uint8_t b;
    while (!expired()) readByte(b, 20);
    return fail("silent by request");
  }
  if (script_.receiveOnly) {
    uint8_t b;
    while (!expired()) {
      // Until the first byte arrives only the deadline or the stop flag ends the wait; after it,
      // quietMs of silence ends the data.
      if (readByte(b, t.data.empty() ? 50 : script_.quietMs))
        t.data.push_back(b);
      else if (!t.data.empty())
        break;
    }
    if (t.data.empty()) return fail("nothing received");
    for (uint8_t d : t.data) t.byteSum += d;
    t.wrappedValid = readWrapped(t.data, t.wrapped, t.wrappedWhy);
    t.ok = true;
    return t;
  }
  const bool radio = script_.link != Link::Direct;
  if (script_.link == Link::Direct && !meetDirect(t)) return fail("meeting failed");
  if (script_.link == Link::Siemens && !modemCommands(t.radioSetup, "ATO", script_.modemRefuses))
    return fail("modem set-up failed");
  if (script_.link == Link::Dect && !baseStation(t)) return fail("base station set-up failed");

  if (script_.fault == Fault::SilentAfterSync) {
    uint8_t b;
    while (!expired()) readByte(b, 20);
    return fail("silent after the sync by request");
  }
  if (script_.fault == Fault::GarbageBeforeHello) {
    const uint8_t noise[] = {0x00, 0x13, 0x77, 0xFF, 0x5A};
    writeBytes(noise, sizeof noise);
    sendPacket(0x000005, 0, 0);  // a kind the host does not wait for
  }
  if (!sendHello(script_.freeSize, 0)) return fail("hello not written");

  uint8_t p[12];
  if (!readPacket(p, 5000) || p[3] != 0) return fail("no load request");
  t.loadRequests.emplace_back(p, p + 12);
  if (script_.extended) {
    // The first request of an extended controller asks for its profile.
    if (!sendHello(script_.profile, script_.wantContainer ? 0x0100 : 0)) return fail("second hello not written");
    if (!readPacket(p, 5000) || p[3] != 0) return fail("no final load request");
    t.loadRequests.emplace_back(p, p + 12);
  }
  // `p` holds the latest request, so for an extended controller the size comes from the second
  // one.
  const uint32_t size = be32(p + 4);
  // A radio request of size 0 gets no status packets, while a direct one still gets both.
  if (!(radio && size == 0)) {
    if (!sendPacket(0x000001, 0, 0)) return fail("status not written");
    if (!sendPacket(0x000001, script_.fault == Fault::WrongStatus ? 2 : 3, 0)) return fail("status not written");
  }
  if (script_.fault == Fault::WrongStatus) {
    uint8_t b;
    while (!expired()) readByte(b, 20);
    return fail("wrong status by request");
  }

  t.data.resize(size);
  if (!readBytes(t.data.data(), size, 5000)) return fail("data cut short");
  t.wrappedValid = readWrapped(t.data, t.wrapped, t.wrappedWhy);
  // A plain direct session ends with its data; `closing` then stays empty.
  if (script_.extended || radio) {
    if (!sendPacket(0x000002, 0, 0)) return fail("CRC packet not written");
    uint8_t c[12];
    if (!readPacket(c, 5000) || c[3] != 3) return fail("no closing packet");
    t.closing.assign(c, c + 12);
  }
  if (script_.link == Link::Siemens && !modemCommands(t.radioTermination, "AT^STAC0", false))
    return fail("modem termination failed");
  // `ok` means the exchange ran to its end. Whether the data could be read is told by wrappedValid
  // alone.
  t.ok = true;
  return t;
}

}  // namespace kvsim
