/*
 * Finds fonts with fontconfig, renders their glyphs with FreeType and draws text as pixels. A
 * family name is matched to a file, the file is opened as a face, and a pixel size must be set
 * before glyphs have any content. Each glyph is rendered once per size and smoothing mode, then
 * kept in the face's cache, from which measuring and drawing both read. Coordinates have their
 * origin at the top left of the text cell, with the baseline `ascent_` rows down.
 */
#include "winfont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>

namespace winfont {

namespace {

// One FreeType library for the process; faces keep it alive.
std::shared_ptr<FT_LibraryRec_> library() {
  static std::mutex m;
  // Weak, so the library is released with the last face that holds it; a later call then starts a
  // new one.
  static std::weak_ptr<FT_LibraryRec_> shared;
  // Held through the whole check and creation, so two threads cannot each set up a library.
  std::lock_guard lock(m);
  std::shared_ptr<FT_LibraryRec_> lib = shared.lock();
  if (lib) return lib;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) return nullptr;
  lib.reset(raw, [](FT_Library l) { FT_Done_FreeType(l); });
  shared = lib;
  return lib;
}

std::string patternString(FcPattern* p, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(p, object, 0, &value) != FcResultMatch || !value) return {};
  // The string belongs to the pattern, so it is copied here before the caller destroys the
  // pattern.
  return reinterpret_cast<const char*>(value);
}

}  // namespace

// A point is 1/72 inch. nearbyint follows the current rounding mode, by default halves to even:
// 3.375 points at 96 dpi are 4.5, giving 4.
int pointsToPixels(double points, int dpi) { return int(std::nearbyint(points * dpi / 72.0)); }

std::optional<FontLocation> matchFont(const std::string& family, bool bold, bool italic) {
  static std::once_flag init;
  std::call_once(init, [] { FcInit(); });
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // fontconfig expects both substitutions before a match: first the configured rules such as
  // aliases, then defaults for whatever is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Gives the nearest font, not necessarily the family asked for, as a new pattern that has to be
  // destroyed separately.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  FontLocation location;
  location.file = patternString(match, FC_FILE);
  location.family = patternString(match, FC_FAMILY);
  int index = 0;
  // The face's number within its file, needed for collections that hold several.
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) location.index = index;
  FcPatternDestroy(match);
  if (location.file.empty()) return std::nullopt;
  return location;
}

struct Face::Impl {
  std::shared_ptr<FT_LibraryRec_> lib;
  FT_Face face = nullptr;
  // The destructor body runs before the members are destroyed, so the face is closed while `lib`
  // still keeps its library alive.
  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

Face::Face(FontLocation location, std::unique_ptr<Impl> impl)
    : location_(std::move(location)), impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
Face::~Face() = default;

std::unique_ptr<Face> Face::open(const FontLocation& location) {
  auto impl = std::make_unique<Impl>();
  impl->lib = library();
  if (!impl->lib) return nullptr;
  if (FT_New_Face(impl->lib.get(), location.file.c_str(), location.index, &impl->face) != 0) {
    // Keeps ~Impl from closing a face that was never opened.
    impl->face = nullptr;
    return nullptr;
  }
  FontLocation named = location;
  if (named.family.empty() && impl->face->family_name) named.family = impl->face->family_name;
  return std::unique_ptr<Face>(new Face(std::move(named), std::move(impl)));
}

std::unique_ptr<Face> Face::find(const std::string& family, bool bold, bool italic) {
  const std::optional<FontLocation> location = matchFont(family, bold, italic);
  return location ? open(*location) : nullptr;
}

bool Face::setPixelSize(int pixels) {
  if (pixels <= 0) return false;
  if (pixels == pixels_) return true;
  FT_Face f = impl_->face;
  if (FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixels)) != 0) {
    // Puts the former size back, so that the FreeType face still agrees with pixels_ and the cell
    // measures.
    if (pixels_ > 0) FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixels_));
    return false;
  }
  pixels_ = pixels;
  // 26.6 values; the cell takes every row a glyph of the face may reach.
  ascent_ = int((f->size->metrics.ascender + 63) >> 6);
  // FreeType's descender is negative below the baseline, hence the sign change. Adding 63 rounds
  // up: 3.5 pixels are 224, and (224 + 63) >> 6 is 4.
  descent_ = int((-f->size->metrics.descender + 63) >> 6);
  return true;
}

bool Face::hasGlyph(char32_t code) const { return FT_Get_Char_Index(impl_->face, FT_ULong(code)) != 0; }

const Glyph& Face::glyph(char32_t code) { return glyph(code, false); }

const Glyph& Face::glyph(char32_t code, bool smoothed) {
  // Size and mode are part of the key, so glyphs of an earlier size stay valid in the cache after
  // setPixelSize.
  const auto key = std::make_tuple(pixels_, smoothed, code);
  auto hit = glyphs_.find(key);
  if (hit != glyphs_.end()) return hit->second;
  Glyph g;
  FT_Face f = impl_->face;
  const FT_Int32 flags =
      smoothed ? FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL : FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
  // If no size is set or the load fails, the default Glyph is cached all the same and not tried
  // again for this key.
  if (pixels_ > 0 && FT_Load_Char(f, FT_ULong(code), flags) == 0) {
    const FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& b = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // Rounds 26.6 to the nearest pixel: 8.5 is 544, and (544 + 32) >> 6 is 9.
    g.advance = int((slot->advance.x + 32) >> 6);
    g.width = int(b.width);
    g.height = int(b.rows);
    g.ink.assign(size_t(g.width) * size_t(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
      // The pitch is the byte distance between rows; it may include padding and may be negative,
      // so the offset must be signed.
      const unsigned char* row = b.buffer + std::ptrdiff_t(y) * b.pitch;
      for (int x = 0; x < g.width; ++x) {
        uint8_t v = 0;
        // Monochrome rows pack eight pixels to a byte, leftmost in the highest bit: x = 10 is byte
        // 1, shifted by 5. Should a bitmap come in grey without smoothing, 128 is the threshold
        // for ink.
        if (b.pixel_mode == FT_PIXEL_MODE_MONO)
          v = ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0 ? 255 : 0;
        else if (smoothed)
          v = row[x];
        else
          v = row[x] >= 128 ? 255 : 0;
        g.ink[size_t(y) * size_t(g.width) + size_t(x)] = v;
      }
    }
  }
  return glyphs_.emplace(key, std::move(g)).first->second;
}

int Face::advance(std::u32string_view text) {
  int width = 0;
  for (char32_t c : text) width += glyph(c).advance;
  return width;
}

void Face::draw(std::u32string_view text, const std::function<void(int x, int y)>& ink) {
  // `top` counts upwards from the baseline, so with ascent_ 15 and top 12 a glyph starts in row 3.
  int pen = 0;
  for (char32_t c : text) {
    const Glyph& g = glyph(c);
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.at(x, y)) ink(pen + g.left + x, ascent_ - g.top + y);
    pen += g.advance;
  }
}

void Face::draw(std::u32string_view text, bool smoothed,
                const std::function<void(int x, int y, uint8_t coverage)>& ink) {
  int pen = 0;
  for (char32_t c : text) {
    const Glyph& g = glyph(c, smoothed);
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (const uint8_t v = g.coverage(x, y)) ink(pen + g.left + x, ascent_ - g.top + y, v);
    pen += g.advance;
  }
}

GreyImage Face::drawOnSurface(std::u32string_view text, bool smoothed, int width, int height, int x, int y) {
  GreyImage image;
  // A negative size becomes an empty image, not a huge size_t in the allocation below.
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.grey.assign(size_t(image.width) * size_t(image.height), 255);
  int advance = 0;
  // Measured in the mode that is drawn, since the two modes may give different advances. The width
  // is that of the whole text, even where the surface cuts it.
  for (char32_t c : text) advance += glyph(c, smoothed).advance;
  image.textWidth = advance;
  image.textHeight = cellHeight();
  draw(text, smoothed, [&](int px, int py, uint8_t coverage) {
    px += x;
    py += y;
    // Clips pixel by pixel, so a text partly off the surface keeps the rest and nothing is written
    // outside the buffer.
    if (px < 0 || py < 0 || px >= image.width || py >= image.height) return;
    uint8_t& pixel = image.grey[size_t(py) * size_t(image.width) + size_t(px)];
    // Black over white by coverage; overlapping glyphs keep the darker.
    pixel = std::min<uint8_t>(pixel, uint8_t(255 - coverage));
  });
  return image;
}

}  // namespace winfont
