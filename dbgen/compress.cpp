/*
 * Compresses the bitmaps of graphic records with a bit code for blank runs and literal pixels.
 * ParseCompressionParams turns the option text into the ranges to search; compressRecord unpacks a
 * bitmap to one byte per pixel, column by column, and tries the allowed mixes of crop, delta, Z
 * and L. countBits prices each mix without writing it, and encode then writes the cheapest, so the
 * two must agree bit for bit. An empty result from compressRecord means that there is no
 * compressed form to use.
 */
#include "compress.h"

#include <algorithm>

namespace dbgen {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads all the digits but holds the value at 100000, so a long number cannot overflow: the
// largest intermediate value is 1000009.
int number(const std::string& text, size_t& pos) {
  int n = 0;
  while (pos < text.size() && isDigit(text[pos])) n = std::min(n * 10 + (text[pos++] - '0'), 100000);
  return n;
}

// "n,m" or "n" at pos; false when neither follows.
bool range(const std::string& text, size_t pos, int& low, int& high) {
  if (pos >= text.size() || !isDigit(text[pos])) return false;
  low = high = number(text, pos);
  // A comma counts only with a digit behind it: "3,8" gives 3 to 8, while "3," gives 3 to 3.
  if (pos + 1 < text.size() && text[pos] == ',' && isDigit(text[pos + 1])) {
    ++pos;
    high = number(text, pos);
  }
  return true;
}

}  // namespace

int ParseCompressionParams(const std::optional<std::string>& text, CompressionSettings& s, GeneratorLog& log) {
  s = CompressionSettings{};
  // No text and empty text differ: empty text still turns compression on, with the default ranges.
  if (!text) {
    s.zMin = s.lMin = 1;
    s.zMax = s.lMax = 16;
    return 0;
  }
  s.enabled = true;
  const std::string& t = *text;
  // Looks for a dash and a letter anywhere, so "-Z3,8-S" works without spaces: Z runs from 3 to 8
  // and cropping is tried. Unknown letters are skipped.
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != '-') continue;
    char o = t[i + 1];
    if (o == 'Z' || o == 'L') {
      int low, high;
      if (!range(t, i + 2, low, high)) {
        log.put("%s: missing or invalid value", t.substr(i));
        s.enabled = false;
        return 1;
      }
      (o == 'Z' ? s.zMin : s.lMin) = low;
      (o == 'Z' ? s.zMax : s.lMax) = high;
    } else if (o == 'S') {
      s.tryCrop = true;
    } else if (o == 'D') {
      s.tryDelta = true;
    } else if (o == 'v') {
      s.verbose = true;
    } else if (o == 'p') {
      s.dump = true;
    }
  }
  if (s.verbose) log.put("Zmin=%d Zmax=%d Lmin=%d Lmax=%d", s.zMin, s.zMax, s.lMin, s.lMax);
  return 0;
}

// Fills each byte from its highest bit, so bit 9 is 0x40 of byte 1. A full buffer refuses the bit
// and remembers the overflow. Zeros are merely counted, which relies on clear having zeroed the
// bytes.
bool BitBuffer::put(bool bit) {
  if (bits_ >= kMaxCodeBits) {
    overflow_ = true;
    return false;
  }
  if (bit) bytes_[bits_ / 8] |= static_cast<uint8_t>(0x80 >> (bits_ % 8));
  ++bits_;
  return true;
}

void BitBuffer::clear() {
  bytes_.fill(0);
  bits_ = 0;
  overflow_ = false;
}

// A 0 stands for z blanks. A 1 opens a group of l more bits: all zero means an escape of 2z(z+1)
// blanks; otherwise r zeros and a 1 give the r blanks left over and a set pixel, and the remaining
// l - r - 1 bits are raw pixels. With z = 2 and l = 4, five blanks and a set pixel become 00 1 0 1
// and two raw pixels. l must be at least z, or the largest r would leave no room for the second 1.
size_t encode(const uint8_t* pixels, int width, int height, int z, int l, BitBuffer& out, size_t* unread) {
  out.clear();
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  const size_t escape = 2 * static_cast<size_t>(z) * (z + 1);
  size_t pending = 0;
  size_t i = 0;
  bool full = false;
  // After the first refused bit nothing more is written, so the calls below may ignore the result.
  auto put = [&](bool bit) {
    if (!full && !out.put(bit)) full = true;
    return !full;
  };
  auto zeros = [&](size_t codes) {
    for (size_t k = 0; k < codes; ++k)
      if (!put(false)) return false;
    return true;
  };
  while (i < count && !full) {
    if (!pixels[i]) {
      ++i;
      if (++pending == escape) {
        put(true);
        zeros(static_cast<size_t>(l));
        pending = 0;
      }
      continue;
    }
    if (!zeros(pending / z)) break;
    const size_t r = pending % z;
    put(true);
    zeros(r);
    put(true);
    ++i;
    // Raw pixels past the end of the picture are filled with 0, so that the group keeps its
    // length.
    for (size_t k = 0; k + r + 1 < static_cast<size_t>(l); ++k) put(i < count ? pixels[i++] != 0 : false);
    pending = 0;
  }
  if (!full) {
    zeros(pending / z);
    // One more 0 covers a last run shorter than z. It stands for more blanks than remain, so a
    // reader has to stop at the pixel count.
    if (pending % z) put(false);
  }
  if (unread) *unread = count - std::min(i, count);
  return out.size();
}

namespace {

// Quotient and remainder by Z of blank runs shorter than an escape, for
// every valid Z: the search divides once per literal otherwise.
struct RunTables {
  static constexpr int kMaxZ = 17;
  // The longest run looked up is one short of an escape, at most 611 for Z = 17, so 612 entries
  // are enough. Row 0 stays unset, as nothing can be divided by 0.
  static constexpr int kMaxEscape = 2 * kMaxZ * (kMaxZ + 1);
  uint16_t quotient[kMaxZ + 1][kMaxEscape];
  uint8_t remainder[kMaxZ + 1][kMaxEscape];
  RunTables() {
    for (int z = 1; z <= kMaxZ; ++z)
      for (int p = 0; p < kMaxEscape; ++p) {
        quotient[z][p] = static_cast<uint16_t>(p / z);
        remainder[z][p] = static_cast<uint8_t>(p % z);
      }
  }
};

const RunTables& runTables() {
  static const RunTables tables;
  return tables;
}

// The bits encode() would write, from the positions of the set pixels;
// counting stops once it passes cap. Z lies in 2 to 17.
size_t countBits(const std::vector<uint32_t>& nextSet, uint32_t count, uint32_t z, uint32_t l, size_t cap) {
  const RunTables& t = runTables();
  const uint16_t* quotient = t.quotient[z];
  const uint8_t* remainder = t.remainder[z];
  const uint32_t escape = 2 * z * (z + 1);
  size_t bits = 0;
  uint32_t i = 0;
  // After a literal nothing is pending, so each step starts at a blank run.
  while (bits <= cap) {
    // nextSet[i] is the first set pixel at or after i, or count when there is none, so a whole
    // blank run is crossed in one step.
    const uint32_t j = i < count ? nextSet[i] : count;
    uint32_t blanks = j - i;
    if (blanks >= escape) {
      const uint32_t escapes = blanks / escape;
      bits += static_cast<size_t>(escapes) * (l + 1);
      blanks -= escapes * escape;
    }
    if (j >= count) {
      bits += quotient[blanks] + (remainder[blanks] ? 1 : 0);
      break;
    }
    // The leftover blanks cost nothing extra, as they are coded inside the l bits. With z = 2, l =
    // 4 and the first set pixel at 5 this is 2 + 1 + 4 = 7 bits, and the next step starts at 5 + 4
    // - 1 = 8.
    bits += quotient[blanks] + 1 + l;
    i = std::min(count, j + l - remainder[blanks]);
  }
  // Beyond cap this is a partial sum, good only for seeing that the limit was passed.
  return bits;
}

struct Rect {
  int col = 0, row = 0, cols = 0, rows = 0;
};

// Pixels lie column by column, so a pixel's index is column * height + row. With delta each column
// is XORed with its left neighbour, working from the right so that the neighbour is still
// unchanged: a, b, c become a, a^b, b^c.
std::vector<uint8_t> cut(const std::vector<uint8_t>& px, int height, const Rect& r, bool delta) {
  std::vector<uint8_t> out(static_cast<size_t>(r.cols) * r.rows);
  for (int c = 0; c < r.cols; ++c)
    for (int y = 0; y < r.rows; ++y)
      out[static_cast<size_t>(c) * r.rows + y] = px[static_cast<size_t>(r.col + c) * height + r.row + y];
  if (delta)
    for (int c = r.cols - 1; c >= 1; --c)
      for (int y = 0; y < r.rows; ++y)
        out[static_cast<size_t>(c) * r.rows + y] ^= out[static_cast<size_t>(c - 1) * r.rows + y];
  return out;
}

void dumpPicture(const std::vector<uint8_t>& px, int cols, int rows, GeneratorLog& log) {
  log.put("%dx%d", cols, rows);
  for (int y = 0; y < rows; ++y) {
    std::string line;
    for (int c = 0; c < cols; ++c) line.push_back(px[static_cast<size_t>(c) * rows + y] ? '*' : '.');
    log.line(line);
  }
}

}  // namespace

std::optional<std::string> compressRecord(const GraphicRecord& rec, int32_t width, int32_t height,
                                          const CompressionSettings& s, const std::string& name, GeneratorLog& log) {
  // Only what the coder can give back in full is compressed.
  if (!s.enabled || rec.chunked || rec.wider || rec.width != width || rec.height != height || width <= 0 ||
      height <= 0)
    return std::nullopt;
  // Height 14 is coded as 15 rows. Both take two bytes a column, so the added row is read from bit
  // 6 of the second byte.
  const int hp = height == 14 ? 15 : height;
  const size_t b = static_cast<size_t>(hp + 7) / 8;
  const size_t plane = b * static_cast<size_t>(width);
  if (static_cast<size_t>(width) * hp >= 8 * 1024) return std::nullopt;
  // Only the first plane is coded. Further bytes are accepted just when they belong to a second
  // plane that is entirely blank, as anything else would be lost.
  if (rec.bitmap.size() > plane &&
      (!rec.twoPlanes || std::any_of(rec.bitmap.begin() + plane, rec.bitmap.end(), [](char c) { return c != 0; })))
    return std::nullopt;

  std::vector<uint8_t> px(static_cast<size_t>(width) * hp);
  Rect box{width, hp, 0, 0};
  int lastCol = -1, lastRow = -1;
  for (int c = 0; c < width; ++c)
    for (int y = 0; y < hp; ++y) {
      // The lowest bit of a byte is the upper row. Bytes missing at the end of the bitmap read as
      // blank.
      size_t at = c * b + y / 8;
      uint8_t v = at < rec.bitmap.size() ? (static_cast<uint8_t>(rec.bitmap[at]) >> (y % 8)) & 1 : 0;
      px[static_cast<size_t>(c) * hp + y] = v;
      if (v) {
        box.col = std::min(box.col, c);
        box.row = std::min(box.row, y);
        lastCol = std::max(lastCol, c);
        lastRow = std::max(lastRow, y);
      }
    }
  // A blank picture gets an empty box, which codes to 0 bits.
  box = lastCol < 0 ? Rect{} : Rect{box.col, box.row, lastCol - box.col + 1, lastRow - box.row + 1};
  const Rect full{0, 0, width, hp};

  size_t best = kMaxCodeBits;
  struct Choice {
    bool crop, delta;
    int z, l;
  };
  std::optional<Choice> chosen;
  std::vector<uint32_t> nextSet;
  for (int crop = 0; crop <= (s.tryCrop ? 1 : 0); ++crop) {
    const Rect& r = crop ? box : full;
    if (r.col > 255 || r.row > 255 || r.cols > 255 || r.rows > 255) {
      if (crop) continue;  // the crop header holds bytes
    }
    for (int delta = 0; delta <= (s.tryDelta ? 1 : 0); ++delta) {
      std::vector<uint8_t> arr = cut(px, hp, r, delta);
      nextSet.assign(arr.size(), static_cast<uint32_t>(arr.size()));
      // Filled from the back, so each blank pixel can take over the answer of the one after it.
      for (size_t i = arr.size(); i-- > 0;) nextSet[i] = arr[i] ? static_cast<uint32_t>(i) : (i + 1 < arr.size() ? nextSet[i + 1] : static_cast<uint32_t>(arr.size()));
      for (int z = s.zMin; z <= s.zMax; ++z)
        for (int l = std::max(s.lMin, z); l <= s.lMax; ++l) {
          // The coding header keeps Z - 2 and L - 2 in four bits each.
          if (z < 2 || z > 17 || l < 2 || l > 17) continue;
          // Codes cover Z blanks a bit, E blanks or L pixels for L + 1 bits;
          // where even the worst case fits the buffer, counting can stop at
          // the best so far.
          const double perPixel = std::max({1.0 / z, (l + 1.0) / l, (l + 1.0) / (2.0 * z * (z + 1))});
          const bool mayOverflow = perPixel * static_cast<double>(arr.size()) + l + 2 > kMaxCodeBits;
          // A count stopped at best could not show whether the code overflows, so where that is
          // possible it runs up to the buffer's limit.
          size_t bits = countBits(nextSet, static_cast<uint32_t>(arr.size()), z, l, mayOverflow ? kMaxCodeBits : best);
          if (bits > kMaxCodeBits) {
            // Coded again only to learn how many pixels were left unread for the log; the search
            // then goes on with the next pair.
            BitBuffer scratch;
            size_t unread = 0;
            encode(arr.data(), r.cols, r.rows, z, l, scratch, &unread);
            log.line("** bug: encode: overflow");
            if (unread) log.put("*** bug: encode: n=%d", static_cast<int>(unread));
            continue;
          }
          // On equal length the earlier choice stays: uncropped before cropped, plain before
          // delta, then the smaller Z and L.
          if (bits < best) {
            best = bits;
            chosen = Choice{crop != 0, delta != 0, z, l};
          }
        }
    }
  }
  if (!chosen) return std::nullopt;

  const Rect& r = chosen->crop ? box : full;
  // The search kept just the parameters, so the pixels are cut and coded once more.
  std::vector<uint8_t> arr = cut(px, hp, r, chosen->delta);
  BitBuffer bits;
  encode(arr.data(), r.cols, r.rows, chosen->z, chosen->l, bits);
  // Unused bits in the last byte: 13 bits leave 3, a multiple of 8 leaves 0.
  const int p = static_cast<int>((8 - bits.size() % 8) % 8);
  // Z = 5 and L = 9 give 3 * 16 + 7 = 0x37.
  const int m = (chosen->z - 2) * 16 + (chosen->l - 2);
  // Three forms: cropped with 7 bytes, delta alone with 2, plain with 3. The padding count is at
  // most 7, so it never touches the flag bits 0x80 and 0x40 it is added to.
  std::string head;
  if (chosen->crop)
    head = {'\x27', static_cast<char>(0x80 + (chosen->delta ? 0x40 : 0) + p), static_cast<char>(m),
            static_cast<char>(r.col), static_cast<char>(r.row), static_cast<char>(r.cols), static_cast<char>(r.rows)};
  else if (chosen->delta)
    head = {static_cast<char>(0x40 + p), static_cast<char>(m)};
  else
    head = {'\x21', static_cast<char>(p), static_cast<char>(m)};
  std::string body = rec.rnPart + head + bits.packed();
  if (body.size() > 1024) return std::nullopt;

  if (s.verbose) {
    const size_t pixels = static_cast<size_t>(width) * hp;
    double saving = pixels ? 100.0 * (1.0 - static_cast<double>(bits.size()) / pixels) : 0.0;
    log.put("%s: %5d %5d   %5.2f%%  %2d %2d %2d %d %2d %2d %2d", name, static_cast<int>(pixels),
            static_cast<int>(bits.size()), saving, s.tryCrop ? (chosen->crop ? 1 : 0) : -1, chosen->delta ? 0 : -1, 0,
            0, chosen->z, chosen->l, 2 * chosen->z * (chosen->z + 1));
  }
  if (s.dump) {
    log.put("S=%d D=%d R=%d C=%d Z=%d L=%d E=%d n3=%d bits", chosen->crop ? 1 : 0, chosen->delta ? 1 : 0, r.rows,
            r.cols, chosen->z, chosen->l, 2 * chosen->z * (chosen->z + 1), static_cast<int>(bits.size()));
    std::string digits = std::to_string(bits.size()) + " bits ";
    for (size_t i = 0; i < bits.size(); ++i) digits.push_back(bits.bit(i) ? '1' : '0');
    log.line(digits);
    dumpPicture(px, width, hp, log);
    if (chosen->crop) {
      log.put("(%d,%d)", r.col, r.row);
      // Cut again without delta, so that the log shows the picture and not its XORed columns.
      dumpPicture(cut(px, hp, r, false), r.cols, r.rows, log);
    }
  }
  // The line end is not part of the size given in the record header.
  return recordHeader(body.size(), 0x15) + body + "\n";
}

}  // namespace dbgen
