// The 34 properties that markup commands set, their widths, defaults and
// the blocks that decide when they return to their defaults.
#pragma once

#include <cstdint>

namespace nevrall {

enum Property : uint8_t {
    kOutlineType = 0,   // ot
    kInsetType,         // it
    kOutlineSpacing,    // osp
    kInset,             // inset
    kHorizontalAlign,   // al / ac / ar
    kVerticalAlign,     // at / am / ab
    kMinSpacing,        // minsp
    kMaxSpacing,        // maxsp
    kInterSpacing,      // isp
    kFitMode,           // fit
    kScrollMode,        // sl / sr
    kFontIndex,         // set by f
    kAutoFontSize,      // afs
    kRepeat,            // rep
    kRouteGap,          // hs
    kVerticalSpacing,   // vs
    kMirrorX,           // lh / rh
    kMirrorY,           // th / bh
    kRouteWidthFollows, // mss
    kLeftToRight,       // ltr / rtl
    kRouteWidth,        // rw
    kLinkFonts,         // link
    kColourCommands,    // mrn
    kCharacterSet,      // cs
    kPenA,              // pa
    kPenB,
    kPenC,
    kPenD,
    kForePen,           // fc
    kOutlinePen,        // oc
    kInsetPen,          // ic
    kBackPen,           // bc
    kPictureWidth,      // picw
    kPictureHeight,     // pich
    kPropertyCount
};

enum class PropertyBlock : uint8_t { Effects, Region, Message, Pens, PenIndexes, Picture };

constexpr int kEffectsFirst = kOutlineType, kEffectsCount = 4;
constexpr int kRegionFirst = kHorizontalAlign, kRegionCount = 10;
constexpr int kPenIndexFirst = kForePen, kPenIndexCount = 4;

// Values are kept as stored: truncated to the property's width and sign
// extended, so a byte written as 255 reads -1 as the original's bytes did.
class Properties {
public:
    void resetAll();
    void resetBlock(PropertyBlock block);
    void set(int number, int32_t value);
    int32_t get(int number) const { return values_[number]; }
    // The low byte, for fields that are plain counts or widths.
    uint8_t byte(int number) const { return uint8_t(values_[number]); }

private:
    int32_t values_[kPropertyCount] = {};
};

}  // namespace nevrall
