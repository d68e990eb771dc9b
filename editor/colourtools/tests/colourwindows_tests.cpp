// The colour windows offscreen: the designer's hooks open them on its page,
// and their buttons and close boxes give the designer what it takes.
#include "colourwindows.h"

#include "designer_fixture.h"
#include "colourcorrectionfile.h"
#include "designerhooks.h"
#include "farend.h"
#include "ports.h"
#include "designermodel.h"
#include "frmDatabaseOptions.h"
#include "routemodel.h"
#include "signtext.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

namespace ct = colourtools;

namespace {

// Sets up sign 0 with the font Tall and signs 1 to 3 with none, and connects the colour dialogs to
// the designer. The hooks and the font cache are global, so both are reset in TearDown.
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
    // Anything cached from an earlier test's font database must not serve the new one.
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
    // The zero timer fires inside the dialog's own event loop, so this must be called before the
    // click that opens the dialog and blocks. Without a modal dialog it returns uncounted. act is
    // captured by value because it runs after whenShown has returned.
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
  // The field matters as well as the technology: FullColourRN opens the dialog for field 1 but not
  // for field 3, and colourRN and ExternalLED do not open it for field 1.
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
    // Starting at pen 0 makes the choice of optForeColour2 a real change, which changed() then
    // reports.
    p.Fields(c.field).ForePen = 0;
    shown_ = 0;
    whenShown([](QWidget* w) {
      w->findChild<QRadioButton*>(QStringLiteral("optForeColour2"))->click();
      press(w, "cmdExit");
    });
    m.txtField_DblClick(c.field);
    // Where no dialog opened, the timer is still pending. It has to run out here, or it would act
    // on the dialog of a later case.
    QApplication::processEvents();
    EXPECT_EQ(shown_, c.opens ? 1 : 0);
    EXPECT_EQ(p.Fields(c.field).ForePen, c.opens ? 2 : 0);
    EXPECT_EQ(m.changed(), c.opens);
  }
}

TEST_F(ColourWindows, CancelAndTheCloseBoxOfTheFieldColourDialogChangeNothing) {
  project::SignConfigs()(0).Technology = project::FullColour;
  // Both ways out must set DialogCancelled and drop the pen chosen just before.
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
      // grab() makes the box paint itself, so its drawing code runs even though nothing looks at
      // the image.
      w->findChild<QWidget*>(QStringLiteral("pctColour3"))->grab();
      ct::frmRnColour* d = static_cast<ct::frmRnColour*>(w);
      // Box 3 is pure red, 255 in the colour order with red lowest, and the page's text then
      // starts with the code FG3.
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
    // For a full-colour sign Frame1 with the four colours takes the place of the sample in
    // Picture1.
    EXPECT_FALSE(d->Picture1->isVisibleTo(d));
    EXPECT_TRUE(d->Frame1->isVisibleTo(d));
    // BackRole is 3, so the click on box 12 lands in RnPens(3); 0xFF0000 is blue because blue is
    // the high byte.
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
    // isVisibleTo tells whether the group would show with its window; d itself has not been shown,
    // so isVisible would be false in both cases.
    EXPECT_EQ(d.fra24BitColour->isVisibleTo(&d), oska);
    EXPECT_EQ(d.cmdColourCorrection->text(), QStringLiteral("Colour Correction"));
    if (!oska) continue;
    whenShown([](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), QStringLiteral("Colour Correction"));
      static_cast<QDialog*>(w)->reject();
    });
    // click() returns only after the modal dialog has been rejected by the timer set above.
    d.cmdColourCorrection->click();
    EXPECT_EQ(names_.back(), QStringLiteral("frmColourCorrection"));
  }
}

TEST_F(ColourWindows, ThePickerGivesItsColourOnOkOnly) {
  for (const bool ok : {false, true}) {
    // PickerColour is both input and result: the window opens on it and writes it back on OK.
    ct::PickerColour() = 0x00336699;
    ct::frmCustomColour w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.tabColourPicker->setCurrentIndex(ct::CustomColourModel::kSlidersTab);
    EXPECT_EQ(w.sldColour[0]->value(), 0x99);
    w.sldColour[0]->setValue(10);
    // Slider 0 is red, the low byte: 10 is 0x0A, so 0x336699 becomes 0x33660A.
    EXPECT_EQ(w.model().newColour(), 0x0033660A);
    if (ok)
      w.cmdOK->click();
    else
      QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ct::PickerColour(), ok ? 0x0033660A : 0x00336699);
  }
}

TEST_F(ColourWindows, TheColourCorrectionWindowEditsTheTableAndSendsToASign) {
  serialtest::PtyFarEnd far;
  ASSERT_FALSE(far.path().empty());
  serial::setPortMap({{3, far.path()}});
  content::OskaProjectFolder() = QString::fromStdString(dataPath().string());
  auto& t = content::ColourCorrectionTable();
  t.redim(0, 1);
  t(1) = {"Rouge", 0xE30613, 0xFF0000};
  // Two ports are offered, 2049 and 3; only 3 is in the serial range 1 to 255, so one item is
  // listed.
  const ct::PortSource ports{[] { return 2; }, [](int32_t i) { return i == 0 ? 2049 : 3; },
                             [](int32_t p) { return QStringLiteral("COM%1").arg(p); }};
  {
    // The block ends this window before a second one opens on the same table.
    ct::frmColourCorrection w(nullptr, ports);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.fgColourCorrection->rowCount(), 1);
    EXPECT_EQ(w.fgColourCorrection->item(0, 4)->text(), QStringLiteral("(255,0,0)"));
    EXPECT_EQ(w.fgColourCorrection->item(0, 2)->background().color(), QColor(255, 0, 0));
    ASSERT_EQ(w.lstPorts->count(), 1);
    EXPECT_EQ(w.lstPorts->itemText(0), QStringLiteral("COM3"));
    w.cmdSend->click();
    const std::string frame = "\x02" "00{{\\*\\mrn\\fc0\\bc255\\it0\\ic0\\oc0\\ot0}\\mode0}\x03" "AD";
    EXPECT_EQ(far.receive(frame.size()), frame);
    EXPECT_FALSE(w.model().portSign().PortOpen());

    // A name with a comma is refused on leaving its box: pink, focus kept.
    w.txtName->setFocus();
    // End puts the cursor behind Rouge, so the typed text is appended whatever the focus change
    // selected.
    QTest::keyClick(w.txtName, Qt::Key_End);
    QTest::keyClicks(w.txtName, QStringLiteral(",vif"));
    w.txtColourR[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.txtName->palette().color(QPalette::Base), QColor(255, 192, 192));
    // The refused text stays in its box for correction, while the table keeps the old name.
    EXPECT_EQ(w.txtName->text(), QStringLiteral("Rouge,vif"));
    EXPECT_EQ(t(1).Name, QStringLiteral("Rouge"));
    w.txtName->setText(QStringLiteral("Rouge vif"));
    w.txtColourR[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(t(1).Name, QStringLiteral("Rouge vif"));
    EXPECT_EQ(w.fgColourCorrection->item(0, 0)->text(), QStringLiteral("Rouge vif"));
    // Step 1 is channel level 85, or 0x55, so green turns 0xFF0000 into 0xFF5500.
    w.udColour[1]->setValue(1);
    EXPECT_EQ(w.txtColour[1]->text(), QStringLiteral("85"));
    EXPECT_EQ(t(1).SignRGB, 0xFF5500);
    w.cmdSave->click();
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(readFile(content::colourCorrectionPath(dataPath())), "Rouge vif,#E30613,#FF5500\r\n");

  // Esc with a change asks, and No puts the table back.
  ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
    boxes_.push_back(r);
    return ui::Result::No;
  });
  ct::frmColourCorrection w(nullptr, ports);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The added row is the change that makes Esc ask; after No the table ends at entry 1 again.
  w.cmdAdd->click();
  EXPECT_EQ(w.fgColourCorrection->rowCount(), 2);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(t.ubound(), 1);
  // The port map, the table and the folder are global and could carry over into the next test.
  serial::clearPortMap();
  content::ColourCorrectionTable().erase();
  content::OskaProjectFolder().clear();
}

}  // namespace
