/*
 * Translates between route codes and route file names. routeFileName builds a path according to
 * the IdMode in the editor state, while idFromFileName goes the other way by the shape of the name
 * alone. idFileMissing and HasLongRouteIds apply these two to the data folder.
 */
#include "routecodes.h"

#include "shell.h"
#include "state.h"

namespace core {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetterOrDigit(QChar c) {
  return isAsciiDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// An empty text passes, so callers have to test the length as well.
bool allOf(const QString& text, bool (*test)(QChar)) {
  for (QChar c : text)
    if (!test(c)) return false;
  return true;
}

// The platform's number test: the whole text reads as a number.
bool isNumeric(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

}  // namespace

QString routeFileName(const QString& id) {
  EditorState& s = state();
  // A code is only ever a name inside the data folder.
  if (id.contains(u'/') || id.contains(u'\\') || id.contains(QChar(0)) ||
      id.contains(QStringLiteral("..")))
    throw basic::BasicError(basic::kBadFileNameOrNumber);
  if (isAlphaIdType()) {
    // The flag serves one call: whichever caller comes first uses it up, idFileMissing included.
    // In digit mode it is left set.
    if (s.NextNameIsFontFile) {
      s.NextNameIsFontFile = false;
      return s.DataFolder + id + QStringLiteral(".fnt");
    }
    if (id.size() < 2) throw basic::BasicError(basic::kBadFileNameOrNumber);
    // No separator is added, so DataFolder has to end with one.
    return s.DataFolder + id.left(id.size() - 2) + u'.' + id.right(2) + u'r';
  }
  return s.DataFolder + id + QStringLiteral(".inf");
}

basic::Bool16 idFileMissing(const QString& id) {
  std::error_code ec;
  // An error from the file system ends up in ec and counts as missing, as does a folder of that
  // name. An unacceptable code still throws from routeFileName.
  return !std::filesystem::is_regular_file(basic::namedFile(routeFileName(id)), ec);
}

// Goes by the mode passed in, not by the current IdMode. With MaxMsgIdDigits at 4, a digit code
// has three or four digits.
basic::Bool16 isValidId(const QString& id, int16_t mode) {
  if (mode == 0 || mode == 2) return id.size() == 10 && allOf(id, isAsciiLetterOrDigit);
  const int16_t digits = state().MaxMsgIdDigits;
  return id.size() >= digits - 1 && id.size() <= digits && allOf(id, isAsciiDigit);
}

QString idFromFileName(const QString& fileName) {
  const qsizetype dot = fileName.indexOf(u'.');
  if (dot < 2) return QString();
  const QString ext = fileName.mid(dot + 1).toUpper();
  if (ext.size() != 3) return QString();
  const QString stem = fileName.left(dot).toUpper();
  if (ext != QStringLiteral("INF")) {
    if (stem.size() != 8 || !ext.endsWith(u'R')) return QString();
    // "abcdefgh.12r" has the stem ABCDEFGH and the extension 12R, which give ABCDEFGH12.
    const QString code = stem + ext.left(2);
    return allOf(code, isAsciiLetterOrDigit) ? code : QString();
  }
  // The number test alone would accept a text such as "1E5"; the digit test rules it out.
  if (isNumeric(stem) && stem.size() <= state().MaxMsgIdDigits && allOf(stem, isAsciiDigit))
    return stem;
  return QString();
}

basic::Bool16 isAlphaIdType() { return state().IdMode == 0 || state().IdMode == 2; }

void setIdType(int16_t mode) { state().IdMode = mode; }

basic::Bool16 HasLongRouteIds() {
  std::error_code ec;
  for (const std::string& name :
       shell::listFiles(basic::toPath(state().DataFolder), "????????.??r", ec)) {
    const QString code = idFromFileName(QString::fromStdString(name));
    if (!code.startsWith(QStringLiteral("000000"))) return true;
  }
  return false;
}

}  // namespace core
