// The colour files over arbitrary bytes: the first byte picks the reader.
// ColourCorrection.Dat must read back what it writes of the entries it took
// (whenever their names can be stored), "Pantone.dat" must give a table of
// different, non-blank names within the bound, and the custom colours
// must be written back as they were read.
#include "colourcorrectionfile.h"
#include "colourfunctions.h"
#include "pantone.h"

#include <QSet>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      const auto entries = content::readColourCorrection(bytes);
      if (!entries) break;
      for (const content::ColourCorrectionEntry& e : *entries)
        if (!content::colourNameStorable(e.Name) || (uint32_t(e.OperatorRGB) | uint32_t(e.SignRGB)) > 0xFFFFFF)
          return 0;
      const auto again = content::readColourCorrection(content::writeColourCorrection(*entries));
      if (!again || again->size() != entries->size()) std::abort();
      for (size_t i = 0; i < entries->size(); ++i)
        if ((*again)[i].Name != (*entries)[i].Name || (*again)[i].OperatorRGB != (*entries)[i].OperatorRGB ||
            (*again)[i].SignRGB != (*entries)[i].SignRGB)
          std::abort();
      break;
    }
    case 1: {
      int bad = 0;
      const auto table = colourtools::readPantoneFile(bytes, bad);
      if (!table) {
        if (bad < 1) std::abort();
        break;
      }
      if (table->empty() || table->size() > size_t(colourtools::kMaxPantoneEntries)) std::abort();
      QSet<QString> names;
      for (const colourtools::PantoneEntry& e : *table) {
        if (e.Name.trimmed().isEmpty() || names.contains(e.Name) || uint32_t(e.Colour) > 0xFFFFFF) std::abort();
        names.insert(e.Name);
      }
      break;
    }
    default: {
      const QString text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
      const auto colours = colourtools::readCustomColours(text);
      if (!colours) break;
      const auto again = colourtools::readCustomColours(colourtools::customColoursText(*colours));
      if (!again || *again != *colours) std::abort();
      break;
    }
  }
  return 0;
}
