// Route text fitting: a short route text (route number and destination
// lines) rendered into a bitmap of the whole sign with the largest fonts of
// the sign type's lists that fit.
#pragma once

#include <cstdint>

#include "builtin_fonts.h"
#include "signtypes.h"

namespace nevrall {

constexpr int kRouteTextLines = 3;
constexpr int kRouteBitmapSize = 1200;

class RouteTextRenderer {
public:
    // The bitmap's byte count, or 0 when the text cannot be rendered or the
    // bitmap is larger than size.
    int render(const BuiltInSignType& type, const char* routeText, const char* text, uint8_t* out, int size);

    // The text as normalised before it is fitted (for tests and tools).
    const char* normalised() const { return joined_; }

private:
    static constexpr int kLineChars = 64;
    static constexpr uint8_t kBothNextLines = 46;
    static constexpr uint8_t kNotSet = 49;

    struct Line {
        char text[kLineChars];
        int length;
        uint8_t font;
        int y;
        char first[kLineChars + 8];
        char second[kLineChars + 8];
        bool split;
        int firstWidth, gap, secondWidth, total;
        int firstX, secondX;
        const uint8_t* list;
    };

    struct Measure {
        int first, gap, second, total;
    };

    void splitRouteText(const char* text);
    void joinRouteText();
    bool splitParts(Line& line, bool allowed);
    bool fitRouteText();
    void drawRouteText();
    void measureLines();
    int spacingOf(const BuiltInFont& font) const;
    bool fitsAt(int line, int entry, int room) const;
    void take(int line, int entry);
    bool fitLine(int line, int room);
    bool fitTwoLines(int a, int b, int room);
    uint8_t noFitMarker() const;

    const BuiltInSignType* type_ = nullptr;
    const char* routeText_ = "";
    Line lines_[kRouteTextLines] = {};
    int last_ = 0;
    bool matched_ = false;
    bool doubleMark_ = false;
    char joined_[2 * kLineChars + 8] = {};
    Measure measures_[kRouteTextLines][kFontCount] = {};
    uint8_t bitmap_[kRouteBitmapSize] = {};
};

}  // namespace nevrall
