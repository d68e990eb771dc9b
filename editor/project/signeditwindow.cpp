// Placeholder until the sign configuration editor lands.
#include "signeditwindow.h"

namespace project {
void showSignEditor(QWidget*) {}
}  // namespace project
