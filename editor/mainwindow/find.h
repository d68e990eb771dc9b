#pragma once
// Find as plain code: the search of the list shown in the main
// window (CurrentList) for a text in an entry's code or its column 3, and
// what frmFind's events do with it. frmFind (frmFind.h) holds the widgets
// and forwards its events here.
#include "codelists.h"

#include <QString>

#include <cstdint>

namespace find {

// The searched text of grid row `row`: column 0 (the code), a blank and
// column 3.
QString searchedText(const project::CodeList& list, int row);

// The first row from `start` to the last whose searched text holds
// `findText` (trimmed of blanks), letters compared without regard to case;
// an empty text is found in every row. -1 when none. The title row is never
// searched: a start below 1 starts at row 1. The search does not wrap.
int16_t findNextRow(const project::CodeList& list, int start, const QString& findText);

// The search state of one frmFind, from its load to its unload.
class Finder {
 public:
  // The row the next search starts from; afterwards the row found or -1.
  int16_t SearchStartRow = 0;

  // txtFind's text changed: search again from row 1.
  int16_t txtFind_Change(const QString& text);
  // Find Next: from the row below the last one found; when nothing is
  // found, the next Find Next starts from the same place again.
  int16_t cmdNext_Click();

  // Searches the shown list from SearchStartRow and keeps the row found in
  // it. Not found: the message "findfail" (OK, title "Tibro"). Found: the
  // row becomes current with column 0, the selection runs to the last
  // column and the row becomes the list's top row. The result is the row or -1.
  int16_t findAndSelect();

  const QString& text() const { return text_; }

 private:
  QString text_;
};

}  // namespace find
