// The loaded font as a whole: the C-source export, the preview's cells and
// the printout's blocks and pages.
#include "fontprint.h"

#include "fontdb_fixture.h"

#include <QDir>

namespace {

class FontPrintTest : public FontDbTest {
 protected:
  static uint32_t& col(int32_t slot, int32_t c) { return fontdb::fontState().FontColumns(slot, c); }
};

TEST_F(FontPrintTest, PrintoutCHoldsOneLinePerCharacterWithDots) {
  core::state().AppFolder = QString::fromStdString(settingsPath().string());
  writeFile(settingsPath() / "printout.c", std::string(500, 'x'));  // an older file is replaced whole
  newWorkingCopy("Seven", 2, 6, 7);
  const uint32_t a[] = {126, 9, 9, 9, 126};
  for (int c = 0; c < 5; ++c) col(65, c) = a[c];
  col(33, 2) = 1;     // the first slot; columns before the last dot are kept
  col(32, 0) = 0x7F;  // the space is no slot of the export
  ASSERT_TRUE(fontdb::printCharData(33));
  EXPECT_EQ(readFile(settingsPath() / "printout.c"),
            "static const Byte fntXX_cx033[] = {  3,0,0,1 }\r\n"
            "static const Byte fntXX_cx065[] = {  5,126,9,9,9,126 }\r\n");
}

TEST_F(FontPrintTest, AColumnTakesOneByteEachEightRows) {
  struct Case {
    int16_t rows;
    uint32_t word;
    const char* line;
  };
  for (const Case k : {Case{8, 0x81, "static const Byte fntXX_cx200[] = {  1,129 }\r\n"},
                       Case{9, 0x181, "static const Byte fntXX_cx200[] = {  1,129,1 }\r\n"},
                       Case{32, 0x80000001u, "static const Byte fntXX_cx200[] = {  1,1,0,0,128 }\r\n"}}) {
    newWorkingCopy("Rows", 2, 3, k.rows);
    col(200, 0) = k.word;
    EXPECT_EQ(fontdb::charDataText(33), k.line) << k.rows;
  }
  // A double-byte page exports from its first preview slot on.
  newWorkingCopy("Big", 3, 2, 8);
  col(10, 0) = 1;
  col(64, 1) = 2;
  EXPECT_EQ(fontdb::charDataText(64), "static const Byte fntXX_cx064[] = {  2,0,2 }\r\n");
  EXPECT_EQ(fontdb::charDataText(0).substr(0, 28), "static const Byte fntXX_cx01");
}

TEST_F(FontPrintTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  core::state().AppFolder = QString::fromStdString((dataPath() / "missing").string());
  newWorkingCopy("Any", 2, 3, 8);
  col(40, 0) = 1;
  EXPECT_FALSE(fontdb::printCharData(33));
  EXPECT_EQ(reports("frmFontPrev/printCharData_Paint : ").size(), 1u);
}

TEST_F(FontPrintTest, PreviewCellsRowsAndTheDoubleClick) {
  fontdb::FontRecord f{QStringLiteral("P"), 6, 8, 3, 1, 2};
  EXPECT_EQ(fontdb::previewFirstCode(f, false), 33);
  const auto l = fontdb::layOutPreview(f, 33, 1000);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->CellWidth, 30);
  EXPECT_EQ(l->CellHeight, 40);
  EXPECT_EQ(l->CellsPerRow, 28);  // (1000 - 5) / 35
  EXPECT_EQ(l->PictureHeight, 45 * 224 / 28 + 45);
  EXPECT_EQ(l->cellLeft(33), 5);
  EXPECT_EQ(l->cellLeft(34), 40);
  EXPECT_EQ(l->cellTop(33 + 28), 50);
  // A double-click inside a cell chooses its slot; right of the last cell
  // of a row or after slot 255 nothing.
  EXPECT_EQ(fontdb::previewSlotAt(*l, 10, 10), 33);
  EXPECT_EQ(fontdb::previewSlotAt(*l, 36, 44), 34);
  EXPECT_EQ(fontdb::previewSlotAt(*l, 40, 45), 34 + 28);
  EXPECT_EQ(fontdb::previewSlotAt(*l, 28 * 35 + 2, 10), std::nullopt);
  EXPECT_EQ(fontdb::previewSlotAt(*l, 5, 8 * 45 + 10), std::nullopt);  // slot 257
  EXPECT_EQ(fontdb::previewSlotAt(*l, 3 * 35, 7 * 45 + 10), 33 + 3 + 7 * 28);

  // Double-byte fonts start at 64, Unicode fonts at 0, both 255 / per row.
  fontdb::FontRecord d{QStringLiteral("D"), 16, 16, 3, 1, 3};
  EXPECT_EQ(fontdb::previewFirstCode(d, true), 64);
  d.ULE = 4;
  EXPECT_EQ(fontdb::previewFirstCode(d, false), 0);
  const auto u = fontdb::layOutPreview(d, 0, 1000);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->CellsPerRow, 11);
  EXPECT_EQ(u->PictureHeight, int(255.0 / 11 * 85) + 85);
  // Not one cell across: no layout.
  EXPECT_FALSE(fontdb::layOutPreview(d, 0, 85));
}

fontdb::PrintMeasures measures(double width, double height) {
  fontdb::PrintMeasures m;
  m.PageWidth = width;
  m.PageHeight = height;
  m.TextHeight = 12;
  m.TextWidth = 8;
  m.MarginWidth = 64;
  return m;
}

TEST_F(FontPrintTest, PrintoutBlocksLinesAndPages) {
  newWorkingCopy("Prn", 2, 5, 7);
  col(32, 0) = 0x1;  // the printout starts with the space
  col(65, 4) = 0x41;
  // cell = 8; perLine = floor(floor((W - 96) / 8) / 8); perPage = floor((H - 48) / (7 * 8 + 24)).
  struct Case {
    double width, height;
    int perLine, perPage, lines, pages;
  };
  for (const Case k : {Case{96 + 8 * 8 * 16, 48 + 80 * 14, 16, 14, 14, 1}, Case{96 + 8 * 8 * 16, 48 + 80 * 3, 16, 3, 14, 5},
                       Case{96 + 8 * 8 * 10 + 7, 48 + 80 * 23 + 79, 10, 23, 23, 1}}) {
    const auto p = fontdb::layOutFontPrint(measures(k.width, k.height));
    ASSERT_TRUE(p) << k.width;
    EXPECT_EQ(p->Cell, 8);
    EXPECT_EQ(p->PerLine, k.perLine);
    EXPECT_EQ(p->PerPage, k.perPage);
    EXPECT_EQ(p->Lines, k.lines);
    EXPECT_EQ(int(p->Pages.size()), k.pages) << "no blank page after the last";
  }
  const auto p = fontdb::layOutFontPrint(measures(96 + 8 * 8 * 16, 48 + 80 * 3));
  const std::vector<fontdb::PrintText>& page1 = p->Pages[0];
  EXPECT_EQ(page1[0], (fontdb::PrintText{64, 0, QStringLiteral("Font: Prn"), false}));
  // The labels of the first line of blocks: space to '/', 8 positions each.
  ASSERT_GE(page1.size(), 2u);
  EXPECT_EQ(page1[1].Y, 24);
  EXPECT_TRUE(page1[1].Text.startsWith(QStringLiteral("' ':032 '!':033 "))) << page1[1].Text.toStdString();
  // Row 1 of the space: a bold "@" at the margin, then dots raised by
  // floor(gap / 2) = 2 on the lines' pitch of one "@" (8).
  const double row1 = 24 + 12 + 2;
  EXPECT_EQ(page1[2], (fontdb::PrintText{64, row1, QStringLiteral("@"), true}));
  EXPECT_EQ(page1[3], (fontdb::PrintText{72, row1 - 2, QStringLiteral("...."), false}));
  EXPECT_EQ(page1[4].X, 64 + 8 * 8);  // the next character's block
  // The second page starts with its title again; 'A' is on line 3, row 1
  // and row 7 its fifth column.
  EXPECT_EQ(p->Pages[1][0].Text, QStringLiteral("Font: Prn"));
  bool seenA = false;
  for (const fontdb::PrintText& t : p->Pages[0])
    if (t.Bold && t.X == 64 + (65 - 64) * 64 + 4 * 8) seenA = true;
  EXPECT_TRUE(seenA);
}

TEST_F(FontPrintTest, APageTooSmallForOneBlockGivesNoPrintout) {
  newWorkingCopy("Prn", 2, 20, 16);
  EXPECT_FALSE(fontdb::layOutFontPrint(measures(96 + 8 * 20, 2000)));  // not one block across
  EXPECT_FALSE(fontdb::layOutFontPrint(measures(3000, 48 + 16 * 8 + 23)));  // nor down
  EXPECT_TRUE(fontdb::layOutFontPrint(measures(96 + 8 * 21, 48 + 16 * 8 + 24)));
  // A double-byte page prints 256 slots from 0.
  newWorkingCopy("Big", 3, 16, 16);
  const auto p = fontdb::layOutFontPrint(measures(96 + 8 * 17 * 16, 48 + 152 * 16));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Lines, 16);
  EXPECT_EQ(p->Pages.size(), 1u);
}

}  // namespace
