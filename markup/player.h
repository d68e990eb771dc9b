// The message player: plays a compiled message frame by frame on a thread
// of its own into the display's double buffer.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "builtin_fonts.h"
#include "nevrall.h"

namespace nevrall {

struct DisplayBinding {
    uint8_t* frames[2] = {};   // pair A, pair B
    uint8_t* colours[2] = {};  // kept, never written
    intptr_t value5 = 0;
    intptr_t value6 = 0;
    DisplaySync* sync = nullptr;
};

struct ExtBinding {
    ExtHeader* header = nullptr;
    ExtRegion* regions = nullptr;
    uint8_t count = 0;
};

constexpr int kMaxPlayerRegions = 32;
constexpr int kGlyphPoolSize = 2304;

class Player {
public:
    ~Player();

    // Binds the display and the sign size; only while stopped.
    void bind(const DisplayBinding& display, int width, int height);
    void bindExt(const ExtBinding& ext) { ext_ = ext; }
    bool hasDisplay() const { return display_.sync && display_.frames[0] && display_.frames[1]; }

    // Starts the thread on a message; false when it runs already or the
    // thread cannot start.
    bool start(const uint8_t* message, uint16_t length);
    void requestStop() { stop_.store(1); }
    bool running() const { return running_.load() != 0; }
    void setInvert(uint8_t flag) { invert_.store(flag); }
    void clearFlags();

    // The thread's work in two steps, also driven directly by the benchmark:
    // read a message's records (returns the regions loaded), then draw one
    // frame over the frame before it (returns the regions still active).
    int load(const uint8_t* message, uint16_t length);
    int drawFrame(uint8_t* frame, const uint8_t* previous, bool first);

private:
    enum RegionState : uint8_t { kFinished = 0, kNextPhrase = 1, kPlaying = 2, kScrollingOut = 3 };

    struct PlayerRegion {
        int x, y, width, height;
        uint8_t state;
        uint8_t scrollMode;
        bool scrollRight;
        int xCursor, yOffset;
        int minSpacing, scrollOut;
        const BuiltInFont* font;
        int spacing;
        int repeats;
        int listStart, listEnd, cursor;
        // The item being drawn.
        const uint8_t* bits;
        int columns, rows, bytesPerColumn;
        int column, columnsLeft;
        bool gap;
        int drawColumn, drawRow;
        int outLeft;
        uint8_t* glyph;
        int glyphSize;
    };

    void threadMain();
    void playMessage();
    void loadRegion(int at, int next);
    bool stepRegion(PlayerRegion& r, uint8_t* frame);
    void beginPhrase(PlayerRegion& r);
    void playStatic(PlayerRegion& r, uint8_t* frame);
    void playScrolling(PlayerRegion& r, uint8_t* frame);
    bool takeItem(PlayerRegion& r, uint8_t b);
    void shiftRegion(const PlayerRegion& r, uint8_t* frame) const;
    void blitBits(uint8_t* frame, int x, int y, const uint8_t* source, int sourceBytesPerColumn,
                  int sourceColumn, int sourceRow, int columns, int rows) const;
    uint8_t byteAt(int offset) const { return offset >= 0 && offset < length_ ? message_[offset] : 0; }
    bool waitForFreePair();

    DisplayBinding display_;
    ExtBinding ext_;
    int width_ = 0, height_ = 0, rowBytes_ = 0, frameSize_ = 0;

    const uint8_t* message_ = nullptr;
    int length_ = 0;
    PlayerRegion regions_[kMaxPlayerRegions] = {};
    int regionCount_ = 0;
    uint8_t pool_[kGlyphPoolSize] = {};
    int poolUsed_ = 0;

    std::atomic<uint8_t> running_{0};
    std::atomic<uint8_t> stop_{0};
    std::atomic<uint8_t> invert_{0};
    std::thread thread_;
};

}  // namespace nevrall
