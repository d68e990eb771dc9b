#pragma once
// Opening a project: the user picks a project database, its folder becomes
// the data folder, and the project's settings file, sign configuration and
// code lists are loaded. A read-only folder or database opens view-only,
// working on copies in the private temporary folder.
#include "basic.h"

#include <QString>

namespace project {

// The font database path of a FontFile setting (the project's, else
// tibro.ini's), every backslash taken as "/": ".\name" and a bare name are
// in the settings folder, an empty value is the settings folder's
// brimsel.fdb, any other value is used as it stands.
QString fontFileFromSetting(const QString& value);

// File > Load (or, with ReloadPending, the current project again without
// the dialog). A cancelled dialog ends silently; a failure is reported
// ("DESTLIST/FileLoad : ") or by the loader that met it, and leaves the
// previous project (folder, name, view-only flag, signs and lists) as it
// was. tibro.ini's datapathspec and lastdatabase are written only once the
// project is open.
void FileLoad();

// In the operator project mode, the project database that FileLoad opens
// without its dialog while this is not empty (the project tree sets it).
QString& TargetDatabase();

}  // namespace project
