#include "wiring.h"

#include "edled.h"
#include "frmDestList.h"
#include "frmEdled.h"
#include "menubar.h"
#include "menus.h"

#include <QAction>
#include <QPointer>

namespace wiring {

void wireAdvertCommands(frmDestList* window) {
  QPointer<frmDestList> main(window);
  menus::commands().showAdvertConverter = [main] { frmEdled::showDialog(main.data()); };
  // An edited advert text is not yet in the controller image: Transfer File
  // waits for the next build.
  adverts::edledHooks().disableTransferFile = [main] {
    if (!main || !main->menuBarUi()) return;
    if (QAction* transfer = main->menuBarUi()->action(menus::mnuFileTransfer)) transfer->setEnabled(false);
  };
}

}  // namespace wiring
