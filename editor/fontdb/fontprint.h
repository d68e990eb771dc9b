#pragma once
// The loaded font as a whole: the C-source export (printout.c), the
// printout of every character as blocks of "@" and "." and the arithmetic of
// the preview window's cells. All of it reads the working copy (fontState())
// and changes nothing in it.
#include "fontdb.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace fontdb {

// --- The preview

// The slot of the preview's first cell: 33 for single-byte fonts; for the
// kinds 3 and 4, 64 when the font is double-byte in the database and 0
// otherwise.
int32_t previewFirstCode(const FontRecord& font, bool doubleByteInDatabase);

// The preview's cells, 5 x 5 pixels a dot, 5 pixels apart.
struct PreviewLayout {
  int32_t FirstCode = 33;
  int32_t CellWidth = 0;
  int32_t CellHeight = 0;
  int32_t CellsPerRow = 0;
  int32_t PictureWidth = 0;
  int32_t PictureHeight = 0;

  // The top-left corner of the cell of `slot` (FirstCode to 255).
  int32_t cellLeft(int32_t slot) const { return 5 + (slot - FirstCode) % CellsPerRow * (CellWidth + 5); }
  int32_t cellTop(int32_t slot) const { return 5 + (slot - FirstCode) / CellsPerRow * (CellHeight + 5); }
};

// The layout for a picture `pictureWidth` pixels wide; nullopt when not one
// cell fits across it.
std::optional<PreviewLayout> layOutPreview(const FontRecord& font, int32_t firstCode, int32_t pictureWidth);

// The slot a double-click at (x, y) of the picture chooses; nullopt right
// of the last cell of a row or after the last character.
std::optional<int32_t> previewSlotAt(const PreviewLayout& layout, double x, double y);

// --- printout.c

// The lines of the export: for every slot from `firstCode` to 255 with a
// dot, its columns up to the last non-empty one, ceil(FHeight / 8) bytes a
// column, row 1 in the lowest bit of the first byte.
std::string charDataText(int32_t firstCode);
// Writes charDataText as <AppFolder>/printout.c, replacing the old file in
// one step. False after a reported failure
// ("frmFontPrev/printCharData_Paint : ").
bool printCharData(int32_t firstCode);

// --- The printout

// What the printer measures, in its own units: the page and the text of the
// printer font (Courier New, 10 points).
struct PrintMeasures {
  double PageWidth = 0;
  double PageHeight = 0;
  double TextHeight = 0;   // of "@"
  double TextWidth = 0;    // of "@", the width of every print position
  double MarginWidth = 0;  // of eight blanks
};

// One piece of text at its top-left corner; Bold for the dots.
struct PrintText {
  double X = 0;
  double Y = 0;
  QString Text;
  bool Bold = false;
  bool operator==(const PrintText&) const = default;
};

struct FontPrintout {
  int32_t Cell = 0;     // print positions a character
  int32_t PerLine = 0;  // characters on a line of blocks
  int32_t PerPage = 0;  // lines of blocks on a page
  int32_t Lines = 0;    // lines of blocks in all
  std::vector<std::vector<PrintText>> Pages;
};

// Lays out every slot of the working copy (32 to 255, or 0 to 255) as
// blocks, page by page; nullopt when the page cannot hold one block across
// or down.
std::optional<FontPrintout> layOutFontPrint(const PrintMeasures& measures);

}  // namespace fontdb
