#pragma once
// Characters by their ANSI code (the configured code page): the strip
// helpers for driver texts typed with a Chinese or Hebrew keyboard, and the
// single-byte code the character map translation looks up.
#include "basic.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace content {

// The code of a character (one UTF-16 unit, or a surrogate pair) when the
// code page holds it as a single byte; none for a double-byte character or
// one the code page cannot hold.
std::optional<uint8_t> singleByteCode(QStringView character);

// The length of the character that starts at `at`: 2 for a surrogate pair,
// else 1.
qsizetype characterLength(QStringView text, qsizetype at);

// With ChineseKeyboard set, the text without every character that has no
// single-byte code; otherwise the text unchanged.
QString stripWideChars(const QString& text);
// With HebrewKeyboard set, only the characters whose single-byte code lies
// from 32 to 127; otherwise the text unchanged.
QString stripToPrintable(const QString& text);

}  // namespace content
