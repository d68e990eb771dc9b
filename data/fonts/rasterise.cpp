// rasterise FONT.ttf ROWS > NAME.fnt
// Renders the codes 32 to 255 of code page 1252 of an outline font in
// monochrome with FreeType's hinting, as a dot-matrix font of ROWS rows, and
// writes it as a font text file of kind 2. The pixel size is the largest at
// which the ASCII letters and digits fit the rows; anything of the other
// characters that reaches beyond them (accents over capitals, brackets) is
// cut off.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Code page 1252 from 0x80 to 0x9F; 0 where it has no character.
const unsigned kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

unsigned unicodeOf(int code) { return code >= 0x80 && code <= 0x9F ? kCp1252High[code - 0x80] : unsigned(code); }

struct Glyph {
  int left = 0, top = 0, rows = 0, width = 0, advance = 0;
  std::vector<unsigned char> bits;  // rows * width, 1 = dot
};

Glyph render(FT_Face face, unsigned ch) {
  Glyph g;
  if (ch == 0) return g;
  FT_UInt index = FT_Get_Char_Index(face, ch);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
    return g;
  FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.rows = int(bm.rows);
  g.width = int(bm.width);
  g.advance = int((slot->advance.x + 32) >> 6);
  g.bits.assign(std::size_t(g.rows) * std::size_t(g.width), 0);
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.width; ++x) {
      const unsigned char* row = bm.buffer + y * bm.pitch;
      g.bits[std::size_t(y * g.width + x)] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rasterise FONT.ttf ROWS\n");
    return 2;
  }
  const int rows = std::atoi(argv[2]);
  if (rows < 5 || rows > 32) {
    std::fprintf(stderr, "rasterise: ROWS must lie between 5 and 32\n");
    return 2;
  }
  FT_Library lib;
  FT_Face face;
  if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, argv[1], 0, &face) != 0) {
    std::fprintf(stderr, "rasterise: cannot open %s\n", argv[1]);
    return 1;
  }

  // The largest pixel size at which the letters and digits fit the rows.
  int size = 0, ascent = 0;
  for (int s = 2 * rows; s >= 4; --s) {
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(s));
    int top = -1000, bottom = 1000;
    for (int c = '0'; c <= 'z'; ++c) {
      if (!std::isalnum(c)) continue;
      Glyph g = render(face, unsigned(c));
      if (g.rows == 0) continue;
      top = std::max(top, g.top);
      bottom = std::min(bottom, g.top - g.rows);
    }
    if (top - bottom <= rows) {
      size = s;
      // The spare rows go below the descenders: capitals keep their place.
      ascent = top;
      break;
    }
  }
  if (size == 0) {
    std::fprintf(stderr, "rasterise: no size fits %d rows\n", rows);
    return 1;
  }
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));

  std::vector<Glyph> glyphs;
  int width = 3;
  for (int c = 32; c <= 255; ++c) {
    glyphs.push_back(render(face, unicodeOf(c)));
    const Glyph& g = glyphs.back();
    if (g.width > 0) width = std::max(width, std::max(g.left, 0) + g.width);
  }
  width = std::min(width, 32);

  // Column words: bit r - 1 is row r from the top.
  std::vector<std::vector<long>> columns;
  std::vector<int> widths;
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    const Glyph& g = glyphs[k];
    std::vector<unsigned long> words(std::size_t(width), 0);
    for (int y = 0; y < g.rows; ++y) {
      int row = ascent - g.top + y;  // 0 = top row
      if (row < 0 || row >= rows) continue;
      for (int x = 0; x < g.width; ++x) {
        int col = std::max(g.left, 0) + x;
        if (col >= width || !g.bits[std::size_t(y * g.width + x)]) continue;
        words[std::size_t(col)] |= 1ul << row;
      }
    }
    int w = 0;
    for (int c = 0; c < width; ++c)
      if (words[std::size_t(c)]) w = c + 1;
    if (k == 0) w = std::clamp(glyphs[0].advance, 1, width);  // the space
    widths.push_back(w);
    std::vector<long> signedWords;
    for (unsigned long v : words) signedWords.push_back(v >= 0x80000000ul ? long(v) - 0x100000000l : long(v));
    columns.push_back(signedWords);
  }

  std::string out = "2 " + std::to_string(rows) + " " + std::to_string(width) + " 0 1\r\n";
  for (int w : widths) out += std::to_string(w) + " ";
  out += "\r\n";
  for (const auto& c : columns) {
    for (long v : c) out += std::to_string(v) + " ";
    out += "\r\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return 0;
}
