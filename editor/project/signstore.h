#pragma once
// The two stores of the sign configuration: the table SignTable of the
// project database (DataFolder + ProjectDbName) and the Sign<n> sections of
// the project settings file, which supersede the table once written.
#include "signconfig.h"

#include <QString>

#include <cstdint>

namespace project {

inline constexpr const char* kSignTable = "SignTable";
inline constexpr const char* kSwitchIdx = "SwitchIdx";

// 1000 * Masking(0) + 100 * Masking(1) + 10 * Masking(2) + Masking(3).
int16_t fieldStylesOf(const SignConfig& sign);
// The font list's names, trimmed, blank slots skipped, joined by ",".
QString fontListText(const basic::BasicArray<FontMetrics>& fonts);

// Creates the project database folder + name (folder with its trailing
// '/') with an empty SignTable and its index SwitchIdx. Refuses with
// "alreadyoneMDBfile", before anything changes, while the folder holds any
// other project database (*.mdb in any letter case, a name that differs
// from `name` in case alone included). A file of the chosen name is
// replaced only once the new database is whole. On success the new project
// is the open one: DataFolder and ProjectDbName name it, its settings file
// is current (one of the same name is kept, a missing one made with the
// defaults) and the caption is updated. False when nothing was created;
// the state is then as it was. Failures are reported ("DESTLIST/MakeNewDB : ").
basic::Bool16 MakeNewDB(const QString& folder, const QString& name);
// The same for DataFolder + ProjectDbName.
basic::Bool16 MakeNewDB();
// Writes every slot 0 .. MaxSigns - 1 into SignTable, in one transaction:
// a failure ("SIGNEDIT/SaveSigns : ") leaves the table as it was.
void SaveSigns();
// Writes SupercedesMDBfile = "True" and a Sign<n> section for each fitted
// slot; a slot that lost its sign loses its section. The settings file is
// replaced whole, or not at all: a failure is reported ("SIGNEDIT/SaveSignsCor
// : "), a value the code page cannot hold refused ("notincodepage@"). Once
// it is written, each sign that was removed is asked about, and on the
// user's Yes the regeneration cleans it from the route and information files.
void SaveSignsCor();

}  // namespace project
