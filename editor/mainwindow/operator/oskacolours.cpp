#include "oskacolours.h"
#include "oskapaths.h"

#include "basic.h"
#include "colourcorrectionfile.h"
#include "errorreport.h"
#include "language.h"
#include "msgbox.h"
#include "shell.h"

#include <QStringList>

namespace oska {

bool readColourTable(std::string_view bytes, basic::BasicArray<content::ColourCorrectionEntry>& table, int& badLine) {
  table.redim(0, 0);
  const QStringList lines = basic::fromAnsi(bytes).split(u'\n');
  int number = 0;
  for (QString line : lines) {
    ++number;
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    const auto entry = content::readColourCorrectionLine(line);
    if (!entry) {
      badLine = number;
      return false;
    }
    table.redimPreserve({basic::Bounds{0, table.ubound() + 1}});
    table(table.ubound()) = *entry;
  }
  return true;
}

bool ReadColourCorrection() {
  const QString place = QStringLiteral("DESTLIST/ReadColourCorrection : ");
  try {
    std::filesystem::path file = shippedFile(QStringLiteral("ColourCorrection.Dat"));
    const QString project = content::OskaProjectFolder();
    if (!project.isEmpty()) {
      const std::filesystem::path own = content::colourCorrectionPath(basic::toPath(project));
      if (std::filesystem::is_regular_file(own)) {
        file = own;
      } else {
        ui::msgBox(LANGUAGE::langStrInStr(QStringLiteral("oskaMissingprojectfile@"), QStringLiteral("ColourCorrection.Dat")));
      }
    }
    std::error_code ec;
    const auto bytes = shell::readFile(file, ec);
    if (!bytes) basic::throwFileError(ec, file);
    int bad = 0;
    if (!readColourTable(*bytes, content::ColourCorrectionTable(), bad)) {
      throw basic::BasicError(basic::kTypeMismatch,
                              QStringLiteral("%1, line %2").arg(basic::fromPath(file)).arg(bad));
    }
    return true;
  } catch (const basic::BasicError& e) {
    core::reportError(place, e);
    return false;
  }
}

}  // namespace oska
