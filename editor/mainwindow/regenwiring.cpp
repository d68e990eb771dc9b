/*
 * Connects regeneration to the destination list window in both directions: menu commands start it
 * or show the locks, and the run calls back through hooks to show its options and errors and to
 * switch a menu item.
 */
#include "wiring.h"

#include "frmDestList.h"
#include "frmRegLock.h"
#include "frmRegenErr.h"
#include "frmRegenSigns.h"
#include "menubar.h"
#include "menus.h"
#include "regenrun.h"
#include "windowhooks.h"

#include <QAction>
#include <QPointer>

namespace wiring {

void wireRegenCommands(frmDestList* window) {
  // The hooks are global and can outlast the window; a QPointer becomes null when the window is
  // destroyed, where a plain pointer would dangle.
  QPointer<frmDestList> parent(window);
  project::WindowHooks& hooks = project::windowHooks();
  hooks.mnuFileRegen_Click = [] { regen::mnuFileRegen_Click(); };
  hooks.showRegenErrors = [parent] { showRegenErrors(parent); };
  hooks.showRegenLocks = [parent] { showRegenLocks(parent); };
  menus::commands().mnuViewRegLock_Click = [] { regen::mnuViewRegLock_Click(); };

  regen::RunHooks& run = regen::runHooks();
  run.showOptions = [parent] { showRegenSigns(parent); };
  run.setRegenErrorsEnabled = [parent](bool enabled) {
    // The window may be gone or have no menu bar when a run reports its errors; the change is then
    // dropped.
    if (!parent || !parent->menuBarUi()) return;
    if (QAction* action = parent->menuBarUi()->action(menus::mnuRegenErrors)) action->setEnabled(enabled);
  };
}

}  // namespace wiring
