// The reader of the markup language: characters, groups, control words and
// the command table's dispatch.

#include "builtin_fonts.h"
#include "command_table.h"
#include "compiler.h"

namespace nevrall {

// Indexed directly by the error code, so the order must follow the kErr constants.
const char* const kErrorTexts[kErrorCount] = {
    "Ok",
    "Stack overflow",
    "Stack underflow",
    "Missing brace",
    "Bug! Unknown DEST",
    "Bug! Unknown KTYPE",
    "Bug! Unknown SPEC",
    "Bug! Unknown RIS",
    "Bug! Unknown RDS",
    "Buffer overflow",
    "Buffer underflow",
    "Missing font",
    "Invalid hex digit",
    "Not Marvex",
    "Fit failed",
};

namespace {

bool isLetter(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int hexValue(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A Windows colour 0x00BBGGRR of a 6-bit colour code.
int32_t colourOf(int32_t n)
{
    // Each colour has two bits, red lowest, then blue, then green, and 85 spreads the levels 0 to
    // 3 over 0 to 255. Code 0x13 has red 3, blue 0 and green 1, which gives 0x000055FF.
    const int32_t red = (n & 3) * 85;
    const int32_t green = ((n >> 4) & 3) * 85;
    const int32_t blue = ((n >> 2) & 3) * 85;
    return red | (green << 8) | (blue << 16);
}

}  // namespace

// Keeps the first error, so a later failure caused by it cannot hide it. The constant false lets a
// writer fail and return in one statement.
bool Compiler::fail(uint8_t code)
{
    if (error_ == kErrOk)
        error_ = code;
    return false;
}

CompileResult Compiler::compile(uint8_t* out, int size, const uint8_t* text, size_t length, const CompileTarget& target)
{
    error_ = kErrOk;
    scrolling_ = false;
    out_ = out;
    // The END byte also goes through putByte, so a complete message takes at most size - 2 bytes:
    // 98 in a buffer of 100.
    limit_ = size - 2;
    text_ = text;
    length_ = length;
    pos_ = 0;
    target_ = target;
    W_ = target.type->width;
    H_ = target.type->height;

    // Nothing of an earlier compile carries over, the escape's count included.
    state_ = ReadState::Normal;
    destination_ = kText;
    count_ = 0;
    highDigitPending_ = false;
    highDigit_ = 0;
    depth_ = 0;
    pendingSkip_ = false;
    continue_ = false;
    props_.resetAll();
    wp_ = 0;
    pictureHead_ = pictureData_ = 0;
    layout_ = 0;
    current_ = 0;
    for (MessageRegion& r : regions_)
        r = MessageRegion{};

    parseMarkup();
    if (!failed())
        putByte(kTagEnd);
    if (failed())
        return {0, error_, scrolling_};
    return {wp_, kErrOk, scrolling_};
}

void Compiler::parseMarkup()
{
    // The opening brace is only checked here, not consumed. The loop reads it again and pushes the
    // outermost group, whose closing brace then ends the compile; anything after that brace is
    // ignored.
    if (length_ == 0 || text_[0] != '{') {
        fail(kErrNotMarkup);
        return;
    }
    restartMessage(0);
    continue_ = true;
    while (continue_ && pos_ < length_ && !failed()) {
        const uint8_t c = text_[pos_++];
        // Binary bytes are taken before the switch, so braces, backslashes and line ends among
        // them are data and do not disturb the group depth.
        if (state_ == ReadState::Binary) {
            writeRaw(c);
            if (--count_ == 0)
                state_ = ReadState::Normal;
            continue;
        }
        switch (c) {
        case '\r':
        case '\n':
            break;
        case '\\':
            readControlWord();
            break;
        case '{':
            pushGroup();
            break;
        case '}':
            popGroup();
            break;
        default:
            if (state_ == ReadState::Hex)
                takeHexDigit(c);
            else
                emitMapped(c);
            break;
        }
    }
    if (failed())
        return;
    // Runs even when the input ended inside a group. Since the first error is kept, a failure in
    // here is reported rather than the missing brace.
    finishMessage();
    if (!failed() && depth_ > 0)
        fail(kErrMissingBrace);
}

void Compiler::pushGroup()
{
    if (depth_ == kMaxGroups) {
        fail(kErrStackOverflow);
        return;
    }
    // A group saves only the read state and the destination. Properties set inside it stay in
    // force after its closing brace.
    groups_[depth_++] = {state_, destination_};
}

void Compiler::popGroup()
{
    if (depth_ == 0) {
        fail(kErrStackUnderflow);
        return;
    }
    const Group saved = groups_[--depth_];
    // A group nested in a picture inherits the picture destination, so its brace changes nothing
    // here. Only the brace that leads back to another destination completes the picture.
    if (destination_ != saved.destination && destination_ == kPicture) {
        endPicture();
        if (failed())
            return;
    }
    state_ = saved.state;
    destination_ = saved.destination;
    if (depth_ == 0)
        continue_ = false;
}

void Compiler::takeHexDigit(uint8_t c)
{
    const int v = hexValue(c);
    if (v < 0) {
        fail(kErrInvalidHex);
        return;
    }
    if (!highDigitPending_) {
        highDigit_ = uint8_t(v);
        highDigitPending_ = true;
        return;
    }
    highDigitPending_ = false;
    writeRaw(uint8_t((highDigit_ << 4) | v));
    // A count above 0 marks a single-byte escape, which returns to normal text after its two
    // digits: 4 and 1 write 0x41. Picture data normally has a count of 0 and stays in hex until
    // its group closes.
    if (count_ > 0) {
        count_ = 0;
        state_ = ReadState::Normal;
    }
}

void Compiler::readControlWord()
{
    if (pos_ >= length_)
        return;
    const uint8_t first = text_[pos_];
    if (!isLetter(first)) {
        // A control symbol: no number, and a following space is text.
        ++pos_;
        const char word[1] = {char(first)};
        lookUpCommand(word, 1, 0, false);
        return;
    }
    char word[kMaxWordLength];
    int length = 0;
    while (pos_ < length_ && isLetter(text_[pos_])) {
        // Letters beyond kMaxWordLength are read but not stored, so an overlong word is looked up
        // by its first letters and none of it turns into text.
        if (length < kMaxWordLength)
            word[length++] = char(text_[pos_]);
        ++pos_;
    }
    bool negative = false, hex = false, hasNumber = false;
    // The order is sign, then &, then digits: -&1F gives -31. A sign or & without digits leaves
    // hasNumber false, and the command uses its initial value.
    if (pos_ < length_ && (text_[pos_] == '-' || text_[pos_] == '+')) {
        negative = text_[pos_] == '-';
        ++pos_;
    }
    if (pos_ < length_ && text_[pos_] == '&') {
        hex = true;
        ++pos_;
    }
    uint32_t number = 0;
    while (pos_ < length_) {
        const uint8_t c = text_[pos_];
        int digit = -1;
        if (hex)
            digit = hexValue(c);
        else if (c >= '0' && c <= '9')
            digit = c - '0';
        if (digit < 0)
            break;
        // Unsigned arithmetic makes an overlong number wrap at 32 bits; a signed overflow would be
        // undefined.
        number = number * (hex ? 16u : 10u) + uint32_t(digit);
        hasNumber = true;
        ++pos_;
    }
    if (negative)
        number = 0u - number;
    // One space ends the word and is swallowed; a second one is text.
    if (pos_ < length_ && text_[pos_] == ' ')
        ++pos_;
    lookUpCommand(word, length, int32_t(number), hasNumber);
}

void Compiler::lookUpCommand(const char* word, int length, int32_t value, bool hasNumber)
{
    const Command* row = LookUpWord(word, length);
    if (!row) {
        // An unknown word is ignored; after \* it drops the rest of its group.
        if (pendingSkip_)
            destination_ = kSkip;
        pendingSkip_ = false;
        return;
    }
    pendingSkip_ = false;
    // A fixed row ignores any number written after the word.
    const int32_t v = (row->fixed || !hasNumber) ? row->initial : value;
    switch (row->kind) {
    case CommandClass::Emit:
        emitChar(row->code);
        break;
    case CommandClass::Property:
        setProperty(row->code, v);
        break;
    case CommandClass::Destination:
        // Inside a skipped group no command may change the destination, so only the closing brace
        // ends the skipping.
        if (destination_ != kSkip)
            changeDestination(*row, v);
        break;
    // Without the count, a brace among skipped binary bytes would open or close a group.
    case CommandClass::Action:
        // Binary runs are counted inside a skipped group too.
        if (destination_ != kSkip || row->code == kActBinary)
            runAction(*row, v);
        break;
    default:
        fail(kErrUnknownKind);
        break;
    }
}

void Compiler::setProperty(int number, int32_t value)
{
    if (destination_ == kSkip)
        return;
    props_.set(number, value);
}

void Compiler::changeDestination(const Command& row, int32_t value)
{
    switch (row.code) {
    case kDestPicture:
        // A picture command inside a picture is ignored, so the header already reserved stays the
        // one that endPicture fills.
        if (destination_ != kPicture) {
            state_ = ReadState::Hex;
            highDigitPending_ = false;
            destination_ = kPicture;
            beginPicture();
        }
        break;
    case kDestMode:
        destination_ = kText;
        // Writing starts again at the first byte, so whatever was compiled before this command is
        // lost.
        restartMessage(value);
        break;
    default:
        fail(kErrUnknownDest);
        break;
    }
}

void Compiler::runAction(const Command& row, int32_t v)
{
    const bool colours = props_.get(kColourCommands) != 0;
    switch (row.code) {
    case kActSkipNext:
        pendingSkip_ = true;
        break;
    case kActBinary:
        if (v > 0) {
            // Only the low 16 bits count. 65536 becomes 0 and must not enter the binary state,
            // because the read loop decrements before it tests for 0.
            count_ = uint16_t(v);
            if (count_ > 0)
                state_ = ReadState::Binary;
        }
        break;
    case kActHexByte:
        state_ = ReadState::Hex;
        highDigitPending_ = false;
        count_ = 1;
        break;
    case kActFont:
        // An index outside the region's font list is ignored and the current font stays.
        if (v >= 0 && v < regions_[current_].listCount)
            setProperty(kFontIndex, v);
        break;
    case kActFieldSeparator:
        // Each separator moves to the next region until the layout has no more, then it becomes a
        // space: with two regions, a third field joins the second. The phrase must be closed
        // before current_ moves, since closePhrase stores into the current region.
        if (current_ + 1 < kLayouts[layout_].regions) {
            closePhrase();
            if (failed())
                return;
            const int sequence = regions_[current_].sequence;
            ++current_;
            regions_[current_].sequence = sequence + 1;
            openPhrase();
        } else {
            emitChar(' ');
        }
        break;
    case kActRouteText: {
        const char* p = target_.routeText;
        while (*p == ' ' || *p == '\t')
            ++p;
        for (; *p && !failed(); ++p)
            emitChar(uint8_t(*p));
        break;
    }
    case kActVersion:
        for (const char* p = kVersionText; *p && !failed(); ++p)
            emitChar(uint8_t(*p));
        break;
    case kActX:
    case kActY:
        break;
    case kActForeColour:
        if (colours)
            setProperty(kPenA, colourOf(v & 0xFF));
        break;
    case kActBackColour:
        if (colours)
            setProperty(kPenD, colourOf(v & 0xFF));
        break;
    case kActStripe:
        if (colours) {
            // Bit 7 switches the outline on and the other bits are the inset type: 0x82 sets
            // outline 1 and inset 2. A clear bit 7 leaves the outline as it was.
            if (v & 0x80)
                setProperty(kOutlineType, 1);
            setProperty(kInsetType, v & ~0x80);
        }
        break;
    case kActShadowColour:
        if (colours) {
            // Bit 7 also makes pen B white, as code 63 has all three colours at level 3. The low
            // seven bits colour pen C: 0x83 gives it 0x000000FF, full red.
            if (v & 0x80)
                setProperty(kPenB, colourOf(63));
            setProperty(kPenC, colourOf(v & 0x7F));
        }
        break;
    case kActForePen:
        setProperty(colours ? kPenA : kForePen, v);
        break;
    case kActOutlinePen:
        setProperty(colours ? kPenB : kOutlinePen, v);
        break;
    case kActInsetPen:
        setProperty(colours ? kPenC : kInsetPen, v);
        break;
    case kActBackPen:
        setProperty(colours ? kPenD : kBackPen, v);
        break;
    case kActTallVariant: {
        const int kind = kLayouts[layout_].kind;
        int variant = -1;
        // A height that does not fit the region switches to a taller layout and restarts the
        // message, dropping the text so far. Kind 2 compares with the current region, kind 3 with
        // the next one. A variant of -1 keeps the layout.
        if (kind == 2 && v > regions_[current_].height)
            variant = 10;
        else if (kind == 3 && current_ + 1 < kRegionsPerLayout && v > regions_[current_ + 1].height)
            variant = 11;
        if (variant >= 0) {
            destination_ = kText;
            restartMessage(variant);
        }
        break;
    }
    default:
        fail(kErrUnknownAction);
        break;
    }
}

void Compiler::emitMapped(uint8_t c)
{
    // Characters that map to 0 have no output and are dropped silently.
    const uint8_t code = MapChar(c);
    if (code != 0)
        emitByte(code);
}

void Compiler::emitChar(uint8_t c)
{
    // Outside normal text the character is written unmapped, as the bytes around it are raw data.
    if (state_ == ReadState::Normal)
        emitMapped(c);
    else
        writeRaw(c);
}

void Compiler::writeRaw(uint8_t b)
{
    emitByte(b);
}

void Compiler::emitByte(uint8_t b)
{
    // All text, hex and binary bytes pass here, so this one test silences a skipped group. Records
    // and padding call putByte or reserve directly.
    switch (destination_) {
    case kText:
    case kPicture:
        putByte(b);
        break;
    case kSkip:
        break;
    default:
        fail(kErrUnknownRds);
        break;
    }
}

}  // namespace nevrall
