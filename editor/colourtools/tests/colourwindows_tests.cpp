// The colour windows offscreen: the designer's hooks open them on its page,
// and their buttons and close boxes give the designer what it takes.
#include "colourwindows.h"

#include "designer_fixture.h"
#include "designerhooks.h"
#include "designermodel.h"
#include "frmDatabaseOptions.h"
#include "routemodel.h"
#include "signtext.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace ct = colourtools;

namespace {

class ColourWindows : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    core::EditorState& s = core::state();
    s.MaxPages = 2;
    s.CurrentId = QStringLiteral("ABCDEFGH12");
    fontdb::createFontDatabase(fontsPath_);
    addFont("Tall", 7, {{'A', {0x7F, 0x09, 0x7F}}});
    configure(0, 60, 12, {"Tall"});
    for (int16_t j = 1; j < 4; ++j) configure(j, 1, 1, {});
    core::ResetRouteData();
    designer::DesignerStartPage() = 0;
    SIGNTEXT::dropFontCache();
    ct::installColourDialogs();
  }
  void TearDown() override {
    designer::designerHooks() = designer::DesignerHooks{};
    SIGNTEXT::dropFontCache();
    DesignerFixture::TearDown();
  }
  // Runs `act` on the modal dialog once it shows; counts the showings.
  void whenShown(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [this, act] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      ++shown_;
      names_.push_back(w->objectName());
      act(w);
    });
  }
  static void press(QWidget* w, const char* button) { w->findChild<QPushButton*>(QLatin1String(button))->click(); }
  int shown_ = 0;
  std::vector<QString> names_;
};

TEST_F(ColourWindows, AFieldDoubleClickOpensTheFieldColourDialogByTechnologyAndField) {
  const struct {
    int32_t technology;
    int32_t field;
    bool opens;
  } cases[] = {
      {project::FullColour, 2, true},  {project::FullColour, 1, true},   {project::FullColourRN, 1, true},
      {project::FullColourRN, 3, false}, {project::colourRN, 1, false},  {project::ExternalLED, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.technology << " field " << c.field);
    project::SignConfigs()(0).Technology = c.technology;
    designer::DesignerModel m;
    m.Form_Load();
    core::PageRecord& p = core::routeModel().PageRecords(0, 1);
    p.Fields(c.field).ForePen = 0;
    shown_ = 0;
    whenShown([](QWidget* w) {
      w->findChild<QRadioButton*>(QStringLiteral("optForeColour2"))->click();
      press(w, "cmdExit");
    });
    m.txtField_DblClick(c.field);
    QApplication::processEvents();
    EXPECT_EQ(shown_, c.opens ? 1 : 0);
    EXPECT_EQ(p.Fields(c.field).ForePen, c.opens ? 2 : 0);
    EXPECT_EQ(m.changed(), c.opens);
  }
}

TEST_F(ColourWindows, CancelAndTheCloseBoxOfTheFieldColourDialogChangeNothing) {
  project::SignConfigs()(0).Technology = project::FullColour;
  for (const bool closeBox : {false, true}) {
    designer::DesignerModel m;
    m.Form_Load();
    whenShown([closeBox](QWidget* w) {
      w->findChild<QRadioButton*>(QStringLiteral("optForeColour3"))->click();
      if (closeBox)
        w->close();
      else
        press(w, "cmdCancel");
    });
    m.txtField_DblClick(2);
    EXPECT_EQ(core::state().DialogCancelled, basic::True);
    EXPECT_EQ(core::routeModel().PageRecords(0, 1).Fields(2).ForePen, 0);
    EXPECT_FALSE(m.changed());
  }
}

TEST_F(ColourWindows, RnColourOnAControllerPageAndAnother) {
  project::SignConfig& c = project::SignConfigs()(0);
  c.Technology = project::colourRN;
  c.ColourPanelWidth = 28;
  for (const bool controller : {true, false}) {
    SCOPED_TRACE(controller);
    designer::DesignerModel m;
    m.Form_Load();
    core::routeModel().PageRecords(0, 1).MvPage = controller ? basic::kTrue : 0;
    whenShown([](QWidget* w) {
      w->findChild<QWidget*>(QStringLiteral("pctColour3"))->grab();
      ct::frmRnColour* d = static_cast<ct::frmRnColour*>(w);
      d->model().pctColour_Click(3);
      press(w, "cmdOK");
    });
    ASSERT_TRUE(m.rnColourEnabled());
    m.cmdRnColour_Click();
    EXPECT_EQ(names_.back(), QStringLiteral("frmRnColour"));
    EXPECT_EQ(core::routeModel().PageRecords(0, 1).RnForeColour, 255);
    EXPECT_TRUE(m.changed());
    EXPECT_TRUE(core::routeModel().RouteColourTexts(0, 1).startsWith(QStringLiteral("FG3,")));
  }
  // Cancel without a change: nothing asked, nothing changed.
  designer::DesignerModel m;
  m.Form_Load();
  whenShown([](QWidget* w) { press(w, "cmdCancel"); });
  m.cmdRnColour_Click();
  EXPECT_FALSE(m.changed());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ColourWindows, TheFullColourPaletteOfTheDesignerTakesTheFourColours) {
  project::SignConfigs()(0).Technology = project::FullColour;
  designer::DesignerModel m;
  m.Form_Load();
  whenShown([](QWidget* w) {
    auto* d = static_cast<ct::frmRnColour*>(w);
    EXPECT_FALSE(d->Picture1->isVisibleTo(d));
    EXPECT_TRUE(d->Frame1->isVisibleTo(d));
    d->optRole[ct::RnColourModel::BackRole]->click();
    d->pctColour[12]->grab();
    d->model().pctColour_Click(12);  // blue
    press(w, "cmdOK");
  });
  m.cmdRnColour_Click();
  EXPECT_EQ(m.pctLayerColour(3), 0xFF0000);
  EXPECT_EQ(m.pctBackLayerColour(), 0xFF0000);
  EXPECT_EQ(core::routeModel().PageRecords(0, 1).RnPens(3), 0xFF0000);
}

TEST_F(ColourWindows, TheConfigurationShowsColourCorrectionOnlyInTheOperatorMode) {
  for (const bool oska : {false, true}) {
    core::state().OskaMode = oska;
    frmDatabaseOptions d;
    EXPECT_EQ(d.fra24BitColour->isVisibleTo(&d), oska);
    EXPECT_EQ(d.cmdColourCorrection->text(), QStringLiteral("Colour Correction"));
    if (!oska) continue;
    whenShown([](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), QStringLiteral("Colour Correction"));
      static_cast<QDialog*>(w)->reject();
    });
    d.cmdColourCorrection->click();
    EXPECT_EQ(names_.back(), QStringLiteral("frmColourCorrection"));
  }
}

}  // namespace
