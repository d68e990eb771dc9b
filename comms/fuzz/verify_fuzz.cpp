// Input verification over any bytes. The first byte chooses the given type,
// the second the header mode; a header that comes out must wrap.
#include <cstddef>
#include <cstdint>

#include "kv_verify.h"
#include "kv_wrap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  int32_t type = data[0] % 19;
  const uint8_t mode = data[1] % 10;
  kelvarin::VerifyHeader header{"", mode == kelvarin::kHeaderFromHost ? 0 : kelvarin::kDerivedHeaderRoom};
  if (!kelvarin::wrap_verify_input(data + 2, size - 2, type, header, mode)) return 0;
  if (header.length != 0 && header.length != header.text.size() + 1) __builtin_trap();
  kelvarin::Bytes record;
  std::string bytes = header.length ? header.text + '\0' : std::string();
  kelvarin::writeWrapRecord(static_cast<uint8_t>(type == 2 ? 1 : type), bytes, data + 2, size - 2, record);
  return 0;
}
