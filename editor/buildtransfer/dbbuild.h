#pragma once
// The controller database build that Save File, Save As and Transfer File
// run.
#include <cstdint>

namespace dbbuild {

// Builds the controller database through the generator; saveAs is 0 for
// Save File, -1 for Save As. Afterwards DialogCancelled is set exactly when
// the user cancelled the options window or the calendar. True when the
// build succeeded.
bool fileSave(int16_t& saveAs);

}  // namespace dbbuild
