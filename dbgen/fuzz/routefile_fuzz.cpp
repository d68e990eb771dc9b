// The route-file reader over arbitrary bytes, as a route file and as an
// information file, with signs of every kind defined.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compress.h"
#include "log.h"
#include "routefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dbgen;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReaderState state;
  state.kinds = {kExteriorLeft, kExteriorRight, kInteriorLeft, kInteriorRight, kNoSign, kExteriorLeft};
  state.sizes = {{112, 16}, {0, 0}, {40, 14}, {0, 0}, {0, 0}, {24, 7}};
  state.preambleCount = 2;
  ReaderSettings settings;
  settings.remapMode = 4;
  settings.programmableRn = true;
  CompressionSettings cs;
  cs.enabled = cs.tryCrop = cs.tryDelta = true;
  for (Pass pass : {Pass::Route, Pass::Info}) {
    GeneratorLog log;
    FileContribution c = ReadRouteFile(pass == Pass::Route ? "ST000001.00r" : "1.inf", bytes, pass, settings, state,
                                       log);
    // The second pass over what was built.
    for (size_t s = 0; s < c.signs.size(); ++s) {
      auto size = c.sizes[s] ? *c.sizes[s] : state.sizes[s];
      for (const GraphicRecord& r : c.signs[s].records())
        compressRecord(r, size.first, size.second, cs, "fuzz", log);
    }
  }
  return 0;
}
