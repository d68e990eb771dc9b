#pragma once
// The two built-in driver-character remap tables: byte n is the code the
// driver's console shows in place of the character with code n.
#include <array>
#include <cstdint>

namespace core {

using RemapTable = std::array<uint8_t, 256>;

// Keeps the codes 32 to 122 and lower-case letters.
const RemapTable& lowerCaseRemapTable();
// The lower-case table with its letters in upper case and the characters
// [ \ ] ^ _ ` and º replaced by ( / ) blank - ' and 0.
const RemapTable& upperCaseRemapTable();

}  // namespace core
