#pragma once
// The font editor's operations on whole fonts, each one transaction on
// FontFile so that a font's HeaderTab row and its table come and go
// together: a new empty font (the new font dialog), the header edit (the
// font header editor), the copy under a new name (Save As) and the removal.
#include "fontdb.h"

#include <QString>

#include <cstdint>

namespace fontdb {

// The number settings of the font dialogs: Down decreases by 1 above the
// minimum and otherwise sets the minimum; Up the same towards the maximum.
int16_t spinDown(int16_t value, int16_t minimum, int16_t maximum);
int16_t spinUp(int16_t value, int16_t minimum, int16_t maximum);

// The new font dialog's values.
struct NewFontValues {
  QString name;
  int16_t Height = 7;
  int16_t Width = 5;
  int16_t Space = 3;
  int16_t Inter = 2;
  int16_t ULE = 2;
};

enum class NewFontResult {
  Created,       // DialogCancelled 0, CurrentFont the new font's values
  NameRefused,   // the name box is to take the focus again (name changed as shown)
  Failed,        // reported ("NEWFONT/cmdDone : "); nothing written
};

// The new font dialog's OK: checks the name (a name longer than 9
// characters is offered cut, an empty or refused one gets "fontmust", an
// existing one "thefontal" and an emptied box), then creates the HeaderTab
// row (FAverage 0), the table and its space row (Summary = Space) and
// confirms with "hasbeen". The working copy's columns are not touched.
NewFontResult newFontOk(NewFontValues& values);

// The font header editor's OK: Space, Inter, ULE and FHeight of the font's
// HeaderTab row (nothing written when there is none), then the same values
// in CurrentFont and the space width in FontWidths. False after a reported
// failure ("FPARAMED/cmdDone : "), with nothing changed.
bool writeFontHeader(const QString& name, int16_t space, int16_t inter, int16_t ule, int16_t height);

// Save As: asks the new name ("enternew", again while it is refused);
// an existing name gets "thefontal". The copy gets a HeaderTab row
// (FAverage 0), the source's table with every row and CharIdx, and the
// working copy stored into it (the unsaved changes); the source stays as it
// was. The new name, or empty when nothing was made (a failure is reported
// with "FONTEDIT/mnuSaveAs : ").
QString saveFontAs();

// Drops the font's table and deletes its HeaderTab row; false after a
// reported failure ("FONTEDIT/mnuRemove : "), with nothing removed.
bool removeFont(const QString& name);

}  // namespace fontdb
