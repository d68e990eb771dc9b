#pragma once
// The round trip every route file must survive: whatever the reader takes
// whole is saved, read back and saved again, and the second save gives the
// bytes of the first. The fuzz target and the unit tests share it.
#include <QString>

#include <string>

namespace routetest {

// Reads the route file of `code`; when the reader takes it whole, saves,
// reads the saved file and saves again. Empty when the reader does not take
// the file whole or the round trip holds; else what went wrong.
std::string saveReadSaveFault(const QString& code);

// The signs the fuzz target reads its inputs with, one of each kind the
// reader and writer treat apart: a mono sign, an InternalLED sign 38 rows
// high, a FullColour sign, a FullColourRN sign with its panel at the left,
// and a colourRN sign with its panel at the right. MaxSigns becomes 5, and
// the route paste is on.
void configureFuzzSigns();

}  // namespace routetest
