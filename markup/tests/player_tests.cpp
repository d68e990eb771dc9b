// The message player on its thread, with the test standing in for the
// display: it takes finished frames and hands pairs back through the sync
// record, as the display library does.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "builtin_fonts.h"
#include "message_reader.h"
#include "nevrall.h"

using namespace nevrall::test;
using Clock = std::chrono::steady_clock;

namespace {

// Plays compiled messages on the player's thread and compares the finished frames with the
// built-in glyphs dot by dot. A test builds a Display, which prepares the buffers and sync record
// for qInit; compile turns markup into bytes, qRun starts the player, and take collects copies of
// the frames while freeing pairs for more. The two threads meet in the sync record and in qState.
// A test must keep taking frames or call qStop, because a player that finds both pairs full waits.
constexpr int k32x8 = 2;
constexpr int k128x32 = 60;

class Display {
public:
    Display(int type)
    {
        int16_t size[2];
        EXPECT_EQ(qEnumSigns(size, type), 1);
        width = size[0];
        height = size[1];
        // One bit a dot, rounded up to whole bytes: 32 dots make 4 bytes a row, so a 32x8 frame is
        // 32 bytes.
        rowBytes = (width + 7) / 8;
        // The fill bytes, 0xAA here and 0x55 for colours, let a test tell an untouched buffer from
        // one that was cleared or drawn.
        for (auto& f : frames)
            f.assign(size_t(rowBytes * height), 0xAA);
        for (auto& c : colours)
            c.assign(size_t(rowBytes * height), 0x55);
        sync.word[0] = 1;  // as the emulator starts it: the first frame goes to pair B
        sync.word[1] = 1;
        sync.word[2] = 0;
        EXPECT_EQ(qInit(frames[0].data(), colours[0].data(), frames[1].data(), colours[1].data(), 5, 6, &sync, type),
                  1);
    }

    // Stops the player and gives it up to two seconds to end, because it draws into vectors that
    // are freed with this object.
    ~Display()
    {
        qStop();
        waitStopped();
    }

    bool waitStopped(std::chrono::milliseconds limit = std::chrono::milliseconds(2000))
    {
        const auto end = Clock::now() + limit;
        while (qState() && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        // Reads the state afresh, so a player that ends right at the deadline still counts as
        // stopped.
        return qState() == 0;
    }

    // Takes finished frames until the player ends or `most` frames came.
    std::vector<std::vector<uint8_t>> take(int most)
    {
        std::vector<std::vector<uint8_t>> taken;
        // The deadline keeps a stuck player from hanging the test; the caller then sees too few
        // frames.
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (int(taken.size()) < most && Clock::now() < end) {
            const int pair = sync.word[0].load() == 0 ? 0 : 1;
            if (sync.word[1 + pair].load(std::memory_order_acquire) == 0) {
                // The flag is read again after the player is seen to have ended, since a last
                // frame may have been finished between the first read and the state check.
                if (!qState() && sync.word[1 + pair].load(std::memory_order_acquire) == 0)
                    break;
                std::this_thread::yield();
                continue;
            }
            // Copied, because the player draws into this pair again once a later turn frees it.
            taken.push_back(frames[size_t(pair)]);
            sync.word[0].store(uint16_t(1 - pair));
            // Frees the other pair, not the one just taken: after pair B (1) this clears word[1],
            // pair A's flag. The release store comes last, so a thread that sees the pair free
            // also sees the new word[0].
            sync.word[2 - pair].store(0, std::memory_order_release);
        }
        return taken;
    }

    bool dot(const std::vector<uint8_t>& frame, int x, int y) const
    {
        // The leftmost dot is the top bit of its byte: x 10 is byte 1, shifted right by 5.
        return (frame[size_t(y * rowBytes + x / 8)] >> (7 - x % 8)) & 1;
    }

    int width = 0, height = 0, rowBytes = 0;
    std::vector<uint8_t> frames[2], colours[2];
    // word[0] names the pair to take next, 0 for A and 1 for B; word[1] and word[2] are nonzero
    // while A and B are full.
    DisplaySync sync;
};

std::vector<uint8_t> compile(const std::string& markup)
{
    std::vector<uint8_t> message(2001, 0);
    const int n = qParse(message.data(), 2000, markup.c_str());
    EXPECT_GT(n, 0) << "error " << qErrorCode();
    // A failed compile gives an empty message, and the clamp keeps a negative result from becoming
    // a huge size.
    message.resize(size_t(n > 0 ? n : 0));
    return message;
}

// Whether the glyph of `code` in `font` lights its dot at column c, row r.
bool glyphDot(int font, int code, int c, int r)
{
    const nevrall::BuiltInFont& f = nevrall::kBuiltInFonts[font];
    const uint8_t* columns = nevrall::GlyphColumns(f, code);
    // Glyphs are stored by column with the top dot in the lowest bit, unlike frames: row 9 is bit
    // 1 of the column's second byte. Columns past the glyph's width count as dark.
    return columns && c < nevrall::GlyphWidth(f, code) && ((columns[c * f.bytesPerColumn + r / 8] >> (r % 8)) & 1);
}

int glyphWidth(int font, int code)
{
    return nevrall::GlyphWidth(nevrall::kBuiltInFonts[font], code);
}

}  // namespace

TEST(NevrallPlayer, StaticMessageDrawsOneFrameIntoThePairTheSyncNames)
{
    Display d(k32x8);
    const std::vector<uint8_t> message = compile("{\\al\\at Hi}");
    ASSERT_EQ(qRun(message.data(), int16_t(message.size())), 1);
    const auto frames = d.take(10);
    ASSERT_TRUE(d.waitStopped());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(d.sync.word[2].load(), 1);                      // pair B marked full
    EXPECT_EQ(d.frames[0], std::vector<uint8_t>(32, 0xAA));   // pair A untouched
    EXPECT_EQ(d.colours[1], std::vector<uint8_t>(32, 0x55));  // colour buffers never written

    const int font = 36, h = glyphWidth(font, 'H');
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) {
            // H fills columns 0 to h-1, column h is the gap and i starts at h+1; whatever neither
            // glyph covers must be dark.
            bool lit = false;
            if (x < h)
                lit = glyphDot(font, 'H', x, y);
            else if (x > h && x <= h + glyphWidth(font, 'i'))
                lit = glyphDot(font, 'i', x - h - 1, y);
            EXPECT_EQ(d.dot(frames[0], x, y), lit) << x << "," << y;
        }
}

TEST(NevrallPlayer, InvertDrawsRowsUpsideDown)
{
    Display d(k32x8);
    const std::vector<uint8_t> message = compile("{\\al\\at Hi}");
    qInvert(1);
    ASSERT_EQ(qRun(message.data(), int16_t(message.size())), 1);
    const auto frames = d.take(10);
    ASSERT_EQ(frames.size(), 1u);
    const int h = glyphWidth(36, 'H');
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < h; ++x)
            EXPECT_EQ(d.dot(frames[0], x, 7 - y), glyphDot(36, 'H', x, y)) << x << "," << y;
}

// One column enters per frame, then the trailing space runs: glyphs 5 and 6 wide would give 5 + 1
// + 6 + 5 = 17 frames.
TEST(NevrallPlayer, ScrollingPhraseTakesAFrameAColumn)
{
    Display d(k32x8);
    const std::vector<uint8_t> message = compile("{\\sl\\rep1\\isp1\\maxsp5 AB}");
    ASSERT_EQ(qRun(message.data(), int16_t(message.size())), 1);
    const auto frames = d.take(1000);
    ASSERT_TRUE(d.waitStopped());
    const int a = glyphWidth(36, 'A'), b = glyphWidth(36, 'B');
    ASSERT_EQ(int(frames.size()), a + 1 + b + 5);
    // The first frame shows column 0 of A in the rightmost column.
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(d.dot(frames[0], 31, y), glyphDot(36, 'A', 0, y)) << y;
        EXPECT_FALSE(d.dot(frames[0], 30, y));
    }
    // After A, its gap and B, B's last column stands at the right edge.
    const auto& full = frames[size_t(a + 1 + b - 1)];
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(d.dot(full, 31, y), glyphDot(36, 'B', b - 1, y)) << y;
        // A's first column entered a + b frames before B's last, so it now stands at 31 - a - b.
        EXPECT_EQ(d.dot(full, 31 - b - 1 - (a - 1), y), glyphDot(36, 'A', 0, y)) << y;
    }
}

// Moving right, the glyph's last column comes in first. With no trailing space the final frame
// shows the whole glyph from column 0.
TEST(NevrallPlayer, ScrollingRightEntersAtTheLeftEdge)
{
    Display d(k32x8);
    const std::vector<uint8_t> message = compile("{\\sr\\rep1\\maxsp0 A}");
    ASSERT_EQ(qRun(message.data(), int16_t(message.size())), 1);
    const auto frames = d.take(1000);
    const int a = glyphWidth(36, 'A');
    ASSERT_EQ(int(frames.size()), a);
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(d.dot(frames[0], 0, y), glyphDot(36, 'A', a - 1, y)) << y;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < a; ++x)
            EXPECT_EQ(d.dot(frames.back(), x, y), glyphDot(36, 'A', x, y)) << x << "," << y;
}

TEST(NevrallPlayer, RepeatCountPlaysThePhraseListThatOften)
{
    Display d(k32x8);
    const std::vector<uint8_t> message = compile("{\\sl\\rep2\\maxsp0 A}");
    ASSERT_EQ(qRun(message.data(), int16_t(message.size())), 1);
    EXPECT_EQ(int(d.take(1000).size()), 2 * glyphWidth(36, 'A'));
    EXPECT_TRUE(d.waitStopped());
}

TEST(NevrallPlayer, RepeatZeroPlaysUntilStopped)
{
    Display d(k32x8);
    const std::vector<uint8_t> message = compile("{\\sl A}");
    ASSERT_EQ(qRun(message.data(), int16_t(message.size())), 1);
    EXPECT_EQ(d.take(300).size(), 300u);
    EXPECT_EQ(qState(), 1);
    EXPECT_EQ(qRun(message.data(), int16_t(message.size())), 0);  // one player at a time
    qStop();
    // Takes a frame that may have been finished before the stop took effect.
    d.take(5);
    EXPECT_TRUE(d.waitStopped());
}

TEST(NevrallPlayer, StopWhileTheDisplayStallsReturnsQuickly)
{
    Display d(k32x8);
    d.sync.word[1] = 1;
    d.sync.word[2] = 1;  // both pairs full, and the display takes neither
    const std::vector<uint8_t> message = compile("{\\sl A}");
    ASSERT_EQ(qRun(message.data(), int16_t(message.size())), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(qState(), 1);
    const auto start = Clock::now();
    qStop();
    EXPECT_TRUE(d.waitStopped(std::chrono::milliseconds(50)));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_EQ(d.frames[0], std::vector<uint8_t>(32, 0xAA));  // nothing was drawn
    EXPECT_EQ(d.frames[1], std::vector<uint8_t>(32, 0xAA));
}

TEST(NevrallPlayer, ExtensionRecords)
{
    Display d(k128x32);
    ExtHeader header{};
    header.regionCount = 77;
    std::vector<ExtRegion> regions(4);
    // Stale values here and in regionCount show that the run overwrites them.
    regions[3].x = 999;
    ExtRegionArray array{};
    array.dimensions = 1;
    array.elementSize = sizeof(ExtRegion);
    array.data = regions.data();
    array.bounds[0].elements = 4;
    ExtRegionArray* descriptor = &array;
    ASSERT_EQ(qInitExt(&header, &descriptor), 1);

    const std::vector<uint8_t> message =
        compile("{\\pa&112233\\pd&0000FF\\mode8\\fit1 1\\fs\\fc3\\fit1 A\\fs\\fit1 B\\fs\\fit1 C}");
    const Message m = ReadMessage(message);
    ASSERT_EQ(m.regions.size(), 4u);
    ASSERT_EQ(qRun(message.data(), int16_t(message.size())), 1);
    d.take(10);
    ASSERT_TRUE(d.waitStopped());
    EXPECT_EQ(header.ready.load(), 1);
    EXPECT_EQ(header.regionCount, 4);
    EXPECT_EQ(header.pens[0], 0x112233u);
    EXPECT_EQ(header.pens[3], 0x0000FFu);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Region& r = m.regions[i];
        const ExtRegion& e = regions[i];
        EXPECT_EQ((std::vector<int>{e.cellX, e.cellY, e.cellWidth, e.cellHeight, e.x, e.y, e.width, e.height}),
                  (std::vector<int>{r.cellX, r.cellY, r.cellWidth, r.cellHeight, r.x, r.y, r.width, r.height}));
        EXPECT_EQ((std::vector<int>{e.forePen, e.outlinePen, e.insetPen, e.backPen}),
                  (std::vector<int>(r.pens, r.pens + 4)));
    }
    EXPECT_EQ(regions[1].forePen, 3);

    // Fewer records than regions: only those are written.
    array.bounds[0].elements = 2;
    regions.assign(4, ExtRegion{});
    // Assigning the same number of elements keeps the vector's storage, so array.data still points
    // at these records.
    regions[2].x = 999;
    ASSERT_EQ(qInitExt(&header, &descriptor), 1);
    ASSERT_EQ(qRun(message.data(), int16_t(message.size())), 1);
    d.take(10);
    ASSERT_TRUE(d.waitStopped());
    EXPECT_EQ(header.regionCount, 2);
    EXPECT_EQ(regions[2].x, 999);
}

TEST(NevrallPlayer, NothingPlaysForAnEmptyOrBrokenMessage)
{
    Display d(k32x8);
    const uint8_t message[] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(qRun(message, 0), 0);
    EXPECT_EQ(qState(), 0);
    // A region whose length runs past the message is read no further than the message.
    const uint8_t cut[] = {2, 0, 0, 32, 8, 0, 0, 32, 8, 36, 0, 0, 0, 1, 2, 3, 1, 0xFF, 0xFF, 3, 0, 36, 0, 0, 1, 0, 0, 'A'};
    // A block of exactly 28 bytes, while the region claims 0xFFFF, so a memory checker can catch a
    // read past the end.
    std::vector<uint8_t> exact(cut, cut + sizeof cut);
    ASSERT_EQ(qRun(exact.data(), int16_t(exact.size())), 1);
    const auto frames = d.take(10);
    EXPECT_TRUE(d.waitStopped());
    EXPECT_EQ(frames.size(), 1u);
}
