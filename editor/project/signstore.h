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

// Creates the project database with an empty SignTable and its index
// SwitchIdx, then opens the project settings file and updates the caption.
// Refuses with "alreadyoneMDBfile", before anything changes, while another
// project database is in the folder. An existing file of the chosen name is
// replaced only once the new database is whole, and its settings file
// starts afresh with the defaults. False when nothing was created; failures
// are reported ("DESTLIST/MakeNewDB : ").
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
