// The font editor's state and commands over real font databases: choosing
// fonts and characters, the code box, the pad, and every way unsaved dots
// could be lost.
#include "fonteditor_fixture.h"

#include "fontedhooks.h"
#include "fontops.h"
#include "language.h"
#include "state.h"

#include <gtest/gtest.h>

namespace {

using fontdb::FontEditor;
using fontdb::fontState;
using ui::Result;

const QString kFontsHave = QStringLiteral("The font has unsaved changes. Do you want to save them?");
const QString kPageHas = QStringLiteral("This page of the font has unsaved changes. Do you want to save them?");
const QString kFontHas = QStringLiteral("The font has been changed. Do you want to save the changes?");

class EditorTest : public FontEditorTest {
 protected:
  void SetUp() override {
    FontEditorTest::SetUp();
    ed.view.showParams = [this] { ++paramsShown; };
  }
  void TearDown() override {
    fontdb::fontEditorWindows() = fontdb::FontEditorWindows{};
    FontEditorTest::TearDown();
  }
  void setCode(int32_t code) { ed.setScrollValue(code - 32768); }
  void type(const char* keys) {
    for (const char* k = keys; *k; ++k) ed.codeBoxKey(*k);
  }
  // FontFile somewhere no database is, so that every store fails.
  void loseDatabase() { core::state().FontFile = QString::fromStdString((dataPath() / "gone" / "x.fdb").string()); }

  FontEditor ed;
  int paramsShown = 0;
};

TEST_F(EditorTest, OpensAtTheFirstFontOrAtFontToEditIgnoringCase) {
  makeFont("Zeta", 2, 5, 7);
  makeFont("alpha", 2, 5, 7);
  makeFont("Beta", 2, 5, 7);
  ed.load();
  EXPECT_EQ(ed.fonts, (QStringList{"alpha", "Beta", "Zeta"}));
  EXPECT_EQ(ed.selected, 0);
  EXPECT_EQ(fontState().CurrentFont.Name, QStringLiteral("alpha"));
  EXPECT_EQ(ed.currentCode(), 33);

  FontEditor fromDesigner;
  fontState().FontToEdit = QStringLiteral("ZETA");
  fromDesigner.load();
  EXPECT_EQ(fromDesigner.selected, 2);
  EXPECT_EQ(fontState().CurrentFont.Name, QStringLiteral("Zeta"));
  EXPECT_TRUE(fromDesigner.FontReady);
}

TEST_F(EditorTest, CodeRangesByKindAndPlane) {
  makeFont("Single", 2, 5, 7);
  makeFont("Big5", 3, 8, 16);
  makeFont("Uni", 4, 8, 16);
  ed.load();
  struct Case {
    int font;
    int plane;
    int32_t min, max;
    bool surrogates;
  } cases[] = {{1, 0, 33, 255, false}, {0, 0, 33, 65535, false}, {2, 0, 33, 65535, false}, {2, 1, 0, 65535, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ed.fonts[c.font].toStdString() + " plane " + std::to_string(c.plane));
    ed.selectFont(c.font);
    ed.setPlane(c.plane);
    EXPECT_EQ(ed.scrMin + 32768, c.min);
    EXPECT_EQ(ed.scrMax + 32768, c.max);
    setCode(0);
    EXPECT_EQ(ed.currentCode(), 65536 * c.plane + c.min);
    EXPECT_EQ(!ed.surPairH.isEmpty(), c.surrogates);
  }
  EXPECT_EQ(ed.surPairH, QStringLiteral("D800"));
  EXPECT_EQ(ed.surPairL, QStringLiteral("DC00"));
  // A plane of a font that is not Unicode goes back to 0.
  ed.selectFont(1);
  EXPECT_EQ(ed.plane, 0);
}

TEST_F(EditorTest, DoubleBytePagesLoadWhenTheCodeLeavesThePage) {
  makeFont("Big5", 3, 8, 16, {{0xA440, {0x1}}, {0xA540, {0x2}}});
  ed.load();
  setCode(0xA440);
  EXPECT_EQ(fontState().LoadedFontPage, 0xA4);
  EXPECT_TRUE(ed.dot(1, 1));
  EXPECT_EQ(ed.codeText, QStringLiteral("A440"));
  EXPECT_EQ(ed.label, QStringLiteral("\u00A4@"));  // the two bytes as ANSI characters
  core::state().ChineseKeyboard = basic::True;
  ed.confirmCodeBox();
  EXPECT_EQ(ed.label, QStringLiteral("\u4E00"));  // decoded as Big5
  core::state().ChineseKeyboard = basic::False;
  ed.MFontCharPoint(1, 2, 2);
  setCode(0xA441);  // the same page: nothing asked, nothing loaded
  EXPECT_TRUE(questions().empty());
  EXPECT_TRUE(ed.fontChanged());

  replies_ = {Result::Cancel};
  setCode(0xA540);  // Cancel: the old page and its code stay
  EXPECT_EQ(questions(), std::vector<QString>{kPageHas});
  EXPECT_EQ(fontState().LoadedFontPage, 0xA4);
  EXPECT_EQ(ed.currentCode(), 0xA441);

  replies_ = {Result::Yes};
  setCode(0xA540);
  EXPECT_EQ(fontState().LoadedFontPage, 165);
  EXPECT_TRUE(ed.dot(1, 2));
  EXPECT_EQ(stored("Big5", 0xA440 - 32768, 2), (std::vector<int64_t>{1, 2}));
  // A code between the Big5 ranges moves on to a valid one.
  setCode(0xA47F);
  EXPECT_EQ(ed.currentCode(), 0xA4A1);
}

TEST_F(EditorTest, CodeBoxEntries) {
  makeFont("Single", 2, 5, 7);
  makeFont("Uni", 4, 8, 16);
  ed.load();
  ed.selectFont(0);
  ed.codeBoxFocusIn();
  struct Case {
    const char* typed;
    int caret;  // -1: at the end
    const char* box;
    int32_t code;  // after Enter
  } cases[] = {
      {"300", -1, "300", 255},  // the highest code of the range
      {"65", -1, "0065", 65},
      {"7", -1, "0067", 67},     // a full box: the digit before the caret goes
      {"1", 0, "1065", 255},     // caret at the start: the first goes
      {"x", -1, "0065", 65},     // no digit: beep
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ed.codeText = QStringLiteral("0065");
    if (std::string(c.typed) == "300") ed.codeText.clear();
    ed.caret = c.caret < 0 ? int(ed.codeText.size()) : c.caret;
    type(c.typed);
    EXPECT_EQ(ed.codeText, QString::fromLatin1(c.box));
    ed.confirmCodeBox();
    EXPECT_EQ(ed.currentCode(), c.code);
  }
  ed.codeText.clear();
  ed.confirmCodeBox();
  EXPECT_EQ(ed.currentCode(), 33);  // an empty box: the lowest
  // A Unicode font reads the box as hexadecimal.
  ed.selectFont(1);
  ed.codeText = QStringLiteral("4e01");
  ed.confirmCodeBox();
  EXPECT_EQ(ed.currentCode(), 0x4E01);
  EXPECT_EQ(ed.uniText, QStringLiteral("\u4E01"));
  EXPECT_EQ(ed.slot(), 1);
}

TEST_F(EditorTest, ATypedKeySelectsItsCodeOnlyOutsideTheCodeBox) {
  makeFont("Single", 2, 5, 7);
  ed.load();
  EXPECT_TRUE(ed.windowKey('A'));
  EXPECT_EQ(ed.currentCode(), 65);
  EXPECT_EQ(ed.label, QStringLiteral("A"));
  ed.codeBoxFocusIn();
  EXPECT_FALSE(ed.windowKey('B'));  // on to the code box, which drops it
  EXPECT_EQ(ed.codeBoxKey('B'), FontEditor::BoxKey::Beeped);
  EXPECT_EQ(ed.currentCode(), 65);
  ed.codeBoxFocusOut();
  EXPECT_TRUE(ed.windowKey('&'));
  EXPECT_EQ(ed.label, QStringLiteral("&"));
}

TEST_F(EditorTest, PadClicksAndGestures) {
  makeFont("Tall", 2, 4, 38);
  ed.load();
  ed.padDown(1, 0, 2, 3);
  ed.padUp();
  EXPECT_TRUE(ed.dot(2, 3));
  EXPECT_TRUE(ed.fontChanged());
  ed.padDown(2, 0, 2, 3);  // the right button clears
  ed.padUp();
  EXPECT_FALSE(ed.dot(2, 3));
  // Outside the columns, and in the rows past 32 that no word holds: nothing.
  ed.padDown(1, 0, 5, 1);
  ed.padDown(1, 0, 1, 33);
  ed.padUp();
  for (int c = 0; c < 4; ++c) EXPECT_EQ(fontState().FontColumns(33, c), 0u);
  // A combination of modifiers does nothing itself, but the drag draws.
  ed.padDown(1, 3, 1, 1);
  EXPECT_FALSE(ed.dot(1, 1));
  ed.padMove(1, 1, 1);
  ed.padMove(1, 1, 2);
  ed.padUp();
  ed.padMove(1, 1, 3);  // released: no more dots
  EXPECT_EQ(fontState().FontColumns(33, 0), 0x3u);
  // Shift + left inserts an empty row at the pointer and ends the drag.
  ed.padDown(1, 1, 1, 1);
  EXPECT_FALSE(ed.PadDrawing);
  EXPECT_EQ(fontState().FontColumns(33, 0), 0x6u);
  ed.padDown(2, 2, 1, 1);  // Ctrl + right: down one row
  EXPECT_EQ(fontState().FontColumns(33, 0), 0xCu);
  ed.padDown(1, 4, 1, 1);  // Alt + left: column 1 deleted
  EXPECT_EQ(fontState().FontColumns(33, 0), 0x0u);
}

TEST_F(EditorTest, CopyPasteAcrossWidthsAndFontShifts) {
  makeFont("Narrow", 2, 3, 7, {{65, {1, 2, 3}}});
  makeFont("Wide", 2, 6, 7, {{65, {9, 9, 9, 9, 9, 9}}, {66, {1, 2, 3, 4, 5, 0x40}}});
  ed.load();
  setCode(65);
  ed.tool(FontEditor::Tool::Copy);
  EXPECT_FALSE(ed.fontChanged());
  ed.selectFont(1);
  setCode(65);
  ed.tool(FontEditor::Tool::Paste);  // the extra columns come empty
  std::vector<uint32_t> wide;
  for (int c = 0; c < 6; ++c) wide.push_back(fontState().FontColumns(65, c));
  EXPECT_EQ(wide, (std::vector<uint32_t>{1, 2, 3, 0, 0, 0}));
  setCode(66);
  ed.tool(FontEditor::Tool::Copy);
  replies_ = {Result::No};
  ed.selectFont(0);
  ed.tool(FontEditor::Tool::Paste);  // only the first 3 columns fit
  EXPECT_EQ(fontState().FontColumns(66, 2), 3u);

  replies_ = {Result::No};
  ed.fontShift(true);  // No: nothing moves
  EXPECT_EQ(fontState().FontColumns(65, 0), 1u);
  replies_ = {Result::Yes};
  ed.fontShift(false);
  EXPECT_EQ(fontState().FontColumns(65, 0), 2u);
  EXPECT_EQ(fontState().FontColumns(66, 1), 4u);
}

TEST_F(EditorTest, AnotherFontWithUnsavedDotsAsksFirstAndTheListFollowsTheLoadedFont) {
  makeFont("Alpha", 2, 5, 7);
  makeFont("Beta", 2, 5, 7, {{65, {7}}});
  ed.load();
  ed.selectFont(0);  // the font already loaded: nothing asked
  ed.MFontCharPoint(1, 1, 1);
  replies_ = {Result::Cancel};
  ed.selectFont(1);
  EXPECT_EQ(questions(), std::vector<QString>{kFontsHave});
  EXPECT_EQ(ed.selected, 0);  // the selection comes back to the loaded font
  EXPECT_EQ(fontState().CurrentFont.Name, QStringLiteral("Alpha"));
  EXPECT_TRUE(ed.dot(1, 1));

  replies_ = {Result::No};
  ed.selectFont(1);
  EXPECT_EQ(ed.selected, 1);
  EXPECT_EQ(stored("Alpha", 33, 1), (std::vector<int64_t>{0}));  // dropped, as answered
  setCode(65);
  EXPECT_TRUE(ed.dot(1, 3));

  ed.MFontCharPoint(2, 1, 1);
  replies_ = {Result::Yes};
  EXPECT_TRUE(ed.stepFont(1));  // wraps round to the first
  EXPECT_EQ(ed.selected, 0);
  EXPECT_EQ(stored("Beta", 65, 1), (std::vector<int64_t>{6}));
}

TEST_F(EditorTest, AFailedSaveAnswersAsCancel) {
  makeFont("Alpha", 2, 5, 7);
  makeFont("Beta", 2, 5, 7);
  ed.load();
  ed.MFontCharPoint(1, 1, 1);
  loseDatabase();
  replies_ = {Result::Yes};
  ed.selectFont(1);
  EXPECT_EQ(ed.selected, 0);
  EXPECT_TRUE(ed.fontChanged());
  EXPECT_EQ(reports("FONTEDIT/saveFontPage : ").size(), 1u);
  replies_ = {Result::Yes};
  EXPECT_FALSE(ed.done());  // the window stays open with the dots
  EXPECT_TRUE(ed.dot(1, 1));
  replies_ = {Result::Cancel};
  EXPECT_FALSE(ed.done());
  replies_ = {Result::No};
  EXPECT_TRUE(ed.done());
  EXPECT_EQ(questions().back(), kFontHas);
}

TEST_F(EditorTest, NewFontAsksFirstThenDoneAsksEvenWithoutDots) {
  makeFont("Alpha", 2, 5, 7);
  ed.load();
  ed.MFontCharPoint(1, 1, 1);
  ed.view.showNewFont = [] {
    fontdb::NewFontValues v;
    v.name = QStringLiteral("Fresh");
    ASSERT_EQ(fontdb::newFontOk(v), fontdb::NewFontResult::Created);
  };
  replies_ = {Result::Yes};
  ed.newFont();
  EXPECT_EQ(questions(), std::vector<QString>{kFontsHave});
  EXPECT_EQ(stored("Alpha", 33, 1), (std::vector<int64_t>{1}));  // stored before the dialog
  EXPECT_EQ(ed.fonts, (QStringList{"Alpha", "Fresh"}));
  EXPECT_EQ(ed.selected, 1);
  EXPECT_TRUE(ed.NewFontPending);
  EXPECT_FALSE(ed.dot(1, 1));  // a blank working copy for the new font
  replies_ = {Result::Cancel};
  EXPECT_FALSE(ed.done());
  EXPECT_EQ(questions().back(), kFontHas);

  // Cancelled: no font is added.
  ed.view.showNewFont = [] {};
  ed.newFont();
  EXPECT_EQ(ed.fonts.size(), 2);
}

TEST_F(EditorTest, ParametersAskWhileTheFontIsSetSoYesStoresIntoIt) {
  makeFont("Alpha", 2, 5, 7);
  makeFont("Beta", 2, 5, 7);
  ed.load();
  ed.MFontCharPoint(1, 2, 2);
  ed.view.showParams = [] { ASSERT_TRUE(fontdb::writeFontHeader(fontState().CurrentFont.Name, 4, 1, 2, 9)); };
  replies_ = {Result::Yes};
  ed.charButton(0);  // button 0 is Parameters, not the space
  EXPECT_EQ(ed.currentCode(), 33);
  EXPECT_EQ(stored("Alpha", 33, 2), (std::vector<int64_t>{0, 2}));
  EXPECT_EQ(fontState().CurrentFont.FHeight, 9);  // read back
  EXPECT_EQ(fontState().CurrentFont.Space, 4);
  EXPECT_FALSE(ed.fontChanged());
}

TEST_F(EditorTest, RemovingTheLastFontLeavesNothingLoaded) {
  makeFont("Only", 2, 5, 7);
  makeFont("Other", 2, 5, 7, {{33, {1}}});
  ed.load();
  ed.selectFont(1);
  replies_ = {Result::Yes};
  ed.remove();  // another font is left: the first entry is loaded
  EXPECT_EQ(ed.fonts, QStringList{"Only"});
  EXPECT_EQ(ed.selected, 0);
  EXPECT_EQ(fontState().CurrentFont.Name, QStringLiteral("Only"));
  EXPECT_FALSE(ed.dot(1, 1));
  replies_ = {Result::No};
  ed.remove();
  EXPECT_EQ(headerCount(), 1);
  EXPECT_EQ(questions().back(), QStringLiteral("Do you want to remove this font from the font database?"));
  replies_ = {Result::Yes};
  ed.remove();
  EXPECT_EQ(headerCount(), 0);
  EXPECT_FALSE(openDb().tableExists("Only"));
  EXPECT_TRUE(ed.fonts.isEmpty());
  EXPECT_EQ(ed.selected, -1);
  EXPECT_FALSE(ed.FontReady);
  ed.MFontCharPoint(1, 1, 1);  // nothing to draw on
  EXPECT_FALSE(ed.fontChanged());
}

TEST_F(EditorTest, TheOtherWindowsAreOpenedAfterTheQuestionAndTheFontIsReadBack) {
  makeFont("Alpha", 2, 5, 7, {{65, {1}}});
  ed.load();
  setCode(65);
  int compared = 0;
  fontdb::fontEditorWindows().mnuCompare_Click = [&] {
    ++compared;
    // The comparison writes into the font.
    fontState().FontColumns(65, 0) = 0;
  };
  fontdb::fontEditorWindows().importWindowsFont = [&] {
    EXPECT_EQ(fontdb::fontEditorWindows().CurrentCharPosition, 65 - 32768);
  };
  ed.MFontCharPoint(1, 2, 1);
  replies_ = {Result::Cancel};
  ed.compare();
  EXPECT_EQ(compared, 0);
  replies_ = {Result::Yes};
  ed.compare();
  EXPECT_EQ(compared, 1);
  EXPECT_EQ(fontState().FontColumns(65, 0), 1u);  // read back from the database
  EXPECT_EQ(fontState().FontColumns(65, 1), 1u);
  ed.windowsFont();
  EXPECT_EQ(questions().size(), 2u);
}

TEST_F(EditorTest, ExportTakesTheListsFontAndImportAsksFirstThenReadsTheSelectedFontBack) {
  makeFont("Alpha", 2, 5, 7, {{65, {0x11, 0x1F}}});
  makeFont("Beta", 2, 5, 7);
  ed.load();
  const QString file = QString::fromStdString((dataPath() / "alpha.fnt").string());
  std::vector<ui::FileDialogRequest> dialogs;
  ui::setFileDialogAnswerer([&](const ui::FileDialogRequest& r) -> std::optional<QString> {
    dialogs.push_back(r);
    return file;
  });
  ed.exportFont();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].save);
  EXPECT_EQ(dialogs[0].fileName, QStringLiteral("Alpha"));
  ASSERT_TRUE(exists(dataPath() / "alpha.fnt"));

  setCode(65);
  ed.MFontCharPoint(1, 3, 1);
  replies_ = {Result::Cancel};
  ed.importCorvane();  // Cancel: no file asked for, the dots stay
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(ed.dot(3, 1));
  replies_ = {Result::No};
  answers_ = {"Imported"};
  ed.importCorvane();
  ui::setFileDialogAnswerer({});
  EXPECT_EQ(questions(), (std::vector<QString>{kFontsHave, kFontsHave}));
  EXPECT_EQ(ed.fonts, (QStringList{"Alpha", "Beta", "Imported"}));
  EXPECT_EQ(ed.selected, 0);
  EXPECT_EQ(fontState().CurrentFont.Name, QStringLiteral("Alpha"));
  EXPECT_FALSE(ed.dot(3, 1));  // read back as stored
  EXPECT_TRUE(ed.dot(1, 5));
  EXPECT_EQ(stored("Imported", 65, 2), (std::vector<int64_t>{0x11, 0x1F}));
}

}  // namespace
