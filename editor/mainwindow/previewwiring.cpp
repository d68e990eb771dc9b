#include "wiring.h"

#include "frmDestList.h"

namespace wiring {

void wirePreviewCommands(frmDestList*) {}

}  // namespace wiring
