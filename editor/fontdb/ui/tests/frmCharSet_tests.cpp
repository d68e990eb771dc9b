// The character-set dialog driven offscreen through its widgets.
#include "frmCharSet.h"

#include "charset.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using fontdb::SelectedCharset;

// Runs the dialog through its real modal loop, with the character-set number reset around each
// test because it is shared by the whole process.
class CharSetTest : public ::testing::Test {
 protected:
  void SetUp() override { SelectedCharset() = 0; }
  void TearDown() override { SelectedCharset() = 0; }

  // Opens the dialog modally; `act` runs on it once it shows. What the list
  // showed at opening is returned.
  static QString run(const std::function<void(frmCharSet&)>& act) {
    frmCharSet dialog;
    QString shown;
    // The zero timer fires only once exec() runs its event loop, by which time the dialog has been
    // shown and its list filled. `act` has to close the dialog, or exec() does not return.
    QTimer::singleShot(0, &dialog, [&] {
      shown = dialog.cmbCharSet->currentText();
      act(dialog);
    });
    dialog.exec();
    return shown;
  }
  static void choose(frmCharSet& d, const char* name) {
    d.cmbCharSet->setCurrentIndex(d.cmbCharSet->findText(QString::fromLatin1(name)));
  }
};

TEST_F(CharSetTest, ListsTheFourSetsWithTheirCaptions) {
  frmCharSet d;
  // Showing is needed before counting, since the list is filled in the show event and not in the
  // constructor.
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Character Set"));
  EXPECT_EQ(d.cmdOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(d.cmdCancel->text(), QStringLiteral("Cancel"));
  EXPECT_FALSE(d.cmbCharSet->isEditable());
  ASSERT_EQ(d.cmbCharSet->count(), 4);
  QStringList items;
  for (int i = 0; i < 4; ++i) items << d.cmbCharSet->itemText(i);
  EXPECT_EQ(items, (QStringList{"ANSI", "Arabic", "Chinese", "Japanese"}));
  // Shown again, the list is not filled twice.
  d.hide();
  d.show();
  EXPECT_EQ(d.cmbCharSet->count(), 4);
}

TEST_F(CharSetTest, OkTakesTheChoiceCancelAndClosingKeepIt) {
  EXPECT_EQ(run([](frmCharSet& d) { d.cmdCancel->click(); }), QStringLiteral("ANSI"));

  run([](frmCharSet& d) {
    choose(d, "Arabic");
    d.cmdOK->click();
  });
  EXPECT_EQ(SelectedCharset(), 178);
  // Opening with "Arabic" shows that the number stored by the previous OK selects the entry; the
  // cancelled "Japanese" must then leave 178 in place.
  EXPECT_EQ(run([](frmCharSet& d) {
              choose(d, "Japanese");
              d.cmdCancel->click();
            }),
            QStringLiteral("Arabic"));
  EXPECT_EQ(SelectedCharset(), 178);
  run([](frmCharSet& d) {
    choose(d, "Chinese");
    // Escape makes a QDialog reject, the same path as Cancel.
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(SelectedCharset(), 178);
  run([](frmCharSet& d) {
    choose(d, "Japanese");
    d.cmdOK->click();
  });
  EXPECT_EQ(SelectedCharset(), 128);
}

TEST_F(CharSetTest, ANumberNotListedShowsNoEntryAndOkWithoutOneKeepsIt) {
  // 161 is not in kCharSets, so the index is -1 and the shown text is empty. OK then passes -1 on,
  // and acceptCharSet ignores it.
  SelectedCharset() = 161;
  EXPECT_EQ(run([](frmCharSet& d) {
              EXPECT_EQ(d.cmbCharSet->currentIndex(), -1);
              d.cmdOK->click();
            }),
            QString());
  EXPECT_EQ(SelectedCharset(), 161);
}

}  // namespace
