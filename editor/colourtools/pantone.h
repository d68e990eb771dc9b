#pragma once
// The Pantone table of the custom colour picker: the shipped entries, or
// those of "Pantone.dat" in the settings folder when it is there.
#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace colourtools {

struct PantoneEntry {
  QString Name;        // the number as text, without the "Pantone " prefix
  int32_t Colour = 0;  // &H00BBGGRR
};
using PantoneTable = std::vector<PantoneEntry>;

inline constexpr int kMaxPantoneEntries = 5000;

// The shipped table, in display order.
const PantoneTable& shippedPantoneTable();

// "Pantone.dat" read: one "name,#RRGGBB" a line (ANSI, CR LF or LF), at
// most kMaxPantoneEntries, names not blank and all different. A file that
// does not read whole gives nullopt and the number (from 1) of the first
// line it could not take in `badLine`.
std::optional<PantoneTable> readPantoneFile(std::string_view bytes, int& badLine);

// The picker's table: "Pantone.dat" of `settingsFolder` (found regardless of
// case) when it is there and reads whole, else the shipped table. A file
// that is refused leaves its message (naming the line) in `message`.
PantoneTable loadPantoneTable(const std::filesystem::path& settingsFolder, QString& message);

}  // namespace colourtools
