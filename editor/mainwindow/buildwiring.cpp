/*
 * Links the menu's save commands to the build code, and gives the build code hooks through which
 * it opens its modal dialogs and converts the advert text.
 */
#include "wiring.h"

#include "advertconvert.h"
#include "dbbuild.h"
#include "frmBlankPages.h"
#include "frmCalender.h"
#include "frmDestList.h"
#include "frmSaveFile.h"
#include "menus.h"

#include <QPointer>

namespace wiring {

namespace {

template <typename Window>
void showModal(QWidget* parent) {
  Window w(parent);
  w.exec();
  // Redraws the parent at once, without waiting for the event loop.
  if (parent) parent->repaint();
}

}  // namespace

void wireBuildCommands(frmDestList* window) {
  // The hooks may outlive the window; the pointer then turns null and dialogs open without a
  // parent.
  QPointer<frmDestList> parent(window);
  menus::Commands& c = menus::commands();
  c.mnuFileSave_Click = [] { dbbuild::mnuFileSave_Click(); };
  c.mnuFileSaveAs_Click = [] { dbbuild::mnuFileSaveAs_Click(); };

  dbbuild::BuildHooks& hooks = dbbuild::buildHooks();
  hooks.showOptions = [parent] { showModal<frmSaveFile>(parent); };
  hooks.showCalendar = [parent] { showModal<frmCalender>(parent); };
  hooks.showBlankPages = [parent] { showModal<frmBlankPages>(parent); };
  hooks.convertAdvert = [](int16_t signType) { return adverts::convertAdvert(signType, false); };
}

}  // namespace wiring
