// frmGfxDesign driven through its widgets, offscreen.
#include "frmGfxDesign.h"

#include "designer_fixture.h"
#include "language.h"
#include "regenoptions.h"
#include "routefile.h"
#include "routemodel.h"
#include "signtext.h"
#include "state.h"
#include "windowhooks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

using designer::DesignerStartPage;
using designer::MaxSpaceSaving;
using LANGUAGE::langStrOLE;

namespace {

const QString kCode = QStringLiteral("ABCDEFGH12");
const QRgb kYellow = qRgb(255, 255, 0);  // a lit flip dot

// Sign 0 a 60 x 12 flip-dot sign, sign 1 of 60 x 12 too; three pages. The
// font "Tall" (7 rows) knows "A" and "B".
class GfxDesignWindowTest : public DesignerFixture {
 protected:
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
    configure(2, 1, 1, {});
    configure(3, 1, 1, {});
    core::ResetRouteData();
    DesignerStartPage() = 0;
    MaxSpaceSaving() = 0;
    content::regenOptions() = content::RegenOptions{};
    SIGNTEXT::dropFontCache();
    ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return answer_;
    });
  }
  void TearDown() override {
    ui::setMessageBoxAnswerer({});
    DesignerStartPage() = 0;
    MaxSpaceSaving() = 0;
    content::regenOptions() = content::RegenOptions{};
    SIGNTEXT::dropFontCache();
    DesignerFixture::TearDown();
  }

  std::filesystem::path routeFile() const { return dataPath() / "ABCDEFGH.12r"; }

  static void choose(QComboBox* box, int index) {
    ASSERT_LT(index, box->count());
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  // Layout 4 (the single line) and a text typed into its box.
  static void typeLine(frmGfxDesign& w, const QString& text) {
    choose(w.cboLayout, 4);
    ASSERT_TRUE(w.txtField(3)->isVisibleTo(&w));
    QTest::keyClicks(w.txtField(3), text);
  }
  static int pixelsOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
  static QImage shown(frmGfxDesign& w) { return w.pctSign->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  ui::Result answer_ = ui::Result::Cancel;
};

TEST_F(GfxDesignWindowTest, ShowsThePageWithItsCaptionsAndNamedControls) {
  core::PageRecord& rec = core::routeModel().PageRecords(0, 2);
  rec.FieldMask = 10;
  rec.Fields(2).Text = QStringLiteral("AB");
  rec.Fields(2).FontName = project::fontName9(QStringLiteral("Tall"));
  rec.ExtText = QStringLiteral("\\mss1");
  rec.PageLock = basic::kTrue;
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
  EXPECT_EQ(w.cboFont(4)->currentText(), langStrOLE("dsgautofont"));
  EXPECT_TRUE(w.chkPageLock->isChecked());
  EXPECT_TRUE(w.ExtText->isReadOnly());
  EXPECT_EQ(w.ExtText->text(), QStringLiteral("\\mss1"));
  EXPECT_EQ(w.pctSign->size(), QSize(240, 48));
  EXPECT_EQ(w.mnuMaxSpaceSaving->text(), QStringLiteral("&Max Space Saving"));
  EXPECT_TRUE(w.mnuMaxSpaceSaving->isCheckable());

  for (const auto& [text, key] : {std::pair{w.cmdDrop->text(), "dsgdrop"}, std::pair{w.cmdSave->text(), "dsgsave"},
                                  std::pair{w.chkPageLock->text(), "dsgpagelock"},
                                  std::pair{w.chkMvPage->text(), "dsgmvpage"}, std::pair{w.windowTitle(), "dsgtitle"}}) {
    EXPECT_EQ(text, langStrOLE(key));
    EXPECT_NE(text, QString::fromLatin1(key)) << key << " has an English text";
  }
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
  choose(w.cboSign, 1);
  EXPECT_EQ(core::state().CurrentSign, 1);
  EXPECT_EQ(w.txtField(2)->text(), QString());
}

TEST_F(GfxDesignWindowTest, TypedTextDroppedShowsItsDots) {
  frmGfxDesign w;
  w.open();
  typeLine(w, QStringLiteral("AB"));
  EXPECT_EQ(core::routeModel().PageRecords(0, 1).Fields(3).Text, QStringLiteral("AB"));
  EXPECT_EQ(pixelsOf(shown(w), kYellow), 0);
  w.cmdDrop->click();
  EXPECT_TRUE(boxes_.empty());
  // Columns 1..3 "A", a gap, 5..7 "B" where the renderer puts them: count only.
  int lit = 0;
  for (int32_t c = 1; c <= 60; ++c) lit += __builtin_popcount(core::routeModel().PageBitmaps(c, 0, 1, 0));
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
  QTest::mouseClick(w.pctSign, Qt::LeftButton, {}, QPoint(9, 5));  // column 3, row 2
  EXPECT_EQ(core::routeModel().PageBitmaps(3, 0, 2, 0), 2u);
  EXPECT_EQ(shown(w).pixel(9, 5), kYellow);
  EXPECT_EQ(pixelsOf(shown(w), kYellow), 12);
  QTest::mouseClick(w.pctSign, Qt::RightButton, {}, QPoint(10, 6));
  EXPECT_EQ(core::routeModel().PageBitmaps(3, 0, 2, 0), 0u);
  EXPECT_EQ(pixelsOf(shown(w), kYellow), 0);
  QTest::mouseClick(w.pctSign, Qt::MiddleButton, {}, QPoint(9, 5));
  EXPECT_EQ(core::routeModel().PageBitmaps(3, 0, 2, 0), 0u);

  // Page 1 with text is the renderer's: a press leaves it alone.
  choose(w.cboPage, 0);
  typeLine(w, QStringLiteral("A"));
  w.cmdDrop->click();
  const uint32_t before = core::routeModel().PageBitmaps(30, 0, 1, 0);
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
  EXPECT_NE(readFile(routeFile()).find("AB"), std::string::npos);
  EXPECT_FALSE(w.model().changed());
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(boxes_.empty());
}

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
    core::ResetRouteData();
    boxes_.clear();
    answer_ = c.answer;
    frmGfxDesign w;
    w.open();
    typeLine(w, QStringLiteral("AB"));
    w.close();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, langStrOLE("signcha"));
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
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<frmGfxDesign*>(QApplication::activeModalWidget());
    shown = w != nullptr;
    if (w) w->reject();
  });
  project::windowHooks().showDesigner();
  EXPECT_TRUE(shown);
}

}  // namespace
