/*
 * Looks up the built-in sign types and turns layout and region numbers into positions in their
 * flat arrays; apart from SelectSignType, the functions check no ranges.
 */
#include "signtypes.h"

namespace nevrall {

bool SelectSignType(SignTypeSelection& selection, unsigned index, unsigned mode)
{
    // A refused call leaves the earlier selection as it was.
    if (index >= unsigned(kSignTypeCount) || mode > 2)
        return false;
    selection.index = uint8_t(index);
    selection.mode = uint8_t(mode);
    selection.type = &kSignTypes[index];
    return true;
}

const uint8_t* StoredFontList(const BuiltInSignType& type, int layout, int region)
{
    // Layout 1 owns the first four slots, so layout 0 would index before the array.
    return type.fontLists[(layout - 1) * kRegionsPerLayout + region];
}

const uint8_t* DefaultFontList(const BuiltInSignType& type)
{
    return type.fontLists[0];
}

const uint8_t* RouteNumberFontList(const BuiltInSignType& type)
{
    return type.fontLists[1];
}

const RegionRect& LayoutRect(const BuiltInSignType& type, int layout, int region)
{
    return type.rects[layout * kRegionsPerLayout + region];
}

int FontListCount(const uint8_t* list)
{
    int n = 0;
    while (list[2 * n] != kFontListEnd)
        ++n;
    return n;
}

}  // namespace nevrall
