#include "signeditwindow.h"

#include "frmSignEdit.h"

namespace project {

void showSignEditor(QWidget* parent) {
  frmSignEdit window(parent);
  // A load that failed has been reported and unloaded the window.
  if (window.model().unloaded()) return;
  window.exec();
}

}  // namespace project
