/*
 * Reads and edits comma lists by splitting them, picking or changing items, and joining the rest
 * again. The functions that look up a key first make a cheap any-case test on the whole list and
 * leave early; the item tests that follow are stricter.
 */
#include "params.h"

#include "basic.h"

#include <QRegularExpression>
#include <QStringList>

namespace content {

namespace {

bool holdsAnyCase(const QString& list, const QString& key) {
  return list.contains(key, Qt::CaseInsensitive);
}

// Accepts "2", "+3", "2." and ".5" with blanks around them; an empty text, "2a" or an exponent
// fails.
bool readsAsNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^ *[+-]?(\\d+(\\.\\d*)?|\\.\\d+) *$"));
  return number.match(text).hasMatch();
}

}  // namespace

void AddParam(QString& list, QString& item) {
  list = basic::trimBlanks(list);
  item = basic::trimBlanks(item);
  if (item.isEmpty()) return;
  list = list.isEmpty() ? item : list + u',' + item;
}

QString TakeImageParam(QString& list) {
  list = basic::trimBlanks(list);
  const QString img = QStringLiteral("{\\img");
  const QString pic = QStringLiteral("{\\pic");
  if (!holdsAnyCase(list, img) && !holdsAnyCase(list, pic)) return QString();
  QString image;
  QStringList kept;
  for (const QString& item : list.split(u',')) {
    if (holdsAnyCase(item, img) || item.contains(pic))
      image = item;
    else
      kept.append(item);
  }
  list = kept.join(u',');
  return image;
}

// The key is a prefix, not a whole name: "fts" drops both "fts1" and "fts2".
void RemoveParam(QString& list, QString& key) {
  list = basic::trimBlanks(list);
  key = basic::trimBlanks(key);
  if (!holdsAnyCase(list, key)) return;
  QStringList kept;
  for (const QString& item : list.split(u','))
    if (!item.startsWith(key)) kept.append(item);
  list = kept.join(u',');
}

QString GetParamValue(QString& list, const QString& key) {
  list = basic::trimBlanks(list);
  const QString k = basic::trimBlanks(key);
  if (!holdsAnyCase(list, k)) return QString();
  for (const QString& item : list.split(u','))
    if (item.startsWith(k)) return basic::trimBlanks(QStringView(item).mid(k.size()));
  return QString();
}

// An item that holds the key without a number is passed over: in "slow,sl5" the key "sl" skips
// "ow" and gives "5".
QString GetParamNumber(QString& list, QString& key) {
  list = basic::trimBlanks(list);
  key = basic::trimBlanks(key);
  if (!holdsAnyCase(list, key)) return QString();
  for (const QString& item : list.split(u',')) {
    const qsizetype at = item.indexOf(key);
    if (at < 0) continue;
    const QString rest = item.mid(at + key.size());
    if (readsAsNumber(rest)) return rest;
  }
  return QString();
}

void SetParamValue(QString& list, const QString& key, const QString& value) {
  list = basic::trimBlanks(list);
  const QString k = basic::trimBlanks(key) + u'=';
  if (!holdsAnyCase(list, k)) return;
  QStringList items = list.split(u',');
  // The whole item is replaced, including whatever stood before the key.
  for (QString& item : items) {
    if (item.contains(k)) {
      item = k + value;
      break;
    }
  }
  list = items.join(u',');
}

}  // namespace content
