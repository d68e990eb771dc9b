/*
 * Makes and lists folders, adjusts write permissions and shows the boxes that tell the user what
 * went wrong. A failed step usually throws through fail(); the service that began the work catches
 * the InstallError, turns it into one box and does not pass it on. namesIn and filesIn differ:
 * they let the error through to their caller. Reported errors also raise one count for the whole
 * process, so a run can be judged afterwards although its services return little or nothing.
 */
#include "services.h"

#include "codepage.h"
#include "msgbox.h"
#include "shell.h"

#include <QDir>
#include <QWidget>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace custom {

namespace fs = std::filesystem;

namespace {

// The count lasts as long as the process, so a second run in it goes on from the first one's total
// until resetFailures().
int& failureCount() {
  static int count = 0;
  return count;
}

// The entries directly in `folder` of the kind `keep` accepts.
template <typename Keep>
QStringList entriesIn(const QString& folder, Keep keep) {
  const fs::path path = toPath(folder);
  QStringList out;
  for (const std::string& name : namesIn(path)) {
    struct stat st;
    // lstat describes a link itself, so S_ISREG and S_ISDIR are both false for it and links drop
    // out. An entry deleted since the listing is skipped without an error.
    if (::lstat((path / name).c_str(), &st) == 0 && keep(st)) out.push_back(QString::fromStdString(name));
  }
  return out;
}

void securityMessage(const char* call, int err, const QString& path) {
  countFailure();
  ui::msgBox(QString::fromLatin1(call) + QString::number(err) + QStringLiteral("\nPath: ") + path,
             ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Custom"));
}

}  // namespace

void fail(int err, const QString& what) {
  throw InstallError(err, QString::fromLocal8Bit(std::strerror(err)) + QStringLiteral(": ") + what);
}

void reportInstallError(const QString& place, int number, const QString& description,
                        const QString& extraLines) {
  countFailure();
  const QString text = QStringLiteral("Error in \"") + place + QStringLiteral("\"\nDescription: ") +
                       description + QStringLiteral("\nError number: ") + QString::number(number) +
                       extraLines;
  ui::msgBox(text, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Custom"));
}

void reportInstallError(const QString& place, const InstallError& error, const QString& extraLines) {
  // Does not count here, since the overload it calls does; a countFailure() in both would count
  // one failure twice.
  reportInstallError(place, error.number(), error.description(), extraLines);
}

int failuresReported() { return failureCount(); }
void countFailure() { ++failureCount(); }
void resetFailures() { failureCount() = 0; }

bool IsFileNameValid(const QString& part) {
  if (part.isEmpty()) return false;
  static const QString forbidden = QStringLiteral("\\:*?<>|\"/");
  for (QChar c : part) {
    if (forbidden.contains(c) || c.category() == QChar::Other_Control) return false;
  }
  return codepage::fromUnicodeExact(part.toStdU16String()).has_value();
}

bool MakePath(const QString& path) {
  try {
    if (path.isEmpty()) return false;
    // All parts are checked before the first mkdir, so "a/b*c" leaves no "a" behind.
    // SkipEmptyParts keeps a leading, doubled or trailing "/" from yielding an empty part, which
    // would be invalid.
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
      if (!IsFileNameValid(part)) {
        // Shown without countFailure(), so a mistyped name does not change failuresReported().
        ui::msgBox(QStringLiteral("Invalid file name: ") + part, ui::Buttons::Ok, ui::Icon::Exclamation,
                   QStringLiteral("Tibro"));
        return false;
      }
    }
    const QString absolute = path.startsWith(u'/') ? path : withSlash(QDir::currentPath()) + path;
    QString level = QStringLiteral("/");
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
      level += part + u'/';
      // Without the trailing "/": a file in the way is then seen as one.
      const fs::path folder = toPath(level.chopped(1));
      struct stat st;
      // stat follows links, so a link to a folder counts as an existing level. When stat fails for
      // whatever reason, mkdir is tried and its errno is the one reported.
      if (::stat(folder.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) fail(ENOTDIR, level);
        continue;
      }
      // Nobody but the owner may write in what the installer makes.
      if (::mkdir(folder.c_str(), 0755) != 0) fail(errno, level);
    }
    return true;
  } catch (const InstallError& e) {
    reportInstallError(QStringLiteral("MakePath"), e);
    return false;
  }
}

void ChangeAtrib(const QString& folder, const QStringList* onlyThese) {
  try {
    const QStringList files = filesIn(folder);
    for (const QString& name : files) {
      if (onlyThese && !onlyThese->contains(name)) continue;
      const fs::path file = toPath(withSlash(folder) + name);
      struct stat st;
      if (::lstat(file.c_str(), &st) != 0) fail(errno, fromPath(file));
      // One write bit for anyone is enough to leave the file alone: 0444 becomes 0644, while 0464
      // stays as it is.
      if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) != 0) continue;
      if (::chmod(file.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) fail(errno, fromPath(file));
    }
  } catch (const InstallError& e) {
    reportInstallError(QStringLiteral("ChangeAtrib"), e);
  }
}

void DirSearch(const QString& folder, QStringList& names) {
  try {
    QStringList found = entriesIn(folder, [](const struct stat& st) { return S_ISDIR(st.st_mode); });
    // A folder without sub-folders and one that cannot be listed both leave `names` as it was;
    // only the second is reported.
    if (!found.isEmpty()) names = found;
  } catch (const InstallError& e) {
    reportInstallError(QStringLiteral("DirSearch"), e);
  }
}

void ChangeSecurity(const QString& path) {
  try {
    const fs::path p = toPath(path);
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) {
      securityMessage("GetNamedSecurityInfo failed with error code : ", errno, path);
      return;
    }
    // chmod follows links, so going on would change the mode of the link's target.
    if (S_ISLNK(st.st_mode)) return;
    const mode_t was = st.st_mode & 07777;
    // The owner reads and writes it (the editor writes its settings file)
    // and uses a folder fully; nobody else writes.
    mode_t mode = (was & ~mode_t(S_IWGRP | S_IWOTH)) | S_IRUSR | S_IWUSR;
    if (S_ISDIR(st.st_mode)) mode |= S_IRWXU;
    // Worked modes: a file goes from 0664 or 0444 to 0644, a folder from 0777 to 0755. A mode that
    // is already right needs no chmod, which would fail for an ordinary user who does not own the
    // entry.
    if (mode != was && ::chmod(p.c_str(), mode) != 0) {
      securityMessage("SetNamedSecurityInfo failed with error code : ", errno, path);
    }
  } catch (const InstallError& e) {
    reportInstallError(QStringLiteral("ChangeSecurity"), e, QStringLiteral("\nPath: ") + path);
  }
}

QString GetCommonAppDataPath() {
  // The folder two levels above the editor's settings folder, by the same
  // rule the editor uses to find it.
  const fs::path settings = shell::settingsFolder();
  if (settings.empty()) return QString();
  QString base = fromPath(settings.parent_path().parent_path());
  while (base.endsWith(u'/')) base.chop(1);
  // A base of "/" is chopped to nothing by the loop and gets its one slash back here.
  return base + u'/';
}

void BrowseForFolder(const QString& startFolder, QString& out) {
  std::optional<QString> chosen = ui::folderDialog(
      {QStringLiteral("Please select a folder for installing the default database"), startFolder});
  out = chosen.value_or(QString());
}

void FloatWindow(QWidget* window, bool flag) {
  // Changing a window's flags hides it: a shown window is shown again.
  const bool shown = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, flag);
  if (shown) window->show();
  if (flag) window->raise();
}

fs::path toPath(const QString& text) { return fs::path(text.toStdString()); }

QString fromPath(const fs::path& path) { return QString::fromStdString(path.string()); }

QString withSlash(const QString& folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool isFolder(const QString& path) {
  std::error_code ec;
  return !path.isEmpty() && fs::is_directory(toPath(path), ec);
}

bool hasSuffixNoCase(const QString& name, const QString& suffix) {
  // "DEMO.MDB" matches ".mdb"; a name shorter than the suffix is compared whole and cannot match.
  return name.right(suffix.size()).compare(suffix, Qt::CaseInsensitive) == 0;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) fail(ec.value(), fromPath(folder));
  std::vector<std::string> names;
  // A failing increment sets `ec` and makes `it` the end iterator, so the loop stops and the check
  // after it throws; a partial list is never returned.
  for (; it != fs::directory_iterator(); it.increment(ec)) names.push_back(it->path().filename().string());
  if (ec) fail(ec.value(), fromPath(folder));
  std::sort(names.begin(), names.end());
  return names;
}

QStringList filesIn(const QString& folder) {
  return entriesIn(folder, [](const struct stat& st) { return S_ISREG(st.st_mode); });
}

}  // namespace custom
