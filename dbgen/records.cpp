/*
 * Turns the pages of one sign into bytes of its message buffer, in ascending page number. Each
 * page with content becomes a text record, a markup line, an empty line or a graphic record; the
 * tests run in a fixed order, so text wins over a bitmap. For a graphic the base64 text is decoded
 * into columns, brought to the sign's size, and then cropped or shifted where the sign asks for
 * it. A false result or an empty optional ends the work on the sign, with what was already
 * appended left in the buffer.
 */
#include "records.h"

#include <algorithm>

namespace dbgen {

namespace {

int digitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  // Characters outside the alphabet, "=" among them, count as 0: they set no pixels but still take
  // up a place in their column.
  return 0;
}

// Route-number position items begin the text or follow a ",".
bool hasPositionItem(const std::optional<std::string>& h) {
  if (!h) return false;
  std::string_view t = *h;
  for (size_t at = 0;; ++at) {
    // With "12,RR" the first item is "12", the comma is at 2 and the next item starts at 3. After
    // a final comma substr gets the text's own length, which is allowed and gives an empty item.
    std::string_view item = t.substr(at, 2);
    if (item == "RR" || item == "RL") return true;
    at = t.find(',', at);
    if (at == std::string_view::npos) return false;
  }
}

// Takes the same number of blank columns off both ends, so the picture stays centred. bitmap must
// hold at least bw bytes. With b = 2 and bw = 20, 5 zero bytes in front and 2 behind give k = 2,
// and columns 1 to 8 of 0 to 9 stay.
void cropSymmetric(std::string& bitmap, size_t b, size_t bw) {
  size_t lead = 0;
  while (lead < bw && bitmap[lead] == 0) ++lead;
  if (lead == bw) {
    // A blank page keeps one empty column, so the record does not end up without a bitmap.
    bitmap.assign(b, '\0');
    return;
  }
  size_t trail = 0;
  while (trail < bw && bitmap[bw - 1 - trail] == 0) ++trail;
  size_t k = std::min(lead, trail);
  size_t first = k / b, last = (bw - 1 - k) / b;
  bitmap = bitmap.substr(first * b, (last - first + 1) * b);
}

// Works on columns of two bytes, low byte first, and leaves the top row empty: 0x80 0x01 is
// 0x0180, becomes 0x0300 and is stored as 0x00 0x03.
void shiftRowsDown(std::string& bitmap) {
  for (size_t i = 0; i + 1 < bitmap.size(); i += 2) {
    unsigned v = static_cast<uint8_t>(bitmap[i]) | (static_cast<unsigned>(static_cast<uint8_t>(bitmap[i + 1])) << 8);
    v <<= 1;
    bitmap[i] = static_cast<char>(v & 0xFF);
    bitmap[i + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
}

const char kHex[] = "0123456789ABCDEF";

}  // namespace

std::string DecodeBase64Bitmap(std::string_view text, int32_t height, size_t limit) {
  if (height <= 0) return {};
  const int64_t b = (int64_t{height} + 7) / 8;
  // Each column starts on a new character. Height 14 takes c = 3 characters (18 bits, 14 of them
  // used) and fills b = 2 bytes; 7 characters make n = 3 columns, the last one partly empty.
  const int64_t c = (int64_t{height} + 5) / 6;
  const int64_t n = (static_cast<int64_t>(text.size()) + c - 1) / c;
  const size_t total = static_cast<size_t>(std::min<int64_t>(n * b, static_cast<int64_t>(limit)));
  std::string out(total, '\0');
  for (int64_t col = 0; col < n && col * b < static_cast<int64_t>(total); ++col) {
    const size_t base = static_cast<size_t>(col * b);
    for (int64_t k = 0; k < c; ++k) {
      size_t at = static_cast<size_t>(col * c + k);
      if (at >= text.size()) break;
      int v = digitValue(text[at]);
      for (int t = 0; t < 6 && v; ++t, v >>= 1) {
        if (!(v & 1)) continue;
        // The lowest bit of a digit is the upper row: k = 2 and t = 1 is row 13, which is bit 5 of
        // the column's second byte.
        int64_t bit = 6 * k + t;
        // Bits beyond the height are 0 in a column.
        if (bit >= height) break;
        size_t byte = base + static_cast<size_t>(bit / 8);
        // The limit can fall inside a column, so each byte is checked.
        if (byte < total) out[byte] = static_cast<char>(out[byte] | (1 << (bit % 8)));
      }
    }
  }
  return out;
}

std::optional<GraphicRecord> buildGraphicRecord(const PageEntry& page, const SignContext& sign,
                                                const FileContext& file, GeneratorLog& log) {
  GraphicRecord rec;
  rec.width = sign.width;
  rec.height = sign.height;
  const int64_t w = sign.width;
  const int64_t b = (int64_t{sign.height} + 7) / 8;
  const int64_t c = (int64_t{sign.height} + 5) / 6;
  const std::string& text = *page.base64;
  const int64_t n = (static_cast<int64_t>(text.size()) + c - 1) / c;

  // An interior sign keeps the columns beyond its width, an exterior one is laid out on exactly w
  // columns.
  int64_t bytes = isInterior(sign.kind) ? b * std::max(n, w) : b * w;
  rec.twoPlanes = (sign.type & 0x14) != 0;
  if (rec.twoPlanes) {
    bytes *= 2;
  } else if (n > w) {
    bytes += 696;
    rec.wider = true;
  }
  if (page.hText) {
    std::string h = *page.hText;
    if (h.size() > 255) {
      log.put("Warning: route number text cut to 255 characters for page: %d  on sign: %d  in %s", page.page,
              sign.number, file.name);
      h.resize(255);
    }
    // The length has two hex digits, hence the cut at 255 above. The text "12" becomes "*0212*".
    rec.rnPart = std::string("*") + kHex[h.size() >> 4] + kHex[h.size() & 15] + h + "*";
  }
  const int64_t length = bytes + static_cast<int64_t>(rec.rnPart.size());
  // Checked before decoding, so an oversized page costs no large allocation.
  if (bytes > static_cast<int64_t>(kMaxRecordBytes)) {
    log.line("Error: cannot realloc sign msgs buf for graphic");
    return std::nullopt;
  }
  rec.bitmap = DecodeBase64Bitmap(text, sign.height, static_cast<size_t>(bytes));
  // Decoding stops where the text ends; the rest of the planned size is filled with empty columns.
  rec.bitmap.resize(static_cast<size_t>(bytes), '\0');
  rec.chunked = length > 1023;
  // Chunked records leave here, without the blank check, the crop or the row shift.
  if (rec.chunked) return rec;

  const size_t bw = static_cast<size_t>(b * w);
  const size_t checked = std::min(rec.bitmap.size(), rec.twoPlanes ? 2 * bw : bw);
  if (std::all_of(rec.bitmap.begin(), rec.bitmap.begin() + checked, [](char x) { return x == 0; }))
    log.put("Warning: page %d of sign %d is blank in %s", page.page % 256, sign.number, file.name);
  // An RR or RL item in the route-number text keeps the page at full width.
  if (isInterior(sign.kind) && !hasPositionItem(page.hText)) cropSymmetric(rec.bitmap, static_cast<size_t>(b), bw);
  if (sign.height == 14) shiftRowsDown(rec.bitmap);
  return rec;
}

namespace {

bool writeTextRecord(const PageEntry& page, const SignContext& sign, const FileContext& file, MessageBuffer& out,
                     GeneratorLog& log) {
  int mode = page.textMode;
  // Without a stated mode the texts present decide, and later tests override earlier ones, so the
  // fullest combination wins. A route number "12" with the single-font text "Main" gives mode 5
  // and "12%Main".
  if (mode == 0) {
    if (page.singleFont) mode = 4;
    if (page.routeNumber) mode = 5;
    if (page.firstLine && page.secondLine) mode = 10;
    if (page.firstLine && page.secondLine && page.routeNumber) mode = 11;
  }
  auto part = [](const std::optional<std::string>& s) -> const std::string& {
    static const std::string empty;
    return s ? *s : empty;
  };
  std::string rec;
  switch (mode) {
    case 4: rec = part(page.singleFont); break;
    case 5: rec = part(page.routeNumber) + "%" + part(page.singleFont); break;
    case 10: rec = part(page.firstLine) + "<" + part(page.secondLine); break;
    case 11: rec = part(page.routeNumber) + "<" + part(page.firstLine) + "<" + part(page.secondLine); break;
    default: log.put("Error: text mode missing for sign:  %d in  %s", sign.number, file.name); return false;
  }
  rec.push_back('\n');
  out.append(rec);
  return true;
}

}  // namespace

bool writeSignPages(const PageEntries& pages, const SignContext& sign, const FileContext& file, MessageBuffer& out,
                    GeneratorLog& log) {
  bool sizeReported = false;
  int position = 0;
  for (const auto& [number, page] : pages) {
    // Pages without content are counted too, so skipping one still moves the preamble number on.
    const int k = position++;
    if (!page.content) continue;
    if (file.preambleUser && isInterior(sign.kind) && page.needsPreamble) {
      log.put("Warning: add preamble for page: %d  on sign: %d  in:  %s", page.page, sign.number, file.name);
      int p = file.preambleCount > 0 ? file.preambleCount : 1;
      out.push('*');
      // With two preambles the positions 0, 1, 2 get "1", "2", "1". The fallback to 1 above keeps
      // the modulo from dividing by zero.
      out.push(static_cast<char>('1' + k % p));
      out.push('\n');
    }
    if (page.text || page.preambleRef) {
      if (!writeTextRecord(page, sign, file, out, log)) return false;
    } else if (page.marvex) {
      out.append(page.marvexText ? *page.marvexText : std::string());
      out.push('\n');
    } else if (file.programmableRn && page.singleFont && *page.singleFont == "%") {
      out.append("%\n");
    } else if (!page.base64) {
      out.push('\n');
    } else if (sign.width <= 0 || sign.height <= 0) {
      // No size yet: there is nothing to lay the columns out on.
      if (!sizeReported) log.put("Error: size of sign:  %d  unknown in:  %s", sign.number, file.name);
      sizeReported = true;
      out.push('\n');
    } else {
      auto rec = buildGraphicRecord(page, sign, file, log);
      if (!rec) return false;
      out.appendGraphic(std::move(*rec));
    }
    // Measures the whole buffer after each page, so the limit can be passed by at most one page's
    // output before the work stops.
    if (out.bytes().size() > kMaxSignBytesPerFile) {
      log.put("Error: cannot realloc for sign msgs buf:  %i", sign.number);
      return false;
    }
  }
  return true;
}

}  // namespace dbgen
