// The radio links' set-ups: the Siemens modem's AT sequence and the
// Hoeft&Wessel DECT base station's commands with the "dect" ping and echo.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kv_clock.h"
#include "kv_protocol.h"

namespace kelvarin {

namespace {

// The countdowns count loop rounds, not measured time. The answer waits sleep 1 ms a round, so
// 1000 rounds last at least about a second, while the write retries in radio_modem_command spend
// the same number without sleeping.
constexpr int kReplyCountdown = 1000;
constexpr int kLongReplyCountdown = 20000;
constexpr int kEchoCountdown = 15000;
constexpr char kOkAnswer[] = "\r\nOK\r\n";

void sleepMs(unsigned ms) { engineClock().sleepMs(ms); }
void trace(const char* text) { std::fputs(text, stderr); }

// An offset is the number of command bytes already sent, so these values sit just behind a "+++"
// or a "\r" in siemensCommands(). A change to that string has to move them here, in codeAt() and
// in the switch of radio_modem_command().
bool waitsAt(size_t offset) {
  switch (offset) {
    case 3: case 7: case 16: case 30: case 39: case 43: case 46: case 55: return true;
    default: return false;
  }
}

// The pending code a '0' answer sets at each waiting offset.
int codeAt(size_t offset) {
  switch (offset) {
    case 30: return 3;
    case 46: return 4;
    case 3: case 7: return 5;
    case 39: return 6;
    case 16: return 7;
    case 43: return 8;
    case 55: return 9;
    default: return 0;
  }
}

}  // namespace

// With four digits the string is 55 bytes long, which is also the last waiting offset. For
// example, "+++" brings the offset to 3, "\rAT\r" to 7 and "ATS191=0\r" to 16.
std::string siemensCommands() {
  std::string code = "6093";
  if (const char* v = std::getenv(kSiemensCodeVariable)) {
    // The sequence steps by offsets into the string: only four digits keep them.
    if (std::strlen(v) == 4 && std::strspn(v, "0123456789") == 4) code = v;
  }
  return "+++\rAT\rATS191=0\rAT^SENB" + code + ",0\rATS189=0\rATO\r+++AT^STAC0\r";
}

void ProtocolEngine::radioEnd(QuordaPort& r, bool ok) {
  if (r.mode.load() == 5) r.count.store(0);
  quorda_notify(r, ok ? peRadioConnected : peRadioError);
}

// Sends the commands from `start` byte by byte, pausing at each waiting offset until a result
// digit and then a line feed have come in. A run from 0 ends well at offset 43, after "ATO\r"; a
// run from 43 sends the second "+++" and ends well at 55. Returns 0 on success and 1 on refusal,
// timeout or stop.
int ProtocolEngine::radio_modem_command(int slot, int start, QuordaPort& r) {
  const std::string commands = siemensCommands();
  int result = 0;
  if (r.mode.load() == 5) r.count.store(0);
  quorda_notify(r, peRadioConnecting);
  trace(start == 0 ? "Waiting for base station to reply...\n" : "Terminate base station, please wait...\n");
  size_t offset = static_cast<size_t>(start);
  bool done = false;
  while (!done) {
    // Send up to the next place that waits for an answer.
    for (;;) {
      if (stopped(r)) {
        quorda_notify(r, peAborted);
        result = 1;
        done = true;
        break;
      }
      if (offset >= 55) {
        result = 1;
        done = true;
        break;
      }
      // The tries are counted anew for each byte, so a slow port fails only after 1000 writes in a
      // row that took nothing.
      int tries = 0;
      while (tty_.tty_write(slot, reinterpret_cast<const uint8_t*>(&commands[offset]), 1) != 1)
        if (++tries >= kReplyCountdown || stopped(r)) break;
      if (tries >= kReplyCountdown) {
        result = 1;
        done = true;
        break;
      }
      ++offset;
      if (waitsAt(offset)) break;
    }
    if (done) break;
    // Wait for the answer.
    int countdown = kReplyCountdown;
    int pending = 0;
    bool sendAgain = false;
    while (!done && !sendAgain) {
      if (countdown-- <= 0) {
        // "+++" unanswered is followed by "\rAT\r"; every other wait is bounded too.
        if (offset == 3) {
          sendAgain = true;
          break;
        }
        result = 1;
        done = true;
        break;
      }
      if (stopped(r)) {
        quorda_notify(r, peAborted);
        if (offset == 16 || offset == 55) tty_.tty_write(slot, reinterpret_cast<const uint8_t*>(&commands[0]), 1);
        result = 1;
        done = true;
        break;
      }
      sleepMs(1);
      uint8_t b = 0;
      if (tty_.tty_read(slot, &b, 1) != 1) continue;
      // A '4' sets the result to 1 at once, and nothing later in the run puts it back to 0; the
      // next line feed then ends the run.
      if (b == '4') {
        pending = 2;
        result = 1;
      } else if (b == '\n') {
        // Each line feed refills the countdown, so blank lines lengthen the wait. The digit before
        // it decides what follows: at offset 16 a '0' sets 7, and the line feed then resumes
        // sending at 16.
        countdown = kReplyCountdown;
        switch (pending) {
          case 1: countdown = kLongReplyCountdown; pending = 0; break;
          case 2: done = true; break;
          case 3: offset = 30; sendAgain = true; break;
          case 4: offset = 46; sendAgain = true; break;
          case 5:
            trace("Base station ready to receive commands...\n");
            offset = 7;
            sendAgain = true;
            break;
          case 6: offset = 39; sendAgain = true; break;
          case 7: offset = 16; sendAgain = true; break;
          case 8:
          case 9: done = true; break;
          default: break;
        }
      } else if (b == '9') {
        // The digit alone keeps the short countdown; the line feed after it grants the long one
        // and clears the code, so that a further digit can decide.
        pending = 1;
        countdown = kReplyCountdown;
      } else if (b == '0') {
        pending = codeAt(offset);
        // An answer to the bare "+++" skips the "\rAT\r" probe. From here a missing line feed
        // counts as a timeout at 7, which fails, and no longer as the silence at 3 that sends the
        // probe.
        if (offset == 3) offset = 7;
      }
    }
  }
  radioEnd(r, result == 0);
  return result;
}

bool ProtocolEngine::writeAll(int slot, const std::string& text) {
  return tty_.tty_write(slot, reinterpret_cast<const uint8_t*>(text.data()), text.size()) ==
         static_cast<int>(text.size());
}

// Six answer bytes, gathered over at most `tries` further reads.
bool ProtocolEngine::readAnswer(int slot, uint8_t (&answer)[6], int tries, unsigned pauseMs) {
  size_t got = 0;
  // The count allows tries + 1 reads with a pause between them: 100 tries of 100 ms wait about ten
  // seconds. A read error counts like an empty read, and on false the buffer may be partly filled.
  for (int left = tries; got < 6; --left) {
    const int n = tty_.tty_read(slot, answer + got, 6 - got);
    if (n > 0) got += static_cast<size_t>(n);
    if (got == 6) return true;
    if (left == 0) return false;
    sleepMs(pauseMs);
  }
  return true;
}

int ProtocolEngine::dect_base_setup(int slot, const std::string& id, QuordaPort& r) {
  if (r.mode.load() == 5) r.count.store(0);
  quorda_notify(r, peRadioConnecting);
  // This id sends nothing to the port and succeeds without a connected notification from here.
  if (id == "octopus") return 0;
  auto fail = [&] {
    radioEnd(r, false);
    return 1;
  };
  auto isOk = [](const uint8_t (&a)[6]) { return std::memcmp(a, kOkAnswer, 6) == 0; };
  uint8_t answer[6];
  trace("GOK\n");
  if (!writeAll(slot, "GOK\n")) return fail();
  trace("get OK\n");
  // Silence is accepted at this step only, but six bytes other than the OK answer end the set-up.
  if (readAnswer(slot, answer, 100, 100)) {
    std::fprintf(stderr, "tty_read: %i %02X %02X %02X %02X %02X %02X\n", 100, answer[0], answer[1], answer[2],
                 answer[3], answer[4], answer[5]);
    trace("OK\n");
    if (!isOk(answer)) return fail();
  } else {
    trace("OK\n");  // a station already configured stays quiet
  }
  trace("+-+\n");
  sleepMs(800);
  if (!writeAll(slot, "+-+")) return fail();
  trace("GOK\n");
  sleepMs(800);
  if (!writeAll(slot, "GOK\n")) return fail();
  // From here on an answer is required, and it is polled for about 100 ms after the optional
  // pause.
  auto expectOk = [&](unsigned pauseBefore) {
    trace("get OK\n");
    if (pauseBefore) sleepMs(pauseBefore);
    if (!readAnswer(slot, answer, 100, 1)) return false;
    std::fprintf(stderr, "tty_read: %i %c%c\n", 100, answer[2], answer[3]);
    trace("OK\n");
    return isOk(answer);
  };
  if (!expectOk(0)) return fail();
  std::fprintf(stderr, "SPDSI 322,%s\n", id.c_str());
  sleepMs(500);
  if (!writeAll(slot, "SPDSI 322," + id + "\r")) return fail();
  if (!expectOk(500)) return fail();
  trace("EXIT\n");
  sleepMs(500);
  if (!writeAll(slot, "EXIT\n")) return fail();
  // No answer to EXIT is read; the connected notification goes out once this pause is over.
  sleepMs(options_.dectExitPauseMs);
  radioEnd(r, true);
  return 0;
}

int ProtocolEngine::dect_ping(QuordaPort& r, int slot) {
  static const uint8_t ping[] = {'d', 'e', 'c', 't'};
  int countdown = kReplyCountdown;
  for (int i = 0; i < 4;) {
    if (countdown-- <= 0 || stopped(r)) return 1;
    sleepMs(1);
    if (tty_.tty_write(slot, ping + i, 1) == 1) {
      ++i;
      countdown = kReplyCountdown;
    }
  }
  return 0;
}

int ProtocolEngine::dect_echo(QuordaPort& r, int slot) {
  static const char echo[] = "dect";
  int countdown = kEchoCountdown;
  // Bytes that don't match are dropped without starting over, so "xdxect" passes too. Each matched
  // letter refills the countdown, which gives every letter its own 15000 rounds.
  for (int i = 0; i < 4;) {
    if (countdown-- <= 0 || stopped(r)) return 1;
    uint8_t b = 0;
    const int n = tty_.tty_read(slot, &b, 1);
    sleepMs(1);
    if (n == 1 && b == static_cast<uint8_t>(echo[i])) {
      ++i;
      countdown = kEchoCountdown;
    }
  }
  return 0;
}

}  // namespace kelvarin
