// Placeholder until the sender details window lands.
#include "frmMailDetails.h"

namespace maildetails {
void ShowMailDetails(QWidget*) {}
}  // namespace maildetails
