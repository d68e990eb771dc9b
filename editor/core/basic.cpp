#include "basic.h"

#include "codepage.h"
#include "shell.h"

#include <cerrno>
#include <cmath>

namespace basic {

namespace fs = std::filesystem;

QString errorDescription(int32_t number) {
  switch (number) {
    case kOverflow: return QStringLiteral("Overflow");
    case kSubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case kTypeMismatch: return QStringLiteral("Type mismatch");
    case kBadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case kFileNotFound: return QStringLiteral("File not found");
    case kDeviceIoError: return QStringLiteral("Device I/O error");
    case kFileAlreadyExists: return QStringLiteral("File already exists");
    case kDiskFull: return QStringLiteral("Disk full");
    case kTooManyFiles: return QStringLiteral("Too many files");
    case kDeviceUnavailable: return QStringLiteral("Device unavailable");
    case kDiskNotReady: return QStringLiteral("Disk not ready");
    case kPathFileAccessError: return QStringLiteral("Path/File access error");
    case kPathNotFound: return QStringLiteral("Path not found");
    case kInvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case kDbObjectNotFound: return QStringLiteral("The database engine could not find the object");
    case kDbFileNotFound: return QStringLiteral("The database file could not be found");
    case kDbFileNotAccessible:
      return QStringLiteral("The database file is already in use or cannot be opened");
    case kDbColumnNotFound: return QStringLiteral("Item not found in this collection");
    default: break;
  }
  return QStringLiteral("Application-defined or object-defined error");
}

BasicError::BasicError(int32_t number) : BasicError(number, errorDescription(number)) {}

BasicError::BasicError(int32_t number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

int32_t fileErrorNumber(const std::error_code& ec, const fs::path& path, bool pathIsFolder) {
  if (ec.category() != std::generic_category() && ec.category() != std::system_category()) {
    return kPathFileAccessError;
  }
  switch (ec.value()) {
    case ENOENT:
    case ENOTDIR: {
      if (pathIsFolder) return kPathNotFound;
      std::error_code ignored;
      fs::path folder = path.parent_path();
      if (folder.empty()) folder = ".";
      return fs::is_directory(folder, ignored) ? kFileNotFound : kPathNotFound;
    }
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case ELOOP:
      return kPathFileAccessError;
    case EEXIST: return kFileAlreadyExists;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return kBadFileNameOrNumber;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    case ENOMEDIUM: return kDiskNotReady;
    case EIO: return kDeviceIoError;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    default: break;
  }
  return kPathFileAccessError;
}

void throwFileError(const std::error_code& ec, const fs::path& path, bool pathIsFolder) {
  throw BasicError(fileErrorNumber(ec, path, pathIsFolder));
}

double val(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
  QString number;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) number += text[i++];
  bool digits = false;
  while (i < n && text[i] >= u'0' && text[i] <= u'9') {
    number += text[i++];
    digits = true;
  }
  if (i < n && text[i] == u'.') {
    number += text[i++];
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
      number += text[i++];
      digits = true;
    }
  }
  if (!digits) return 0.0;
  if (number.endsWith(u'.')) number.chop(1);
  bool ok = false;
  double value = number.toDouble(&ok);  // always the C locale
  return ok ? value : 0.0;
}

namespace {

double roundHalfEven(double value) {
  double down = std::floor(value);
  double diff = value - down;
  if (diff > 0.5) return down + 1.0;
  if (diff < 0.5) return down;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

template <typename T>
T roundTo(double value) {
  if (!std::isfinite(value)) throw BasicError(kOverflow);
  double r = roundHalfEven(value);
  if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max())) {
    throw BasicError(kOverflow);
  }
  return static_cast<T>(r);
}

}  // namespace

int16_t roundToInt16(double value) { return roundTo<int16_t>(value); }
int32_t roundToInt32(double value) { return roundTo<int32_t>(value); }

QString numberWithSign(int64_t value) {
  QString digits = QString::number(value);
  return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString trimBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.mid(begin, end - begin).toString();
}

QString trimTrailingBlanks(QStringView text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  return text.left(end).toString();
}

std::string toAnsi(QStringView text) {
  return codepage::fromUnicode(std::u16string_view(text.utf16(), size_t(text.size())));
}

std::optional<std::string> toAnsiExact(QStringView text) {
  return codepage::fromUnicodeExact(std::u16string_view(text.utf16(), size_t(text.size())));
}

QString fromAnsi(std::string_view bytes) {
  std::u16string u = codepage::toUnicode(bytes);
  return QString::fromUtf16(u.data(), qsizetype(u.size()));
}

fs::path toPath(const QString& text) { return fs::path(text.toStdString()); }

QString fromPath(const fs::path& path) { return QString::fromStdString(path.string()); }

fs::path namedFile(const QString& path) {
  fs::path given = toPath(path);
  qsizetype slash = path.lastIndexOf(u'/');
  QString name = path.mid(slash + 1);
  if (name.isEmpty()) return given;
  fs::path folder = slash < 0 ? fs::path(".") : toPath(slash == 0 ? QStringLiteral("/") : path.left(slash));
  std::optional<fs::path> found = shell::findNoCase(folder, name.toStdString());
  if (!found) return given;
  return slash < 0 ? found->filename() : *found;
}

}  // namespace basic
