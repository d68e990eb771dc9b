/*
 * Finds a font's header row, reads its character widths from the table that bears its name, and
 * remembers the outcome in a map for one load. FontReader::read drives this: it calls load for a
 * name not yet in the map and copies the figures from the entry into the caller's font. A font
 * without a header row is remembered too, as an empty entry. Seeking moves the recordset the
 * caller passed in, so its current row changes.
 */
#include "fontread.h"

#include "jet.h"
#include "jetbridge.h"
#include "signfonts.h"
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

int16_t headerAverage(jet::Database& db, const jet::Recordset& headers, const QString& name) {
  const jet::Value average = headers.field("FAverage");
  const int16_t stored = average.isNull() ? int16_t(0) : core::int16Of(average);
  return stored != 0 ? stored : CalculateFAverage(db, name);
}

std::optional<FontReader::Read> FontReader::load(const QString& name) {
  if (!headers_ || !seekFont(*headers_, name)) return std::nullopt;
  Read r;
  FontMetrics& f = r.font;
  f.Space = core::int16Of(headers_->field("Space"));
  f.Inter = core::int16Of(headers_->field("Inter"));
  f.FWidth = core::int16Of(headers_->field("FWidth"));
  f.FHeight = core::int16Of(headers_->field("FHeight"));
  jet::Recordset rs = db_->openTable(basic::trimTrailingBlanks(name).toStdString());
  ++tableReads;
  // r.rows is the index being written and, after the loop, the count that read copies; a table of
  // 300 rows stops at 256.
  for (rs.moveFirst(); !rs.eof() && r.rows < 256; rs.moveNext(), ++r.rows) {
    f.Widths(r.rows) = core::int16Of(rs.field("Summary"));
  }
  rs.close();
  // After the table is known to exist, so that a missing one is reported once.
  f.FAverage = headerAverage(*db_, *headers_, name);
  return r;
}

bool FontReader::read(FontMetrics& font) {
  const QString key = basic::trimTrailingBlanks(font.Name).toUpper();
  auto hit = read_.find(key);
  if (hit == read_.end()) {
    try {
      // load runs before anything is inserted, so a throw leaves no entry behind.
      hit = read_.emplace(key, load(font.Name)).first;
    } catch (const jet::JetError& e) {
      // Any other error is not remembered, and the next read of the font tries again.
      if (e.number() == jet::kObjectNotFound) read_.emplace(key, std::nullopt);
      throw;
    }
  }
  if (!hit->second) return false;
  const FontMetrics& f = hit->second->font;
  font.Space = f.Space;
  font.Inter = f.Inter;
  font.FWidth = f.FWidth;
  font.FHeight = f.FHeight;
  font.FAverage = f.FAverage;
  for (int32_t w = 0; w < hit->second->rows; ++w) font.Widths(w) = f.Widths(w);
  return true;
}

QString fontName9(const QString& name) {
  return name.left(kFontNameLength).leftJustified(kFontNameLength, u' ');
}

}  // namespace project
