#pragma once
// The sign controller's side of a direct download, played on the master
// side of a pseudo-terminal: poll answer, speed packet, sync byte, hello
// (and a second hello for an extended controller), status, data and the
// closing exchange, with faults to play on demand. Every wait has a bound.
#include <atomic>
#include <cstring>
#include <cstdint>
#include <string>
#include <vector>

#include "wrapped.h"

namespace kvsim {

enum class Fault {
  None,
  Silent,             // never answers at all
  SilentAfterSync,    // meets the host and goes quiet before its hello
  WrongStatus,        // answers the load request with status 0 then 2
  GarbageBeforeHello, // noise bytes, then a packet of an unknown kind, then the hello
};

enum class Link {
  Direct,   // poll, speed packet, sync byte
  Siemens,  // a Siemens radio modem before the controller: AT set-up and termination
  Dect,     // a Hoeft&Wessel DECT base station: its commands, then the "dect" echo
};

struct Script {
  Link link = Link::Direct;
  std::string dectId = "octopus";  // "octopus": the station is not configured
  bool modemRefuses = false;       // the modem answers its "AT^SENB" command with '4'

  uint16_t speedMask = 0x301F;
  uint8_t sync = 0xF5;        // 0xE3 or 0xF5
  uint16_t typeBits = 0x003E; // bit t: file type t accepted (types 1-5)
  bool extended = false;      // marks the hello as an extended controller's
  uint32_t freeSize = 1u << 20;
  uint8_t model = 0x45, variant = '+', versionMajor = 3, versionMinor = 0x12;
  // extended controllers: the second hello asks for this profile, or for
  // the container
  uint32_t profile = 1;
  bool wantContainer = false;
  Fault fault = Fault::None;
  // A controller that only listens: it answers nothing and takes what the
  // host pushes without meeting it, the data ending with `quietMs` of quiet.
  bool receiveOnly = false;
  int quietMs = 1000;
  int timeoutMs = 20000;  // the whole session
};

struct Transcript {
  bool ok = false;
  std::string error;  // what went wrong, for the test's message
  uint16_t hostSpeedMask = 0;
  int speedBit = -1;
  std::vector<std::vector<uint8_t>> loadRequests;  // the 12 bytes of each
  std::vector<uint8_t> data;                       // what came after the final request
  uint32_t byteSum = 0;                            // receive-only: the sum of the bytes taken
  std::vector<uint8_t> closing;                    // the 12 bytes of the closing packet, if any
  std::string radioSetup;        // what the modem or base station received before the data mode
  std::string radioTermination;  // what the modem received after the closing packet
  Wrapped wrapped;                                 // the data as the reader saw it
  bool wrappedValid = false;
  std::string wrappedWhy;
};

// The speed bit both sides settle on (the host's rule, restated).
int chooseSpeedBit(uint16_t mask);

class Controller {
 public:
  Controller(int masterFd, Script script) : fd_(masterFd), script_(std::move(script)) {}
  // Plays one session; returns when it is over, failed, timed out or `stop`
  // turned true.
  Transcript run(const std::atomic<bool>& stop);

 private:
  bool readByte(uint8_t& b, int timeoutMs);
  bool readBytes(uint8_t* out, size_t n, int timeoutMs);
  bool writeBytes(const uint8_t* data, size_t n);
  bool readPacket(uint8_t (&p)[12], int timeoutMs);
  bool sendPacket(uint32_t w0, uint32_t w1, uint32_t w2);
  bool sendHello(uint32_t freeOrProfile, uint16_t extraBits);
  bool expired() const;
  bool meetDirect(Transcript& t);
  bool modemCommands(std::string& log, const std::string& last, bool refuse);
  bool baseStation(Transcript& t);
  bool collectUntil(std::string& log, const std::string& suffix, int timeoutMs);
  bool answer(const char* text) { return writeBytes(reinterpret_cast<const uint8_t*>(text), std::strlen(text)); }

  int fd_;
  Script script_;
  const std::atomic<bool>* stop_ = nullptr;
  int64_t deadline_ = 0;
};

}  // namespace kvsim
