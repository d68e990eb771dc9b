#pragma once
// The new-destination dialog.
class QWidget;

namespace IDENTIFY {

// Shows frmNewId modally over `parent`; its outcome is in the shared flags
// (DialogCancelled, NewDestinationPending) and the route model.
void showNewId(QWidget* parent);

}  // namespace IDENTIFY
