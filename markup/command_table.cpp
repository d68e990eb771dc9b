#include "command_table.h"

#include "properties.h"

namespace nevrall {

namespace {

using C = CommandClass;

// Sorted by the bytes of the word: the lookup is a binary search.
constexpr Command kCommandTable[kCommandCount] = {
    {"#", C::Emit, 0, false, 35},
    {"'", C::Action, 1, true, kActHexByte},
    {"*", C::Action, 0, false, kActSkipNext},
    {"\\", C::Emit, 0, false, 92},
    {"ab", C::Property, 2, true, kVerticalAlign},
    {"ac", C::Property, 1, true, kHorizontalAlign},
    {"afs", C::Property, 1, false, kAutoFontSize},
    {"al", C::Property, 0, true, kHorizontalAlign},
    {"am", C::Property, 1, true, kVerticalAlign},
    {"ar", C::Property, 2, true, kHorizontalAlign},
    {"at", C::Property, 0, true, kVerticalAlign},
    {"bc", C::Action, 0, false, kActBackPen},
    {"bg", C::Action, 0, false, kActBackColour},
    {"bh", C::Property, 1, true, kMirrorY},
    {"bin", C::Action, 0, false, kActBinary},
    {"cs", C::Property, 0, false, kCharacterSet},
    {"dh", C::Action, 0, false, kActTallVariant},
    {"f", C::Action, -1, false, kActFont},
    {"fc", C::Action, 0, false, kActForePen},
    {"fg", C::Action, 0, false, kActForeColour},
    {"fit", C::Property, 0, false, kFitMode},
    {"fs", C::Action, 0, true, kActFieldSeparator},
    {"hs", C::Property, 2, false, kRouteGap},
    {"ic", C::Action, 0, false, kActInsetPen},
    {"inset", C::Property, 1, false, kInset},
    {"isp", C::Property, -1, false, kInterSpacing},
    {"it", C::Property, 0, false, kInsetType},
    {"lh", C::Property, 0, true, kMirrorX},
    {"link", C::Property, 1, false, kLinkFonts},
    {"ltr", C::Property, 1, true, kLeftToRight},
    {"maxsp", C::Property, -2, false, kMaxSpacing},
    {"minsp", C::Property, -2, false, kMinSpacing},
    {"mode", C::Destination, 0, false, kDestMode},
    {"mrn", C::Property, 1, true, kColourCommands},
    {"mss", C::Property, 1, false, kRouteWidthFollows},
    {"oc", C::Action, 0, false, kActOutlinePen},
    {"osp", C::Property, 1, false, kOutlineSpacing},
    {"ot", C::Property, 0, false, kOutlineType},
    {"pa", C::Property, 0, false, kPenA},
    {"pb", C::Property, 0, false, kPenB},
    {"pc", C::Property, 0, false, kPenC},
    {"pd", C::Property, 0, false, kPenD},
    {"pic", C::Destination, 0, false, kDestPicture},
    {"pich", C::Property, 0, false, kPictureHeight},
    {"picw", C::Property, 0, false, kPictureWidth},
    {"prn", C::Action, 0, false, kActRouteText},
    {"rep", C::Property, 0, false, kRepeat},
    {"rh", C::Property, 1, true, kMirrorX},
    {"rtl", C::Property, 0, true, kLeftToRight},
    {"rw", C::Property, 0, false, kRouteWidth},
    {"sc", C::Action, 0, false, kActShadowColour},
    {"sl", C::Property, 1, true, kScrollMode},
    {"sr", C::Property, 2, true, kScrollMode},
    {"st", C::Action, 0, false, kActStripe},
    {"th", C::Property, 0, true, kMirrorY},
    {"ver", C::Action, 0, false, kActVersion},
    {"vs", C::Property, 1, false, kVerticalSpacing},
    {"x", C::Action, 0, false, kActX},
    {"y", C::Action, 0, false, kActY},
    {"{", C::Emit, 0, false, 123},
    {"}", C::Emit, 0, false, 125},
};

// Byte comparison of a counted word with a row's zero-terminated word.
constexpr int compareWord(const char* word, int length, const char* row)
{
    for (int i = 0;; ++i) {
        const int a = i < length ? static_cast<unsigned char>(word[i]) : -1;
        const int b = row[i] ? static_cast<unsigned char>(row[i]) : -1;
        if (a != b || a < 0)
            return a - b;
    }
}

constexpr int wordLength(const char* s)
{
    int n = 0;
    while (s[n])
        ++n;
    return n;
}

constexpr bool sorted()
{
    for (int i = 1; i < kCommandCount; ++i)
        if (compareWord(kCommandTable[i - 1].word, wordLength(kCommandTable[i - 1].word), kCommandTable[i].word) >= 0)
            return false;
    return true;
}
static_assert(sorted(), "the command table must stay sorted for its binary search");

}  // namespace

const Command* LookUpWord(const char* word, int length)
{
    int low = 0, high = kCommandCount - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int c = compareWord(word, length, kCommandTable[middle].word);
        if (c == 0)
            return &kCommandTable[middle];
        if (c < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return nullptr;
}

}  // namespace nevrall
