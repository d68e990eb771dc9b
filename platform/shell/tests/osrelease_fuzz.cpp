// The os-release reader over arbitrary text: PRETTY_NAME comes from one
// line, so it never holds a line feed, and it is never longer than the text.
#include "versionnote.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string name = shell::osReleasePrettyName(text);
  if (name.find('\n') != std::string::npos) std::abort();
  if (name.size() > size && name != "Linux") std::abort();
  return 0;
}
