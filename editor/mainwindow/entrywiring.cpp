#include "wiring.h"

namespace wiring {

void wireEntryCommands(frmDestList*) {}

}  // namespace wiring
