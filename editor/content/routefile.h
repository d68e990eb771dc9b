#pragma once
// The route file of a destination code: the full reader, the reader of one
// sign and the writer of the route model (section and key forms in
// routeformat.h of the core).
#include "basic.h"

#include <QString>

#include <cstdint>

namespace content {

// Reads the route file of `code` into the route model: -1 when the whole
// file was read, 0 otherwise. With `check` set a missing file is told in a
// message box and the model is left alone. A damaged line ends the reading
// with a message; a fault is reported ("UTILS/loadRouteFile : "). Signs
// wider than 255 dots, and FullColourRN signs narrower than their colour
// panel, are refused before the file is opened. Lines end at CR LF, LF or
// a lone CR.
int16_t loadRouteFile(int16_t check, const QString& code);

// Reads the pages of sign `sign` only (text pages' texts, graphic pages'
// layer-0 dots and attribute texts): the number of pages taken, or -1 when
// the file is missing (with `check` set) or after a reported fault
// ("UTILS/loadRouteSignData : "). PagesPerSign is made anew with this count.
int16_t loadRouteSignData(int16_t check, const QString& code, int16_t sign);

// Writes the route model as the route file of `code` and marks the project
// changed (Modified, and "Modified" = "True" in section System of the
// project settings file). The whole file is made first, written to a
// temporary file in the same folder and renamed over the old one; any
// failure is reported ("UTILS/saveRouteFile : ", with the normal pointer),
// leaves the old file and the mark as they were, and gives false. What the
// file does not carry decides nothing, so that a file read whole is written
// again byte for byte.
bool saveRouteFile(const QString& code);

}  // namespace content
