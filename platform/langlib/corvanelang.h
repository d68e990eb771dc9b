#pragma once
/* The language library: interface texts by key, the language chosen by a
 * telephone dialling code (44 English, 33 French ...). The texts live in
 * language.ini (see data/language.ini for its format). */
#include <stdint.h>
#include <stddef.h>

#if defined(__GNUC__)
#define CORVANELANG_API __attribute__((visibility("default")))
#define CORVANELANG_PRINTF(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define CORVANELANG_API
#define CORVANELANG_PRINTF(fmt, first)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Keys are told apart by case when on (the default), else matched ignoring case. */
CORVANELANG_API void setLangCaseSens(int32_t on);
/* Path of the language file, as the file system's bytes (no code page
 * conversion). Until it is called the library reads language.ini beside
 * itself. */
CORVANELANG_API void setLanguageFilename(const char* path);
/* Selects the language; returns the number of texts that language has in the
 * file (0 when it has none: texts then come from English, then the key). */
CORVANELANG_API int32_t initLang(int32_t code);
/* As initLang; texts the language lacks come from `fallback` next. */
CORVANELANG_API int32_t initLangFallback(int32_t code, int32_t fallback);

/* The text of a key in the current language as a new UTF-16 string owned by
 * the caller, freed with langFreeOLE. A key the file lacks gives the key. */
CORVANELANG_API char16_t* langStrOLE(const char* key);
CORVANELANG_API void langFreeOLE(char16_t* text);

/* The text of a key as a NUL-terminated ANSI string owned by the library,
 * valid until the next langStr call on the same thread (each thread has its
 * own buffer). A missing key gives the key. */
CORVANELANG_API const char* langStr(const char* key);

/* Formats the key's text with the arguments into buffer (at most size - 1
 * bytes and a NUL). The caller's built-in format `fallbackFormat` describes the
 * arguments; the language text is used only when its printf conversions are
 * the same, in the same order (no '*' widths, positional arguments or %n);
 * otherwise, and for a key that no language has, fallbackFormat itself is
 * used. Returns the length written. */
CORVANELANG_API int32_t langStrF(char* buffer, size_t size, const char* key,
                                 const char* fallbackFormat, ...) CORVANELANG_PRINTF(4, 5);

#ifdef __cplusplus
}
#endif
