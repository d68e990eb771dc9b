#pragma once
// The font comparison's model: one character code in several single-byte
// fonts of the font database, read and written straight in the database.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace fontdb {

struct CompareFont {
  QString Name;
  std::array<uint32_t, 84> Cols{};  // column c of the character in word c - 1
  int16_t FWidth = 0;
  int16_t FHeight = 0;
  bool Changed = false;
};

// Every font of HeaderTab in name order that is not double-byte (ULE 3).
// Failures throw.
std::vector<CompareFont> compareFontList();

// Reads `code` of every selected font (selected[i] for fonts[i]); a font
// without that row gets all-zero columns. Failures throw.
void readCompareChar(std::vector<CompareFont>& fonts, const std::vector<bool>& selected, int16_t code);

// Writes `code` of every changed font (its row added when missing), Summary
// the last non-zero column, all in one transaction; Changed is cleared.
// False after a failure reported with "frmFontCompare/SaveChars : ", the
// database then as it was.
bool SaveChars(std::vector<CompareFont>& fonts, int16_t code);

// The layout column of each name, in order: a name whose first two
// characters differ from those of the name before starts the next column.
std::vector<int32_t> compareColumns(const QStringList& names);

}  // namespace fontdb
