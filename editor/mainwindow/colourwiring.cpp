#include "wiring.h"

#include "frmDestList.h"

namespace wiring {

void wireColourCommands(frmDestList*) {}

}  // namespace wiring
