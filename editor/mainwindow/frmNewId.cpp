#include "frmNewId.h"

#include "state.h"

namespace IDENTIFY {

// Until the dialog exists every New is a Cancel.
void showNewId(QWidget*) {
  core::state().DialogCancelled = true;
  core::state().NewDestinationPending = false;
}

}  // namespace IDENTIFY
