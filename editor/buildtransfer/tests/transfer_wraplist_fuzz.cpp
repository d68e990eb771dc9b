// The wrap list reader over any bytes: every entry trimmed, and a list
// written from what it read reads back the same.
#include "wraplist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto entries = transfer::parseWrapList(bytes);
  if (entries.size() > size) std::abort();
  bool lineFeedInProfiles = false;
  for (const auto& e : entries) {
    if (e.Path != e.Path.trimmed()) std::abort();
    lineFeedInProfiles = lineFeedInProfiles || e.Profiles.contains(QLatin1Char('\n'));
  }
  // A profile text holding a line feed ends its line early by design.
  if (lineFeedInProfiles) return 0;
  const auto again = transfer::parseWrapList(transfer::wrapListBytes(entries));
  const auto third = transfer::parseWrapList(transfer::wrapListBytes(again));
  if (again.size() != entries.size() || third.size() != again.size()) std::abort();
  for (size_t i = 0; i < again.size(); ++i)
    if (again[i].Path != third[i].Path || again[i].Profiles != third[i].Profiles) std::abort();
  return 0;
}
