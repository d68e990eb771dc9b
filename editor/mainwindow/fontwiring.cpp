#include "wiring.h"

#include "frmDestList.h"

namespace wiring {

void wireFontCommands(frmDestList*) {}

}  // namespace wiring
