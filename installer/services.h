#pragma once
// The installer's file and folder services. Folder texts use "/" and, where
// a service gives a folder, end with one. Every service catches its own
// failures, reports them with reportInstallError and lets its caller go on.
#include <QString>
#include <QStringList>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class QWidget;

namespace custom {

// A failed step: the system's error number and what failed.
class InstallError : public std::runtime_error {
 public:
  InstallError(int number, const QString& description)
      : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
  int number() const { return number_; }
  const QString& description() const { return description_; }

 private:
  int number_;
  QString description_;
};

// Throws InstallError for errno value `err`, the system's text followed by
// ": " and `what` (usually the path it concerns).
[[noreturn]] void fail(int err, const QString& what);

// Shows 'Error in "<place>"', "Description: ...", "Error number: ..." and
// the extra lines (each beginning with "\n") in one box titled "Custom".
void reportInstallError(const QString& place, int number, const QString& description,
                        const QString& extraLines = QString());
void reportInstallError(const QString& place, const InstallError& error,
                        const QString& extraLines = QString());

// Failures reported since the last reset (the exit code depends on them).
int failuresReported();
void countFailure();
void resetFailures();

// Makes every missing folder of `path` one level at a time; a relative path
// is taken below the current folder. False for an empty path, for a part
// that is not a valid name ("Invalid file name: <part>", nothing made) and
// when a level cannot be made (the "MakePath" report; levels made before it
// stay).
bool MakePath(const QString& path);

// One part of a path: not empty, none of \ : * ? < > | " or a control
// character, and every character one the ANSI code page holds (the
// settings file stores paths in it).
bool IsFileNameValid(const QString& part);

// Clears the read-only state (no write bit for anyone) of the ordinary
// files directly in `folder` by giving their owner the write bit; other
// bits stay, sub-folders are not visited. With `onlyThese`, only files of
// those names are touched.
void ChangeAtrib(const QString& folder, const QStringList* onlyThese = nullptr);

// Replaces `names` with the names of the folder's direct sub-folders in
// byte-wise order; leaves it untouched when there are none. Symbolic links
// are not sub-folders.
void DirSearch(const QString& folder, QStringList& names);

// Leaves nobody but the owner with write access to `path`, whatever its
// mode: the group's and others' write bits go, the owner may read and
// write it (and use a folder fully). A symbolic link is left alone.
void ChangeSecurity(const QString& path);

// $XDG_DATA_HOME (else ~/.local/share) with one trailing "/"; empty when
// neither is known. "Corvane Voraduvo/Tibro/" below it is the editor's
// settings folder.
QString GetCommonAppDataPath();

// The folder dialog, opened at `startFolder`; `out` gets the chosen folder
// as the dialog gives it, or an empty text when the user cancelled.
void BrowseForFolder(const QString& startFolder, QString& out);

// Keeps the window above all others (flag true) or lets it go back among
// them.
void FloatWindow(QWidget* window, bool flag);

// Helpers shared by the installer's procedures.
std::filesystem::path toPath(const QString& text);
QString fromPath(const std::filesystem::path& path);
QString withSlash(const QString& folder);
bool isFolder(const QString& path);
// True when the name's last four characters are `suffix` (".mdb") in any case.
bool hasSuffixNoCase(const QString& name, const QString& suffix);
// Names of every entry directly in `folder`, in byte-wise order (the file
// system's own order differs between systems). Throws InstallError when
// it cannot be listed.
std::vector<std::string> namesIn(const std::filesystem::path& folder);
// Names of the ordinary files (symbolic links excluded) directly in
// `folder`, in byte-wise order. Throws InstallError when it cannot be listed.
QStringList filesIn(const QString& folder);

}  // namespace custom
