// The designer's controller-format page, offscreen: an ELED in its own
// vistrel process, set through _ELED, its view sized from the display
// size, started, and let go of when the page mode ends and when the
// window closes.
#include "emulatedpage.h"
#include "frmGfxDesign.h"

#include "designer_fixture.h"
#include "routemodel.h"
#include "state.h"
#include "surfaceview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <csignal>
#include <cstdlib>

namespace {

// Whether process `pid` has ended (and been reaped) within 3 s.
bool ended(pid_t pid) {
  for (int i = 0; i < 300; ++i) {
    if (kill(pid, 0) != 0) return true;
    QTest::qWait(10);
  }
  return false;
}

TEST(ColourColumns, ThePanelsFirstAndLastColumnBySide) {
  const struct {
    designer::EmulatedSign sign;
    std::pair<int32_t, int32_t> columns;
  } cases[] = {
      {{128, 17, 0, 0}, {0, 0}},   {{128, 17, 0, 1}, {0, 0}},    {{128, 17, 32, 0}, {1, 32}},
      {{128, 17, 32, 1}, {97, 128}}, {{160, 19, 36, 5}, {125, 160}},
  };
  for (const auto& c : cases) EXPECT_EQ(designer::colourColumns(c.sign), c.columns) << c.sign.colourPanelWidth;
}

class EmulatedPageTest : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    setenv("CORVANE_COM_REGISTRY", VISTREL_REGISTRY, 1);
    core::EditorState& s = core::state();
    s.MaxPages = 2;
    s.CurrentSign = 0;
    configure(0, 128, 17, {});
    project::SignConfig& c = project::SignConfigs()(0);
    c.Technology = project::ExternalLED;
    c.ColourPanelWidth = 32;
    c.Justify = 1;
    for (int16_t j = 1; j < 4; ++j) configure(j, 1, 1, {});
    core::ResetRouteData();
    for (int16_t p = 1; p <= 2; ++p) {
      core::PageRecord& r = core::routeModel().PageRecords(0, p);
      r.MvPage = basic::kTrue;
      r.ExtText = p == 1 ? QStringLiteral("{\\sl Corvane}") : QStringLiteral("{page two}");
    }
  }
  void TearDown() override {
    unsetenv("CORVANE_COM_REGISTRY");
    DesignerFixture::TearDown();
  }
};

TEST_F(EmulatedPageTest, AControllerFormatPagePlaysInTheEmulatorAndLettingGoEndsIt) {
  frmGfxDesign w;
  w.show();
  ASSERT_TRUE(w.emulation().active());
  EXPECT_TRUE(w.pctEmulator->isVisible());
  EXPECT_FALSE(w.ExtText->isVisible()) << "the emulated sign takes the markup box's place";
  const auto& emulator = w.emulation().emulator();
  EXPECT_EQ(w.pctEmulator->size(), QSize(513, 69));
  {
    // What the designer put through _ELED.
    const com::Object eled = emulator.object().queryInterface("_ELED");
    const struct {
      const char* name;
      com::Variant value;
    } puts[] = {
        {"hWnd", w.pctEmulator->hWnd()}, {"SignWidth", 128},        {"SignHeight", 17},
        {"SignMsg", "{\\sl Corvane}"},  {"ColourPanelWidth", 32},  {"Justification", 1},
        {"ColorLeft", 97},               {"ColorRight", 128},
    };
    for (const auto& p : puts) EXPECT_EQ(eled.get(p.name), p.value) << p.name;
  }
  // Started: the sign is drawn into the view.
  for (int i = 0; i < 200 && w.pctEmulator->image().isNull(); ++i) QTest::qWait(10);
  EXPECT_EQ(w.pctEmulator->image().size(), QSize(513, 69));

  // Another page of the same sign: the same object plays its markup.
  const pid_t server = emulator.object().serverPid();
  ASSERT_GT(server, 0);
  emit w.cboPage->activated(1);
  EXPECT_EQ(w.emulation().emulator().object().serverPid(), server);
  EXPECT_EQ(w.emulation().emulator().SignMessage(), "{page two}");

  // Leaving the controller-format mode lets go: the server ends.
  w.chkMvPage->click();
  EXPECT_FALSE(w.emulation().active());
  EXPECT_FALSE(w.pctEmulator->isVisible());
  EXPECT_TRUE(w.ExtText->isVisible());
  EXPECT_TRUE(ended(server));

  // Back in the mode a new object plays; closing the window lets go of it.
  w.chkMvPage->click();
  ASSERT_TRUE(w.emulation().active());
  const pid_t second = w.emulation().emulator().object().serverPid();
  EXPECT_NE(second, server);
  w.done(0);
  EXPECT_FALSE(w.emulation().active());
  EXPECT_TRUE(ended(second));
}

TEST_F(EmulatedPageTest, WithoutTheEmulatorTheMarkupBoxShowsThePage) {
  setenv("CORVANE_COM_REGISTRY", "/nonexistent/components.ini", 1);
  frmGfxDesign w;
  w.show();
  EXPECT_FALSE(w.emulation().active());
  EXPECT_FALSE(w.pctEmulator->isVisible());
  EXPECT_TRUE(w.ExtText->isVisible());
  EXPECT_EQ(w.ExtText->text(), QStringLiteral("{\\sl Corvane}"));
}

}  // namespace
