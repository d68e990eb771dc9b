#include "find.h"

#include "basic.h"
#include "language.h"
#include "msgbox.h"
#include "state.h"

namespace find {

QString searchedText(const project::CodeList& list, int row) {
  const QStringList& cells = list.rows.at(size_t(row - 1)).cells;
  return cells.value(0) + QLatin1Char(' ') + cells.value(3);
}

int16_t findNextRow(const project::CodeList& list, int start, const QString& findText) {
  const QString wanted = basic::trimBlanks(findText);
  const int last = int(list.rows.size());  // Rows - 1
  for (int r = start < 1 ? 1 : start; r <= last; ++r) {
    if (searchedText(list, r).contains(wanted, Qt::CaseInsensitive)) return int16_t(r);
  }
  return -1;
}

int16_t Finder::txtFind_Change(const QString& text) {
  text_ = text;
  SearchStartRow = 1;
  return findAndSelect();
}

int16_t Finder::cmdNext_Click() {
  const int16_t remembered = SearchStartRow;
  SearchStartRow = basic::toInt16(int32_t(SearchStartRow) + 1);
  const int16_t r = findAndSelect();
  if (r == -1) SearchStartRow = remembered;
  return r;
}

int16_t Finder::findAndSelect() {
  const int list = core::state().CurrentList;
  project::CodeList& l = project::codeLists().lists.at(size_t(list));
  const int16_t r = findNextRow(l, SearchStartRow, text_);
  SearchStartRow = r;
  if (r == -1) {
    ui::msgBox(LANGUAGE::langStrOLE("findfail"), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Tibro"));
    return r;
  }
  l.selectedRow = l.rowSel = r;
  l.col = 0;
  l.colSel = project::kListColumns - 1;
  l.topRow = r;
  project::ListChanged(list);
  return r;
}

}  // namespace find
