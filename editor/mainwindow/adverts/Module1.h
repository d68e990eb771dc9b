#pragma once
// Module1: the transliteration of advert texts to plain ASCII for LED signs
// that show nothing else. Works on ANSI codes (Windows code page 1252).
#include <QString>

#include <string>
#include <string_view>

namespace Module1 {

// Builds the table once for the run of the editor; later calls do nothing.
void initPlainAscii();

// Each character in turn: a code below 32 gives nothing, a code above 122
// its replacement, any other itself; with `upper` the result in upper case,
// and one that starts with "^", "_" or "`" becomes "<", "-" or "'".
std::string toPlainAscii(std::string_view ansi, bool upper);
QString toPlainAscii(const QString& text, bool upper);

// The 133-character table for the codes 123 to 255 (a character below 32
// stands for one of the multi-character replacements) and those
// replacements, numbered from 1.
const std::string& plainAsciiTable();
std::string_view multiReplacement(int number);

}  // namespace Module1
