#include "fontread.h"

#include "jet.h"
#include "jetbridge.h"
#include "state.h"

namespace project {

namespace {
int64_t tableReads = 0;
}

int64_t fontTableReads() { return tableReads; }

std::filesystem::path fontDatabasePath() { return basic::namedFile(core::state().FontFile); }

jet::Recordset openHeaderTab(jet::Database& db) {
  jet::Recordset rs = db.openTable(kHeaderTab);
  rs.setIndex("NameIdx");
  return rs;
}

bool seekFont(jet::Recordset& headers, const QString& name) {
  headers.seek({jet::Value(name.toStdString())});
  return !headers.noMatch();
}

void copyHeaderMetrics(const jet::Recordset& headers, FontMetrics& font) {
  font.Space = core::int16Of(headers.field("Space"));
  font.Inter = core::int16Of(headers.field("Inter"));
  font.FWidth = core::int16Of(headers.field("FWidth"));
  font.FHeight = core::int16Of(headers.field("FHeight"));
  font.FAverage = core::int16Of(headers.field("FAverage"));
}

int32_t readFontWidths(jet::Database& db, const QString& name, FontMetrics& font) {
  jet::Recordset rs = db.openTable(basic::trimTrailingBlanks(name).toStdString());
  ++tableReads;
  int32_t n = 0;
  for (rs.moveFirst(); !rs.eof() && n < 256; rs.moveNext(), ++n) {
    font.Widths(n) = core::int16Of(rs.field("Summary"));
  }
  rs.close();
  return n;
}

bool FontReader::read(FontMetrics& font) {
  const QString key = basic::trimTrailingBlanks(font.Name).toUpper();
  if (auto hit = read_.find(key); hit != read_.end()) {
    const FontMetrics& f = hit->second.font;
    font.Space = f.Space;
    font.Inter = f.Inter;
    font.FWidth = f.FWidth;
    font.FHeight = f.FHeight;
    font.FAverage = f.FAverage;
    for (int32_t w = 0; w < hit->second.rows; ++w) font.Widths(w) = f.Widths(w);
    return true;
  }
  if (!seekFont(headers_, font.Name)) return false;
  copyHeaderMetrics(headers_, font);
  const int32_t rows = readFontWidths(db_, font.Name, font);
  read_[key] = Read{font, rows};
  return true;
}

QString fontName9(const QString& name) {
  return name.left(kFontNameLength).leftJustified(kFontNameLength, u' ');
}

}  // namespace project
