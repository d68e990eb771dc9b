// The server's and client's message decoder over any bytes: it never reads
// past them, and whatever it accepts encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto m = com::wire::decode(bytes);
  if (m && com::wire::encode(*m) != bytes) std::abort();
  return 0;
}
