/*
 * Fills four menu command slots with calls into the code operations, three of them by way of the
 * window, and empties the slots when the window is destroyed. The window's methods at the end only
 * forward to codeops, so a call through the window and a direct one run the same routine.
 */
#include "wiring.h"

#include "codeops.h"
#include "frmDestList.h"
#include "menus.h"

#include <QObject>

namespace wiring {

void wireCodeCommands(frmDestList* window) {
  menus::Commands& c = menus::commands();
  c.mnuCopyRoute_Click = [window] { window->mnuCopyRoute_Click(); };
  c.mnuRouteInsert_Click = [] { codeops::mnuRouteInsert_Click(); };
  c.mnuDeleteCode_Click = [window] { window->InsertCode_DeleteCode(-1); };
  c.mnuConvertAction_Click = [window](int index) { window->mnuConvertAction(int16_t(index)); };

  // Nothing may call into a window that is gone.
  QObject::connect(window, &QObject::destroyed, [] {
    menus::Commands& c = menus::commands();
    c.mnuCopyRoute_Click = nullptr;
    c.mnuRouteInsert_Click = nullptr;
    c.mnuDeleteCode_Click = nullptr;
    c.mnuConvertAction_Click = nullptr;
  });
}

}  // namespace wiring

void frmDestList::InsertCode_DeleteCode(int16_t direction) { codeops::InsertCode_DeleteCode(direction); }
void frmDestList::mnuCopyRoute_Click() { codeops::mnuCopyRoute_Click(); }
void frmDestList::mnuConvertAction(int16_t index) { codeops::mnuConvertAction(index); }
