#pragma once
// The report of a trapped failure: a line in ERRLOG.DAT of the settings
// folder and a message box; and the lines of the project's regeneration log.
#include "basic.h"

#include <QString>

#include <cstdint>

namespace core {

// Logs "place N description" and shows place + N, the description and the
// "reporttocor" text in a box titled "systemerror", then puts the normal
// pointer back. N is the number with its sign position (numberWithSign).
// The box is shown also when the log cannot be written.
void reportError(const QString& place, int32_t number, const QString& description);
// The usual trap: the error's own number and description.
void reportError(const QString& place, const basic::BasicError& error);

// Appends the date (the locale's short format), five blanks and `text` as one
// CR LF line to SettingsFolder + "/ERRLOG.DAT" (ANSI); a log that cannot
// be written is passed over.
void logError(const QString& text);

// Appends a blank and `text` as one CR LF line to DataFolder + "REGENLOG.DAT"
// (ANSI); a log that cannot be written is passed over.
void logRegenError(const QString& text);

}  // namespace core
