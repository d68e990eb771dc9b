/*
 * Supplies the Pantone table, either read from a file or built in. loadPantoneTable finds the file
 * and hands its bytes to readPantoneFile, which takes all of it or nothing. A missing file falls
 * back to the shipped table silently; a refused one does so with a message.
 */
#include "pantone.h"

#include "basic.h"
#include "language.h"
#include "shell.h"

#include <QSet>
#include <QStringList>

namespace colourtools {

namespace {

// The channels are not masked, so each must be 0 to 255. bgr(252, 209, 22) gives &H0016D1FC.
constexpr int32_t bgr(int red, int green, int blue) { return (blue << 16) | (green << 8) | red; }

}  // namespace

const PantoneTable& shippedPantoneTable() {
  // Only the entries whose colours are known; no colour is made up.
  static const PantoneTable table = {
      {"100", bgr(244, 237, 124)},  {"116", bgr(252, 209, 22)},  {"116 2X", bgr(247, 181, 12)},
      {"1205", bgr(247, 232, 170)}, {"1788", bgr(239, 43, 45)},  {"1788 2X", bgr(214, 33, 0)},
      {"185", bgr(232, 17, 45)},    {"286", bgr(0, 56, 168)},    {"303", bgr(0, 63, 84)},
      {"307", bgr(0, 122, 165)},    {"327", bgr(0, 140, 130)},   {"3282", bgr(0, 140, 130)},
      {"547", bgr(0, 63, 84)},      {"5875", bgr(224, 219, 181)}, {"600", bgr(244, 237, 175)},
      {"641", bgr(0, 122, 165)},    {"732", bgr(96, 51, 10)},    {"801", bgr(0, 170, 204)},
      {"801 2X", bgr(0, 137, 175)}, {"814 2X", bgr(112, 63, 175)},
  };
  return table;
}

std::optional<PantoneTable> readPantoneFile(std::string_view bytes, int& badLine) {
  PantoneTable out;
  QSet<QString> names;
  QStringList lines = basic::fromAnsi(bytes).split(u'\n');
  // A line end after the last entry leaves one empty piece, which is dropped. A blank line
  // anywhere else has no comma and refuses the file.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  int number = 0;
  for (QString line : lines) {
    ++number;
    // Set before the checks, so every early return below already names the current line.
    badLine = number;
    if (line.endsWith(u'\r')) line.chop(1);
    if (number > kMaxPantoneEntries) return std::nullopt;
    // Splits at the last comma, so a name may hold commas itself: "A,B,#FF0000" is named "A,B".
    const qsizetype comma = line.lastIndexOf(u',');
    if (comma < 0) return std::nullopt;
    const QString name = line.left(comma).trimmed();
    const QString colour = line.mid(comma + 1).trimmed();
    if (name.isEmpty() || names.contains(name)) return std::nullopt;
    if (colour.size() != 7 || colour[0] != u'#') return std::nullopt;
    bool ok = true;
    for (qsizetype i = 1; i < 7; ++i) ok = ok && std::isxdigit(colour[i].toLatin1());
    if (!ok) return std::nullopt;
    const uint32_t rgb = colour.mid(1).toUInt(&ok, 16);
    names.insert(name);
    out.push_back({name, bgr(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF))});
  }
  if (out.empty()) {
    badLine = 1;
    return std::nullopt;
  }
  badLine = 0;
  return out;
}

PantoneTable loadPantoneTable(const std::filesystem::path& settingsFolder, QString& message) {
  message.clear();
  const auto file = shell::findNoCase(settingsFolder, "Pantone.dat");
  if (!file) return shippedPantoneTable();
  std::error_code ec;
  const auto bytes = shell::readFile(*file, ec);
  int badLine = 1;
  std::optional<PantoneTable> table;
  if (bytes) table = readPantoneFile(*bytes, badLine);
  if (table) return *table;
  message = LANGUAGE::langStrInStr(QStringLiteral("pantonebadline@"), QString::number(badLine));
  return shippedPantoneTable();
}

}  // namespace colourtools
