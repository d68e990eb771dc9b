// The markup's command words.
#pragma once

#include <cstdint>

namespace nevrall {

enum class CommandClass : uint8_t {
    Emit = 0,        // emits the character of the row's code
    Property = 1,    // stores the value into property `code`
    Destination = 2, // changes the destination
    Action = 3,      // performs action `code`
};

enum DestinationCode : uint8_t { kDestPicture = 0, kDestMode = 1 };

enum ActionCode : uint8_t {
    kActSkipNext = 0, kActBinary, kActHexByte, kActFont, kActFieldSeparator, kActRouteText,
    kActVersion, kActX, kActY, kActForeColour, kActBackColour, kActStripe, kActShadowColour,
    kActForePen, kActOutlinePen, kActInsetPen, kActBackPen, kActTallVariant,
};

struct Command {
    const char* word;
    CommandClass kind;
    int32_t initial;  // the value when none is written or the row is fixed
    bool fixed;
    uint8_t code;
};

constexpr int kCommandCount = 61;
constexpr int kMaxWordLength = 20;

// The row of a word (exact, case-sensitive), or nullptr.
const Command* LookUpWord(const char* word, int length);

}  // namespace nevrall
