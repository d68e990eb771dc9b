#include "shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>

extern char** environ;

namespace shell {

namespace {

std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

// XDG variables holding a relative path are to be ignored.
std::optional<fs::path> envAbsolute(const char* name) {
  auto v = env(name);
  if (!v || !fs::path(*v).is_absolute()) return std::nullopt;
  return fs::path(*v);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// Index after the UTF-8 character at i ('?' stands for one character, not one byte).
size_t nextChar(std::string_view s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

bool writeAll(int fd, std::string_view bytes, std::error_code& ec) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ec = lastError();
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// All the bytes, on the disk before the call returns.
bool writeDurably(int fd, std::string_view bytes, std::error_code& ec) {
  if (!writeAll(fd, bytes, ec)) return false;
  if (::fsync(fd) == 0) return true;
  ec = lastError();
  return false;
}

bool closeChecked(int fd, std::error_code& ec) {
  if (::close(fd) == 0) return true;
  ec = lastError();
  return false;
}

std::string randomSuffix() {
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  std::lock_guard lock(mutex);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
  return text;
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a shell-quoted text that
// may begin with $HOME.
std::optional<fs::path> userDirsDocuments(const fs::path& home) {
  fs::path config;
  if (auto c = envAbsolute("XDG_CONFIG_HOME"))
    config = *c;
  else if (!home.empty())
    config = home / ".config";
  else
    return std::nullopt;
  std::error_code ec;
  auto text = readFile(config / "user-dirs.dirs", ec);
  if (!text) return std::nullopt;
  const std::string_view key = "XDG_DOCUMENTS_DIR=\"";
  size_t pos = 0;
  while (pos < text->size()) {
    size_t end = text->find('\n', pos);
    if (end == std::string::npos) end = text->size();
    std::string_view line(text->data() + pos, end - pos);
    pos = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    std::string value;
    bool closed = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        value.push_back(line[++i]);
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value.push_back(line[i]);
      }
    }
    if (!closed) continue;
    if (value == "$HOME" || value.starts_with("$HOME/")) {
      if (home.empty()) continue;
      value = home.string() + value.substr(5);
    }
    if (fs::path(value).is_absolute()) return fs::path(value);
  }
  return std::nullopt;
}

std::mutex gTempMutex;
fs::path gTempFolder;

}  // namespace

fs::path programFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path settingsFolder() {
  fs::path base;
  if (auto data = envAbsolute("XDG_DATA_HOME"))
    base = *data;
  else if (auto home = env("HOME"))
    base = fs::path(*home) / ".local" / "share";
  else
    return {};
  return base / "Corvane Voraduvo" / "Tibro";
}

bool makePrivateFolders(const fs::path& folder, std::error_code& ec) {
  ec.clear();
  if (folder.empty()) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return false;
  }
  fs::path current;
  for (const fs::path& part : folder) {
    current /= part;
    if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST) {
      ec = lastError();
      return false;
    }
  }
  if (!fs::is_directory(folder, ec)) {
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

fs::path documentsFolder() {
  if (auto docs = envAbsolute("XDG_DOCUMENTS_DIR")) return *docs;
  fs::path home = env("HOME").value_or("");
  if (auto docs = userDirsDocuments(home)) return *docs;
  if (home.empty()) return {};
  std::error_code ec;
  if (fs::is_directory(home / "Documents", ec)) return home / "Documents";
  return home;
}

fs::path privateTempFolder() {
  std::lock_guard lock(gTempMutex);
  if (!gTempFolder.empty()) return gTempFolder;
  fs::path base = envAbsolute("TMPDIR").value_or("/tmp");
  std::string pattern = (base / "tibro-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  gTempFolder = pattern;
  return gTempFolder;
}

void removePrivateTempFolder() {
  std::lock_guard lock(gTempMutex);
  if (gTempFolder.empty()) return;
  std::error_code ec;
  fs::remove_all(gTempFolder, ec);  // does not follow symbolic links out of the folder
  gTempFolder.clear();
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  constexpr size_t none = std::string_view::npos;
  size_t p = 0, n = 0;
  size_t starP = none, starN = 0;  // where the last '*' may take one character more
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n = nextChar(name, n);
    } else if (p < pattern.size() && lowerAscii(pattern[p]) == lowerAscii(name[n])) {
      ++p;
      ++n;
    } else if (starP != none) {
      p = starP;
      n = starN = nextChar(name, starN);
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> listFiles(const fs::path& folder, std::string_view pattern,
                                   std::error_code& ec) {
  ec.clear();
  std::vector<std::string> names;
  fs::directory_iterator it(folder, ec);
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code typeEc;
    if (name.starts_with('.') || !it->is_regular_file(typeEc)) continue;
    if (wildcardMatch(pattern, name)) names.push_back(std::move(name));
  }
  if (ec) return {};
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<fs::path> findNoCase(const fs::path& folder, std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  fs::path exact = folder / name;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::optional<std::string> best;
  // A name of few letters has few spellings: asking for each is much cheaper
  // than listing a large folder (a code shift asks once per route file).
  std::vector<size_t> letters;
  for (size_t i = 0; i < name.size(); ++i)
    if (lowerAscii(name[i]) != upperAscii(name[i])) letters.push_back(i);
  if (letters.size() <= 6) {
    for (uint32_t spelling = 0; spelling < (1u << letters.size()); ++spelling) {
      std::string candidate(name);
      for (size_t b = 0; b < letters.size(); ++b)
        candidate[letters[b]] = (spelling >> b) & 1 ? upperAscii(name[letters[b]]) : lowerAscii(name[letters[b]]);
      struct stat st {};
      if (::lstat((folder / candidate).c_str(), &st) == 0 && (!best || candidate < *best)) best = candidate;
    }
    if (!best) return std::nullopt;
    return folder / *best;
  }
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return std::nullopt;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (equalsNoCase(entry, name) && (!best || entry < *best)) best = std::move(entry);
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

std::optional<fs::path> resolveNoCase(const fs::path& path) {
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) return path;
  fs::path current = path.root_path();
  for (const fs::path& part : path.relative_path()) {
    const std::string text = part.string();
    if (text.empty()) continue;  // a trailing separator
    if (text == "." || text == "..") {
      current /= part;
      continue;
    }
    auto found = findNoCase(current, text);
    if (!found) return std::nullopt;
    current = std::move(*found);
  }
  return current;
}

bool appendToFile(const fs::path& file, std::string_view bytes, std::error_code& ec) {
  ec.clear();
  // Logs lie in folders other users may share: a link planted in the log's
  // place must not send our lines into a file of its choosing.
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    ec = lastError();
    return false;
  }
  bool ok = writeAll(fd, bytes, ec);
  return closeChecked(fd, ec) && ok;
}

bool renameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
  ec.clear();
  struct stat source {};
  if (::lstat(from.c_str(), &source) != 0) {
    ec = lastError();
    return false;
  }
  // A name that differs only in case is the same file to the user; the
  // exclusive steps below then guard the exact name against a racing writer.
  if (findNoCase(to.parent_path(), to.filename().string())) {
    ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  int err = errno;
  if (err != EINVAL && err != ENOSYS && err != ENOTSUP) {
    ec = std::error_code(err, std::generic_category());
    return false;
  }
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) != 0) {
      ec = lastError();
      ::unlink(to.c_str());
      return false;
    }
    return true;
  }
  err = errno;
  if (err != EPERM && err != ENOTSUP && err != EXDEV && err != EMLINK && err != ENOSYS) {
    ec = std::error_code(err, std::generic_category());
    return false;
  }
  // No hard links here: claim the name first, then rename over our own
  // placeholder.
  int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    ec = lastError();
    return false;
  }
  ::close(fd);
  if (::rename(from.c_str(), to.c_str()) != 0) {
    ec = lastError();
    ::unlink(to.c_str());
    return false;
  }
  return true;
}

namespace {

// The file that a write to `file` lands in: the end of its chain of symbolic
// links (a relative link counts from the link's own folder), or `file` itself.
std::optional<fs::path> linkTarget(const fs::path& file, std::error_code& ec) {
  fs::path current = file;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    fs::path next = fs::read_symlink(current, ec);
    if (ec) return std::nullopt;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return std::nullopt;
}

// Writes over the file itself, for a file whose owner a new file of ours
// could not carry. Not safe against a crash half way, so only the fallback.
// The old bytes are written over and only then cut to the new length: no
// truncation first, which would give up the old file's disk space (and all of
// its content) before a write that may then run out of room.
bool rewriteInPlace(const fs::path& file, std::string_view bytes, std::error_code& ec) {
  int fd = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    ec = lastError();
    return false;
  }
  bool ok = writeAll(fd, bytes, ec);
  if (ok && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    ec = lastError();
    ok = false;
  }
  if (ok && ::fsync(fd) != 0) {
    ec = lastError();
    ok = false;
  }
  return closeChecked(fd, ec) && ok;
}

}  // namespace

bool replaceFile(const fs::path& given, std::string_view bytes, std::error_code& ec) {
  ec.clear();
  // Through a link the target is replaced and the link stays a link.
  const std::optional<fs::path> target = linkTarget(given, ec);
  if (!target) return false;
  const fs::path& file = *target;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  struct stat old{};
  const bool existed = ::stat(file.c_str(), &old) == 0;
  // The rename needs only the folder's permission; the file's own decides.
  if (existed && ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
    ec = lastError();
    return false;
  }

  // A hidden name, so a temporary left by a crash is not listed as a file.
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    temp = folder / ("." + file.filename().string() + "." + randomSuffix() + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    ec = lastError();
    return false;
  }
  // The new file carries the old one's owner and mode (owner first: a change
  // of owner may clear mode bits; mode last: a write may clear set-id bits).
  // Only root or the owner may give a file to its owner; anyone else writes
  // the old file in place instead, settled before any bytes are written.
  bool ok = true;
  if (existed && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    if (errno == EPERM) {
      ::close(fd);
      ::unlink(temp.c_str());
      return rewriteInPlace(file, bytes, ec);
    }
    ec = lastError();
    ok = false;
  }
  ok = ok && writeDurably(fd, bytes, ec);
  if (ok && existed && ::fchmod(fd, old.st_mode & 07777) != 0) {
    ec = lastError();
    ok = false;
  }
  ok = closeChecked(fd, ec) && ok;
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ec = lastError();
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; the new content is in place either way.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool copyFileReplacing(const fs::path& from, const fs::path& to, std::error_code& ec) {
  const std::optional<std::string> bytes = readFile(from, ec);
  return bytes && replaceFile(to, *bytes, ec);
}

bool syncFileSystem(const fs::path& anyPath, std::error_code& ec) {
  ec.clear();
  const int fd = ::open(anyPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  const int rc = ::syncfs(fd);
  if (rc != 0) ec.assign(errno, std::generic_category());
  ::close(fd);
  return rc == 0;
}

std::optional<std::string> readFile(const fs::path& file, std::error_code& ec) {
  ec.clear();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ec = lastError();
    return std::nullopt;
  }
  std::string data;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ec = lastError();
      ::close(fd);
      return std::nullopt;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

int startProcess(const fs::path& program, const std::vector<std::string>& args, bool wait) {
  std::string path = program.string();
  if (path.empty()) return -1;
  std::vector<std::string> strings;
  strings.reserve(args.size() + 1);
  strings.push_back(path);
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  // posix_spawnp searches PATH only for a bare name, as the shell would.
  pid_t pid = 0;
  if (::posix_spawnp(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  if (!wait) return static_cast<int>(pid);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace shell
