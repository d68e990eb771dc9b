/*
 * Decides for each character whether it has a single-byte ANSI code and rebuilds a text from those
 * that pass. Both strip functions share one loop and differ only in their test and in the keyboard
 * setting that turns them on.
 */
#include "ansichars.h"

#include "state.h"

namespace content {

std::optional<uint8_t> singleByteCode(QStringView character) {
  const std::optional<std::string> bytes = basic::toAnsiExact(character);
  if (!bytes || bytes->size() != 1) return std::nullopt;
  return static_cast<uint8_t>((*bytes)[0]);
}

qsizetype characterLength(QStringView text, qsizetype at) {
  // A surrogate without its partner counts as a character of length 1, so the loop still moves on.
  return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

namespace {

template <typename Keep>
QString keepCharacters(const QString& text, Keep keep) {
  QString kept;
  for (qsizetype at = 0; at < text.size();) {
    const qsizetype n = characterLength(text, at);
    const QStringView character = QStringView(text).mid(at, n);
    if (keep(singleByteCode(character))) kept += character;
    // Steps over the whole character, so a surrogate pair is never cut in half.
    at += n;
  }
  return kept;
}

}  // namespace

QString stripWideChars(const QString& text) {
  if (!core::state().ChineseKeyboard) return text;
  return keepCharacters(text, [](std::optional<uint8_t> code) { return code.has_value(); });
}

QString stripToPrintable(const QString& text) {
  if (!core::state().HebrewKeyboard) return text;
  return keepCharacters(text, [](std::optional<uint8_t> code) { return code && *code >= 32 && *code <= 127; });
}

}  // namespace content
