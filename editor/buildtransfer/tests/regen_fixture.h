#pragma once
// The regeneration's tests: a project folder (ProjectTest) with route and
// information files written in the test, four signs of which 0 and 1 are
// fitted, and the regeneration's options and hooks reset around each test.
#include "project_fixture.h"

#include "contentqueries.h"
#include "designermodel.h"
#include "progress.h"
#include "regenoptions.h"
#include "regenroute.h"
#include "regenrun.h"
#include "routecodes.h"
#include "routemodel.h"
#include "signconfig.h"

#include <QString>

#include <filesystem>
#include <string>
#include <vector>

class RegenTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    core::EditorState& s = core::state();
    s.MaxPages = 4;
    s.CurrentList = 0;
    core::setIdType(0);
    resetOptions();
    fit(0);
    fit(1);
    core::ResetRouteData();
  }
  void TearDown() override {
    progress::endProgress();
    resetOptions();
    ProjectTest::TearDown();
  }

  static void resetOptions() {
    content::regenOptions() = content::RegenOptions{};
    content::titleCaseOptions() = content::TitleCaseOptions{};
    designer::RegenerationDone() = basic::False;
    designer::DesignerStartPage() = 0;
    regen::runHooks() = regen::RunHooks{};
  }

  // Sign `j` fitted (wide and high enough for text), or `tft` as a TFT.
  static void fit(int16_t j, bool tft = false) {
    project::SignConfig& c = project::SignConfigs()(j);
    c.Width = 60;
    c.Height = 12;
    if (tft) c.Technology = project::TFT;
  }

  // A route or information file of the data folder: its id and one
  // driver's line; `extra` lines follow (CR LF each).
  void writeRoute(const std::string& name, const std::string& id, const std::string& extra = std::string()) {
    writeFile(dataPath() / name, "[setup]\r\nversion=3.3  \r\nid=" + id + "\r\n[driver]\r\nd1=OLD\r\n" + extra);
  }
  std::string data(const std::string& name) const { return readFile(dataPath() / name); }

  // Texts of the message boxes shown.
  std::vector<QString> texts() const {
    std::vector<QString> out;
    for (const auto& b : boxes_) out.push_back(b.text);
    return out;
  }
  bool shown(const QString& text) const {
    for (const auto& b : boxes_) {
      if (b.text == text) return true;
    }
    return false;
  }
  bool reported() const {
    for (const auto& b : boxes_) {
      if (b.title == QStringLiteral("System error")) return true;
    }
    return false;
  }
};
