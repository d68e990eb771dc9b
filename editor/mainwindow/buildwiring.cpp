#include "wiring.h"

#include "frmDestList.h"

namespace wiring {

void wireBuildCommands(frmDestList*) {}

}  // namespace wiring
