#pragma once
// What the project code asks of subsystems above it: the main window's
// caption and menus, the regeneration, the page count of the route model,
// the sign designer and the regeneration windows. Each is one function
// that the subsystem's owner sets; an unset one does nothing.
#include <functional>
#include <utility>

namespace project {

struct WindowHooks {
  std::function<void()> UpdateCaption;               // frmDestList
  std::function<void(bool someSign)> UpdateMenus;    // frmDestList
  std::function<void()> mnuFileRegen_Click;          // the regeneration of a range
  std::function<void()> howManyPages;                // PagesPerSign of the route model
  std::function<void()> showDesigner;                // frmGfxDesign, modal
  std::function<void()> showRegenErrors;             // frmRegenErr, modal
  std::function<void()> showRegenLocks;              // frmRegLock, modeless
};

WindowHooks& windowHooks();

// Calls the hook when it is set.
template <typename F, typename... A>
void callHook(const F& hook, A&&... args) {
  if (hook) hook(std::forward<A>(args)...);
}

}  // namespace project
