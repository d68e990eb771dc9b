/*
 * Keeps one table for the whole program, searches it by operator colour and converts colours to
 * the Windows byte order.
 */
#include "colourcorrection.h"

#include <algorithm>

namespace content {

basic::BasicArray<ColourCorrectionEntry>& ColourCorrectionTable() {
  static basic::BasicArray<ColourCorrectionEntry> table;
  return table;
}

bool lookupMappedColour(int32_t colour, int32_t& out) {
  const basic::BasicArray<ColourCorrectionEntry>& table = ColourCorrectionTable();
  if (!table.dimensioned()) return false;
  // Starts at 1 even when the table has an element 0, so that unused element cannot match.
  for (int32_t i = std::max(1, table.lbound()); i <= table.ubound(); ++i) {
    if (table(i).OperatorRGB == colour) {
      out = table(i).SignRGB;
      return true;
    }
  }
  return false;
}

int32_t RGB2BGR(int32_t colour) {
  if (colour == 0) return 0x010101;
  const auto c = static_cast<uint32_t>(colour);
  // Red and blue change places and green stays: 0x112233 becomes 0x332211.
  return static_cast<int32_t>(((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu));
}

}  // namespace content
