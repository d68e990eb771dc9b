/*
 * Reads the generator's log and converts between its blank page warnings and the lines shown to
 * the user. readGeneratorLog passes each warning to blankPageEntry, and blankPageTarget later
 * takes the chosen line apart again by its blanks. The spacing written by the one is what the
 * other relies on, so the two must change together.
 */
#include "dbbuildlog.h"

#include "basic.h"
#include "routecodes.h"

#include <QRegularExpression>

namespace dbbuild {

namespace {

const QString kFour = QStringLiteral("    ");
const QString kTwo = QStringLiteral("  ");

// A number of the list's line as a 16-bit value; nullopt when it is none.
std::optional<int16_t> smallNumber(const QString& text) {
  // Converted as an int first and then checked, so 40000 is refused instead of wrapping to a
  // negative number.
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return int16_t(value);
}

}  // namespace

GeneratorLog readGeneratorLog(std::string_view bytes) {
  static const QRegularExpression blank(QStringLiteral("^Warning: page (\\d+) of sign (\\d+) is blank in (.*)$"));
  GeneratorLog log;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    // A last line without a newline is still read; pos then lies past the end and stops the loop.
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(pos, end - pos);
    pos = end + 1;
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    const QString line = basic::fromAnsi(raw);
    if (line.startsWith(QStringLiteral("Error:"), Qt::CaseInsensitive)) {
      log.error = line.mid(line.indexOf(u':') + 1);
      // An error ends the reading at once and drops the pages already gathered, so a caller gets
      // either an error or a page list.
      log.blankPages.clear();
      return log;
    }
    const QRegularExpressionMatch m = blank.match(line);
    if (!m.hasMatch()) continue;
    const QString rest = m.captured(3);
    // Keeps what follows the last blank. With no blank lastIndexOf gives -1, so mid(0) keeps the
    // whole text.
    const QString file = basic::trimBlanks(rest.mid(rest.lastIndexOf(u' ') + 1));
    log.blankPages.push_back(blankPageEntry(file, m.captured(2), m.captured(1)));
  }
  return log;
}

QString blankPageEntry(const QString& fileName, const QString& sign, const QString& page) {
  const QString code = core::idFromFileName(fileName);
  // Page 7 of sign 0 for code 12 becomes "12", 4 blanks, "0", 2 blanks and "  7".
  const QString tail = kFour + sign + kTwo + (kTwo + page).right(3);
  if (fileName.contains(QStringLiteral(".inf"), Qt::CaseInsensitive))
    return QStringLiteral("I-") + code.leftJustified(8, u' ', true) + tail;
  return code + tail;
}

std::optional<BlankPageTarget> blankPageTarget(const QString& text) {
  const QString line = basic::trimBlanks(text);
  const qsizetype firstBlank = line.indexOf(u' ');
  if (firstBlank < 0) return std::nullopt;
  BlankPageTarget t;
  if (line.contains(QStringLiteral("I-"))) {
    t.code = basic::trimBlanks(line.mid(2, 3));
    t.listMode = 1;
  } else {
    t.code = line.left(firstBlank);
    t.listMode = 0;
  }
  // For "12    0    7" the code ends at index 2, rest is "0    7", and its first blank parts sign
  // 0 from page 7.
  const QString rest = basic::trimBlanks(line.mid(firstBlank));
  const qsizetype gap = rest.indexOf(u' ');
  if (gap < 0) return std::nullopt;
  const std::optional<int16_t> sign = smallNumber(rest.left(gap));
  const std::optional<int16_t> page = smallNumber(basic::trimBlanks(rest.mid(gap)));
  if (!sign || !page) return std::nullopt;
  t.sign = *sign;
  t.page = *page;
  return t;
}

}  // namespace dbbuild
