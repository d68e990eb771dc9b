#pragma once
// Language keys of the comms states and the file types.
#include <cstdint>

#include "kelvarin.h"

namespace kelvarin {

// Null outside ssIdle..ssRadioError.
const char* stateKey(kv_state state);
// Null for the types that have no name (13-15) and outside 0..17.
const char* fileTypeKey(int32_t type);

}  // namespace kelvarin
