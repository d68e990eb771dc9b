#pragma once
// The main window's two console commands, Options > Console config. and
// Console Edit, over the windows and the list reload they are given (the
// main window's wiring supplies both).
#include <functional>

namespace consoleparams {

struct CommandHooks {
  // Shows the window modally (frmCPProfile, frmCPEdit).
  std::function<void()> showWindow;
  // The Destination list switched on and the lists loaded again.
  std::function<void()> reloadDestinationList;
};

// Console config.: the profile window; an accepted change marks the project
// modified and is written to the project settings file, and the lists are
// loaded again when "RB=1" came or went. A failed write is reported
// ("DESTLIST/mnuConsoleConfig : ") and ends the command.
void mnuConsoleConfig_Click(const CommandHooks& hooks);
// Console Edit: the raw editor; an accepted text is written to the project
// settings file, TimedUpdate follows its "TU=1", and the lists are loaded
// again when "RB=1" came or went.
void mnuConsoleEdit_Click(const CommandHooks& hooks);

}  // namespace consoleparams
