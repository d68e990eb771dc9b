#pragma once
// The colour correction table of operator projects: each named colour of the
// operator with the colour a sign shows for it. It is also the palette of
// colour images: an image colour equal to an entry's operator colour stands
// for that entry's sign colour. Colours are in RGB form, &H00RRGGBB.
#include "basic.h"

#include <QString>

#include <cstdint>

namespace content {

struct ColourCorrectionEntry {
  QString Name;  // empty for a deleted entry
  int32_t OperatorRGB = 0;
  int32_t SignRGB = 0;
};

// Entries 1 to n in file order; element 0 is never used. Not dimensioned,
// or with element 0 alone, it holds no entries.
basic::BasicArray<ColourCorrectionEntry>& ColourCorrectionTable();

// The SignRGB of the first entry whose OperatorRGB is `colour`, into `out`;
// false, with `out` untouched, when there is none.
bool lookupMappedColour(int32_t colour, int32_t& out);

// RGB form to the Windows form &H00BBGGRR, the top byte ignored. Black
// becomes RGB(1, 1, 1), 65793, never 0.
int32_t RGB2BGR(int32_t colour);

}  // namespace content
