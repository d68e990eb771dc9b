#pragma once
// One run of the installer: the shipped default projects into a folder the
// user chooses, the shipped common files into the editor's settings folder,
// and the editor's settings pointed at the installed project. Nothing the
// user has is overwritten without asking, and nothing written is left
// writable by others.
//
// Shipped layout, below the base folder:
//   Custom/                 files here are the common files
//   Custom/Database/<name>/ one folder per project (a .mdb and a .cor file)
#include <QString>

#include <functional>

namespace custom {

struct InstallContext {
  // The command line's arguments joined by blanks: the base folder, or
  // empty for the program folder's "setup/".
  QString arguments;
  // The folder of the program.
  QString programFolder;
  // Asks for the destination folder (GetDestPath): a folder with a
  // trailing "/", or an empty text when the user cancelled.
  std::function<QString()> askDestination;
};

// Exit codes of a run.
inline constexpr int kRunOk = 0;
inline constexpr int kRunFailed = 1;     // a failure was reported
inline constexpr int kNoCustomFolder = 2;  // nothing done, no message

int installMain(const InstallContext& context);

// Copies the project folder (without trailing "/") into `destFolder` (with
// one) as destFolder + its name, asking first when that folder exists (No
// keeps it as it is). True when the project was valid and copied or kept.
bool CopyList(const QString& projectFolder, const QString& destFolder);

// Copies the files directly in baseFolder + "Custom/" into the settings
// folder; when some exist there and differ, one question decides whether
// they are replaced. An existing settings file is never replaced. False
// after a reported failure.
bool CopyToCOMMONAPPDATA(const QString& baseFolder);

}  // namespace custom
