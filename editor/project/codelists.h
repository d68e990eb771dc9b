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
#include <vector>

namespace project {

inline constexpr int kListColumns = 4;
enum ListIndex : int { DestinationList = 0, InformationList = 1, AvlList = 2 };

struct ListRow {
  QStringList cells;    // kListColumns texts
  bool shaded = false;  // the button-face colour of alternate route runs
};

struct CodeList {
  QStringList titles;                   // column titles
  std::array<int, kListColumns> widths{};  // twips; 0 hides the column
  std::vector<ListRow> rows;            // grid rows 1 .. rows.size()
  int selectedRow = 0;                  // grid row, 0 for none
  bool hidden = false;
};

struct CodeLists {
  std::array<CodeList, 3> lists;
};

CodeLists& codeLists();

// Titles and widths of the three lists; with `clear`, or for a list without
// rows, the list is emptied. Sets RouteColumnShown ("RB=1" in the console
// parameters) and DestColumnLength (4 with the route column, else 10 when a
// route file has a long code, else 4).
void SetupGrids(bool clear);
// Selects grid row `row` of list `list` when the list has a row.
void SelectGridRow(int list, int row);
// Sorts the list's rows by column 0, ascending, without regard to case.
void ResetGridSelection(int list);

// The lists anew from DataFolder: route files ("????????.??r", 12
// characters) to the Destination list when their names begin with two
// digits, else to the AVL list; information files (InfoFilePattern) to the
// Information list. A file whose code differs from its name is reported
// ("filemaybecorrupt") and skipped. Sets ListsLoaded; a failure is
// reported ("DESTLIST/LoadLists : ") and keeps the rows added so far.
void LoadLists();

}  // namespace project
