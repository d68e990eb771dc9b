#include "wiring.h"

#include "designerhooks.h"
#include "fonttools.h"
#include "frmDestList.h"
#include "frmFontEd.h"
#include "menus.h"

#include <QApplication>
#include <QPointer>

namespace wiring {

void wireFontCommands(frmDestList* window) {
  QPointer<frmDestList> main(window);
  fontdb::installFontToolWindows();  // the printing, preview, import and comparison windows
  // Options > Fonts: the editor beside the main window, which stays usable.
  menus::commands().showFontEditor = [main] { frmFontEd::showModeless(main.data()); };
  // The designer waits for the editor and renders its page again after it.
  designer::designerHooks().showFontEditor = [] { frmFontEd::showModal(QApplication::activeWindow()); };
}

}  // namespace wiring
