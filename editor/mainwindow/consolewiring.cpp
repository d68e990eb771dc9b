// Options > Console config. and Console Edit: the console windows over the
// main window, and the Destination list shown and loaded again when the
// route column comes or goes.
#include "wiring.h"

#include "codelists.h"
#include "commands.h"
#include "destlists.h"
#include "frmCPEdit.h"
#include "frmCPProfile.h"
#include "frmDestList.h"
#include "menus.h"

namespace wiring {

namespace {

void reloadDestinationList() {
  if (menus::commands().opDestInfo_Click) {
    menus::commands().opDestInfo_Click(project::DestinationList);
  } else {
    destlists::opDestInfo_Click(project::DestinationList);
  }
  project::LoadLists();
}

}  // namespace

void wireConsoleCommands(frmDestList* window) {
  menus::commands().mnuConsoleConfig_Click = [window] {
    consoleparams::mnuConsoleConfig_Click({[window] { consoleparams::showProfileWindow(window); },
                                           reloadDestinationList});
  };
  menus::commands().mnuConsoleEdit_Click = [window] {
    consoleparams::mnuConsoleEdit_Click({[window] { consoleparams::showRawEditor(window); }, reloadDestinationList});
  };
}

}  // namespace wiring
