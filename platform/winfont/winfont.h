#pragma once
// Windows fonts on Linux: a face name ("Arial", "DejaVu Sans") is matched to
// an installed font file by fontconfig, which also substitutes a similar
// face for one that is not installed, as the Windows font mapper does; the
// face's glyphs are drawn by FreeType monochrome (no smoothing) at an em
// size in pixels, the size a Windows font of negative LOGFONT height asks
// for. Sizes in points become pixels at 96 pixels per inch. A text can also
// be drawn smoothed (antialiased) onto a grey surface.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace winfont {

inline constexpr int kScreenDpi = 96;

// round(points * dpi / 72), halves to the even neighbour.
int pointsToPixels(double points, int dpi = kScreenDpi);

// The installed font file that best matches a face name (UTF-8).
struct FontLocation {
  std::string file;
  int index = 0;       // face index within the file
  std::string family;  // the family actually chosen
};
// nullopt only when fontconfig knows no font at all.
std::optional<FontLocation> matchFont(const std::string& family, bool bold = false,
                                      bool italic = false);

// One glyph drawn at the face's present size: an ink mask of width x height
// pixels, row 0 at the top, placed `left` pixels right of the pen and with
// its top row `top` pixels above the baseline; the pen then moves `advance`.
struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<uint8_t> ink;  // width * height: 0 none, up to 255 full ink (monochrome: 255 or 0)
  bool at(int x, int y) const { return ink[size_t(y) * size_t(width) + size_t(x)] != 0; }
  uint8_t coverage(int x, int y) const { return ink[size_t(y) * size_t(width) + size_t(x)]; }
};

// A text drawn black on a white surface of grey levels, as a window draws it
// before reading its pixels back: 255 white, 0 black.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> grey;  // row by row from the top
  // The text's cell: its advance and the line height of the face.
  int textWidth = 0;
  int textHeight = 0;
  // White outside the surface.
  uint8_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 255;
    return grey[size_t(y) * size_t(width) + size_t(x)];
  }
};

class Face {
 public:
  // nullptr when FreeType cannot read the file.
  static std::unique_ptr<Face> open(const FontLocation& location);
  // matchFont, then open.
  static std::unique_ptr<Face> find(const std::string& family, bool bold = false,
                                    bool italic = false);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  const std::string& family() const { return location_.family; }
  const std::string& file() const { return location_.file; }

  // The em size in pixels; false (size unchanged) when the face refuses it.
  bool setPixelSize(int pixels);
  int pixelSize() const { return pixels_; }
  // Pixels above and below the baseline of a line of this face at the
  // present size (the text cell: ascent + descent rows a line).
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int cellHeight() const { return ascent_ + descent_; }

  bool hasGlyph(char32_t code) const;
  // The glyph of `code` (the face's missing-glyph shape when it has none),
  // kept for later calls at the same size.
  const Glyph& glyph(char32_t code);
  // The sum of the advances: the width of the text's cell.
  int advance(std::u32string_view text);
  // Calls ink(x, y) for every ink pixel of the text drawn with its cell's
  // top-left corner at (0, 0): the baseline lies on row ascent(). Pixels
  // left of 0 or beyond the cell are passed on as well.
  void draw(std::u32string_view text, const std::function<void(int x, int y)>& ink);
  // As draw, smoothed: the glyphs antialiased, each pixel with its coverage
  // (1 to 255); without smoothing every ink pixel has 255.
  void draw(std::u32string_view text, bool smoothed,
            const std::function<void(int x, int y, uint8_t coverage)>& ink);
  // A width x height white surface with the text drawn on it, its cell's
  // top-left corner at (x, y); ink beyond the surface is lost.
  GreyImage drawOnSurface(std::u32string_view text, bool smoothed, int width, int height, int x, int y);

 private:
  struct Impl;
  Face(FontLocation location, std::unique_ptr<Impl> impl);
  FontLocation location_;
  std::unique_ptr<Impl> impl_;
  int pixels_ = 0;
  int ascent_ = 0;
  int descent_ = 0;
  const Glyph& glyph(char32_t code, bool smoothed);
  // By pixel size, smoothing and code.
  std::map<std::tuple<int, bool, char32_t>, Glyph> glyphs_;
};

}  // namespace winfont
