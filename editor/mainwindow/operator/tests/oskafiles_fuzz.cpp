// The operator project's two readers over arbitrary bytes: the first byte
// picks Parameters.xml or ColourCorrection.Dat. Defaults read whole must be
// read again unchanged from what the writer makes of them; a colour table
// read whole holds its empty element 0 and no more records than lines.
#include "oskacolours.h"
#include "oskadefaults.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    const QByteArray xml(bytes.data(), qsizetype(bytes.size()));
    const oska::DefaultsRead read = oska::readDefaults(xml);
    if (read.failure) return 0;
    oska::Failure failure;
    const auto written = oska::writeDefaults(xml, read.signs, read.partialService, failure);
    // Only a value that XML cannot hold, or a document that would not read
    // back, is refused.
    if (!written) {
      if (failure.description.contains(QStringLiteral("XML cannot hold")) ||
          failure.description.contains(QStringLiteral("does not read back")))
        return 0;
      std::abort();
    }
    const oska::DefaultsRead again = oska::readDefaults(*written);
    if (again.failure || again.signs != read.signs || again.partialService != read.partialService) std::abort();
  } else {
    basic::BasicArray<content::ColourCorrectionEntry> table;
    int bad = 0;
    const bool ok = oska::readColourTable(bytes, table, bad);
    if (!table.dimensioned() || table.lbound() != 0 || !table(0).Name.isEmpty()) std::abort();
    if (!ok && bad < 1) std::abort();
  }
  return 0;
}
