/*
 * Checks how the colour correction table is read from and written to its text file, one
 * "name,#operator,#sign" record per line. The tests go from whole files to single lines and the
 * names a line can hold, then to finding and saving the file inside a project folder.
 */
#include "colourcorrectionfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using content::ColourCorrectionEntry;

namespace {

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ColourCorrectionFile, LinesRoundTripByteForByte) {
  // The text is compared as raw bytes: \xE9 is the single-byte code of e acute, not UTF-8, and
  // lines end in CR LF. Hex digits are written in capitals and padded to six, so 0x0A has to come
  // back as #00000A.
  const std::string bytes = "Rouge,#E30613,#FF0000\r\n"
                            "Bleu fonc\xE9,#00000A,#000055\r\n";
  const auto entries = content::readColourCorrection(bytes);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].Name, QStringLiteral("Rouge"));
  EXPECT_EQ((*entries)[0].OperatorRGB, 0xE30613);
  EXPECT_EQ((*entries)[0].SignRGB, 0xFF0000);
  EXPECT_EQ((*entries)[1].Name, QStringLiteral("Bleu foncé"));
  EXPECT_EQ((*entries)[1].OperatorRGB, 0x0A);
  EXPECT_EQ(content::writeColourCorrection(*entries), bytes);
}

TEST(ColourCorrectionFile, ReadsFieldsAsRecords) {
  const struct {
    const char* line;
    std::optional<ColourCorrectionEntry> entry;
  } cases[] = {
      {"  Vert , #00A651 ,#00ff00", ColourCorrectionEntry{"Vert", 0x00A651, 0x00FF00}},
      {"\"Gris, clair\",#C0C0C0,#AAAAAA", ColourCorrectionEntry{"Gris, clair", 0xC0C0C0, 0xAAAAAA}},
      {"Noir,x000000,#000000", ColourCorrectionEntry{"Noir", 0, 0}},  // any first character
      {"Noir,#000000", std::nullopt},
      {"Noir,#000000,#000000,#1", std::nullopt},
      {"Noir,#00G000,#000000", std::nullopt},
      {"Noir,#,#000000", std::nullopt},
      {"\"Noir,#000000,#000000", std::nullopt},
  };
  // The expected value is empty for a line that must be refused: too few or too many fields, a
  // digit that is not hex, no digits at all, or a quote left open.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto e = content::readColourCorrectionLine(QString::fromLatin1(c.line));
    ASSERT_EQ(e.has_value(), c.entry.has_value());
    if (!e) continue;
    EXPECT_EQ(e->Name, c.entry->Name);
    EXPECT_EQ(e->OperatorRGB, c.entry->OperatorRGB);
    EXPECT_EQ(e->SignRGB, c.entry->SignRGB);
  }
  int bad = 0;
  EXPECT_FALSE(content::readColourCorrection("A,#000001,#000002\nB,#1\r\nC,#1,#2\r\n", &bad));
  EXPECT_EQ(bad, 2);
  // Empty text is a valid table without entries, which is different from a refusal.
  EXPECT_TRUE(content::readColourCorrection("")->empty());
}

TEST(ColourCorrectionFile, RefusesNamesTheFileCannotCarry) {
  // A comma, quote or line break would upset the record. Outer blanks are refused because the
  // reader trims them, so the name would come back changed.
  for (const char* name : {"", "Rouge,vif", "Rouge \"vif\"", "Rouge\r\nvif", "Rouge\nvif", " Rouge", "Rouge "}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(content::colourNameStorable(QString::fromLatin1(name)));
  }
  EXPECT_FALSE(content::colourNameStorable(QStringLiteral("Rouge \u4E2D")));  // not in the code page
  EXPECT_TRUE(content::colourNameStorable(QStringLiteral("Bleu foncé")));
  EXPECT_TRUE(content::colourNameStorable(QStringLiteral("Rouge vif")));
}

TEST(ColourCorrectionFile, FindsTheProjectFileRegardlessOfCaseAndSavesWhole) {
  QTemporaryDir dir;
  const fs::path project = fs::path(dir.path().toStdString());
  // A new project: the file goes to "Données partagées".
  const fs::path fresh = content::colourCorrectionPath(project);
  EXPECT_EQ(fresh, project / fs::path(u8"Données partagées") / "Couleurs" / "ColourCorrection.Dat");

  // This folder differs from the default one in the capital P alone, so the path has to come from
  // what is on disk.
  const fs::path upper = project / fs::path(u8"Données Partagées") / "Couleurs";
  fs::create_directories(upper);
  const fs::path found = content::colourCorrectionPath(project);
  EXPECT_EQ(found, upper / "ColourCorrection.Dat");  // the folder as it exists, not a second one

  QString error;
  const std::vector<ColourCorrectionEntry> entries = {{"Rouge", 0xE30613, 0xFF0000}};
  ASSERT_TRUE(content::saveColourCorrection(found, entries, error));
  EXPECT_EQ(slurp(found), "Rouge,#E30613,#FF0000\r\n");
  EXPECT_EQ(content::colourCorrectionPath(project), found);

  // A folder in the file's way: the failure is told and nothing is lost.
  const fs::path blocked = project / "blocked";
  { std::ofstream(blocked) << "x"; }
  // "blocked" is a plain file, so no folder can be made beneath it. The save must return false
  // with a message and leave that file's content alone.
  EXPECT_FALSE(content::saveColourCorrection(blocked / "Couleurs" / "ColourCorrection.Dat", entries, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(slurp(blocked), "x");
}

}  // namespace
