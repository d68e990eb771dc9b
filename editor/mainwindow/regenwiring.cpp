#include "wiring.h"

namespace wiring {

void wireRegenCommands(frmDestList*) {}

}  // namespace wiring
