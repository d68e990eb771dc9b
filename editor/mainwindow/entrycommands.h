#pragma once
// The main window's New, Edit, Delete and Preview commands and the list
// routines other commands use (SetRowCode, GetSelectedCode), as plain code
// over the lists' data (project::codeLists()) and the route model. They work
// on the list shown (CurrentList) and its selected row. The dialogs, the
// designer and the preview are reached through windows(), so tests can put
// fakes in their place.
#include "basic.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace entry {

// The windows the commands open, each modal. Their outcome is in the shared
// flags (DialogCancelled, NewDestinationPending, EditSignsRequested) and the
// route model, as the dialogs leave them.
struct EntryWindows {
  // frmNewId: on OK, CurrentId, DriverPages and PageRecords hold the new
  // destination and NewDestinationPending is set.
  std::function<void()> showNewId;
  // frmIdentifier for the entry whose code is given (the copied entry in
  // copy mode); QDialog::Accepted after OK or Edit Signs.
  std::function<int(const QString& selectedCode)> showIdentifier;
  // The sign designer on a sign of the route model.
  std::function<void(int16_t sign)> openDesigner;
  // Renders every page of the fitted signs again; core::state().bNewRoute
  // tells whether the pages are a new destination's, drawn as they stand.
  std::function<void(QString& code)> regenerateRoute;
  // frmPreview on the route model. While unset, Preview is disabled and
  // New ends without it.
  std::function<void()> showPreview;
};

// The windows the commands use; at first those of defaultWindows(nullptr).
EntryWindows& windows();
// The editor's own dialogs over `parent`, the designer through its window
// hook, regenerateRoute render-only; no preview.
EntryWindows defaultWindows(QWidget* parent);
// Sets the preview window and with it whether the menus' Preview command can
// run (an unset one disables the button).
void setPreviewWindow(std::function<void()> show);

// The driver's column of a row: page 1 of DriverPages trimmed (an unset page
// is empty), followed by "..." when page 2 holds text.
QString driverCell();
// The four cells of a row of `list` for `code`, as New and Edit build it:
// the code; the route code (characters 3 to 6) in the Destination list's
// route-code mode, else empty; the code's shown tail (the last 4 in
// route-code mode or DestCodeWidth characters in the Destination list, the
// last 2 in the Information list, the whole code in the AVL list); and
// driverCell().
QStringList rowCells(int list, const QString& code);

// New: the new-destination dialog (the identifier dialog in copy mode);
// after OK the row is added, the list sorted and the row selected; the
// destination rendered, its route file written and previewed. The row stays
// only when the route file exists at the end.
void cmdNew_Click();
// Edit: the selected entry's route read, its row taken out while the
// identifier dialog runs, then put back with the accepted code and driver's
// text (as it was after Cancel or a failure) and selected; Edit Signs opens
// the designer on the first fitted sign. On an empty list: New, or
// "nostops" in the AVL list.
void cmdEdit_Click();
// Delete: DelCode(0).
void cmdDelete_Click();
// Marks the project modified, asks ("areyou" for mode 0, "areyou1" for
// mode 1); on Yes removes the selected row and exactly its route file.
// 0 deleted, 1 declined or failed.
int16_t DelCode(int16_t mode);
// Preview: the selected entry's route read and shown, unless its code is a
// zero number or its route file is missing.
void cmdPreview_Click();
// Writes `code` into grid row `row` of the list shown: column 0, and the
// route code and shown tail (route-code mode) or the whole code (otherwise)
// in columns 1 and 2. Column 3 and the colour stay. Always true.
bool SetRowCode(int16_t row, const QString& code);
// The selected entry's code (the first IdLength characters of column 0,
// trimmed); with no entry selected, "firstsel2" and the empty text.
QString GetSelectedCode();

}  // namespace entry
