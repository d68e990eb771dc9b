#pragma once
// BMP pictures of characters and pages: the one-bit writer of the font
// editor's character export, the reader of one-bit and 24-bit pictures, and
// the bit grid through which the font editor's import turns picture rows
// into column words. Column words hold one column of dots each: bit r - 1 is
// dot row r counted from 1 at the top.
#include "basic.h"

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace BITMAP {

// Writes `fileName` as a one-bit BMP of `width` x `height` pixels (height at
// most 32): colour 0 black, colour 1 white for a dot, rows of `rowBits` bits
// (a positive multiple of 32, at least `width`), bottom row first, the dots
// of pixel column c from columns(c). An existing file is replaced whole (a
// temporary file renamed over it), so a failed write leaves it as it was.
// Marks the project modified: Modified, and [System] Modified=True in the
// project settings file when there is one. False after a failure reported
// with "BITMAP/ImagetoBitmap : ".
bool ImagetoBitmap(int32_t rowBits, int32_t width, int32_t height,
                   const basic::BasicArray<uint32_t>& columns, const QString& fileName);

// ---------------------------------------------------------------------------
// The bit grid

struct BitGrid {
  basic::BasicArray<QChar, 2> Cells;  // (column, row): '1' or '0'
  int32_t Column = 1;                 // the cursor
  int32_t Row = 1;
};

// The module's one grid.
BitGrid& bitGrid();
// Cells anew for columns 0..rowBits and rows 0..height, all '0', and the
// cursor at column 1, row 1: what the caller sets up before appending.
void resetBitGrid(int32_t rowBits, int32_t height);
// Appends the word's 32 bits, most significant first, at the cursor. When
// the cursor has passed rowBits it first moves to column 1 of the next row.
// A cell beyond the grid throws BasicError(9).
void appendBitsToGrid(int32_t rowBits, uint32_t word);
// Binary digits, the first the most significant, padded on the left to a
// multiple of 8; 32 digits beginning with 1 give a negative value. Another
// character throws BasicError(13), more than 32 significant digits
// BasicError(6).
int32_t binaryToLong(const QString& digits);
// The four bytes of the value a hexadecimal text of at most 8 digits holds
// ("41" is &H00000041), in reverse order. Another character throws
// BasicError(13).
int32_t hexToLongReversed(const QString& hex);

// ---------------------------------------------------------------------------
// Reading pictures

enum class BmpFault {
  None,
  NotBmp,       // no "BM", or a header no picture can have
  Unsupported,  // compressed, an old header, a depth other than 1 or 24
  Truncated,    // the file ends before its header, palette or rows do
};

struct BmpPicture {
  int32_t Width = 0;   // as the header gives them
  int32_t Height = 0;  // rows, also for a file stored top row first
  int16_t BitsPerPixel = 0;
  // What was read: the top left Rows x Columns of the picture.
  int32_t Rows = 0;
  int32_t Columns = 0;
  // Row by row from the top: for one bit 1 for a dot and 0 for none, for 24
  // bits the colour &H00RRGGBB.
  std::vector<uint32_t> Pixels;

  uint32_t pixel(int32_t row, int32_t column) const {  // both from 1
    return Pixels[static_cast<size_t>(row - 1) * static_cast<size_t>(Columns) +
                  static_cast<size_t>(column - 1)];
  }
};

// Reads a BMP as its headers describe it: the picture bytes at the header's
// offset, rows bottom-up or (a negative height) top-down. Only the top left
// maxRows x maxColumns pixels are kept. A one-bit pixel is a dot when its bit
// is 1 and colour 0 is black, or its bit is 0 and colour 0 is not black, so
// black on white and white on black pictures read alike.
BmpFault readBmp(std::string_view bytes, int32_t maxColumns, int32_t maxRows, BmpPicture& picture);

// A character picture for the font editor: "BM", a 40-byte information
// header, 1 plane, 1 bit per pixel, no compression, 1 to 32 rows stored
// bottom row first, 1 to 160 columns, two colours (or none said) and every
// byte the header's picture offset and rows call for. Anything else is
// refused (false), whatever a general reader might make of it.
bool readCharacterBmp(std::string_view bytes, BmpPicture& picture);

// The column words of a one-bit picture as read, rows 1 to at most 32.
std::vector<uint32_t> columnWords(const BmpPicture& picture);

// Reads a one-bit or 24-bit BMP into the page CurrentPage of the sign
// CurrentSign of the route model: one bit into layer 0 of PageBitmaps
// (columns 1..255, rows 1..32, the rest of the layer cleared), 24 bits into
// RnColourMap alone (rows 1..38, columns 1..42, the rest cleared); a larger
// picture is cut. Any other file changes nothing: a message says why it
// cannot be read ("bmpformat@", "bmpdamaged@"). A failure to read the file
// is reported with "BITMAP/BitmaptoImage : ". True when the page took the
// picture.
bool BitmaptoImage(const QString& path);

}  // namespace BITMAP
