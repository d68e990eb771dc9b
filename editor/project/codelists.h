#pragma once
// The three code lists of the main window as plain data: 0 Destination,
// 1 Information, 2 AVL. Each row holds four cells (column 0 the full code)
// and whether it is shaded; the main window's grids show them. LoadLists
// builds them from the route and information files of the data folder.
#include "basic.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace project {

inline constexpr int kListColumns = 4;
enum ListIndex : int { DestinationList = 0, InformationList = 1, AvlList = 2 };

struct ListRow {
  QStringList cells;    // kListColumns texts
  bool shaded = false;  // the button-face colour of alternate route runs
};

// A list as its grid holds it. Rows are counted as the grid counts them:
// row 0 is the title row, entries are rows 1 .. rows.size(). The current
// cell (selectedRow, col) and the selection's far corner (rowSel, colSel)
// span the selection; topRow is the first row in view. The main window's
// views show exactly this and write the user's clicks and scrolls back.
struct CodeList {
  QStringList titles;                   // column titles
  std::array<int, kListColumns> widths{};  // twips; 0 hides the column
  std::vector<ListRow> rows;            // grid rows 1 .. rows.size()
  int selectedRow = 0;                  // the current row (the grid's Row), 0 for none
  int col = 0;                          // the current column (Col)
  int rowSel = 0;                       // the selection's end row (RowSel)
  int colSel = 0;                       // the selection's end column (ColSel)
  int topRow = 1;                       // the first entry row in view (TopRow)
  bool hidden = false;
};

// As designed: the Destination list shown, the other two hidden.
struct CodeLists {
  CodeLists() { lists[InformationList].hidden = lists[AvlList].hidden = true; }
  std::array<CodeList, 3> lists;
};

CodeLists& codeLists();

// What shows the lists (the main window's views) is told after a list
// changed: `list` 0 to 2, or -1 for all three. Every routine here that
// changes a list calls it; code that changes a list's data itself calls it
// afterwards. Without an observer it does nothing.
void ListChanged(int list);
void setListObserver(std::function<void(int list)> observer);

// Titles and widths of the three lists; with `clear`, or for a list without
// rows, the list is emptied. Sets RouteColumnShown ("RB=1" in the console
// parameters) and DestColumnLength (4 with the route column, else 10 when a
// route file has a long code, else 4). Every list's current cell becomes
// row 0, column 0, its selection with it.
void SetupGrids(bool clear);
// Selects grid row `row` of list `list` when the list has a row: the row
// current, column 0 current and the selection to the last column.
void SelectGridRow(int list, int row);
// Collapses the selection to the current row, column 0 current and the
// selection's end column, and sorts the rows by column 0, ascending,
// without regard to case (the current row keeps its number).
void ResetGridSelection(int list);

// The lists anew from DataFolder: route files ("????????.??r", 12
// characters) to the Destination list when their names begin with two
// digits, else to the AVL list; information files (InfoFilePattern) to the
// Information list. A file whose code differs from its name is reported
// ("filemaybecorrupt") and skipped. Sets ListsLoaded; a failure is
// reported ("DESTLIST/LoadLists : ") and keeps the rows added so far. The
// views are told of all three lists at its end, whatever the way out.
void LoadLists();

}  // namespace project
