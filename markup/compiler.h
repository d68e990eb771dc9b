// The markup compiler: the reader of the markup language, the writer of the
// compiled message and the layout engine that fits fonts into regions. One
// instance lives in the library's state; it allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "properties.h"
#include "signtypes.h"

namespace nevrall {

struct Command;

enum ErrorCode : uint8_t {
    kErrOk = 0,
    kErrStackOverflow = 1,
    kErrStackUnderflow = 2,
    kErrMissingBrace = 3,
    kErrUnknownDest = 4,
    kErrUnknownKind = 5,
    kErrUnknownAction = 6,
    kErrUnknownRis = 7,
    kErrUnknownRds = 8,
    kErrBufferOverflow = 9,
    kErrBufferUnderflow = 10,
    kErrMissingFont = 11,
    kErrInvalidHex = 12,
    kErrNotMarkup = 13,
    kErrFitFailed = 14,
};

constexpr int kErrorCount = 15;
constexpr char kVersionText[] = "Q+1.04";
extern const char* const kErrorTexts[kErrorCount];

// What a compile needs of the library's state.
struct CompileTarget {
    const BuiltInSignType* type;
    uint8_t colourMode;     // 2, or the mode given with the sign type
    const char* routeText;  // the text of \prn
};

struct CompileResult {
    int length;  // bytes including END, 0 on error
    uint8_t error;
    bool scrolling;  // a region was written as a scrolling region
};

constexpr int kInitRecordSize = 13;
constexpr int kRegionRecordSize = 19;
constexpr int kPhraseRecordSize = 8;
constexpr int kMaxGroups = 20;

enum RecordTag : uint8_t { kTagEnd = 0, kTagInit = 1, kTagRegion = 2, kTagPhrase = 3, kItemPicture = 4 };

class Compiler {
public:
    CompileResult compile(uint8_t* out, int size, const uint8_t* text, size_t length, const CompileTarget& target);

private:
    enum class ReadState : uint8_t { Normal, Binary, Hex };
    enum Destination : uint8_t { kText = 0, kPicture = 1, kSkip = 2 };

    struct Group {
        ReadState state;
        uint8_t destination;
    };

    struct LayoutDescriptor {
        uint8_t kind, regions, textGroupEnd;
        bool routeNumber, linkable, colourable;
    };

    struct MessageRegion {
        int x, y, width, height;
        int cellX, cellY, cellWidth, cellHeight;
        int innerX, innerY, innerWidth, innerHeight;
        int length;
        const uint8_t* fontList;
        int fitStart;
        int cursor;
        int fontNumber;
        int listCount;
        bool fits;
        int spacing;
        int extraSpacing;
        int32_t region[kRegionCount];  // properties 4–13 as the phrase closed
        int32_t effects[kEffectsCount];
        int32_t pens[kPenIndexCount];
        int textWidth, textHeight;
        int phraseStart;  // offset of the phrase content, 0 while not opened
        int sequence;

        int32_t prop(int number) const { return region[number - kRegionFirst]; }
        void setProp(int number, int32_t v) { region[number - kRegionFirst] = v; }
    };

    static const LayoutDescriptor kLayouts[kLayoutCount];

    // Reader (the markup language).
    void parseMarkup();
    void readControlWord();
    void lookUpCommand(const char* word, int length, int32_t value, bool hasNumber);
    void runAction(const Command& row, int32_t value);
    void changeDestination(const Command& row, int32_t value);
    void setProperty(int number, int32_t value);
    void pushGroup();
    void popGroup();
    void takeHexDigit(uint8_t c);

    // Writer (the compiled message).
    bool reserve(int n);
    bool putByte(uint8_t b);
    void restartMessage(int32_t layout);
    void openPhrase();
    void closePhrase();
    void beginPicture();
    void endPicture();
    void emitByte(uint8_t b);
    void emitMapped(uint8_t c);
    void emitChar(uint8_t c);
    void writeRaw(uint8_t b);
    void finishMessage();
    void writeRegionRecords(const MessageRegion& r);

    // Layout engine.
    int highestLayout() const;
    void selectLayout(int32_t n);
    void fitRegions();
    void fitRouteWidth();
    void fitBorders(MessageRegion& r);
    void fitFontsByWidth();
    bool fitTextGroup();
    void setCells();
    bool fitEachRegion(int first, int count);
    bool fitLinkedRegions(int first, int count);
    void measure(const MessageRegion& r, int font, int spacing, int& width, int& height) const;
    bool hasItems(const MessageRegion& r) const;
    bool scrolls(const MessageRegion& r) const { return r.prop(kScrollMode) > 0; }
    int spacingFor(const MessageRegion& r, int font) const;

    bool fail(uint8_t code);
    bool failed() const { return error_ != kErrOk; }

    // Compile inputs.
    uint8_t* out_ = nullptr;
    int limit_ = 0;  // writes must end at or before this offset
    const uint8_t* text_ = nullptr;
    size_t length_ = 0;
    size_t pos_ = 0;
    CompileTarget target_{};
    int W_ = 0, H_ = 0;

    // Reader state.
    ReadState state_ = ReadState::Normal;
    uint8_t destination_ = kText;
    uint16_t count_ = 0;
    bool highDigitPending_ = false;
    uint8_t highDigit_ = 0;
    Group groups_[kMaxGroups] = {};
    int depth_ = 0;
    bool pendingSkip_ = false;
    bool continue_ = false;
    Properties props_;

    // Writer state.
    int wp_ = 0;
    int pictureHead_ = 0;
    int pictureData_ = 0;
    int layout_ = 0;
    int current_ = 0;
    MessageRegion regions_[kRegionsPerLayout] = {};
    bool scrolling_ = false;
    uint8_t error_ = kErrOk;
};

}  // namespace nevrall
