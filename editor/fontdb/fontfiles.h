#pragma once
// Font text files (".fnt", the system's exchange format) and raw DOS bitmap
// fonts: recognising them, reading them into new fonts of the font database
// and writing a font of the database as a text font file.
//
// A file is read whole into a ParsedFont first; the working copy and the
// database change only once it has been read without a reading failure.
#include "fontdb.h"

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace fontdb {

// A font text file as read.
struct ParsedFont {
  FontRecord header;  // Name: the file's base name; Space: the space width
  // The text of the first header or width value out of range; when set,
  // nothing else was read.
  QString message;
  // Kinds 0 to 2: C widths and C * FWidth column words from code 32 on.
  int32_t charCount = 0;
  std::vector<int16_t> widths;
  std::vector<uint32_t> columns;
  // Kinds 3 and 4: the character rows in file order, up to a bad line.
  struct Row {
    int32_t key = 0;  // the stored Char
    std::vector<uint32_t> columns;  // Summary = their number
  };
  std::vector<Row> rows;
  bool stopped = false;  // a bad line ended the characters of kind 3 or 4
};

// Reads the bytes of a font text file. `space` is the working copy's Space,
// which kinds 3 and 4 keep unless it is 0. Reading failures throw
// basic::BasicError: 13 for an item that is no number, 6 for a number too
// large for its field, 62 when the file ends early.
ParsedFont parseFontText(std::string_view bytes, const QString& baseName, int16_t space);

// Makes the working copy the parsed font: CurrentFont its header, the
// slots those of its kind (to 96, 127 or 255 for the kinds 0 to 2), with
// its characters and widths for the kinds 0 to 2 and blank for 3 and 4.
void takeIntoWorkingCopy(const ParsedFont& font);
// The character rows of a parsed kind-3 or kind-4 font into the table of
// CurrentFont.Name (added, or edited where the key exists). Throws.
void storeParsedRows(jet::Database& db, const ParsedFont& font);

// The column words of a DOS font: 224 characters (codes 32 to 255) of 8
// columns each, bit r - 1 of a word being row r. Throws BasicError(62) for a
// length that is no DOS font length.
std::vector<uint32_t> parseDosFont(std::string_view bytes);

// A multiple of 256 whose 256th part lies between 5 and 24.
bool isDOSFontLength(int64_t length);
// Of DOS font length and holding some 16-bit little-endian word that is 0
// or lies between 128 and 32767. A file that cannot be read throws.
bool isDOSFontFile(const QString& path);

// The imports: the file becomes a new font of FontFile through CreateNew,
// which asks for its name. Failures are reported with
// "FONTEDIT/getDOSFont : " and "FONTEDIT/getOldFont : "; false when no font
// was made.
bool getDOSFont(const QString& path);
bool getOldFont(const QString& path);
// The import of a chosen file: a DOS font when isDOSFontFile says so, else a
// font text file ("FONTEDIT/mnuImport : ").
bool importFontFile(const QString& path);

// The file an export writes for a path chosen in the save dialog: the
// chosen file's extension, when it has one, becomes ".fnt".
QString exportFileName(const QString& chosenPath);
// Writes the font `name` of FontFile as a text font file to
// exportFileName(chosenPath), replacing an existing file only once the new
// one is complete. A font without a HeaderTab row writes nothing. False
// after a failure ("FONTEDIT/mnuExport : ").
bool exportFontFile(const QString& name, const QString& chosenPath);

// The low n bits of word in reverse order (bit k goes to bit n - 1 - k).
uint32_t reverseBits(uint32_t word, int16_t n);
// "0" to "9" and "A" to "F" (upper case only).
bool isHexDigit(int16_t code);

}  // namespace fontdb
