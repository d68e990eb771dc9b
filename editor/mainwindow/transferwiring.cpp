/*
 * Hooks the transfer code and two menu commands up to their functions; the transfer window hook
 * keeps the window pointer, so the window must outlive its use.
 */
#include "wiring.h"

#include "dbbuild.h"
#include "frmDestList.h"
#include "frmSimple.h"
#include "menus.h"
#include "transfer.h"

namespace wiring {

void wireTransferCommands(frmDestList* window) {
  transfer::hooks().fileSave = [](int16_t& saveAs) { return dbbuild::fileSave(saveAs); };
  transfer::hooks().showTransferWindow = [window] { showTransferWindow(window); };
  menus::Commands& c = menus::commands();
  c.mnuFileTransfer_Click = [] { transfer::mnuFileTransfer_Click(); };
  c.mnuLoadFirmware_Click = [] { transfer::mnuLoadFirmware_Click(); };
}

}  // namespace wiring
