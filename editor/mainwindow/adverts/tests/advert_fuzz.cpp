// The advert conversion over arbitrary source bytes and settings: it ends
// with a result, never a fault; a converted file ends with 0x00 and holds
// at most 99 message separators.
#include "advertconvert.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  adverts::AdvertSettings settings;
  settings.signType = static_cast<int16_t>(data[0] % 3);
  settings.upperCaseEscapes = (data[1] & 1) != 0;
  const size_t extras = std::min<size_t>((data[1] >> 1) % 4, size - 2);
  settings.extraControls.assign(reinterpret_cast<const char*>(data) + 2, extras);
  const std::string source(reinterpret_cast<const char*>(data) + 2 + extras, size - 2 - extras);

  // Pages of some entries have dots, others none: both ways of a graphic.
  const adverts::GraphicLookup graphic = [](int64_t entry, int64_t page) -> std::string {
    if (entry % 3 == 0 || page < 1 || page > 16) return {};
    return std::string(size_t(page) * 40, 'A');
  };
  const adverts::TextConversion c = adverts::convertAdvertText(source, settings, graphic);
  if (c.failure != adverts::TextConversion::Failure::None) return 0;
  if (c.file.empty() || c.file.back() != '\0') std::abort();
  if (std::count(c.file.begin(), c.file.end(), adverts::kSeparator) > adverts::kMaxMessages) std::abort();
  if (c.count < 0 || c.count > adverts::kMaxMessages) std::abort();
  return 0;
}
