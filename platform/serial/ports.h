#pragma once
// COM port numbers (1-256, as the protocol and its hosts count them) mapped
// to device paths.
//
// The map in force is, in this order: one set in code (setPortMap), else the
// one the environment variable CORVANE_COM_PORTS names, e.g.
// "1=/dev/ttyUSB0,2=/tmp/pty" (a malformed value maps no port at all, so
// that a typing error never sends to a device nobody named), else the serial
// devices Linux lists under /dev, numbered from COM1 in a stable order.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace serial {

inline constexpr int kMaxComPort = 256;
inline constexpr const char* kPortMapVariable = "CORVANE_COM_PORTS";

using PortMap = std::map<int, std::string>;

// "N=path" entries separated by commas, blanks around them ignored. nullopt
// for an entry without '=', a number outside 1-256, an empty path or a
// number given twice. An empty text is an empty map.
std::optional<PortMap> parsePortMap(std::string_view text);

// The serial devices under devRoot: ttyS*, then ttyUSB*, ttyACM* and
// rfcomm*, each family by its number, numbered from COM1 (at most 256).
// A ttyS port that sysRoot shows as a placeholder of the platform's serial
// driver (no device, or a device of the "platform" subsystem) is left out:
// the kernel makes these whether or not a UART is there. Without
// sysRoot/class/tty every ttyS port counts.
PortMap listDevicePorts(const std::filesystem::path& devRoot = "/dev",
                        const std::filesystem::path& sysRoot = "/sys");

// Replaces the environment and the device listing until clearPortMap.
void setPortMap(PortMap map);
void clearPortMap();

// The map in force (see above), read afresh at every call.
PortMap currentPortMap();

// The device path of a COM port number; nullopt when the map has none.
std::optional<std::string> devicePath(int comNumber);

// The COM numbers of the map in force, ascending.
std::vector<int> listPorts();

}  // namespace serial
