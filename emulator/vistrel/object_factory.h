#pragma once
// The seam between the server program and the emulator's object classes:
// emulator/objects (target emulator_objects) defines this function and
// vistrel calls it once per process for the class the client creates
// (ELED, Emulator or FlipDot by CoClass::name).
#include <memory>

#include "dispatch.h"

namespace vistrel {

std::unique_ptr<com::DispatchObject> createObject(const com::CoClass& cls);

}  // namespace vistrel
