// CompressDir: the support archive of a project folder.
#include "utils.h"

#include "errorreport.h"
#include "msgbox.h"
#include "ziparchive.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace UTILS {

namespace {

namespace fs = std::filesystem;

bool sameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// The folder's ordinary files by their bare names: no sub-folders, hidden
// files or symbolic links, and never the archive itself (under any case
// of its name), so that an earlier support archive is not packed into the
// next one. Its temporary files are hidden names and stay out too.
std::vector<zipfile::Entry> archiveEntries(const fs::path& folder, const fs::path& archive) {
  const bool archiveInFolder = sameFolder(archive.parent_path(), folder);
  const QString archiveName = basic::fromPath(archive.filename());
  std::vector<zipfile::Entry> entries;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) basic::throwFileError(ec, folder, true);
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeEc;
    if (name.starts_with('.') || !it->is_regular_file(typeEc) || it->is_symlink(typeEc)) continue;
    if (archiveInFolder && QString::fromStdString(name).compare(archiveName, Qt::CaseInsensitive) == 0)
      continue;
    entries.push_back({it->path(), name});
  }
  if (ec) basic::throwFileError(ec, folder, true);
  std::sort(entries.begin(), entries.end(),
            [](const zipfile::Entry& a, const zipfile::Entry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace

void CompressDir(const QString& folder, const QString& archive, int16_t& failed, QString& resultText) {
  try {
    std::optional<ui::HourglassGuard> hourglass(std::in_place);
    const fs::path target = basic::namedFile(folder + archive);
    const zipfile::Result result = zipfile::writeArchive(target, archiveEntries(basic::toPath(folder), target));
    const QString text = QString::fromStdString(result.text);
    hourglass.reset();
    failed = basic::toInt16(result.code);
    if (result.code != 0) ui::msgBox(text, ui::Buttons::Ok, ui::Icon::None);
    resultText = text;
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("UTILS/CompressDir : "), e);
  }
}

}  // namespace UTILS
