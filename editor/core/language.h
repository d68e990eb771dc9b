#pragma once
// The interface language (a telephone dialling code: 44 English, 33 French
// ...), texts by key from the language library, and the language and
// keyboard tests of the text editors.
#include "basic.h"

#include <QString>

#include <cstdint>

namespace LANGUAGE {

// The text of `key` in the current language (the library's string is freed).
QString langStrOLE(const char* key);
QString langStrOLE(const QString& key);

// The start of the language library: keys told apart by case, the program
// folder's language.ini, then initLanguage(LanguageCode).
void startLanguageLibrary();
// Selects the language `code`, with LangFallback as the fallback when that
// is not 0.
void initLanguage(int16_t code);

// The key `lang` of section `language` of tibro.ini, trimmed and read as a
// number; 44 when empty or missing, and after a reported failure. Also
// stored in LanguageCode.
int16_t getLanguage();
// Writes `code` to the key `lang`; false when tibro.ini is missing.
basic::Bool16 setLanguage(int16_t code);
// The text of `key` with its first "@@@" replaced by `parameter`, or with
// "/" and `parameter` appended when it has none.
QString langStrInStr(const QString& key, const QString& parameter);
// Splits `text` at every `delimiter` into parts from its lower bound on
// (every element used is cleared first); returns the index of the last
// element that received a character, relative to the lower bound, plus one.
// An element beyond the upper bound throws BasicError(9).
int16_t splitText(const QString& text, basic::BasicArray<QString>& parts, QChar delimiter);

basic::Bool16 isArabicFontName(const QString& name);
basic::Bool16 isHebrewFontName(const QString& name);

// Keyboard layouts: the low byte of a layout handle is its Windows primary
// language identifier.
basic::Bool16 keyboardIs(int16_t id);
basic::Bool16 keyboardInstalled(int16_t id);  // among the first 10 layouts
uint32_t keyboardLayoutOf(int16_t id);         // 0 when none of the first 10
// Activates the first layout of LanguageCode's language, else the default
// input language's layout. Always 0.
int32_t activateLanguageKeyboard();

// Dialling code to Windows primary language identifier (9 for any code
// without a language of its own).
int16_t languageIdOf(int16_t code);
// Windows primary language identifier to font character set (0 ANSI for any
// other).
int16_t charsetOf(int16_t id);

}  // namespace LANGUAGE
