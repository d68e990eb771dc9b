#include "image_out.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

namespace nevrall::tools {

namespace {

// Packed one-bit rows, most significant bit leftmost, 1 = lit.
std::vector<uint8_t> packRows(const DotPicture& picture, int scale, int& outWidth, int& outHeight)
{
    outWidth = picture.width * scale;
    outHeight = picture.height * scale;
    const size_t rowBytes = size_t(outWidth + 7) / 8;
    std::vector<uint8_t> packed(rowBytes * size_t(outHeight), 0);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x)
            if (picture.at(x / scale, y / scale))
                packed[size_t(y) * rowBytes + size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
    return packed;
}

uint32_t crc32(const uint8_t* data, size_t length, uint32_t crc = 0)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < length; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void putBe32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body)
{
    putBe32(out, uint32_t(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBe32(out, crc32(typed.data(), typed.size()));
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

}  // namespace

bool writePbm(const std::string& path, const DotPicture& picture, int scale)
{
    if (scale < 1)
        scale = 1;
    int w = 0, h = 0;
    std::vector<uint8_t> packed = packRows(picture, scale, w, h);  // PBM: 1 = black
    std::string head = "P4\n" + std::to_string(w) + " " + std::to_string(h) + "\n";
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return writeFile(path, bytes);
}

bool writePng(const std::string& path, const DotPicture& picture, int scale)
{
    if (scale < 1)
        scale = 1;
    int w = 0, h = 0;
    std::vector<uint8_t> packed = packRows(picture, scale, w, h);
    const size_t rowBytes = size_t(w + 7) / 8;

    // Greyscale one bit a pixel, 0 = black: lit dots are the zero bits.
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * size_t(h));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        for (size_t i = 0; i < rowBytes; ++i)
            raw.push_back(uint8_t(~packed[size_t(y) * rowBytes + i]));
    }

    // A zlib stream of stored blocks: no compressor needed for small pictures.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(pos), raw.begin() + std::ptrdiff_t(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBe32(z, (b << 16) | a);

    std::vector<uint8_t> ihdr;
    putBe32(ihdr, uint32_t(w));
    putBe32(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});  // depth 1, greyscale, deflate, no filter, no interlace

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", ihdr);
    putChunk(out, "IDAT", z);
    putChunk(out, "IEND", {});
    return writeFile(path, out);
}

}  // namespace nevrall::tools
