// Code stepping and conversion rules over arbitrary text: no crash, and what
// comes back keeps its shape. The first byte picks the list's code length
// (1 to 12), the rest is the rule text and the code.
#include "codeops.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool digits(const QString& text) {
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int16_t idLength = int16_t(1 + data[0] % 12);
  const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

  for (const int step : {1, -1}) {
    const QString stepped = codeops::IncrementCode(text, step, idLength);
    if (stepped.isEmpty()) {
      // Only a code with something but digits, or the top raised, gives nothing.
      if (digits(text) && !(step > 0 && text == QStringLiteral("9999999999"))) std::abort();
      continue;
    }
    if (!digits(stepped) || stepped.size() != std::min<qsizetype>(idLength, 10)) std::abort();
    // A ten-digit code stepped and stepped back is itself again, as long as
    // the step did not wrap past either end.
    if (text.size() == 10 && idLength >= 10 && stepped != QStringLiteral("0000000000") &&
        !(step < 0 && text == QStringLiteral("0000000000")) &&
        codeops::IncrementCode(stepped, -step, idLength) != text)
      std::abort();
  }

  const auto rule = codeops::parseConvRule(text, idLength);
  if (const auto* r = std::get_if<codeops::ConvRule>(&rule)) {
    if (r->position < 1 || r->position > idLength || r->shift == 0 || std::abs(r->shift) > 255) std::abort();
    const auto action = codeops::parseConvAction(*r);
    if (const auto* a = std::get_if<codeops::ConvAction>(&action)) {
      if (a->swap && (a->fieldA == a->fieldB || a->fieldA < 1 || a->fieldA > 5 || a->fieldB < 1 || a->fieldB > 5))
        std::abort();
      if (!a->swap && (a->mapFile.contains(u'/') || a->mapFile.contains(u'\\'))) std::abort();
    }
    const auto code = codeops::convertedCode(text.left(idLength), *r);
    if (const auto* c = std::get_if<QString>(&code)) {
      if (c->size() != text.left(idLength).size()) std::abort();
    }
  } else if (std::get<basic::BasicError>(rule).number() != 32767 && std::get<basic::BasicError>(rule).number() != 6) {
    std::abort();
  }
  return 0;
}
