/*
 * Turns the colour correction table into the bytes of its file and back, and finds and saves that
 * file. Reading goes from the bytes to lines, from a line to three fields and from a field to a
 * colour, and a failure at any step refuses the whole file. Writing builds each line from an entry
 * and hands the finished bytes over in one piece.
 */
#include "colourcorrectionfile.h"

#include "basic.h"
#include "shell.h"

#include <QStringList>

#include <system_error>

namespace content {

namespace {

// The top byte is masked off and short values are padded, so 255 gives 0000FF and the result has
// six digits.
QString hex6(int32_t colour) {
  return QStringLiteral("%1").arg(uint32_t(colour) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// The fields of a comma-separated record.
std::optional<std::vector<QString>> splitRecord(QStringView line) {
  std::vector<QString> fields;
  qsizetype i = 0;
  const qsizetype n = line.size();
  // Each pass reads one field. An empty line gives one empty field, and a comma at the end of the
  // line gives an empty last field.
  while (true) {
    while (i < n && line[i] == u' ') ++i;
    QString field;
    if (i < n && line[i] == u'"') {
      const qsizetype close = line.indexOf(u'"', i + 1);
      if (close < 0) return std::nullopt;
      // Text between quotes keeps its blanks and commas; a doubled quote is not an escape, as the
      // first one ends the field.
      field = line.mid(i + 1, close - i - 1).toString();
      i = close + 1;
      while (i < n && line[i] == u' ') ++i;
      if (i < n && line[i] != u',') return std::nullopt;
    } else {
      const qsizetype comma = line.indexOf(u',', i);
      const qsizetype end = comma < 0 ? n : comma;
      field = line.mid(i, end - i).toString().trimmed();
      i = end;
    }
    fields.push_back(field);
    if (i >= n) break;
    ++i;  // the comma
  }
  return fields;
}

std::optional<int32_t> colourField(const QString& field) {
  // One leading character and one to eight hexadecimal digits, which is as much as 32 bits hold.
  if (field.size() < 2 || field.size() > 9) return std::nullopt;
  bool ok = false;
  const uint32_t v = field.mid(1).toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return int32_t(v);
}

}  // namespace

QString colourCorrectionLine(const ColourCorrectionEntry& entry) {
  return entry.Name + QStringLiteral(",#") + hex6(entry.OperatorRGB) + QStringLiteral(",#") + hex6(entry.SignRGB);
}

std::string writeColourCorrection(const std::vector<ColourCorrectionEntry>& entries) {
  std::string out;
  for (const ColourCorrectionEntry& e : entries) out += basic::toAnsi(colourCorrectionLine(e)) + "\r\n";
  return out;
}

std::optional<ColourCorrectionEntry> readColourCorrectionLine(QStringView line) {
  const auto fields = splitRecord(line);
  // The count is checked before the fields are indexed; a name with a bare comma would give four
  // fields and be refused.
  if (!fields || fields->size() != 3) return std::nullopt;
  const auto op = colourField((*fields)[1]);
  const auto sign = colourField((*fields)[2]);
  if (!op || !sign) return std::nullopt;
  return ColourCorrectionEntry{(*fields)[0], *op, *sign};
}

std::optional<std::vector<ColourCorrectionEntry>> readColourCorrection(std::string_view bytes, int* badLine) {
  std::vector<ColourCorrectionEntry> out;
  const QString text = basic::fromAnsi(bytes);
  QStringList lines = text.split(u'\n');
  // The end of the last line leaves an empty piece after the split, which is not a line. An empty
  // file thus gives an empty table, while a blank line further up is refused.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  int number = 0;
  for (QString line : lines) {
    ++number;
    if (line.endsWith(u'\r')) line.chop(1);
    const auto entry = readColourCorrectionLine(line);
    if (!entry) {
      // Written only on failure; after a good read the caller's variable keeps its old value.
      if (badLine) *badLine = number;
      return std::nullopt;
    }
    out.push_back(*entry);
  }
  return out;
}

bool colourNameStorable(const QString& name) {
  // Outer blanks are refused because reading trims an unquoted field, and names are written
  // without quotes.
  if (name.isEmpty() || name.trimmed() != name) return false;
  for (const QChar c : name)
    if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') return false;
  return basic::toAnsiExact(name).has_value();
}

std::filesystem::path colourCorrectionPath(const std::filesystem::path& projectFolder) {
  const std::filesystem::path wanted =
      projectFolder / basic::toPath(QStringLiteral("Données partagées")) / "Couleurs" / "ColourCorrection.Dat";
  if (const auto found = shell::resolveNoCase(wanted)) return *found;
  // Keep whatever part of the path exists under its own spelling.
  std::filesystem::path out = projectFolder;
  // Walks down one part at a time, so a new file goes into an existing folder "couleurs" instead
  // of a second one spelled "Couleurs" beside it.
  for (const std::filesystem::path& part :
       {basic::toPath(QStringLiteral("Données partagées")), std::filesystem::path("Couleurs"),
        std::filesystem::path("ColourCorrection.Dat")}) {
    const auto found = shell::findNoCase(out, part.string());
    out = found ? *found : out / part;
  }
  return out;
}

QString& OskaProjectFolder() {
  static QString folder;
  return folder;
}

bool saveColourCorrection(const std::filesystem::path& file, const std::vector<ColourCorrectionEntry>& entries,
                          QString& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // The file is replaced only once its folder exists. A failed replacement that leaves no code of
  // its own becomes a general I/O error, so it is still reported as a failure.
  if (!ec && !shell::replaceFile(file, writeColourCorrection(entries), ec) && !ec)
    ec = std::make_error_code(std::errc::io_error);
  if (ec) {
    error = QString::fromStdString(ec.message());
    return false;
  }
  return true;
}

}  // namespace content
