#pragma once
// The generator's log as the build reads it, and the lines of the blank
// pages list made from it and taken apart again when one is opened.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>

namespace dbbuild {

struct GeneratorLog {
  // The first error line's text after its first ':' (a line that begins
  // with "Error:" in any case); the header lines echo paths, so a path
  // holding "Error:" never counts.
  std::optional<QString> error;
  // One entry for each line "Warning: page <n> of sign <n> is blank in
  // <file>", in order; empty when there is an error line.
  QStringList blankPages;
};
GeneratorLog readGeneratorLog(std::string_view bytes);

// The blank pages list's line of page `page` of sign `sign` in `fileName`:
// a route file's code, or "I-" and an information file's code padded to 8,
// then 4 blanks, the sign, 2 blanks and the page right-aligned in 3.
QString blankPageEntry(const QString& fileName, const QString& sign, const QString& page);

// Where a line of the list leads: the code, the list mode (0 Destination,
// 1 Information), the sign and the page; nullopt for a line without them.
struct BlankPageTarget {
  QString code;
  int16_t listMode = 0;
  int16_t sign = 0;
  int16_t page = 0;
};
std::optional<BlankPageTarget> blankPageTarget(const QString& line);

}  // namespace dbbuild
