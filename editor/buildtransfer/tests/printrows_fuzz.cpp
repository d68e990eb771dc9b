// Arbitrary route-file bytes through the listings' reader and row builders.
#include "printroute.h"
#include "printrows.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// No result is checked: a run fails only by a crash, an uncaught exception or a sanitizer report.
// The length goes along with the pointer because the input has no closing zero and may hold zero
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const printing::RouteTexts texts =
      printing::parseRouteTexts(std::string_view(reinterpret_cast<const char*>(data), size));
  const QString code = QStringLiteral("AB12CD34EF");
  for (bool signGroup : {true, false})
    for (bool stop : {true, false})
      for (const printing::AllSignsRow& row : printing::allSignsRows(texts, code, QChar('D'), 3, signGroup, stop))
        (void)printing::allSignsFileLine(row);
  (void)printing::frontFileLines(texts, code, 20);
  // Pages 1 and 3 run with the flag set and page 2 without it.
  for (int p = 1; p <= 3; ++p) (void)printing::frontPage(texts, p, p != 2);
  (void)printing::driversFileLine(texts, code);
  return 0;
}
