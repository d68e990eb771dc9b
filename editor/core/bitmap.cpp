#include "bitmap.h"

#include "errorreport.h"
#include "language.h"
#include "msgbox.h"
#include "routemodel.h"
#include "settings.h"
#include "shell.h"
#include "state.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace BITMAP {

using basic::BasicError;

namespace {

constexpr int32_t kFileHeaderSize = 14;
constexpr int32_t kInfoHeaderSize = 40;
constexpr int32_t kPictureOffset = kFileHeaderSize + kInfoHeaderSize + 8;  // and two colours

void putWord(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t getWord(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

[[noreturn]] void invalidArgument() {
  throw BasicError(5, QStringLiteral("Invalid procedure call or argument"));
}

}  // namespace

bool ImagetoBitmap(int32_t rowBits, int32_t width, int32_t height,
                   const basic::BasicArray<uint32_t>& columns, const QString& fileName) {
  try {
    if (rowBits <= 0 || rowBits % 32 != 0 || width < 0 || width > rowBits || height < 0 ||
        height > core::kPageRows)
      invalidArgument();
    const int32_t rowBytes = rowBits / 8;
    const uint32_t pictureBytes = static_cast<uint32_t>(rowBytes) * static_cast<uint32_t>(height);
    std::string out;
    out.reserve(kPictureOffset + pictureBytes);
    out += "BM";
    putWord(out, kPictureOffset + pictureBytes, 4);
    putWord(out, 0, 4);
    putWord(out, kPictureOffset, 4);
    putWord(out, kInfoHeaderSize, 4);
    putWord(out, static_cast<uint32_t>(width), 4);
    putWord(out, static_cast<uint32_t>(height), 4);
    putWord(out, 1, 2);  // planes
    putWord(out, 1, 2);  // bits per pixel
    putWord(out, 0, 4);  // no compression
    putWord(out, pictureBytes, 4);
    out.append(16, '\0');
    putWord(out, 0x00000000, 4);  // colour 0 black
    putWord(out, 0x00FFFFFF, 4);  // colour 1 white: the dots
    std::string row;
    for (int32_t r = height; r >= 1; --r) {
      row.assign(static_cast<size_t>(rowBytes), '\0');
      for (int32_t c = 1; c <= width; ++c)
        if ((columns(c) >> (r - 1)) & 1u) row[static_cast<size_t>((c - 1) / 8)] |= static_cast<char>(0x80 >> ((c - 1) % 8));
      out += row;
    }
    const std::filesystem::path file = basic::namedFile(fileName);
    std::error_code ec;
    if (!shell::replaceFile(file, out, ec))
      basic::throwFileError(ec ? ec : std::make_error_code(std::errc::io_error), file);
    core::state().Modified = true;
    core::WriteCorSetting(QStringLiteral("System"), QStringLiteral("Modified"), QStringLiteral("True"));
    return true;
  } catch (const BasicError& e) {
    core::reportError(QStringLiteral("BITMAP/ImagetoBitmap : "), e);
  }
  return false;
}

// ---------------------------------------------------------------------------
// The bit grid

BitGrid& bitGrid() {
  static BitGrid grid;
  return grid;
}

void resetBitGrid(int32_t rowBits, int32_t height) {
  BitGrid& g = bitGrid();
  g.Cells.redim({basic::Bounds{0, rowBits}, basic::Bounds{0, height}});
  for (int32_t r = 0; r <= height; ++r)
    for (int32_t c = 0; c <= rowBits; ++c) g.Cells(c, r) = u'0';
  g.Column = 1;
  g.Row = 1;
}

void appendBitsToGrid(int32_t rowBits, uint32_t word) {
  BitGrid& g = bitGrid();
  if (g.Column > rowBits) {
    g.Column = 1;
    ++g.Row;
  }
  for (int bit = 31; bit >= 0; --bit) {
    g.Cells(g.Column, g.Row) = ((word >> bit) & 1u) ? u'1' : u'0';
    ++g.Column;
  }
}

int32_t binaryToLong(const QString& digits) {
  uint64_t value = 0;
  int significant = 0;
  for (QChar d : digits) {
    if (d != u'0' && d != u'1') throw BasicError(basic::kTypeMismatch);
    if (significant > 0 || d == u'1') ++significant;
    if (significant > 32) throw BasicError(basic::kOverflow);
    value = (value << 1) | (d == u'1' ? 1u : 0u);
  }
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int32_t hexToLongReversed(const QString& hex) {
  if (hex.size() > 8) throw BasicError(basic::kTypeMismatch);
  uint32_t value = 0;
  for (QChar d : hex) {
    const int digit = QStringLiteral("0123456789ABCDEF").indexOf(d.toUpper());
    if (digit < 0) throw BasicError(basic::kTypeMismatch);
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  const uint32_t reversed = ((value & 0xFFu) << 24) | ((value & 0xFF00u) << 8) |
                            ((value >> 8) & 0xFF00u) | (value >> 24);
  return static_cast<int32_t>(reversed);
}

// ---------------------------------------------------------------------------
// Reading pictures

BmpFault readBmp(std::string_view bytes, int32_t maxColumns, int32_t maxRows, BmpPicture& picture) {
  picture = BmpPicture{};
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return BmpFault::NotBmp;
  if (bytes.size() < kFileHeaderSize + 4) return BmpFault::Truncated;
  const uint32_t offset = getWord(bytes, 10, 4);
  const uint32_t headerSize = getWord(bytes, 14, 4);
  // The OS/2 header (12 bytes) has 16-bit sizes and three-byte colours.
  if (headerSize < kInfoHeaderSize) return headerSize == 12 ? BmpFault::Unsupported : BmpFault::NotBmp;
  if (bytes.size() < kFileHeaderSize + uint64_t(headerSize)) return BmpFault::Truncated;
  const int32_t width = static_cast<int32_t>(getWord(bytes, 18, 4));
  const int32_t height = static_cast<int32_t>(getWord(bytes, 22, 4));
  const uint32_t planes = getWord(bytes, 26, 2);
  const uint32_t depth = getWord(bytes, 28, 2);
  const uint32_t compression = getWord(bytes, 30, 4);
  if (width <= 0 || height == 0 || height == INT32_MIN || planes != 1) return BmpFault::NotBmp;
  if (compression != 0 || (depth != 1 && depth != 24)) return BmpFault::Unsupported;
  const bool topDown = height < 0;
  const int64_t rows = topDown ? -int64_t(height) : height;
  const uint64_t paletteAt = kFileHeaderSize + uint64_t(headerSize);
  if (offset < paletteAt) return BmpFault::NotBmp;
  if (depth == 1 && bytes.size() < paletteAt + 4) return BmpFault::Truncated;
  const uint64_t stride = (uint64_t(width) * depth + 31) / 32 * 4;
  if (uint64_t(offset) + stride * uint64_t(rows) > bytes.size()) return BmpFault::Truncated;

  picture.Width = width;
  picture.Height = static_cast<int32_t>(rows);
  picture.BitsPerPixel = static_cast<int16_t>(depth);
  picture.Columns = std::clamp(width, 0, std::max(maxColumns, 0));
  picture.Rows = static_cast<int32_t>(std::clamp<int64_t>(rows, 0, std::max(maxRows, 0)));
  picture.Pixels.assign(static_cast<size_t>(picture.Rows) * static_cast<size_t>(picture.Columns), 0);
  // A set bit is a dot on a black ground; on any other ground a clear bit is.
  const uint32_t dotBit = (getWord(bytes, paletteAt, 3) == 0) ? 1u : 0u;
  for (int32_t r = 1; r <= picture.Rows; ++r) {
    const uint64_t fileRow = topDown ? uint64_t(r - 1) : uint64_t(rows - r);
    const size_t at = static_cast<size_t>(offset + fileRow * stride);
    for (int32_t c = 1; c <= picture.Columns; ++c) {
      uint32_t& pixel = picture.Pixels[static_cast<size_t>(r - 1) * picture.Columns + (c - 1)];
      if (depth == 1) {
        const auto byte = static_cast<unsigned char>(bytes[at + size_t(c - 1) / 8]);
        pixel = ((byte >> (7 - (c - 1) % 8)) & 1u) == dotBit ? 1u : 0u;
      } else {
        const size_t p = at + size_t(c - 1) * 3;  // blue, green, red
        pixel = getWord(bytes, p, 3);
      }
    }
  }
  return BmpFault::None;
}

bool readCharacterBmp(std::string_view bytes, BmpPicture& picture) {
  picture = BmpPicture{};
  constexpr int32_t kMaxRows = 32;
  constexpr int32_t kMaxColumns = 160;
  if (bytes.size() < kPictureOffset || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const auto width = static_cast<int32_t>(getWord(bytes, 18, 4));
  const auto height = static_cast<int32_t>(getWord(bytes, 22, 4));
  const uint32_t colours = getWord(bytes, 46, 4);
  if (getWord(bytes, 14, 4) != kInfoHeaderSize || getWord(bytes, 26, 2) != 1 || getWord(bytes, 28, 2) != 1 ||
      getWord(bytes, 30, 4) != 0 || width < 1 || width > kMaxColumns || height < 1 || height > kMaxRows ||
      (colours != 0 && colours != 2) || getWord(bytes, 10, 4) < kPictureOffset)
    return false;
  return readBmp(bytes, kMaxColumns, kMaxRows, picture) == BmpFault::None;
}

std::vector<uint32_t> columnWords(const BmpPicture& picture) {
  std::vector<uint32_t> words(static_cast<size_t>(picture.Columns), 0);
  const int32_t rows = std::min(picture.Rows, core::kPageRows);
  for (int32_t c = 1; c <= picture.Columns; ++c)
    for (int32_t r = 1; r <= rows; ++r)
      if (picture.pixel(r, c)) words[size_t(c - 1)] |= 1u << (r - 1);
  return words;
}

bool BitmaptoImage(const QString& path) {
  try {
    const std::filesystem::path file = basic::namedFile(path);
    std::error_code ec;
    const std::optional<std::string> bytes = shell::readFile(file, ec);
    if (!bytes) basic::throwFileError(ec ? ec : std::make_error_code(std::errc::io_error), file);
    BmpPicture picture;
    const BmpFault fault = readBmp(*bytes, core::kPageColumns,
                                   std::max(core::kPageRows, core::kColourMapRows), picture);
    if (fault != BmpFault::None) {
      ui::msgBox(LANGUAGE::langStrInStr(fault == BmpFault::Truncated ? QStringLiteral("bmpdamaged@")
                                                                     : QStringLiteral("bmpformat@"),
                                        path),
                 ui::Buttons::Ok, ui::Icon::Exclamation);
      return false;
    }
    const core::EditorState& s = core::state();
    const int32_t sign = s.CurrentSign;
    const int32_t page = s.CurrentPage;
    core::RouteModel& m = core::routeModel();
    if (picture.BitsPerPixel == 1) {
      const std::vector<uint32_t> words = columnWords(picture);
      (void)m.PageBitmaps(1, sign, page, 0);  // a page outside the model fails before any change
      for (int32_t c = 1; c <= core::kPageColumns; ++c)
        m.PageBitmaps(c, sign, page, 0) = c <= picture.Columns ? words[size_t(c - 1)] : 0u;
    } else {
      (void)m.RnColourMap(sign, page, 1, 1);
      for (int32_t r = 1; r <= core::kColourMapRows; ++r)
        for (int32_t c = 1; c <= core::kColourMapColumns; ++c)
          m.RnColourMap(sign, page, r, c) =
              r <= picture.Rows && c <= picture.Columns ? static_cast<int32_t>(picture.pixel(r, c)) : 0;
    }
    return true;
  } catch (const BasicError& e) {
    core::reportError(QStringLiteral("BITMAP/BitmaptoImage : "), e);
  }
  return false;
}

}  // namespace BITMAP
