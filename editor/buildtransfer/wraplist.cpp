/*
 * Turns the bytes of a wrap list into entries and back, and prepares the list that a transfer is
 * to send. ReadWrapList only reads and answers 0 on failure, while prepareWrapList also checks the
 * listed files, corrects paths and writes the list when needed. Both find the list through the
 * editor state's data folder and share parseWrapList. Writing keeps only path and profiles, so a
 * rewritten list loses whatever else its lines held.
 */
#include "wraplist.h"

#include "basic.h"
#include "shell.h"
#include "state.h"
#include "utils.h"

#include <system_error>

namespace fs = std::filesystem;

namespace transfer {

// For "a.bin", NUL, "0", three NULs and a line feed, the path ends at offset 5, the profiles take
// offset 6, the line feed is at 10 and the next entry starts at 11.
std::vector<WrapListEntry> parseWrapList(std::string_view bytes) {
  std::vector<WrapListEntry> entries;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t nul = bytes.find('\0', at);
    if (nul == std::string_view::npos) break;
    WrapListEntry e;
    e.Path = basic::fromAnsi(bytes.substr(at, nul - at)).trimmed();
    const size_t profilesStart = nul + 1;
    size_t profilesEnd = bytes.find('\0', profilesStart);
    // Profiles without a closing NUL run to the end of the bytes, and the entry still counts.
    if (profilesEnd == std::string_view::npos) profilesEnd = bytes.size();
    e.Profiles = basic::fromAnsi(bytes.substr(profilesStart, profilesEnd - profilesStart));
    entries.push_back(std::move(e));
    // The rest of the line (type, header) is skipped up to its line feed; a
    // line feed among the profiles ends the line there.
    const size_t lf = bytes.find('\n', profilesStart);
    at = lf == std::string_view::npos ? bytes.size() : lf + 1;
  }
  return entries;
}

// The first of the three NULs ends the profiles, as parseWrapList expects; nothing stands between
// the others.
std::string wrapListBytes(const std::vector<WrapListEntry>& entries) {
  std::string out;
  for (const WrapListEntry& e : entries) {
    out += basic::toAnsi(e.Path);
    out += '\0';
    out += basic::toAnsi(e.Profiles);
    out.append(3, '\0');
    out += '\n';
  }
  return out;
}

namespace {

// Gives -1 when there is no separator. The callers add 1, so a bare "a.bin" is all name and has an
// empty folder, while "C:\x/a.bin" splits into "C:\x/" and "a.bin".
int lastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

std::optional<fs::path> dataFolderFile(const char* name) {
  return shell::findNoCase(basic::toPath(core::state().DataFolder), name);
}

}  // namespace

QString wrapNamePart(const QString& path) { return path.mid(lastSeparator(path) + 1); }
QString wrapFolderPart(const QString& path) { return path.left(lastSeparator(path) + 1); }

int16_t ReadWrapList(std::vector<WrapListEntry>& entries) {
  entries.clear();
  const std::optional<fs::path> file = dataFolderFile("utak.wsp");
  if (!file) return 0;
  std::error_code ec;
  const std::optional<std::string> bytes = shell::readFile(*file, ec);
  if (!bytes) return 0;
  entries = parseWrapList(*bytes);
  // The count is a 16-bit number; a longer list is cut there.
  if (entries.size() > 32767) entries.resize(32767);
  return static_cast<int16_t>(entries.size());
}

PreparedWrapList prepareWrapList(bool keepFolders) {
  const core::EditorState& s = core::state();
  PreparedWrapList out;
  const std::optional<fs::path> listFile = dataFolderFile("utak.wsp");
  bool changed = false;
  if (listFile) {
    std::error_code ec;
    const std::optional<std::string> bytes = shell::readFile(*listFile, ec);
    if (!bytes) basic::throwFileError(ec, *listFile);
    out.entries = parseWrapList(*bytes);
    // An empty list returns with listPath unset, which the caller sees as a failure.
    if (out.entries.empty()) return out;
    for (WrapListEntry& e : out.entries) {
      const QString name = wrapNamePart(e.Path);
      // These names can't stand for an image file. One bad entry rejects the whole list, and the
      // fresh result drops the entries read so far as well.
      if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return PreparedWrapList{};
      QString folder = wrapFolderPart(e.Path);
      // The file name is appended directly further down, so DataFolder has to end with a
      // separator.
      if (!keepFolders) folder = s.DataFolder;
      const std::optional<fs::path> found = shell::findNoCase(basic::toPath(folder), basic::toPath(name).string());
      if (!found || fs::is_directory(*found, ec)) return PreparedWrapList{};
      // With folders kept, an entry is only checked for existence; its path stays as written, even
      // where the case differs from the file's.
      if (keepFolders) continue;
      const QString asFound = folder + basic::fromPath(found->filename());
      // The comparison is case-sensitive, so a path that differs from the file on disk only in
      // case is rewritten too.
      if (asFound != e.Path) {
        e.Path = asFound;
        changed = true;
      }
    }
  } else {
    const std::optional<fs::path> image = dataFolderFile("Utak.bin");
    if (!image) return out;
    out.entries.push_back({s.DataFolder + basic::fromPath(image->filename()), QStringLiteral("0")});
    changed = true;
  }

  fs::path target = listFile ? *listFile : basic::toPath(s.DataFolder + QStringLiteral("utak.wsp"));
  if (s.DataReadOnly) {
    QString temp = s.TempFolder.isEmpty() ? UTILS::GetTempFolder() : s.TempFolder;
    if (temp.isEmpty()) throw basic::BasicError(basic::kPathNotFound);
    target = basic::toPath(temp + QStringLiteral("utak.wsp"));
  }
  // An unchanged list in a writable folder is left untouched, which also preserves the type and
  // header text that wrapListBytes would drop.
  if (changed || s.DataReadOnly) {
    std::error_code ec;
    if (!shell::replaceFile(target, wrapListBytes(out.entries), ec)) basic::throwFileError(ec, target);
  }
  // Set only once the write, if one was needed, has succeeded.
  out.listPath = basic::fromPath(target);
  return out;
}

}  // namespace transfer
