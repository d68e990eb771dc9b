#include "wiring.h"

namespace wiring {

void wireAdvertCommands(frmDestList*) {}

}  // namespace wiring
