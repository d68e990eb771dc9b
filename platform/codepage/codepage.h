#pragma once
// Conversion between texts in the configured ANSI code page and Unicode.
// The code page defaults to 1252; the environment variable
// CORVANE_ANSI_CODEPAGE (a Windows code page number) or setAnsiCodePage
// chooses another. Single-byte code pages convert through a 256-entry table,
// so every byte value survives a round trip (bytes that the code page leaves
// undefined map to U+0080..U+009F / their own value, as Windows does).
// Characters the code page cannot hold become '?'.
#include <optional>
#include <string>
#include <string_view>

namespace codepage {

int ansiCodePage();
// Returns false (and keeps the current one) when iconv knows no such code page.
bool setAnsiCodePage(int codePage);

std::u16string toUnicode(std::string_view ansi);
// Bytes of the given code page (950 for Big5) as Unicode, whatever the ANSI
// code page is; nullopt when iconv knows no such code page.
std::optional<std::u16string> toUnicode(int codePage, std::string_view bytes);
std::string fromUnicode(std::u16string_view text);
// The ANSI bytes of a text the code page holds whole: nullopt when any of its
// characters would not come back as itself (fromUnicode would store '?').
std::optional<std::string> fromUnicodeExact(std::u16string_view text);

std::string ansiToUtf8(std::string_view ansi);
std::string utf8ToAnsi(std::string_view utf8);

// UTF-8 and UTF-16 between themselves, no code page involved. Ill-formed
// input (a bad UTF-8 byte, a lone surrogate) becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace codepage
