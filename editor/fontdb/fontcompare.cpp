/*
 * Reads one code from several fonts into CompareFont records and writes the changed ones back. The
 * records come from compareFontList, are filled by readCompareChar, and go through SaveChars,
 * which picks them by their Changed flag. The caller must pass SaveChars the same code the columns
 * were read for, since the records do not hold it.
 */
#include "fontcompare.h"

#include "errorreport.h"
#include "fontdb.h"
#include "jet.h"

namespace fontdb {

std::vector<CompareFont> compareFontList() {
  jet::Database db = jet::Database::open(fontFilePath(), true);
  jet::Recordset rs = db.openTable("HeaderTab");
  rs.setIndex("NameIdx");
  std::vector<CompareFont> fonts;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    if (int16Of(rs.field("ULE")) == 3) continue;
    CompareFont f;
    f.Name = QString::fromStdString(rs.field("FontName").asText());
    // Capped at the 84 words of Cols, which keeps the column loops below inside the array.
    f.FWidth = std::min<int16_t>(int16Of(rs.field("FWidth")), int16_t(f.Cols.size()));
    f.FHeight = int16Of(rs.field("FHeight"));
    fonts.push_back(std::move(f));
  }
  return fonts;
}

void readCompareChar(std::vector<CompareFont>& fonts, const std::vector<bool>& selected, int16_t code) {
  jet::Database db = jet::Database::open(fontFilePath(), true);
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (i >= selected.size() || !selected[i]) continue;
    CompareFont& f = fonts[i];
    // Cleared before the seek, so a font without this code shows no dots from the code read
    // before. Fonts not selected keep their columns.
    f.Cols.fill(0);
    jet::Recordset rs = db.openTable(f.Name.toStdString());
    rs.setIndex("CharIdx");
    rs.seek({jet::Value(code)});
    if (rs.noMatch()) continue;
    for (int c = 1; c <= f.FWidth; ++c) {
      const jet::Value v = rs.field("Col" + std::to_string(c));
      // The database holds signed 32-bit values; the cast brings back the same bits, with bit 31
      // as a dot.
      f.Cols[size_t(c - 1)] = v.isNull() ? 0u : static_cast<uint32_t>(int32Of(v));
    }
  }
}

bool SaveChars(std::vector<CompareFont>& fonts, int16_t code) {
  std::vector<size_t> saved;
  const bool ok = core::trapped(QStringLiteral("frmFontCompare/SaveChars : "), [&] {
    jet::Database db = jet::Database::open(fontFilePath(), false);
    jet::Transaction tx(db);
    for (size_t i = 0; i < fonts.size(); ++i) {
      CompareFont& f = fonts[i];
      if (!f.Changed) continue;
      jet::Recordset rs = db.openTable(f.Name.toStdString());
      rs.setIndex("CharIdx");
      rs.seek({jet::Value(code)});
      if (rs.noMatch())
        rs.addNew();
      else
        rs.edit();
      int16_t width = 0;
      for (int c = 1; c <= f.FWidth; ++c) {
        rs.setField("Col" + std::to_string(c), static_cast<int32_t>(f.Cols[size_t(c - 1)]));
        // Ends as the last column with ink: words 5, 0, 9, 0 give 3, and an empty character gives
        // 0.
        if (f.Cols[size_t(c - 1)] != 0) width = int16_t(c);
      }
      rs.setField("Summary", width);
      rs.setField("Char", code);
      rs.update();
      saved.push_back(i);
    }
    tx.commit();
  });
  // Edits stay pending until they are in the database.
  if (ok)
    for (size_t i : saved) fonts[i].Changed = false;
  return ok;
}

std::vector<int32_t> compareColumns(const QStringList& names) {
  std::vector<int32_t> columns;
  int32_t column = 0;
  for (qsizetype i = 0; i < names.size(); ++i) {
    // Only neighbours are compared: "AB1", "AB2", "CD1", "AB3" give 0, 0, 1, 2, so names should
    // come sorted if equal prefixes are to share a column.
    if (i > 0 && names[i].left(2) != names[i - 1].left(2)) ++column;
    columns.push_back(column);
  }
  return columns;
}

}  // namespace fontdb
