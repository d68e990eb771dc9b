// The readers of the regeneration's log and lock lines over arbitrary file
// bytes: no crash, and what they give back stays within the line.
#include "regenlines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const QString& line : regen::listLines(bytes)) {
    for (const auto& ref : {regen::readRegenLogLine(line), regen::readRegenLockLine(line)}) {
      if (!ref) continue;
      if (ref->idMode != 0 && ref->idMode != 1) std::abort();
      if (ref->code.size() > line.size()) std::abort();
      if (ref->idMode == 1 && ref->code.size() > 8) std::abort();
    }
  }
  return 0;
}
