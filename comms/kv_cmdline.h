#pragma once
// The transfer command line: its options turned into the setters of the
// library, and the usage text that describes them.
#include <cstdint>

#include "kv_library.h"

namespace kelvarin {

kv_error processCmdLine(Library& lib, const char* cmdLine);
kv_error processCmdLineArgs(Library& lib, int32_t argc, const char* const* argv);
// The usage text with appName (null: "Kelvarin") as the program's name.
const char* usageText(Library& lib, const char* appName);
int32_t isTibroMode(const Library& lib);

}  // namespace kelvarin
