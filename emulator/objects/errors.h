#pragma once
// The errors of the emulator's objects, as the client receives them.
#include "variant.h"

namespace vistrel {

inline constexpr const char* kErrorSource = "Vistrel.ELED";
inline constexpr com::HRESULT kStopFailed = 0x800403E9;

[[noreturn]] inline void raiseInvalidCall() {
  throw com::Error::numbered(5, kErrorSource, "Invalid procedure call or argument");
}
[[noreturn]] inline void raiseOverflow() { throw com::Error::numbered(6, kErrorSource, "Overflow"); }
[[noreturn]] inline void raiseStopFailed() {
  throw com::Error(kStopFailed, kErrorSource, "Failed to Stop Display Thread");
}

}  // namespace vistrel
