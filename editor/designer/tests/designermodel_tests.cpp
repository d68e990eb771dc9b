/*
 * Drives the sign designer's model without its window: a test sets up the global editor state and
 * route model, calls the model's event methods as the controls would, and reads back page records,
 * page bitmaps, the route file or the clipboard. The model works on the same global pages the
 * tests fill, so a value written before Form_Load is what the designer opens with. Form_Load comes
 * first on every model and reads CurrentSign, so the sign has to be chosen before it. Hooks and
 * answerers take the place of the dialogs. Mouse positions are pixels, 4 to a dot: x 9, y 5 is
 * column 3, row 2, held as the bit of value 2.
 */
#include "designermodel.h"

#include "charset.h"
#include "designer_fixture.h"
#include "designerhooks.h"
#include "fontdialog.h"
#include "regenoptions.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signtext.h"
#include "state.h"

#include <QClipboard>
#include <QGuiApplication>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using designer::DesignerModel;
using designer::DesignerStartPage;
using designer::MaxSpaceSaving;
using Button = designer::DesignerModel::Button;
using designer::designerHooks;

namespace {

// Ten characters, of which the first eight become the route file's name and the last two begin its
// extension; see routeFile().
const QString kCode = QStringLiteral("ABCDEFGH12");
const QString kSignChanged = QStringLiteral("The sign has been changed. Do you want to save the changes?");

// Signs 0 and 1 of 60 x 12 dots, sign 2 of 60 x 5, sign 3 not fitted; four
// pages. The font "Tall" (7 rows) knows "A" and "B", "Huge" (20 rows) is too
// high for every sign; no font knows "?".
class DesignerModelTest : public DesignerFixture {
 protected:
  // Order matters: the font database has to exist before addFont opens it. The designer's start
  // page, space saving and regeneration options are process-wide, so they are put back here as
  // well as in TearDown, and the renderer's font cache is dropped so that it cannot hold fonts of
  // an earlier test's project.
  void SetUp() override {
    DesignerFixture::SetUp();
    core::EditorState& s = core::state();
    s.MaxPages = 4;
    s.IdMode = 0;
    s.CurrentId = kCode;
    s.ProjectCorName = QStringLiteral("test.cor");
    writeFile(dataPath() / "test.cor", "[System]\r\nModified=False\r\n");
    fontdb::createFontDatabase(fontsPath_);
    addFont("Tall", 7, {{'A', {0x7F, 0x09, 0x7F}}, {'B', {0x7F, 0x49, 0x36}}});
    addFont("Huge", 20, {{'A', {0xFFFFF}}});
    configure(0, 60, 12);
    configure(1, 60, 12);
    configure(2, 60, 5);
    configure(3, 1, 1);
    core::ResetRouteData();
    DesignerStartPage() = 0;
    MaxSpaceSaving() = 0;
    content::regenOptions() = content::RegenOptions{};
    SIGNTEXT::dropFontCache();
  }
  // The hooks and the font dialog's answerer hold references to local variables of the test that
  // set them, so they must be gone before another test can call them. The mark buffer and the
  // character set also outlive a model and would otherwise reach the next test.
  void TearDown() override {
    designerHooks() = designer::DesignerHooks{};
    designer::markBuffer() = designer::MarkBuffer{};
    fontdb::setFontDialogAnswerer({});
    fontdb::SelectedCharset() = 0;
    DesignerStartPage() = 0;
    MaxSpaceSaving() = 0;
    content::regenOptions() = content::RegenOptions{};
    SIGNTEXT::dropFontCache();
    DesignerFixture::TearDown();
  }

  // Hides the fixture's configure and gives the sign "Tall" as its one standard font. With it "A"
  // and "B" can be drawn on a sign of 12 rows, while a sign of 5 rows is too low for it.
  static void configure(int16_t j, int16_t width, int16_t height, int16_t dots = 0) {
    DesignerFixture::configure(j, width, height, {"Tall"}, dots);
  }

  // A reference into the global route model, so writing through it changes the page the designer
  // works on. Signs count from 0, pages from 1.
  static core::PageRecord& page(int16_t j, int16_t p) { return core::routeModel().PageRecords(j, p); }
  // PageBitmaps takes the column first, then sign, page and layer. The lowest bit is row 1, so row
  // r has the value 1 << (r - 1).
  static uint32_t column(int16_t j, int16_t p, int32_t c, int32_t layer = 0) {
    return core::routeModel().PageBitmaps(c, j, p, layer);
  }
  // Counts layer 0 alone; dots that a full-colour sign holds in its other layers are not seen.
  static int dots(int16_t j, int16_t p) {
    int n = 0;
    for (int32_t c = 1; c <= core::kPageColumns; ++c) n += __builtin_popcount(column(j, p, c));
    return n;
  }
  std::filesystem::path routeFile() const { return dataPath() / "ABCDEFGH.12r"; }

  // The designer open on sign `sign`, its page 1 given one line of text.
  void openWithText(DesignerModel& m, int16_t sign, const QString& text) {
    // The layout is a mask with one bit for each field: 4 is field 3 alone, 10 is fields 2 and 4,
    // 11 is fields 1, 2 and 4. Hence the text goes into field 3. Setting it leaves the model
    // changed but draws no dots; that takes a Drop or a Save.
    core::state().CurrentSign = sign;
    m.Form_Load();
    m.setLayout(4);
    m.setFieldText(3, text);
  }
  // Answers every box with `answer` and keeps it.
  void answerWith(ui::Result answer) {
    // The answerer outlives this call, so the answer is captured by value. The request is stored
    // before the answer is given, which lets a test check the text and the buttons of the box.
    ui::setMessageBoxAnswerer([this, answer](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return answer;
    });
  }
};

// A start page is used only when it is one of the sign's four pages: 3 and 4 are taken as they
// are, while 0 (none set) and 5 (past the last) both open page 1. Loading also ends a pending new
// destination and does not count as a change.
TEST_F(DesignerModelTest, OpensOnTheCurrentSignAtTheStartPage) {
  struct Case {
    int16_t start;
    int16_t page;
  };
  for (const Case c : {Case{0, 1}, Case{3, 3}, Case{4, 4}, Case{5, 1}}) {
    SCOPED_TRACE(c.start);
    core::EditorState& s = core::state();
    s.CurrentSign = 1;
    s.NewDestinationPending = basic::True;
    DesignerStartPage() = c.start;
    DesignerModel m;
    m.Form_Load();
    EXPECT_EQ(m.sign(), 1);
    EXPECT_EQ(m.page(), c.page);
    EXPECT_EQ(s.CurrentPage, c.page);
    EXPECT_FALSE(bool(s.NewDestinationPending));
    EXPECT_FALSE(m.changed());
  }
}

TEST_F(DesignerModelTest, ListsTheFittedSignsAndTheFontsOfTheSignsHeight) {
  // Whether Paste is offered is kept in the editor state and not in the model, so a new model
  // enables it although nothing was copied in it.
  core::state().PasteAvailable = basic::True;
  DesignerModel m;
  m.Form_Load();
  std::vector<int16_t> listed;
  for (const auto& e : m.signs()) listed.push_back(e.sign);
  EXPECT_EQ(listed, (std::vector<int16_t>{0, 1, 2}));
  EXPECT_TRUE(m.signs()[0].text.startsWith(QStringLiteral("0 ")));
  EXPECT_TRUE(m.pasteEnabled());
  EXPECT_EQ(m.pageCount(), 4);
  ASSERT_EQ(m.fontChoices().size(), 2) << "Huge is higher than the sign";
  EXPECT_EQ(m.fontChoices()[0], QStringLiteral("(Automatic)"));
  // Font names are stored padded with blanks, so the name is trimmed before it is compared.
  EXPECT_EQ(basic::trimBlanks(m.fontChoices()[1]), QStringLiteral("Tall"));

  // Choosing a sign builds the font list anew for its height: with 5 rows even "Tall" (7) drops
  // out, and only the automatic entry at index 0 is left.
  m.selectSign(2);
  EXPECT_EQ(core::state().CurrentSign, 2);
  EXPECT_EQ(m.fontChoices().size(), 1) << "the sign is lower than Tall";
}

TEST_F(DesignerModelTest, FieldBoxesFollowTheLayoutAndWriteThePageRecord) {
  // 11 = 1 + 2 + 8, so fields 1, 2 and 4 are shown and field 3 is hidden.
  page(0, 2).FieldMask = 11;
  page(0, 2).Fields(2).Text = QStringLiteral("AB");
  page(0, 2).Fields(1).FontName = project::fontName9(QStringLiteral("Tall"));
  page(0, 2).ExtText = QStringLiteral("\\mss1");
  DesignerModel m;
  m.Form_Load();
  m.selectPage(2);
  EXPECT_EQ(m.layout(), 11);
  EXPECT_EQ((std::vector<bool>{m.fieldVisible(1), m.fieldVisible(2), m.fieldVisible(3), m.fieldVisible(4)}),
            (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(m.fieldText(2), QStringLiteral("AB"));
  EXPECT_EQ(m.fontIndex(1), 1);
  EXPECT_EQ(m.fontIndex(2), 0) << "no font name: automatic";
  EXPECT_EQ(m.extText(), QStringLiteral("\\mss1"));
  // Neither loading nor going to another page may set the changed flag, or closing would ask about
  // changes nobody made.
  EXPECT_FALSE(m.changed());

  m.setFieldText(4, QStringLiteral("BA"));
  // Index 0 empties the stored font name, which means automatic; a higher index stores the name of
  // that list entry in its padded form.
  m.setFontIndex(1, 0);
  m.setFontIndex(2, 1);
  m.setPageLocked(true);
  EXPECT_EQ(page(0, 2).Fields(4).Text, QStringLiteral("BA"));
  EXPECT_EQ(page(0, 2).Fields(1).FontName, QString());
  EXPECT_EQ(page(0, 2).Fields(2).FontName, project::fontName9(QStringLiteral("Tall")));
  EXPECT_EQ(page(0, 2).PageLock, basic::kTrue);
  EXPECT_TRUE(m.changed());
  EXPECT_FALSE(m.controllerFormatEnabled()) << "a flip-dot sign has no controller format";
  // The call is made although the choice is disabled: the model itself has to ignore it and leave
  // the page record as it was.
  m.setControllerFormat(true);
  EXPECT_EQ(page(0, 2).MvPage, 0);
}

TEST_F(DesignerModelTest, OnlyAControllerSignOffersTheControllerFormat) {
  configure(1, 60, 12, 8);  // external LED
  // Cleared so that the later kTrue can only come from setControllerFormat.
  page(1, 1).MvPage = 0;
  core::state().CurrentSign = 1;
  DesignerModel m;
  m.Form_Load();
  ASSERT_TRUE(m.controllerFormatEnabled());
  EXPECT_FALSE(m.controllerFormat());
  m.setControllerFormat(true);
  EXPECT_EQ(page(1, 1).MvPage, basic::kTrue);
  EXPECT_TRUE(m.changed());
}

TEST_F(DesignerModelTest, DropDrawsTheTextAndSaveReplacesTheFileThatReadsBackTheSame) {
  // The old file holds "BA" and the page is later given "AB", so finding only "AB" after Save
  // shows that the old text was replaced and not added to.
  writeFile(routeFile(), "[sign0T]\r\ntm1=-1\r\nts1=4\r\n@1,3=Tall,BA\r\n");
  ASSERT_EQ(content::loadRouteFile(0, kCode), basic::kTrue);
  DesignerModel m;
  openWithText(m, 0, QStringLiteral("AB"));
  // Taken after the text is set but before the Drop. The two pictures must differ, because setting
  // a text does not draw it.
  const QImage before = m.picture();
  EXPECT_EQ(before.size(), QSize(60 * 4, 12 * 4));
  m.cmdDrop_Click();
  EXPECT_GT(dots(0, 1), 0);
  EXPECT_NE(m.picture(), before);
  EXPECT_TRUE(boxes_.empty());

  ASSERT_TRUE(m.cmdSave_Click());
  EXPECT_FALSE(m.changed());
  EXPECT_TRUE(m.Form_QueryUnload());
  EXPECT_TRUE(boxes_.empty());
  const int drawn = dots(0, 1);
  const std::string file = readFile(routeFile());
  EXPECT_NE(file.find("AB"), std::string::npos);
  EXPECT_EQ(file.find("BA"), std::string::npos);

  // Emptied first, so that the text and the dots compared below can only come from the saved file.
  core::ResetRouteData();
  ASSERT_EQ(content::loadRouteFile(0, kCode), basic::kTrue);
  EXPECT_EQ(page(0, 1).Fields(3).Text, QStringLiteral("AB"));
  EXPECT_EQ(dots(0, 1), drawn);
}

TEST_F(DesignerModelTest, ADropThatCannotBeLaidOutIsTold) {
  DesignerModel m;
  // No font has a glyph for "?", so the layout fails and the Drop has to say so in exactly one
  // box.
  openWithText(m, 0, QStringLiteral("??"));
  m.cmdDrop_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("This page cannot be laid out: a text does not fit its field or its font, "
                                           "or a font or picture is missing."));
}

TEST_F(DesignerModelTest, AFailedSaveKeepsTheChangesAndTheWindowOpen) {
  // A folder where the route file should be: the new file cannot replace it.
  std::filesystem::create_directories(routeFile());
  DesignerModel m;
  openWithText(m, 0, QStringLiteral("AB"));
  m.cmdDrop_Click();
  EXPECT_FALSE(m.cmdSave_Click());
  EXPECT_TRUE(m.changed());
  EXPECT_EQ(reportsWith(QStringLiteral("UTILS/saveRouteFile : ")), 1);
  // The failed save must leave the page in the model, so that the user can try again.
  EXPECT_EQ(page(0, 1).Fields(3).Text, QStringLiteral("AB"));

  // Yes makes the closing try the save again. The folder is still in the way, so it fails once
  // more and the window has to stay open.
  answerWith(ui::Result::Yes);
  EXPECT_FALSE(m.Form_QueryUnload()) << "Yes with a failed save must not close and lose the page";
  EXPECT_TRUE(m.changed());
}

TEST_F(DesignerModelTest, TheMouseDrawsOnlyOnPagesTheRendererLeavesAlone) {
  // Field 3 has a text, so the renderer owns this page: dots set by hand would be lost at the next
  // drawing, and the press must change nothing.
  page(0, 1).FieldMask = 4;
  page(0, 1).Fields(3).Text = QStringLiteral("AB");
  DesignerModel m;
  m.Form_Load();
  EXPECT_FALSE(m.mouseEditsPage());
  const uint32_t textColumn = column(0, 1, 3);
  m.pctSign_MouseDown(Button::Left, 9, 5);
  EXPECT_EQ(column(0, 1, 3), textColumn);
  EXPECT_FALSE(m.changed());

  m.selectPage(2);
  ASSERT_TRUE(m.mouseEditsPage());
  const QImage blank = m.picture();
  m.pctSign_MouseDown(Button::Left, 9, 5);   // column 3, row 2
  // 236 / 4 = 59 and 47 / 4 = 11, so this is the last column and the last row, bit 11. The next
  // press at x 240 would be column 61 and is ignored.
  m.pctSign_MouseDown(Button::Left, 236, 47);  // column 60, row 12
  m.pctSign_MouseDown(Button::Left, 240, 0);   // beyond the sign
  m.pctSign_MouseDown(Button::Left, 0, 0);
  // Pixels 0 to 3 belong to the same dot, so this clears the one just set by the left button. Two
  // dots remain on the page.
  m.pctSign_MouseDown(Button::Right, 3, 3);   // column 1, row 1 again
  EXPECT_EQ(column(0, 2, 3), 2u);
  EXPECT_EQ(column(0, 2, 60), 1u << 11);
  EXPECT_EQ(column(0, 2, 1), 0u);
  EXPECT_EQ(dots(0, 2), 2);
  EXPECT_NE(m.picture(), blank);
  EXPECT_TRUE(m.changed());

  // Save renders every page: the hand-drawn page keeps its dots, and
  // counts as a page of the sign.
  ASSERT_TRUE(m.cmdSave_Click());
  EXPECT_EQ(core::routeModel().PagesPerSign(0), 2);
  core::ResetRouteData();
  ASSERT_EQ(content::loadRouteFile(0, kCode), basic::kTrue);
  EXPECT_EQ(column(0, 2, 3), 2u);
  EXPECT_EQ(column(0, 2, 60), 1u << 11);
  // Page 1 was never dropped in this test; its dots come from Save, which renders all the sign's
  // pages before writing.
  EXPECT_GT(dots(0, 1), 0);
}

TEST_F(DesignerModelTest, ClosingWithChangesAsksWhetherToSave) {
  struct Case {
    ui::Result answer;
    bool closes;
    bool saved;
  };
  for (const Case c : {Case{ui::Result::Yes, true, true}, Case{ui::Result::No, true, false},
                       Case{ui::Result::Cancel, false, false}}) {
    SCOPED_TRACE(int(c.answer));
    // Removed for each answer, so that a file found afterwards was written in this round. After No
    // the window closes but the model still counts as changed.
    std::filesystem::remove(routeFile());
    core::ResetRouteData();
    boxes_.clear();
    DesignerModel m;
    openWithText(m, 0, QStringLiteral("AB"));
    answerWith(c.answer);
    EXPECT_EQ(m.Form_QueryUnload(), c.closes);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, kSignChanged);
    EXPECT_EQ(boxes_[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(exists(routeFile()), c.saved);
    EXPECT_EQ(m.changed(), !c.saved);
  }
}

// The flag belongs to the page, and the global setting is only its copy for the page on show:
// selecting a page loads it, and a click flips both. Page 1 keeps its own flag while page 2 is
// switched on and off.
TEST_F(DesignerModelTest, MaxSpaceSavingFollowsThePageAndEachChoiceFlipsIt) {
  page(0, 1).MsFlag = basic::kTrue;
  page(0, 2).MsFlag = 0;
  DesignerModel m;
  m.Form_Load();
  EXPECT_TRUE(m.maxSpaceSavingChecked());
  m.selectPage(2);
  EXPECT_FALSE(m.maxSpaceSavingChecked());
  EXPECT_EQ(MaxSpaceSaving(), 0);

  m.mnuMaxSpaceSaving_Click();
  EXPECT_EQ(MaxSpaceSaving(), basic::kTrue);
  EXPECT_EQ(page(0, 2).MsFlag, basic::kTrue);
  EXPECT_TRUE(m.changed());
  m.mnuMaxSpaceSaving_Click();
  EXPECT_EQ(MaxSpaceSaving(), 0);
  EXPECT_EQ(page(0, 2).MsFlag, 0);
  EXPECT_EQ(page(0, 1).MsFlag, basic::kTrue);
}

// The text leaves unsaved changes, yet closing must not ask, since a view-only project could not
// save them. Save refuses even when it is called directly.
TEST_F(DesignerModelTest, AViewOnlyProjectNeitherSavesNorAsks) {
  core::state().ViewOnly = basic::True;
  DesignerModel m;
  openWithText(m, 0, QStringLiteral("AB"));
  EXPECT_FALSE(m.saveEnabled());
  EXPECT_FALSE(m.cmdSave_Click());
  EXPECT_TRUE(m.Form_QueryUnload());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(exists(routeFile()));
}

// Sign 0, page 2 (no text): rows 2, 3 and 6 in column 3, row 3 in column
// 4, and row 2 of column 5 in layer 1.
TEST_F(DesignerModelTest, MarkCopyCutAndPaste) {
  core::RouteModel& rm = core::routeModel();
  rm.PageBitmaps(3, 0, 2, 0) = 0b100110;
  rm.PageBitmaps(4, 0, 2, 0) = 0b100;
  rm.PageBitmaps(5, 0, 2, 1) = 0b10;
  // A known text that Copy has to replace, so the later check cannot pass on old clipboard
  // contents.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  DesignerModel m;
  m.Form_Load();
  m.selectPage(2);
  EXPECT_FALSE(m.pasteEnabled());
  EXPECT_FALSE(m.copyEnabled());

  // A drag from column 5, row 4 back to column 3, row 2.
  m.setMark(19, 15, 8, 4);
  // 19 / 4 and 15 / 4 give column 5, row 4; 8 / 4 and 4 / 4 give column 3, row 2. A drag towards
  // the top left is turned round, so Left and Top are the smaller ends, and both end dots count: 3
  // columns by 3 rows.
  ASSERT_TRUE(m.mark().has_value());
  EXPECT_EQ((std::vector<int32_t>{m.mark()->Left, m.mark()->Top, m.mark()->Cols, m.mark()->Rows}),
            (std::vector<int32_t>{3, 2, 3, 3}));
  m.mnuCopy_Click();
  EXPECT_TRUE(bool(core::state().PasteAvailable));
  EXPECT_TRUE(m.pasteEnabled());
  EXPECT_FALSE(m.changed()) << "Copy changes no dot";
  // The marked part's dots as a picture item, row 2 of the page its row 1.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("{\\pic\\picw2\\pich3 0302}"));

  m.mnuCut_Click();
  EXPECT_EQ(column(0, 2, 3), 0b100000u) << "row 6 lies below the mark";
  EXPECT_EQ(column(0, 2, 4), 0u);
  EXPECT_EQ(column(0, 2, 5, 1), 0u) << "Cut clears every layer";
  EXPECT_TRUE(m.changed());

  // Pasted at the mark's top-left dot, columns 58 to 60, rows 11 and 12:
  // the buffer's third row falls off the sign.
  m.setMark(4 * 57, 4 * 10, 4 * 59 + 3, 4 * 11 + 3);
  ASSERT_TRUE(m.pasteAllowed());
  rm.PageBitmaps(59, 0, 2, 0) = 1u << 11;
  m.mnuPaste_Click();
  // Buffer row 1 lands on row 11 and row 2 on row 12. The first buffer column therefore fills bits
  // 10 and 11, the second only bit 11. The dot from layer 1 returns to layer 1 and leaves layer 0
  // of column 60 empty.
  EXPECT_EQ(column(0, 2, 58), 0b11u << 10);
  EXPECT_EQ(column(0, 2, 59), 0b10u << 10) << "the pasted rectangle replaces the dots under it";
  EXPECT_EQ(column(0, 2, 60, 1), 1u << 10);
  EXPECT_EQ(column(0, 2, 60), 0u);

  // The next designer opens with Paste.
  DesignerModel next;
  next.Form_Load();
  EXPECT_TRUE(next.pasteEnabled());
}

TEST_F(DesignerModelTest, CutAndPasteLeaveAPageTheRendererDrawsAlone) {
  page(0, 1).FieldMask = 4;
  page(0, 1).Fields(3).Text = QStringLiteral("AB");
  DesignerModel m;
  m.Form_Load();
  m.cmdDrop_Click();
  const int drawn = dots(0, 1);
  ASSERT_GT(drawn, 0);
  m.setMark(0, 0, 239, 47);
  m.mnuCopy_Click();
  EXPECT_TRUE(m.pasteEnabled()) << "copying from a rendered page is allowed";
  EXPECT_FALSE(m.cutEnabled());
  EXPECT_FALSE(m.pasteAllowed());
  // Both are called although they are disabled: the model has to refuse them itself, as the
  // renderer would draw over any change.
  m.mnuCut_Click();
  m.mnuPaste_Click();
  EXPECT_EQ(dots(0, 1), drawn);
  // Without a mark there is nothing to copy.
  m.clearMark();
  // Cleared first, because the earlier Copy had set it; a Copy without a mark must not set it
  // again.
  core::state().PasteAvailable = basic::False;
  m.mnuCopy_Click();
  EXPECT_FALSE(bool(core::state().PasteAvailable));
}

// Layout 10 on the 60 x 12 sign: field 2 rows 1 to 7, field 4 rows 8 to 12;
// layout 11 the same beside a route number of no width.
TEST_F(DesignerModelTest, CtrlAltPressOpensTheFontEditorOnTheFieldsFont) {
  struct Case {
    int32_t layout;
    int y;
    int16_t shift;
    const char* font;  // nullptr: no font editor
  };
  const int16_t ctrlAlt = designer::kCtrlKey | designer::kAltKey;
  // y 10 is row 3, in field 2; y 40 is row 11, in field 4, whose name is cut to nine characters.
  // Layout 0 has no field and opens the editor with an empty name; layout 4 takes field 3 and
  // trims its blanks. The keys must be Ctrl and Alt exactly: one missing or Shift added opens
  // nothing.
  for (const Case k : {Case{10, 10, ctrlAlt, "Tall"}, Case{10, 40, ctrlAlt, "LongFontN"}, Case{0, 10, ctrlAlt, ""},
                       Case{11, 10, ctrlAlt, "Tall"}, Case{4, 10, ctrlAlt, "Ab"},
                       Case{10, 10, designer::kCtrlKey, nullptr},
                       Case{10, 10, ctrlAlt | designer::kShiftKey, nullptr}}) {
    SCOPED_TRACE(k.y);
    SCOPED_TRACE(k.shift);
    core::ResetRouteData();
    core::PageRecord& r = page(0, 1);
    r.FieldMask = k.layout;
    r.Fields(2).Text = QStringLiteral("AB");
    r.Fields(2).FontName = project::fontName9(QStringLiteral("Tall"));
    r.Fields(4).FontName = QStringLiteral("LongFontNameX");
    // Layout 4 gives every field the whole sign but uses field 3 alone.
    r.Fields(1).FontName = project::fontName9(QStringLiteral("Huge"));
    r.Fields(3).FontName = QStringLiteral("Ab   ");
    // An old name, so that a press on no field has to empty it and cannot just leave it alone.
    fontdb::fontState().FontToEdit = QStringLiteral("old");
    std::vector<QString> opened;
    designerHooks().showFontEditor = [&] { opened.push_back(fontdb::fontState().FontToEdit); };
    DesignerModel m;
    m.Form_Load();
    m.pctSign_MouseDown(Button::Left, 10, k.y, k.shift);
    if (!k.font) {
      EXPECT_TRUE(opened.empty());
      continue;
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QString::fromLatin1(k.font));
    // The page is dropped after the editor closes.
    EXPECT_EQ(dots(0, 1) > 0, k.layout == 10 || k.layout == 11);
  }
  // On a page the mouse edits, the press sets no dot.
  int opened = 0;
  // The hook set in the loop refers to a vector that no longer exists, so it is replaced before
  // the next press.
  designerHooks().showFontEditor = [&] { ++opened; };
  core::ResetRouteData();
  DesignerModel m;
  m.Form_Load();
  m.selectPage(2);
  m.pctSign_MouseDown(Button::Left, 10, 10, ctrlAlt);
  EXPECT_EQ(dots(0, 2), 0);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(fontdb::fontState().FontToEdit, QString());
  EXPECT_EQ(reportsWith(QStringLiteral("DESTLIST/LoadAutoFontData : ")), 0);
}

TEST_F(DesignerModelTest, DoubleClickOpensTheFieldColourDialogByTechnology) {
  struct Case {
    int16_t dots;  // 276 full colour, 280 full colour with a route number, 264 colour panel
    int32_t field;
    bool opens;
  };
  // The dialog depends on the sign type and on the field: 276 opens it for fields 1 and 3, 280 for
  // field 1 but not for 3, and 264 and a plain sign not at all.
  for (const Case k : {Case{276, 3, true}, Case{276, 1, true}, Case{280, 1, true}, Case{280, 3, false},
                       Case{264, 1, false}, Case{0, 1, false}}) {
    SCOPED_TRACE(k.dots);
    SCOPED_TRACE(k.field);
    configure(1, 60, 12, k.dots);
    core::state().CurrentSign = 1;
    int shown = 0;
    designer::FieldColourField() = 0;
    designerHooks().showFieldColour = [&] {
      ++shown;
      EXPECT_FALSE(bool(core::state().DialogCancelled));
      core::state().DialogCancelled = basic::True;  // cancelled
    };
    // Left set as if by an earlier cancelled dialog. The model has to clear it before it shows the
    // next one, which the hook checks; otherwise an OK would be taken for Cancel.
    core::state().DialogCancelled = basic::True;
    DesignerModel m;
    m.Form_Load();
    m.txtField_DblClick(k.field);
    EXPECT_EQ(shown, k.opens ? 1 : 0);
    EXPECT_EQ(designer::FieldColourField(), k.opens ? k.field : 0);
    EXPECT_FALSE(m.changed()) << "a cancelled dialog changes nothing";
  }
}

TEST_F(DesignerModelTest, AFieldColourChangeDropsThePageWithItsMarkupBuiltAnew) {
  configure(1, 60, 12, 276);
  core::PageRecord& r = page(1, 1);
  r.FieldMask = 4;
  r.Fields(3).Text = QStringLiteral("AB");
  r.MvPage = basic::kTrue;
  // Marks the markup as made by hand, which a plain Drop keeps. A changed field colour has to
  // override this once, or the old colours would stay in the markup.
  r.MvManual = basic::kTrue;
  r.ExtText = QStringLiteral("kept by hand");
  core::state().CurrentSign = 1;
  // The hook leaves DialogCancelled cleared, and that is what counts as OK.
  designerHooks().showFieldColour = [] {};  // OK
  DesignerModel m;
  m.Form_Load();
  m.cmdDrop_Click();
  EXPECT_EQ(r.ExtText, QStringLiteral("kept by hand")) << "a plain Drop keeps hand-made markup";
  m.txtField_DblClick(3);
  EXPECT_TRUE(m.changed());
  EXPECT_NE(r.ExtText, QStringLiteral("kept by hand"));
  EXPECT_TRUE(r.ExtText.contains(QStringLiteral("AB"))) << r.ExtText.toStdString();
  // Only that one Drop rebuilds.
  r.ExtText = QStringLiteral("kept by hand");
  m.cmdDrop_Click();
  EXPECT_EQ(r.ExtText, QStringLiteral("kept by hand"));
}

TEST_F(DesignerModelTest, RnColourDropsAControllerPageAndRepaintsAnother) {
  struct Case {
    int16_t dots;
    int16_t mvPage;
    bool cancel;
    int shown;
    bool changed;
    bool dropped;
  };
  // An accepted colour always changes the page, but only a controller-format page is dropped at
  // once. Cancel changes nothing, and on a plain sign the dialog is not even shown.
  for (const Case k : {Case{280, basic::kTrue, false, 1, true, true}, Case{280, 0, false, 1, true, false},
                       Case{264, basic::kTrue, true, 1, false, false}, Case{0, 0, false, 0, false, false}}) {
    SCOPED_TRACE(k.dots);
    SCOPED_TRACE(k.mvPage);
    configure(1, 60, 12, k.dots);
    core::ResetRouteData();
    core::PageRecord& r = page(1, 1);
    r.FieldMask = 4;
    r.Fields(3).Text = QStringLiteral("AB");
    r.MvPage = k.mvPage;
    core::state().CurrentSign = 1;
    int shown = 0;
    designerHooks().showRnColour = [&] {
      ++shown;
      if (k.cancel) core::state().DialogCancelled = basic::True;
    };
    DesignerModel m;
    m.Form_Load();
    EXPECT_EQ(m.rnColourEnabled(), k.dots != 0);
    m.cmdRnColour_Click();
    EXPECT_EQ(shown, k.shown);
    EXPECT_EQ(m.changed(), k.changed);
    // The page starts without dots after the reset, so dots here mean that the model dropped it.
    EXPECT_EQ(dots(1, 1) > 0, k.dropped);
  }
}

TEST_F(DesignerModelTest, FullColourPaletteChoosesTheLayerEachButtonDraws) {
  configure(1, 60, 12, 276);
  // Both pages get the colours, since the model opens on page 1 and the test then goes on to page
  // 2.
  for (int16_t p = 1; p <= 2; ++p) {
    page(1, p).RnPens(0) = 0x0000FF;
    page(1, p).RnPens(1) = 0x00FF00;
    page(1, p).RnPens(2) = 0xFF0000;
    page(1, p).RnPens(3) = 0x000000;
  }
  core::routeModel().PageBitmaps(3, 1, 2, 0) = 2;  // row 2
  core::state().CurrentSign = 1;
  {
    // Lives in a block of its own, so that its end can be seen to clear activeDesigner().
    DesignerModel m;
    m.Form_Load();
    m.selectPage(2);
    EXPECT_EQ(designer::activeDesigner(), &m);
    ASSERT_TRUE(m.paletteVisible());
    EXPECT_EQ((std::vector<int32_t>{m.pctLayerColour(0), m.pctLayerColour(1), m.pctLayerColour(2),
                                    m.pctLayerColour(3)}),
              (std::vector<int32_t>{0x0000FF, 0x00FF00, 0xFF0000, 0}));
    // At the start the left button draws layer 0 and the right button layer 3, the one whose
    // colour is 0.
    EXPECT_EQ(m.pctForeLayerColour(), 0x0000FF);
    EXPECT_EQ(m.pctBackLayerColour(), 0);

    m.pctLayerColour_MouseDown(Button::Left, 2);
    m.pctLayerColour_MouseDown(Button::Right, 1);
    EXPECT_EQ(m.pctForeLayerColour(), 0xFF0000);
    EXPECT_EQ(m.pctBackLayerColour(), 0x00FF00);
    // The dot was in layer 0 and must move to layer 2: a dot has one colour, so drawing it in one
    // layer clears it in the others. The right button then moves it to layer 1 instead of clearing
    // it.
    m.pctSign_MouseDown(Button::Left, 9, 5);  // column 3, row 2
    EXPECT_EQ((std::vector<uint32_t>{column(1, 2, 3, 0), column(1, 2, 3, 1), column(1, 2, 3, 2), column(1, 2, 3, 3)}),
              (std::vector<uint32_t>{0, 0, 2, 0}));
    m.pctSign_MouseDown(Button::Right, 9, 5);
    EXPECT_EQ((std::vector<uint32_t>{column(1, 2, 3, 0), column(1, 2, 3, 1), column(1, 2, 3, 2), column(1, 2, 3, 3)}),
              (std::vector<uint32_t>{0, 2, 0, 0}));
    EXPECT_TRUE(m.changed());

    // The colour dialogs set all six.
    designer::activeDesigner()->setPalette({0x111111, 0x222222, 0x333333, 0x444444}, 0, 3);
    EXPECT_EQ(m.pctLayerColour(2), 0x333333);
    EXPECT_EQ(m.pctForeLayerColour(), 0x111111);
    EXPECT_EQ(m.pctBackLayerColour(), 0x444444);
  }
  EXPECT_EQ(designer::activeDesigner(), nullptr);

  // A sign of one colour has no palette: the right button clears.
  DesignerModel m;
  core::state().CurrentSign = 0;
  m.Form_Load();
  EXPECT_FALSE(m.paletteVisible());
  // Without a palette the press must be ignored; layer 2 would otherwise be drawn on a sign that
  // shows one colour.
  m.pctLayerColour_MouseDown(Button::Left, 2);
  EXPECT_EQ(m.foreLayer(), 0);
}

TEST_F(DesignerModelTest, FontButtonChoosesTheFieldsWindowsFontOrItsCharacterSet) {
  core::TextField& f = page(0, 1).Fields(3);
  f.TrueType.Name = QStringLiteral("Old Face");
  f.TrueType.Size = 12;
  f.FontName = project::fontName9(QStringLiteral("Tall"));
  DesignerModel m;
  m.Form_Load();

  QFont asked;
  // Returning no font stands for Cancel. The font passed in shows that the dialog starts from the
  // field's present face and size.
  fontdb::setFontDialogAnswerer([&](const QFont& start) {
    asked = start;
    return std::nullopt;
  });
  m.cmdFont_Click(3, false);
  EXPECT_EQ(asked.family(), QStringLiteral("Old Face"));
  EXPECT_EQ(asked.pointSize(), 12);
  EXPECT_EQ(f.FontKind, 0) << "Cancel keeps the field's font";
  EXPECT_EQ(f.TrueType.Size, 12.0f);
  EXPECT_FALSE(m.changed());

  fontdb::setFontDialogAnswerer([](const QFont&) { return std::optional<QFont>(QFont(QStringLiteral("New Face"), 9)); });
  m.cmdFont_Click(3, false);
  EXPECT_EQ(f.TrueType.Name, QStringLiteral("New Face"));
  // The 9 points chosen in the dialog are not kept: size 0 stands for a size fitted to the field.
  EXPECT_EQ(f.TrueType.Size, 0.0f) << "fitted to the field";
  EXPECT_EQ(f.FontKind, 3);
  EXPECT_TRUE(m.changed());
  // A font of the list makes it a font-database field again.
  m.setFontIndex(3, 0);
  EXPECT_EQ(f.FontKind, 0);

  designerHooks().showCharSet = [] { fontdb::SelectedCharset() = 136; };
  // With true the button opens the character set dialog instead of the font dialog, and the set
  // chosen there is copied into the field.
  m.cmdFont_Click(3, true);
  EXPECT_EQ(f.Charset, 136);
}

}  // namespace
