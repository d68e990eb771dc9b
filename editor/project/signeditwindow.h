#pragma once
// The sign configuration editor frmSignEdit, shown modally over the signs
// loaded in SignConfigs; it returns when the user closes it with OK (which
// stores the signs) or Cancel.
class QWidget;

namespace project {
void showSignEditor(QWidget* parent = nullptr);
}  // namespace project
