#include "wiring.h"

#include "frmDestList.h"

namespace wiring {

void wireTransferCommands(frmDestList*) {}

}  // namespace wiring
