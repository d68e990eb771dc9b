/*
 * Checks the main window's three code lists, first as plain data and then through their Qt views.
 * The data tests fill the lists with openDemo or makeList, call a routine of destlists or project,
 * and read back columns, row colours and the cursor. Rows count from 1 in the lists and from 0 in
 * the Qt models, so the view tests shift by one. The lists and the state around them are global,
 * so a test with several cases refills what it reads for each case. makeList by itself notifies
 * nobody, so a view test that uses it calls ListChanged before it reads the view.
 */
#include "lists_fixture.h"

#include "destlistview.h"
#include "frmDestList.h"
#include "frmFind.h"
#include "language.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

using destlists::kButtonFace;
using destlists::kGridBackground;
using project::codeLists;

// Asks for the colour of each data row in turn. Row 0 is the title row and is left out, so the
// result has one entry per code and is empty for an empty list.
std::vector<uint32_t> colours(int index) {
  std::vector<uint32_t> out;
  for (int r = 1; r <= int(codeLists().lists[size_t(index)].rows.size()); ++r) {
    out.push_back(destlists::GridRowColor(index, r));
  }
  return out;
}

// ---------------------------------------------------------------------------
// The demo project

TEST_F(ListsTest, TheDemoGivesFiveDestinationRowsInCodeOrderThreeInformationRowsAndNoAvl) {
  openDemo();
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].text.toStdString());
  EXPECT_EQ(column(0, 0), (std::vector<QString>{"0000120001", "0000120002", "0000340001", "0000340002", "0000560001"}));
  // Codes that do not begin with "000000": column 2 shows all ten characters.
  EXPECT_EQ(core::state().DestColumnLength, 10);
  // With ten characters shown nothing is cut off, so the visible column 2 equals the hidden full
  // code in column 0.
  EXPECT_EQ(column(0, 2), column(0, 0));
  EXPECT_EQ(column(1, 0), (std::vector<QString>{"01", "02", "03"}));
  EXPECT_EQ(column(1, 2), (std::vector<QString>{"01", "02", "03"}));
  EXPECT_TRUE(list(2).rows.empty());
  EXPECT_EQ(list(0).titles, (QStringList{"", LANGUAGE::langStrOLE("route"), LANGUAGE::langStrOLE("dest2"),
                                         LANGUAGE::langStrOLE("driversmsg2")}));
  EXPECT_EQ(list(1).titles[2], LANGUAGE::langStrOLE("info2"));
  EXPECT_EQ(list(2).titles[2], LANGUAGE::langStrOLE("AVL"));
  // Row 1 of the shown list selected, then the selection collapsed to its
  // hidden column 0 by the sort.
  EXPECT_EQ(cursor(0), (std::vector<int>{1, 0, 1, 0, 1}));
}

// Rows whose codes share the same route part form a group, and the groups alternate between the
// two colours. The demo's parts 0012, 0012, 0034, 0034, 0056 therefore give A, A, B, B, C.
TEST_F(ListsTest, TheRouteColumnWidensTheDestinationListAndShadesEveryOtherRouteGroup) {
  // C is the same colour as A. It has its own name so that the expected rows read as three groups.
  const uint32_t A = kGridBackground, B = kButtonFace, C = kGridBackground;
  struct Case {
    std::string cpparams;
    bool routeColumn;
    int width;
    std::vector<uint32_t> shading;
  };
  const std::vector<Case> cases = {
      {"", false, 4600, {A, A, A, A, A}},
      {"TU=1", false, 4600, {A, A, A, A, A}},
      {"RB=1", true, 5600, {A, A, B, B, C}},
      {"TU=1,RB=1,XY=2", true, 5600, {A, A, B, B, C}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cpparams);
    openDemo(c.cpparams.empty() ? " " : c.cpparams);
    EXPECT_EQ(bool(core::state().RouteColumnShown), c.routeColumn);
    EXPECT_EQ(destlists::ListWidth(0), c.width);
    EXPECT_EQ(destlists::ListWidth(1), 4600);
    EXPECT_EQ(destlists::ListWidth(2), 4600);
    // ListWidth is the sum of these: 0 + 0 + 1600 + 3000 = 4600, or 5600 once the route column
    // takes its 1000. A hidden column is one of width 0.
    EXPECT_EQ(list(0).widths, (std::array<int, 4>{0, c.routeColumn ? 1000 : 0, 1600, 3000}));
    EXPECT_EQ(colours(0), c.shading);
    // The information list keeps the plain background even when the route column is on, since only
    // list 0 is grouped by route.
    EXPECT_EQ(colours(1), (std::vector<uint32_t>{A, A, A}));
    if (c.routeColumn) {
      // The ten-character code is split when the route column shows: 0000120001 gives characters 3
      // to 6, 0012, to column 1 and the last four, 0001, to column 2.
      EXPECT_EQ(core::state().DestColumnLength, 4);
      EXPECT_EQ(column(0, 1), (std::vector<QString>{"0012", "0012", "0034", "0034", "0056"}));
      EXPECT_EQ(column(0, 2), (std::vector<QString>{"0001", "0002", "0001", "0002", "0001"}));
    }
  }
}

// ---------------------------------------------------------------------------
// The routines on lists made in the test

TEST_F(ListsTest, SortingComparesCodesAsTextWithoutRegardToCase) {
  // Codes are compared as text with case ignored, and equal ones keep their order. A comparison
  // that minded case would put Za00120001 before ab00120001, and a numeric one would put 3 before
  // 20 and 100.
  struct Case {
    std::vector<QString> codes;
    std::vector<QString> sorted;
  };
  const std::vector<Case> cases = {
      {{"b", "A", "C", "a"}, {"A", "a", "b", "C"}},  // equal but for case: their order kept
      {{"Za00120001", "ab00120001", "AB00120000"}, {"AB00120000", "ab00120001", "Za00120001"}},
      {{"10", "03", "01", "02"}, {"01", "02", "03", "10"}},  // digits of one length: by value
      {{"100", "20", "3"}, {"100", "20", "3"}},              // as text, not as numbers
  };
  for (const Case& c : cases) {
    std::vector<std::pair<QString, QString>> entries;
    for (const QString& code : c.codes) entries.push_back({code, QString()});
    makeList(1, entries);
    // A row is selected before the sort to show that the cursor keeps the row number and does not
    // follow the entry: in the first case row 2 is entered as "A" and holds "a" afterwards.
    project::SelectGridRow(1, 2);
    // The reset both sorts the list and collapses the selection, so the two results are checked
    // together.
    project::ResetGridSelection(1);
    EXPECT_EQ(column(1, 0), c.sorted);
    // The selection collapses to the current row's column 0; the row keeps its number.
    EXPECT_EQ(cursor(1), (std::vector<int>{2, 0, 2, 0, 1}));
  }
}

TEST_F(ListsTest, FlexGridRowColorColoursOneRowAndLeavesTheCurrentCellAndTheSelection) {
  struct Case {
    int row;
    uint32_t colour;
    std::vector<uint32_t> after;
  };
  const uint32_t A = kGridBackground, B = kButtonFace;
  const std::vector<Case> cases = {
      {1, B, {B, A, A}},
      {3, B, {A, A, B}},
      {4, B, {A, A, A}},   // past the end: nothing
      {99, B, {A, A, A}},  // far past it
      {0, B, {A, A, A}},   // the title row keeps its colour
      {2, A, {A, A, A}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    makeList(0, {{"0000120001", "A"}, {"0000120002", "B"}, {"0000120003", "C"}});
    project::SelectGridRow(0, 2);
    // The cursor stands on row 2 while other rows are coloured, so a routine that moved to the row
    // it paints and did not come back would show here.
    const std::vector<int> before = cursor(0);
    destlists::FlexGridRowColor(0, c.row, c.colour);
    EXPECT_EQ(colours(0), c.after);
    EXPECT_EQ(cursor(0), before);
  }
  // Back to the background.
  destlists::FlexGridRowColor(0, 2, B);
  destlists::FlexGridRowColor(0, 2, A);
  EXPECT_EQ(colours(0), (std::vector<uint32_t>{A, A, A}));
}

TEST_F(ListsTest, SelectGridRowSelectsTheWholeRowAndDoesNothingOnAnEmptyList) {
  std::vector<int> told;
  // Records which list each notice names, so the test can tell a silent call from one that tells
  // the views to refresh.
  project::setListObserver([&](int l) { told.push_back(l); });
  makeList(2, {});
  project::SelectGridRow(2, 1);
  // Asking for row 1 of an empty list leaves the cursor at 0, which stands for no row, and sends
  // no notice.
  EXPECT_EQ(cursor(2), (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_TRUE(told.empty());

  makeList(2, {{"AB00120001", "X"}, {"AB00120002", "Y"}});
  project::SelectGridRow(2, 2);
  // The selection runs from column 0 to column 3, the last one, so the whole row is marked and not
  // just one cell.
  EXPECT_EQ(cursor(2), (std::vector<int>{2, 0, 2, 3, 1}));
  // Exactly one notice, from SelectGridRow; filling the list with makeList added none.
  EXPECT_EQ(told, std::vector<int>{2});
}

// The flag decides whether the entries survive. Without it the rows and their colours stay and
// only the cursor goes back to row 0; with it all three lists lose their rows.
TEST_F(ListsTest, SetupGridsKeepsEntriesAndColoursWithoutResetAndEmptiesEveryListWithIt) {
  makeList(0, {{"0000120001", "A"}, {"0000120002", "B"}});
  makeList(1, {{"01", "X"}});
  destlists::FlexGridRowColor(0, 2, kButtonFace);
  project::SelectGridRow(0, 2);
  project::SetupGrids(false);
  EXPECT_EQ(column(0, 0), (std::vector<QString>{"0000120001", "0000120002"}));
  EXPECT_EQ(colours(0), (std::vector<uint32_t>{kGridBackground, kButtonFace}));
  EXPECT_EQ(column(1, 0), std::vector<QString>{"01"});
  EXPECT_EQ(cursor(0), (std::vector<int>{0, 0, 0, 0, 1}));  // row 0, column 0 current
  project::SetupGrids(true);
  for (int l = 0; l < 3; ++l) EXPECT_TRUE(list(l).rows.empty()) << l;
}

TEST_F(ListsTest, TheListSwitchShowsOneListSelectsItsRowOneAndSetsTheCodeState) {
  struct Case {
    int16_t index;
    int rows;
    int16_t idLength;
    bool avlVisible;
    int selected;
  };
  // The information list takes its code length from this setting, while the other two lists use
  // ten. Three is chosen so that the two sources cannot be confused.
  core::state().MaxMsgIdDigits = 3;
  const std::vector<Case> cases = {
      {0, 2, 10, false, 1},
      {1, 3, 3, false, 1},
      {2, 0, 10, true, 0},  // no entries: no selection
      {2, 1, 10, true, 1},
      {0, 0, 10, false, 0},
  };
  std::vector<bool> menus;
  project::windowHooks().UpdateMenus = [&](bool some) { menus.push_back(some); };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << "/" << c.rows);
    // All three lists are emptied first, so rows of an earlier case cannot count in this one, as
    // when list 2 is tried with no entries and then with one.
    for (int l = 0; l < 3; ++l) makeList(l, {});
    std::vector<std::pair<QString, QString>> entries;
    // Pads the row number to two digits, so r = 2 gives 0000120002. The same form serves the
    // information list too, because only the number of rows matters here.
    for (int r = 0; r < c.rows; ++r) entries.push_back({QStringLiteral("00001200%1").arg(r, 2, 10, QLatin1Char('0')), {}});
    makeList(c.index, entries);
    // Any value but 1 would do: it shows that the switch really sets IdStart back to 1.
    destlists::listState().IdStart = 7;
    menus.clear();
    // One call has to move several things together: which list is hidden, the selected row, the
    // current list and mode, the code length and the menus.
    destlists::opDestInfo_Click(c.index);
    for (int l = 0; l < 3; ++l) EXPECT_EQ(list(l).hidden, l != c.index) << l;
    EXPECT_EQ(list(c.index).selectedRow, c.selected);
    EXPECT_EQ(core::state().CurrentList, c.index);
    EXPECT_EQ(core::state().IdMode, c.index);
    EXPECT_EQ(core::state().IdLength, c.idLength);
    EXPECT_EQ(destlists::listState().IdStart, 1);
    EXPECT_EQ(bool(core::state().AvlListVisible), c.avlVisible);
    // Comparing the whole vector also checks that the menus are updated once per switch, not
    // several times.
    EXPECT_EQ(menus, std::vector<bool>{false});  // no project: no sign configured
  }
}

// The two commands have different conditions. Edit needs a loaded project but no entries; Delete
// needs entries and the Delete key but no loaded project. View-only blocks both.
TEST_F(ListsTest, DoubleClickRunsEditAndTheDeleteKeyDeleteOnlyWhenAllowed) {
  struct Case {
    bool viewOnly;
    bool loaded;
    int rows;
    int key;
    bool edit;
    bool del;
  };
  const std::vector<Case> cases = {
      {false, true, 2, destlists::kDeleteKey, true, true},
      {true, true, 2, destlists::kDeleteKey, false, false},   // view-only: neither
      {false, false, 2, destlists::kDeleteKey, false, true},  // before a project: no Edit
      {false, true, 0, destlists::kDeleteKey, true, false},   // no entries: no Delete
      {false, true, 2, 45, true, false},                      // Insert: nothing
      {false, true, 2, 8, true, false},                       // Backspace: nothing
  };
  int edits = 0, deletes = 0;
  destlists::listCommands().cmdEdit_Click = [&] { ++edits; };
  destlists::listCommands().cmdDelete_Click = [&] { ++deletes; };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewOnly << c.loaded << c.rows << "/" << c.key);
    core::state().ViewOnly = c.viewOnly;
    core::state().ListsLoaded = c.loaded;
    // Both branches spell out the vector type because a conditional expression needs one common
    // type and bare braces have none.
    makeList(0, c.rows ? std::vector<std::pair<QString, QString>>{{"0000120001", ""}, {"0000120002", ""}}
                       : std::vector<std::pair<QString, QString>>{});
    edits = deletes = 0;
    // The return value says whether the command was allowed, and the counters below say whether it
    // ran.
    EXPECT_EQ(destlists::fgData_DblClick(0), c.edit);
    EXPECT_EQ(destlists::fgData_KeyDown(0, c.key, 0), c.del);
    EXPECT_EQ(edits, c.edit ? 1 : 0);
    EXPECT_EQ(deletes, c.del ? 1 : 0);
  }
  // Unset commands do nothing.
  destlists::listCommands() = destlists::ListCommands{};
  // ListsLoaded is still true from the last case, so clearing view-only is enough to allow Edit
  // again. The call then returns true although no command is set to run.
  core::state().ViewOnly = false;
  EXPECT_TRUE(destlists::fgData_DblClick(0));
}

TEST_F(ListsTest, TheTitleNamesTheProjectOnlyWhileTheListsAreLoaded) {
  const QString start = LANGUAGE::langStrOLE("tibrodl") + QStringLiteral(": ");
  EXPECT_EQ(destlists::CaptionText(), start + LANGUAGE::langStrOLE("nolist"));
  // The literal pins the wording. The check above builds both sides from the same language keys
  // and would not notice a wrong text behind them.
  EXPECT_EQ(destlists::CaptionText(), QStringLiteral("Tibro Destination List: No list loaded"));
  openDemo();
  EXPECT_EQ(destlists::CaptionText(), start + QString::fromStdString(demo_.string()) + QStringLiteral("/demo.mdb"));
  // Only the flag changes, so the title must depend on it and not on a project path left over from
  // the opening.
  core::state().ListsLoaded = false;
  EXPECT_EQ(destlists::CaptionText(), start + LANGUAGE::langStrOLE("nolist"));
}

// Sizes are in twips. The width is raised to at least 7800, the height to at least buttonsBottom +
// 800, and the lists get the final height less 1020: a height of 5000 with buttons down to 6000
// becomes 6800, and the lists get 5780.
TEST_F(ListsTest, TheResizeKeepsAMinimumWidthRoomForTheButtonsAndSizesTheLists) {
  struct Case {
    int width, height;
    bool minimised;
    int buttonsBottom;
    bool routeColumn;
    // Empty when the window is minimised: its size then means nothing for the layout, so none is
    // returned.
    std::optional<destlists::Layout> layout;
  };
  const std::vector<Case> cases = {
      {7665, 12180, false, 6000, false, destlists::Layout{7800, 12180, 11160, 4600}},
      {9000, 12180, false, 6000, true, destlists::Layout{9000, 12180, 11160, 5600}},
      {9000, 5000, false, 6000, false, destlists::Layout{9000, 6800, 5780, 4600}},  // the buttons need 6,800
      {9000, 6800, false, 6000, false, destlists::Layout{9000, 6800, 5780, 4600}},
      {100, 100, true, 6000, false, std::nullopt},
  };
  for (const Case& c : cases) {
    // The resize reads the destination list's width from these columns, so 1000 for the route
    // column turns 4600 into 5600.
    list(0).widths = {0, c.routeColumn ? 1000 : 0, 1600, 3000};
    const std::optional<destlists::Layout> got = destlists::Form_Resize(c.width, c.height, c.minimised, c.buttonsBottom);
    // Has to stop the test on a mismatch, because the lines below read both values and an empty
    // optional must not be read.
    ASSERT_EQ(got.has_value(), c.layout.has_value());
    if (!got) continue;
    EXPECT_EQ((std::vector<int>{got->width, got->height, got->listHeight, got->destListWidth}),
              (std::vector<int>{c.layout->width, c.layout->height, c.layout->listHeight, c.layout->destListWidth}));
  }
}

// A twip is 1/1440 inch, so pixels are twips * dpi / 1440, rounded to the nearest: 4600 at 96 dpi
// is 306.67 and gives 307.
TEST(Twips, BecomePixelsByTheLogicalDpi) {
  struct Case {
    int twips, dpi, pixels;
  };
  for (const Case c : {Case{15, 96, 1}, Case{4600, 96, 307}, Case{1600, 96, 107}, Case{3000, 96, 200},
                       Case{1440, 120, 120}, Case{1000, 144, 100}, Case{0, 96, 0}}) {
    EXPECT_EQ(destlists::twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << "@" << c.dpi;
  }
  // The way back, 520 * 1440 / 96 = 7800, is the minimum window width used by the resize.
  EXPECT_EQ(destlists::pixelsToTwips(520, 96), 7800);
}

// ---------------------------------------------------------------------------
// The views

class ListViewsTest : public ListsTest {
 protected:
  // The base fixture prepares the lists first, since the views built here show them.
  void SetUp() override {
    ListsTest::SetUp();
    window_ = std::make_unique<QMainWindow>();
    window_->resize(600, 700);
    ui_ = new destlists::DestListsUi(window_.get());
  }
  // Runs in the reverse order of SetUp, so the window is gone before the base fixture does its own
  // teardown.
  void TearDown() override {
    window_.reset();
    ListsTest::TearDown();
  }
  destlists::DestListView* view(int i) const { return ui_->fgData(i); }
  // Uses the view's own resolution, so the expected pixel sizes hold on a display of any scale.
  int px(int twips) const { return destlists::twipsToPixels(twips, view(0)->logicalDpiX()); }
  // Reads the model and not the painted cells, so it also works for hidden columns and for rows
  // scrolled out of sight.
  static std::vector<QString> shown(const destlists::DestListView* v, int col) {
    std::vector<QString> out;
    for (int r = 0; r < v->model()->rowCount(); ++r) out.push_back(v->model()->index(r, col).data().toString());
    return out;
  }
  // The grid rows that the view shows selected.
  static std::vector<int> selectedRows(const destlists::DestListView* v) {
    std::vector<int> out;
    // Qt reports a row here only if all its columns are selected, so a single selected cell would
    // not count. The 1 turns the model's row into the grid's.
    for (const QModelIndex& i : v->selectionModel()->selectedRows()) out.push_back(i.row() + 1);
    // Qt promises no order for the selected rows, so they are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
  }

  std::unique_ptr<QMainWindow> window_;
  destlists::DestListsUi* ui_ = nullptr;
};

TEST_F(ListViewsTest, TheViewsShowTheDemoAsTheListsHoldIt) {
  // A child widget counts as visible only while its window is shown, so the visibility checks need
  // this first.
  window_->show();
  openDemo("RB=1");
  ui_->opDestInfo_Click(0);
  destlists::DestListView* dest = view(0);
  EXPECT_TRUE(dest->isVisible());
  EXPECT_FALSE(view(1)->isVisible());
  EXPECT_FALSE(view(2)->isVisible());
  EXPECT_EQ(shown(dest, 0), column(0, 0));
  EXPECT_EQ(shown(dest, 2), (std::vector<QString>{"0001", "0002", "0001", "0002", "0001"}));
  EXPECT_EQ(shown(view(1), 3), column(1, 3));
  EXPECT_EQ(view(2)->model()->rowCount(), 0);
  EXPECT_EQ(dest->model()->headerData(1, Qt::Horizontal).toString(), LANGUAGE::langStrOLE("route"));
  EXPECT_EQ(dest->model()->headerData(3, Qt::Horizontal).toString(), LANGUAGE::langStrOLE("driversmsg2"));
  EXPECT_EQ(dest->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Route"));
  EXPECT_EQ(dest->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Driver's message"));
  EXPECT_EQ(dest->model()->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
  EXPECT_EQ(dest->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
  EXPECT_EQ(dest->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
  // Column 0 hidden; the others as wide as their twips.
  EXPECT_TRUE(dest->isColumnHidden(0));
  EXPECT_FALSE(dest->isColumnHidden(1));
  EXPECT_TRUE(view(1)->isColumnHidden(1));
  EXPECT_EQ(dest->columnWidth(1), px(1000));
  EXPECT_EQ(dest->columnWidth(2), px(1600));
  EXPECT_EQ(dest->columnWidth(3), px(3000));
  // The columns add up to 1000 + 1600 + 3000 = 5600 twips; widthForColumns turns that sum into the
  // width of the whole view.
  EXPECT_EQ(dest->width(), dest->widthForColumns(5600));
  EXPECT_EQ(view(1)->width(), view(1)->widthForColumns(4600));
  // Shading: A, A, B, B, C.
  std::vector<bool> shaded;
  // A plain row returns no brush at all, so a valid background marks a shaded row.
  for (int r = 0; r < 5; ++r) shaded.push_back(dest->model()->index(r, 1).data(Qt::BackgroundRole).isValid());
  EXPECT_EQ(shaded, (std::vector<bool>{false, false, true, true, false}));
  // A shaded row takes the palette's button colour, so it follows the desktop's theme.
  EXPECT_EQ(dest->model()->index(2, 3).data(Qt::BackgroundRole).value<QBrush>().color(),
            QApplication::palette().color(QPalette::Button));
  // The font asked for by name.
  EXPECT_EQ(dest->font().family(), QStringLiteral("Courier New"));
  // family() returns the name asked for even where that font is not installed. The hint is what
  // steers Qt to another fixed-width font in that case.
  EXPECT_EQ(dest->font().styleHint(), QFont::Monospace);
  EXPECT_TRUE(dest->font().bold());
  EXPECT_DOUBLE_EQ(dest->font().pointSizeF(), 9.75);
  EXPECT_EQ(selectedRows(dest), std::vector<int>{1});
}

TEST_F(ListViewsTest, TheSwitchButtonsShowOneListAtATime) {
  window_->show();
  openDemo();
  struct Case {
    int index;
    int selected;  // row 1 of a list with entries; none without
  };
  // List 0 comes last, so that going back to it is a real change from list 2.
  for (const Case c : {Case{1, 1}, Case{2, 0}, Case{0, 1}}) {
    // On the button's round mark: a radio button takes clicks on its mark and its text only.
    QRadioButton* button = ui_->opDestInfo(c.index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    EXPECT_TRUE(ui_->opDestInfo(c.index)->isChecked());
    EXPECT_EQ(core::state().CurrentList, c.index);
    for (int l = 0; l < 3; ++l) EXPECT_EQ(view(l)->isVisible(), l == c.index) << c.index << "/" << l;
    EXPECT_EQ(selectedRows(view(c.index)).size(), size_t(c.selected));
    // All three in the same place.
    EXPECT_EQ(view(c.index)->pos(), QPoint(px(120), px(120)));
  }
  EXPECT_EQ(ui_->frInfoDest()->objectName(), QStringLiteral("frInfoDest"));
}

TEST_F(ListViewsTest, TheViewsAndTheSwitchFrameHaveNamesForScreenReaders) {
  EXPECT_EQ(view(0)->accessibleName(), QStringLiteral("Destination list"));
  EXPECT_EQ(view(1)->accessibleName(), QStringLiteral("Information list"));
  EXPECT_EQ(view(2)->accessibleName(), QStringLiteral("AVL list"));
  EXPECT_EQ(ui_->frInfoDest()->accessibleName(), QStringLiteral("Lists"));
}

TEST_F(ListViewsTest, TheViewsFollowEveryChangeAndTwoThousandRowsFillFast) {
  window_->show();
  std::vector<std::pair<QString, QString>> entries;
  for (int i = 0; i < 2000; ++i) {
    // Six padded digits after four zeros make ten-character codes, so 1999 becomes 0000001999 and
    // text order is also number order.
    entries.push_back({QStringLiteral("0000%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("ROUTE %1").arg(i)});
  }
  makeList(0, entries);
  QElapsedTimer timer;
  // Started after the list is filled, so the limit covers only the views' refresh and the events
  // it queues.
  timer.start();
  project::ListChanged(0);
  QApplication::processEvents();
  EXPECT_LT(timer.elapsed(), 1000);
  EXPECT_EQ(view(0)->model()->rowCount(), 2000);
  EXPECT_EQ(view(0)->model()->index(1999, 3).data().toString(), QStringLiteral("ROUTE 1999"));

  // A selection and a top row of the data show at once.
  project::CodeList& l = list(0);
  // The fields are written directly, not through SelectGridRow, so the view learns of them only
  // from the ListChanged below.
  l.selectedRow = l.rowSel = 1500;
  l.col = 0;
  l.colSel = 3;
  l.topRow = 1500;
  project::ListChanged(0);
  EXPECT_EQ(selectedRows(view(0)), std::vector<int>{1500});
  // The scroll bar counts rows from 0 and topRow from 1, so top row 1500 is value 1499.
  EXPECT_EQ(view(0)->verticalScrollBar()->value(), 1499);
  EXPECT_EQ(view(0)->rowAt(0), 1499);

  // A colour, a row fewer.
  destlists::FlexGridRowColor(0, 3, kButtonFace);
  // The new colour is there without a ListChanged call in between, unlike the removed row below.
  EXPECT_TRUE(view(0)->model()->index(2, 1).data(Qt::BackgroundRole).isValid());
  l.rows.pop_back();
  project::ListChanged(0);
  EXPECT_EQ(view(0)->model()->rowCount(), 1999);
  // Emptied.
  project::SetupGrids(true);
  // SetupGrids also brings the views up to date by itself, and the selection goes with the rows.
  EXPECT_EQ(view(0)->model()->rowCount(), 0);
  EXPECT_TRUE(view(0)->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(ListViewsTest, AClickSelectsTheRowInTheDataAndAScrollMovesTheTopRow) {
  window_->show();
  std::vector<std::pair<QString, QString>> entries;
  // The 2 is a minimum width: from i = 100 on the codes have eleven characters. Only the row
  // positions matter in this test.
  for (int i = 0; i < 200; ++i) entries.push_back({QStringLiteral("00001200%1").arg(i, 2, 10, QLatin1Char('0')), {}});
  makeList(0, entries);
  project::ListChanged(0);
  destlists::DestListView* v = view(0);
  const QRect cell = v->visualRect(v->model()->index(3, 2));
  // Mouse events go to the viewport, the inner widget that draws the cells, while the key presses
  // below go to the view itself.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell.center());
  // Model row 3 is grid row 4, selected across columns 0 to 3 just as SelectGridRow would do it.
  EXPECT_EQ(cursor(0), (std::vector<int>{4, 0, 4, 3, 1}));
  QTest::keyClick(v, Qt::Key_Down);
  EXPECT_EQ(list(0).selectedRow, 5);
  v->verticalScrollBar()->setValue(20);
  // The link works in this direction too: scroll value 20 makes row 21 the top one in the data.
  EXPECT_EQ(list(0).topRow, 21);
}

TEST_F(ListViewsTest, ADoubleClickAndTheDeleteKeyOnAViewRunTheirCommands) {
  window_->show();
  openDemo();
  int edits = 0, deletes = 0;
  destlists::listCommands().cmdEdit_Click = [&] { ++edits; };
  destlists::listCommands().cmdDelete_Click = [&] { ++deletes; };
  destlists::DestListView* v = view(0);
  const QRect cell = v->visualRect(v->model()->index(1, 2));
  // A double-click comes after a click (QTest's sends only the second press).
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(list(0).selectedRow, 2);  // the click before it selected the row
  QTest::keyClick(v, Qt::Key_Delete);
  EXPECT_EQ(deletes, 1);
  // The same double-click and key are sent again under view-only, and the unchanged counters show
  // that the views go through the same conditions as the direct calls.
  core::state().ViewOnly = true;
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::keyClick(v, Qt::Key_Delete);
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(deletes, 1);
}

TEST_F(ListViewsTest, TheResizeSizesTheListsToTheWindow) {
  window_->show();
  openDemo("RB=1");
  // At 96 dpi the minimum of 7800 twips is 520 pixels, so 300 is too narrow and the resize has to
  // widen the window.
  window_->resize(300, 700);
  ui_->Form_Resize();
  const int dpi = window_->logicalDpiX();
  EXPECT_EQ(window_->width(), destlists::twipsToPixels(7800, dpi));
  // The rule works in twips, so the height is converted, reduced by 1020 and converted back.
  // Subtracting in pixels could round differently.
  const int windowHeight = destlists::pixelsToTwips(window_->height(), window_->logicalDpiY());
  // The hidden lists are sized as well, so a later switch shows them at the right height.
  for (int l = 0; l < 3; ++l) {
    EXPECT_EQ(view(l)->height(), destlists::twipsToPixels(windowHeight - 1020, window_->logicalDpiY())) << l;
  }
  EXPECT_EQ(view(0)->width(), view(0)->widthForColumns(5600));
}

// The main window holds the views in their places on the window.
TEST_F(ListsTest, TheMainWindowShowsTheListsAndItsTitleFollowsTheProject) {
  frmDestList window;
  window.resize(600, 800);
  window.show();
  window.opDestInfo_Click(0);
  openDemo();
  EXPECT_EQ(window.windowTitle(), destlists::CaptionText());
  EXPECT_EQ(window.fgData(0)->model()->rowCount(), 5);
  EXPECT_TRUE(window.fgData(0)->isVisible());
  EXPECT_FALSE(window.fgData(1)->isVisible());
  const int dpi = window.logicalDpiX();
  EXPECT_EQ(window.fgData(0)->mapTo(&window, QPoint(0, 0)).x(), destlists::twipsToPixels(120, dpi));
  // The window is kept at least 7,800 twips wide.
  EXPECT_GE(window.width(), destlists::twipsToPixels(7800, dpi));
  window.opDestInfo_Click(1);
  EXPECT_TRUE(window.fgData(1)->isVisible());
  EXPECT_FALSE(window.fgData(0)->isVisible());
  EXPECT_EQ(window.fgData(1)->model()->rowCount(), 3);
  EXPECT_EQ(window.findChild<QRadioButton*>(QStringLiteral("opDestInfo_1"))->isChecked(), true);
  // Find over the main window: modal, and the list shown follows it.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* f = qobject_cast<frmFind*>(w)) {
        // Setting the text is enough to search: 03 is the third information code, and row 3 is
        // selected without any further button. Cancel then only closes the dialog and keeps the
        // selection.
        f->txtFind->setText(QStringLiteral("03"));
        f->cmdCancel->click();
      }
    }
  });
  window.ShowFind();
  EXPECT_EQ(list(1).selectedRow, 3);
  // The view follows the search: grid row 3 is model row 2. With nothing selected, value(0) would
  // give an invalid index whose row is -1, and the check would fail cleanly.
  EXPECT_EQ(window.fgData(1)->selectionModel()->selectedRows().value(0).row(), 2);
}

}  // namespace
