/*
 * Registers the opener of the preview, which fills a PreviewHost with callbacks into the
 * destination list window, the list state and the designer. The opener holds a plain pointer to
 * the window, so it is taken out again when the window is destroyed.
 */
#include "wiring.h"

#include "destlists.h"
#include "entrycommands.h"
#include "frmDestList.h"
#include "frmPreview.h"

#include <QObject>

namespace wiring {

void wirePreviewCommands(frmDestList* window) {
  entry::setPreviewWindow([window] {
    preview::PreviewHost host;
    host.idStart = [] { return destlists::listState().IdStart; };
    host.cmdEdit_Click = [window] { window->cmdEdit_Click(); };
    host.openDesigner = [](int16_t sign) {
      // Looked up when the preview asks for it, so a designer registered after this wiring is
      // still found; with none registered the request does nothing.
      if (entry::windows().openDesigner) entry::windows().openDesigner(sign);
    };
    preview::showPreview(host, window);
  });
  // Nothing may open a preview over a window that is gone.
  QObject::connect(window, &QObject::destroyed, [] { entry::setPreviewWindow(nullptr); });
}

}  // namespace wiring
