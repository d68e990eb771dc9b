#pragma once
// File > Regenerate: the chosen signs of every route file in the chosen
// code range and of every information file made again and drawn, each file
// saved; or, as a clean-up run, every file only loaded and saved, so that
// signs no longer configured drop out. Pages that cannot be laid out go to
// REGENLOG.DAT, and the errors window shows them at the end. View Regen
// Lock lists the pages of the shown list that are kept from regeneration.
#include <QString>

#include <cstdint>
#include <functional>

namespace regen {

// designer::regenerateRoute as the run calls it: the chosen signs made
// again and drawn.
void regenerateWithDesigner(QString& code);

// What the run asks of the windows and the designer. The main window's
// wiring sets the windows; tests set any of them.
struct RunHooks {
  // Makes the current route's chosen signs again (the designer's work out
  // of sight).
  std::function<void(QString& code)> regenerateRoute = regenerateWithDesigner;
  // frmRegenSigns, modal: sets the regeneration options, or RegenCancelled.
  // While unset the run ends as if the window had been cancelled.
  std::function<void()> showOptions;
  // The main window's Regen. Errors command, enabled or not.
  std::function<void(bool enabled)> setRegenErrorsEnabled;
};
RunHooks& runHooks();

// The progress total: with a clean-up run the Destination list's entries;
// else the rows of the three lists, title rows included, whose first cell
// cut to 10 characters lies in RegenRangeStart..RegenRangeStop.
int32_t progressTotal();

// The run (the menu command, and the sign configuration's clean-up with
// RegenCleanUp set).
void mnuFileRegen_Click();

// View Regen Lock: REGLOCK.DAT made anew from the locked pages of the shown
// list's routes, then the lock window. A failure is reported
// ("DESTLIST.FRM/mnuViewRegLock : ").
void mnuViewRegLock_Click();

}  // namespace regen
