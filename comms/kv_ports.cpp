#include "kv_ports.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace kelvarin {

namespace {

// The decimal number at the start of the text (0 when there is none).
int32_t leadingNumber(const char* text) {
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = std::min<int64_t>(value * 10 + (*text - '0'), INT32_MAX);
  return static_cast<int32_t>(value);
}

int32_t typeBit(int32_t portType) {
  switch (portType) {
    case ptBluetooth: return kBluetoothBit;
    case ptUSB: return kUsbBit;
    case ptSiemens: return kSiemensBit;
    case ptHoeftWessel: return kHoeftWesselBit;
    default: return 0;
  }
}

}  // namespace

int32_t getNumCommPorts(Library& lib) {
  if (lib.enterCall()) return 0;
  return static_cast<int32_t>(lib.state().portList.size());
}

int32_t getCommPortByIndex(Library& lib, int32_t portIndex) {
  if (lib.enterCall()) return 0;
  const auto& list = lib.state().portList;
  if (portIndex < 0 || static_cast<size_t>(portIndex) >= list.size()) {
    lib.kv_set_error(KVERR_INVALIDPORT);
    return -1;
  }
  return list[portIndex] + 1;
}

const char* getCommPortName(Library& lib, int32_t portNum) {
  if (lib.enterCall()) return nullptr;
  char* out = lib.state().portNameText;
  const size_t size = sizeof lib.state().portNameText;
  if (portNum < 0) {
    out[0] = 0;
  } else if (portNum < 256) {
    std::snprintf(out, size, "COM%u", static_cast<unsigned>(portNum));
  } else {
    // Only a USB base station is a PAVIX; a radio or Bluetooth link keeps
    // the name of its serial port.
    const unsigned number = ((static_cast<unsigned>(portNum) - 1) & 0xFF) + 1;
    std::snprintf(out, size, ((portNum - 1) & kUsbBit) ? "PAVIX%u" : "COM%u", number);
  }
  return out;
}

kv_error setCommPort(Library& lib, int32_t portNum) {
  if (kv_error e = lib.enterCall()) return e;
  lib.state().selected.portNumber = portNum;
  lib.state().usbSerial.reset();
  return KV_NOERROR;
}

kv_error setCommPortByName(Library& lib, const char* portName) {
  if (kv_error e = lib.enterCall()) return e;
  if (!portName || !*portName) return lib.kv_set_error(KVERR_INVALIDARGUMENT);
  int32_t number;
  if (strncasecmp(portName, "COM", 3) == 0)
    number = leadingNumber(portName + 3);
  else if (strncasecmp(portName, "PAVIX", 5) == 0)
    number = leadingNumber(portName + 5) | kUsbBit;
  else
    return lib.kv_set_error(KVERR_INVALIDPORT);
  return setCommPort(lib, number);
}

kv_error setCommPortByUSBSerial(Library& lib, const char* usbSerial) {
  if (kv_error e = lib.enterCall()) return e;
  if (!usbSerial || !*usbSerial) return lib.kv_set_error(KVERR_INVALIDARGUMENT);
  // The first USB base-station port: the serial layer opens it through the
  // FTDI driver, which then finds the device by its serial text.
  lib.state().selected.portNumber = kUsbBit + 1;
  lib.state().usbSerial = usbSerial;
  return KV_NOERROR;
}

int32_t getCommPort(Library& lib) {
  if (lib.enterCall()) return -1;
  return lib.state().selected.portNumber;
}

kv_error setCommParameters(Library& lib, int32_t baudRate, int32_t dataBits, int32_t parity, int32_t stopBits) {
  if (kv_error e = lib.enterCall()) return e;
  PortSettings& p = lib.state().selected;
  p.baud = baudRate;
  p.dataBits = dataBits;
  p.parity = static_cast<char>(parity & 0xFF);
  p.stopBits = stopBits;
  return KV_NOERROR;
}

kv_error setCommParametersOLE(Library& lib, int32_t baudRate, int32_t dataBits, const char* parity, int32_t stopBits) {
  if (kv_error e = lib.enterCall()) return e;
  if (!parity || !*parity) return lib.kv_set_error(KVERR_INVALIDARGUMENT);
  return setCommParameters(lib, baudRate, dataBits, static_cast<uint8_t>(parity[0]), stopBits);
}

kv_error setCommPortType(Library& lib, int32_t portType) {
  if (kv_error e = lib.enterCall()) return e;
  State& s = lib.state();
  const int32_t n = s.selected.portNumber & 0xFF;
  if (portType < ptNormal || portType > ptHoeftWessel) {
    s.selected.portNumber = n;
    return lib.kv_set_error(KVERR_INVALIDARGUMENT);
  }
  s.selected.portNumber = portType == ptNormal ? n : ((n - 1) | typeBit(portType)) + 1;
  s.dectIdInUse = false;
  return KV_NOERROR;
}

int32_t getCommPortType(Library& lib) {
  if (lib.enterCall()) return ptNormal;
  const int32_t bits = lib.state().selected.portNumber - 1;
  for (int32_t type : {ptBluetooth, ptUSB, ptSiemens, ptHoeftWessel})
    if (bits & typeBit(type)) return type;
  return ptNormal;
}

kv_error setDectID(Library& lib, const char* id) {
  if (kv_error e = lib.enterCall()) return e;
  if (!id) id = "";
  // The id goes into the base station's command line: a line break or a
  // comma would end or split that command.
  if (std::strlen(id) > 8 || std::strpbrk(id, "\r\n,")) return lib.kv_set_error(KVERR_INVALIDDECTID, id);
  State& s = lib.state();
  s.dectId = id;
  std::memset(s.dectSendBuffer, 0, sizeof s.dectSendBuffer);
  std::memcpy(s.dectSendBuffer, id, std::strlen(id));
  s.dectIdInUse = true;
  return KV_NOERROR;
}

const char* getDectID(Library& lib) {
  if (lib.enterCall()) return nullptr;
  const auto& id = lib.state().dectId;
  return id ? id->c_str() : nullptr;
}

kv_error setSiemensTimer(Library& lib, int32_t timerLow, int32_t timerHigh) {
  if (kv_error e = lib.enterCall()) return e;
  if (timerLow < 0 || timerLow > 999) return lib.kv_set_error(KVERR_INVALIDTIMERLOW);
  if (timerHigh < 0 || timerHigh > 99) return lib.kv_set_error(KVERR_INVALIDTIMERHIGH);
  State& s = lib.state();
  s.timerLow = timerLow;
  s.timerHigh = timerHigh;
  s.timerDigits[0] = static_cast<char>('0' + timerLow / 100);
  s.timerDigits[1] = static_cast<char>('0' + timerLow / 10 % 10);
  s.timerDigits[2] = static_cast<char>('0' + timerLow % 10);
  s.timerDigits[3] = static_cast<char>('0' + timerHigh / 10);
  s.timerDigits[4] = static_cast<char>('0' + timerHigh % 10);
  s.timersSet = true;
  s.dectIdInUse = false;
  return KV_NOERROR;
}

int32_t getSiemensTimerLow(Library& lib) { return lib.enterCall() ? -1 : lib.state().timerLow; }

int32_t getSiemensTimerHigh(Library& lib) { return lib.enterCall() ? -1 : lib.state().timerHigh; }

kv_error setSiemensSendTimerOnly(Library& lib, int32_t flag) {
  if (kv_error e = lib.enterCall()) return e;
  State& s = lib.state();
  if (flag) {
    if (!s.inputs.empty()) return lib.kv_set_error(KVERR_TOOMANYFILES);
    s.sendTimerOnly = s.timersSet = true;
  } else {
    s.sendTimerOnly = s.timersSet = false;
  }
  return KV_NOERROR;
}

int32_t getSiemensSendTimerOnly(Library& lib) {
  if (lib.enterCall()) return 0;
  return lib.state().sendTimerOnly || lib.state().timersSet ? -1 : 0;
}

kv_error setPoll(Library& lib, int32_t polling) {
  if (kv_error e = lib.enterCall()) return e;
  lib.state().polling = polling != 0;
  return KV_NOERROR;
}

int32_t getPoll(Library& lib) {
  if (lib.enterCall()) return 0;
  return lib.state().polling ? -1 : 0;
}

}  // namespace kelvarin
