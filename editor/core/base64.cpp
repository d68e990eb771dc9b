#include "base64.h"

#include "bit32.h"
#include "errorreport.h"

#include <algorithm>
#include <string>

namespace BASE64 {

namespace {

int32_t digitsPerColumn(int16_t height) { return (int32_t(height) + 5) / 6; }

}  // namespace

int32_t pageToBase64(const core::PageBitmapArray& bitmap, QString& out, int16_t sign,
                     int16_t page, int16_t columns, int16_t height, bool shortened,
                     int16_t layer) {
  const int32_t d = digitsPerColumn(height);
  int32_t last = columns;
  if (shortened) {
    layer = 0;
    while (last > 1 && bitmap(last, sign, page, layer) == 0) --last;
    last = std::max(last, int32_t(1));
  }
  out.reserve(out.size() + qsizetype(std::max(last, 0)) * std::max(d, 0));
  char buffer[7];
  for (int32_t c = 1; c <= last; ++c) {
    bit32::a_LongBase64(buffer, bitmap(c, sign, page, layer));
    for (int32_t i = 0; i < d; ++i) out += QLatin1Char(i < 6 ? buffer[i] : 'A');
  }
  return int32_t(out.size());
}

int16_t base64ToPage(const QString& text, core::PageBitmapArray& bitmap, int16_t sign,
                     int16_t page, int16_t columnLimit, int16_t height, const QString& id,
                     int16_t layer) {
  try {
    const int32_t d = digitsPerColumn(height);
    if (d <= 0) throw basic::BasicError(11, QStringLiteral("Division by zero"));
    const QString padded = text + QStringLiteral("AAAAAA");
    const int32_t groups = int32_t((text.size() + d - 1) / d);
    const int32_t columns = std::min<int32_t>(columnLimit, groups);
    std::string digits;
    for (int32_t k = 1; k <= columns; ++k) {
      digits = padded.mid(qsizetype(k - 1) * d, d).toLatin1().toStdString();
      bitmap(k, sign, page, layer) = bit32::b_LongBase64(digits.c_str());
    }
    return basic::kTrue;
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("BASE64/base64ToArray_1 : "), e);
  }
  return basic::kFalse;
}

}  // namespace BASE64
