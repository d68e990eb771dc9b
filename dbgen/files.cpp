/*
 * Reads files whole, finds and lists names on disk, and writes outputs through a temporary file.
 * The lookups report trouble by their results: an unreadable folder gives an empty list, an
 * unmatched path comes back as given. An output goes through create(), write() and commit(), which
 * closes the file if finish() has not done so and then renames it. Until that rename succeeds the
 * object owns the temporary file, and its destructor closes and removes it.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace dbgen {

// The size is taken once from fstat, and a file that shrinks meanwhile ends in ReadFailed. The
// content of bytes counts only with Ok, since a failed read can leave it partly filled.
ReadStatus readWholeFile(const fs::path& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadStatus::OpenFailed;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return ReadStatus::StatFailed;
  }
  // A folder can be opened read-only, so it has to be turned away here.
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return ReadStatus::ReadFailed;
  }
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got != bytes.size()) return ReadStatus::ReadFailed;
  return ReadStatus::Ok;
}

namespace {

bool equalNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

bool endsWithNoCase(const std::string& s, const std::string& tail) {
  // The size test comes first because the subtraction would wrap for a name shorter than the tail.
  return s.size() >= tail.size() && equalNoCase(s.substr(s.size() - tail.size()), tail);
}

// Regular files of a folder (links followed), in byte-wise name order.
std::vector<std::string> filesOf(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (it->is_regular_file(fec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

fs::path findNoCase(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  fs::path found;
  for (const auto& part : path) {
    fs::path next = found / part;
    if (found.empty() || part == "." || part == ".." || fs::exists(next, ec)) {
      found = next;
      continue;
    }
    std::vector<std::string> matches;
    for (fs::directory_iterator it(found, ec), end; !ec && it != end; it.increment(ec))
      if (equalNoCase(it->path().filename().string(), part.string()))
        matches.push_back(it->path().filename().string());
    // One component without a match gives back the whole original path, not a half-corrected one.
    if (matches.empty()) return path;
    // Folder order is unspecified; sorting makes the choice repeatable. If "DATA" and "data" both
    // match "Data", "DATA" wins.
    std::sort(matches.begin(), matches.end());
    found /= matches.front();
  }
  return found;
}

bool isRouteFileName(const std::string& name) {
  return name.size() == 12 && name[8] == '.' && (name[11] == 'r' || name[11] == 'R');
}

bool isInfoFileName(const std::string& name) { return endsWithNoCase(name, ".inf"); }

unsigned long long leadingNumber(const std::string& name) {
  unsigned long long n = 0;
  for (char c : name) {
    if (c < '0' || c > '9') break;
    // The cap at a twentieth of the maximum leaves room for the next digit: ten times the cap plus
    // 9 still fits, so long digit runs cannot overflow.
    n = std::min<unsigned long long>(n * 10 + (c - '0'), ULLONG_MAX / 20);
  }
  return n;
}

std::vector<std::string> listRouteFiles(const fs::path& folder) {
  std::vector<std::string> names = filesOf(folder);
  std::erase_if(names, [](const std::string& n) { return !isRouteFileName(n); });
  return names;
}

std::vector<std::string> listInfoFiles(const fs::path& folder) {
  std::vector<std::string> names = filesOf(folder);
  std::erase_if(names, [](const std::string& n) { return !isInfoFileName(n); });
  // The sort must be stable to keep the name order of filesOf among equal numbers: "9.inf"
  // precedes "10.inf", and "07.inf" precedes "7.inf". Names without a leading digit count as 0 and
  // come first.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return leadingNumber(a) < leadingNumber(b);
  });
  return names;
}

PendingFile::~PendingFile() { discard(); }

PendingFile::PendingFile(PendingFile&& other) noexcept
    : fd_(other.fd_), temp_(std::move(other.temp_)), final_(std::move(other.final_)) {
  // The source must give up both handle and name, or its destructor would close and delete the
  // file now owned here.
  other.fd_ = -1;
  other.temp_.clear();
}

bool PendingFile::create(const fs::path& finalPath) {
  discard();
  final_ = finalPath;
  std::string name = ".";
  name += finalPath.filename().string();
  name += ".XXXXXX";
  // Sharing the final folder keeps the later rename within one file system. mkstemp overwrites the
  // six X's in pattern with the name it chose.
  std::string pattern = (finalPath.parent_path() / name).string();
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) return false;
  temp_ = pattern;
  // mkstemp makes the file private; the final file gets the usual permissions.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd_, 0666 & ~mask);
  return true;
}

bool PendingFile::write(const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  // A write may take fewer bytes than asked, so the rest is sent again. After false, part of the
  // data may be in the file, and commit() does not know of the failure: the caller must check.
  while (size > 0) {
    ssize_t n = ::write(fd_, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool PendingFile::finish() {
  if (fd_ < 0) return false;
  int rc = ::close(fd_);
  // The handle is dropped even when close fails, so it is never closed twice.
  fd_ = -1;
  return rc == 0;
}

bool PendingFile::commit() {
  if (fd_ >= 0 && !finish()) return false;
  if (temp_.empty()) return false;
  std::error_code ec;
  fs::rename(temp_, final_, ec);
  if (ec) return false;
  // With the name cleared, discard() has nothing left to remove and a second commit() returns
  // false.
  temp_.clear();
  return true;
}

void PendingFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) {
    // The error_code form keeps remove from throwing on a file system error, which matters because
    // the destructor runs this.
    std::error_code ec;
    fs::remove(temp_, ec);
    temp_.clear();
  }
}

}  // namespace dbgen
