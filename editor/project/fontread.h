#pragma once
// Reading a sign font's metrics from the font database (FontFile): its
// HeaderTab row found through NameIdx, and the widths of its characters from
// the column Summary of its own table in stored order.
#include "signconfig.h"

#include <QString>

#include <filesystem>
#include <map>
#include <optional>

namespace jet {
class Database;
class Recordset;
}  // namespace jet

namespace project {

inline constexpr const char* kHeaderTab = "HeaderTab";

// The font database file FontFile names, found without regard to case.
std::filesystem::path fontDatabasePath();
// HeaderTab of an open font database with the index NameIdx.
jet::Recordset openHeaderTab(jet::Database& db);
// Seeks `name` as given (the index ignores case and trailing blanks).
bool seekFont(jet::Recordset& headers, const QString& name);

// FAverage of the current HeaderTab row; a row without one (0 or Null, as
// for every imported double-byte or Unicode font) gets it from the font's
// table (CalculateFAverage).
int16_t headerAverage(jet::Database& db, const jet::Recordset& headers, const QString& name);

// How many font tables have been read for their widths since the program
// started: the loaders read each distinct font once per load.
int64_t fontTableReads();

// Reads fonts into font-list entries for one load, so that a font that many
// signs name is read from its tables once. Names match without regard to
// case and trailing blanks, as the index does.
class FontReader {
 public:
  // Without a font database: every font is missing.
  FontReader() = default;
  FontReader(jet::Database& db, jet::Recordset& headers) : db_(&db), headers_(&headers) {}
  // Space, Inter, FWidth, FHeight and FAverage of the font that font.Name
  // names and the Summary of its table's rows in stored order into
  // Widths(0), (1) ... (at most 256; entries beyond the table's rows keep
  // their values); its name is kept. False, with nothing changed, when
  // HeaderTab lacks it. A failure throws with nothing changed: a missing
  // font table (3011) once a load, the font counting as missing after it.
  bool read(FontMetrics& font);

 private:
  struct Read {
    FontMetrics font;
    int32_t rows = 0;
  };
  std::optional<Read> load(const QString& name);

  jet::Database* db_ = nullptr;
  jet::Recordset* headers_ = nullptr;
  std::map<QString, std::optional<Read>> read_;
};

// The name as a FontMetrics holds it: cut or blank-padded to 9 characters.
QString fontName9(const QString& name);

}  // namespace project
