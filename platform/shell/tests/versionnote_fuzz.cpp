// The version note reader over arbitrary bytes: it never reads outside
// them, and a note it reports is one whose owner name the bytes hold.
#include "versionnote.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (shell::findVersionNote(bytes).has_value() &&
      bytes.find(std::string_view("Tibro\0", 6)) == std::string_view::npos) {
    std::abort();
  }
  return 0;
}
