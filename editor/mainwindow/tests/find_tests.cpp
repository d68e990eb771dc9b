/*
 * Exercises the search at three levels against a small five-row list: the stateless row search,
 * the Finder that remembers text and place between calls, and the window whose keys and buttons
 * drive a Finder. Rows count from 1, with 0 for the title row and -1 for a miss. A hit moves the
 * current list's selectedRow, and a miss adds a message to boxes_, so the tests read results from
 * the shared project state as well as from return values. The steps within a test depend on each
 * other, because the Finder and the messages carry over.
 */
#include "lists_fixture.h"

#include "destlistview.h"
#include "find.h"
#include "frmFind.h"
#include "language.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// The rows overlap on purpose: "abc" is upper case in row 3's code and lower case in row 4's name,
// and AIRPORT stands in rows 3 and 5, so a repeated search has a second hit and then a miss.
class FindTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    // Finder takes no list argument; it searches whichever list CurrentList names, so this must be
    // set before any search.
    core::state().CurrentList = 0;
    makeList(0, {{"0000120001", "12 CITY CENTRE"},
                 {"0000120002", "12 HARBOUR..."},
                 {"0000ABC001", "AIRPORT"},
                 {"0000340001", "34 abc PARK"},
                 {"0000560001", "56 AIRPORT"}});
  }
  // The count is cumulative over the test and matches the exact wording, so a different message
  // would not be counted.
  int failures() const {
    int n = 0;
    for (const auto& b : boxes_) n += b.text == QStringLiteral("The text was not found in the rest of the list.") ? 1 : 0;  // findfail
    return n;
  }
};

TEST_F(FindTest, FindNextRowSearchesTheCodeABlankAndColumnThreeWithoutRegardToCase) {
  struct Case {
    int start;
    QString text;
    int row;
  };
  // The start row itself is searched: "city" from 1 gives 1. Going on below a hit is therefore the
  // caller's job.
  const std::vector<Case> cases = {
      {1, "abc", 3},             // *abc* finds *ABC* in a code
      {4, "ABC", 4},             // and *ABC* finds *abc* in column 3
      {1, "city", 1},
      {1, "0001 12 CI", 1},      // the code's end, the blank, column 3's start
      {1, "00012 CITY", -1},     // without the blank nothing
      {1, "0002 12 HARBOUR...", 2},
      {2, "airport", 3},
      {4, "airport", 5},
      {6, "airport", -1},        // past the last row
      {5, "CITY", -1},           // no wrap to the top
      {1, "", 1},                // an empty text is everywhere
      {3, "   ", 3},             // so is one of blanks only
      {1, "  harbour  ", 2},     // trimmed
      {0, "", 1},                // never the title row
      {-1, "", 1},
      {0, "driver", -1},         // the title's text is not searched
      {1, "ZZZ", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find::findNextRow(list(0), c.start, c.text), c.row) << c.start << " '" << c.text.toStdString() << "'";
  }
  EXPECT_EQ(find::searchedText(list(0), 4), QStringLiteral("0000340001 34 abc PARK"));
  // With no rows even the empty text, which matches any row, finds nothing.
  EXPECT_EQ(find::findNextRow(project::CodeList{}, 1, ""), -1);
}

TEST_F(FindTest, TypingSearchesFromRowOneAndFindNextGoesOnBelowTheHit) {
  struct Step {
    const char* action;  // "type" a text, or "next"
    QString text;
    int found;           // the result
    int start;           // SearchStartRow afterwards
    int selected;        // the list's current row afterwards
    int failures;        // "findfail" messages so far
  };
  // The two kinds of miss differ: Find Next leaves SearchStartRow at the last hit (5), while a
  // typed miss sets it to -1. Neither moves the selection, which stays at 5 until the empty text
  // selects row 1.
  const std::vector<Step> steps = {
      {"type", "A", 2, 2, 2, 0},         // row 1 holds no A, "12 HARBOUR..." does
      {"type", "AI", 3, 3, 3, 0},
      {"next", {}, 5, 5, 5, 0},
      {"next", {}, -1, 5, 5, 1},         // at the end: findfail, the same place kept
      {"next", {}, -1, 5, 5, 2},         // and again from the same place
      {"type", "AIRX", -1, -1, 5, 3},    // a typed text not found: at once, once
      {"next", {}, -1, -1, 5, 4},        // from row 1, never the title row
      {"type", "", 1, 1, 1, 4},
      {"next", {}, 2, 2, 2, 4},
  };
  // One Finder runs through all the steps, so each expectation builds on the place and text left
  // by the step before.
  find::Finder finder;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i << " " << s.action << " '" << s.text.toStdString() << "'");
    const int found = std::string(s.action) == "type" ? finder.txtFind_Change(s.text) : finder.cmdNext_Click();
    EXPECT_EQ(found, s.found);
    EXPECT_EQ(finder.SearchStartRow, s.start);
    EXPECT_EQ(list(0).selectedRow, s.selected);
    EXPECT_EQ(failures(), s.failures);
  }
  EXPECT_EQ(boxes_.back().title, QStringLiteral("Tibro"));
  EXPECT_EQ(boxes_.back().buttons, ui::Buttons::Ok);
}

TEST_F(FindTest, AFailedTypedSearchThenFindNextStartsAtRowOne) {
  find::Finder finder;
  EXPECT_EQ(finder.txtFind_Change("PARK"), 4);
  // rows counts from 0, so rows[3] is list row 4. The new text must be found at once, which rules
  // out searching a copy taken earlier.
  list(0).rows[3].cells[3] = QStringLiteral("34 ZOO");  // the list changes meanwhile
  EXPECT_EQ(finder.txtFind_Change("ZOO"), 4);
  EXPECT_EQ(finder.txtFind_Change("ZOOM"), -1);
  EXPECT_EQ(finder.SearchStartRow, -1);
  list(0).rows[0].cells[3] = QStringLiteral("12 ZOOM");
  // One below -1 would be row 0, so the search has to begin at row 1 instead. Row 1 was given the
  // text just above.
  EXPECT_EQ(finder.cmdNext_Click(), 1);  // not the title row 0
}

// Nothing has been typed, so the search text is empty and matches the first row it meets.
TEST_F(FindTest, FindNextRightAfterOpeningSelectsRowOne) {
  find::Finder finder;
  EXPECT_EQ(finder.SearchStartRow, 0);
  EXPECT_EQ(finder.cmdNext_Click(), 1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FindTest, AHitBecomesTheCurrentRowSelectedWholeAndTheTopRow) {
  makeList(2, {{"AB00120001", "ONE"}, {"AB00120002", "TWO"}, {"AB00120003", "THREE"}});
  core::state().CurrentList = 2;
  std::vector<int> told;
  project::setListObserver([&](int l) { told.push_back(l); });
  find::Finder finder;
  EXPECT_EQ(finder.txtFind_Change("three"), 3);
  EXPECT_EQ(cursor(2), (std::vector<int>{3, 0, 3, 3, 3}));
  // One notification for the hit, naming list 2; the miss below must add none.
  EXPECT_EQ(told, std::vector<int>{2});
  EXPECT_EQ(list(0).selectedRow, 0);  // the list not shown is left alone
  // A miss changes nothing.
  EXPECT_EQ(finder.txtFind_Change("four"), -1);
  EXPECT_EQ(cursor(2), (std::vector<int>{3, 0, 3, 3, 3}));
  EXPECT_EQ(told, std::vector<int>{2});
}

// ---------------------------------------------------------------------------
// The window

TEST_F(FindTest, TheWindowTakesItsCaptionsAndSizeFromTheDesign) {
  frmFind f;
  EXPECT_EQ(f.windowTitle(), LANGUAGE::langStrOLE("findcaption"));
  EXPECT_EQ(f.lblFind->text(), LANGUAGE::langStrOLE("findwhat"));
  EXPECT_EQ(f.cmdNext->text(), LANGUAGE::langStrOLE("findnext"));
  EXPECT_EQ(f.cmdCancel->text(), LANGUAGE::langStrOLE("cancel"));
  // The literals back up the comparisons above, which would also pass if a caption key were
  // missing and both sides got the same fallback.
  EXPECT_EQ(f.lblFind->text(), QStringLiteral("Find What:"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Find"));
  EXPECT_EQ(f.cmdNext->text(), QStringLiteral("Find Next"));
  EXPECT_EQ(f.txtFind->accessibleName(), QStringLiteral("Find What:"));
  EXPECT_TRUE(f.lblFind->alignment() & Qt::AlignRight);
  // QFont returns the family that was asked for, so this holds even where the font is not
  // installed; the style hint then steers the substitute.
  EXPECT_EQ(f.txtFind->font().family(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(f.txtFind->font().styleHint(), QFont::SansSerif);
  EXPECT_DOUBLE_EQ(f.txtFind->font().pointSizeF(), 9.75);
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
  const int dpi = f.logicalDpiX();
  // A twip is 1/1440 inch, so at 96 dpi 5745 twips make 383 pixels.
  EXPECT_EQ(f.width(), destlists::twipsToPixels(5865 - 120, dpi));
  EXPECT_EQ(f.finder().SearchStartRow, 0);
}

TEST_F(FindTest, TypingInTheWindowSelectsInTheShownListAndItsView) {
  QMainWindow window;
  window.resize(600, 300);
  destlists::DestListsUi lists(&window);
  std::vector<std::pair<QString, QString>> entries;
  // The number is padded to six digits: entry 25 has code 0000000025 and name "STOP 25", so list
  // row and stop number agree.
  for (int i = 1; i <= 300; ++i) entries.push_back({QStringLiteral("0000%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("STOP %1").arg(i)});
  makeList(0, entries);
  project::ListChanged(0);
  window.show();
  frmFind f(&window);
  f.show();
  // Each key searches anew: "stop " hits row 1, "stop 2" row 2 and "stop 25" row 25.
  QTest::keyClicks(f.txtFind, "stop 25");
  EXPECT_EQ(f.finder().SearchStartRow, 25);
  EXPECT_EQ(list(0).selectedRow, 25);
  QTest::keyClicks(f.txtFind, "0");
  EXPECT_EQ(list(0).selectedRow, 250);
  destlists::DestListView* view = lists.fgData(0);
  EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
  // The view's model has no title row and counts from 0, so list row 250 is 249 here.
  EXPECT_EQ(view->selectionModel()->selectedRows().value(0).row(), 249);
  // The hit goes to the top only if enough rows follow it. With 10 rows visible the maximum is 290
  // and 249 is reached; with more than 51 visible the bar stops at its maximum.
  EXPECT_EQ(view->verticalScrollBar()->value(), std::min(249, view->verticalScrollBar()->maximum()));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FindTest, EnterAndF3RunFindNextAndDoNotReachTheTextBox) {
  frmFind f;
  f.show();
  // The spy would count any Return or Enter that got through to the text box; it must still read 0
  // at the end.
  QSignalSpy returns(f.txtFind, &QLineEdit::returnPressed);
  QTest::keyClicks(f.txtFind, "airport");
  EXPECT_EQ(list(0).selectedRow, 3);
  struct Case {
    Qt::Key key;
    int selected;
    int failures;
  };
  // From row 3 the first key reaches row 5, the last AIRPORT; the other two miss and stay there,
  // each adding one message.
  for (const Case c : {Case{Qt::Key_Return, 5, 0}, Case{Qt::Key_F3, 5, 1}, Case{Qt::Key_Enter, 5, 2}}) {
    QTest::keyClick(f.txtFind, c.key);
    EXPECT_EQ(list(0).selectedRow, c.selected) << c.key;
    EXPECT_EQ(failures(), c.failures) << c.key;
  }
  // The same from a button that has the focus.
  f.cmdCancel->setFocus();
  // A third miss shows that Return ran Find Next here too; had it pressed the focused Cancel, the
  // window would have closed.
  QTest::keyClick(f.cmdCancel, Qt::Key_Return);
  EXPECT_EQ(failures(), 3);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.txtFind->text(), QStringLiteral("airport"));
  EXPECT_EQ(returns.count(), 0);
  // Esc presses Cancel, which closes the window.
  QTest::keyClick(f.txtFind, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FindTest, FindNextClickedGoesOnAndCancelCloses) {
  frmFind f;
  f.show();
  // The text box is empty, so each click simply moves one row down, from the initial 0 to 1 and
  // then 2.
  QTest::mouseClick(f.cmdNext, Qt::LeftButton);
  EXPECT_EQ(list(0).selectedRow, 1);
  QTest::mouseClick(f.cmdNext, Qt::LeftButton);
  EXPECT_EQ(list(0).selectedRow, 2);
  QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
