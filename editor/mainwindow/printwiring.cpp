/*
 * Points the two printing menu commands at their handlers and hands them the window, which is
 * captured as a plain pointer and must still exist when a command runs.
 */
#include "frmDestList.h"
#include "menus.h"
#include "printcommands.h"
#include "wiring.h"

namespace wiring {

void wirePrintCommands(frmDestList* window) {
  menus::Commands& c = menus::commands();
  c.mnuFilePrinter_Click = [window] { printing::mnuFilePrinter_Click(window); };
  c.mnuPrintSetup_Click = [window] { printing::mnuPrintSetup_Click(window); };
}

}  // namespace wiring
