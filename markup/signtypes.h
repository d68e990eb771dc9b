// The library's 64 built-in sign types: sizes, route-text limits, and per
// layout the region rectangles and font lists.
#pragma once

#include <array>
#include <cstdint>

namespace nevrall {

constexpr int kSignTypeCount = 64;
constexpr int kLayoutCount = 12;
constexpr int kRegionsPerLayout = 4;
// A font list is pairs {font number, y offset} ended by this byte.
constexpr uint8_t kFontListEnd = 50;

struct RegionRect {
    uint8_t x, y, width, height;
};

struct BuiltInSignType {
    uint16_t flags;
    uint16_t width;
    uint16_t height;
    uint16_t reserved;
    uint32_t routeTextLines;   // highest line index of route text
    uint32_t routeTextJoinedLength;
    uint32_t routeTextLineLength;
    uint32_t routeTextBytesPerColumn;
    uint32_t routeTextBitmapBytes;
    // Four a layout, layouts 1 to 11, regions 0 to 3. Layout 1's slots hold
    // the default list and the route-number list.
    const uint8_t* fontLists[44];
    uint8_t reserved2[16];
    // Four a layout, layouts 0 to 11, regions 0 to 3.
    RegionRect rects[48];
};

enum SignTypeFlag : uint16_t {
    kRouteTextRenders = 1 << 0,
    kLowSignHighestLayout = 1 << 1,
    kRouteNumberSplit = 1 << 2,
    kSplitAtLineStart = 1 << 3,
    kNarrowRouteSpacing = 1 << 4,
    kZeroNoFitMarker = 1 << 7,
};

extern const std::array<BuiltInSignType, kSignTypeCount> kSignTypes;

struct SignTypeSelection {
    uint8_t index = 0;
    uint8_t mode = 0;
    const BuiltInSignType* type = nullptr;
};

// Stores index, mode and the type into the selection when index < 64 and
// mode <= 2; returns whether it did.
bool SelectSignType(SignTypeSelection& selection, unsigned index, unsigned mode);

// The stored list of a slot: layout 1..11, region 0..3.
const uint8_t* StoredFontList(const BuiltInSignType& type, int layout, int region);
// The default list (layout 1's first slot) and the route-number list.
const uint8_t* DefaultFontList(const BuiltInSignType& type);
const uint8_t* RouteNumberFontList(const BuiltInSignType& type);
const RegionRect& LayoutRect(const BuiltInSignType& type, int layout, int region);

// Entries of a font list before its end byte.
int FontListCount(const uint8_t* list);

}  // namespace nevrall
