#include "wiring.h"

#include "fonttools.h"
#include "frmDestList.h"

namespace wiring {

void wireFontCommands(frmDestList*) { fontdb::installFontToolWindows(); }

}  // namespace wiring
