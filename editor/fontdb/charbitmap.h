#pragma once
// The current character of the font editor as a one-bit BMP picture and
// back (Char > Export Bitmap, Char > Import Bitmap).
#include <QString>

#include <cstdint>

namespace fontdb {

// The slot in FontColumns of the code the editor's code scroll bar holds
// (its value + 32768, low byte).
int32_t slotOfScrollValue(int16_t scrollValue);

// Writes the character in `slot` as a picture FWidth wide and FHeight high,
// a dot a pixel of colour 1. False after a failure (the writer reports it).
bool exportCharBitmap(int32_t slot, const QString& fileName);

enum class CharBitmapRead { Taken, Invalid, Failed };
// Reads a character picture into `slot`: the slot cleared, then its columns
// 1 to FWidth from the picture's (rows beyond FHeight kept in their bits,
// columns beyond FWidth dropped), and the font marked changed. A file that
// is no character picture shows "Invalid File" and changes nothing; a file
// that cannot be read is reported ("frmFontEd/mnuImportBmp : ").
CharBitmapRead importCharBitmap(int32_t slot, const QString& fileName);

// The two menu commands: a file dialog, then the above on the editor's
// current character (fontEditorWindows().scrollValue); after an import the
// editor redraws it (showChar). Cancel ends them silently.
void exportCurrentCharBitmap();
void importCurrentCharBitmap();

}  // namespace fontdb
