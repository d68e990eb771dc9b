#pragma once
// Shell services: the folders the programs work in, file lookups that ignore
// case as Windows does, safe file writes, and starting other programs.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace shell {

namespace fs = std::filesystem;

// The folder of the running executable (/proc/self/exe).
fs::path programFolder();

// $XDG_DATA_HOME (else $HOME/.local/share) + "Corvane Voraduvo/Tibro".
// Empty when neither variable is set. XDG variables holding a relative path
// count as unset, as the XDG rules say.
fs::path settingsFolder();

// Makes `folder` and every missing folder above it, each private to the user
// (0700) as the XDG rules ask of a data folder made on first use; folders
// that exist keep their permissions. True when `folder` is a folder after.
bool makePrivateFolders(const fs::path& folder, std::error_code& ec);

// $XDG_DOCUMENTS_DIR, else the DOCUMENTS entry of
// $XDG_CONFIG_HOME/user-dirs.dirs ($HOME/.config when unset), else
// $HOME/Documents when it exists, else $HOME; empty without HOME.
fs::path documentsFolder();

// A private folder of this process, made with mkdtemp under $TMPDIR (else
// /tmp) at the first call; the same path afterwards. Empty when it cannot
// be made.
fs::path privateTempFolder();
// Removes the private folder with everything in it (only that folder; the
// machine's shared temporary folder is never touched). Safe to call twice;
// a later privateTempFolder makes a new one.
void removePrivateTempFolder();

// Windows wildcard match ('*' any run, '?' one character) without regard
// to case; "*.*" matches every name.
bool wildcardMatch(std::string_view pattern, std::string_view name);

// Names (not paths) of the ordinary files in `folder` that match `pattern`,
// sorted by name. Hidden files (leading '.') and folders are not listed.
// ec is set when the folder cannot be listed (missing: no_such_file_or_directory).
std::vector<std::string> listFiles(const fs::path& folder, std::string_view pattern,
                                   std::error_code& ec);

// The existing entry of `folder` whose name equals `name` without regard to
// case (an exact match wins); nullopt when there is none.
std::optional<fs::path> findNoCase(const fs::path& folder, std::string_view name);
// The same for a whole path: each component after the first existing
// ancestor is looked up without regard to case.
std::optional<fs::path> resolveNoCase(const fs::path& path);

// Appends bytes to a file, creating it when missing. A symbolic link in the
// file's place is refused (ELOOP), never followed.
bool appendToFile(const fs::path& file, std::string_view bytes, std::error_code& ec);

// Writes bytes to a temporary file in the same folder and renames it over
// `file`; on failure the old file stays as it was and the temporary is
// removed. An existing file we may not write (its permission bits, for this
// process's user) is refused with EACCES. The new file keeps the old one's
// owner, group and mode; where this process may not give a file to that
// owner, the old file is written in place instead. Through a symbolic link
// the link's target is replaced and the link stays.
bool replaceFile(const fs::path& file, std::string_view bytes, std::error_code& ec);

// Copies `from` over `to` in one step: the source's bytes go to a temporary
// file in `to`'s folder, which is then renamed over `to` (replaceFile), so
// `to` holds either its old bytes or the whole copy, never neither. A source
// that cannot be read leaves `to` untouched.
bool copyFileReplacing(const fs::path& from, const fs::path& to, std::error_code& ec);

// Gives `from` the name `to` and never replaces anything: an entry of
// `to`'s folder whose name equals `to`'s without regard to case counts as
// existing (EEXIST), as Windows would see it. Uses renameat2 with
// RENAME_NOREPLACE; where the file system lacks it, a hard link and the
// removal of the old name; where that is not possible either, a placeholder
// created exclusively in `to`'s place and renamed over. A missing source
// gives ENOENT.
bool renameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec);

// Flushes to the disk everything written to the file system that holds
// `anyPath`: one wait at the end of a run of small changes made without a
// sync each. False, with ec set, when the flush fails.
bool syncFileSystem(const fs::path& anyPath, std::error_code& ec);

// Reads a whole file.
std::optional<std::string> readFile(const fs::path& file, std::error_code& ec);

// Starts `program` with `args` (argv[1..]) directly, never through a shell;
// a bare name is looked up on PATH.
// With wait, waits and returns the exit code (or -1 when it could not start,
// 128+signal when killed); without wait returns the process id (or -1).
int startProcess(const fs::path& program, const std::vector<std::string>& args, bool wait);

}  // namespace shell
