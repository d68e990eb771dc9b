// Test helpers: compile through the exports and read a compiled message
// back into its records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nevrall.h"

namespace nevrall::test {

struct Phrase {
    int scroll, font, x, y, spacing, minSpacing, scrollOut;
    std::vector<uint8_t> content;
    std::string text() const { return std::string(content.begin(), content.end()); }
};

struct Region {
    int cellX, cellY, cellWidth, cellHeight;
    int x, y, width, height;
    int font, insetType, outlineType;
    int pens[4];
    int repeat, length;
    std::vector<Phrase> phrases;
};

struct Message {
    int pens[4][3] = {};  // [pen][red, green, blue]
    std::vector<Region> regions;
    bool ended = false;
};

// Reads records; fails the current test on a malformed message.
Message ReadMessage(const std::vector<uint8_t>& bytes);

struct Compiled {
    int length = 0;
    int error = 0;
    std::vector<uint8_t> bytes;  // the length bytes of the message
    Message message;
};

// Selects the sign type (word as qInit takes it) without a display and
// compiles into a buffer of the given size.
Compiled Compile(int32_t signType, const std::string& markup, int size = 2000);

}  // namespace nevrall::test
