#pragma once
// A small project for the content generation: three sign slots of 16 pages,
// each test sizing the signs it uses, and destination lines built by hand.
#include "contentgen.h"
#include "contentqueries.h"
#include "regenoptions.h"
#include "routemodel.h"
#include "signconfig.h"
#include "test_support.h"

#include <QString>

#include <initializer_list>

class ContentGenTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    core::state().MaxSigns = 3;
    core::state().MaxPages = 16;
    project::newSignConfigs();
    core::ResetRouteData();
    content::regenOptions() = content::RegenOptions{};
    content::titleCaseOptions() = content::TitleCaseOptions{};
  }
  void TearDown() override {
    content::regenOptions() = content::RegenOptions{};
    CoreTest::TearDown();
  }

  static project::SignConfig& sign(int j) { return project::SignConfigs()(j); }
  static core::PageRecord& page(int j, int p) { return core::routeModel().PageRecords(j, p); }
  static void setSign(int j, int width, int height, int32_t technology = project::FlipDot,
                      int32_t panel = 0) {
    sign(j).Width = int16_t(width);
    sign(j).Height = int16_t(height);
    sign(j).Technology = technology;
    sign(j).ColourPanelWidth = panel;
  }

  // A text line of a destination: route number, first and second line.
  static content::DestinationLine line(const QString& route, const QString& first,
                                       const QString& second = {}) {
    content::DestinationLine l;
    l.RouteText = route;
    l.FirstLine = first;
    l.SecondLine = second;
    l.TextMode = -1;
    return l;
  }
  static content::DestinationLines list(std::initializer_list<content::DestinationLine> lines) {
    content::DestinationLines a(1, int32_t(lines.size()));
    int32_t i = 1;
    for (const content::DestinationLine& l : lines) a(i++) = l;
    return a;
  }

  // A page as "mask:f1|f2|f3|f4".
  static QString show(int j, int p) {
    const core::PageRecord& r = page(j, p);
    return QStringLiteral("%1:%2|%3|%4|%5")
        .arg(r.FieldMask)
        .arg(r.Fields(1).Text, r.Fields(2).Text, r.Fields(3).Text, r.Fields(4).Text);
  }
  // Pages 1 and 2 of the sign hold an old text line each.
  static void oldPages(int j) {
    for (int p = 1; p <= 2; ++p) {
      page(j, p).FieldMask = 4;
      page(j, p).TextMode = -1;
      page(j, p).Fields(3).Text = QStringLiteral("OLD");
    }
  }
};
