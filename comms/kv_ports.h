#pragma once
// The port and link settings a download will use; nothing here opens a port.
#include <cstdint>

#include "kv_library.h"

namespace kelvarin {

// Link-type bits of (port number - 1), in the order their type is read.
inline constexpr int32_t kBluetoothBit = 0x400;
inline constexpr int32_t kUsbBit = 0x800;
inline constexpr int32_t kSiemensBit = 0x100;
inline constexpr int32_t kHoeftWesselBit = 0x200;

int32_t getNumCommPorts(Library& lib);
int32_t getCommPortByIndex(Library& lib, int32_t portIndex);
const char* getCommPortName(Library& lib, int32_t portNum);
kv_error setCommPort(Library& lib, int32_t portNum);
kv_error setCommPortByName(Library& lib, const char* portName);
kv_error setCommPortByUSBSerial(Library& lib, const char* usbSerial);
int32_t getCommPort(Library& lib);
kv_error setCommParameters(Library& lib, int32_t baudRate, int32_t dataBits, int32_t parity, int32_t stopBits);
kv_error setCommParametersOLE(Library& lib, int32_t baudRate, int32_t dataBits, const char* parity, int32_t stopBits);
kv_error setCommPortType(Library& lib, int32_t portType);
int32_t getCommPortType(Library& lib);
kv_error setDectID(Library& lib, const char* id);
const char* getDectID(Library& lib);
kv_error setSiemensTimer(Library& lib, int32_t timerLow, int32_t timerHigh);
int32_t getSiemensTimerLow(Library& lib);
int32_t getSiemensTimerHigh(Library& lib);
kv_error setSiemensSendTimerOnly(Library& lib, int32_t flag);
int32_t getSiemensSendTimerOnly(Library& lib);
kv_error setPoll(Library& lib, int32_t polling);
int32_t getPoll(Library& lib);

}  // namespace kelvarin
