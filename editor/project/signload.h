#pragma once
// Loading the sign configuration of the open project into SignConfigs:
// from SignTable of the project database, or from the Sign<n> sections of
// the project settings file once they supersede the table, with every
// font's metrics from the font database.
#include "signconfig.h"

#include <QString>

namespace project {

class FontReader;

// The font lookup of one font-list entry: the name (cut or padded to 9)
// into the entry, then the metrics and widths of the font; a font the
// database lacks keeps its numbers at 0 and, unless the name is blank,
// joins `missing` (", " between names, each once).
void lookUpFont(FontMetrics& entry, const QString& name, QString& missing, FontReader& fonts);

// Fills a font list of sign CurrentSign from the comma list `key` of its
// settings section. Its failures (a 21st name, a Null width) are reported
// ("UTILS/GetAutoFonts : ") and end the list.
void GetAutoFonts(basic::BasicArray<FontMetrics>& list, const QString& key, QString& missing, FontReader& fonts);

// Replaces SignConfigs with the configuration of DataFolder + ProjectDbName
// (the copy in TempFolder while DataReadOnly); nothing is loaded while no
// project is named. A missing project database ends the load, whichever
// store holds the signs. A missing font database is tried once more as
// "Brimsel.Fdb" in the same folder; without either, and for a font without
// its HeaderTab row or its table, the signs keep the font names and each
// such font is listed once in the missing-font warning. A load that ends
// early keeps the signs loaded so far and clears ListsLoaded; false then.
bool loadSigns();

}  // namespace project
