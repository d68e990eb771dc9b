#include "designermodel.h"

#include "designer_fixture.h"
#include "regenoptions.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "signtext.h"
#include "state.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using designer::DesignerModel;
using designer::DesignerStartPage;
using designer::MaxSpaceSaving;
using Button = designer::DesignerModel::Button;

namespace {

const QString kCode = QStringLiteral("ABCDEFGH12");

// Signs 0 and 1 of 60 x 12 dots, sign 2 of 60 x 5, sign 3 not fitted; four
// pages. The font "Tall" (7 rows) knows "A" and "B", "Huge" (20 rows) is too
// high for every sign; no font knows "?".
class DesignerModelTest : public DesignerFixture {
 protected:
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
  void TearDown() override {
    DesignerStartPage() = 0;
    MaxSpaceSaving() = 0;
    content::regenOptions() = content::RegenOptions{};
    SIGNTEXT::dropFontCache();
    DesignerFixture::TearDown();
  }

  static void configure(int16_t j, int16_t width, int16_t height, int16_t dots = 0) {
    DesignerFixture::configure(j, width, height, {"Tall"}, dots);
  }

  static core::PageRecord& page(int16_t j, int16_t p) { return core::routeModel().PageRecords(j, p); }
  static uint32_t column(int16_t j, int16_t p, int32_t c) { return core::routeModel().PageBitmaps(c, j, p, 0); }
  static int dots(int16_t j, int16_t p) {
    int n = 0;
    for (int32_t c = 1; c <= core::kPageColumns; ++c) n += __builtin_popcount(column(j, p, c));
    return n;
  }
  std::filesystem::path routeFile() const { return dataPath() / "ABCDEFGH.12r"; }

  // The designer open on sign `sign`, its page 1 given one line of text.
  void openWithText(DesignerModel& m, int16_t sign, const QString& text) {
    core::state().CurrentSign = sign;
    m.Form_Load();
    m.setLayout(4);
    m.setFieldText(3, text);
  }
  // Answers every box with `answer` and keeps it.
  void answerWith(ui::Result answer) {
    ui::setMessageBoxAnswerer([this, answer](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return answer;
    });
  }
};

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
  EXPECT_EQ(basic::trimBlanks(m.fontChoices()[1]), QStringLiteral("Tall"));

  m.selectSign(2);
  EXPECT_EQ(core::state().CurrentSign, 2);
  EXPECT_EQ(m.fontChoices().size(), 1) << "the sign is lower than Tall";
}

TEST_F(DesignerModelTest, FieldBoxesFollowTheLayoutAndWriteThePageRecord) {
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
  EXPECT_FALSE(m.changed());

  m.setFieldText(4, QStringLiteral("BA"));
  m.setFontIndex(1, 0);
  m.setFontIndex(2, 1);
  m.setPageLocked(true);
  EXPECT_EQ(page(0, 2).Fields(4).Text, QStringLiteral("BA"));
  EXPECT_EQ(page(0, 2).Fields(1).FontName, QString());
  EXPECT_EQ(page(0, 2).Fields(2).FontName, project::fontName9(QStringLiteral("Tall")));
  EXPECT_EQ(page(0, 2).PageLock, basic::kTrue);
  EXPECT_TRUE(m.changed());
  EXPECT_FALSE(m.controllerFormatEnabled()) << "a flip-dot sign has no controller format";
  m.setControllerFormat(true);
  EXPECT_EQ(page(0, 2).MvPage, 0);
}

TEST_F(DesignerModelTest, OnlyAControllerSignOffersTheControllerFormat) {
  configure(1, 60, 12, 8);  // external LED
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
  writeFile(routeFile(), "[sign0T]\r\ntm1=-1\r\nts1=4\r\n@1,3=Tall,BA\r\n");
  ASSERT_EQ(content::loadRouteFile(0, kCode), basic::kTrue);
  DesignerModel m;
  openWithText(m, 0, QStringLiteral("AB"));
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

  core::ResetRouteData();
  ASSERT_EQ(content::loadRouteFile(0, kCode), basic::kTrue);
  EXPECT_EQ(page(0, 1).Fields(3).Text, QStringLiteral("AB"));
  EXPECT_EQ(dots(0, 1), drawn);
}

TEST_F(DesignerModelTest, ADropThatCannotBeLaidOutIsTold) {
  DesignerModel m;
  openWithText(m, 0, QStringLiteral("??"));
  m.cmdDrop_Click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, LANGUAGE::langStrOLE("dsgnotlaidout"));
  EXPECT_NE(boxes_[0].text, QStringLiteral("dsgnotlaidout")) << "the key has an English text";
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
  EXPECT_EQ(page(0, 1).Fields(3).Text, QStringLiteral("AB"));

  answerWith(ui::Result::Yes);
  EXPECT_FALSE(m.Form_QueryUnload()) << "Yes with a failed save must not close and lose the page";
  EXPECT_TRUE(m.changed());
}

TEST_F(DesignerModelTest, TheMouseDrawsOnlyOnPagesTheRendererLeavesAlone) {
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
  m.pctSign_MouseDown(Button::Left, 236, 47);  // column 60, row 12
  m.pctSign_MouseDown(Button::Left, 240, 0);   // beyond the sign
  m.pctSign_MouseDown(Button::Left, 0, 0);
  m.pctSign_MouseDown(Button::Right, 3, 3);   // column 1, row 1 again
  EXPECT_EQ(column(0, 2, 3), 2u);
  EXPECT_EQ(column(0, 2, 60), 1u << 11);
  EXPECT_EQ(column(0, 2, 1), 0u);
  EXPECT_EQ(dots(0, 2), 2);
  EXPECT_NE(m.picture(), blank);
  EXPECT_TRUE(m.changed());

  // Save renders every page: the hand-drawn page keeps its dots.
  ASSERT_TRUE(m.cmdSave_Click());
  core::ResetRouteData();
  ASSERT_EQ(content::loadRouteFile(0, kCode), basic::kTrue);
  EXPECT_EQ(column(0, 2, 3), 2u);
  EXPECT_EQ(column(0, 2, 60), 1u << 11);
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
    std::filesystem::remove(routeFile());
    core::ResetRouteData();
    boxes_.clear();
    DesignerModel m;
    openWithText(m, 0, QStringLiteral("AB"));
    answerWith(c.answer);
    EXPECT_EQ(m.Form_QueryUnload(), c.closes);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, LANGUAGE::langStrOLE("signcha"));
    EXPECT_EQ(boxes_[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(exists(routeFile()), c.saved);
    EXPECT_EQ(m.changed(), !c.saved);
  }
}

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

}  // namespace
