#pragma once
// The designer's tests: a project with a small font database of its own,
// fonts made glyph by glyph, and plain signs set up as the sign editor's
// defaults leave them.
#include "fontdb.h"
#include "fontread.h"
#include "jet.h"
#include "project_fixture.h"
#include "signconfig.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class DesignerFixture : public ProjectTest {
 protected:
  // A font of `height` rows into the project's font database; each glyph
  // its columns, bottom row in the high bits.
  void addFont(const std::string& name, int16_t height, const std::map<int32_t, std::vector<uint32_t>>& glyphs) {
    jet::Database db = jet::Database::open(fontsPath_, false);
    fontdb::fontState().CurrentFont = {QString::fromStdString(name), 4, height, 2, 1, 2};
    fontdb::detail::createFont(db, QString::fromStdString(name));
    jet::Recordset t = db.openTable(name);
    for (const auto& [code, columns] : glyphs) {
      t.addNew();
      t.setField("Char", code);
      for (size_t c = 0; c < columns.size(); ++c) t.setField("Col" + std::to_string(c + 1), int32_t(columns[c]));
      t.setField("Summary", int32_t(columns.size()));
      t.update();
    }
    fontdb::fontState() = fontdb::FontState{};
  }

  // Sign `j` of `width` x `height` dots (`dots` its type word), route field
  // 28 wide, lines split at half height, `fonts` its standard fonts.
  static void configure(int16_t j, int16_t width, int16_t height, std::initializer_list<const char*> fonts,
                        int16_t dots = 0) {
    project::SignConfig& c = project::SignConfigs()(j);
    c = project::SignConfig{};
    c.Width = width;
    c.Height = height;
    c.Dots = dots;
    project::deriveTypeFields(c);
    project::deriveSizes(c);
    c.X1 = 28;
    c.Y1 = basic::toInt16(height / 2);
    c.Y2 = height;
    int k = 1;
    for (const char* font : fonts) c.StdFonts(k++).Name = project::fontName9(QString::fromLatin1(font));
  }
};
