/*
 * Computes the geometry of the font preview and the printout and writes glyph data as C source.
 * The preview layout is calculated once and then used by previewSlotAt to turn a point into a
 * character slot. The printout layout produces positioned texts grouped by page and draws nothing
 * itself. charDataText and layOutFontPrint read the working copy in fontState(), while the preview
 * functions work from their arguments alone.
 */
#include "fontprint.h"

#include "errorreport.h"
#include "shell.h"
#include "state.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace fontdb {

// --- The preview

int32_t previewFirstCode(const FontRecord& font, bool doubleByteInDatabase) {
  if (font.ULE != 3 && font.ULE != 4) return 33;
  return doubleByteInDatabase ? 64 : 0;
}

std::optional<PreviewLayout> layOutPreview(const FontRecord& font, int32_t firstCode, int32_t pictureWidth) {
  PreviewLayout l;
  l.FirstCode = firstCode;
  // Each dot takes 5 units and cells lie 5 apart: a 5 by 7 font has cells of 25 by 35, repeating
  // every 30 by 40.
  l.CellWidth = 5 * font.FWidth;
  l.CellHeight = 5 * font.FHeight;
  l.PictureWidth = pictureWidth;
  // Guarantees at least one cell per row, so the divisions by CellsPerRow below cannot meet a
  // zero.
  if (l.CellWidth <= 0 || l.CellHeight <= 0 || pictureWidth - 5 < l.CellWidth + 5) return std::nullopt;
  l.CellsPerRow = (pictureWidth - 5) / (l.CellWidth + 5);
  const double pitch = l.CellHeight + 5;
  // With a pitch of 40 and 10 cells per row, kinds 3 and 4 give 1020 and the others 896. The extra
  // cell added below makes room for a last row that is only partly filled.
  const double rows = (font.ULE == 3 || font.ULE == 4) ? std::floor(255.0 / l.CellsPerRow * pitch)
                                                       : std::floor(pitch * 224.0 / l.CellsPerRow);
  l.PictureHeight = int32_t(rows) + l.CellHeight + 5;
  return l;
}

std::optional<int32_t> previewSlotAt(const PreviewLayout& l, double x, double y) {
  // floor matters left of and above the picture: -1 gives column 0 and is refused, where
  // truncation would give column 1. The gap after a cell counts as part of it.
  const int32_t column = int32_t(std::floor(x / (l.CellWidth + 5))) + 1;
  const int32_t row = int32_t(std::floor(y / (l.CellHeight + 5))) + 1;
  if (column < 1 || row < 1 || column > l.CellsPerRow) return std::nullopt;
  // With cells every 30 by 40, 10 per row and first code 33, the point (65, 45) is column 3 of row
  // 2, so slot 33 + 2 + 10 = 45.
  const int32_t slot = l.FirstCode + (column - 1) + (row - 1) * l.CellsPerRow;
  if (slot > 255) return std::nullopt;
  return slot;
}

// --- printout.c

std::string charDataText(int32_t firstCode) {
  const FontState& s = fontState();
  const FontRecord& f = s.CurrentFont;
  const int32_t bytes = (f.FHeight + 7) / 8;
  std::string out;
  char buffer[64];
  // Starts no lower than the array does, since firstCode may lie before its first slot.
  for (int32_t slot = std::max(firstCode, s.FontColumns.lbound(1)); slot <= 255; ++slot) {
    const int16_t w = lastDotColumn(s.FontColumns, slot, f.FWidth);
    if (w == 0) continue;
    std::snprintf(buffer, sizeof buffer, "static const Byte fntXX_cx%03d[] = {%3d", int(slot), int(w));
    out += buffer;
    for (int16_t c = 1; c <= w; ++c) {
      // The low byte goes first: at height 9 a column takes two bytes, and the word 105
      // hexadecimal is written as ",5,1".
      const uint32_t word = s.FontColumns(slot, c - 1);
      // Byte 1 holds rows 1 to 8; a column word has no rows past 32.
      for (int32_t i = 1; i <= bytes; ++i) out += "," + std::to_string(i <= 4 ? (word >> (8 * (i - 1))) & 0xFF : 0);
    }
    out += " }\r\n";
  }
  return out;
}

bool printCharData(int32_t firstCode) {
  return core::trapped(QStringLiteral("frmFontPrev/printCharData_Paint : "), [&] {
    const std::string text = charDataText(firstCode);
    const std::filesystem::path file =
        basic::namedFile(QDir(core::state().AppFolder).filePath(QStringLiteral("printout.c")));
    std::error_code ec;
    // replaceFile may fail without setting ec; a general input/output error then stands in, so the
    // report has a real error code.
    if (!shell::replaceFile(file, text, ec)) basic::throwFileError(ec ? ec : std::make_error_code(std::errc::io_error), file);
  });
}

// --- The printout

std::optional<FontPrintout> layOutFontPrint(const PrintMeasures& m) {
  const FontState& s = fontState();
  const FontRecord& f = s.CurrentFont;
  FontPrintout p;
  // A label such as 'A':065 with its blank takes 8 characters, so a narrower cell would not hold
  // it and the padding count Cell - 8 would go negative. The 1 added to FWidth keeps a free column
  // between glyphs.
  p.Cell = std::max<int32_t>(f.FWidth + 1, 8);
  const int32_t lowest = s.FontColumns.lbound(1);
  const int32_t n = 256 - lowest;
  const double tH = m.TextHeight;
  const double tW = m.TextWidth;
  const double gap = tH - tW;
  if (tW <= 0 || tH <= 0) return std::nullopt;
  // With page width 800, margin 40 and character width 10, 740 units remain, which is 74
  // characters or 9 cells of 8.
  p.PerLine = int32_t(std::floor(std::floor((m.PageWidth - std::floor(3 * m.MarginWidth / 2)) / tW) / p.Cell));
  // A dot line advances by tH - gap, which equals tW, so the glyph takes FHeight * tW; the two
  // text heights are for the label line and the spacing.
  const double blockHeight = f.FHeight * tW + 2 * tH;
  p.PerPage = blockHeight > 0 ? int32_t(std::floor((m.PageHeight - 4 * tH) / blockHeight)) : 0;
  if (p.PerLine <= 0 || p.PerPage <= 0) return std::nullopt;
  // Rounds up: 224 slots at 9 per line need 25 lines.
  p.Lines = (n + p.PerLine - 1) / p.PerLine;

  // The print position: y moves one text line down after each printed line.
  double y = 0;
  std::vector<PrintText>* page = nullptr;
  auto at = [&](int32_t position) { return m.MarginWidth + position * tW; };
  auto put = [&](double x, double top, QString text, bool bold) {
    page->push_back(PrintText{x, top, std::move(text), bold});
  };
  for (int32_t k = 1; k <= p.Lines; ++k) {
    const int32_t first = lowest + (k - 1) * p.PerLine;
    const int32_t last = std::min(first + p.PerLine - 1, 255);
    if ((k - 1) % p.PerPage == 0) {
      p.Pages.emplace_back();
      // Taken anew after each emplace_back, because growing the vector may move the earlier pages.
      // The first block opens a page, so put has a target from the start.
      page = &p.Pages.back();
      y = 0;
      put(m.MarginWidth, y, QStringLiteral("Font: ") + f.Name, false);
      y += 2 * tH;  // the title and a blank line
    }
    QString labels;
    for (int32_t slot = first; slot <= last; ++slot) {
      labels += QLatin1Char('\'') + basic::fromAnsi(std::string(1, char(slot))) + QStringLiteral("':") +
                QStringLiteral("%1").arg(slot, 3, 10, QLatin1Char('0')) + QLatin1Char(' ');
      if (slot < last) labels += QString(p.Cell - 8, QLatin1Char(' '));
    }
    put(m.MarginWidth, y, labels, false);
    y += tH + gap / 2;
    for (int32_t r = 1; r <= f.FHeight; ++r) {
      // Runs of dots in bold "@" and runs of "." raised to the cell's middle.
      int32_t runStart = -1;
      bool runBold = false;
      QString run;
      auto flush = [&] {
        if (runStart >= 0) put(at(runStart), runBold ? y : y - std::floor(gap / 2), run, runBold);
        runStart = -1;
        run.clear();
      };
      for (int32_t slot = first; slot <= last; ++slot) {
        for (int32_t c = 0; c < f.FWidth; ++c) {
          // Rows past 32 have no bit in the word, and shifting by 32 or more is undefined.
          const bool dot = r <= 32 && ((s.FontColumns(slot, c) >> (r - 1)) & 1u) != 0;
          const int32_t position = (slot - first) * p.Cell + c;
          // A run also ends at a cell border: with FWidth 5 and Cell 8 the positions jump from 4
          // to 8, and one text would close that gap.
          if (runStart >= 0 && (dot != runBold || position != runStart + run.size())) flush();
          if (runStart < 0) {
            runStart = position;
            runBold = dot;
          }
          run += dot ? QLatin1Char('@') : QLatin1Char('.');
        }
      }
      // The last run of a dot line has no following dot to end it.
      flush();
      y += tH - gap;  // dot lines lie one "@" apart: square cells
    }
    y += tH - std::floor(gap / 4);
  }
  return p;
}

}  // namespace fontdb
