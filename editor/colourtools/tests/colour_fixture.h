#pragma once
// The colour dialogs' tests: a project of one sign whose technology and
// colour panel the test chooses, on page 1 of a destination in the route
// model, with the English texts.
#include "project_fixture.h"
#include "routemodel.h"
#include "signconfig.h"

class ColourDialogTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    core::EditorState& s = core::state();
    s.MaxPages = 2;
    s.CurrentSign = 0;
    s.CurrentPage = 1;
  }
  // Sign 0: `technology`, 112 x 19 dots with a panel of `panel` columns.
  static void sign(int32_t technology, int32_t panel = 32) {
    project::SignConfig& c = project::SignConfigs()(0);
    c.Width = 112;
    c.Height = 19;
    c.Technology = technology;
    c.ColourPanelWidth = panel;
    core::ResetRouteData();
  }
  static core::PageRecord& page() { return core::routeModel().PageRecords(0, 1); }
};
