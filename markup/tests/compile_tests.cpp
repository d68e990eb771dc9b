// The compiler through qParse: the records of a compiled message, the
// reader's rules, the errors it raises, pictures and binary runs, and the
// dump of a message.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "builtin_fonts.h"
#include "message_reader.h"
#include "nevrall.h"

using namespace nevrall;
using namespace nevrall::test;

namespace {

constexpr int kSign32x8 = 2;    // default list 36 37 38 45
// Wide enough for the short markups below to stay in one region, so those tests can look at the
// first phrase alone.
constexpr int kSign240x24 = 59;

// Takes ints so that characters, computed positions and plain numbers can stand in one list
// without narrowing errors. Each value is cut to its low byte.
std::vector<uint8_t> bytesOf(std::initializer_list<int> list)
{
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back(uint8_t(b));
    return v;
}

// The buffer is 8 bytes larger than the size qDump is told and is filled with '#'. The returned
// string ends at the first zero byte, so this helper depends on qDump writing one.
std::string dump(const std::vector<uint8_t>& message, int size = 4000, int* result = nullptr)
{
    std::vector<char> text(size_t(size) + 8, '#');
    const int n = qDump(text.data(), int16_t(size), message.data(), uint16_t(message.size()));
    if (result)
        *result = n;
    return std::string(text.data());
}

}  // namespace

TEST(NevrallCompile, RecordsOfASmallMessage)
{
    const Compiled c = Compile(kSign32x8, "{Hi}");
    ASSERT_EQ(c.error, 0);
    // 13 bytes of INIT, 19 of REGION, 8 of PHRASE, 4 of content with its two ends, and 1 for END.
    ASSERT_EQ(c.length, 45);
    const BuiltInFont& font = kBuiltInFonts[36];
    // The 1 is the spacing between the two glyphs, which the phrase record also carries. The
    // region's last two bytes are a length, high byte first: 8 of phrase and 4 of content make 12.
    const int textWidth = GlyphWidth(font, 'H') + 1 + GlyphWidth(font, 'i');
    const std::vector<uint8_t> expected = bytesOf({
        1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                          // INIT: four black pens
        2, 0, 0, 32, 8, 0, 0, 32, 8, 36, 0, 0, 0, 1, 2, 3, 1, 0, 12,   // REGION
        3, 0, 36, (32 - textWidth) / 2, 0, 1, 0, 0,                      // PHRASE, centred
        'H', 'i', 0, 0,                                                  // content, ends
        0,                                                               // END
    });
    EXPECT_EQ(c.bytes, expected);
    EXPECT_EQ(qProperties(), 0);
}

TEST(NevrallCompile, TheMessageWithItsEndTakesAtMostSizeLessTwo)
{
    // The message takes 45 bytes, so 47 is the smallest size that works and 46 already fails.
    // Sizes of zero and below give the same error 9. The real buffer has 64 bytes in each case, so
    // only the size passed in sets the limit.
    const struct { int size, length, error; } cases[] = {
        {47, 45, 0}, {46, 0, 9}, {40, 0, 9}, {14, 0, 9}, {2, 0, 9}, {0, 0, 9}, {-5, 0, 9},
    };
    for (auto k : cases) {
        std::vector<uint8_t> out(64, 0);
        qInit(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, kSign32x8);
        EXPECT_EQ(qParse(out.data(), int16_t(k.size), "{Hi}"), k.length) << "size " << k.size;
        EXPECT_EQ(qErrorCode(), k.error) << "size " << k.size;
    }
}

TEST(NevrallCompile, ErrorsOfTheReader)
{
    // This string is only 19 groups deep; the braces added in the two cases below make it 20, the
    // deepest nesting accepted, and 21.
    const std::string twenty = std::string(19, '{') + "x" + std::string(19, '}');
    const struct { const char* name; std::string markup; int error; } cases[] = {
        {"not markup", "abc", 13},
        {"empty", "", 13},
        {"missing brace", "{abc", 3},
        {"missing inner brace", "{a{b}", 3},
        {"twenty groups", "{" + twenty + "}", 0},
        {"twenty-one groups", "{{" + twenty + "}}", 1},
        {"bad escape digit", "{\\'4G}", 12},
        {"space in picture data", "{\\pic\\picw1\\pich8 F F}", 12},
        {"too wide for every font", "{" + std::string(30, 'W') + "}", 14},
        {"too wide with fit 0", "{\\fit0 " + std::string(30, 'W') + "}", 14},
        {"kept with fit 1", "{\\fit1 " + std::string(30, 'W') + "}", 0},
        {"scrolled with fit 2", "{\\fit2 " + std::string(30, 'W') + "}", 0},
        {"message full", "{" + std::string(12, 'i') + "\\fit1" + std::string(2000, 'i') + "}", 9},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Compiled c = Compile(kSign32x8, k.markup);
        EXPECT_EQ(c.error, k.error);
        // A failed compile has to report length 0, and a good one must not.
        EXPECT_EQ(c.length == 0, k.error != 0);
        char text[32] = {};
        // qErrorText adds no terminating zero. The zero-filled array and the size of one less
        // leave a zero for the string comparison.
        qErrorText(text, sizeof text - 1);
        // Indexed by the error code, so a new case with another code needs its text at that
        // position.
        const char* expected[] = {"Ok", "Stack overflow", "", "Missing brace", "", "", "", "", "", "Buffer overflow",
                                  "", "", "Invalid hex digit", "Not Marvex", "Fit failed"};
        EXPECT_STREQ(text, expected[k.error]);
    }
}

TEST(NevrallCompile, ReaderRules)
{
    const struct { const char* markup; const char* content; } cases[] = {
        {"{abc}def", "abc"},                            // nothing after the outermost group is read
        {"{a\r\nb}", "ab"},                             // line ends are ignored
        {"{\\bin3 {a}}", "{a}"},                        // a binary run takes braces raw
        {"{a{\\*\\unknown skipped}b}", "ab"},           // \* drops the rest of its group
        {"{\\*\\unknown skipped}shown", ""},
        {"{a{\\*\\xyz\\bin2 }}}b}", "ab"},                // a skipped binary run is still counted
        {"{a{\\*\\fs b}c}", "a bc"},                    // \* before a known word does nothing
        {"{\\alt3 x\\tc1 y}", "xy"},                    // unknown words and one space go
        {"{\\font Arial}", "Arial"},
        {"{\\img\\imgw40\\imgh24 0A1B}", "0A1B"},
        {"{\\abcdefghijklmnopqrstuvwxy12 x}", "x"},     // a long word with its number
        {"{\\\\\\{\\}\\#}", "\\{}#"},
        {"{\\'b0\\'4A}", "\xb0" "J"},                   // glyph codes written directly
        {"{\xe9\t}", "\xb0"},                           // through the character map
        {"{\\ver}", "Q+1.04"},
        {"{ab\\mode0 cd}", "cd"},                       // a restart discards what was written
        {"{ab\\mode-3 cd}", "cd"},                      // a negative layout reads as 0
        {"{a\\fs b}", "a b"},                           // no further region: a space
        {"{\\isp& a}", "a"},
        {"{\\sl5 Hello}", "Hello"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.markup);
        const Compiled c = Compile(kSign240x24, k.markup);
        ASSERT_EQ(c.error, 0);
        // Checked before regions[0] is used. It also shows that fs opened no second region here,
        // which is why it comes out as a space.
        ASSERT_EQ(c.message.regions.size(), 1u);
        EXPECT_EQ(c.message.regions[0].phrases[0].text(), k.content);
    }
}

TEST(NevrallCompile, NumbersOfCommands)
{
    // The phrase's spacing shows the stored isp; the scroll mode shows sl.
    const struct { const char* markup; int spacing; int scroll; } cases[] = {
        {"{ab}", 2, 0},
        {"{\\isp3 ab}", 3, 0},
        {"{\\isp-1 ab}", 2, 0},
        {"{\\isp& ab}", 2, 0},
        {"{\\isp&A ab}", 10, 0},
        {"{\\isp+4 ab}", 4, 0},
        {"{\\sl5 ab}", 2, 1},
        {"{\\sr ab}", 2, 2},
        {"{\\sl\\al ab}", 2, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.markup);
        const Compiled c = Compile(kSign240x24, k.markup);
        ASSERT_EQ(c.error, 0);
        EXPECT_EQ(c.message.regions[0].phrases[0].spacing, k.spacing);
        EXPECT_EQ(c.message.regions[0].phrases[0].scroll, k.scroll);
    }
}

TEST(NevrallCompile, Pictures)
{
    // A picture is stored as 4, width, height and then its columns, with one byte for every 8 rows
    // or part of them. Width 3 and height 10 need 3 * 2 = 6 bytes, so the single byte given is
    // followed by five zeros. With width 1 and height 8 there is room for one byte and the second
    // is dropped.
    const struct { const char* markup; std::vector<uint8_t> content; } cases[] = {
        {"{\\pic\\picw2\\pich8 FF01}", bytesOf({4, 2, 8, 0xFF, 0x01})},
        {"{\\pic\\picw3\\pich10 01}", bytesOf({4, 3, 10, 1, 0, 0, 0, 0, 0})},      // padded
        {"{\\pic\\picw1\\pich8 ffee}", bytesOf({4, 1, 8, 0xFF})},                  // cut back
        {"{\\pic\\picw0\\pich8 FF}", {}},                                           // no width: gone
        {"{a{\\pic\\picw1\\pich9 8001}b}", bytesOf({'a', 4, 1, 9, 0x80, 0x01, 'b'})},
        {"{{\\pic\\picw1\\pich8 0F}{\\pic\\picw1\\pich8 F0}}", bytesOf({4, 1, 8, 0x0F, 4, 1, 8, 0xF0})},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.markup);
        const Compiled c = Compile(kSign240x24, k.markup);
        ASSERT_EQ(c.error, 0);
        EXPECT_EQ(c.message.regions[0].phrases[0].content, k.content);
    }
}

TEST(NevrallCompile, BinaryRunStopsAtTheEndOfTheText)
{
    // The text is exactly as long as it looks: the run must not read past it.
    const char markup[] = "{\\bin10 ab";
    // Copies the terminating zero too and nothing after it, so a memory checker can catch a run
    // that goes on for the 10 bytes it asks for when only two are left.
    std::vector<char> text(markup, markup + sizeof markup);
    qInit(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, kSign240x24);
    std::vector<uint8_t> out(2000, 0);
    EXPECT_EQ(qParse(out.data(), 2000, text.data()), 0);
    EXPECT_EQ(qErrorCode(), 3);
    // Content starts after 13 bytes of INIT, 19 of REGION and 8 of PHRASE, at byte 40. The two
    // bytes are in the buffer even though the parse returned 0 for the missing brace.
    EXPECT_EQ(out[40], 'a');
    EXPECT_EQ(out[41], 'b');
}

TEST(NevrallCompile, EscapeCountDoesNotCarryIntoTheNextCompile)
{
    // The escape's group closes before its digits; the next compile's
    // picture must still take all its data.
    EXPECT_EQ(Compile(kSign240x24, "{{\\'}a}").error, 0);
    const Compiled c = Compile(kSign240x24, "{\\pic\\picw2\\pich8 0102}");
    ASSERT_EQ(c.error, 0);
    EXPECT_EQ(c.message.regions[0].phrases[0].content, bytesOf({4, 2, 8, 1, 2}));
}

TEST(NevrallCompile, PropertiesFlagFollowsTheLastCompile)
{
    Compile(kSign240x24, "{\\sl Hello}");
    EXPECT_EQ(qProperties(), 1);
    // The plain message must bring the flag back to 0 after the scrolling one, so the order of
    // these compiles matters.
    Compile(kSign240x24, "{Hello}");
    EXPECT_EQ(qProperties(), 0);
    // There is no scroll command here: the text is too wide for 32 columns, and fit 2 makes it
    // scroll.
    Compile(kSign32x8, "{\\fit2 " + std::string(30, 'W') + "}");
    EXPECT_EQ(qProperties(), 1);
}

TEST(NevrallCompile, Pens)
{
    // Numbers hold red in the lowest byte: &FF8010 is red 0x10, green 0x80 and blue 0xFF, and 255
    // is pure red. The colour codes after mrn use two bits a colour, red in bits 0-1, blue in 2-3
    // and green in 4-5. So &8C is bit 7 plus 0x0C, which is full blue.
    const struct { const char* markup; int pen; int red, green, blue; } cases[] = {
        {"{\\pa&FF8010 x}", 0, 0x10, 0x80, 0xFF},
        {"{\\pd255 x}", 3, 255, 0, 0},
        {"{\\mrn\\fg3 x}", 0, 255, 0, 0},          // colour code 3: full red
        {"{\\mrn\\bg&30 x}", 3, 0, 255, 0},        // green bits 4-5
        {"{\\mrn\\sc&8C x}", 1, 255, 255, 255},    // bit 7: pen B white
        {"{\\mrn\\sc&8C x}", 2, 0, 0, 255},        // and pen C the colour of the rest
        {"{\\fg3 x}", 0, 0, 0, 0},                 // colour commands need mrn
        {"{\\mrn\\fc&0000FF x}", 0, 255, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.markup);
        const Compiled c = Compile(kSign240x24, k.markup);
        ASSERT_EQ(c.error, 0);
        EXPECT_EQ(c.message.pens[k.pen][0], k.red);
        EXPECT_EQ(c.message.pens[k.pen][1], k.green);
        EXPECT_EQ(c.message.pens[k.pen][2], k.blue);
    }
    // Without mrn these four commands choose pen numbers for the region and do not change a pen's
    // colour. They are stored in the order fc, oc, ic, bc, and the 9 is kept as written.
    const Compiled c = Compile(kSign240x24, "{\\fc2\\oc0\\ic1\\bc9 x}");
    EXPECT_EQ((std::vector<int>(c.message.regions[0].pens, c.message.regions[0].pens + 4)),
              (std::vector<int>{2, 0, 1, 9}));
}

TEST(NevrallCompile, EffectsReachTheRegionOnlyOnColourSigns)
{
    // The sign's index is in the low byte of the word and the bits above it choose the colour
    // mode: nothing set gives mode 2, 0x0100 mode 0 and 0x0200 mode 1. In the last row &85 splits
    // into inset 5 from the low bits and outline 1 from bit 7.
    const struct { int32_t word; const char* markup; size_t region; int inset, outline; } cases[] = {
        {kSign240x24, "{\\pa1\\it3\\ot2 x}", 0, 3, 2},            // colour mode 2
        {kSign240x24, "{\\it3\\ot2 x}", 0, 0, 0},                 // every pen black
        {0x0100 | kSign240x24, "{\\pa1\\it3 x}", 0, 0, 0},        // colour mode 0
        {0x0200 | kSign240x24, "{\\pa1\\it3 x}", 0, 0, 0},        // mode 1, layout 0: no coloured route number
        {0x0200 | kSign240x24, "{\\mrn\\pa1\\mode1\\it3 1\\fs x}", 0, 3, 0},
        {0x0200 | kSign240x24, "{\\mrn\\pa1\\mode1 1\\fs\\it3 x}", 1, 0, 0},  // only the first region
        {kSign240x24, "{\\mrn\\pa1\\st&85 x}", 0, 5, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.markup);
        const Compiled c = Compile(k.word, k.markup);
        ASSERT_EQ(c.error, 0);
        // One row looks at region 1, which exists only if fs moved on to it; the assertion stops
        // the test before a read past the end.
        ASSERT_GT(c.message.regions.size(), k.region);
        const Region& r = c.message.regions[k.region];
        EXPECT_EQ(r.insetType, k.inset);
        EXPECT_EQ(r.outlineType, k.outline);
    }
}

TEST(NevrallCompile, RouteText)
{
    // These three calls are refused, and the compile after them shows that the route text kept its
    // earlier value.
    EXPECT_EQ(qProgRoute("ABCDE"), 0);
    EXPECT_EQ(qProgRoute(nullptr), 0);
    EXPECT_EQ(qProgRoute(""), 0);
    EXPECT_EQ(Compile(kSign240x24, "{\\prn}").message.regions[0].phrases[0].text(), "444");
    // The leading space is accepted but dropped, as the next compile shows.
    EXPECT_EQ(qProgRoute(" 7a"), 1);
    EXPECT_EQ(Compile(kSign240x24, "{\\prn}").message.regions[0].phrases[0].text(), "7a");
    // The route text outlives a compile, so it is set back to the value that the first check above
    // expects.
    EXPECT_EQ(qProgRoute("444"), 1);
}

TEST(NevrallDump, TextOfASmallMessage)
{
    const Compiled c = Compile(kSign32x8, "{Hi}");
    ASSERT_EQ(c.length, 45);
    // The x of the phrase: the fourth byte of its record, after INIT and REGION. It depends on the
    // glyph widths, so the expected text takes it from the message.
    const int x = c.bytes[13 + 19 + 3];
    int result = 0;
    const std::string text = dump(c.bytes, 4000, &result);
    EXPECT_EQ(text, "[INIT 0 0 0 0 0 0 0 0 0 0 0 0][REGION 0 0 32 8 0 0 32 8 36 0 0 0 1 2 3 1 12[PHRASE 0 36 " +
                        std::to_string(x) + " 0 1 0 0 [Hi]]]" + "[END]");
    // The result counts the terminating zero, which is why an empty dump returns 1.
    EXPECT_EQ(result, int(text.size()) + 1);
}

TEST(NevrallDump, ShortBufferMarksTheCut)
{
    const Compiled c = Compile(kSign32x8, "{Hi}");
    int result = 0;
    // Six characters of text, three stars and the zero fill the 10 bytes exactly. With a size of 3
    // the stars and their zero would not fit, and the dump is empty.
    EXPECT_EQ(dump(c.bytes, 10, &result), "[INIT ***");
    EXPECT_EQ(result, 10);
    EXPECT_EQ(dump(c.bytes, 3, &result), "");
    EXPECT_EQ(result, 1);
}

TEST(NevrallDump, StopsAtTheGivenLength)
{
    const Compiled c = Compile(kSign32x8, "{Hi}");
    int result = 0;
    std::vector<char> text(64, '#');
    EXPECT_EQ(qDump(text.data(), 64, c.bytes.data(), 0), 1);
    EXPECT_EQ(text[0], 0);
    // Cut inside the region: the walk ends with the bytes it was given.
    std::vector<uint8_t> part(c.bytes.begin(), c.bytes.begin() + 20);
    // 20 bytes are the 13 of INIT and 7 of the region: its type byte and six fields. The brackets
    // still open at the cut are not closed.
    EXPECT_EQ(dump(part, 4000, &result), "[INIT 0 0 0 0 0 0 0 0 0 0 0 0][REGION 0 0 32 8 0 0");
}

TEST(NevrallDump, PicturesEscapesAndBytesAfterTheEnd)
{
    // The region's 17 is 8 bytes of phrase record plus 9 up to the zero that ends the region. The
    // 9 after the phrase's end is printed as an escape inside the region, and 0x55 after END is
    // escaped although it is a printable letter. The dump also works without an INIT record.
    const std::vector<uint8_t> message = bytesOf({
        2, 0, 0, 8, 8, 0, 0, 8, 8, 36, 0, 0, 0, 1, 2, 3, 1, 0, 17,
        3, 0, 36, 0, 0, 1, 0, 0, 4, 1, 8, 0xA5, 'A', 7, 0, 9, 0,
        0, 0x55,
    });
    EXPECT_EQ(dump(message), "[REGION 0 0 8 8 0 0 8 8 36 0 0 0 1 2 3 1 17[PHRASE 0 36 0 0 1 0 0 "
                             "[[PIC 1 8 \\'a5]A\\'07]]\\'09][END]\\'55");
}

TEST(NevrallBase64, DigitsToLittleEndianBytes)
{
    // The first digit gives the lowest six bits. For "+a9=" the digits are 62, 26 and 61, so the
    // value is 62 + 26 * 64 + 61 * 4096 = 0x3D6BE, stored low byte first; the equals sign adds
    // nothing. Bytes that the digits do not reach are set to zero, as in the case with length 6.
    const struct { const char* text; int length; std::vector<uint8_t> bytes; } cases[] = {
        {"BAAA", 4, bytesOf({1, 0, 0, 0})},
        {"/", 1, bytesOf({0x3F})},
        {"AAAAAAAAAA", 8, bytesOf({0, 0, 0, 0, 0, 0, 0, 0})},
        {"//////", 4, bytesOf({0xFF, 0xFF, 0xFF, 0xFF})},
        {"AAAAAAB", 4, bytesOf({0x10, 0, 0, 0})},           // the seventh digit lands at bit 4
        {"////", 6, bytesOf({0xFF, 0xFF, 0xFF, 0, 0, 0})},
        {"+a9=", 3, bytesOf({0xBE, 0xD6, 0x03})},
        {"", 2, bytesOf({0, 0})},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        std::vector<uint8_t> out(12, 0xEE);
        EXPECT_EQ(qBase64Long(out.data(), int16_t(k.length), k.text), 0);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + k.length), k.bytes);
        // The byte just after the requested length must keep its fill value, so a write past the
        // end is noticed.
        EXPECT_EQ(out[size_t(k.length)], 0xEE);
    }
    // A single byte is enough, since none of these calls may write. A length of zero gives 0, a
    // negative one comes back unchanged, and a null output gives 0.
    uint8_t untouched = 0xEE;
    EXPECT_EQ(qBase64Long(&untouched, 0, "BAAA"), 0);
    EXPECT_EQ(qBase64Long(&untouched, -3, "BAAA"), -3);
    EXPECT_EQ(untouched, 0xEE);
    EXPECT_EQ(qBase64Long(nullptr, 4, "BAAA"), 0);
}

TEST(NevrallVersion, CopiesWithoutATerminatingZero)
{
    char buffer[12];
    std::memset(buffer, '#', sizeof buffer);
    // The result is the number of characters copied, the smaller of the text's 6 and the given
    // size. The '#' after them shows that no zero was added.
    EXPECT_EQ(qVersion(buffer, 10), 6);
    EXPECT_EQ(std::string(buffer, 7), "Q+1.04#");
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(qVersion(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 3), "Q+#");
    EXPECT_EQ(qVersion(buffer, 0), 0);
    EXPECT_EQ(qVersion(nullptr, 10), 0);
}

TEST(NevrallErrorText, CopiesWithoutATerminatingZero)
{
    // The error text belongs to the last compile, so each check needs its own compile first: error
    // 13 here, and none for the second text.
    Compile(kSign32x8, "abc");
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(qErrorText(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 4), "Not#");
    Compile(kSign32x8, "{ok}");
    EXPECT_EQ(qErrorText(buffer, 8), 2);
    EXPECT_EQ(std::string(buffer, 2), "Ok");
}
