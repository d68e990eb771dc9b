/*
 * Reads the regeneration list files and turns their lines into page references. readListFile loads
 * the bytes and listLines splits them; an entry then goes to the log reader, which splits at
 * blanks, or to the lock reader, which goes by fixed columns.
 */
#include "regenlines.h"

#include "basic.h"
#include "shell.h"
#include "state.h"

namespace regen {

namespace {

const QString kInfoMark = QStringLiteral("I-");

// A number of a line: val's leading number, nothing when it does not fit.
std::optional<int16_t> number(QStringView text) {
  try {
    return basic::valInt16(text);
  } catch (const basic::BasicError&) {
    return std::nullopt;
  }
}

// The information code after "I-": up to 8 characters, blanks trimmed.
QString infoCode(const QString& line) { return basic::trimBlanks(QStringView(line).mid(2, 8)); }

}  // namespace

std::optional<PageRef> readRegenLogLine(const QString& entry) {
  const QString line = basic::trimBlanks(entry);
  const qsizetype blank = line.indexOf(u' ');
  if (blank < 0) return std::nullopt;
  PageRef ref;
  if (line.contains(kInfoMark)) {
    ref.code = infoCode(line);
    ref.idMode = 1;
  } else {
    ref.code = line.left(blank);
  }
  // Trimming again lets several blanks stand between code and sign: "123   2 5" leaves "2 5", so
  // sign 2 and page 5.
  const QString rest = basic::trimBlanks(QStringView(line).mid(blank + 1));
  const qsizetype gap = rest.indexOf(u' ');
  if (gap < 0) return std::nullopt;
  const auto sign = number(QStringView(rest).left(gap));
  const auto page = number(QStringView(rest).mid(gap + 1));
  if (!sign || !page) return std::nullopt;
  ref.sign = *sign;
  ref.page = *page;
  return ref;
}

std::optional<PageRef> readRegenLockLine(const QString& entry) {
  const QString line = basic::trimBlanks(entry);
  // The code's 10 characters, 6 blanks and at least the sign.
  if (line.size() < 17) return std::nullopt;
  PageRef ref;
  if (line.contains(kInfoMark)) {
    ref.code = infoCode(line);
    ref.idMode = 1;
  } else {
    ref.code = line.left(10);
  }
  // The sign sits at index 16, after 10 + 6 characters, while the page is counted from the end: a
  // line going on "12   15" from there gives sign 12 and page 15.
  const auto sign = number(QStringView(line).mid(16, 2));
  const auto page = number(QStringView(line).right(2));
  if (!sign || !page) return std::nullopt;
  ref.sign = *sign;
  ref.page = *page;
  return ref;
}

QStringList listLines(std::string_view bytes) {
  QStringList lines;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    // Without a line feed, end is npos and substr takes all that is left. "a", LF, LF, "b" gives
    // three lines, the middle one empty.
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(basic::fromAnsi(line));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

QStringList readListFile(const QString& name) {
  const std::filesystem::path file = basic::namedFile(core::state().DataFolder + name);
  std::error_code ec;
  const std::optional<std::string> bytes = shell::readFile(file, ec);
  // The error code is not passed on, so a caller cannot tell a missing or unreadable file from an
  // empty one.
  return bytes ? listLines(*bytes) : QStringList();
}

}  // namespace regen
