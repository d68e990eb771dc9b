// kvsim: a sign controller on a pseudo-terminal, for trying the download
// without hardware. It prints the terminal's path, plays one session and
// reports what it received.
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controller.h"

namespace {

void usage() {
  // The text goes to stderr because the first line of stdout is reserved for the terminal's path.
  std::fputs(
      "usage: kvsim [--link siemens|dect] [--dect-id ID] [--modem-refuses] [--mask N] [--sync e3|f5] [--types N] [--free N] [--extended]\n"
      "             [--profile N] [--container] [--model N] [--variant C] [--receive-only]\n"
      "             [--fault silent|silent-after-sync|wrong-status|garbage] [--timeout MS]\n"
      "Prints the terminal's path on the first line; the host opens that path\n"
      "(e.g. CORVANE_COM_PORTS=1=<path>).\n",
      stderr);
}

// Takes the whole word or nothing: an empty word, trailing characters as in "12x" and a value out
// of range all give false. Base 0 lets "0x1F" and "31" mean the same, while a leading 0 makes the
// number octal. errno is cleared first because strtoul sets it on failure but leaves it alone on
// success.
bool number(const char* text, unsigned long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtoul(text, &end, 0);
  return text[0] && !*end && errno == 0;
}

}  // namespace

int main(int argc, char** argv) {
  kvsim::Script script;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    unsigned long n = 0;
    // Reads the word after the option into n and steps over it only when it is a number. It runs
    // after the name has matched, so a bad value matches no later branch either and ends in the
    // usage text with exit code 2.
    auto value = [&]() {
      if (!v || !number(v, n)) return false;
      ++i;
      return true;
    };
    if (a == "--link" && v && (std::strcmp(v, "siemens") == 0 || std::strcmp(v, "dect") == 0)) {
      // The condition lets just two words through, so the first letter is enough to tell them
      // apart.
      script.link = v[0] == 's' ? kvsim::Link::Siemens : kvsim::Link::Dect;
      ++i;
    } else if (a == "--dect-id" && v) {
      script.dectId = v;
      ++i;
    } else if (a == "--modem-refuses") {
      script.modemRefuses = true;
    } else if (a == "--receive-only") {
      script.receiveOnly = true;
    } else if (a == "--extended") {
      script.extended = true;
    } else if (a == "--container") {
      script.wantContainer = true;
    } else if (a == "--mask" && value()) {
      script.speedMask = static_cast<uint16_t>(n);
    } else if (a == "--types" && value()) {
      script.typeBits = static_cast<uint16_t>(n);
    } else if (a == "--free" && value()) {
      script.freeSize = static_cast<uint32_t>(n);
    } else if (a == "--profile" && value()) {
      script.profile = static_cast<uint32_t>(n);
    } else if (a == "--model" && value()) {
      script.model = static_cast<uint8_t>(n);
    } else if (a == "--timeout" && value()) {
      script.timeoutMs = static_cast<int>(n);
    } else if (a == "--variant" && v && v[0]) {
      script.variant = static_cast<uint8_t>(v[0]);
      ++i;
    } else if (a == "--sync" && v && (std::strcmp(v, "e3") == 0 || std::strcmp(v, "f5") == 0)) {
      script.sync = v[0] == 'e' ? 0xE3 : 0xF5;
      ++i;
    } else if (a == "--fault" && v) {
      const std::string f = v;
      ++i;
      if (f == "silent") script.fault = kvsim::Fault::Silent;
      else if (f == "silent-after-sync") script.fault = kvsim::Fault::SilentAfterSync;
      else if (f == "wrong-status") script.fault = kvsim::Fault::WrongStatus;
      else if (f == "garbage") script.fault = kvsim::Fault::GarbageBeforeHello;
      else return usage(), 2;
    } else {
      usage();
      return 2;
    }
  }

  int master = -1, slave = -1;
  char name[256] = {};
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    std::perror("openpty");
    return 1;
  }
  // Raw mode keeps the terminal from echoing, translating or acting on the session's bytes;
  // otherwise 0x0D could arrive as 0x0A and 0x03 could be taken as an interrupt.
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  std::printf("%s\n", name);
  // A pipe makes stdout fully buffered. Without the flush a host that reads the path from a pipe
  // would wait for it while the session waits for the host.
  std::fflush(stdout);

  // The slave stays open here too, so that the host's reopen at a new speed
  // never hangs the line up.
  std::atomic<bool> stop{false};
  // Nothing in main sets stop, so the session has to end by itself.
  kvsim::Transcript t = kvsim::Controller(master, script).run(stop);
  close(slave);
  close(master);
  if (!t.ok) {
    std::printf("session failed: %s\n", t.error.c_str());
    return 1;
  }
  std::printf("host speed mask 0x%04X, speed bit %d\n", t.hostSpeedMask, t.speedBit);
  for (const auto& r : t.loadRequests) {
    std::printf("load request");
    for (uint8_t b : r) std::printf(" %02X", b);
    std::printf("\n");
  }
  std::printf("received %zu bytes\n", t.data.size());
  // A pushed image arrives bare, so this mode reports the byte sum and leaves before the check for
  // a wrapper, which would turn the run into exit code 1.
  if (script.receiveOnly) {
    std::printf("byte sum %06X\n", static_cast<unsigned>(t.byteSum));
    return 0;
  }
  // A session that went through still exits with 1 when the received bytes do not parse, so a
  // caller can rely on the exit code alone.
  if (!t.wrappedValid) {
    std::printf("not wrapped: %s\n", t.wrappedWhy.c_str());
    return 1;
  }
  if (t.wrapped.container) {
    std::printf("container of %zu records\n", t.wrapped.items.size());
  } else {
    std::printf("wrap record type %u, %zu data bytes\n", t.wrapped.record.type, t.wrapped.record.data.size());
  }
  return 0;
}
