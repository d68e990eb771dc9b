#include "route_text.h"

#include <cstring>

namespace nevrall {

namespace {

int listFont(const uint8_t* list, int entry) { return list[2 * entry]; }
int listY(const uint8_t* list, int entry) { return list[2 * entry + 1]; }

const uint8_t* orDefault(const uint8_t* list, const BuiltInSignType& type)
{
    return FontListCount(list) ? list : DefaultFontList(type);
}

}  // namespace

int RouteTextRenderer::render(const BuiltInSignType& type, const char* routeText, const char* text,
                              uint8_t* out, int size)
{
    type_ = &type;
    routeText_ = routeText;
    splitRouteText(text);
    joinRouteText();
    if (!(type.flags & kRouteTextRenders))
        return 0;
    splitRouteText(joined_);
    if (!fitRouteText())
        return 0;
    drawRouteText();
    for (int i = 0; i <= last_; ++i)
        if (lines_[i].font > kBothNextLines)
            return 0;
    const int bytes = int(type.routeTextBitmapBytes);
    if (bytes > int16_t(size) || bytes > kRouteBitmapSize)
        return 0;
    std::memcpy(out, bitmap_, size_t(bytes));
    return bytes;
}

void RouteTextRenderer::splitRouteText(const char* text)
{
    matched_ = false;
    doubleMark_ = false;
    for (Line& l : lines_) {
        l.text[0] = 0;
        l.length = 0;
        l.font = kNotSet;
    }
    if (*text == '!') {
        matched_ = true;
        ++text;
    }
    const int maxLine = int(type_->routeTextLines);
    const int lineChars = int(type_->routeTextLineLength) < kLineChars - 1 ? int(type_->routeTextLineLength) : kLineChars - 1;
    int line = 0;
    bool spaceDue = false;
    for (const char* p = text; *p; ++p) {
        if (*p == '<' && p[1] != '<' && p != text && p[-1] != '<') {
            if (line < maxLine) {
                ++line;
                spaceDue = false;
            } else if (lines_[line].length > 0) {
                spaceDue = true;
            }
            continue;
        }
        Line& l = lines_[line];
        if (spaceDue && l.length < lineChars) {
            l.text[l.length++] = ' ';
            spaceDue = false;
        }
        if (l.length < lineChars)
            l.text[l.length++] = *p;
        l.text[l.length] = 0;
    }
    last_ = line;
}

void RouteTextRenderer::joinRouteText()
{
    const int limit = int(type_->routeTextJoinedLength) < int(sizeof joined_) - 2
                          ? int(type_->routeTextJoinedLength)
                          : int(sizeof joined_) - 2;
    const uint16_t flags = type_->flags;
    char* out = joined_;
    int used = 0;  // characters after the leading "!"
    if (matched_)
        *out++ = '!';
    int lastFilled = -1;
    for (int i = 0; i < kRouteTextLines; ++i)
        if (lines_[i].length > 0)
            lastFilled = i;

    bool room = true;
    for (int i = 0; i <= lastFilled && room; ++i) {
        auto put = [&](char c) {
            if (used >= limit) {
                room = false;
                return;
            }
            *out++ = c;
            ++used;
        };
        if (i > 0)
            put('<');
        const Line& l = lines_[i];
        if (l.length == 0) {
            put(' ');
            continue;
        }
        bool keptPercent = false, spaceDue = false, afterKept = false;
        for (int k = 0; k < l.length && room; ++k) {
            const char c = l.text[k];
            if (c == '%') {
                const bool keep = (flags & kRouteNumberSplit) && !keptPercent && (k > 0 || (flags & kSplitAtLineStart));
                if (keep) {
                    put('%');
                    keptPercent = afterKept = true;
                    if (lastFilled == 0 && k + 1 < l.length && l.text[k + 1] == '%') {
                        put('%');
                        ++k;
                    }
                    continue;
                }
                if (k > 0 && !afterKept)
                    spaceDue = true;
                continue;
            }
            if (spaceDue) {
                put(' ');
                spaceDue = false;
            }
            put(c);
            afterKept = false;
        }
    }
    *out = 0;
}

bool RouteTextRenderer::splitParts(Line& line, bool allowed)
{
    line.first[0] = line.second[0] = 0;
    const bool split = allowed && std::memchr(line.text, '%', size_t(line.length)) != nullptr;
    char* part = split ? line.first : line.second;
    int n = 0;
    auto put = [&](char c) {
        if (n < kLineChars + 7)
            part[n++] = c;
        part[n] = 0;
    };
    for (int k = 0; k < line.length; ++k) {
        const char c = line.text[k];
        if (c != '%' || !allowed) {
            put(c);
            continue;
        }
        if (k == 0) {
            for (const char* r = routeText_; *r; ++r)
                put(*r);
        } else if (k + 1 < line.length && line.text[k + 1] == '%') {
            doubleMark_ = true;
            ++k;
        } else if (matched_) {
            doubleMark_ = true;
        }
        if (part == line.first) {
            part = line.second;
            n = 0;
            part[0] = 0;
        }
    }
    line.split = split;
    return split;
}

int RouteTextRenderer::spacingOf(const BuiltInFont& font) const
{
    return (type_->flags & kNarrowRouteSpacing) ? 1 : FontSpacing(font);
}

uint8_t RouteTextRenderer::noFitMarker() const
{
    return (type_->flags & kZeroNoFitMarker) ? '0' : '/';
}

void RouteTextRenderer::measureLines()
{
    for (int i = 0; i <= last_; ++i) {
        const Line& l = lines_[i];
        for (int e = 0; e < FontListCount(l.list); ++e) {
            const int number = listFont(l.list, e);
            const BuiltInFont* font = FontByNumber(unsigned(number));
            if (!font)
                continue;
            Measure& m = measures_[i][number];
            const int spacing = spacingOf(*font);
            m.first = StringWidth(*font, l.first, spacing);
            m.second = StringWidth(*font, l.second, spacing);
            m.gap = 0;
            if (l.split)
                m.gap = GlyphWidth(*font, ' ') + ((type_->flags & kNarrowRouteSpacing) ? 2 : 2 * FontSpacing(*font));
            m.total = m.first + m.gap + m.second;
        }
    }
}

bool RouteTextRenderer::fitsAt(int line, int entry, int room) const
{
    const int number = listFont(lines_[line].list, entry);
    return FontByNumber(unsigned(number)) && measures_[line][number].total <= room;
}

void RouteTextRenderer::take(int line, int entry)
{
    Line& l = lines_[line];
    const int number = listFont(l.list, entry);
    const Measure& m = measures_[line][number];
    l.font = uint8_t(number);
    l.y = listY(l.list, entry);
    l.firstWidth = m.first;
    l.gap = m.gap;
    l.secondWidth = m.second;
    l.total = m.total;
}

bool RouteTextRenderer::fitLine(int line, int room)
{
    const int n = FontListCount(lines_[line].list);
    for (int e = 0; e < n; ++e)
        if (fitsAt(line, e, room)) {
            take(line, e);
            return true;
        }
    lines_[line].font = noFitMarker();
    return false;
}

bool RouteTextRenderer::fitTwoLines(int a, int b, int room)
{
    if (!matched_) {
        const bool fa = fitLine(a, room);
        const bool fb = fitLine(b, room);
        return fa && fb;
    }
    const int na = FontListCount(lines_[a].list), nb = FontListCount(lines_[b].list);
    for (int e = 0; e < na && e < nb; ++e)
        if (fitsAt(a, e, room) && fitsAt(b, e, room)) {
            take(a, e);
            take(b, e);
            return true;
        }
    lines_[a].font = lines_[b].font = noFitMarker();
    return false;
}

bool RouteTextRenderer::fitRouteText()
{
    const BuiltInSignType& t = *type_;
    const bool splitAllowed = (t.flags & kRouteNumberSplit) != 0;
    if (last_ == 0) {
        lines_[0].list = DefaultFontList(t);
    } else if (last_ == 1) {
        lines_[0].list = StoredFontList(t, 2, 0);
        lines_[1].list = StoredFontList(t, 2, 1);
    } else {
        lines_[0].list = StoredFontList(t, 3, 0);
        lines_[1].list = StoredFontList(t, 3, 1);
        lines_[2].list = StoredFontList(t, 3, 2);
    }
    for (int i = 0; i <= last_; ++i)
        splitParts(lines_[i], splitAllowed);

    if (last_ == 0 && lines_[0].split) {
        // A route number and its destination on a one-line text stand side by side.
        Line& l0 = lines_[0];
        Line& l1 = lines_[1];
        std::strcpy(l1.second, l0.second);
        std::strcpy(l0.second, l0.first);
        l0.first[0] = l1.first[0] = 0;
        l0.split = l1.split = false;
        doubleMark_ = matched_ = true;
        last_ = 1;
        l1.list = DefaultFontList(t);
        l0.list = orDefault(RouteNumberFontList(t), t);
    } else if (last_ == 2 && matched_ && FontListCount(RouteNumberFontList(t))) {
        lines_[0].list = RouteNumberFontList(t);
    }

    measureLines();
    const int W = t.width;
    if (last_ < 2 && !doubleMark_) {
        if (last_ == 0)
            fitLine(0, W);
        else
            fitTwoLines(0, 1, W);
    } else {
        const int n0 = FontListCount(lines_[0].list);
        bool found = false;
        for (int e = 0; e < n0 && !found; ++e) {
            if (!fitsAt(0, e, W - 2))
                continue;
            const int number = listFont(lines_[0].list, e);
            const int room = W - 2 - measures_[0][number].total;
            bool others = true;
            if (last_ == 1)
                others = fitLine(1, room);
            else if (last_ == 2)
                others = fitTwoLines(1, 2, room);
            if (others) {
                take(0, e);
                found = true;
            }
        }
        if (!found)
            lines_[0].font = noFitMarker();
    }
    for (int i = 0; i <= last_; ++i)
        if (lines_[i].font >= '/')
            return false;
    return true;
}

void RouteTextRenderer::drawRouteText()
{
    const BuiltInSignType& t = *type_;
    const int W = t.width, H = t.height;
    std::memset(bitmap_, 0, sizeof bitmap_);
    for (int i = 0; i <= last_; ++i)
        if (lines_[i].font > kBothNextLines)
            return;
    const bool beside = last_ == 2 || (last_ == 1 && doubleMark_);
    for (int i = 0; i <= last_; ++i) {
        Line& l = lines_[i];
        int x = 0, room = W;
        if (beside) {
            if (i == 0) {
                room = l.total;
            } else {
                x = lines_[0].total + 2;
                room = W - lines_[0].total - 2;
            }
        }
        const int left = room - l.firstWidth - l.gap - l.secondWidth;
        l.firstX = x;
        l.secondX = x + l.firstWidth + l.gap + (left > 0 ? (left + 1) / 2 : 0);

        const BuiltInFont* firstFont = FontByNumber(l.font);
        const BuiltInFont* secondFont = firstFont;
        if (l.font == kBothNextLines) {
            firstFont = i + 1 < kRouteTextLines ? FontByNumber(lines_[i + 1].font) : nullptr;
            secondFont = i + 2 < kRouteTextLines ? FontByNumber(lines_[i + 2].font) : nullptr;
        }
        if (firstFont)
            DrawText(*firstFont, l.first, l.firstX, l.y, W, H, bitmap_, spacingOf(*firstFont));
        if (secondFont)
            DrawText(*secondFont, l.second, l.secondX, l.y, W, H, bitmap_, spacingOf(*secondFont));
    }
}

}  // namespace nevrall
