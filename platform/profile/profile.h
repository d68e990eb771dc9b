#pragma once
// Windows profile files (".ini"): sections in square brackets, key=value lines.
// Texts are bytes in the ANSI code page; section and key names match without
// regard to (ASCII) case; the first matching key of the first matching section
// counts. Writes go through a temporary file in the same folder and a rename,
// so a failed write leaves the old file whole.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace profile {

// The value of the key, blanks around it dropped and one pair of enclosing
// quotes (" or ') removed; nullopt when the file, section or key is missing.
std::optional<std::string> readString(const std::filesystem::path& file,
                                      std::string_view section, std::string_view key);

// The key's value read as an integer the way the profile reader does: blanks
// skipped, an optional sign, then the leading digits ("12abc" is 12, "abc" is
// 0). nullopt when the file, section or key is missing. Saturates at the
// int64 range; the caller checks the range it needs.
std::optional<int64_t> readInt(const std::filesystem::path& file,
                               std::string_view section, std::string_view key);

enum class WriteStatus {
  Ok,
  BadValue,   // the value (or section or key name) holds CR or LF: refused, nothing written
  IoError,    // the file could not be read or replaced; the old file is unchanged
};

// Replaces the value of the first matching key in place, or adds key=value
// at the end of its section, adding "[section]" at the end of the file when
// the section is missing. Creates the file when it does not exist (callers
// that must not create it test for it first). value == nullopt removes the key.
WriteStatus writeString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::optional<std::string_view> value);

// Removes the first matching section with all its lines.
WriteStatus removeSection(const std::filesystem::path& file, std::string_view section);

}  // namespace profile
