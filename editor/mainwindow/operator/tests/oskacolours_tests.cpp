/*
 * Checks the reading of the colour correction table at two levels: readColourTable on literal
 * text, and ReadColourCorrection, which picks a file from the project or the program folder and
 * fills the shared content::ColourCorrectionTable. The fixture tests write their files first, then
 * look at the return value, the table and the messages gathered in boxes_. Those messages add up
 * through a test, so a later step checks the total and not its own share.
 */
#include "oska_fixture.h"

#include "oskacolours.h"

namespace {

TEST(OskaColourTable, NRecordsGiveNPlusOneElementsBlankLinesSkipped) {
  basic::BasicArray<content::ColourCorrectionEntry> table;
  int bad = 0;
  ASSERT_TRUE(oska::readColourTable("Rouge,#E30613,#FF0000\r\n\r\n  \r\nVert,#00A651,#00FF00\r\n", table, bad));
  // Record n lands in element n, as element 0 is kept as an empty entry: two records give an upper
  // bound of 2. The empty line and the line of two spaces take no element.
  ASSERT_EQ(table.ubound(), 2);
  EXPECT_TRUE(table(0).Name.isEmpty());
  EXPECT_EQ(table(0).OperatorRGB, 0);
  EXPECT_EQ(table(1).Name, QStringLiteral("Rouge"));
  EXPECT_EQ(table(1).OperatorRGB, 0xE30613);
  EXPECT_EQ(table(2).SignRGB, 0x00FF00);
  // The same table is used again, so the two earlier records must go: empty text counts as read
  // and leaves element 0 alone.
  ASSERT_TRUE(oska::readColourTable("", table, bad));
  EXPECT_EQ(table.ubound(), 0);
}

TEST(OskaColourTable, ABadRecordStopsWithWhatWasReadBeforeIt) {
  basic::BasicArray<content::ColourCorrectionEntry> table;
  int bad = 0;
  EXPECT_FALSE(oska::readColourTable("A,#000001,#000002\r\nB,#zz,#1\r\nC,#1,#2\r\n", table, bad));
  EXPECT_EQ(bad, 2);
  EXPECT_EQ(table.ubound(), 1);
  EXPECT_EQ(table(1).Name, QStringLiteral("A"));
}

class OskaColours : public OskaTest {};

TEST_F(OskaColours, TheProjectsFileElseTheProgramsCopyAfterAPlainBox) {
  writeFile(programPath() / "OSKA" / "ColourCorrection.Dat", "Prog,#000001,#000001\r\n");
  // Without a project the program's copy, no box.
  EXPECT_TRUE(oska::ReadColourCorrection());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(content::ColourCorrectionTable()(1).Name, QStringLiteral("Prog"));

  makeProject();
  EXPECT_TRUE(oska::ReadColourCorrection());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("The project has no file ColourCorrection.Dat; the program's own copy is used."));
  EXPECT_EQ(boxes_[0].icon, ui::Icon::None);

  // The project's file, its folders spelt with other capitals.
  std::filesystem::rename(projectPath() / "Données partagées", projectPath() / "Données Partagées");
  writeFile(projectPath() / "Données Partagées" / "Couleurs" / "ColourCorrection.Dat",
            "Rouge,#E30613,#FF0000\r\nVert,#00A651,#00FF00\r\n");
  EXPECT_TRUE(oska::ReadColourCorrection());
  // Still the one box of the step before: the project's file is found despite the capital in
  // "Partagées", so no fallback is announced.
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(content::ColourCorrectionTable().ubound(), 2);
}

TEST_F(OskaColours, AMissingCopyOrABadRecordIsReported) {
  EXPECT_FALSE(oska::ReadColourCorrection());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("DESTLIST/ReadColourCorrection : ")));
  // The second record has no colours. A is stored before the reading stops there, hence the upper
  // bound of 1 below.
  writeFile(programPath() / "OSKA" / "ColourCorrection.Dat", "A,#1,#2\r\nB\r\n");
  EXPECT_FALSE(oska::ReadColourCorrection());
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(boxes_[1].text.startsWith(QStringLiteral("DESTLIST/ReadColourCorrection : ")));
  EXPECT_EQ(content::ColourCorrectionTable().ubound(), 1);
}

}  // namespace
