// frmSignEdit driven through its widgets, offscreen.
#include "signedit_fixture.h"

#include "frmSignEdit.h"
#include "language.h"
#include "signload.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>

namespace {

using LANGUAGE::langStrOLE;
using project::SignConfigs;

// The tests share state through SignConfigs(): a change in a widget reaches the sign there at
// once, before OK is pressed, so a test can read the sign while the window is still open.
class SignEditWindowTest : public SignEditTest {
 protected:
  void SetUp() override {
    SignEditTest::SetUp();
    makeFonts({font("A7", 7), font("DejaVu16", 16)});
    makeProject();
    ASSERT_TRUE(project::loadSigns());
    // Emptied last, so the boxes_.empty() check in a test sees just what was added after the
    // setup.
    boxes_.clear();
  }

  // A user's choice in a drop-down list.
  static void choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
  static void clickItem(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // An item view gets its mouse events through the viewport, and visualItemRect is in viewport
    // coordinates, so both must be used together.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
  }
  static QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  // Delivers the event directly, so the box handles it before the call returns and no real
  // keyboard focus is needed offscreen.
  static void leave(QWidget* box) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
  }
};

TEST_F(SignEditWindowTest, ShowsSignZeroWithEveryCaptionFromTheLanguageTexts) {
  frmSignEdit w;
  ASSERT_FALSE(w.model().unloaded());
  w.show();
  EXPECT_EQ(w.windowTitle(), langStrOLE("signpa"));
  EXPECT_EQ(w.lblSwitch->text(), QStringLiteral(" 0"));
  EXPECT_EQ(w.SSTab1->currentIndex(), 0);
  EXPECT_EQ(w.SSTab1->tabText(1), langStrOLE("selectRNfonts"));
  EXPECT_EQ(w.lblFieldX1->text(), langStrOLE("width:route"));
  EXPECT_EQ(w.fraFieldsnJust->title(), langStrOLE("fieldsand"));
  EXPECT_EQ(w.cmdDone->text(), langStrOLE("ok"));
  EXPECT_EQ(w.cmdCancel->text(), langStrOLE("cancel"));
  EXPECT_EQ(w.cmdMakeRNdefault->text(), langStrOLE("makeDefault"));
  EXPECT_EQ(w.cmbSign->count(), 8);
  EXPECT_EQ(w.cmbSign->currentText(), langStrOLE("notfitted"));
  // A child of a hidden window is never visible, so this check and the next one have meaning only
  // after show().
  EXPECT_FALSE(w.pctFieldLocs->isVisible());
  EXPECT_FALSE(w.txtY2->isVisible());
  for (QWidget* c : std::initializer_list<QWidget*>{w.cmbSign, w.cmbSignSize, w.lstSelFonts, w.lstAllRNfonts,
                                                    w.txtX1, w.txtY1, w.pctFieldLocs, w.ssAddFont, w.spnSwitch,
                                                    w.spnMiss[3], w.lblMiss[0], w.spnJust})
    EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
  EXPECT_EQ(w.txtX1->accessibleName(), w.lblFieldX1->text());
}

TEST_F(SignEditWindowTest, TechnologySizeFontAndOkStoreTheSign) {
  frmSignEdit w;
  w.show();
  choose(w.cmbSign, langStrOLE("externalLED"));
  // A new technology leaves the size list without a choice, so the size has to be chosen after it.
  EXPECT_EQ(w.cmbSignSize->currentIndex(), -1);
  choose(w.cmbSignSize, QStringLiteral(" 112 x 16"));
  // For 112 x 16 the boxes start at 28, a quarter of the width, and 8, half of the height.
  EXPECT_EQ(w.txtX1->text(), QStringLiteral(" 28"));
  EXPECT_EQ(w.txtY1->text(), QStringLiteral(" 8"));
  EXPECT_TRUE(w.pctFieldLocs->isVisible());
  // The picture takes 48 units per sign dot and 15 units per pixel: 112 * 48 = 5376 and (5376 + 7)
  // / 15 = 358, while 16 * 48 = 768 gives 51.
  EXPECT_EQ(w.pctFieldLocs->geometry(), QRect(85, 440, 358, 51));
  EXPECT_EQ(texts(w.lstAllFonts), (QStringList{QStringLiteral("A7"), QStringLiteral("DejaVu16")}));
  clickItem(w.lstAllFonts, QStringLiteral("DejaVu16"));
  QTest::mouseClick(w.ssAddFont, Qt::LeftButton);
  EXPECT_EQ(texts(w.lstSelFonts), QStringList{QStringLiteral("DejaVu16")});
  // The click was on row 1; after the add the current row is 0.
  EXPECT_EQ(w.lstAllFonts->currentRow(), 0);
  // Masking of the top row, with the picture.
  QTest::mouseClick(w.spnMiss[0]->up, Qt::LeftButton);
  EXPECT_EQ(w.lblMiss[0]->text(), QStringLiteral("1"));
  // Back to 0, so the sign is saved without masking for the file comparison below.
  QTest::mouseClick(w.spnMiss[0]->down, Qt::LeftButton);
  EXPECT_EQ(w.lblMiss[0]->text(), QStringLiteral("0"));

  QTest::mouseClick(w.cmdDone, Qt::LeftButton);
  EXPECT_TRUE(w.model().unloaded());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(readFile(corPath()), readFile(std::filesystem::path(SIGNEDIT_DATA) / "front112x16.cor"));
  // The blank after DejaVu16 is part of the stored field; the line break ends the query output.
  EXPECT_EQ(sqlite3(dbPath(), "select Width, Height, Field1 from SignTable where Switch = 0"), "112|16|DejaVu16 \n");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SignEditWindowTest, TheFieldBoxesTakeTheirNumberWhenLeft) {
  frmSignEdit w;
  w.show();
  choose(w.cmbSign, langStrOLE("externalLED"));
  // The width is padded to four characters, so 96 needs two leading blanks where 112 needs one.
  choose(w.cmbSignSize, QStringLiteral("  96 x 16"));
  // With the old text selected, typing replaces it instead of adding to it.
  w.txtX1->selectAll();
  QTest::keyClicks(w.txtX1, QStringLiteral("30"));
  leave(w.txtX1);
  EXPECT_EQ(SignConfigs()(0).X1, 30);
  EXPECT_EQ(w.txtX1->text(), QStringLiteral(" 30"));
  w.txtY1->selectAll();
  QTest::keyClicks(w.txtY1, QStringLiteral("ab"));
  leave(w.txtY1);
  // Text that is no number leaves Y1 at 16, not at 0.
  EXPECT_EQ(SignConfigs()(0).Y1, 16);
  QTest::mouseClick(w.spnJust->up, Qt::LeftButton);
  // The step to the right-hand setting turns X1 from 30 into 65, which is 96 - 1 - 30.
  EXPECT_EQ(SignConfigs()(0).X1, 65);
  EXPECT_EQ(w.lblJust->text(), QLatin1Char(' ') + langStrOLE("Right"));
}

TEST_F(SignEditWindowTest, ArrowsDeleteAndTypingDoNothingInTheTwoLists) {
  frmSignEdit w;
  w.show();
  choose(w.cmbSign, langStrOLE("externalLED"));
  choose(w.cmbSignSize, QStringLiteral(" 112 x 16"));
  for (QComboBox* box : {w.cmbSign, w.cmbSignSize}) {
    const int before = box->currentIndex();
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Delete);
    // A plain QComboBox searches its entries for typed text, so these keys could otherwise change
    // the choice.
    QTest::keyClicks(box, QStringLiteral("f 1"));
    EXPECT_EQ(box->currentIndex(), before) << box->objectName().toStdString();
  }
  EXPECT_EQ(w.model().cmbSign.listIndex, 1);
  // The other keys keep their use.
  QTest::keyClick(w.cmbSignSize, Qt::Key_Down);
  EXPECT_EQ(w.cmbSignSize->currentIndex(), 2);
  // Down is a real choice: the new size reaches the sign at once, and Width goes from 112 to 8.
  EXPECT_EQ(SignConfigs()(0).Width, 8);
}

TEST_F(SignEditWindowTest, CancelAndEscapePutBackTheStoredSigns) {
  SignConfigs()(0) = sign(112, 16, 32, {QStringLiteral("DejaVu16")});
  SignConfigs()(0).StdFonts(1).FHeight = 16;
  // Both stores are written first, so that cancelling has a 112 x 16 sign to go back to.
  project::SaveSigns();
  project::SaveSignsCor();
  // The second pass opens a new window on what the first one put back, so its font check also
  // tests that restore.
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    frmSignEdit w;
    w.show();
    ASSERT_EQ(texts(w.lstSelFonts), QStringList{QStringLiteral("DejaVu16")});
    choose(w.cmbSignSize, QStringLiteral("  96 x 16"));
    // Shows that the sign really changed; without this, finding 112 after cancelling would prove
    // nothing.
    ASSERT_EQ(SignConfigs()(0).Width, 96);
    if (escape) {
      QTest::keyClick(&w, Qt::Key_Escape);
    } else {
      QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    }
    EXPECT_TRUE(w.model().unloaded());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(SignConfigs()(0).Width, 112);
    EXPECT_FALSE(bool(core::state().ReloadPending));
  }
}

TEST_F(SignEditWindowTest, TheWindowFitsAroundTheWiderPicture) {
  frmSignEdit w;
  w.show();
  choose(w.cmbSign, langStrOLE("externalLED"));
  choose(w.cmbSignSize, QStringLiteral(" 112 x 16"));
  // Adding 7 before dividing by 15 rounds to the nearest pixel: 7922 / 15 gives 528.
  EXPECT_EQ(w.width(), (8035 - 120 + 7) / 15);
  choose(w.cmbSignSize, QStringLiteral(" 192 x 16"));
  // The picture is now 192 * 48 = 9216 units, or 614 pixels, wider than the 528 of before, so the
  // window grows to 620. From x = 3 the picture ends at 617, inside it.
  EXPECT_EQ(w.width(), (9416 - 120 + 7) / 15);
  EXPECT_EQ(w.height(), (7868 - 390 + 7) / 15);
  EXPECT_EQ(w.pctFieldLocs->x(), (50 + 7) / 15);
  EXPECT_EQ(w.pctFieldLocs->width(), (9216 + 7) / 15);
}

}  // namespace
