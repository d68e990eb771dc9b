// The shipped brimsel.fdb holds every shipped font as the editor stores an
// imported font, and writing each one out again gives its .fnt file back.
#include "fontdb.h"
#include "fontfiles.h"
#include "jet.h"
#include "shell.h"
#include "state.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each height names a table "DejaVu<height>" in the database and a .fnt file in the source
// directory; a height added here needs both.
const int kHeights[] = {7, 8, 10, 12, 14, 16, 19, 24};

fs::path shippedDatabase() { return fs::path(std::getenv("TIBRO_BIN_DIR")) / "brimsel.fdb"; }

std::string read(const fs::path& file) {
  std::error_code ec;
  auto bytes = shell::readFile(file, ec);
  return bytes ? *bytes : std::string();
}

TEST(ShippedFontsTest, EveryHeightIsAFontOfCodes32To255) {
  jet::Database db = jet::Database::open(shippedDatabase(), true);
  jet::Recordset headers = db.openTable("HeaderTab");
  headers.setIndex("NameIdx");
  for (int h : kHeights) {
    const std::string name = "DejaVu" + std::to_string(h);
    headers.seek({jet::Value(name)});
    // Fatal, because without a match there is no current record to read the fields from.
    ASSERT_FALSE(headers.noMatch()) << name;
    EXPECT_EQ(headers.field("FHeight").asInteger(), h);
    EXPECT_EQ(headers.field("ULE").asInteger(), 2);
    EXPECT_FALSE(headers.field("FAverage").isNull());
    const int64_t width = headers.field("FWidth").asInteger();
    jet::Recordset chars = db.openTable(name);
    // Counts along with the rows: 224 of them, one for each code from 32 without gap or repeat,
    // leave it at 256.
    int64_t code = 32;
    for (; !chars.eof(); chars.moveNext(), ++code) {
      EXPECT_EQ(chars.field("Char").asInteger(), code);
      EXPECT_LE(chars.field("Summary").asInteger(), width);
    }
    EXPECT_EQ(code, 256) << name;
    // Set only after the loop, which walks the rows in the table's own order; seek needs the
    // index.
    chars.setIndex("CharIdx");
    // The last two lie outside ASCII. 0x80 is the euro in code page 1252 but a control character
    // in Unicode, so it shows whether the codes were mapped.
    for (int c : {int('A'), int('g'), int('5'), 0xE9 /* e acute */, 0x80 /* euro */}) {
      chars.seek({jet::Value(c)});
      EXPECT_GT(chars.field("Summary").asInteger(), 0) << name << " " << c;
    }
  }
}

TEST(ShippedFontsTest, ExportGivesTheShippedFilesBack) {
  QTemporaryDir dir;
  // The export gets just a font name and a target, so the database is chosen through this shared
  // state, which keeps the path after the test.
  core::state().FontFile = QString::fromStdString(shippedDatabase().string());
  for (int h : kHeights) {
    const QString name = QStringLiteral("DejaVu%1").arg(h);
    const QString out = dir.filePath(name + QStringLiteral(".fnt"));
    ASSERT_TRUE(fontdb::exportFontFile(name, out));
    // Whole contents are compared, so spacing and line ends count as well as the numbers.
    EXPECT_EQ(read(out.toStdString()),
              read(fs::path(TIBRO_FONT_SOURCE_DIR) / (name.toStdString() + ".fnt")))
        << name.toStdString();
  }
}

}  // namespace
