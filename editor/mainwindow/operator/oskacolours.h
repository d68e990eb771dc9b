#pragma once
// The operator project's colour correction table, read when a project
// starts or closes, with the colour dialog's own line codec.
#include "colourcorrection.h"

#include <string_view>

namespace oska {

// Rebuilds `table`: an empty element 0, then one element per record of
// `bytes` in file order; blank lines are skipped. False at the first record
// that does not read (its line number, from 1, in `badLine`), the table
// keeping the records before it.
bool readColourTable(std::string_view bytes, basic::BasicArray<content::ColourCorrectionEntry>& table, int& badLine);

// ColourCorrectionTable from the project's "Données partagées/Couleurs/
// ColourCorrection.Dat", or, after the missing-file message (a plain box),
// from the program's copy; without a project from the program's copy.
// False after a reported failure ("DESTLIST/ReadColourCorrection : ").
bool ReadColourCorrection();

}  // namespace oska
