#pragma once
// Fonts made in the test database for the font tools: a font with rows
// given by code (the key rule applied), and its rows read back.
#include "fontdb_fixture.h"
#include "fontedhooks.h"

#include <map>
#include <vector>

class FontToolsTest : public FontDbTest {
 protected:
  void TearDown() override {
    fontdb::fontEditorWindows() = fontdb::FontEditorWindows{};
    FontDbTest::TearDown();
  }

  // A font of the kind with a row for each code (Col1, Col2 ... as given,
  // Summary the number of columns given); the working copy keeps its header.
  void makeFont(const QString& name, int16_t kind, int16_t width, int16_t height,
                const std::map<int32_t, std::vector<uint32_t>>& rows = {}) {
    newWorkingCopy(name, kind, width, height);
    fontdb::setInputBoxAnswerer([name](const QString&, const QString&, const QString&) { return name; });
    ASSERT_TRUE(fontdb::CreateNew(false));
    jet::Database db = jet::Database::open(dbPath_, false);
    jet::Recordset rs = db.openTable(name.toStdString());
    rs.setIndex("CharIdx");
    for (const auto& [code, cols] : rows) {
      const int32_t key = fontdb::storedChar(kind, code);
      rs.seek({jet::Value(key)});
      if (rs.noMatch()) {
        rs.addNew();
      } else {
        rs.edit();
      }
      rs.setField("Char", key);
      for (size_t c = 0; c < cols.size(); ++c) rs.setField("Col" + std::to_string(c + 1), int32_t(cols[c]));
      rs.setField("Summary", int32_t(cols.size()));
      rs.update();
    }
  }

  // Char -> Summary and Col1 .. Col`width` (0 for a column without a value).
  std::map<int64_t, std::vector<int64_t>> storedRows(const QString& name, int width) const {
    jet::Database db = openDb();
    jet::Recordset rs = db.openTable(name.toStdString());
    std::map<int64_t, std::vector<int64_t>> out;
    for (; !rs.eof(); rs.moveNext()) {
      std::vector<int64_t> r{rs.field("Summary").isNull() ? -1 : rs.field("Summary").asInteger()};
      for (int c = 1; c <= width; ++c) {
        const jet::Value v = rs.field("Col" + std::to_string(c));
        r.push_back(v.isNull() ? 0 : v.asInteger());
      }
      out[rs.field("Char").asInteger()] = r;
    }
    return out;
  }
};
