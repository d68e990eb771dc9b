#pragma once
// Procedures the main window, the list windows and the regeneration share
// around the current destination: refreshing the sign fonts' metrics,
// opening the sign designer, the regeneration log and lock list, whether
// any sign is configured, and lists of alternative fonts from tibro.ini.
// They need the sign configuration, so they live with it.
#include "basic.h"

#include <QString>

#include <cstdint>

namespace project {

// Copies the metrics and widths of every sign's standard fonts from the font
// database again and sorts the lists. Only while a project is open. A
// missing table (3011) shows "fontdatabase" and clears ListsLoaded; other
// failures are reported ("DESTLIST/LoadAutoFontData : "); fonts copied
// before the failure keep their new values.
void LoadAutoFontData();

// Refreshes the metrics when FontsChanged (and clears it), makes `sign`
// current, counts the pages and shows the designer.
void openDesigner(int16_t sign);
// Shows the regeneration-errors window when REGENLOG.DAT exists.
void checkRegenLog();
// Shows the regeneration-lock window when REGLOCK.DAT exists.
void checkRegenLock();
// False while the lists are not loaded; else whether some sign is wider
// than 1 dot or a TFT.
basic::Bool16 anySignConfigured();
// Appends "<CurrentId>      <sign>      <page>" CR LF to REGLOCK.DAT; an
// information code (ID mode 1) as "I-" and the code padded to 8.
void writeRegenLockLine(int16_t sign, int16_t page);
// One line for each locked page of every sign wider than 1 dot.
void writeRegenLocks();
// The [setup] key as a 1-based list (one empty element when empty), its
// names ordered and filtered by SortAltAutoFontData.
void readSettingList(basic::BasicArray<QString>& list, const QString& key);

}  // namespace project
