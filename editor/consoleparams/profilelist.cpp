#include "profilelist.h"

#include "state.h"

namespace consoleparams {

void ProfileList::Form_Load() {
  loadSysConfig();
  consoleState().SelectedProfile = 0;
  changed_ = false;
  timedUpdateAtLoad_ = bool(core::state().TimedUpdateEnabled);
  slots_ = splitProfiles(core::state().ConsoleParams);
  applyTimedUpdate();
}

void ProfileList::applyTimedUpdate() {
  const bool on = bool(core::state().TimedUpdateEnabled);
  for (QString& s : slots_) {
    if (!s.isEmpty()) s = withTimedUpdate(s, on);
  }
}

void ProfileList::cmdProfile_Click(int i) {
  if (i >= 0 && i < kProfileSlots) consoleState().SelectedProfile = i;
}

bool ProfileList::cmdModify_Click(const std::function<void()>& showDialog) {
  ConsoleState& s = consoleState();
  initConsoleParams();
  s.CurrentProfile = slots_.at(size_t(s.SelectedProfile));
  s.ProfileAccepted = false;
  if (showDialog) showDialog();
  if (!s.ProfileAccepted) return false;
  changed_ = true;
  slots_.at(size_t(s.SelectedProfile)) = s.CurrentProfile;
  applyTimedUpdate();
  return true;
}

void ProfileList::cmdClear_Click() {
  slots_.at(size_t(consoleState().SelectedProfile)).clear();
  changed_ = true;
}

void ProfileList::cmdOK_Click() {
  if (!changed_) return;
  core::state().ConsoleParams = joinProfiles(slots_);
  consoleState().ConsoleParamsChanged = true;
}

void ProfileList::cmdCancel_Click() {
  consoleState().ConsoleParamsChanged = false;
  closeBox();
}

void ProfileList::closeBox() { core::state().TimedUpdateEnabled = basic::Bool16(timedUpdateAtLoad_); }

}  // namespace consoleparams
