// frmGfxDesign driven through its widgets, offscreen.
#include "frmGfxDesign.h"

#include "charset.h"
#include "designer_fixture.h"
#include "designerhooks.h"
#include "fontdb.h"
#include "fontdialog.h"
#include "regenoptions.h"
#include "routefile.h"
#include "routemodel.h"
#include "signtext.h"
#include "state.h"
#include "windowhooks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

using designer::DesignerStartPage;
using designer::MaxSpaceSaving;

namespace {

// The first eight characters name the route file and the last two begin its extension, so this id
// is saved as ABCDEFGH.12r. routeFile() spells that name out and has to change along with the id.
const QString kCode = QStringLiteral("ABCDEFGH12");
const QRgb kYellow = qRgb(255, 255, 0);  // a lit flip dot
const QString kSignChanged = QStringLiteral("The sign has been changed. Do you want to save the changes?");

// Sign 0 a 60 x 12 flip-dot sign, sign 1 of 60 x 12 too; three pages. The
// font "Tall" (7 rows) knows "A" and "B".
class GfxDesignWindowTest : public DesignerFixture {
 protected:
  // The window reads its signs, pages and options from shared state, so everything a test may have
  // changed is set again here before a window is built. Route data is reset after the signs are
  // configured, and tests that configure a sign anew repeat that order.
  void SetUp() override {
    DesignerFixture::SetUp();
    core::EditorState& s = core::state();
    s.MaxPages = 3;
    s.IdMode = 0;
    s.CurrentId = kCode;
    s.CurrentSign = 0;
    s.ProjectCorName = QStringLiteral("test.cor");
    writeFile(dataPath() / "test.cor", "[System]\r\nModified=False\r\n");
    fontdb::createFontDatabase(fontsPath_);
    addFont("Tall", 7, {{'A', {0x7F, 0x09, 0x7F}}, {'B', {0x7F, 0x49, 0x36}}});
    configure(0, 60, 12, {"Tall"});
    configure(1, 60, 12, {"Tall"});
    // A 1 x 1 size without fonts marks a sign as not fitted: the sign chooser then lists two
    // entries, not four.
    configure(2, 1, 1, {});
    configure(3, 1, 1, {});
    core::ResetRouteData();
    DesignerStartPage() = 0;
    MaxSpaceSaving() = 0;
    content::regenOptions() = content::RegenOptions{};
    SIGNTEXT::dropFontCache();
    // The reply is read from answer_ when a box is raised, not when this is installed, so a test
    // can change it between two steps. The lambda holds this, so it must be taken out again before
    // the fixture goes.
    ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return answer_;
    });
  }
  // The hooks that tests install capture their local variables by reference. Dropping them here
  // keeps a later test from calling into a stack frame that is gone.
  void TearDown() override {
    ui::setMessageBoxAnswerer({});
    designer::designerHooks() = designer::DesignerHooks{};
    designer::markBuffer() = designer::MarkBuffer{};
    fontdb::setFontDialogAnswerer({});
    fontdb::SelectedCharset() = 0;
    DesignerStartPage() = 0;
    MaxSpaceSaving() = 0;
    content::regenOptions() = content::RegenOptions{};
    SIGNTEXT::dropFontCache();
    DesignerFixture::TearDown();
  }

  std::filesystem::path routeFile() const { return dataPath() / "ABCDEFGH.12r"; }

  // setCurrentIndex alone does not raise activated(), which Qt keeps for a choice made by the
  // user, so the signal is emitted by hand. A failed ASSERT leaves only this helper; the calling
  // test runs on.
  static void choose(QComboBox* box, int index) {
    ASSERT_LT(index, box->count());
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  // Layout 4 (the single line) and a text typed into its box.
  static void typeLine(frmGfxDesign& w, const QString& text) {
    // The layout index is also the field mask: 4 is the bit of field 3, which is why the text box
    // checked next is the third one.
    choose(w.cboLayout, 4);
    ASSERT_TRUE(w.txtField(3)->isVisibleTo(&w));
    // Key events go through the box as typing does, so the window's own handling of edited text
    // runs and the page record is filled.
    QTest::keyClicks(w.txtField(3), text);
  }
  // Counts exact matches only, so a blended or slightly different shade does not count.
  static int pixelsOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
  // RGB32 gives each pixel an opaque alpha, as qRgb() does; without it the plain comparison of two
  // QRgb values could fail on alpha alone.
  static QImage shown(frmGfxDesign& w) { return w.pctSign->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // With Cancel as the default, a question that a test did not expect keeps the window open as
  // well as landing in boxes_.
  ui::Result answer_ = ui::Result::Cancel;
};

// The record is filled before the window opens, and rec stays a reference to the live model, so
// the later checks see what the controls write without fetching the page again.
TEST_F(GfxDesignWindowTest, ShowsThePageWithItsCaptionsAndNamedControls) {
  core::PageRecord& rec = core::routeModel().PageRecords(0, 2);
  // 10 is 2 + 8, the bits of fields 2 and 4: those two boxes show, 1 and 3 stay hidden, and the
  // layout chooser stands at index 10.
  rec.FieldMask = 10;
  rec.Fields(2).Text = QStringLiteral("AB");
  rec.Fields(2).FontName = project::fontName9(QStringLiteral("Tall"));
  rec.ExtText = QStringLiteral("\\mss1");
  rec.PageLock = basic::kTrue;
  // Pages count from 1 and the chooser's entries from 0, so start page 2 is expected as index 1.
  DesignerStartPage() = 2;
  frmGfxDesign w;
  w.open();
  EXPECT_EQ(w.cboSign->count(), 2);
  EXPECT_EQ(w.cboPage->count(), 3);
  EXPECT_EQ(w.cboPage->currentIndex(), 1);
  EXPECT_EQ(w.cboLayout->currentIndex(), 10);
  EXPECT_EQ((std::vector<bool>{w.txtField(1)->isVisible(), w.txtField(2)->isVisible(), w.txtField(3)->isVisible(),
                               w.txtField(4)->isVisible()}),
            (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(w.txtField(2)->text(), QStringLiteral("AB"));
  EXPECT_EQ(w.cboFont(2)->currentIndex(), 1);
  // Field 4 has no font name, which shows as the automatic entry at index 0. Choosing that entry
  // for field 2 further down blanks the stored name again.
  EXPECT_EQ(w.cboFont(4)->currentText(), QStringLiteral("(Automatic)"));
  EXPECT_TRUE(w.chkPageLock->isChecked());
  EXPECT_TRUE(w.ExtText->isReadOnly());
  EXPECT_EQ(w.ExtText->text(), QStringLiteral("\\mss1"));
  // Each dot takes 4 x 4 pixels: 60 columns give 240 and 12 rows give 48.
  EXPECT_EQ(w.pctSign->size(), QSize(240, 48));
  EXPECT_EQ(w.mnuMaxSpaceSaving->text(), QStringLiteral("&Max Space Saving"));
  EXPECT_TRUE(w.mnuMaxSpaceSaving->isCheckable());

  for (const auto& [text, english] :
       {std::pair{w.cmdDrop->text(), "&Drop"}, std::pair{w.cmdSave->text(), "&Save"},
        std::pair{w.chkPageLock->text(), "Page &Lock"}, std::pair{w.chkMvPage->text(), "&Controller format"},
        std::pair{w.windowTitle(), "Sign Designer"}})
    EXPECT_EQ(text, QString::fromLatin1(english));
  // These controls have no caption of their own, so a screen reader depends on the accessible
  // name. The text boxes of two fields must also differ in it, or they could not be told apart.
  for (QWidget* unnamed : std::initializer_list<QWidget*>{w.txtField(1), w.txtField(4), w.cboFont(3), w.ExtText,
                                                          w.pctSign, w.cboSign, w.cboPage, w.cboLayout})
    EXPECT_FALSE(unnamed->accessibleName().isEmpty());
  EXPECT_NE(w.txtField(1)->accessibleName(), w.txtField(2)->accessibleName());

  // The choosers write the page record.
  w.chkPageLock->click();
  EXPECT_EQ(rec.PageLock, basic::kFalse);
  choose(w.cboFont(2), 0);
  EXPECT_TRUE(basic::trimBlanks(rec.Fields(2).FontName).isEmpty());
  // Each choice flips the switch and the check mark with it.
  const bool wasOn = w.mnuMaxSpaceSaving->isChecked();
  EXPECT_EQ(wasOn, rec.MsFlag == basic::kTrue);
  w.mnuMaxSpaceSaving->trigger();
  EXPECT_NE(w.mnuMaxSpaceSaving->isChecked(), wasOn);
  EXPECT_EQ(rec.MsFlag, wasOn ? basic::kFalse : basic::kTrue);
  // Changing the sign moves the shared CurrentSign and reloads the boxes. The text AB belongs to
  // sign 0, so the second box comes up empty.
  choose(w.cboSign, 1);
  EXPECT_EQ(core::state().CurrentSign, 1);
  EXPECT_EQ(w.txtField(2)->text(), QString());
}

TEST_F(GfxDesignWindowTest, TypedTextDroppedShowsItsDots) {
  frmGfxDesign w;
  w.open();
  typeLine(w, QStringLiteral("AB"));
  // Typing writes the text into the page record at once, but no dot is lit until Drop renders the
  // page.
  EXPECT_EQ(core::routeModel().PageRecords(0, 1).Fields(3).Text, QStringLiteral("AB"));
  EXPECT_EQ(pixelsOf(shown(w), kYellow), 0);
  w.cmdDrop->click();
  EXPECT_TRUE(boxes_.empty());
  // Columns 1..3 "A", a gap, 5..7 "B" where the renderer puts them: count only.
  int lit = 0;
  // PageBitmaps takes column, sign, page and layer, with columns and pages counted from 1, signs
  // and layers from 0. Each word is one column with row r in bit r - 1, so the set bits are the
  // lit dots.
  for (int32_t c = 1; c <= 60; ++c) lit += __builtin_popcount(core::routeModel().PageBitmaps(c, 0, 1, 0));
  // Without this stop a page that rendered nothing would pass the next check, as 12 * 0 matches a
  // blank picture.
  ASSERT_GT(lit, 0);
  // Each lit dot is a 4 x 4 cell with grey corners: 12 yellow pixels.
  EXPECT_EQ(pixelsOf(shown(w), kYellow), 12 * lit);
}

TEST_F(GfxDesignWindowTest, APressOnAPageTheRendererLeavesAloneSetsAndClearsADot) {
  frmGfxDesign w;
  w.open();
  choose(w.cboPage, 1);
  ASSERT_EQ(w.model().page(), 2);
  ASSERT_TRUE(w.model().mouseEditsPage());
  // 9 / 4 is 2 and 5 / 4 is 1, counted from 0. Row 2 is bit 1, so the column word becomes 2.
  QTest::mouseClick(w.pctSign, Qt::LeftButton, {}, QPoint(9, 5));  // column 3, row 2
  EXPECT_EQ(core::routeModel().PageBitmaps(3, 0, 2, 0), 2u);
  // Pixel (9, 5) lies one in from the cell's corner at (8, 4), so it shows the dot's colour and
  // not the grey of a corner.
  EXPECT_EQ(shown(w).pixel(9, 5), kYellow);
  EXPECT_EQ(pixelsOf(shown(w), kYellow), 12);
  // Another pixel of the same cell: the whole 4 x 4 cell answers for its dot, and the right button
  // clears it.
  QTest::mouseClick(w.pctSign, Qt::RightButton, {}, QPoint(10, 6));
  EXPECT_EQ(core::routeModel().PageBitmaps(3, 0, 2, 0), 0u);
  EXPECT_EQ(pixelsOf(shown(w), kYellow), 0);
  // The dot is already clear, so a middle button that drew would show up here.
  QTest::mouseClick(w.pctSign, Qt::MiddleButton, {}, QPoint(9, 5));
  EXPECT_EQ(core::routeModel().PageBitmaps(3, 0, 2, 0), 0u);

  // Page 1 with text is the renderer's: a press leaves it alone.
  choose(w.cboPage, 0);
  typeLine(w, QStringLiteral("A"));
  w.cmdDrop->click();
  const uint32_t before = core::routeModel().PageBitmaps(30, 0, 1, 0);
  // Column 30, row 12, the bottom right part of the picture, well away from a three-column letter.
  // The word is compared with its value after the drop, since the renderer owns whatever stands
  // there.
  QTest::mouseClick(w.pctSign, Qt::LeftButton, {}, QPoint(4 * 29 + 1, 4 * 11 + 1));
  EXPECT_EQ(core::routeModel().PageBitmaps(30, 0, 1, 0), before);
}

TEST_F(GfxDesignWindowTest, SaveWritesTheRouteFileAndThenClosesWithoutAsking) {
  frmGfxDesign w;
  w.open();
  typeLine(w, QStringLiteral("AB"));
  w.cmdDrop->click();
  ASSERT_TRUE(w.cmdSave->isEnabled());
  w.cmdSave->click();
  ASSERT_TRUE(std::filesystem::exists(routeFile()));
  // The typed text stands in the route file as plain characters, so a search for it is enough to
  // show that the page was written.
  EXPECT_NE(readFile(routeFile()).find("AB"), std::string::npos);
  EXPECT_FALSE(w.model().changed());
  // Saving has cleared changed(), and closing asks only while that is set.
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(boxes_.empty());
}

// Cancel keeps the window and writes nothing, No closes and drops the change, Yes saves and then
// closes.
TEST_F(GfxDesignWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindowOpen) {
  struct Case {
    ui::Result answer;
    bool open;
    bool saved;
  };
  for (const Case c : {Case{ui::Result::Cancel, true, false}, Case{ui::Result::No, false, false},
                       Case{ui::Result::Yes, false, true}}) {
    SCOPED_TRACE(int(c.answer));
    std::filesystem::remove(routeFile());
    // Each round starts without a route file and with empty pages, so that typing AB is again a
    // change and a file found at the end can only come from this round.
    core::ResetRouteData();
    boxes_.clear();
    answer_ = c.answer;
    frmGfxDesign w;
    w.open();
    typeLine(w, QStringLiteral("AB"));
    w.close();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, kSignChanged);
    EXPECT_EQ(boxes_[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(w.isVisible(), c.open);
    EXPECT_EQ(std::filesystem::exists(routeFile()), c.saved);
    // Escape asks the same.
    if (c.open) {
      QTest::keyClick(&w, Qt::Key_Escape);
      EXPECT_EQ(boxes_.size(), 2u);
      EXPECT_TRUE(w.isVisible());
    }
  }
}

TEST_F(GfxDesignWindowTest, TheDesignerHookShowsTheWindowModally) {
  designer::installDesignerWindow();
  ASSERT_TRUE(project::windowHooks().showDesigner);
  // Inside this test the flag hides the fixture's shown() helper.
  bool shown = false;
  // showDesigner() does not return until the window is closed. The timer is queued first so that
  // it fires inside the window's own event loop, notes the window and rejects it; started
  // afterwards, it would never run.
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<frmGfxDesign*>(QApplication::activeModalWidget());
    shown = w != nullptr;
    if (w) w->reject();
  });
  project::windowHooks().showDesigner();
  EXPECT_TRUE(shown);
}

TEST_F(GfxDesignWindowTest, AShiftDragMarksAndTheEditMenuCopiesCutsAndPastes) {
  core::RouteModel& rm = core::routeModel();
  rm.PageBitmaps(3, 0, 2, 0) = 0b110;  // rows 2 and 3
  // Paste takes its enabled state from this shared flag, so a copy made by an earlier test must
  // not leak into the check below.
  core::state().PasteAvailable = basic::False;
  frmGfxDesign w;
  w.open();
  choose(w.cboPage, 1);
  EXPECT_EQ(w.mnuEdit->title(), QStringLiteral("&Edit"));
  EXPECT_EQ(w.mnuCopy->text(), QStringLiteral("&Copy"));
  EXPECT_EQ(w.mnuCut->text(), QStringLiteral("Cu&t"));
  EXPECT_EQ(w.mnuPaste->text(), QStringLiteral("&Paste"));
  EXPECT_FALSE(w.mnuCopy->isEnabled());
  EXPECT_FALSE(w.mnuPaste->isEnabled());

  // Shift and a drag from column 3, row 2 to column 4, row 3: no dot drawn.
  QTest::mousePress(w.pctSign, Qt::LeftButton, Qt::ShiftModifier, QPoint(9, 5));
  // QTest::mouseMove carries neither held buttons nor modifiers, so the drag is built by hand. A
  // move has no button of its own, only the left one held down. sendEvent delivers it before
  // returning, so an event on the stack is enough.
  QMouseEvent move(QEvent::MouseMove, QPointF(13, 9), w.pctSign->mapToGlobal(QPointF(13, 9)), Qt::NoButton,
                   Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(w.pctSign, &move);
  QTest::mouseRelease(w.pctSign, Qt::LeftButton, Qt::ShiftModifier, QPoint(13, 9));
  ASSERT_TRUE(w.model().mark().has_value());
  // Both ends of the drag belong to the mark: columns 3 to 4 and rows 2 to 3 make 2 by 2, starting
  // at column 3, row 2.
  EXPECT_EQ((std::vector<int32_t>{w.model().mark()->Left, w.model().mark()->Top, w.model().mark()->Cols,
                                  w.model().mark()->Rows}),
            (std::vector<int32_t>{3, 2, 2, 2}));
  EXPECT_EQ(rm.PageBitmaps(3, 0, 2, 0), 0b110u);
  EXPECT_EQ(rm.PageBitmaps(4, 0, 2, 0), 0u);
  // The mark is drawn around its dots.
  EXPECT_EQ(shown(w).pixel(8, 4), qRgb(255, 255, 255));
  ASSERT_TRUE(w.mnuCopy->isEnabled());
  ASSERT_TRUE(w.mnuCut->isEnabled());

  w.mnuCopy->trigger();
  // Copy fills the clipboard and also raises the shared flag, which a window built later reads.
  EXPECT_TRUE(w.mnuPaste->isEnabled());
  EXPECT_TRUE(bool(core::state().PasteAvailable));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("{\\pic\\picw1\\pich2 03}"));
  w.mnuCut->trigger();
  EXPECT_EQ(rm.PageBitmaps(3, 0, 2, 0), 0u);
  EXPECT_EQ(pixelsOf(shown(w), kYellow), 0);

  // A mark at column 10, row 5 and Paste.
  QTest::mousePress(w.pctSign, Qt::LeftButton, Qt::ShiftModifier, QPoint(37, 17));
  // Press and release on the same pixel mark a single dot.
  QTest::mouseRelease(w.pctSign, Qt::LeftButton, Qt::ShiftModifier, QPoint(37, 17));
  w.mnuPaste->trigger();
  // The one-dot mark only gives the top left of the paste: both copied dots arrive, in rows 5 and
  // 6, which are bits 4 and 5.
  EXPECT_EQ(rm.PageBitmaps(10, 0, 2, 0), 0b11u << 4);
  EXPECT_EQ(shown(w).pixel(37, 17), kYellow);
  EXPECT_EQ(shown(w).pixel(37, 21), kYellow);
  EXPECT_TRUE(w.model().changed());

  // The next designer opens with Paste enabled.
  frmGfxDesign next;
  // This window is never opened, so the flag must already be read while it is being built.
  EXPECT_TRUE(next.mnuPaste->isEnabled());
  ui::Result keep = answer_;
  // The page has been changed, so closing asks; the default Cancel would leave the window open.
  answer_ = ui::Result::No;
  w.close();
  answer_ = keep;
}

TEST_F(GfxDesignWindowTest, CtrlAltPressShowsTheFontEditorThenDropsThePage) {
  core::PageRecord& rec = core::routeModel().PageRecords(0, 1);
  rec.FieldMask = 4;
  rec.Fields(3).Text = QStringLiteral("AB");
  rec.Fields(3).FontName = project::fontName9(QStringLiteral("Tall"));
  QString editing = QStringLiteral("none");
  // The hook stands in for the font editor and notes which font was handed over at the moment it
  // was called.
  designer::designerHooks().showFontEditor = [&] { editing = fontdb::fontState().FontToEdit; };
  writeFile(dataPath() / "demo.mdb", "");  // a project is open: its fonts can be read again
  frmGfxDesign w;
  w.open();
  EXPECT_EQ(pixelsOf(shown(w), kYellow), 0);
  // A font that configure() lists has height 0 until it is read from the font database. That makes
  // the 7 further down proof of a new read.
  EXPECT_EQ(project::SignConfigs()(0).StdFonts(1).FHeight, 0);
  QTest::mouseClick(w.pctSign, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(100, 20));
  EXPECT_EQ(editing, QStringLiteral("Tall"));
  EXPECT_EQ(project::SignConfigs()(0).StdFonts(1).FHeight, 7) << "the fonts are read again after the editor";
  EXPECT_GT(pixelsOf(shown(w), kYellow), 0) << "the page is dropped after the editor";
}

// The sign's type and the field decide together: 276 opens the dialog for field 4, 280 for field 1
// but not for field 3, and 0 not at all.
TEST_F(GfxDesignWindowTest, DoubleClickInAFieldOpensTheFieldColourDialogOnlyOnFullColourSigns) {
  struct Case {
    int16_t dots;
    int field;
    bool opens;
  };
  for (const Case k : {Case{276, 4, true}, Case{280, 1, true}, Case{280, 3, false}, Case{0, 1, false}}) {
    SCOPED_TRACE(k.dots);
    SCOPED_TRACE(k.field);
    configure(0, 60, 12, {"Tall"}, k.dots);
    core::ResetRouteData();
    // 15 shows all four fields, so a dialog that stays shut is not due to a hidden box.
    core::routeModel().PageRecords(0, 1).FieldMask = 15;
    int opened = 0;
    designer::designerHooks().showFieldColour = [&] { ++opened; };
    frmGfxDesign w;
    w.open();
    ASSERT_TRUE(w.txtField(k.field)->isVisible());
    QTest::mouseDClick(w.txtField(k.field), Qt::LeftButton);
    EXPECT_EQ(opened, k.opens ? 1 : 0);
    EXPECT_EQ(designer::FieldColourField(), k.opens ? k.field : designer::FieldColourField());
    // Opening the dialog already counts as a change to the page, although this hook picks no
    // colour.
    EXPECT_EQ(w.model().changed(), k.opens);
    w.model().Form_Load();  // forget the change: closing would ask
  }
}

TEST_F(GfxDesignWindowTest, FullColourSignsShowThePaletteAndTheRnColourButton) {
  configure(1, 60, 12, {"Tall"}, 276);
  core::ResetRouteData();
  core::PageRecord& rec = core::routeModel().PageRecords(1, 2);
  // Pens hold red in the low byte and blue in the high one, the reverse of QRgb, so 0x0000FF is
  // expected on screen as qRgb(255, 0, 0).
  rec.RnPens(0) = 0x0000FF;  // red
  rec.RnPens(1) = 0x00FF00;  // green
  rec.RnPens(2) = 0xFF0000;  // blue
  rec.RnPens(3) = 0x000000;
  int rnShown = 0;
  designer::designerHooks().showRnColour = [&] {
    ++rnShown;
    // The hook acts as the dialog and writes to the window that called it. The first colour,
    // 0x00FFFF, is red plus green, so box 0 turns yellow, and the 0 after the list makes it the
    // foreground too.
    designer::activeDesigner()->setPalette({0x00FFFF, 0x00FF00, 0xFF0000, 0x000000}, 0, 3);
  };
  frmGfxDesign w;
  w.open();
  EXPECT_FALSE(w.fraPalette->isVisible()) << "sign 0 is a flip-dot sign";
  EXPECT_FALSE(w.cmdRnColour->isVisible());
  choose(w.cboSign, 1);
  choose(w.cboPage, 1);
  ASSERT_TRUE(w.fraPalette->isVisible());
  ASSERT_TRUE(w.cmdRnColour->isVisible());
  EXPECT_EQ(w.cmdRnColour->text(), QStringLiteral("RN Colour"));
  EXPECT_EQ(w.pctLayerColour(0)->rgb(), qRgb(255, 0, 0));
  EXPECT_EQ(w.pctLayerColour(2)->rgb(), qRgb(0, 0, 255));
  // A page opens with pen 0 as foreground and pen 3 as background.
  EXPECT_EQ(w.pctForeLayerColour->rgb(), qRgb(255, 0, 0));
  EXPECT_EQ(w.pctBackLayerColour->rgb(), qRgb(0, 0, 0));
  for (QWidget* box : std::initializer_list<QWidget*>{w.pctLayerColour(0), w.pctLayerColour(3), w.pctForeLayerColour,
                                                      w.pctBackLayerColour, w.cmdFont(1)})
    EXPECT_FALSE(box->accessibleName().isEmpty() && box->property("text").toString().isEmpty());

  // Left on box 2 (blue), right on box 1 (green); then the picture.
  QTest::mouseClick(w.pctLayerColour(2), Qt::LeftButton);
  QTest::mouseClick(w.pctLayerColour(1), Qt::RightButton);
  EXPECT_EQ(w.pctForeLayerColour->rgb(), qRgb(0, 0, 255));
  EXPECT_EQ(w.pctBackLayerColour->rgb(), qRgb(0, 255, 0));
  QTest::mouseClick(w.pctSign, Qt::LeftButton, {}, QPoint(9, 5));
  // The layer has the number of the chosen colour box, so blue dots land in layer 2.
  EXPECT_EQ(core::routeModel().PageBitmaps(3, 1, 2, 2), 2u);
  QTest::mouseClick(w.pctSign, Qt::RightButton, {}, QPoint(9, 5));
  // The right button draws in the background colour here: the dot leaves layer 2 and appears in
  // layer 1, so it is not lit in two colours at once.
  EXPECT_EQ(core::routeModel().PageBitmaps(3, 1, 2, 2), 0u);
  EXPECT_EQ(core::routeModel().PageBitmaps(3, 1, 2, 1), 2u);

  // RN Colour: the dialog sets the palette, the window shows it.
  w.cmdRnColour->click();
  EXPECT_EQ(rnShown, 1);
  EXPECT_EQ(w.pctLayerColour(0)->rgb(), qRgb(255, 255, 0));
  EXPECT_EQ(w.pctForeLayerColour->rgb(), qRgb(255, 255, 0));
  answer_ = ui::Result::No;
  w.close();
}

TEST_F(GfxDesignWindowTest, FontButtonsShowTheFontDialogOrWithCtrlAndTheRightButtonTheCharacterSet) {
  core::routeModel().PageRecords(0, 1).FieldMask = 4;
  // Answers for the font dialog, which would otherwise wait for a user.
  fontdb::setFontDialogAnswerer([](const QFont&) { return std::optional<QFont>(QFont(QStringLiteral("Chosen"))); });
  int charSets = 0;
  designer::designerHooks().showCharSet = [&] {
    ++charSets;
    // The character set dialog hands its result back through this shared value, from which the
    // window copies it into the field.
    fontdb::SelectedCharset() = 178;
  };
  frmGfxDesign w;
  w.open();
  EXPECT_FALSE(w.cmdFont(1)->isVisible());
  ASSERT_TRUE(w.cmdFont(3)->isVisible());
  EXPECT_EQ(w.cmdFont(3)->text(), QStringLiteral("Font..."));
  // A reference into the live model, so each check reads what the last click wrote.
  const core::TextField& f = core::routeModel().PageRecords(0, 1).Fields(3);
  QTest::mouseClick(w.cmdFont(3), Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(charSets, 1);
  EXPECT_EQ(f.Charset, 178);
  // Picking a character set leaves the kind of font alone; only the font dialog below turns it
  // into 3.
  EXPECT_EQ(f.FontKind, 0);
  QTest::mouseClick(w.cmdFont(3), Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(charSets, 1) << "only with Ctrl alone";
  w.cmdFont(3)->click();
  EXPECT_EQ(f.TrueType.Name, QStringLiteral("Chosen"));
  EXPECT_EQ(f.FontKind, 3);
  answer_ = ui::Result::No;
  w.close();
}

TEST_F(GfxDesignWindowTest, AViewOnlyProjectHasNoSaveAndClosesWithoutAsking) {
  core::state().ViewOnly = basic::True;
  frmGfxDesign w;
  w.open();
  EXPECT_FALSE(w.cmdSave->isEnabled());
  typeLine(w, QStringLiteral("AB"));
  w.cmdDrop->click();
  w.close();
  EXPECT_FALSE(w.isVisible());
  // The typed text would raise the question in an ordinary project. The default answer is Cancel,
  // so a question here would also have kept the window open.
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(std::filesystem::exists(routeFile()));
  // SetUp and TearDown of this class do not touch ViewOnly, so the test puts it back itself.
  core::state().ViewOnly = basic::False;
}

}  // namespace
