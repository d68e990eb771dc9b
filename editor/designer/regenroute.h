#pragma once
// Rendering a destination again, as the sign designer does it out of sight:
// for the fitted signs of the route model, the content made again from the
// destination lines (File > Regenerate) or left as it is (render only), and
// every page drawn by the renderer. Pages that cannot be laid out go to the
// project's regeneration log.
#include "basic.h"

#include <QString>

#include <cstdint>

namespace designer {

// Set when regenerateRoute has made a sign's content again; File >
// Regenerate clears it when it starts and tells the user at its end.
basic::Bool16& RegenerationDone();

// One line of the regeneration log, without its leading blank: the code
// (information codes, ID mode 1, as "I-" and the code cut or padded to 8;
// the others padded to 10), 2 blanks, the sign, 4 blanks, the page.
QString regenLogLine(const QString& code, int16_t sign, int16_t page);

// Renders every page 1..MaxPages of the fitted signs of the route model
// again and leaves the result in the model; it neither reads nor writes a
// route file, and `code` names the destination only in the log. When
// FontsChanged is set, the signs' font metrics are loaded again first
// (LoadAutoFontData) and the flag cleared.
//
// With `renderOnly` (the designer's Save, New, route conversion) every
// fitted sign is drawn as its pages stand and no regeneration option is
// read: the content pass would empty hand-drawn pages and pages after the
// first page without text. Otherwise (File > Regenerate) the chosen signs
// (RegenSigns; every sign when RegenSignCount is below 1) that are fitted
// get their content made again first: from their own lines with
// RegenNoSourceSign, else from the lines of RegenSourceSign read once before
// any sign changes; a sign that holds text keeps it with RegenBlankOnly;
// RegenRemovePageLock unlocks a remade sign's pages afterwards.
//
// Each page that is not laid out appends a line to REGENLOG.DAT and beeps.
// While NewDestinationPending is set the progress window moves to the number
// of pages visited so far. A fault is reported ("DESTLIST/regenerateRoute :
// ") and ends the call.
void regenerateRoute(const QString& code, bool renderOnly);

}  // namespace designer
