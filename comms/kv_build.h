#pragma once
// The output build: from the input files to wrap records, gzip records, the
// container or the Intel-HEX text, and the output the host saves or copies.
#include <cstdint>
#include <string>
#include <vector>

#include "kv_library.h"

namespace kelvarin {

// Builds afresh from the input files. Runs the guard and clears the last
// error. A failed profile assignment leaves KVERR_INVALIDPROFILE as the last
// error and still returns 0, as the download expects.
kv_error kv_build_output(Library& lib);

// The output of the last build: the container with several inputs, else
// input 0's gzip record, else its wrap record; null when there is none.
const std::vector<uint8_t>* builtOutput(const Library& lib);

// Reads a file whole: KVERR_FILENOTFOUND or KVERR_FILEERROR with the name,
// KVERR_OUTOFMEM.
kv_error readWholeFile(Library& lib, const std::string& name, std::vector<uint8_t>& out);

kv_error saveOutput(Library& lib, const char* fileName);
int32_t getOutputSize(Library& lib);
uint8_t* getOutput(Library& lib, uint8_t* buff);

}  // namespace kelvarin
