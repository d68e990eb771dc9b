#pragma once
// The character set with which a designer text field draws its Windows
// font, as the character-set dialog (frmCharSet) chooses it.
#include <QString>

#include <array>
#include <cstdint>

namespace fontdb {

// The chosen GDI character set; 0 (ANSI) when the editor starts, kept
// between uses.
int16_t& SelectedCharset();

struct CharSetEntry {
  const char* name;  // shown as it stands, not translated
  int16_t number;
};
inline constexpr std::array<CharSetEntry, 4> kCharSets{{
    {"ANSI", 0}, {"Arabic", 178}, {"Chinese", 136}, {"Japanese", 128}}};

// The list entry of a character-set number, -1 for a number not listed.
int charSetIndex(int16_t number);

// OK with list entry `index` selected: SelectedCharset takes its number; no
// entry (-1) leaves it as it is.
void acceptCharSet(int index);

}  // namespace fontdb
