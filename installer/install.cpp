#include "install.h"

#include "codepage.h"
#include "msgbox.h"
#include "profile.h"
#include "services.h"
#include "shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace custom {

namespace fs = std::filesystem;

namespace {

const QString kTitle = QStringLiteral("Custom");
const QString kSettingsFileName = QStringLiteral("Tibro.Ini");
const QString kSettingsSubfolder = QStringLiteral("Corvane Voraduvo/Tibro/");

void message(const QString& text, ui::Icon icon = ui::Icon::None, const QString& title = kTitle) {
  ui::msgBox(text, ui::Buttons::Ok, icon, title);
}

bool ask(const QString& text) {
  return ui::msgBox(text, ui::Buttons::YesNo, ui::Icon::Question, kTitle) == ui::Result::Yes;
}

// Shipped modes as they are, except that nobody but the owner may write and
// the owner may always read (and use a folder fully).
mode_t installedMode(mode_t shipped, bool folder) {
  mode_t mode = (shipped & 0777 & ~mode_t(S_IWGRP | S_IWOTH)) | S_IRUSR;
  return folder ? mode | S_IRWXU : mode;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Writes a copy of the ordinary file `from` beside `to` and renames it over
// `to`: a symbolic link standing at `to` is replaced, never written through,
// and a failed copy leaves `to` as it was.
void copyFileOver(const fs::path& from, const fs::path& to) {
  Fd in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (in.get() < 0) fail(errno, fromPath(from));
  struct stat st;
  if (::fstat(in.get(), &st) != 0) fail(errno, fromPath(from));
  std::string temp = (to.parent_path() / ("." + to.filename().string() + ".XXXXXX")).string();
  Fd out(::mkostemp(temp.data(), O_CLOEXEC));
  if (out.get() < 0) fail(errno, fromPath(to));
  auto abandon = [&](int err, const fs::path& what) {
    ::unlink(temp.c_str());
    fail(err, fromPath(what));
  };
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) abandon(errno, from);
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out.get(), buffer + done, size_t(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) abandon(errno, to);
      done += put;
    }
  }
  if (::fchmod(out.get(), installedMode(st.st_mode, false)) != 0) abandon(errno, to);
  if (::close(out.release()) != 0) abandon(errno, to);
  if (::rename(temp.c_str(), to.c_str()) != 0) abandon(errno, to);
}

// The same link (not what it points at) at `to`.
void copyLinkOver(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const fs::path target = fs::read_symlink(from, ec);
  if (ec) fail(ec.value(), fromPath(from));
  for (int attempt = 0;; ++attempt) {
    const fs::path temp = to.parent_path() / ("." + to.filename().string() + ".link" +
                                              std::to_string(::getpid()) + "-" + std::to_string(attempt));
    if (::symlink(target.c_str(), temp.c_str()) != 0) {
      if (errno == EEXIST && attempt < 100) continue;
      fail(errno, fromPath(to));
    }
    if (::rename(temp.c_str(), to.c_str()) != 0) {
      const int err = errno;
      ::unlink(temp.c_str());
      fail(err, fromPath(to));
    }
    return;
  }
}

// Copies the folder `from` with everything in it to `to`, making `to` when
// missing; files there that the shipped folder lacks stay. Links are copied
// as links, other special files not at all. The names of the files written
// directly in `to` go to `topFiles`.
void copyFolder(const fs::path& from, const fs::path& to, QStringList* topFiles) {
  struct stat st;
  if (::lstat(from.c_str(), &st) != 0) fail(errno, fromPath(from));
  // Listed before `to` is made: a destination inside the shipped folder is
  // not copied into itself.
  const std::vector<std::string> names = namesIn(from);
  bool made = false;
  struct stat there;
  if (::lstat(to.c_str(), &there) != 0) {
    if (errno != ENOENT) fail(errno, fromPath(to));
    // Private while it fills; it gets its own mode once whole.
    if (::mkdir(to.c_str(), 0700) != 0) fail(errno, fromPath(to));
    made = true;
  } else if (!S_ISDIR(there.st_mode)) {
    fail(ENOTDIR, fromPath(to));
  }
  for (const std::string& name : names) {
    const fs::path source = from / name;
    struct stat entry;
    if (::lstat(source.c_str(), &entry) != 0) fail(errno, fromPath(source));
    if (S_ISDIR(entry.st_mode)) {
      copyFolder(source, to / name, nullptr);
    } else if (S_ISREG(entry.st_mode)) {
      copyFileOver(source, to / name);
      if (topFiles) topFiles->push_back(QString::fromStdString(name));
    } else if (S_ISLNK(entry.st_mode)) {
      copyLinkOver(source, to / name);
    }
  }
  if (made && ::chmod(to.c_str(), installedMode(st.st_mode, true)) != 0) fail(errno, fromPath(to));
}

bool sameContents(const fs::path& a, const fs::path& b) {
  struct stat sa, sb;
  if (::lstat(a.c_str(), &sa) != 0) fail(errno, fromPath(a));
  if (::lstat(b.c_str(), &sb) != 0) fail(errno, fromPath(b));
  if (!S_ISREG(sb.st_mode) || sa.st_size != sb.st_size) return false;
  std::error_code ec;
  const std::optional<std::string> one = shell::readFile(a, ec);
  if (!one) fail(ec.value(), fromPath(a));
  const std::optional<std::string> two = shell::readFile(b, ec);
  if (!two) fail(ec.value(), fromPath(b));
  return *one == *two;
}

void writeSetting(const fs::path& file, const char* key, const QString& value) {
  const std::optional<std::string> bytes = codepage::fromUnicodeExact(value.toStdU16String());
  if (!bytes) {
    throw InstallError(EILSEQ, QStringLiteral("The settings file cannot hold the characters of ") + value);
  }
  if (profile::writeString(file, "setup", key, *bytes) != profile::WriteStatus::Ok) {
    throw InstallError(EIO, QStringLiteral("Cannot write ") + fromPath(file));
  }
}

// datapathspec and lastdatabase of the editor's settings, at the installed
// project and its first database.
void pointSettingsAt(const QString& installed, bool appDataReported) {
  QString database;
  for (const QString& name : filesIn(installed)) {
    if (hasSuffixNoCase(name, QStringLiteral(".mdb"))) {
      database = name;
      break;
    }
  }
  if (database.isEmpty()) return;
  const QString appData = GetCommonAppDataPath();
  if (appData.isEmpty()) {
    if (!appDataReported) {
      countFailure();
      message(QStringLiteral("Error in locating Common Application Data Folder"), ui::Icon::Critical,
              QStringLiteral("Tibro"));
    }
    return;
  }
  const QString settings = appData + kSettingsSubfolder;
  std::error_code ec;
  if (!shell::makePrivateFolders(toPath(settings), ec)) fail(ec.value(), settings);
  const fs::path file = shell::findNoCase(toPath(settings), kSettingsFileName.toStdString())
                            .value_or(toPath(settings + kSettingsFileName));
  writeSetting(file, "datapathspec", withSlash(installed));
  writeSetting(file, "lastdatabase", database);
}

}  // namespace

bool CopyList(const QString& projectFolder, const QString& destFolder) {
  const QString copy = destFolder + fromPath(toPath(projectFolder).filename());
  try {
    const QStringList files = filesIn(projectFolder);
    const auto has = [&](const char* suffix) {
      return std::any_of(files.begin(), files.end(),
                         [&](const QString& f) { return hasSuffixNoCase(f, QString::fromLatin1(suffix)); });
    };
    if (!has(".mdb") || !has(".cor")) {
      countFailure();
      message(QStringLiteral("A valid database has not been found in ") + projectFolder);
      return false;
    }
    struct stat st;
    if (::lstat(toPath(copy).c_str(), &st) == 0 &&
        !ask(QStringLiteral("The folder ") + copy +
             QStringLiteral(" already exists. Replace the files of the shipped project in it?"))) {
      return true;
    }
    QStringList written;
    copyFolder(toPath(projectFolder), toPath(copy), &written);
    ChangeAtrib(copy, &written);
    return true;
  } catch (const InstallError& e) {
    message(QStringLiteral("An error has occured when copying a database"));
    reportInstallError(QStringLiteral("CopyList"), e,
                       QStringLiteral("\nSource Path: ") + projectFolder +
                           QStringLiteral("\nDestination Path: ") + destFolder);
    return false;
  }
}

bool CopyToCOMMONAPPDATA(const QString& baseFolder) {
  const QString appData = GetCommonAppDataPath();
  if (appData.isEmpty()) {
    countFailure();
    message(QStringLiteral("Error in locating Common Application Data Folder"), ui::Icon::Critical,
            QStringLiteral("Tibro"));
    return false;
  }
  try {
    const QString settings = appData + kSettingsSubfolder;
    const fs::path settingsPath = toPath(settings);
    std::error_code ec;
    shell::makePrivateFolders(settingsPath, ec);  // a failure shows in the copies
    const QString custom = withSlash(baseFolder) + QStringLiteral("Custom/");
    struct Item {
      QString name;
      fs::path target;
      bool differs;
    };
    std::vector<Item> items;
    QStringList differing;
    for (const QString& name : filesIn(custom)) {
      const std::optional<fs::path> there = shell::findNoCase(settingsPath, name.toStdString());
      if (!there) {
        items.push_back({name, toPath(settings + name), false});
        continue;
      }
      // The user's settings are only ever added to, never replaced.
      if (name.compare(kSettingsFileName, Qt::CaseInsensitive) == 0) continue;
      if (sameContents(toPath(custom + name), *there)) continue;
      items.push_back({name, *there, true});
      differing.push_back(fromPath(there->filename()));
    }
    const bool replace =
        !differing.isEmpty() &&
        ask(QStringLiteral("These files in ") + settings +
            QStringLiteral(" differ from the shipped ones:\n") + differing.join(u'\n') +
            QStringLiteral("\nReplace them?"));
    for (const Item& item : items) {
      if (item.differs && !replace) continue;
      copyFileOver(toPath(custom + item.name), item.target);
      ChangeSecurity(fromPath(item.target));
    }
    return true;
  } catch (const InstallError& e) {
    reportInstallError(QStringLiteral("CopyToCOMMONAPPDATA"), e);
    return false;
  }
}

int installMain(const InstallContext& context) {
  resetFailures();
  const QString base = context.arguments.isEmpty() ? withSlash(context.programFolder) + QStringLiteral("setup/")
                                                   : withSlash(context.arguments);
  const QString custom = base + QStringLiteral("Custom/");
  if (!isFolder(custom)) return kNoCustomFolder;
  try {
    const QString database = custom + QStringLiteral("Database");
    // The last project copied or kept; never one refused.
    QString installed;
    if (isFolder(database)) {
      QStringList names;
      DirSearch(database, names);
      if (names.isEmpty()) {
        countFailure();
        message(QStringLiteral("No Database found in ") + database);
      } else {
        const QString dest = context.askDestination ? context.askDestination() : QString();
        if (!dest.isEmpty()) {
          for (const QString& name : names) {
            if (CopyList(database + u'/' + name, withSlash(dest))) installed = withSlash(dest) + name;
          }
        }
      }
    }
    bool commonFiles = false;
    if (!filesIn(custom).isEmpty()) {
      commonFiles = true;
      CopyToCOMMONAPPDATA(base);
    }
    if (!installed.isEmpty()) pointSettingsAt(installed, commonFiles);
  } catch (const InstallError& e) {
    reportInstallError(QStringLiteral("Main"), e);
  }
  return failuresReported() > 0 ? kRunFailed : kRunOk;
}

}  // namespace custom
