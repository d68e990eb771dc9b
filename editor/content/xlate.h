#pragma once
// Character map files: a table of sequences to replace and a 256-entry byte
// map, read from a file and applied to texts.
//
// The file is read field by field (commas and line ends separate fields,
// blanks around a field are dropped, a field in double quotes keeps them),
// numbers in hexadecimal without prefix. It holds the form, "STR", "CH" or
// "NONE"; the sequences of that form; then the byte map: pairs of a code 0
// to FF and its replacement (a code, or a field holding X to delete the
// character), ended by the pair 0, 0.
//   CH:  the lengths A and B (decimal, above 0), then entries of A codes to
//        find and B codes to put in their place; an entry of zeros ends them.
//   STR: pairs of texts, the sequence to find and its replacement, ended by
//        a pair of single blanks (written " ", " "); the text to find may
//        not be empty.
// Both forms hold at most 64 sequences.
#include "basic.h"

#include <QString>

#include <cstdint>

namespace XLATE {

inline constexpr int16_t kMaxSequences = 64;

struct CharMapTable {
  int16_t Count = 0;  // sequences 1..Count
  basic::BasicArray<QString> Find{1, kMaxSequences};
  basic::BasicArray<QString> Replace{1, kMaxSequences};
  basic::Bool16 MapUsed;  // the byte map has an entry
  // For each code its replacement code, or -1 to drop the character.
  basic::BasicArray<int16_t> Map{0, 255};

  CharMapTable();  // no sequences, every code to itself
};

// Reads the file into the table. False when the file does not follow the
// format (the table may then hold part of it); a file that cannot be read,
// or ends before the byte map's closing pair, is also reported with
// "XLATE/loadMapTable : ".
bool loadMapTable(CharMapTable& table, const QString& path);

// Translates `text` into `result`: wherever the rest of the text begins
// with a sequence (the first in table order wins) it is replaced, else one
// character goes through the byte map. False, with result untouched, for an
// empty text and a table without sequences or map entries, and after a
// failure reported with "XLATE/translateChars : " (a character the byte map
// has no place for: one that the code page does not hold as a single byte).
bool translateChars(const QString& text, QString& result, const CharMapTable& table);

}  // namespace XLATE
