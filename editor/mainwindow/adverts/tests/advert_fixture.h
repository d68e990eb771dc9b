#pragma once
// A small project for the adverts: two signs of 16 pages (sign 0 eight dots
// high, sign 1 twelve), the English texts, the data folder's ADVERT.TXT as
// the source, and Information entries with dots written by the test.
#include "advertconvert.h"
#include "language.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "signconfig.h"
#include "test_support.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

class AdvertTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    core::EditorState& s = core::state();
    s.MaxSigns = 2;
    s.LastSignIndex = 1;
    s.MaxPages = 16;
    project::newSignConfigs();
    setSign(0, 8, 8);
    setSign(1, 20, 12);
    core::ResetRouteData();
    s.AdvertPath = s.DataFolder + QStringLiteral("ADVERT.TXT");
    writeTibroIni("[setup]\r\n");
    adverts::advertState() = adverts::AdvertState{};
  }
  void TearDown() override {
    adverts::advertState() = adverts::AdvertState{};
    CoreTest::TearDown();
  }

  static void setSign(int j, int width, int height) {
    project::SignConfig& c = project::SignConfigs()(j);
    c.Width = int16_t(width);
    c.Height = int16_t(height);
    project::deriveSizes(c);
  }

  // Information entry `code` with page `page` of `sign` holding these
  // column words (from column 1). The file keeps only pages in use, one
  // after the other, so the pages before it get a dot each.
  void writeInfoPage(const QString& code, int sign, int page, std::initializer_list<uint32_t> words) {
    const int16_t mode = core::state().IdMode;
    core::setIdType(1);
    core::ResetRouteData();
    for (int p = 1; p < page; ++p) core::routeModel().PageBitmaps(1, sign, p, 0) = 1;
    int col = 1;
    for (uint32_t w : words) core::routeModel().PageBitmaps(col++, sign, page, 0) = w;
    ASSERT_TRUE(content::saveRouteFile(code));
    core::ResetRouteData();
    core::setIdType(mode);
  }

  void writeSource(const std::string& bytes) { writeFile(dataPath() / "ADVERT.TXT", bytes); }
  std::string output() const { return readFile(dataPath() / "ADUTAK.BIN"); }

  bool convert(int16_t signType, int16_t graphicsSign = 0) {
    adverts::ConvertOptions o;
    o.signType = signType;
    o.showMessage = false;
    o.graphicsSign = graphicsSign;
    return adverts::convertAdvertFile(o);
  }
};
