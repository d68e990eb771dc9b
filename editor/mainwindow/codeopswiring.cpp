#include "wiring.h"

#include "frmDestList.h"

namespace wiring {

void wireCodeCommands(frmDestList*) {}

}  // namespace wiring

void frmDestList::InsertCode_DeleteCode(int16_t) {}
void frmDestList::mnuCopyRoute_Click() {}
void frmDestList::mnuConvertAction(int16_t) {}
