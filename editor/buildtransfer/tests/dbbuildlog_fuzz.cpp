// The generator log's reader over arbitrary bytes: no crash; an error ends
// the list; every blank-page line it makes leads back to a sign and page.
#include "dbbuildlog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const dbbuild::GeneratorLog log = dbbuild::readGeneratorLog(bytes);
  if (log.error && !log.blankPages.isEmpty()) std::abort();
  for (const QString& line : log.blankPages) {
    if (line.size() < 9) std::abort();
    (void)dbbuild::blankPageTarget(line);
  }
  return 0;
}
