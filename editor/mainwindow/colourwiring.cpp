/*
 * Installs the colour dialogs, whichever window is passed in.
 */
#include "wiring.h"

#include "colourwindows.h"
#include "frmDestList.h"

namespace wiring {

void wireColourCommands(frmDestList*) { colourtools::installColourDialogs(); }

}  // namespace wiring
