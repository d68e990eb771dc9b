// The project settings file ("cor file"): the timed-update string, the
// console configuration text and its profiles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "log.h"

namespace dbgen {

// Results of the cor readers: 0 valid, -2 reported and the run goes on,
// -1 reported and the run ends.
struct TimedUpdate {
  int result = 0;
  std::string stamp;  // the al= value as read; empty: no stamp
};
TimedUpdate ReadTimedUpdate(const std::string& corPath, const std::string& corName, GeneratorLog& log);

struct ConsoleConfig {
  int result = 0;
  std::string text;  // changed console configuration; empty: none
};
ConsoleConfig ReadConsoleConfigs(const std::string& corPath, const std::string& corName, int definedLimit,
                                 int signCount, GeneratorLog& log);

// The steps of the console text change, open for the tests.
std::string replaceSignPlaceholders(const std::string& text, int definedLimit, int signCount);
std::string breakConsoleLines(const std::string& text);

// One map per profile: per sign switch the sign number shown, 255 for none;
// no map when the profile stores no value.
using ProfileMap = std::vector<uint8_t>;
std::vector<std::optional<ProfileMap>> ParseProfiles(const std::string& text, int signCount);

}  // namespace dbgen
