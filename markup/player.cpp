#include "player.h"

#include <chrono>
#include <cstring>
#include <system_error>

#include "compiler.h"

namespace nevrall {

namespace {

constexpr int kSyncPair = 0;

inline bool dotAt(const uint8_t* frame, int rowBytes, int x, int y)
{
    return (frame[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
}

inline void putDot(uint8_t* frame, int rowBytes, int x, int y, bool lit)
{
    uint8_t& b = frame[y * rowBytes + x / 8];
    const uint8_t mask = uint8_t(0x80u >> (x % 8));
    b = lit ? uint8_t(b | mask) : uint8_t(b & ~mask);
}

}  // namespace

Player::~Player()
{
    requestStop();
    if (thread_.joinable())
        thread_.join();
}

void Player::bind(const DisplayBinding& display, int width, int height)
{
    display_ = display;
    width_ = width;
    height_ = height;
    rowBytes_ = (width + 7) / 8;
    frameSize_ = rowBytes_ * height;
}

void Player::clearFlags()
{
    invert_.store(0);
    stop_.store(0);
}

bool Player::start(const uint8_t* message, uint16_t length)
{
    if (running())
        return false;
    if (thread_.joinable())
        thread_.join();  // the last one has cleared its flag and is ending
    message_ = message;
    length_ = length;
    stop_.store(0);
    running_.store(1);
    try {
        thread_ = std::thread(&Player::threadMain, this);
    } catch (const std::system_error&) {
        running_.store(0);
        return false;
    }
    return true;
}

void Player::threadMain()
{
    playMessage();
    running_.store(0);
}

void Player::playMessage()
{
    if (load(message_, uint16_t(length_)) == 0)
        return;
    bool first = true;
    while (!stop_.load()) {
        if (!waitForFreePair())
            return;
        DisplaySync& sync = *display_.sync;
        const int pair = sync.word[kSyncPair].load(std::memory_order_acquire) == 0 ? 0 : 1;
        const int active = drawFrame(display_.frames[pair], display_.frames[1 - pair], first);
        first = false;
        sync.word[1 + pair].store(1, std::memory_order_release);
        if (active == 0)
            return;
    }
}

int Player::drawFrame(uint8_t* frame, const uint8_t* previous, bool first)
{
    // Each frame starts from the one before: only what changes is drawn.
    if (first)
        std::memset(frame, 0, size_t(frameSize_));
    else if (frame != previous)
        std::memcpy(frame, previous, size_t(frameSize_));
    int active = 0;
    for (int i = 0; i < regionCount_; ++i)
        if (stepRegion(regions_[i], frame))
            ++active;
    return active;
}

bool Player::waitForFreePair()
{
    // The stop flag is looked at inside the wait too, so that a stalled
    // display cannot keep the player from ending.
    DisplaySync& sync = *display_.sync;
    while (sync.word[1].load(std::memory_order_acquire) != 0 && sync.word[2].load(std::memory_order_acquire) != 0) {
        if (stop_.load())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !stop_.load();
}

int Player::load(const uint8_t* message, uint16_t length)
{
    message_ = message;
    length_ = length;
    poolUsed_ = 0;
    regionCount_ = 0;
    int pos = 0;
    while (pos < length_) {
        const uint8_t tag = message_[pos];
        if (tag == kTagEnd)
            break;
        if (tag == kTagInit) {
            if (pos + kInitRecordSize > length_)
                break;
            if (ext_.header) {
                ExtHeader& h = *ext_.header;
                h.ready.store(0, std::memory_order_relaxed);
                h.reserved1 = 0;
                h.regionCount = 0;
                h.reserved2 = 0;
                if (ext_.regions)
                    std::memset(static_cast<void*>(ext_.regions), 0, size_t(ext_.count) * sizeof(ExtRegion));
                const uint8_t* planes = message_ + pos + 1;
                for (int k = 0; k < 4; ++k)
                    h.pens[k] = uint32_t(planes[k]) | uint32_t(planes[4 + k]) << 8 | uint32_t(planes[8 + k]) << 16;
            }
            pos += kInitRecordSize;
        } else if (tag == kTagRegion) {
            if (pos + kRegionRecordSize > length_)
                break;
            const int length = message_[pos + 17] << 8 | message_[pos + 18];
            const int next = pos + kRegionRecordSize + length;
            loadRegion(pos, next);
            pos = next;
        } else {
            ++pos;
        }
    }
    if (ext_.header)
        ext_.header->ready.store(1, std::memory_order_release);
    return regionCount_;
}

void Player::loadRegion(int at, int next)
{
    const uint8_t* head = message_ + at + 1;
    const int length = message_[at + 17] << 8 | message_[at + 18];
    const int width = head[6], height = head[7];
    if (length == 0 || regionCount_ >= kMaxPlayerRegions || width == 0 || height == 0)
        return;
    const int glyphSize = (height + 7) / 8 * width;
    if (poolUsed_ + glyphSize > kGlyphPoolSize)
        return;

    PlayerRegion& r = regions_[regionCount_];
    r = PlayerRegion{};
    r.x = head[4];
    r.y = head[5];
    r.width = width;
    r.height = height;
    r.font = FontByNumber(head[8]);
    r.spacing = r.font ? FontSpacing(*r.font) : 0;
    r.repeats = head[15];
    r.listStart = r.cursor = at + kRegionRecordSize;
    r.listEnd = next < length_ ? next : length_;
    r.state = byteAt(r.listStart) != 0 && r.listStart < r.listEnd ? kNextPhrase : kFinished;
    r.glyph = pool_ + poolUsed_;
    r.glyphSize = glyphSize;
    poolUsed_ += glyphSize;

    if (ext_.header && ext_.regions && regionCount_ < ext_.count) {
        ExtRegion& e = ext_.regions[regionCount_];
        e.cellX = head[0];
        e.cellY = head[1];
        e.cellWidth = head[2];
        e.cellHeight = head[3];
        e.x = head[4];
        e.y = head[5];
        e.width = head[6];
        e.height = head[7];
        e.insetType = head[9];
        e.outlineType = head[10];
        e.reserved[0] = e.reserved[1] = 0;
        e.forePen = head[11];
        e.outlinePen = head[12];
        e.insetPen = head[13];
        e.backPen = head[14];
        ++ext_.header->regionCount;
    }
    ++regionCount_;
}

bool Player::stepRegion(PlayerRegion& r, uint8_t* frame)
{
    if (r.state == kNextPhrase) {
        const uint8_t tag = byteAt(r.cursor);
        if (r.cursor < r.listEnd)
            ++r.cursor;
        if (tag != kTagPhrase)
            return false;
        beginPhrase(r);
    }
    if (r.state == kPlaying) {
        if (r.scrollMode == 0)
            playStatic(r, frame);
        else
            playScrolling(r, frame);
    } else if (r.state == kScrollingOut) {
        if (r.outLeft > 0) {
            shiftRegion(r, frame);
            --r.outLeft;
        }
        if (r.outLeft == 0)
            r.state = kNextPhrase;
    }
    if (r.state == kNextPhrase && byteAt(r.cursor) == 0) {
        r.cursor = r.listStart;
        if (r.repeats != 0 && --r.repeats == 0)
            r.state = kFinished;
    }
    return r.state != kFinished;
}

void Player::beginPhrase(PlayerRegion& r)
{
    const int p = r.cursor;
    r.scrollMode = byteAt(p);
    SelectFont(r.font, byteAt(p + 1));
    r.xCursor = byteAt(p + 2);
    r.yOffset = byteAt(p + 3);
    r.spacing = byteAt(p + 4);
    r.minSpacing = byteAt(p + 5);
    r.scrollOut = byteAt(p + 6);
    r.cursor = p + 7 < r.listEnd ? p + 7 : r.listEnd;
    r.scrollRight = r.scrollMode == 2;
    r.drawColumn = r.scrollRight ? r.x : r.x + r.width - 1;
    r.drawRow = r.y + r.yOffset;
    r.columnsLeft = 0;
    r.gap = false;
    r.state = kPlaying;
}

bool Player::takeItem(PlayerRegion& r, uint8_t b)
{
    r.bits = nullptr;
    r.columns = 0;
    r.rows = 0;
    r.bytesPerColumn = 1;
    if (b == kItemPicture) {
        const int w = byteAt(r.cursor), h = byteAt(r.cursor + 1);
        const int bpc = (h + 7) / 8;
        const int data = r.cursor + 2;
        int columns = w;
        if (bpc > 0 && data + columns * bpc > r.listEnd)
            columns = r.listEnd > data ? (r.listEnd - data) / bpc : 0;
        r.bits = message_ + data;
        r.columns = columns;
        r.rows = h;
        r.bytesPerColumn = bpc > 0 ? bpc : 1;
        r.cursor = data + w * bpc < r.listEnd ? data + w * bpc : r.listEnd;
        return true;
    }
    if (b >= 32 && r.font) {
        const int bpc = r.font->bytesPerColumn;
        int most = r.width < r.glyphSize / bpc ? r.width : r.glyphSize / bpc;
        r.columns = CopyGlyph(*r.font, b, most, r.glyph);
        r.bits = r.glyph;
        r.rows = r.font->height < r.height ? r.font->height : r.height;
        r.bytesPerColumn = bpc;
    }
    return true;
}

void Player::playStatic(PlayerRegion& r, uint8_t* frame)
{
    bool drawn = false;
    int gapRows = 0;
    while (r.cursor < r.listEnd) {
        const uint8_t b = byteAt(r.cursor++);
        if (b == 0)
            break;
        if (b < 32 && b != kItemPicture)
            continue;
        takeItem(r, b);
        // A gap stands between two items that take columns, as measured.
        if (r.columns > 0 && drawn && r.spacing > 0) {
            int x = r.xCursor < r.width ? r.xCursor : r.width;
            const int y = r.yOffset < r.height ? r.yOffset : r.height;
            int columns = r.spacing < r.width - x ? r.spacing : r.width - x;
            const int rows = gapRows < r.height - y ? gapRows : r.height - y;
            if (rows > 0 && columns > 0)
                blitBits(frame, r.x + x, r.y + y, nullptr, 1, 0, 0, columns, rows);
            r.xCursor = x + (columns > 0 ? columns : 0);
        }
        if (r.columns > 0) {
            const int x = r.xCursor < r.width ? r.xCursor : r.width;
            const int y = r.yOffset < r.height ? r.yOffset : r.height;
            const int columns = r.columns < r.width - x ? r.columns : r.width - x;
            const int rows = r.rows < r.height - y ? r.rows : r.height - y;
            if (rows > 0 && columns > 0)
                blitBits(frame, r.x + x, r.y + y, r.bits, r.bytesPerColumn, 0, 0, columns, rows);
            r.xCursor = x + (columns > 0 ? columns : 0);
            drawn = true;
            gapRows = r.rows;
        }
    }
    r.state = kNextPhrase;
}

void Player::playScrolling(PlayerRegion& r, uint8_t* frame)
{
    if (r.columnsLeft == 0) {
        const uint8_t b = byteAt(r.cursor);
        if (r.cursor < r.listEnd)
            ++r.cursor;
        if (b == 0) {
            r.state = kNextPhrase;
            return;
        }
        if (b < 32 && b != kItemPicture)
            return;  // no columns: the step ends here
        takeItem(r, b);
        if (r.columns == 0)
            return;
        r.gap = false;
        r.columnsLeft = r.columns;
        r.column = r.scrollRight ? r.columns - 1 : 0;
    }

    shiftRegion(r, frame);
    if (!r.gap) {
        // The column keeps to the region's rows, which are all that shift.
        const int room = r.y + r.height - r.drawRow;
        blitBits(frame, r.drawColumn, r.drawRow, r.bits, r.bytesPerColumn, r.column, 0, 1, r.rows < room ? r.rows : room);
        r.column += r.scrollRight ? -1 : 1;
    }
    if (--r.columnsLeft > 0)
        return;
    if (!r.gap) {
        if (byteAt(r.cursor) != 0) {
            r.gap = true;
            r.columnsLeft = r.spacing;
        } else {
            if (r.cursor < r.listEnd)
                ++r.cursor;
            r.outLeft = r.scrollOut;
            r.state = r.outLeft > 0 ? kScrollingOut : kNextPhrase;
        }
    } else {
        r.gap = false;
    }
}

void Player::shiftRegion(const PlayerRegion& r, uint8_t* frame) const
{
    const int x0 = r.x < width_ ? r.x : width_;
    const int x1 = r.x + r.width < width_ ? r.x + r.width : width_;
    if (x1 - x0 < 1)
        return;
    const bool invert = invert_.load(std::memory_order_relaxed) != 0;
    for (int row = r.y; row < r.y + r.height && row < height_; ++row) {
        const int y = invert ? height_ - 1 - row : row;
        if (r.scrollRight) {
            for (int x = x1 - 1; x > x0; --x)
                putDot(frame, rowBytes_, x, y, dotAt(frame, rowBytes_, x - 1, y));
            putDot(frame, rowBytes_, x0, y, false);
        } else {
            for (int x = x0; x < x1 - 1; ++x)
                putDot(frame, rowBytes_, x, y, dotAt(frame, rowBytes_, x + 1, y));
            putDot(frame, rowBytes_, x1 - 1, y, false);
        }
    }
}

void Player::blitBits(uint8_t* frame, int x, int y, const uint8_t* source, int sourceBytesPerColumn,
                      int sourceColumn, int sourceRow, int columns, int rows) const
{
    const bool invert = invert_.load(std::memory_order_relaxed) != 0;
    for (int c = 0; c < columns; ++c) {
        const int fx = x + c;
        if (fx < 0 || fx >= width_)
            continue;
        const uint8_t* column = source ? source + (sourceColumn + c) * sourceBytesPerColumn : nullptr;
        for (int r = 0; r < rows; ++r) {
            const int fy = y + r;
            if (fy < 0 || fy >= height_)
                continue;
            const int bit = sourceRow + r;
            const bool lit = column && ((column[bit / 8] >> (bit % 8)) & 1);
            putDot(frame, rowBytes_, fx, invert ? height_ - 1 - fy : fy, lit);
        }
    }
}

}  // namespace nevrall
