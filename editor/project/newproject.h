#pragma once
// Creating a project from the main window: File > New, and Options > Sign
// config. while no project is open. Both ask for the new project database
// in a save dialog, create it (MakeNewDB), load its still empty sign table
// and open the sign configuration editor. Until the database is made
// nothing changes: a cancelled dialog, a refused folder or a failure leave
// the open project (folder, name, advert path, signs and lists) as it was.
class QWidget;

namespace project {

// File > New: the new project becomes the open one with empty lists, the
// sign configuration editor is shown, and the project is marked Modified
// (also in its settings file). Failures are reported
// ("DESTLIST/mnuNewList : ").
void mnuNewList_Click(QWidget* parent = nullptr);

// Options > Sign config.: with a project open, only shows the sign
// configuration editor; without one, first asks ("asnolist", "doyouwant")
// and on Yes creates a project as File > New does, without touching the
// advert path or the list titles. Then raises FontsChanged. Failures are
// reported ("DESTLIST/mnuSignEdit : ").
void mnuSignEdit_Click(QWidget* parent = nullptr);

}  // namespace project
