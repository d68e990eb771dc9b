// The printed listings on the recording printer: where each text goes, on
// which page, the page labels and headers, and when a new page starts.
#include "print_fixture.h"

#include "printlistings.h"
#include "printrecorder.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

using printing::DrawCall;

// Fixed measures of the recording printer, font size 10: a character 6
// units wide, a line 15 high; A4 portrait is 800 x 1131.4 units.
constexpr double kScaleHeight = 800.0 * 16838 / 11906;
constexpr double kBottom = 0.9 * kScaleHeight;

class PrintPaper : public PrintTest {
 protected:
  // A factory of recording printers; the record of the last one started.
  printing::SurfaceFactory recorder(int width = 11906, int height = 16838) {
    return [this, width, height] {
      ++started_;
      auto s = std::make_unique<printing::RecordingSurface>(width, height);
      record_ = s->record();
      return s;
    };
  }
  std::vector<DrawCall> texts() const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : *record_)
      if (c.kind == DrawCall::Text) out.push_back(c);
    return out;
  }
  // The texts drawn at x on every page, in order.
  std::vector<DrawCall> column(double x) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : texts())
      if (std::abs(c.x - x) < 1e-6) out.push_back(c);
    return out;
  }
  std::map<int, QString> labels() const {
    std::map<int, QString> out;
    for (const DrawCall& c : texts())
      if (c.x == 700 && c.y == 0) out[c.page] = c.text;
    return out;
  }
  int pages() const { return record_->empty() ? 0 : record_->back().page; }
  bool ended() const { return !record_->empty() && record_->back().kind == DrawCall::EndDoc; }

  static std::vector<QString> codes(int n) {
    std::vector<QString> out;
    for (int i = 1; i <= n; ++i) out.push_back(QStringLiteral("00001%1").arg(i, 5, 10, QLatin1Char('0')));
    return out;
  }

  int started_ = 0;
  std::shared_ptr<const std::vector<DrawCall>> record_;
};

// Front and driver's listings: the code at 36 (six M), rule 2 at 108.
constexpr double kCodeX = 36;
constexpr double kCol2 = 108 + 5;
double rowY(int j, double lineHeight = 18) { return std::nearbyint(27 + j * lineHeight); }

struct BlockCase {
  int codes;
  QString label;  // on the only page
  int first, last;  // grid rows listed
};

TEST_F(PrintPaper, FrontWithoutAllListsTheLastBlockOfFiftySevenRows) {
  const BlockCase cases[] = {{58, "page 2", 57, 58}, {170, "page 3", 114, 170}, {171, "page 4", 171, 171}};
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.codes);
    const std::vector<QString> all = codes(c.codes);
    showList(project::DestinationList, all);
    // Field 5 stands in for field 1 only in the full listing.
    writeRoute(all.back(), "[sign0T]\r\n@1,5=x,FIVE\r\n@1,2=x,HARBOUR\r\n@1,4=x,VIA QUAY\r\n@2,1=x,P2\r\n");
    printing::choices().PrintAllPages = false;
    printing::PrintFront(recorder());
    EXPECT_EQ(pages(), 1);
    EXPECT_TRUE(ended());
    EXPECT_EQ(labels(), (std::map<int, QString>{{1, c.label}}));
    const std::vector<DrawCall> listed = column(kCodeX);
    ASSERT_EQ(int(listed.size()), c.last - c.first + 1);
    for (int j = 0; j < int(listed.size()); ++j) {
      EXPECT_EQ(listed[size_t(j)].text, all[size_t(c.first - 1 + j)]);
      EXPECT_EQ(listed[size_t(j)].y, rowY(j));
    }
    // Page 1 of the last code: column 3 and 4, nothing in column 2.
    const double rule3 = 108 + 36;
    const double rule4 = rule3 + (800 - rule3) / 2;
    EXPECT_TRUE(column(kCol2).empty());
    ASSERT_EQ(column(rule3 + 5).size(), 1u);
    EXPECT_EQ(column(rule3 + 5)[0].text, "HARBOUR");
    ASSERT_EQ(column(rule4 + 5).size(), 1u);
    EXPECT_EQ(column(rule4 + 5)[0].y, listed.back().y);
  }
}

TEST_F(PrintPaper, FrontFullListingOfFiftySevenCodesHasNoFirstPageLabel) {
  const std::vector<QString> all = codes(57);
  showList(project::DestinationList, all);
  writeRoute(all[0], "[sign0T]\r\n@1,5=x,FIVE\r\n@2,1=x,NOT ON PAPER\r\n");
  printing::PrintFront(recorder());
  const std::vector<DrawCall> listed = column(kCodeX);
  ASSERT_EQ(listed.size(), 57u);
  for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i].text, all[i]);
  EXPECT_EQ(labels().count(1), 0u);
  for (int p = 2; p <= pages(); ++p) EXPECT_EQ(labels()[p], QStringLiteral("page %1").arg(p));
  // Page 1 only, field 5 standing in for field 1.
  ASSERT_EQ(column(kCol2).size(), 1u);
  EXPECT_EQ(column(kCol2)[0].text, "FIVE");
  for (const DrawCall& c : texts()) EXPECT_LE(c.y, kBottom);
}

TEST_F(PrintPaper, FrontWithAllKeepsEachCodeOnOnePage) {
  core::state().MaxPages = 3;
  const std::vector<QString> all = codes(40);
  showList(project::DestinationList, all);
  for (const QString& code : all)
    writeRoute(code, "[sign0T]\r\n@1,1=x,1\r\n@2,2=x,TWO\r\n@3,3=x,THREE\r\n");
  printing::choices().PrintAllPages = true;
  printing::PrintFront(recorder());
  EXPECT_FALSE(bool(printing::choices().PrintAllPages));
  ASSERT_GT(pages(), 2);
  for (int p = 1; p <= pages(); ++p) EXPECT_EQ(labels()[p], QStringLiteral("page %1").arg(p));

  // Every code's three lines on the page of its code, none below 0.9 of
  // the page, and each page holds as many whole codes as fit.
  const std::vector<DrawCall> code = column(kCodeX);
  const std::vector<DrawCall> col2 = column(kCol2);
  const std::vector<DrawCall> col3 = column(108 + 36 + 5);
  ASSERT_EQ(code.size(), all.size());
  ASSERT_EQ(col3.size(), 2 * all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(col2[i].page, code[i].page);
    EXPECT_EQ(col3[2 * i].page, code[i].page);
    EXPECT_EQ(col3[2 * i + 1].page, code[i].page);
    EXPECT_LE(col3[2 * i + 1].y, kBottom);
    if (i + 1 < all.size() && code[i + 1].page != code[i].page) {
      EXPECT_GT(col3[2 * i + 1].y + 3 * 18, kBottom) << "a further code would have fitted";
    }
  }
}

// On paper a page without a present field takes no line and the pages
// after it are still listed (the text file stops at such a page).
TEST_F(PrintPaper, FrontWithAllSkipsAnEmptyPageAndGoesOn) {
  core::state().MaxPages = 3;
  showList(project::DestinationList, {"0000100001", "0000100002"});
  writeRoute("0000100001", "[sign0T]\r\n@1,1=x,P1\r\n@3,1=x,P3\r\n");
  printing::choices().PrintAllPages = true;
  printing::PrintFront(recorder());
  std::vector<std::pair<QString, double>> col2, code;
  for (const DrawCall& d : column(kCol2)) col2.emplace_back(d.text, d.y);
  for (const DrawCall& d : column(kCodeX)) code.emplace_back(d.text, d.y);
  EXPECT_EQ(col2, (std::vector<std::pair<QString, double>>{{"P1", rowY(0)}, {"P3", rowY(1)}}));
  EXPECT_EQ(code, (std::vector<std::pair<QString, double>>{{"0000100001", rowY(0)}, {"0000100002", rowY(2)}}));
}

TEST_F(PrintPaper, FrontSplitsOnlyACodeLongerThanAPage) {
  core::state().MaxPages = 80;
  showList(project::DestinationList, {"0000100001", "0000100002"});
  writeRoute("0000100001", "[sign0T]\r\n@1,1=x,A\r\n");
  std::string longCode = "[sign0T]\r\n";
  for (int p = 1; p <= 80; ++p) longCode += "@" + std::to_string(p) + ",2=x,LINE " + std::to_string(p) + "\r\n";
  writeRoute("0000100002", longCode);
  printing::choices().PrintAllPages = true;
  printing::PrintFront(recorder());
  const std::vector<DrawCall> col3 = column(108 + 36 + 5);
  ASSERT_EQ(col3.size(), 80u);
  // The long code starts on a fresh page, its code printed once, and goes on
  // to a further page after the last line that fits.
  EXPECT_EQ(column(kCodeX)[1].page, 2);
  EXPECT_EQ(column(kCodeX).size(), 2u);
  EXPECT_EQ(col3.front().page, 2);
  EXPECT_EQ(col3.front().y, rowY(0));
  EXPECT_EQ(col3.back().page, 3);
  for (const DrawCall& c : col3) EXPECT_LE(c.y, kBottom);
}

TEST_F(PrintPaper, AllSignsRowsBreakWhenTheNextRowWouldPassTheBottom) {
  core::state().MaxSigns = 1;
  const std::vector<QString> all = codes(30);
  showList(project::DestinationList, all);
  for (const QString& code : all)
    writeRoute(code, "[driver]\r\nd1=ONE\r\nd3=THREE\r\n[sign0T]\r\n@1,1=x,12\r\n@2,3=x,DEPOT\r\n");
  printing::PrintAllText(recorder());
  EXPECT_TRUE(ended());

  // Portrait: 8 points, so a character is 4.8 wide and a line 12 + 3 high.
  const double lh = 15;
  const double rule1 = 18 * 4.8, rule2 = rule1 + 4 * 4.8;
  for (const DrawCall& c : texts()) EXPECT_EQ(c.fontSize, 8);
  const std::vector<DrawCall> colC = column(rule2 + 5);
  ASSERT_EQ(colC.size(), 4 * all.size());
  // Each code: its row, the second driver's line, two sign rows, then an
  // empty row. Rows stand on whole rows of the page; a page ends after the
  // row below which no further row fits.
  int page = 1;
  double lastRow = -1;
  for (size_t i = 0; i < colC.size(); ++i) {
    const DrawCall& c = colC[i];
    const double r = std::round((c.y - 27) / lh);
    EXPECT_EQ(c.y, std::nearbyint(27 + r * lh)) << i;
    if (c.page != page) {
      EXPECT_EQ(c.page, page + 1);
      EXPECT_GT(colC[i - 1].y + 12 + lh, kBottom) << i;
      EXPECT_LE(r, 1) << i;  // at most the empty row above it
      page = c.page;
    } else if (i > 0) {
      EXPECT_LE(colC[i - 1].y + 12 + lh, kBottom) << i;
      EXPECT_EQ(r - lastRow, i % 4 == 0 ? 2 : 1) << i;
    }
    lastRow = r;
  }
  EXPECT_GT(page, 1);
  // The header on every page: the title at rule 1, the label, the rules.
  const std::string t = title("Tibro Destination List", "All Signs Texts");
  for (int p = 1; p <= pages(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(labels()[p], QStringLiteral("page %1").arg(p));
    int titles = 0, rules = 0;
    for (const DrawCall& c : *record_) {
      if (c.page != p) continue;
      if (c.kind == DrawCall::Text && c.x == rule1 && c.y == 0 && c.text.toStdString() == t) ++titles;
      if (c.kind == DrawCall::Line && c.y == 25) ++rules;
    }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(rules, 5);  // the rule under the title and the four column rules
  }
}

TEST_F(PrintPaper, AllSignsOnALandscapePageUsesTenPoints) {
  showList(project::DestinationList, {"0000100001"});
  printing::PrintAllText(recorder(16838, 11906));
  ASSERT_FALSE(texts().empty());
  for (const DrawCall& c : texts()) EXPECT_EQ(c.fontSize, 10);
  // The code row of a code without route file, the initial in column B.
  EXPECT_EQ(column(36).at(0).text, "0000100001");
  EXPECT_EQ(column(108 + 5).at(0).text, "D");
}

TEST_F(PrintPaper, AllSignsGroupsRowsBySignOrByPage) {
  core::state().MaxSigns = 2;
  showList(project::DestinationList, {"0000100001"});
  writeRoute("0000100001",
             "[sign0T]\r\n@1,1=x,S0P1\r\n@3,1=x,S0P3\r\n[sign1T]\r\n@1,1=x,S1P1\r\n@2,1=x,S1P2\r\n");
  const double rule1 = 18 * 4.8, rule2 = rule1 + 4 * 4.8;
  struct Case {
    bool signGroup;
    std::vector<QString> rows;
  } cases[] = {{true, {"S0P1", "S0P3", "S1P1", "S1P2"}}, {false, {"S0P1", "S1P1", "S1P2", "S0P3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signGroup);
    printing::choices().PrintSignGroup = c.signGroup;
    printing::PrintAllText(recorder());
    std::vector<QString> rows;
    std::map<QString, double> rowOf;
    for (const DrawCall& d : column(rule2 + 5)) {
      rows.push_back(d.text);
      rowOf[d.text] = d.y;
    }
    EXPECT_EQ(rows, c.rows);
    // The sign number stands on the rows of page 1 only.
    std::vector<std::pair<QString, double>> numbers;
    for (const DrawCall& d : column(rule1 + 5)) numbers.emplace_back(d.text, d.y);
    EXPECT_EQ(numbers, (std::vector<std::pair<QString, double>>{
                           {"D", 27}, {"0", rowOf["S0P1"]}, {"1", rowOf["S1P1"]}}));
  }
}

TEST_F(PrintPaper, DriversPrintsNothingForTheAvlList) {
  showList(project::AvlList, {"ST00000101"});
  printing::choices().PrintAllPages = true;
  printing::PrintDrivers(recorder());
  EXPECT_EQ(started_, 0);
  EXPECT_TRUE(bool(printing::choices().PrintAllPages));
}

TEST_F(PrintPaper, DriversNamesTheInformationListOnEveryPage) {
  std::vector<QString> all;
  for (int i = 10; i < 80; ++i) all.push_back(QString::number(i));
  showList(project::InformationList, all);
  writeRoute("10", "[driver]\r\nd1=FIRST, LINE\r\nd2=SECOND\r\n");
  printing::choices().PrintAllPages = true;
  printing::PrintDrivers(recorder());
  EXPECT_FALSE(bool(printing::choices().PrintAllPages));
  ASSERT_EQ(pages(), 2);
  const QString t = QString::fromStdString(title("Tibro Information List", "Driver's message"));
  for (int p = 1; p <= 2; ++p) {
    int titles = 0;
    for (const DrawCall& c : texts())
      if (c.page == p && c.x == 0 && c.y == 0 && c.text == t) ++titles;
    EXPECT_EQ(titles, 1) << p;
  }
  // The line test looks at the line printed last: line 56 (y 1035, below
  // 0.9 of the page) is still printed on page 1.
  const std::vector<DrawCall> code = column(kCodeX);
  ASSERT_EQ(code.size(), all.size());
  EXPECT_EQ(code[56].page, 1);
  EXPECT_EQ(code[56].y, rowY(56));
  EXPECT_EQ(code[57].page, 2);
  EXPECT_EQ(code[57].y, rowY(0));
  // Driver's lines whole, in their columns.
  const double rule3 = 108 + 25 * 6;
  EXPECT_EQ(column(kCol2).at(0).text, "FIRST, LINE");
  EXPECT_EQ(column(rule3 + 5).at(0).text, "SECOND");
}

TEST_F(PrintPaper, DriversWithoutAllListsTheLastBlock) {
  const std::vector<QString> all = codes(58);
  showList(project::DestinationList, all);
  printing::PrintDrivers(recorder());
  EXPECT_EQ(labels(), (std::map<int, QString>{{1, "page 2"}}));
  const std::vector<DrawCall> code = column(kCodeX);
  ASSERT_EQ(code.size(), 2u);
  EXPECT_EQ(code[0].text, all[56]);
  EXPECT_EQ(code[1].text, all[57]);
}

// The list's name at the head of each listing, on paper and in the file:
// the front-sign listing always names the Destination list, the driver's
// file does too, the all-signs listing names the list shown.
TEST_F(PrintPaper, EachListingNamesItsList) {
  struct Case {
    const char* name;
    int list;
    QString code;
    std::function<void()> run;
    const char* file;  // a text-file listing: its first line; else the printed title
    std::string title;
  };
  const auto front = [this] { printing::PrintFront(recorder()); };
  const auto allSigns = [this] { printing::PrintAllText(recorder()); };
  const Case cases[] = {
      {"front, AVL list", project::AvlList, "ST00000101", front, nullptr,
       title("Tibro Destination List", "Front Sign Texts")},
      {"front file, Information list", project::InformationList, "07", [] { printing::fPrintFront(); },
       "Front.TXT", title("Tibro Destination List", "Front Sign Texts")},
      {"drivers file, Information list", project::InformationList, "07",
       [] { printing::fPrintDrivers(); }, "Drivers.TXT",
       title("Tibro Destination List", "Driver's message")},
      {"all signs, Information list", project::InformationList, "07", allSigns, nullptr,
       title("Tibro Information List", "All Signs Texts")},
      {"all signs, AVL list", project::AvlList, "ST00000101", allSigns, nullptr,
       title("Tibro AVL List", "All Signs Texts")},
      {"all signs file, AVL list", project::AvlList, "ST00000101", [] { printing::fPrintAllText(); },
       "PrintAll.Txt", title("Tibro Stop List", "All Signs Texts")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showList(c.list, {c.code});
    record_.reset();
    c.run();
    if (c.file) {
      const std::string text = dataFile(c.file);
      EXPECT_EQ(text.substr(0, text.find("\r\n")), c.title);
    } else {
      ASSERT_TRUE(record_);
      std::vector<std::string> titles;
      for (const DrawCall& d : texts())
        if (d.y == 0 && d.x != 700) titles.push_back(d.text.toStdString());
      EXPECT_EQ(titles, std::vector<std::string>{c.title});
    }
  }
}

// The column rules of the front-sign and driver's listings stand on every
// page, from under the title to 0.95 of the page, in black.
TEST_F(PrintPaper, FrontAndDriversRuleTheirColumnsOnEveryPage) {
  const double rule2 = 18 * 6, front3 = rule2 + 6 * 6, drivers3 = rule2 + 25 * 6;
  struct Case {
    const char* name;
    void (*run)(const printing::SurfaceFactory&, const printing::RouteReader&);
    std::vector<double> rules;
  } cases[] = {
      {"front", printing::PrintFront, {rule2, front3, front3 + (800 - front3) / 2}},
      {"drivers", printing::PrintDrivers, {rule2, drivers3}},
  };
  showList(project::DestinationList, codes(130));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printing::choices().PrintAllPages = true;
    c.run(recorder(), printing::readRouteTexts);
    ASSERT_GE(pages(), 2);
    for (int p = 1; p <= pages(); ++p) {
      SCOPED_TRACE(p);
      std::vector<double> vertical;
      int underTitle = 0;
      for (const DrawCall& d : *record_) {
        if (d.kind != DrawCall::Line || d.page != p) continue;
        EXPECT_EQ(d.colour, 0u);
        if (d.y == 25 && d.y2 == 25 && d.x == 0 && d.x2 == 800) {
          ++underTitle;
        } else {
          EXPECT_EQ(d.x, d.x2);
          EXPECT_EQ(d.y, 25);
          EXPECT_DOUBLE_EQ(d.y2, 0.95 * kScaleHeight);
          vertical.push_back(d.x);
        }
      }
      EXPECT_EQ(underTitle, 1);
      EXPECT_EQ(vertical, c.rules);
    }
  }
}

TEST_F(PrintPaper, AnEmptyListStartsNoDocument) {
  for (auto run : {+[](const printing::SurfaceFactory& f) { printing::PrintFront(f); },
                   +[](const printing::SurfaceFactory& f) { printing::PrintDrivers(f); },
                   +[](const printing::SurfaceFactory& f) { printing::PrintAllText(f); }})
    run(recorder());
  EXPECT_EQ(started_, 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PrintPaper, AllSignsFailureEndsTheDocumentAndReportsIt) {
  showList(project::DestinationList, {"0000100001", "0000100002"});
  printing::PrintAllText(recorder(), [](const QString& code) {
    if (code == "0000100002") throw basic::BasicError(basic::kDeviceIoError);
    return printing::RouteTexts{};
  });
  EXPECT_TRUE(ended());
  EXPECT_EQ(column(6 * 4.8).size(), 1u);  // the first code, in 8 points
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith("DESTLIST/printAllText :  57")) << boxes_[0].text.toStdString();
}

}  // namespace
