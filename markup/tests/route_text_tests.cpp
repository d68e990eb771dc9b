// Route text rendered into a bitmap of the whole sign.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin_fonts.h"
#include "nevrall.h"
#include "route_text.h"
#include "signtypes.h"

using namespace nevrall;

namespace {

// Renders route text through the exports, or through RouteTextRenderer directly, and checks the
// cleaned-up text and the column bitmap. The render helper selects the sign type with null display
// buffers, calls qRenderText and trims the result to the returned byte count, so a failure becomes
// an empty vector. The route text set by qProgRoute outlasts the qInit inside render.
constexpr int k144x8 = 7;   // one route-text line
constexpr int k32x24 = 48;  // three lines

std::vector<uint8_t> render(int type, const char* text, int size = 2000, int* result = nullptr)
{
    EXPECT_EQ(qInit(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, type), 1);
    // At least one byte is allocated, so the call gets a real pointer even for a size of 0.
    std::vector<uint8_t> out(size_t(size > 0 ? size : 1), 0xEE);
    const int n = qRenderText(out.data(), int16_t(size), text);
    if (result)
        *result = n;
    out.resize(size_t(n));
    return out;
}

bool columnLit(const std::vector<uint8_t>& bitmap, int column)
{
    return bitmap[size_t(column)] != 0;  // one byte a column on 8-dot signs
}

}  // namespace

TEST(NevrallRouteText, NormalisedText)
{
    const struct { int type; const char* in; const char* out; } cases[] = {
        {k144x8, "AB<CD<EF", "AB CD EF"},     // one line: the breaks become spaces
        {k144x8, "A%B%C", "A%B C"},           // a second % is dropped
        {k144x8, "%AB", "%AB"},
        {k144x8, "A%%B", "A%%B"},
        {k144x8, "<AB", "<AB"},
        {k144x8, "A<<B", "A<<B"},
        {k144x8, "!AB", "!AB"},
        {k32x24, "A<B<C", "A<B<C"},
        {k32x24, "A<B<C<D", "A<B<C D"},
        {k32x24, "ABCDEFGHIJ", "ABCDEFGH"},   // eight characters a line
        {k32x24, "A<<B", "A<<B"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.in);
        RouteTextRenderer renderer;
        uint8_t out[kRouteBitmapSize];
        // The route text passed here does not show up in the normalised text: "%AB" keeps its
        // percent sign.
        renderer.render(kSignTypes[size_t(k.type)], "444", k.in, out, kRouteBitmapSize);
        EXPECT_STREQ(renderer.normalised(), k.out);
    }
}

TEST(NevrallRouteText, RouteNumberBesideItsDestination)
{
    int n = 0;
    const std::vector<uint8_t> bitmap = render(k144x8, "12%BUS STOPPING", 2000, &n);
    ASSERT_EQ(n, 144);
    // "12" at x 0 in the route-number list's first font, two blank columns,
    // then the destination centred in the rest.
    const int number = StringWidth(kBuiltInFonts[36], "12", 1);
    EXPECT_TRUE(columnLit(bitmap, 0));
    EXPECT_FALSE(columnLit(bitmap, number));
    EXPECT_FALSE(columnLit(bitmap, number + 1));
    int first = number + 2;
    while (first < 144 && !columnLit(bitmap, first))
        ++first;
    int last = 143;
    while (last > first && !columnLit(bitmap, last))
        --last;
    // An odd spare column goes to the left: a number 11 wide leaves 131 columns, and a destination
    // 70 wide then has 31 blank columns before it and 30 after.
    const int room = 144 - number - 2;
    const int destination = StringWidth(kBuiltInFonts[36], "BUS STOPPING", 1);
    EXPECT_EQ(first, number + 2 + (room - destination + 1) / 2);
    EXPECT_EQ(last - first + 1, destination);
}

TEST(NevrallRouteText, LeadingPercentStandsForTheRouteText)
{
    ASSERT_EQ(qProgRoute("444"), 1);
    const std::vector<uint8_t> withRoute = render(k144x8, "%BUS STOPPING");
    const std::vector<uint8_t> spelled = render(k144x8, "444%BUS STOPPING");
    // Checked first, since two failed renders would also compare equal.
    ASSERT_EQ(withRoute.size(), 144u);
    EXPECT_EQ(withRoute, spelled);
}

TEST(NevrallRouteText, LineBreaksOnAOneLineSign)
{
    EXPECT_EQ(render(k144x8, "AB<CD<EF"), render(k144x8, "AB CD EF"));
}

TEST(NevrallRouteText, ThreeLines)
{
    int n = 0;
    const std::vector<uint8_t> bitmap = render(k32x24, "1<A<B", 2000, &n);
    // 32 columns of 3 bytes each, for 24 dots.
    EXPECT_EQ(n, 96);
}

TEST(NevrallRouteText, Failures)
{
    // Starts at -1, so the 0 expected below must come from the call.
    int n = -1;
    std::vector<uint8_t> out(200, 0xEE);
    ASSERT_EQ(qInit(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, k144x8), 1);
    // The bitmap needs 144 bytes, so 143 is one short even though the vector itself is larger.
    EXPECT_EQ(qRenderText(out.data(), 143, "12"), 0);  // smaller than the bitmap
    EXPECT_EQ(out[0], 0xEE);
    render(k144x8, std::string(40, 'W').c_str(), 2000, &n);
    EXPECT_EQ(n, 0);  // too wide for every font
}
