// Stepping codes and reading conversion rules: no list, no file.
#include "codeops.h"

#include "utils.h"

#include <QRegularExpression>

#include <cstdlib>

namespace codeops {

namespace {

constexpr int32_t kRefused = 32767;
constexpr int32_t kInvalidCall = 5;
constexpr int64_t kTailLimit = 1000000000;  // 10^9: the nine-digit tail's carry

bool digitsOnly(const QString& text) {
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

basic::BasicError refusal() { return basic::BasicError(kRefused); }

// A rule's number: blanks around it allowed, then an optional sign and
// decimal digits (a fraction is rounded as any whole-number field rounds
// it). nullopt for anything else; a number beyond 16 bits throws error 6.
std::optional<int16_t> ruleNumber(const QString& item) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  const QString t = basic::trimBlanks(item);
  if (!number.match(t).hasMatch()) return std::nullopt;
  return basic::roundToInt16(basic::val(t));
}

}  // namespace

QString IncrementCode(const QString& code, int step, int idLength) {
  if (!digitsOnly(code) || (step > 0 && code == QStringLiteral("9999999999"))) return QString();
  const QString ten = code.size() > 10 ? code.right(10) : code;
  int64_t lead = ten.size() == 10 ? ten[0].digitValue() : 0;
  int64_t tail = ten.right(9).toLongLong();  // the empty text reads as 0
  tail += step;
  if (tail >= kTailLimit) {
    tail = 0;
    lead += step;
  } else if (tail < 0) {
    tail = kTailLimit - 1;
    lead += step;
  }
  const QString stepped =
      QString::number(std::llabs(lead) % 10) + QStringLiteral("%1").arg(tail, 9, 10, QLatin1Char('0'));
  return idLength >= 10 ? stepped : stepped.right(std::max(idLength, 0));
}

Refusable<ConvRule> parseConvRule(const QString& text, int16_t idLength) {
  try {
    basic::BasicArray<QString> items(1, 8);
    QString rest = text;
    const int16_t count = UTILS::SplitCommaList(rest, items);
    if (count < 3) return refusal();
    if (items(1).toUpper() != QStringLiteral("MOD")) return refusal();
    const std::optional<int16_t> position = ruleNumber(items(2));
    const std::optional<int16_t> shift = ruleNumber(items(3));
    if (!position || !shift) return refusal();
    if (*position < 1 || *position > idLength) return refusal();
    if (std::abs(*shift) < 1 || std::abs(*shift) > 255) return refusal();
    return ConvRule{*position, *shift, items(4), items(5), items(6)};
  } catch (const basic::BasicError& e) {
    return e;
  }
}

Refusable<ConvAction> parseConvAction(const ConvRule& rule) {
  try {
    const QString word = rule.action.toUpper();
    if (word == QStringLiteral("SWAP")) {
      const std::optional<int16_t> a = ruleNumber(rule.item5);
      const std::optional<int16_t> b = ruleNumber(rule.item6);
      if (!a || !b || *a == *b || *a < 1 || *a > 5 || *b < 1 || *b > 5) return refusal();
      return ConvAction{true, *a, *b, QString()};
    }
    if (word == QStringLiteral("MAP")) {
      // A name of the program folder only: nothing that reaches another
      // folder or names several files.
      for (const QChar c : {u'/', u'\\', u'*', u'?'})
        if (rule.item5.contains(c)) return refusal();
      return ConvAction{false, 0, 0, rule.item5};
    }
    return refusal();
  } catch (const basic::BasicError& e) {
    return e;
  }
}

Refusable<QString> convertedCode(const QString& code, const ConvRule& rule) {
  const qsizetype at = code.size() - rule.position;
  if (rule.position < 1 || at < 0) return refusal();
  const std::optional<std::string> byte = basic::toAnsiExact(code.mid(at, 1));
  if (!byte || byte->size() != 1) return basic::BasicError(kInvalidCall);
  const int changed = int(static_cast<unsigned char>((*byte)[0])) + rule.shift;
  if (changed < 0 || changed > 255) return basic::BasicError(kInvalidCall);
  QString result = code;
  result.replace(at, 1, basic::fromAnsi(std::string(1, char(changed))));
  return result;
}

}  // namespace codeops
