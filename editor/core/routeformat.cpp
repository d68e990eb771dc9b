/*
 * Interprets single lines of a route file and keeps nothing between calls. ParseRouteSection and
 * ClassifyRouteKey return a kind and pass the numbers found in the line back through their
 * reference parameters. Both compare in lower case, so the case of names and keys does not matter.
 * The two line-break functions share replacePairs, which never changes the length of a text.
 */
#include "routeformat.h"

#include "basic.h"

namespace core {

namespace {

// Replaces each `from` pair with the first two characters of `to`, keeping
// the text's length.
QString replacePairs(QString text, QStringView from, const QString& to) {
  // Checked before the search, so a replacement that is too short throws even when the text holds
  // no pair.
  if (to.size() < 2) throw basic::BasicError(5);
  qsizetype at = 0;
  while ((at = text.indexOf(from, at)) >= 0) {
    text[at] = to[0];
    text[at + 1] = to[1];
    // Steps over the pair just written, so that the replacement is not searched again.
    at += 2;
  }
  return text;
}

// `to` is exclusive, and a negative value means up to the end of the key.
int16_t numberAfter(const QString& key, qsizetype from, qsizetype to = -1) {
  return basic::valInt16(to < 0 ? QStringView(key).mid(from) : QStringView(key).mid(from, to - from));
}

}  // namespace

int16_t ParseRouteSection(const QString& line, int16_t& sign) {
  sign = -1;
  const qsizetype close = line.indexOf(u']');
  if (close < 0) return -1;
  // Takes what lies between the first character, which is not examined, and the bracket.
  const QString name = line.mid(1, close - 1).toLower();
  if (name.startsWith(QStringLiteral("sign"))) {
    // "sign" and the closing letter alone leave no room for a number.
    if (name.size() <= 5) return -1;
    int16_t kind;
    if (name.endsWith(u't'))
      kind = kSectionSignText;
    else if (name.endsWith(u'g'))
      kind = kSectionSignGraphic;
    else
      return -1;
    // "[sign12t]" gives the name "sign12t" of 7 characters, so 2 are read from position 4 and the
    // sign is 12.
    sign = basic::valInt16(QStringView(name).mid(4, name.size() - 5));
    return kind;
  }
  if (name == QStringLiteral("setup")) return kSectionSetup;
  if (name == QStringLiteral("driver")) return kSectionDriver;
  return -1;
}

int16_t ClassifyRouteKey(const QString& line, int16_t& first, int16_t& second) {
  first = -1;
  second = -1;
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) return kKeyNone;
  const QString key = basic::trimBlanks(QStringView(line).left(eq)).toLower();
  // Searched in the key only, so a comma in the value has no effect on the class.
  const qsizetype comma = key.indexOf(u',');
  // For "@3,2=Hello" the prefix is 1 and the comma is at 2, giving first = 3 and second = 2.
  auto withComma = [&](qsizetype prefix, int16_t cls) {
    first = numberAfter(key, prefix, comma);
    second = numberAfter(key, comma + 1);
    return cls;
  };
  auto single = [&](qsizetype prefix, int16_t cls) {
    first = numberAfter(key, prefix);
    return cls;
  };
  if (key.startsWith(u'@')) {
    if (key.size() == 1) return kKeyNone;
    // Tested before the comma rule, which would otherwise take an "@h" key with a comma as a text
    // key.
    if (key[1] == u'h') return comma >= 0 ? int16_t(kKeyNone) : single(2, kKeyAttrib);
    if (comma >= 0) return withComma(1, kKeyText);
    if (key.startsWith(QStringLiteral("@xt"))) return single(3, kKeyExtText);
    return single(1, kKeyBitmap);
  }
  // One letter decides here and for 'd', so a new key beginning with either has to be tested above
  // these lines.
  if (key.startsWith(u's')) return single(1, kKeySignSize);
  if (key.startsWith(u'd')) return single(1, kKeyDriver);
  if (key.startsWith(QStringLiteral("tm"))) return single(2, kKeyKind);
  if (key.startsWith(QStringLiteral("rw"))) return single(2, kKeyRnWidth);
  if (key.startsWith(QStringLiteral("im"))) return single(2, kKeyImage);
  if (key.startsWith(QStringLiteral("ll"))) return single(2, kKeyLl);
  if (key.startsWith(QStringLiteral("ii"))) return single(2, kKeyIi);
  // Has to come before the plain 'x' test, which would take "xm1,2" as kKeyParams.
  if (key.startsWith(QStringLiteral("xm"))) return single(2, kKeyOptions);
  if (key.startsWith(u'x') && comma >= 0) return withComma(1, kKeyParams);
  if (key.startsWith(u'f') && comma >= 0) return withComma(1, kKeyPens);
  if (key.startsWith(u'*') && comma >= 0) return withComma(1, kKeyLayer);
  if (key.startsWith(QStringLiteral("cs")) && comma >= 0) return withComma(2, kKeyCharset);
  if (key.startsWith(QStringLiteral("ms"))) return single(2, kKeyMsFlag);
  if (key.startsWith(QStringLiteral("rl"))) return single(2, kKeyLock);
  if (key.startsWith(QStringLiteral("ts"))) return single(2, kKeyLayout);
  if (key == QStringLiteral("version")) return kKeyVersion;
  if (key == QStringLiteral("id")) return kKeyId;
  return kKeyNone;
}

QString EncodeLineBreaks(const QString& text, const QString& code) {
  return replacePairs(text, u"\r\n", code);
}

QString RestoreLineBreaks(const QString& text, const QString& breakChars) {
  // The pair searched for is fixed, so this undoes EncodeLineBreaks only if the code given there
  // begins with "\.".
  return replacePairs(text, u"\\.", breakChars);
}

}  // namespace core
