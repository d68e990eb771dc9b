#pragma once
// The serial communications control the editor's sign windows drive: a
// port number, a settings text such as "4800,N,8,1", the open switch, the
// DTR and RTS switches and one Output call per frame, over serial::Port.
//
// Failures are thrown as CommError with the control's numbers, so that a
// caller can tell a port that is not there from one that broke:
//   8002  the port number is outside 1-256, or the map names no device;
//   8005  the port number or the open state was changed the wrong way round
//         (a new number while open);
//   8010  the device is held by another program;
//     68  the device is missing, refused, or not a terminal;
//    380  a settings text or buffer size that cannot be used;
//   8012  Output on a closed port;
//     57  Output whose bytes the line did not take within the wait.
// Any other failure of the system keeps its errno number and its text.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "line.h"
#include "port.h"

namespace serial {

enum CommErrorNumber : int {
  kCommDeviceIoError = 57,
  kCommDeviceUnavailable = 68,
  kCommInvalidValue = 380,
  kCommPortInvalid = 8002,
  kCommPortAlreadyOpen = 8005,
  kCommPortInUse = 8010,
  kCommPortNotOpen = 8012,
};

class CommError : public std::runtime_error {
 public:
  CommError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// "baud,parity,data,stop": parity N, E, O, M or S (either case), data 5-8,
// stop 1, 1.5 or 2. nullopt for anything else.
std::optional<LineSettings> parseCommSettings(std::string_view text);

class MSComm {
 public:
  MSComm() = default;
  MSComm(const MSComm&) = delete;
  MSComm& operator=(const MSComm&) = delete;

  int16_t CommPort() const { return commPort_; }
  void setCommPort(int16_t number);

  const std::string& Settings() const { return settings_; }
  // Takes effect at once on an open port.
  void setSettings(const std::string& text);

  // Kept for the caller: nothing here reads from the port.
  int16_t InputLen() const { return inputLen_; }
  void setInputLen(int16_t count);
  int16_t OutBufferSize() const { return outBufferSize_; }
  void setOutBufferSize(int16_t size);

  bool PortOpen() const { return port_.isOpen(); }
  // Opening applies the settings and the DTR and RTS switches; closing a
  // closed port does nothing.
  void setPortOpen(bool open);

  // A line without modem lines (a pseudo-terminal) takes these without
  // complaint: there is nothing to switch.
  bool DTREnable() const { return dtr_; }
  void setDTREnable(bool on);
  bool RTSEnable() const { return rts_; }
  void setRTSEnable(bool on);

  // Hands every byte to the line; waits at most the time the bytes take at
  // the line's speed plus two seconds.
  void Output(std::string_view bytes);
  // Bytes written but not yet sent; 0 on a closed port.
  int16_t OutBufferCount();

  const std::string& devicePath() const { return port_.path(); }

 private:
  void applyModemLine(bool dtr, bool on);

  Port port_;
  int16_t commPort_ = 1;
  std::string settings_ = "9600,N,8,1";
  LineSettings line_;
  int16_t inputLen_ = 0;
  int16_t outBufferSize_ = 512;
  bool dtr_ = false;
  bool rts_ = false;
};

}  // namespace serial
