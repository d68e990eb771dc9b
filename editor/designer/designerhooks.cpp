/*
 * Keeps one set of hooks and one field number for the whole program, handed out by reference so
 * setter and reader share them.
 */
#include "designerhooks.h"

#include "frmCharSet.h"

#include <QApplication>

namespace designer {

DesignerHooks& designerHooks() {
  static DesignerHooks hooks = [] {
    DesignerHooks h;
    h.showCharSet = [] {
      frmCharSet dialog(QApplication::activeWindow());
      dialog.exec();
    };
    return h;
  }();
  return hooks;
}

int16_t& FieldColourField() {
  static int16_t field = 0;
  return field;
}

}  // namespace designer
