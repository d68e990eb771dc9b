#pragma once
// The profile window's logic without widgets: the 16 slots of the
// parameter text, the selected slot, Modify through the configuration
// dialog, Clear, and OK or Cancel for all changes at once.
#include "consoleparams.h"

#include <functional>

namespace consoleparams {

class ProfileList {
 public:
  // The window's load: the protocol list, slot 0 selected, the slots from
  // ConsoleParams with their TU items set from TimedUpdate.
  void Form_Load();

  const QString& slot(int i) const { return slots_.at(size_t(i)); }
  // A slot holding a profile: its button bold at size 14, else normal at 8.
  bool filled(int i) const { return !slot(i).isEmpty(); }
  int selected() const { return consoleState().SelectedProfile; }
  bool changed() const { return changed_; }

  void cmdProfile_Click(int i);
  // Sets up the table and CurrentProfile, then runs `showDialog` (the
  // configuration dialog, modal); takes CurrentProfile back when the dialog
  // accepted it. True when it did.
  bool cmdModify_Click(const std::function<void()>& showDialog);
  void cmdClear_Click();
  // OK: after a change, ConsoleParams = the 16 slots and ConsoleParamsChanged.
  void cmdOK_Click();
  // Cancel: ConsoleParamsChanged false and TimedUpdate as it was at the
  // load, which the dialogs may have changed meanwhile.
  void cmdCancel_Click();
  // The close box: as Cancel, but ConsoleParamsChanged stays as it was.
  void closeBox();

 private:
  void applyTimedUpdate();

  std::array<QString, kProfileSlots> slots_;
  bool changed_ = false;
  bool timedUpdateAtLoad_ = false;
};

}  // namespace consoleparams
