// The route and information file reader: one file's contribution to the
// driver-message buffer and the signs' message buffers, built apart so that
// a failing file adds nothing half done.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drivertext.h"
#include "image.h"
#include "log.h"

namespace dbgen {

struct ReaderSettings {
  int keySize = 10;
  int remapMode = 0;
  const RemapTable* remap = &lowerCaseTable();
  bool deleteEmptyDriver = true;
  bool skipFirstDriver = false;
  bool programmableRn = false;
};

// The run-wide state the reader looks at: sign kinds and current sizes, and
// the preamble files read so far.
struct ReaderState {
  std::vector<uint8_t> kinds;
  std::vector<std::pair<int32_t, int32_t>> sizes;  // width, height
  int preambleCount = 0;
};

struct FileContribution {
  int result = 0;  // 0 read completely; -1 read or allocation failure; -2 missing section or key
  bool preambleFile = false;
  std::string driver;
  std::vector<MessageBuffer> signs;
  std::vector<std::optional<std::pair<int32_t, int32_t>>> sizes;
};

enum class Pass { Route = 1, Info = 2 };

// The RouteKey of an id: fitted to the key size.
std::string RouteKey(const std::string& id, int keySize);

// Reads one file's bytes; name is the file name as listed.
FileContribution ReadRouteFile(const std::string& name, std::string_view bytes, Pass pass,
                               const ReaderSettings& settings, const ReaderState& state, GeneratorLog& log);

}  // namespace dbgen
