#pragma once
// What stands in for Windows's version resources and version record: the
// version note our programs and libraries carry (cmake/version_note.c.in),
// read back from an ELF file, and the system's name from os-release.
// Every byte read is untrusted: offsets and sizes are checked against the
// file, and garbled input gives "no note", never a crash.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace shell {

// The note's owner name and type (the build writes the same).
inline constexpr std::string_view kVersionNoteName = "Tibro";
inline constexpr uint32_t kVersionNoteType = 0x5442;

// Major, minor, build, revision.
using VersionNumbers = std::array<uint32_t, 4>;

// The numbers of our note in the bytes of an ELF file (32- or 64-bit, either
// byte order), found through its PT_NOTE program headers, else its SHT_NOTE
// sections; nullopt when the bytes are no ELF file or hold no such note.
std::optional<VersionNumbers> findVersionNote(std::string_view elf);

// The same from a file, reading only the headers and the note areas.
// ec is set when the file cannot be opened or read (a missing file gives
// no_such_file_or_directory); anything that is not an ordinary file (a
// folder, a pipe) has no note and leaves ec clear.
std::optional<VersionNumbers> readVersionNote(const std::filesystem::path& file, std::error_code& ec);

// The value of PRETTY_NAME in an os-release text, its quotes and backslash
// escapes undone as a shell would; "Linux" when the text has none (the
// default that os-release documents).
std::string osReleasePrettyName(std::string_view text);

// The text of the first os-release file of `candidates` that exists
// (/etc/os-release, else /usr/lib/os-release); nullopt with ec clear when
// none exists, with ec set when one exists but cannot be read.
inline const std::vector<std::filesystem::path>& osReleaseFiles() {
  static const std::vector<std::filesystem::path> files{"/etc/os-release", "/usr/lib/os-release"};
  return files;
}
std::optional<std::string> readOsRelease(std::error_code& ec,
                                         const std::vector<std::filesystem::path>& candidates = osReleaseFiles());

// The running kernel's release (uname); nullopt with ec set when uname fails.
std::optional<std::string> kernelRelease(std::error_code& ec);

// The system's name as the About window shows it: PRETTY_NAME of the
// os-release text, a blank and the kernel release, with the blanks at both
// ends trimmed.
std::string osVersionText(std::string_view osRelease, std::string_view kernel);

}  // namespace shell
