// The wrap list reader over any bytes: lines, profiles, types and headers.
#include <cstddef>
#include <cstdint>

#include "kv_inputs.h"
#include "kv_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kelvarin::DlModuleLoader loader;
  static kelvarin::Library lib(loader);
  kelvarin::clearInputs(lib);
  kelvarin::loadWrapSpec(lib, data, size, "/fuzz/lists/utak.wsp");
  // What the list now holds must read back whole.
  for (int32_t i = 0; i < kelvarin::getInputCount(lib); ++i) {
    kelvarin::getInputFile(lib, i);
    kelvarin::getInputHeader(lib, i);
    for (int32_t p = 0; p < kelvarin::getInputProfileCount(lib, i); ++p) kelvarin::getInputProfile(lib, i, p);
  }
  return 0;
}
