#pragma once
// The driver-character remap file REMAP.BIN of the settings folder: for each
// of the 256 ANSI codes, the code the driver's console shows in its place.
#include <QString>

namespace core {

// The table of the [setup] keys dremap0 to dremap15 over the lower-case
// table, as 256 characters. A row of more than 17 items is logged and
// keeps the lower-case table.
QString remapTableFromSettings();

// Chooses the table (driverRemapEnable, driverlowercase) and writes it in
// ANSI over the first 256 bytes of REMAP.BIN. Failures throw BasicError.
void writeRemapTable();

}  // namespace core
