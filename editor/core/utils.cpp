/*
 * Supplies the editor's small helpers for files, numbers, texts, character codes and windows.
 * Listing helpers share one route: listPath splits the text at its last '/' and keeps any error,
 * and the caller decides what the error means, either through listOrThrow, for which a missing
 * folder is merely empty, or in dirExists, which answers false. IsFolderReadOnly goes its own way
 * with the folder's mode and a probe file. Arithmetic is done in wider integers and narrowed by
 * basic::toInt16, which throws when the result does not fit; a few functions catch such errors,
 * report them and return a fallback.
 */
#include "utils.h"

#include "countrycodes.h"
#include "errorreport.h"
#include "shell.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace UTILS {

namespace fs = std::filesystem;
using basic::Bool16;
using basic::BasicError;

namespace {

// A listing of a path the way the editor names one: a folder ending with
// '/' (every file of it) or a folder and a name or wildcard pattern.
struct Listing {
  // Kept beside the names, which carry no folder, so that callers can build the full path as
  // folder / name.
  fs::path folder;
  std::vector<std::string> names;
  std::error_code ec;
};

Listing listPath(const QString& path) {
  Listing listing;
  qsizetype slash = path.lastIndexOf(u'/');
  QString pattern = path.mid(slash + 1);
  if (slash < 0) {
    listing.folder = ".";
  } else {
    // For a slash in first place the part before it is empty, so the root is named outright.
    listing.folder = basic::toPath(slash == 0 ? QStringLiteral("/") : path.left(slash));
  }
  // Must come before the pattern is filled in, or an empty path would list the whole current
  // folder.
  if (path.isEmpty()) return listing;
  if (pattern.isEmpty()) pattern = QStringLiteral("*");
  listing.names = shell::listFiles(listing.folder, pattern.toStdString(), listing.ec);
  return listing;
}

bool folderMissing(const std::error_code& ec) {
  // The second error arises when a part of the path is an ordinary file, as in "Route.DAT/x".
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

// The listing's files; a folder that does not exist lists nothing, other
// failures throw.
Listing listOrThrow(const QString& path) {
  Listing listing = listPath(path);
  if (listing.ec) {
    if (folderMissing(listing.ec)) {
      listing.names.clear();
    } else {
      basic::throwFileError(listing.ec, listing.folder, true);
    }
  }
  return listing;
}

void removeFile(const fs::path& file) {
  std::error_code ec;
  // remove() also returns false, but without an error, when the file has already gone; that is no
  // failure here.
  if (!fs::remove(file, ec) && ec) basic::throwFileError(ec, file);
}

bool inOurGroups(gid_t gid) {
  // getgroups() need not include the effective group, so it is compared on its own.
  if (gid == getegid()) return true;
  // With size 0 the call only returns how many groups there are.
  int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(n));
  // The second call may return fewer groups, or -1 on failure, in which case the loop does not
  // run.
  n = getgroups(n, groups.data());
  for (int i = 0; i < n; ++i) {
    if (groups[static_cast<size_t>(i)] == gid) return true;
  }
  return false;
}

// The write bit of the permission class we belong to for this folder.
bool modeLetsUsWrite(const struct stat& st) {
  // The classes exclude one another: an owner without the write bit is refused even if group or
  // others have it. Root gets no exception here.
  if (st.st_uid == geteuid()) return (st.st_mode & S_IWUSR) != 0;
  if (inOurGroups(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

// Errors that mean "not writable", as an answer and not as a failure to report. EROFS comes from a
// file system mounted read-only.
bool isAccessRefusal(int error) { return error == EACCES || error == EROFS || error == EPERM; }

}  // namespace

QString StripExtension(const QString& name) {
  qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

QString FileBaseName(const QString& path) {
  qsizetype end = path.lastIndexOf(u'.');
  if (end < 0) end = path.size();
  qsizetype begin = end;
  // Walks back from the last dot and accepts both Windows and Unix separators:
  // "C:\fonts\ARIAL.FNT" stops at the second backslash and gives "ARIAL".
  while (begin > 0) {
    QChar c = path[begin - 1];
    if (c == u'/' || c == u'\\' || c == u':') break;
    --begin;
  }
  return path.mid(begin, end - begin);
}

QString GetTempFolder() {
  fs::path folder = shell::privateTempFolder();
  if (folder.empty()) return QString();
  QString text = basic::fromPath(folder);
  if (!text.endsWith(u'/')) text += u'/';
  // The limit includes the '/' just added; a longer path counts as no folder at all.
  if (text.size() > 1024) return QString();
  return text;
}

Bool16 dirExists(const QString& path) {
  try {
    Listing listing = listPath(path);
    if (listing.ec) basic::throwFileError(listing.ec, listing.folder, true);
    return !listing.names.empty();
  } catch (const BasicError& e) {
    // These errors just mean that nothing can be found there, so the answer is false without a
    // message. Others are reported and then also give false.
    switch (e.number()) {
      case basic::kBadFileNameOrNumber:
      case basic::kDeviceUnavailable:
      case basic::kDiskNotReady:
      case basic::kPathNotFound:
        break;
      default:
        core::reportError(QStringLiteral("UTILS/dirExists : "), e);
        break;
    }
  }
  return false;
}

// The path may hold a wildcard or end with '/', and then every file it lists is deleted. The first
// failure throws and leaves the remaining files in place.
void DeleteIfExists(const QString& path) {
  Listing listing = listOrThrow(path);
  for (const std::string& name : listing.names) removeFile(listing.folder / name);
}

void DeleteLongInfFiles(const QString& folder) {
  Listing listing = listOrThrow(folder + QStringLiteral("*.Inf"));
  for (const std::string& name : listing.names) {
    if (StripExtension(QString::fromStdString(name)).size() > 9) removeFile(listing.folder / name);
  }
}

int16_t CountMatchingFiles(const QString& folder, const QString& pattern) {
  Listing listing = listOrThrow(folder + pattern);
  const bool anyLength = pattern.contains(u'*');
  int64_t count = 0;
  for (const std::string& name : listing.names) {
    // Names are measured in QString characters like the pattern, not in bytes, so a letter outside
    // ASCII does not count double.
    if (anyLength || QString::fromStdString(name).size() == pattern.size()) ++count;
  }
  return basic::toInt16(count);
}

Bool16 IsFolderReadOnly(const QString& folder) {
  static const QString kPlace = QStringLiteral("Utils/IsFolderReadOnly : ");
  // The probe's name is joined to the folder text as given, like every file
  // name of the editor, so a folder without its '/' probes beside itself.
  const QString probeStem = folder + QStringLiteral("xyz");
  fs::path probeFolder = basic::toPath(probeStem).parent_path();
  if (probeFolder.empty()) probeFolder = ".";

  struct stat st {};
  if (stat(probeFolder.c_str(), &st) != 0) {
    int error = errno;
    // Being refused even a look at the folder counts as read-only.
    if (isAccessRefusal(error)) return true;
    core::reportError(kPlace, BasicError(basic::fileErrorNumber(
                                  std::error_code(error, std::generic_category()), probeFolder, true)));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    core::reportError(kPlace, BasicError(basic::kPathNotFound));
    return false;
  }
  // Asked before the probe, because root could create a file whatever the mode says.
  if (!modeLetsUsWrite(st)) return true;

  // A unique name made exclusively: an existing file is never touched.
  std::string probe = (probeStem + QStringLiteral("XXXXXX.xyz")).toStdString();
  // The 4 is the length of ".xyz", which must stay at the end. mkstemps writes the chosen name
  // into the buffer, and unlink below relies on that.
  int fd = mkstemps(probe.data(), 4);
  if (fd < 0) {
    int error = errno;
    // The mode may allow writing where the file system does not, and only this attempt shows it.
    if (isAccessRefusal(error)) return true;
    core::reportError(kPlace, BasicError(basic::fileErrorNumber(
                                  std::error_code(error, std::generic_category()), probe)));
    return false;
  }
  close(fd);
  unlink(probe.c_str());
  return false;
}

Bool16 InRange(int16_t value, int16_t low, int16_t high) { return low <= value && value <= high; }

int16_t ClampInt(int16_t value, int16_t low, int16_t high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

int16_t MaxInt(int16_t a, int16_t b) { return a > b ? a : b; }
int16_t MinInt(int16_t a, int16_t b) { return a < b ? a : b; }

void WrapIncrement(int16_t& value, int16_t step, int16_t low, int16_t high) {
  // The sum is narrowed before it is stored, so an overflow throws and leaves the caller's value
  // alone.
  value = basic::toInt16(int32_t(value) + step);
  // With low <= high at most one of the two corrections applies.
  if (value > high) value = low;
  if (value < low) value = high;
}

int16_t WrapAdd(int16_t value, int16_t low, int16_t high, int16_t step) {
  int16_t result = basic::toInt16(int32_t(value) + step);
  if (result > high) return low;
  if (result < low) return high;
  return result;
}

Bool16 IsBlankText(const QString& text) {
  if (!text.isEmpty() && text[0] == QChar(0)) return true;
  return basic::trimBlanks(text).isEmpty();
}

Bool16 AllCharsIn(const QString& text, const QString& set) {
  for (QChar c : text) {
    if (!set.contains(c)) return false;
  }
  return true;
}

Bool16 IsZeroNumber(const QString& text) {
  // An empty text spells no number at all, so it is not zero.
  if (text.isEmpty()) return false;
  // Lets through digits only, so val() never sees a sign, a point or an exponent. Its result is a
  // floating-point number, so long rows of zeros are no problem.
  if (!AllCharsIn(text, QStringLiteral("0123456789"))) return false;
  return basic::val(text) == 0.0;
}

QString NulToSpaceTrim(QString& text) {
  text.replace(QChar(0), u' ');
  return basic::trimBlanks(text);
}

int16_t SplitCommaList(QString& text, basic::BasicArray<QString>& list) {
  int32_t i = 1;
  const int32_t upper = list.ubound();
  while (i <= upper) {
    qsizetype comma = text.indexOf(u',');
    if (comma < 0) {
      list(i) = text;
      text.clear();
      return basic::toInt16(i);
    }
    list(i) = text.left(comma);
    // Each stored item is cut off together with its comma, so the text always holds just the part
    // not yet placed.
    text.remove(0, comma + 1);
    ++i;
  }
  // Reached when the list is full, with i one past its upper bound.
  return basic::toInt16(i);
}

int32_t ExtractParameters(const QString& list, const QString& key) {
  try {
    // The first occurrence counts wherever it stands. For "tc=5,tp=3" and "TC=" the rest is
    // "5,tp=3", cut at the comma to "5".
    qsizetype at = list.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) return 0;
    QString rest = list.mid(at + key.size());
    qsizetype comma = rest.indexOf(u',');
    if (comma >= 0) rest.truncate(comma);
    return basic::valInt32(rest);
  } catch (const BasicError& e) {
    core::reportError(QStringLiteral("Utils/ExtractParameters : "), e);
  }
  return 0;
}

void CentreForm(QWidget* window) {
  if (window == nullptr) return;
  QScreen* screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const QRect frame = window->frameGeometry();
  // The frame includes the title bar, and the screen's own origin is added because a second screen
  // need not start at 0. On a screen 1920 wide, a frame of 200 goes 860 from its left edge.
  window->move(area.left() + (area.width() - frame.width()) / 2,
               area.top() + (area.height() - frame.height()) / 2);
}

QString GetLocaleText(int32_t item) {
  if (item == LOCALE_ICOUNTRY) {
    int code = core::countryCodeOf(QLocale().territory());
    return code == 0 ? QString() : QString::number(code);
  }
  return QString();
}

// Widened to 64 bits first, so that even the lowest 32-bit code can be reduced by 32768 without
// overflow.
int16_t CharCodeToInteger(int32_t code) { return basic::toInt16(int64_t(code) - 32768); }

int32_t NormaliseDbcsCode(int32_t& code) {
  if (code < 256) return code;
  int32_t c = code;
  // Clamping first keeps the steps below in range: a lead of 0x88 then has a trail of at least
  // 0x40 and is never lowered, and a lead of 0xFE ends at 0xFE and is never raised.
  if (c > 0xFEFE) c = 0xFEFE;
  if (c < 0x8840) c = 0x8840;
  int32_t lead = c / 256;
  int32_t trail = c % 256;
  if (trail < 0x3F) {
    trail = 0x40;
  } else if (trail == 0x3F) {
    lead -= 1;
    trail = 0xFE;
  } else if (trail == 0x7F) {
    trail = 0xA1;
  } else if (trail >= 0x80 && trail <= 0xA0) {
    // The lower part of the gap falls back to 0x7E, while 0x7F itself moves forward to 0xA1.
    trail = 0x7E;
  } else if (trail == 0xFF) {
    lead += 1;
    trail = 0x40;
  }
  code = lead * 256 + trail;
  return code;
}

int32_t SurrogatesToCodePoint(int32_t high, int32_t low) {
  // Code units above 32,767 come as unit - 65,536.
  if (high < 0) high += 65536;
  if (low < 0) low += 65536;
  if (high < 0xD800 || high > 0xDBFF || low < 0xDC00 || low > 0xDFFF) return 0;
  // Each half carries ten bits, hence the factor 1024; the largest pair gives exactly 0x10FFFF.
  return 0x10000 + (high - 0xD800) * 1024 + (low - 0xDC00);
}

void CodePointToSurrogates(int32_t codePoint, QString& high, QString& low) {
  if (codePoint < 0x10000 || codePoint > 0x10FFFF) {
    high.clear();
    low.clear();
    return;
  }
  // At most 20 bits remain, ten for each half. For 128512 this is 62976: the upper part 61 gives
  // "D83D" and the lower part 512 gives "DE00".
  int32_t v = codePoint - 0x10000;
  high = QStringLiteral("%1").arg(0xD800 + (v >> 10), 4, 16, QLatin1Char('0')).toUpper();
  low = QStringLiteral("%1").arg(0xDC00 + (v & 0x3FF), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace UTILS
