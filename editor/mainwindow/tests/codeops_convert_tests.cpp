// Route > Translate and Out To Return on a copy of the demo project with the
// real renderer: a destination made from a demo route with texts on two
// pages of every sign, converted by rules written into tibro.ini.
#include "codeops.h"

#include "lists_fixture.h"
#include "profile.h"
#include "routefile.h"
#include "routemodel.h"
#include "xlate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int16_t kSigns = 4;  // the demo's fitted signs
constexpr int16_t kPages = 2;  // the pages the fixture fills

class ConvertTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    auto& s = core::state();
    s.MaxSigns = 16;
    s.LastSignIndex = 15;
    s.MaxPages = 16;
    openDemo();
    destlists::opDestInfo_Click(0);
  }

  // tibro.ini with the rule keys (conv1, conv2) given.
  void rules(const std::string& conv1, const std::string& conv2 = std::string()) {
    const fs::path fonts = fs::path(binFolder().toStdString()) / "brimsel.fdb";
    std::string ini = "[setup]\r\nmaxsigns=16\r\nFontFile=" + fonts.string() + "\r\n[convert]\r\n";
    if (!conv1.empty()) ini += "conv1=" + conv1 + "\r\n";
    if (!conv2.empty()) ini += "conv2=" + conv2 + "\r\n";
    writeTibroIni(ini);
  }

  // The demo's first route with pages 1 and 2 of every fitted sign laid out
  // as route number and two lines (fields 1, 2 and 4; page 2 not drawn),
  // and field 5 kept on sign 0's page 1; saved as `code`, the lists loaded
  // again and `code`, the first entry, selected.
  void makeSource(const QString& code) {
    ASSERT_TRUE(content::loadRouteFile(basic::kTrue, "0000120001"));
    auto& m = core::routeModel();
    for (int16_t sign = 0; sign < kSigns; ++sign) {
      for (int16_t page = 1; page <= kPages; ++page) {
        core::PageRecord& r = m.PageRecords(sign, page);
        r.FieldMask = 11;
        r.Fields(1).Text = QStringLiteral("CAB%1").arg(page);
        r.Fields(2).Text = QStringLiteral("Market %1").arg(page);
        r.Fields(4).Text = QStringLiteral("CARGO %1").arg(sign);
      }
    }
    m.PageRecords(0, 1).FieldMask = 11 | 16;
    m.PageRecords(0, 1).Fields(5).Text = QStringLiteral("CAB5");
    ASSERT_TRUE(content::saveRouteFile(code));
    project::LoadLists();
    destlists::opDestInfo_Click(0);
    const auto codes = column(0, 0);
    ASSERT_EQ(codes.front(), code);
    project::SelectGridRow(0, 1);
    boxes_.clear();
  }

  // The texts of fields 1 to 5 of the filled pages of the route model.
  static std::vector<QString> modelTexts() {
    std::vector<QString> out;
    for (int16_t sign = 0; sign < kSigns; ++sign)
      for (int16_t page = 1; page <= kPages; ++page)
        for (int32_t f = 1; f <= 5; ++f) out.push_back(core::routeModel().PageRecords(sign, page).Fields(f).Text);
    return out;
  }
  // The same of a route file.
  static std::vector<QString> texts(const QString& code) {
    if (!content::loadRouteFile(basic::kTrue, code)) return {};
    return modelTexts();
  }
  static bool hasDots(int16_t sign, int16_t page) {
    const auto& bits = core::routeModel().PageBitmaps;
    for (int32_t col = bits.lbound(1); col <= bits.ubound(1); ++col)
      if (bits(col, sign, page, 0) != 0) return true;
    return false;
  }
  fs::path routeFile(const std::string& name) const { return demo_ / name; }
  int errorLogLines() const {
    std::ifstream in(settingsPath() / "ERRLOG.DAT");
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }
};

TEST_F(ConvertTest, OutToReturnSwapsTwoFieldsOnEveryPageAndSavesUnderTheNextCode) {
  makeSource("0000000010");
  const std::string sourceBytes = readFile(routeFile("00000000.10r"));
  const std::vector<QString> before = texts("0000000010");
  ASSERT_FALSE(hasDots(0, 2)) << "the fixture's second page is drawn already";
  rules("", "MOD,1,1,SWAP,2,3");

  codeops::mnuConvertAction(2);

  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text.toStdString();
  // The converted route as it was rendered and saved: fields 2 and 3
  // exchanged on every page of every sign, the others as they were.
  const std::vector<QString> after = modelTexts();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); i += 5) {
    SCOPED_TRACE(i / 5);
    EXPECT_EQ(after[i], before[i]);
    EXPECT_EQ(after[i + 1], before[i + 2]);
    EXPECT_EQ(after[i + 2], before[i + 1]);
    EXPECT_EQ(after[i + 3], before[i + 3]);
    EXPECT_EQ(after[i + 4], before[i + 4]);
  }
  EXPECT_EQ(after[2], "Market 1");
  // Rendered: the second pages have dots now, and so has the file.
  EXPECT_TRUE(hasDots(0, 2));
  ASSERT_TRUE(exists(routeFile("00000000.11r")));
  EXPECT_EQ(profile::readString(routeFile("00000000.11r"), "setup", "id").value_or(""), "0000000011");
  const std::vector<QString> saved = texts("0000000011");
  ASSERT_EQ(saved.size(), before.size());
  EXPECT_EQ(saved[3], "CARGO 0");
  EXPECT_TRUE(hasDots(0, 2));
  // The selected route is as it was, and the lists are not loaded again.
  EXPECT_EQ(readFile(routeFile("00000000.10r")), sourceBytes);
  EXPECT_EQ(column(0, 0).front(), "0000000010");
  EXPECT_NE(column(0, 0)[1], "0000000011");
}

TEST_F(ConvertTest, TranslateMapsFieldsOneToFourThroughAMapOfTheProgramFolder) {
  makeSource("0000000021");
  const fs::path program = tempPath() / "program";
  fs::create_directories(program);
  writeFile(program / "Greek.MAP", "NONE\r\n41,61\r\n43,63\r\n0,0\r\n");
  core::state().AppFolder = QString::fromStdString(program.string());
  rules("mod,2,-1,map,greek.map");

  codeops::mnuConvertAction(1);

  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text.toStdString();
  ASSERT_TRUE(exists(routeFile("00000000.11r")));
  const std::vector<QString> after = modelTexts();
  EXPECT_EQ(after[0], "caB1");
  EXPECT_EQ(after[1], "Market 1");
  EXPECT_EQ(after[3], "caRGO 0");
  EXPECT_EQ(after[5], "caB2");
  EXPECT_EQ(after[after.size() - 2], "caRGO 3");
  EXPECT_EQ(texts("0000000011").at(0), "caB1");
}

// Field 5 is never translated; a text the map cannot take ends the pass.
TEST_F(ConvertTest, RemapTranslatesFieldsOneToFourOnly) {
  const fs::path map = tempPath() / "lower.map";
  writeFile(map, "NONE\r\n41,61\r\n0,0\r\n");
  XLATE::CharMapTable table;
  ASSERT_TRUE(XLATE::loadMapTable(table, QString::fromStdString(map.string())));
  core::ResetRouteData();
  for (int32_t f = 1; f <= 5; ++f) core::routeModel().PageRecords(3, 2).Fields(f).Text = QStringLiteral("AA");
  EXPECT_TRUE(codeops::remapRouteTextFields(table));
  const std::vector<QString> expected = {"aa", "aa", "aa", "aa", "AA"};
  for (int32_t f = 1; f <= 5; ++f) EXPECT_EQ(core::routeModel().PageRecords(3, 2).Fields(f).Text, expected[size_t(f - 1)]);

  core::routeModel().PageRecords(0, 1).Fields(2).Text = QString(QChar(0x4E2D));  // no ANSI byte for it
  core::routeModel().PageRecords(0, 1).Fields(3).Text = QStringLiteral("AA");
  EXPECT_FALSE(codeops::remapRouteTextFields(table));
  EXPECT_EQ(core::routeModel().PageRecords(0, 1).Fields(3).Text, "AA");
}

TEST_F(ConvertTest, MissingMapOrInvalidCodeEndsWithItsMessageAndSavesNothing) {
  makeSource("0000000021");
  const fs::path program = tempPath() / "program";
  fs::create_directories(program);
  core::state().AppFolder = QString::fromStdString(program.string());
  rules("MOD,2,-1,MAP,nothere.map", "MOD,1,-16,SWAP,2,3");

  codeops::mnuConvertAction(1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "The file " + QString::fromStdString(program.string()) + "/nothere.map was not found.");
  EXPECT_FALSE(exists(routeFile("00000000.11r")));

  // '1' less 16 is '!', which no code may hold: refused before loading.
  core::routeModel().DriverPages(1) = QStringLiteral("NOT LOADED");
  codeops::mnuConvertAction(2);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, "This is not a valid route code: 000000002!");
  EXPECT_EQ(core::routeModel().DriverPages(1).text().trimmed(), "NOT LOADED");
  EXPECT_EQ(errorLogLines(), 0);

  // No rule: nothing at all.
  rules("");
  codeops::mnuConvertAction(1);
  EXPECT_EQ(boxes_.size(), 2u);
}

// Each refusal: one report and one log line with the place and 32767, and
// nothing saved; the route is loaded first only for the action's faults.
TEST_F(ConvertTest, RefusedRulesAreReportedOnceAndSaveNothing) {
  makeSource("0000000010");
  struct Case {
    const char* rule;
    bool loaded;
  };
  const std::vector<Case> cases = {
      {"ASK,1,1,SWAP,2,3", false},     {"SAME,1,1,SWAP,2,3", false},     {"MOD,11,1,SWAP,2,3", false},
      {"MOD,1,0,SWAP,2,3", false},     {"MOD,1,256,SWAP,2,3", false},    {"MOD,1", false},
      {"MOD, 1, 1, SWAP, 2, 3", true}, {"MOD,1,1", true},                {"MOD,1,1,SWAP,2,2", true},
      {"MOD,1,1,SWAP,0,3", true},      {"MOD,1,1,SWAP,3,6", true},       {"MOD,1,1,MAP,../x.map", true},
  };
  int lines = errorLogLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    rules(c.rule);
    core::routeModel().DriverPages(1) = QStringLiteral("NOT LOADED");
    boxes_.clear();
    codeops::mnuConvertAction(1);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith("DESTLIST/mnuConvertAction :  32767")) << boxes_[0].text.toStdString();
    EXPECT_EQ(errorLogLines(), ++lines);
    EXPECT_EQ(core::routeModel().DriverPages(1).text().trimmed() == "NOT LOADED", !c.loaded);
    EXPECT_FALSE(exists(routeFile("00000000.11r")));
  }
  std::ifstream in(settingsPath() / "ERRLOG.DAT");
  std::string last;
  for (std::string line; std::getline(in, line);) last = line;
  EXPECT_NE(last.find("DESTLIST/mnuConvertAction :  32767"), std::string::npos) << last;
}

TEST_F(ConvertTest, AnExistingTargetIsReplacedOnlyAfterYes) {
  makeSource("0000000010");
  rules("MOD,1,1,SWAP,2,3");
  const std::string other = "[setup]\r\nid=0000000011\r\n[driver]\r\nd1=OTHER\r\n";
  writeFile(routeFile("00000000.11r"), other);
  std::vector<QString> asked;
  for (const ui::Result answer : {ui::Result::No, ui::Result::Yes}) {
    ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
      asked.push_back(r.text);
      return answer;
    });
    codeops::mnuConvertAction(1);
    if (answer == ui::Result::No) EXPECT_EQ(readFile(routeFile("00000000.11r")), other);
  }
  EXPECT_EQ(asked, (std::vector<QString>(2, "An entry with this code exists already. 0000000011\nDo you want to replace it?")));
  EXPECT_EQ(texts("0000000011").at(3), "CARGO 0");
}

}  // namespace
