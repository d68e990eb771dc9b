#include "wiring.h"

#include "destlists.h"
#include "entrycommands.h"
#include "frmDestList.h"
#include "menus.h"
#include "state.h"

#include <QObject>

namespace wiring {

void wireEntryCommands(frmDestList* window) {
  entry::EntryWindows& w = entry::windows();
  std::function<void()> preview = w.showPreview;
  w = entry::defaultWindows(window);
  w.showPreview = std::move(preview);
  // The window's own regenerateRoute, with its bNewRoute set as New wants it.
  w.regenerateRoute = [window](QString& code) {
    window->bNewRoute = bool(core::state().bNewRoute);
    window->regenerateRoute(code);
    window->bNewRoute = false;
  };

  menus::Commands& c = menus::commands();
  c.cmdNew_Click = [window] { window->cmdNew_Click(); };
  c.cmdPreview_Click = nullptr;
  if (w.showPreview) c.cmdPreview_Click = [window] { window->cmdPreview_Click(); };
  destlists::ListCommands& lists = destlists::listCommands();
  lists.cmdEdit_Click = [window] { window->cmdEdit_Click(); };
  lists.cmdDelete_Click = [window] { window->cmdDelete_Click(); };

  // Nothing may call into a window that is gone.
  QObject::connect(window, &QObject::destroyed, [] {
    menus::Commands& c = menus::commands();
    c.cmdNew_Click = nullptr;
    c.cmdPreview_Click = nullptr;
    destlists::listCommands().cmdEdit_Click = nullptr;
    destlists::listCommands().cmdDelete_Click = nullptr;
    std::function<void()> preview = entry::windows().showPreview;
    entry::windows() = entry::defaultWindows(nullptr);
    entry::windows().showPreview = std::move(preview);
  });
}

}  // namespace wiring
