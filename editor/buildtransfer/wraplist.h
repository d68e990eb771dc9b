#pragma once
// The wrap list "utak.wsp" of the data folder as the transfer reads,
// repairs and writes it: one line per image, its path, a NUL, its profile
// list, and whatever the generator put behind (type and header) up to the
// line feed.
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace transfer {

struct WrapListEntry {
  QString Path;      // blanks trimmed
  QString Profiles;  // the profile list text
};

// The entries of a list's bytes (ANSI). A last line without its NUL has no
// entry.
std::vector<WrapListEntry> parseWrapList(std::string_view bytes);
// The bytes of a list: per entry its path, NUL, profiles, three NULs, LF.
std::string wrapListBytes(const std::vector<WrapListEntry>& entries);

// Fills `entries` from the data folder's "utak.wsp" (found without regard to
// case) and returns how many it read; 0 when the file is missing or cannot
// be read.
int16_t ReadWrapList(std::vector<WrapListEntry>& entries);

// The text after the last '/' or '\'; the folder part is what comes before
// it, separator included.
QString wrapNamePart(const QString& path);
QString wrapFolderPart(const QString& path);

// What the transfer checked and wrote: the list that the command line names,
// or the reason there is none.
struct PreparedWrapList {
  std::optional<QString> listPath;  // nullopt: "fileerror"
  std::vector<WrapListEntry> entries;
};

// Makes the data folder's wrap list fit to send: reads it, re-points every
// entry whose folder is not the data folder (unless `keepFolders`), checks
// every listed file exists (found without regard to case, written as found),
// and writes the result back when anything changed. Without a list, one
// naming the data folder's "Utak.bin" with profile "0" is made when that
// image exists. In a read-only data folder the list always goes to the
// temporary folder, so that the path handed on names a file that is there.
// Writes go through a temporary file and a rename; a write that fails
// throws BasicError.
PreparedWrapList prepareWrapList(bool keepFolders);

}  // namespace transfer
