#pragma once
// The seam between the server program and the emulator's object classes.
// emulator/objects (library target emulator_objects) defines both functions;
// vistrel's Main calls AddToPath with its program folder first, then
// createObject once per process for the class the client creates (ELED,
// Emulator or FlipDot by CoClass::name; the type library in typelib.h
// gives the dispatch ids the object's get, put and invoke receive).
#include <memory>
#include <string>

#include "dispatch.h"

namespace vistrel {

std::unique_ptr<com::DispatchObject> createObject(const com::CoClass& cls);

// Puts `folder` in front of the process's PATH.
void AddToPath(const std::string& folder);

}  // namespace vistrel
