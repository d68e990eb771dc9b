#include "wiring.h"

namespace wiring {

void wirePrintCommands(frmDestList*) {}

}  // namespace wiring
