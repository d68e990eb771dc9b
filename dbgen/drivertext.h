// Texts of the route files: line-break marks and the driver's message
// conversions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dbgen {

using RemapTable = std::array<uint8_t, 256>;

// The built-in conversion tables of driver's messages.
const RemapTable& lowerCaseTable();
const RemapTable& upperCaseTable();

// Removes "\." pairs at both ends and turns every other one into a blank.
std::string UnescapeText(std::string_view text);

// remapMode 0 to 4; remap is the table of messages that begin with "@".
void ConvertDriverText(std::string& text, int remapMode, const RemapTable& remap);

}  // namespace dbgen
