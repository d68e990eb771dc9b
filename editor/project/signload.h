#pragma once
// Loading the sign configuration of the open project into SignConfigs:
// from SignTable of the project database, or from the Sign<n> sections of
// the project settings file once they supersede the table, with every
// font's metrics from the font database.
#include "signconfig.h"

#include <QString>

#include <map>

namespace jet {
class Database;
class Recordset;
}  // namespace jet

namespace project {

// The metrics of the fonts one load has read, by name without regard to
// case, so that a font named by many signs is read from its table once.
using FontCache = std::map<QString, FontMetrics>;

// The font lookup of one font-list entry: the name (cut or padded to 9)
// into the entry, then the metrics and widths of the font; a font the
// database lacks keeps its numbers at 0 and, unless the name is blank,
// joins `missing` (", " between names, each once).
void lookUpFont(FontMetrics& entry, const QString& name, QString& missing, jet::Database& db,
                jet::Recordset& headers, FontCache& cache);

// Fills a font list of sign CurrentSign from the comma list `key` of its
// settings section. Its failures (a 21st name, a Null width) are reported
// ("UTILS/GetAutoFonts : ") and end the list.
void GetAutoFonts(basic::BasicArray<FontMetrics>& fonts, const QString& key, QString& missing,
                  jet::Database& db, jet::Recordset& headers, FontCache& cache);

// Replaces SignConfigs with the configuration of DataFolder + ProjectDbName
// (the copy in TempFolder while DataReadOnly). A load that ends early keeps
// the signs loaded so far and clears ListsLoaded; a missing font database
// is tried once more as "Brimsel.Fdb" in the same folder. False when the
// load ended early.
bool loadSigns();

}  // namespace project
