// The library's interface: calling order, the sign-type word, null pointers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "message_reader.h"
#include "nevrall.h"

using namespace nevrall::test;

namespace {

// Runs the checks in a fresh process, where nothing has called qInit yet.
void inFreshProcess(void (*checks)())
{
    // The threadsafe style runs the test program again for the child. A plain fork would inherit
    // the library state left by earlier tests, and qInit might already have been called.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations in the child do not reach the parent by themselves, so they are passed
    // on through the exit code: 1 for a failure, which then fails EXPECT_EXIT.
    EXPECT_EXIT(
        {
            checks();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

TEST(NevrallInterface, CallsBeforeInitReturnZero)
{
    // The lambda must capture nothing, because inFreshProcess takes a plain function pointer.
    inFreshProcess([] {
        std::vector<uint8_t> out(2000, 0);
        EXPECT_EQ(qParse(out.data(), 2000, "{Hi}"), 0);
        EXPECT_EQ(qErrorCode(), 0);  // no compile ran
        // A complete message: tag 1 with its 12 pen bytes, then the 0 that ends it. The result 0
        // therefore comes from the absent qInit, not from malformed bytes.
        const uint8_t message[] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(qRun(message, sizeof message), 0);
        EXPECT_EQ(qState(), 0);
        EXPECT_EQ(qRenderText(out.data(), 2000, "12"), 0);
        // These need nothing.
        char text[8];
        EXPECT_EQ(qVersion(text, 8), 6);
        int16_t size[2];
        EXPECT_EQ(qEnumSigns(size, 0), 1);
    });
}

TEST(NevrallInterface, NullPointersReturnZero)
{
    // With a successful qInit first, the zeros below can only come from the null pointers.
    ASSERT_EQ(qInit(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 2), 1);
    std::vector<uint8_t> out(2000, 0);
    EXPECT_EQ(qParse(nullptr, 2000, "{Hi}"), 0);
    EXPECT_EQ(qParse(out.data(), 2000, nullptr), 0);
    EXPECT_EQ(qDump(nullptr, 100, out.data(), 10), 0);
    EXPECT_EQ(qErrorText(nullptr, 10), 0);
    EXPECT_EQ(qEnumSigns(nullptr, 0), 0);
    EXPECT_EQ(qRenderText(nullptr, 100, "1"), 0);
    EXPECT_EQ(qRenderText(out.data(), 100, nullptr), 0);
    EXPECT_EQ(qRun(nullptr, 10), 0);
    EXPECT_EQ(qInitExt(nullptr, nullptr), 0);
    char text[64];
    EXPECT_EQ(qDump(text, 64, nullptr, 10), 0);
    uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(qBase64Long(bytes, 4, nullptr), 0);
    EXPECT_EQ(bytes[0], 1);
}

TEST(NevrallInterface, InitWithAnUnknownTypeKeepsTheCurrentOne)
{
    // Compile calls qInit with type 2, which makes the 32 by 8 sign the current one.
    ASSERT_EQ(Compile(2, "{Hi}").error, 0);
    EXPECT_EQ(qInit(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 64), 0);
    EXPECT_EQ(qInit(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0x00FF), 0);
    std::vector<uint8_t> out(2000, 0);
    // 13 bytes of pens, 19 of region header, 8 of phrase header, 2 of text and three closing zeros
    // make 45.
    ASSERT_EQ(qParse(out.data(), 2000, "{Hi}"), 45);
    // The region record starts at byte 13 with its tag, and its third field is the cell width.
    EXPECT_EQ(out[13 + 3], 32);  // still the 32-dot sign
}

TEST(NevrallInterface, SignTypeWordCarriesTheColourMode)
{
    // Colour mode 1 keeps effects only for a coloured route number.
    const char* markup = "{\\mrn\\pa1\\mode1\\it3 1\\fs\\it3 x}";
    // The expected inset types: 3 where the effect from the markup is kept, 0 where the colour
    // mode drops it.
    const struct { int32_t word; int route, text; } cases[] = {
        {0x0005, 3, 3},   // high byte 0: mode 2, every region
        {0x0205, 3, 0},   // 2: mode 1
        {0x0105, 0, 0},   // 1: mode 0
        {0xFF05, 3, 3},   // -1 / 256 = 0: mode 2
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.word);
        const Compiled c = Compile(k.word, markup);
        ASSERT_EQ(c.error, 0);
        ASSERT_EQ(c.message.regions.size(), 2u);
        // Shows that the low byte still picks the sign type whatever the high byte holds.
        EXPECT_EQ(c.message.regions[0].width, 23);  // type 5: 96 by 8
        EXPECT_EQ(c.message.regions[0].insetType, k.route);
        EXPECT_EQ(c.message.regions[1].insetType, k.text);
    }
}
