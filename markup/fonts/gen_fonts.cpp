// Generates font_data.cpp, the glyphs of Nevrall's 46 built-in fonts, by
// rasterising DejaVu Sans (Debian package fonts-dejavu-core, free licence)
// in monochrome with FreeType at each font's height and fitting every glyph
// to the font's bound widths. Run by hand, not by the build:
//
//   cmake --build <build> --target nevrall_fontgen
//   <build>/markup/nevrall_fontgen /usr/share/fonts/truetype/dejavu
//       markup/fonts/font_data.cpp [preview-folder]
//
// Needs libfreetype-dev and fonts-dejavu-core. The output depends only on
// the FreeType version and the font files; its head names both.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/image_out.h"

namespace {

enum class Coverage {
    Full,          // 32–194
    FullNo127,     // 32–194, 127 width 0
    RouteCapitals, // space, digits, capitals and the accented capitals
    DigitsCapitals // digits and capitals only
};

struct FontSpec {
    int height;
    int spacing;
    int space, zero, capitalA, capitalM, widest;
    Coverage coverage;
    int glyphsOf;  // -1, or the font whose glyphs this one shares
};

// The bound metrics: height, spacing and the widths of the space, "0", "A",
// "M" and the widest glyph.
const FontSpec kSpecs[46] = {
    {24, 2, 4, 15, 16, 19, 23, Coverage::Full, -1},
    {24, 2, 4, 14, 15, 18, 22, Coverage::Full, -1},
    {24, 2, 3, 13, 15, 16, 20, Coverage::Full, -1},
    {24, 2, 4, 17, 19, 22, 27, Coverage::RouteCapitals, -1},
    {22, 1, 0, 12, 14, 14, 14, Coverage::DigitsCapitals, -1},
    {22, 1, 0, 16, 18, 20, 27, Coverage::DigitsCapitals, -1},
    {20, 1, 0, 10, 10, 12, 14, Coverage::DigitsCapitals, -1},
    {20, 1, 0, 14, 16, 18, 25, Coverage::DigitsCapitals, -1},
    {19, 2, 4, 12, 10, 12, 12, Coverage::Full, -1},
    {19, 2, 4, 13, 10, 12, 13, Coverage::Full, -1},
    {17, 2, 4, 10, 10, 10, 11, Coverage::Full, -1},
    {17, 2, 4, 10, 10, 10, 12, Coverage::Full, -1},
    {16, 2, 4, 10, 10, 10, 11, Coverage::Full, -1},
    {16, 2, 2, 6, 6, 9, 10, Coverage::Full, -1},
    {16, 2, 3, 9, 10, 10, 10, Coverage::Full, -1},
    {16, 2, 4, 10, 11, 12, 13, Coverage::Full, -1},
    {15, 1, 3, 8, 8, 8, 9, Coverage::Full, -1},
    {15, 1, 3, 6, 7, 7, 9, Coverage::Full, -1},
    {15, 1, 2, 6, 6, 6, 9, Coverage::Full, -1},
    {16, 1, 3, 8, 8, 8, 9, Coverage::Full, -1},
    {16, 1, 3, 6, 7, 7, 9, Coverage::Full, -1},
    {16, 1, 2, 6, 6, 6, 9, Coverage::Full, -1},
    {12, 1, 4, 7, 7, 8, 10, Coverage::FullNo127, -1},
    {12, 1, 3, 6, 7, 7, 7, Coverage::FullNo127, -1},
    {12, 1, 2, 4, 4, 5, 5, Coverage::FullNo127, -1},
    {11, 2, 4, 7, 8, 9, 11, Coverage::Full, -1},
    {11, 1, 3, 6, 7, 7, 10, Coverage::Full, -1},
    {11, 1, 4, 7, 7, 8, 10, Coverage::Full, -1},
    {11, 1, 3, 6, 7, 7, 7, Coverage::Full, -1},
    {11, 1, 2, 4, 4, 5, 5, Coverage::Full, -1},
    {9, 2, 3, 6, 7, 8, 8, Coverage::FullNo127, -1},
    {9, 2, 2, 6, 5, 8, 8, Coverage::FullNo127, -1},
    {9, 2, 2, 5, 5, 5, 7, Coverage::FullNo127, -1},
    {10, 1, 4, 7, 7, 7, 7, Coverage::Full, -1},
    {10, 1, 3, 5, 5, 5, 5, Coverage::Full, -1},
    {10, 1, 2, 4, 4, 5, 5, Coverage::Full, -1},
    {8, 1, 3, 7, 7, 7, 8, Coverage::Full, -1},
    {8, 1, 2, 5, 5, 6, 6, Coverage::Full, -1},
    {8, 1, 2, 4, 4, 5, 7, Coverage::Full, -1},
    {7, 1, 3, 6, 7, 7, 8, Coverage::Full, -1},
    {7, 1, 2, 5, 5, 6, 6, Coverage::Full, -1},
    {7, 1, 1, 4, 4, 5, 5, Coverage::Full, -1},
    {7, 1, 1, 4, 4, 4, 5, Coverage::Full, -1},
    {5, 1, 2, 4, 4, 5, 5, Coverage::Full, -1},
    {17, 1, 0, 0, 0, 0, 0, Coverage::Full, 10},
    {7, 1, 0, 0, 0, 0, 0, Coverage::Full, 42},
};

constexpr int kFirst = 32;
constexpr int kLast = 194;

// Glyph codes 128–194 stand for these Windows-1252 characters.
const unsigned kHighCodes[] = {
    0x20AC, 0xA1, 0xA3, 0xAA, 0xAB, 0xB0, 0xB7, 0xBA, 0xBB, 0xBF,
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
    0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6,
    0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD,
    0xDF,
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
    0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6,
    0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD,
};
static_assert(sizeof kHighCodes / sizeof kHighCodes[0] == kLast - 127);

unsigned unicodeOf(int code)
{
    if (code == 127)
        return 0x2302;  // a house: the glyph that code pages show for DEL
    if (code < 128)
        return unsigned(code);
    return kHighCodes[code - 128];
}

bool covered(const FontSpec& spec, int code)
{
    const bool digit = code >= '0' && code <= '9';
    const bool capital = code >= 'A' && code <= 'Z';
    switch (spec.coverage) {
    case Coverage::Full: return true;
    case Coverage::FullNo127: return code != 127;
    case Coverage::RouteCapitals: return code == ' ' || digit || capital || (code >= 138 && code <= 165);
    case Coverage::DigitsCapitals: return digit || capital;
    }
    return false;
}

// A glyph as rows × columns of dots.
struct Glyph {
    int width = 0;
    std::vector<std::vector<bool>> dots;  // [row][column]
};

class Rasteriser {
public:
    Rasteriser(FT_Face face, int height, int descent) : face_(face), height_(height), baseRow_(height - descent) {}

    // Renders at the given 26.6 sizes; counts the lit dots that fall outside
    // the font's rows. The glyph is cut to its ink columns.
    Glyph render(int code, long xSize, long ySize, int* outside) const
    {
        Glyph g;
        g.dots.assign(size_t(height_), {});
        if (outside)
            *outside = 0;
        if (FT_Set_Char_Size(face_, xSize, ySize, 72, 72))
            return g;
        if (FT_Load_Char(face_, unicodeOf(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
            return g;
        const FT_Bitmap& bm = face_->glyph->bitmap;
        const int top = face_->glyph->bitmap_top;
        int first = int(bm.width), last = -1;
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned c = 0; c < bm.width; ++c)
                if (lit(bm, r, c)) {
                    first = std::min(first, int(c));
                    last = std::max(last, int(c));
                }
        if (last < 0)
            return g;
        g.width = last - first + 1;
        for (auto& row : g.dots)
            row.assign(size_t(g.width), false);
        for (unsigned r = 0; r < bm.rows; ++r) {
            const int row = baseRow_ - top + int(r);
            for (int c = first; c <= last; ++c) {
                if (!lit(bm, r, unsigned(c)))
                    continue;
                if (row < 0 || row >= height_) {
                    if (outside)
                        ++*outside;
                    continue;
                }
                g.dots[size_t(row)][size_t(c - first)] = true;
            }
        }
        return g;
    }

    int inkHeight(int code, long xSize, long ySize) const
    {
        if (FT_Set_Char_Size(face_, xSize, ySize, 72, 72) ||
            FT_Load_Char(face_, unicodeOf(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
            return 0;
        int first = -1, last = -1;
        const FT_Bitmap& bm = face_->glyph->bitmap;
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned c = 0; c < bm.width; ++c)
                if (lit(bm, r, c)) {
                    if (first < 0)
                        first = int(r);
                    last = int(r);
                }
        return first < 0 ? 0 : last - first + 1;
    }

private:
    static bool lit(const FT_Bitmap& bm, unsigned r, unsigned c)
    {
        return (bm.buffer[size_t(r) * size_t(std::abs(bm.pitch)) + c / 8] >> (7 - c % 8)) & 1;
    }

    FT_Face face_;
    int height_;
    int baseRow_;
};

// Places a glyph's ink in a blank glyph of the given width, centred.
Glyph padTo(const Glyph& g, int width, int rows)
{
    Glyph out;
    out.width = width;
    out.dots.assign(size_t(rows), std::vector<bool>(size_t(width), false));
    const int shift = (width - g.width) / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < g.width; ++c)
            if (g.dots[size_t(r)][size_t(c)] && c + shift >= 0 && c + shift < width)
                out.dots[size_t(r)][size_t(c + shift)] = true;
    return out;
}

class FontBuilder {
public:
    FontBuilder(FT_Face face, const FontSpec& spec)
        : spec_(spec), raster_(face, spec.height, descentOf(spec))
    {
        // Vertical size: the capital H fills the rows above the descent.
        const int capRows = spec.height - descentOf(spec);
        ySize_ = searchSize([&](long s) { return raster_.inkHeight('H', s, s); }, capRows);
        // Horizontal size: the capital M takes its bound width.
        xSize_ = searchSize([&](long s) { return widthAt('M', s, ySize_); }, spec.capitalM);
    }

    std::vector<Glyph> build()
    {
        std::vector<Glyph> glyphs(kLast - kFirst + 1);
        std::vector<int> natural(glyphs.size(), 0);
        for (int code = kFirst; code <= kLast; ++code)
            if (covered(spec_, code) && code != ' ')
                natural[size_t(code - kFirst)] = fit(shapeOf(code), -1).width;

        // The glyph that comes out widest carries the bound widest width,
        // unless M already does.
        int widestCode = 'M';
        if (spec_.widest > spec_.capitalM) {
            int best = -1;
            for (int code = kFirst; code <= kLast; ++code) {
                if (code == 'A' || code == 'M' || code == '0' || code == ' ')
                    continue;
                if (natural[size_t(code - kFirst)] > best) {
                    best = natural[size_t(code - kFirst)];
                    widestCode = code;
                }
            }
        }

        for (int code = kFirst; code <= kLast; ++code) {
            Glyph& g = glyphs[size_t(code - kFirst)];
            g.dots.assign(size_t(spec_.height), {});
            if (!covered(spec_, code))
                continue;
            int target = -1;
            if (code == ' ')
                target = spec_.space;
            else if (code == '0')
                target = spec_.zero;
            else if (code == 'A')
                target = spec_.capitalA;
            else if (code == 'M')
                target = spec_.capitalM;
            else if (code == widestCode)
                target = spec_.widest;
            if (code == ' ') {
                g = padTo(Glyph{0, std::vector<std::vector<bool>>(size_t(spec_.height))}, target, spec_.height);
                continue;
            }
            g = fit(shapeOf(code), target);
        }
        return glyphs;
    }

private:
    // Five rows leave no room for lower case or accents: small letters take
    // the capitals' shapes and accented capitals their plain letters'.
    int shapeOf(int code) const { return spec_.height <= 5 ? baseLetterOf(capitalOf(code)) : code; }

    static int baseLetterOf(int code)
    {
        static const char kBase[] = "AAAAAA\0CEEEEIIII";  // glyph codes 138-153 (0xC0-0xCF); \0: keep
        static const char kBase2[] = "NOOOOO";               // 154-159 (0xD1-0xD6)
        static const char kBase3[] = "\0UUUUY";             // 160-165 (0xD8-0xDD)
        char base = 0;
        if (code >= 138 && code <= 153)
            base = kBase[code - 138];
        else if (code >= 154 && code <= 159)
            base = kBase2[code - 154];
        else if (code >= 160 && code <= 165)
            base = kBase3[code - 160];
        return base ? base : code;
    }

    static int capitalOf(int code)
    {
        if (code >= 'a' && code <= 'z')
            return code - 32;
        if (code >= 167 && code <= 194)
            return code - 29;  // small accented letters to their capitals
        return code;
    }

    static int descentOf(const FontSpec& spec)
    {
        if (spec.coverage == Coverage::DigitsCapitals || spec.coverage == Coverage::RouteCapitals)
            return 0;
        if (spec.height <= 5)
            return 0;
        if (spec.height <= 9)
            return 1;
        return (spec.height + 2) / 5;
    }

    int widthAt(int code, long xSize, long ySize) const
    {
        return raster_.render(code, xSize, ySize, nullptr).width;
    }

    // The smallest 26.6 size whose measure reaches the target, or the one
    // whose measure comes nearest below it.
    template <typename Measure>
    static long searchSize(Measure measure, int target)
    {
        long lo = 16, hi = 64 * 160;
        while (lo < hi) {
            const long mid = (lo + hi) / 2;
            if (measure(mid) >= target)
                hi = mid;
            else
                lo = mid + 1;
        }
        if (measure(lo) > target && lo > 16)
            --lo;
        return lo;
    }

    // One glyph at the font's scale, squeezed vertically until it keeps to
    // the font's rows and horizontally to the target width (or at most the
    // widest width when the target is -1).
    Glyph fit(int code, int target) const
    {
        long ySize = ySize_;
        int outside = 0;
        Glyph g = raster_.render(code, xSize_, ySize, &outside);
        while (outside > 0 && ySize > 32) {
            ySize = ySize * 15 / 16;
            g = raster_.render(code, xSize_ * ySize / ySize_, ySize, &outside);
        }
        const long xBase = xSize_ * ySize / ySize_;
        if (target < 0) {
            if (g.width <= spec_.widest && g.width > 0)
                return g;
            target = std::max(1, std::min(g.width, spec_.widest));
        }
        if (g.width == target)
            return g;
        const long xSize = searchSize([&](long s) { return widthAt(code, s, ySize); }, target);
        (void)xBase;
        Glyph h = raster_.render(code, xSize, ySize, nullptr);
        if (h.width > target) {
            // Cut from the right: only when no size gives the width exactly.
            Glyph cut = padTo(Glyph{0, std::vector<std::vector<bool>>(size_t(spec_.height))}, target, spec_.height);
            for (int r = 0; r < spec_.height; ++r)
                for (int c = 0; c < target; ++c)
                    cut.dots[size_t(r)][size_t(c)] = h.dots[size_t(r)][size_t(c)];
            return cut;
        }
        return h.width == target ? h : padTo(h, target, spec_.height);
    }

    const FontSpec& spec_;
    Rasteriser raster_;
    long ySize_ = 0;
    long xSize_ = 0;
};

std::string glyphComment(int code)
{
    if (code > 32 && code < 127 && code != '\\' && code != '*' && code != '/')
        return std::string(" ") + char(code);
    return "";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <dejavu-folder> <output.cpp> [preview-folder]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // Bold strokes read well from 12 rows up; below, the book weight keeps
    // the letters apart.
    const std::string boldFile = "DejaVuSans-Bold.ttf";
    const std::string bookFile = "DejaVuSans.ttf";
    FT_Library ft;
    FT_Face bold, book;
    if (FT_Init_FreeType(&ft) || FT_New_Face(ft, (folder + "/" + boldFile).c_str(), 0, &bold) ||
        FT_New_Face(ft, (folder + "/" + bookFile).c_str(), 0, &book)) {
        std::fprintf(stderr, "cannot open the DejaVu Sans faces in %s\n", folder.c_str());
        return 1;
    }
    FT_Int major, minor, patch;
    FT_Library_Version(ft, &major, &minor, &patch);

    std::ostringstream out;
    out << "// Generated by markup/fonts/gen_fonts.cpp from " << boldFile << " and " << bookFile << " ("
        << bold->family_name << ") with FreeType " << major << "." << minor << "." << patch << ".\n"
        << "// Do not edit: run the generator again.\n\n"
        << "#include \"builtin_fonts.h\"\n\nnamespace nevrall {\n\nnamespace {\n\n";

    std::vector<std::vector<Glyph>> all(46);
    for (int f = 0; f < 46; ++f) {
        const FontSpec& spec = kSpecs[f];
        if (spec.glyphsOf >= 0)
            continue;
        all[size_t(f)] = FontBuilder(spec.height >= 12 ? bold : book, spec).build();
        const int bpc = (spec.height + 7) / 8;
        std::vector<int> offsets;
        out << "const uint8_t kGlyphData" << f << "[] = {\n";
        int offset = 0;
        for (int code = kFirst; code <= kLast; ++code) {
            const Glyph& g = all[size_t(f)][size_t(code - kFirst)];
            offsets.push_back(offset);
            out << "    /* " << code << glyphComment(code) << " */ " << g.width << ",";
            for (int c = 0; c < g.width; ++c)
                for (int b = 0; b < bpc; ++b) {
                    unsigned byte = 0;
                    for (int bit = 0; bit < 8; ++bit) {
                        const int row = b * 8 + bit;
                        if (row < spec.height && g.dots[size_t(row)][size_t(c)])
                            byte |= 1u << bit;
                    }
                    char hex[8];
                    std::snprintf(hex, sizeof hex, " 0x%02X,", byte);
                    out << hex;
                }
            out << "\n";
            offset += 1 + g.width * bpc;
        }
        out << "};\n\nconst uint16_t kGlyphOffsets" << f << "[kGlyphCount] = {";
        for (size_t i = 0; i < offsets.size(); ++i)
            out << (i % 12 == 0 ? "\n    " : " ") << offsets[i] << ",";
        out << "\n};\n\nconst GlyphTable kGlyphs" << f << " = {kGlyphOffsets" << f << ", kGlyphData" << f << "};\n\n";
    }
    out << "}  // namespace\n\nconst BuiltInFont kBuiltInFonts[kFontCount] = {\n";
    for (int f = 0; f < 46; ++f) {
        const FontSpec& spec = kSpecs[f];
        const int source = spec.glyphsOf >= 0 ? spec.glyphsOf : f;
        out << "    {1, " << spec.height << ", " << (spec.height + 7) / 8 << ", " << spec.spacing << ", 0, &kGlyphs"
            << source << "},\n";
    }
    out << "};\n\n}  // namespace nevrall\n";

    std::ofstream file(argv[2], std::ios::trunc);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }

    if (argc > 3) {
        // One picture a font: every glyph side by side with a blank column between.
        for (int f = 0; f < 46; ++f) {
            if (kSpecs[f].glyphsOf >= 0)
                continue;
            const auto& glyphs = all[size_t(f)];
            int width = 0;
            for (const Glyph& g : glyphs)
                width += g.width + 1;
            const int perLine = 48;
            int lines = (int(glyphs.size()) + perLine - 1) / perLine;
            int lineWidth = 0;
            for (size_t i = 0; i < glyphs.size(); i += perLine) {
                int w = 0;
                for (size_t j = i; j < std::min(glyphs.size(), i + perLine); ++j)
                    w += glyphs[j].width + 1;
                lineWidth = std::max(lineWidth, w);
            }
            (void)width;
            const int h = kSpecs[f].height;
            nevrall::tools::DotPicture pic(lineWidth, lines * (h + 2));
            for (int line = 0; line < lines; ++line) {
                int x = 0;
                for (size_t j = size_t(line * perLine); j < std::min(glyphs.size(), size_t((line + 1) * perLine)); ++j) {
                    const Glyph& g = glyphs[j];
                    for (int r = 0; r < h; ++r)
                        for (int c = 0; c < g.width; ++c)
                            if (g.dots[size_t(r)][size_t(c)])
                                pic.at(x + c, line * (h + 2) + r) = 1;
                    x += g.width + 1;
                }
            }
            char name[64];
            std::snprintf(name, sizeof name, "/font_%02d.png", f);
            nevrall::tools::writePng(argv[3] + std::string(name), pic, 4);
        }
    }
    FT_Done_Face(bold);
    FT_Done_Face(book);
    FT_Done_FreeType(ft);
    return 0;
}
