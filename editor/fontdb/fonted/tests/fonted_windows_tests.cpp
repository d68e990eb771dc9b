// The font editor's windows offscreen over real font databases: what they
// show, and what clicks and keys on them do.
#include "fonteditor_fixture.h"

#include "frmFParamEd.h"
#include "frmFontEd.h"
#include "fontops.h"
#include "frmNewFont.h"
#include "spinpair.h"
#include "state.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using fontdb::fontState;
using ui::Result;

class FontWindowsTest : public FontEditorTest {
 protected:
  // Runs `step` on the next modal dialog of this class once it shows.
  template <typename Dialog>
  void whenShown(std::function<void(Dialog&)> step) {
    // The zero timer fires in the next event loop to run, normally the dialog's own exec(), so
    // call this before the action that opens the dialog. If no such dialog is visible by then, the
    // step is dropped without a failure.
    QTimer::singleShot(0, [step] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) {
          // Leaves the loop after one dialog, since the step may close or destroy windows still in
          // the list.
          step(*d);
          return;
        }
    });
  }
};

TEST_F(FontWindowsTest, NewFontDialogStartsAtItsDefaultsAndCreatesTheFont) {
  makeFont("Old", 2, 5, 7);
  frmNewFont dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Font"));
  EXPECT_TRUE(dialog.optExtended->isChecked());
  EXPECT_EQ(dialog.spnHeight->box->text(), QStringLiteral("7"));
  EXPECT_EQ(dialog.spnWidth->box->text(), QStringLiteral("5"));
  EXPECT_EQ(dialog.spnSpace->box->text(), QStringLiteral("3"));
  EXPECT_EQ(dialog.UpDown1->box->text(), QStringLiteral("2"));
  // The name box takes no tenth character.
  QTest::keyClicks(dialog.txtName, QStringLiteral("Fresh12345"));
  EXPECT_EQ(dialog.txtName->text(), QStringLiteral("Fresh1234"));
  // Starting from 7, the limit of 32 is reached after 25 clicks; the last five must change
  // nothing.
  for (int i = 0; i < 30; ++i) dialog.spnHeight->up->click();
  EXPECT_EQ(dialog.spnHeight->value(), 32);
  // Two clicks take 5 to 3, and the third meets the lower limit.
  dialog.spnWidth->down->click();
  dialog.spnWidth->down->click();
  dialog.spnWidth->down->click();
  EXPECT_EQ(dialog.spnWidth->value(), 3);
  // A real click is needed: the dialog takes the character set from the clicked signal, which
  // setChecked would not send.
  dialog.optUnicode->click();
  dialog.cmdDone->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(bool(core::state().DialogCancelled));
  EXPECT_EQ(fontState().CurrentFont.ULE, 4);
  EXPECT_EQ(fontState().CurrentFont.FHeight, 32);
  EXPECT_EQ(fontState().CurrentFont.FWidth, 3);
  EXPECT_TRUE(openDb().tableExists("Fresh1234"));
}

TEST_F(FontWindowsTest, NewFontRefusedNameKeepsTheDialogAndTheCloseBoxCancels) {
  makeFont("Old", 2, 5, 7);
  frmNewFont dialog;
  dialog.show();
  // Differs from the existing font in case alone, so the refusal shows that names are compared
  // without regard to case.
  dialog.txtName->setText(QStringLiteral("old"));
  dialog.cmdDone->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.txtName->text().isEmpty());
  EXPECT_TRUE(bool(core::state().DialogCancelled));
  // The refusal has already set the flag; unless it is cleared, the check after close() would pass
  // whatever close() did.
  core::state().DialogCancelled = basic::False;
  dialog.close();
  EXPECT_TRUE(bool(core::state().DialogCancelled));
  EXPECT_EQ(headerCount(), 1);
}

TEST_F(FontWindowsTest, HeaderEditorRaisesKindsZeroAndOneAndCancelWritesNothing) {
  makeFont("Old", 2, 5, 7);
  {
    // Kind 0 is written straight into the header record. The inner block ends the database objects
    // before the header is read again.
    jet::Database db = jet::Database::open(dbPath_, false);
    jet::Recordset h = db.openTable("HeaderTab");
    h.edit();
    h.setField("ULE", 0);
    h.update();
  }
  ASSERT_TRUE(fontdb::readFontHeader("Old"));
  {
    frmFParamEd dialog;
    EXPECT_TRUE(dialog.optCase[2]->isChecked());
    EXPECT_EQ(dialog.spnHeight->box->text(), QStringLiteral("7"));
    dialog.spnHeight->up->click();
    dialog.cmdCancel->click();
  }
  // The raised kind lives in memory alone after Cancel: the file still holds 0 while CurrentFont
  // has 2.
  EXPECT_EQ(openDb().openTable("HeaderTab").field("ULE").asInteger(), 0);
  EXPECT_EQ(fontState().CurrentFont.ULE, 2);  // kept in memory
  frmFParamEd dialog;
  // One click from 7 gives the 8 expected below; had the cancelled dialog kept its click, the
  // result would be 9.
  dialog.spnHeight->up->click();
  dialog.cmdDone->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  jet::Recordset h = openDb().openTable("HeaderTab");
  EXPECT_EQ(h.field("ULE").asInteger(), 2);
  EXPECT_EQ(h.field("FHeight").asInteger(), 8);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(FontWindowsTest, EditorWindowCaptionsButtonsAndPadClicks) {
  makeFont("Latin", 2, 5, 7, {{65, {0x1F}}});
  frmFontEd w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Font Editor"));
  EXPECT_EQ(w.lstFonts->count(), 1);
  EXPECT_EQ(w.lblCurrSel->text(), QStringLiteral("Latin"));
  // A button's code is its index plus 32, so 6 is the ampersand (38) and 33 is A (65). The
  // ampersand is doubled because a single one in a Qt button text marks a shortcut.
  EXPECT_EQ(w.cmdCharSel[6]->text(), QStringLiteral("&&"));
  EXPECT_EQ(w.cmdCharSel[33]->text(), QStringLiteral("A"));
  EXPECT_EQ(w.mnuCorFont->text(), QStringLiteral("&Corvane Font"));
  EXPECT_FALSE(w.mnuTranslate->isEnabled());
  EXPECT_FALSE(w.mnuRemap->isEnabled());
  EXPECT_FALSE(w.mnuEditMap->isEnabled());
  EXPECT_EQ(w.tbCharCode->text(), QStringLiteral("0033"));
  // The pad: whole pixels a dot, p x FWidth + 2 by p x FHeight + 2.
  const int p = w.pctChar->pitch;
  EXPECT_EQ(w.pctChar->width(), p * 5 + 2);
  EXPECT_EQ(w.pctChar->height(), p * 7 + 2);

  w.cmdCharSel[33]->click();  // "A"
  EXPECT_EQ(w.editor.currentCode(), 65);
  // The bar holds the code less 32768, so codes 0 to 65535 fit a signed 16-bit range; 65 becomes
  // -32703.
  EXPECT_EQ(w.scrCharCode->value(), 65 - 32768);
  EXPECT_EQ(w.lblCharacter->text(), QStringLiteral("A"));
  // The right button clears a dot. Row 3 is bit 2, worth 4, so 0x1F becomes 0x1B.
  QTest::mouseClick(w.pctChar, Qt::RightButton, {}, w.pctChar->centreOf(1, 3));
  EXPECT_EQ(fontState().FontColumns(65, 0), 0x1Bu);
  // The left button lights a dot: row 7 is bit 6, 0x40, and column 2 is index 1 of the working
  // copy.
  QTest::mouseClick(w.pctChar, Qt::LeftButton, {}, w.pctChar->centreOf(2, 7));
  EXPECT_EQ(fontState().FontColumns(65, 1), 0x40u);
  EXPECT_EQ(w.pctChar->grab().toImage().pixelColor(w.pctChar->centreOf(2, 7)), QColor(255, 255, 0));
  EXPECT_EQ(w.pctChar->grab().toImage().pixelColor(w.pctChar->centreOf(1, 3)), QColor(0, 0, 0));

  // Button 0 is Parameters; Cancel there, then Yes stores the dots.
  whenShown<frmFParamEd>([](frmFParamEd& d) { d.cmdCancel->click(); });
  // Both the dialog step and the answer must be in place before the click, which does not return
  // until the dialog has closed.
  replies_ = {Result::Yes};
  w.cmdCharSel[0]->click();
  EXPECT_EQ(w.editor.currentCode(), 65);
  EXPECT_EQ(stored("Latin", 65, 2), (std::vector<int64_t>{0x1B, 0x40}));
}

TEST_F(FontWindowsTest, TypedKeysAndTheCodeBox) {
  makeFont("Latin", 2, 5, 7);
  frmFontEd w;
  w.show();
  w.activateWindow();
  // hasFocus() is true just in an active window, so the focus checks below depend on this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.lstFonts->setFocus();
  QTest::keyClicks(w.lstFonts, QStringLiteral("B"));  // outside the code box
  EXPECT_EQ(w.editor.currentCode(), 66);
  QTest::keyClick(w.lstFonts, Qt::Key_Home);  // Home: into the code box
  EXPECT_TRUE(w.tbCharCode->hasFocus());
  EXPECT_TRUE(w.editor.CodeBoxFocused);
  // The box showed 0066 for B with the cursor on the last digit, so typing replaces that digit
  // instead of adding a fifth.
  QTest::keyClicks(w.tbCharCode, QStringLiteral("1"));  // overwrites the last digit
  EXPECT_EQ(w.tbCharCode->text(), QStringLiteral("0061"));
  QTest::keyClicks(w.tbCharCode, QStringLiteral("B"));  // in the box a letter is no code
  EXPECT_EQ(w.editor.currentCode(), 66);
  // Return confirms the box, read as decimal in this font; until then the current code stayed 66.
  QTest::keyClick(w.tbCharCode, Qt::Key_Return);
  EXPECT_EQ(w.editor.currentCode(), 61);
  QTest::keyClicks(w.tbCharCode, QStringLiteral("x"));
  EXPECT_EQ(w.tbCharCode->text(), QStringLiteral("0061"));
  w.lstFonts->setFocus();  // leaving the box confirms it
  EXPECT_FALSE(w.editor.CodeBoxFocused);
}

TEST_F(FontWindowsTest, CloseBoxWithUnsavedDotsAsksAndCancelKeepsTheWindow) {
  makeFont("Latin", 2, 5, 7);
  frmFontEd w;
  w.show();
  // The editor opens at code 33, so this dot, row 1 of column 1, is the single 1 stored under 33
  // at the end.
  w.editor.MFontCharPoint(1, 1, 1);
  replies_ = {Result::Cancel};
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  replies_ = {Result::Cancel};
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  replies_ = {Result::Yes};
  w.mnuClose->trigger();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(stored("Latin", 33, 1), (std::vector<int64_t>{1}));
  // The close box, Escape and the Close command each ask once, in the same words.
  EXPECT_EQ(questions(), std::vector<QString>(3, QStringLiteral("The font has been changed. Do you want to save the changes?")));
}

TEST_F(FontWindowsTest, TheDesignersEditorClosesTheOneBesideTheMainWindowFirst) {
  makeFont("Alpha", 2, 5, 7);
  makeFont("Beta", 2, 5, 7);
  QPointer<frmFontEd> beside = frmFontEd::showModeless(nullptr);
  ASSERT_TRUE(beside);
  EXPECT_EQ(frmFontEd::showModeless(nullptr), beside.data());  // one window
  beside->editor.MFontCharPoint(1, 1, 1);
  fontState().FontToEdit = QStringLiteral("beta");
  replies_ = {Result::Cancel};
  int shown = 0;
  whenShown<frmFontEd>([&](frmFontEd& d) {
    if (&d != beside.data()) ++shown;
  });
  frmFontEd::showModal(nullptr);  // Cancel: nothing opens, the dots stay
  // If nothing opened, no modal loop may have run the pending timer; it has to fire here, while
  // shown still exists.
  QApplication::processEvents();
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(beside->isVisible());
  EXPECT_TRUE(beside->editor.dot(1, 1));

  replies_ = {Result::Yes};
  QString opened;
  // Two windows of this class may be open, so this step looks for the modal one instead of using
  // whenShown, which takes the first visible.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<frmFontEd*>(w); d && d->isVisible() && d->isModal()) {
        opened = fontState().CurrentFont.Name;
        d->cmdDone->click();
      }
  });
  frmFontEd::showModal(nullptr);
  EXPECT_EQ(opened, QStringLiteral("Beta"));
  EXPECT_EQ(stored("Alpha", 33, 1), (std::vector<int64_t>{1}));
  // A window deleted later goes when its DeferredDelete event is delivered; sending it here lets
  // the pointer be checked at once.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(beside);
  // The font state is shared, so a name left here could decide where a later editor opens.
  fontState().FontToEdit.clear();
}

TEST_F(FontWindowsTest, AnEmptyFontDatabaseLoadsNothingAndAMissingOneIsReported) {
  {
    frmFontEd w;
    EXPECT_EQ(w.lstFonts->count(), 0);
    EXPECT_EQ(w.lblCurrSel->text(), QStringLiteral("Nothing"));
    EXPECT_FALSE(w.editor.FontReady);
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.mnuSaveAs->isEnabled());
    // Drawing without a loaded font must do nothing, so no change is recorded and done() succeeds.
    w.editor.MFontCharPoint(1, 1, 1);
    EXPECT_FALSE(w.editor.fontChanged());
    EXPECT_TRUE(w.editor.done());
  }
  core::state().FontFile = QString::fromStdString((dataPath() / "missing.fdb").string());
  // The load runs in the constructor: the report is there although the window is never shown.
  frmFontEd w;
  EXPECT_EQ(reports("FONTEDIT/FormLoad : ").size(), 1u);
  EXPECT_EQ(w.lstFonts->count(), 0);
}

TEST_F(FontWindowsTest, ThePadRepaintsSafelyWhileTheNewFontDialogChangesTheFont) {
  makeFont("Narrow", 2, 3, 7);
  frmFontEd w;
  w.show();
  w.editor.setScrollValue(200 - 32768);
  // Stands in for the modal dialog. After newFontOk the shared state describes 12 columns of kind
  // 4, while the window is still laid out for 3 columns at code 200; the grab paints in just that
  // state.
  w.editor.view.showNewFont = [&] {
    fontdb::NewFontValues v;
    v.name = QStringLiteral("Wide");
    v.Width = 12;
    v.ULE = 4;
    ASSERT_EQ(fontdb::newFontOk(v), fontdb::NewFontResult::Created);
    // Its message lets the pad repaint before the editor sets the font up.
    w.pctChar->grab();
  };
  w.mnuNewFont->trigger();
  EXPECT_EQ(w.editor.padColumns(), 12);
  EXPECT_EQ(w.pctChar->width(), w.pctChar->pitch * 12 + 2);
  EXPECT_EQ(w.lstFonts->count(), 2);
  EXPECT_EQ(w.lblCurrSel->text(), QStringLiteral("Wide"));
}

TEST_F(FontWindowsTest, AFailureOfACommandIsReportedWithItsPlace) {
  makeFont("Latin", 2, 5, 7);
  frmFontEd w;
  // A working copy narrower than its font: the tool's reading fails.
  fontState().FontColumns.redim({basic::Bounds{32, 255}, basic::Bounds{0, 1}});
  // The font has 5 columns but the copy holds indexes 0 and 1, so the mirror reads past its
  // bounds.
  w.mnuMirror->trigger();
  EXPECT_EQ(reports("FONTEDIT/mnuMirror : ").size(), 1u);
  // Column 4 is index 3, again outside the copy. PadDrawing must be off after the failure, or the
  // pad would still count as being drawn on.
  QTest::mouseClick(w.pctChar, Qt::LeftButton, {}, w.pctChar->centreOf(4, 1));
  EXPECT_EQ(reports("FONTEDIT/MouseDown : ").size(), 1u);
  EXPECT_FALSE(w.editor.PadDrawing);
}

TEST_F(FontWindowsTest, TheEditorBesideTheMainWindowOpensAnewAfterDone) {
  makeFont("Latin", 2, 5, 7);
  QPointer<frmFontEd> first = frmFontEd::showModeless(nullptr);
  ASSERT_TRUE(first);
  first->cmdDone->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first);  // unloaded
  QPointer<frmFontEd> second = frmFontEd::showModeless(nullptr);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isVisible());
  // The second window starts at the first character again, with nothing carried over from the
  // closed one.
  EXPECT_EQ(second->editor.currentCode(), 33);
  second->cmdDone->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FontWindowsTest, TheUnicodeBoxTakesACharacterTheAnsiCodePageLacksIntoTheCodeBox) {
  makeFont("Uni", 4, 8, 16);
  frmFontEd w;
  w.show();
  // The event is built by hand because keyClicks is meant for Latin-1 characters.
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u4E01"));
  QApplication::sendEvent(w.txtUni, &typed);
  // This Unicode font shows its codes in hexadecimal, unlike the decimal 0033 of a single-byte
  // font.
  EXPECT_EQ(w.tbCharCode->text(), QStringLiteral("4E01"));
  EXPECT_EQ(w.editor.currentCode(), 33);  // until the code box is confirmed
  w.editor.confirmCodeBox();
  EXPECT_EQ(w.editor.currentCode(), 0x4E01);
  QTest::keyClicks(w.txtUni, QStringLiteral("A"));  // an ANSI key is the window's
  EXPECT_EQ(w.editor.currentCode(), 65);
}

}  // namespace
