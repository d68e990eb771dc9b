#include "wiring.h"

namespace wiring {

void wireConsoleCommands(frmDestList*) {}

}  // namespace wiring
