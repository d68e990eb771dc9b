// The layout engine: which regions a layout has, the route-number width,
// borders for the effects, the largest font that fits each region, cells.

#include "builtin_fonts.h"
#include "compiler.h"

namespace nevrall {

// kind, regions, text-group end, route number, linkable, colourable
const Compiler::LayoutDescriptor Compiler::kLayouts[kLayoutCount] = {
    {0, 1, 0, false, false, false},
    {1, 2, 1, true, false, true},
    {2, 2, 0, false, true, false},
    {3, 3, 2, true, true, true},
    {4, 2, 0, false, false, false},
    {5, 3, 2, true, false, true},
    {6, 3, 1, true, false, false},
    {7, 3, 0, false, true, false},
    {8, 4, 3, true, true, true},
    {9, 4, 2, true, true, false},
    {2, 2, 0, false, true, false},
    {3, 3, 2, true, true, true},
};

namespace {

// A list entry takes two bytes and the font number is the first of them, so entry 3 is read from
// byte 6.
int listFont(const uint8_t* list, int entry)
{
    return list[2 * entry];
}

}  // namespace

// Gives the highest of layouts 1 to 9 that the sign's height allows; on signs under 12 rows a flag
// of the sign type decides between 0 and 1.
int Compiler::highestLayout() const
{
    if (H_ >= 17)
        return 9;
    if (H_ >= 15)
        return 6;
    if (H_ >= 12)
        return 3;
    return (target_.type->flags & kLowSignHighestLayout) ? 1 : 0;
}

// Starts a message afresh in layout n: clamps n to 0–11, steps it down to one the sign can show,
// then resets the regions and loads their rectangles, font lists and default settings. Anything
// set in a region earlier is lost.
void Compiler::selectLayout(int32_t n)
{
    // The next lower layout of each layout that a sign may lack.
    static const int kLower[10] = {0, 0, 0, 1, 2, 3, 3, 4, 5, 6};
    if (n < 0)
        n = 0;
    if (n > 11)
        n = 11;
    const int highest = highestLayout();
    // Each step leads to a lower number, so the loop ends. On a sign 12 rows high the highest
    // layout is 3, and 9 goes to 6 and then to 3. Layouts 10 and 11 are exempt and stay as asked.
    while (n >= 1 && n <= 9 && n > highest)
        n = kLower[n];

    Properties initial;
    initial.resetAll();
    // Regions beyond the layout's own are cleared too, because setCells reads positions from
    // regions 1 to 3 whatever the layout.
    for (MessageRegion& r : regions_)
        r = MessageRegion{};
    layout_ = n;
    const BuiltInSignType& type = *target_.type;
    for (int i = 0; i < kLayouts[n].regions; ++i) {
        MessageRegion& r = regions_[i];
        const RegionRect& rect = LayoutRect(type, n, i);
        r.x = rect.x;
        r.y = rect.y;
        r.width = r.innerWidth = rect.width;
        r.height = r.innerHeight = rect.height;
        if (n == 0)
            r.fontList = DefaultFontList(type);
        else if (n == 1 && i == 0)
            r.fontList = FontListCount(RouteNumberFontList(type)) ? RouteNumberFontList(type) : DefaultFontList(type);
        else if (n == 1)
            r.fontList = DefaultFontList(type);
        else
            r.fontList = StoredFontList(type, n, i);
        r.listCount = FontListCount(r.fontList);
        r.fontNumber = listFont(r.fontList, 0);
        // A region that no phrase opens fits like an empty phrase with the
        // region defaults, rather than with all-zero settings.
        for (int p = 0; p < kRegionCount; ++p)
            r.region[p] = initial.get(kRegionFirst + p);
        for (int p = 0; p < kPenIndexCount; ++p)
            r.pens[p] = initial.get(kPenIndexFirst + p);
    }
    current_ = 0;
}

// An inter-spacing of -1 means the font's own spacing, or 0 for an unknown font. Other values are
// cut to a byte and replace it.
int Compiler::spacingFor(const MessageRegion& r, int font) const
{
    const int32_t isp = r.prop(kInterSpacing);
    if (isp != -1)
        return uint8_t(isp);
    const BuiltInFont* f = FontByNumber(unsigned(font));
    return f ? FontSpacing(*f) : 0;
}

// Walks the compiled items of the region's phrase in out_ and adds up their widths for a trial
// font. The height starts at the font's and is raised only by taller pictures. A region without a
// phrase gets width 0 and the font height.
void Compiler::measure(const MessageRegion& r, int font, int spacing, int& width, int& height) const
{
    const BuiltInFont* f = FontByNumber(unsigned(font));
    width = 0;
    height = f ? FontHeight(*f) : 0;
    if (r.phraseStart == 0)
        return;
    // The region's length also counts the phrase record and two further bytes, which are not items
    // and must not be measured.
    const int end = r.phraseStart + r.length - kPhraseRecordSize - 2;
    for (int i = r.phraseStart; i < end && out_[i] != 0;) {
        int itemWidth = 0;
        const uint8_t b = out_[i];
        if (b == kItemPicture) {
            if (i + 2 >= end)
                break;
            itemWidth = out_[i + 1];
            const int h = out_[i + 2];
            if (h > height)
                height = h;
            // A picture is its code, width and height, then its dots by columns of whole bytes.
            // One 10 wide and 12 high takes 3 + 10 * 2 = 23 bytes. Skipping them together keeps
            // dot bytes from being read as characters or as the closing zero.
            i += 3 + itemWidth * ((h + 7) / 8);
        } else {
            // Codes below 32 add no width, and neither do characters of an unknown font.
            if (b >= 32 && f)
                itemWidth = GlyphWidth(*f, b);
            ++i;
        }
        if (itemWidth > 0) {
            // Spacing goes only between items that have a width: widths 5, 0 and 7 with spacing 2
            // give 5 + 2 + 7 = 14.
            if (width > 0)
                width += spacing;
            width += itemWidth;
        }
    }
    if (width > 255)
        width = 255;
    if (height > 255)
        height = 255;
}

bool Compiler::hasItems(const MessageRegion& r) const
{
    return r.phraseStart != 0 && r.length > kPhraseRecordSize + 2 && out_[r.phraseStart] != 0;
}

// The order matters: the route width and the borders set the inner sizes that the fonts are fitted
// to, and the cells need the final widths. A region that still does not fit follows its fit mode:
// 0 fails the message, 2 switches it to scrolling, and other modes leave it as it is.
void Compiler::fitRegions()
{
    const LayoutDescriptor& layout = kLayouts[layout_];
    if (layout.routeNumber)
        fitRouteWidth();
    for (int i = 0; i < layout.regions; ++i)
        fitBorders(regions_[i]);
    fitFontsByWidth();
    setCells();
    for (int i = 0; i < layout.regions; ++i) {
        MessageRegion& r = regions_[i];
        if (!r.fits) {
            const int32_t mode = r.prop(kFitMode);
            if (mode == 0) {
                fail(kErrFitFailed);
                return;
            }
            if (mode == 2)
                r.setProp(kScrollMode, props_.get(kLeftToRight) != 0 ? 1 : 2);
        }
        // This second measurement is for the text height of the final font. Its width goes to a
        // local, so the width found by the fitting stays, except that scrolling text records 0.
        int width = 0;
        measure(r, r.fontNumber, r.spacing, width, r.textHeight);
        if (scrolls(r))
            r.textWidth = 0;
    }
}

// Applies a set route width or gap before any fitting. With W_ 120, width 30 and gap 2, the lines
// beside the number start at 32 and are 88 wide. With neither set, the layout's rectangles stand.
void Compiler::fitRouteWidth()
{
    const int routeWidth = props_.byte(kRouteWidth);
    const int32_t gapSetting = props_.get(kRouteGap);
    if (routeWidth == 0 && gapSetting < 0)
        return;
    MessageRegion& r0 = regions_[0];
    int width = routeWidth ? routeWidth : r0.width;
    // A gap of -1 keeps the layout's own gap, so it must be worked out before the width of region
    // 0 changes.
    int gap = gapSetting == -1 ? regions_[1].x - r0.width : gapSetting;
    // When both do not fit, the route number takes the whole sign and the lines beside it are left
    // with width 0.
    if (width + gap > W_) {
        gap = 0;
        width = W_;
    }
    r0.width = r0.innerWidth = width;
    for (int i = 1; i <= kLayouts[layout_].textGroupEnd; ++i) {
        regions_[i].x = width + gap;
        regions_[i].width = regions_[i].innerWidth = W_ - gap - width;
    }
    // A width set by hand is final: this keeps fitFontsByWidth from resizing the region to its
    // text. A gap alone does not.
    if (routeWidth != 0)
        props_.set(kRouteWidthFollows, 0);
}

// Picks the first font, from fitStart on, whose height fits together with the borders for outline
// spacing and inset, and shrinks the inner area by those borders. The two effects are held by
// reference, so clearing them here changes the region itself.
void Compiler::fitBorders(MessageRegion& r)
{
    int32_t& outlineSpacing = r.effects[kOutlineSpacing - kEffectsFirst];
    int32_t& inset = r.effects[kInset - kEffectsFirst];
    if (r.effects[kOutlineType - kEffectsFirst] == 0)
        outlineSpacing = 0;
    const int32_t chosen = r.prop(kFontIndex);
    const bool byCommand = chosen >= 0;
    if (byCommand) {
        // An index past the list becomes listCount, so the height search tries nothing and settles
        // on the last entry.
        r.fitStart = chosen < r.listCount ? chosen : r.listCount;
        r.setProp(kAutoFontSize, 0);
        inset = 0;
        outlineSpacing = 0;
    }
    // Mode 3 needs two dots on each side, for outline spacing and inset together; modes 2 and 1
    // need one dot for the single effect.
    int mode = outlineSpacing && inset ? 3 : outlineSpacing ? 2 : inset ? 1 : 0;

    auto heightAt = [&](int entry) {
        const BuiltInFont* f = FontByNumber(unsigned(listFont(r.fontList, entry)));
        return f ? FontHeight(*f) : 0;
    };
    int found = -1;
    // Borders give way before the search settles for a font that is too high: mode 3 falls to 2,
    // and 2 or 1 to 0, where the search ends. With 16 inner rows and fonts of 16 and 12, mode 3
    // rejects 16 + 4 and takes 12 + 4, leaving 12 rows.
    while (found < 0) {
        if (mode == 0) {
            for (int k = r.fitStart; k < r.listCount && found < 0; ++k)
                if (heightAt(k) <= r.innerHeight)
                    found = k;
            if (found < 0)
                found = r.listCount > 0 ? r.listCount - 1 : r.fitStart;
            break;
        }
        const int border = mode == 3 ? 2 : 1;
        for (int k = r.fitStart; k < r.listCount; ++k) {
            if (heightAt(k) + 2 * border <= r.innerHeight) {
                found = k;
                r.innerX += border;
                r.innerY += border;
                r.innerWidth -= 2 * border;
                r.innerHeight -= 2 * border;
                r.extraSpacing = mode == 1 ? 0 : 2;
                break;
            }
            if (byCommand)
                break;
        }
        mode = mode == 3 ? 2 : 0;
    }
    // The width search starts here, so it does not go back to the fonts passed over for their
    // height.
    r.fitStart = r.cursor = found;
    if (found < r.listCount)
        r.fontNumber = listFont(r.fontList, found);
}

// Chooses fonts by width once fitBorders has set the starting entries. Without a route number the
// regions are fitted together or singly; with one, the number and the lines beside it compete for
// the same width.
void Compiler::fitFontsByWidth()
{
    const LayoutDescriptor& layout = kLayouts[layout_];
    const bool linked = props_.byte(kLinkFonts) != 0 && layout.linkable;
    if (!layout.routeNumber) {
        if (linked)
            fitLinkedRegions(0, layout.regions);
        else
            fitEachRegion(0, layout.regions);
        return;
    }
    if (props_.get(kRouteWidthFollows) == 0) {
        fitEachRegion(0, 1);
        fitTextGroup();
    } else {
        // The route number takes the width of its text; the lines beside it
        // take the rest.
        MessageRegion& r0 = regions_[0];
        for (int k = r0.fitStart; k < r0.listCount; ++k) {
            const int font = listFont(r0.fontList, k);
            int width = 0, height = 0;
            measure(r0, font, spacingFor(r0, font) + r0.extraSpacing, width, height);
            // The difference is taken from the current width, so each pass corrects the last one.
            // With 30 dots and a text of 24, d is -6: the lines move left by 6 and gain 6. Growth
            // stops at what the first line has left.
            int d = width - r0.innerWidth;
            if (d > 0 && d > regions_[1].innerWidth)
                d = regions_[1].innerWidth > 0 ? regions_[1].innerWidth : 0;
            r0.width += d;
            r0.innerWidth += d;
            for (int i = 1; i <= layout.textGroupEnd; ++i) {
                regions_[i].x += d;
                regions_[i].width -= d;
                regions_[i].innerWidth -= d;
            }
            const bool routeFits = fitEachRegion(0, 1);
            const bool linesFit = fitTextGroup();
            // Without automatic font size on the route number, one pass is all it gets; otherwise
            // the next font is tried until both sides fit or the list ends.
            if ((routeFits && linesFit) || r0.prop(kAutoFontSize) == 0)
                break;
        }
    }
    // Regions below the text group, such as the last one of layouts 6 and 9, do not share the
    // route number's row and are fitted on their own.
    for (int i = layout.textGroupEnd + 1; i < layout.regions; ++i)
        fitEachRegion(i, 1);
}

// The group starts at region 1, so textGroupEnd is also its number of regions: an end of 2 means
// regions 1 and 2.
bool Compiler::fitTextGroup()
{
    const LayoutDescriptor& layout = kLayouts[layout_];
    if (props_.byte(kLinkFonts) != 0 && layout.linkable)
        return fitLinkedRegions(1, layout.textGroupEnd);
    return fitEachRegion(1, layout.textGroupEnd);
}

// Steps each region through its own list until the text fits the inner width. If nothing fits, the
// last font tried stays chosen with fits false, which fitRegions then handles. The result is true
// only if each region of the range fits.
bool Compiler::fitEachRegion(int first, int count)
{
    bool all = true;
    for (int i = first; i < first + count; ++i) {
        MessageRegion& r = regions_[i];
        if (r.fitStart >= r.listCount) {
            // No font to try: only a region with nothing to show fits.
            r.spacing = spacingFor(r, r.fontNumber) + r.extraSpacing;
            int height = 0;
            measure(r, r.fontNumber, r.spacing, r.textWidth, height);
            r.fits = scrolls(r) || !hasItems(r);
            all = all && r.fits;
            continue;
        }
        for (int k = r.fitStart; k < r.listCount; ++k) {
            const int font = listFont(r.fontList, k);
            const int spacing = spacingFor(r, font) + r.extraSpacing;
            int width = 0, height = 0;
            // Scrolling text need not fit, so it takes the first font tried and records width 0.
            if (!scrolls(r))
                measure(r, font, spacing, width, height);
            r.cursor = k;
            r.fontNumber = font;
            r.spacing = spacing;
            r.textWidth = width;
            r.fits = scrolls(r) || width <= r.innerWidth;
            if (r.fits || r.prop(kAutoFontSize) == 0)
                break;
        }
        all = all && r.fits;
    }
    return all;
}

// Fits the regions with one shared step through the first region's list, so one long line makes
// the others smaller too. If any region has a fixed size, only the starting entry is tried.
bool Compiler::fitLinkedRegions(int first, int count)
{
    const MessageRegion& lead = regions_[first];
    const uint8_t* list = lead.fontList;
    const int entries = lead.listCount;
    if (lead.fitStart >= entries) {
        for (int i = first; i < first + count; ++i)
            regions_[i].fits = true;
        return true;
    }
    const bool stepDown = props_.byte(kLinkFonts) >= 2;
    for (int k = lead.fitStart; k < entries; ++k) {
        bool allFit = true, fixedSize = false;
        for (int i = first; i < first + count; ++i) {
            MessageRegion& r = regions_[i];
            // From a link setting of 2 up, the regions after the first use the next entry: at k =
            // 1 the first takes entry 1 and the rest entry 2. At the end of the list they share
            // the last entry.
            const int entry = stepDown && i > first && k + 1 < entries ? k + 1 : k;
            const int font = listFont(list, entry);
            const int spacing = spacingFor(r, font);
            int width = 0, height = 0;
            if (!scrolls(r))
                measure(r, font, spacing, width, height);
            r.fontNumber = font;
            r.spacing = spacing;
            r.textWidth = width;
            r.fits = scrolls(r) || width <= r.innerWidth;
            allFit = allFit && r.fits;
            fixedSize = fixedSize || r.prop(kAutoFontSize) == 0;
        }
        if (allFit)
            return true;
        if (fixedSize)
            return false;
    }
    return false;
}

// Divides the whole sign into cells that meet without gaps, whereas the region rectangles may
// leave some. It runs after the fitting because R is the final route width; a gap beside the
// number falls into the cells of the lines.
void Compiler::setCells()
{
    const int W = W_, H = H_;
    const int R = regions_[0].width;
    const int y1 = regions_[1].y, y2 = regions_[2].y, y3 = regions_[3].y;
    auto cell = [&](int i, int x, int y, int w, int h) {
        regions_[i].cellX = x;
        regions_[i].cellY = y;
        regions_[i].cellWidth = w;
        regions_[i].cellHeight = h;
    };
    // Switching on the kind rather than the layout number lets layouts 10 and 11 share the cells
    // of 2 and 3.
    switch (kLayouts[layout_].kind) {
    case 0:
        cell(0, 0, 0, W, H);
        break;
    case 1:
        cell(0, 0, 0, R, H);
        cell(1, R, 0, W - R, H);
        break;
    case 2:
    case 4:
        cell(0, 0, 0, W, y1);
        cell(1, 0, y1, W, H - y1);
        break;
    case 3:
    case 5:
        cell(0, 0, 0, R, H);
        cell(1, R, 0, W - R, y2);
        cell(2, R, y2, W - R, H - y2);
        break;
    // The route number stands beside the first line only, down to y2; the last region has the full
    // width below.
    case 6:
        cell(0, 0, 0, R, y2);
        cell(1, R, 0, W - R, y2);
        cell(2, 0, y2, W, H - y2);
        break;
    case 7:
        cell(0, 0, 0, W, y1);
        cell(1, 0, y1, W, y2 - y1);
        cell(2, 0, y2, W, H - y2);
        break;
    case 8:
        cell(0, 0, 0, R, H);
        cell(1, R, 0, W - R, y2);
        cell(2, R, y2, W - R, y3 - y2);
        cell(3, R, y3, W - R, H - y3);
        break;
    // Here the route number spans two lines, down to y3, above a region of full width.
    case 9:
        cell(0, 0, 0, R, y3);
        cell(1, R, 0, W - R, y2);
        cell(2, R, y2, W - R, y3 - y2);
        cell(3, 0, y3, W, H - y3);
        break;
    default:
        break;
    }
}

}  // namespace nevrall
