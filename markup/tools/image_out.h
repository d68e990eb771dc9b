// One-bit pictures of dot matrices written as PBM or PNG files, for the
// command-line tool and the font generator's previews.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nevrall::tools {

// Dots row by row from the top, one byte a dot (non-zero = lit).
struct DotPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> dots;

    DotPicture() = default;
    DotPicture(int w, int h) : width(w), height(h), dots(size_t(w) * size_t(h), 0) {}
    uint8_t& at(int x, int y) { return dots[size_t(y) * size_t(width) + size_t(x)]; }
    uint8_t at(int x, int y) const { return dots[size_t(y) * size_t(width) + size_t(x)]; }
};

// Each dot becomes a scale × scale square; lit dots are black on white.
// Both return false when the file cannot be written.
bool writePbm(const std::string& path, const DotPicture& picture, int scale = 1);
bool writePng(const std::string& path, const DotPicture& picture, int scale = 1);

}  // namespace nevrall::tools
