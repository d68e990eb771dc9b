/*
 * Decides which device path a COM number stands for. currentPortMap picks the source, parsePortMap
 * reads the text form and listDevicePorts builds a map from the directory listing; devicePath and
 * listPorts ask currentPortMap at each call and keep nothing. The one shared state is codeMap,
 * guarded by mapMutex.
 */
#include "ports.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace serial {

namespace fs = std::filesystem;

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The number after `prefix` when the whole rest is decimal digits.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  // from_chars would accept a minus sign for an int, so "ttyS-1" has to be refused here. A number
  // too large for int fails the check on ec below.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// A ttyS placeholder: sysfs knows the port but no UART stands behind it.
bool isPlaceholderUart(const fs::path& sysRoot, const std::string& name) {
  std::error_code ec;
  const fs::path classDir = sysRoot / "class" / "tty";
  // Without the class directory or an entry for this name there is nothing to judge by, so the
  // port counts as real.
  if (!fs::is_directory(classDir, ec)) return false;
  const fs::path entry = classDir / name;
  if (!fs::exists(entry, ec)) return false;
  const fs::path device = entry / "device";
  if (!fs::exists(device, ec)) return true;
  const fs::path subsystem = fs::read_symlink(device / "subsystem", ec);
  // The link's last component names the subsystem: a target ending in "bus/platform" gives
  // "platform". An unreadable link leaves the port in the list.
  return !ec && subsystem.filename() == "platform";
}

std::mutex mapMutex;
// Empty optional means no map was set in code; a map that was set but holds no entries still takes
// precedence.
std::optional<PortMap> codeMap;

}  // namespace

std::optional<PortMap> parsePortMap(std::string_view text) {
  PortMap map;
  // Blank text has to return here, since the loop would reject it as an entry without '='. For the
  // same reason a trailing comma makes the whole text malformed.
  if (trim(text).empty()) return map;
  while (true) {
    const size_t comma = text.find(',');
    std::string_view entry = trim(text.substr(0, comma));
    // The first '=' splits the entry, so a path may itself contain one.
    const size_t eq = entry.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view number = trim(entry.substr(0, eq));
    std::string_view path = trim(entry.substr(eq + 1));
    int n = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (number.empty() || ec != std::errc() || ptr != number.data() + number.size()) return std::nullopt;
    if (n < 1 || n > kMaxComPort || path.empty()) return std::nullopt;
    // emplace does not overwrite, so a repeated number shows up as a failed insertion.
    if (!map.emplace(n, std::string(path)).second) return std::nullopt;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return map;
}

PortMap listDevicePorts(const fs::path& devRoot, const fs::path& sysRoot) {
  static constexpr std::array<std::string_view, 4> kFamilies = {"ttyS", "ttyUSB", "ttyACM", "rfcomm"};
  std::array<std::vector<std::pair<int, std::string>>, kFamilies.size()> found;
  std::error_code ec;
  // The error_code forms do not throw on a filesystem error: a devRoot that cannot be opened gives
  // an empty map, and a failure while stepping ends the listing with what was found.
  for (fs::directory_iterator it(devRoot, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    const std::string name = it->path().filename().string();
    for (size_t f = 0; f < kFamilies.size(); ++f) {
      // "ttyS" is a prefix of no other family name, so the first match decides.
      if (auto n = numberAfter(name, kFamilies[f])) {
        if (f == 0 && isPlaceholderUart(sysRoot, name)) break;
        found[f].emplace_back(*n, it->path().string());
        break;
      }
    }
  }
  PortMap map;
  int com = 1;
  for (auto& family : found) {
    // Directory order is unspecified, so each family is sorted by number as an int, which puts
    // ttyUSB2 before ttyUSB10.
    std::sort(family.begin(), family.end());
    for (auto& [n, path] : family) {
      if (com > kMaxComPort) return map;
      // COM numbers follow rank, not the device's own number: ttyS4 and ttyUSB0 alone become COM1
      // and COM2. A device added or removed can therefore shift the ones after it.
      map.emplace(com++, std::move(path));
    }
  }
  return map;
}

void setPortMap(PortMap map) {
  std::lock_guard lock(mapMutex);
  codeMap = std::move(map);
}

void clearPortMap() {
  std::lock_guard lock(mapMutex);
  codeMap.reset();
}

PortMap currentPortMap() {
  {
    std::lock_guard lock(mapMutex);
    // The copy is made while the lock is held, so the caller's map is unaffected by a later
    // setPortMap.
    if (codeMap) return *codeMap;
  }
  // A variable that is set but empty counts as not set and falls through to the device listing.
  if (const char* env = std::getenv(kPortMapVariable); env && *env)
    return parsePortMap(env).value_or(PortMap{});
  return listDevicePorts();
}

std::optional<std::string> devicePath(int comNumber) {
  PortMap map = currentPortMap();
  auto it = map.find(comNumber);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

std::vector<int> listPorts() {
  std::vector<int> ports;
  for (const auto& [n, path] : currentPortMap()) ports.push_back(n);
  return ports;
}

}  // namespace serial
