#pragma once
// Reading a sign font's metrics from the font database (FontFile): its
// HeaderTab row found through NameIdx, and the widths of its characters from
// the column Summary of its own table in stored order.
#include "signconfig.h"

#include <QString>

#include <filesystem>
#include <map>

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

// Space, Inter, FWidth, FHeight and FAverage of the current HeaderTab row,
// in that order, each stored as soon as it is read: a Null (94) or an
// out-of-range number (6) throws with the fields before it copied.
void copyHeaderMetrics(const jet::Recordset& headers, FontMetrics& font);
// Summary of the font table's rows in stored order into Widths(0), (1) ...,
// at most 256 rows; entries beyond the table's rows keep their values.
// Returns the number of rows read.
int32_t readFontWidths(jet::Database& db, const QString& name, FontMetrics& font);

// How many font tables readFontWidths has read since the program started:
// the loaders read each distinct font once per load.
int64_t fontTableReads();

// Reads fonts into font-list entries for one load, so that a font that many
// signs name is read from its table once. Names match without regard to
// case and trailing blanks, as the index does.
class FontReader {
 public:
  FontReader(jet::Database& db, jet::Recordset& headers) : db_(db), headers_(headers) {}
  // The metrics and widths of the font that font.Name names, into `font`
  // (its name is kept); false, with nothing changed, when HeaderTab lacks
  // it. A failure throws with the fields read before it copied.
  bool read(FontMetrics& font);

 private:
  struct Read {
    FontMetrics font;
    int32_t rows = 0;
  };
  jet::Database& db_;
  jet::Recordset& headers_;
  std::map<QString, Read> read_;
};

// The name as a FontMetrics holds it: cut or blank-padded to 9 characters.
QString fontName9(const QString& name);

}  // namespace project
