#pragma once
// The main window's side of the operator project mode: the project tree
// ProjectView and the selection box txtSelected, hidden unless OskaMode is
// set, and the hooks of oskaproject.h on them and on the menus.
class QLineEdit;
class QMainWindow;
class QTreeWidget;

namespace menus {
class MainMenusUi;
}

namespace oska {

class ProjectViewUi;

// Makes the tree and the box on the window (hidden) and takes over the
// hooks while the window lives.
ProjectViewUi* makeProjectView(QMainWindow* window, menus::MainMenusUi* menus);
// The load's step: both shown by the flag, then the operator load step.
void showMode(ProjectViewUi* ui);

QTreeWidget* projectView(const ProjectViewUi* ui);
QLineEdit* txtSelected(const ProjectViewUi* ui);

}  // namespace oska
