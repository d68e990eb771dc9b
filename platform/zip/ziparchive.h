#pragma once
// Zip archives of given files, over libzip. The archive is written to a
// temporary file beside it and renamed over it only once it is complete:
// a failed or interrupted run never leaves a half archive under the real
// name and never spoils an older archive of that name.
#include <filesystem>
#include <string>
#include <vector>

namespace zipfile {

struct Entry {
  std::filesystem::path file;  // an ordinary file; a symbolic link is refused
  std::string name;            // the entry's name inside the archive
};

struct Result {
  int code = 0;      // 0 success, else a libzip error code (ZIP_ER_...)
  std::string text;  // what happened, in words for the user
};

// Every temporary file made for `archive` is named this prefix plus a few
// random characters: "." + the archive's file name + ".part" (a hidden
// name, so a listing of ordinary files passes it over).
std::string temporaryPrefix(const std::filesystem::path& archive);

// Packs the entries (deflated, with their files' times) into `archive`.
// Entries are read at the end, one file open at a time, each opened
// without following a symbolic link.
Result writeArchive(const std::filesystem::path& archive, const std::vector<Entry>& entries);

}  // namespace zipfile
