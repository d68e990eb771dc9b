// The writer of the compiled message: the reserved records, phrases and
// pictures, and the records written once the layout is fitted.

#include <cstring>

#include "compiler.h"

namespace nevrall {

// Claims n zeroed bytes for a record that is filled in later. On failure wp_ does not move and
// nothing is written.
bool Compiler::reserve(int n)
{
    if (wp_ + n > limit_)
        return fail(kErrBufferOverflow);
    std::memset(out_ + wp_, 0, size_t(n));
    wp_ += n;
    return true;
}

bool Compiler::putByte(uint8_t b)
{
    if (wp_ + 1 > limit_)
        return fail(kErrBufferOverflow);
    out_[wp_++] = b;
    return true;
}

void Compiler::restartMessage(int32_t layout)
{
    wp_ = 0;
    // The record at offset 0 is filled by finishMessage. Because it comes first, an opened region
    // can never have a phraseStart of 0, which finishMessage takes as the mark of an unused one.
    if (!reserve(kInitRecordSize))
        return;
    selectLayout(layout);
    openPhrase();
}

void Compiler::openPhrase()
{
    if (!reserve(kRegionRecordSize + kPhraseRecordSize))
        return;
    // Points just past the two reserved records, at the first content byte. writeRegionRecords
    // steps back from here to fill them.
    regions_[current_].phraseStart = wp_;
    props_.resetBlock(PropertyBlock::Region);
    props_.resetBlock(PropertyBlock::PenIndexes);
}

void Compiler::closePhrase()
{
    // The properties are copied into the region now, because opening the next phrase resets them.
    MessageRegion& r = regions_[current_];
    for (int i = 0; i < kPenIndexCount; ++i)
        r.pens[i] = props_.get(kPenIndexFirst + i);
    for (int i = 0; i < kRegionCount; ++i)
        r.region[i] = props_.get(kRegionFirst + i);

    // Effects reach the region only on signs that can colour it.
    const uint8_t mode = target_.colourMode;
    const bool colourable = mode == 2 || (mode == 1 && kLayouts[layout_].colourable &&
                                          props_.get(kColourCommands) != 0 && r.sequence == 0);
    const bool anyPen = props_.get(kPenA) || props_.get(kPenB) || props_.get(kPenC) || props_.get(kPenD);
    for (int i = 0; i < kEffectsCount; ++i)
        r.effects[i] = colourable && anyPen ? props_.get(kEffectsFirst + i) : 0;

    // Two zero bytes end the phrase. The length includes them and the phrase record but not the
    // region record, so 5 content bytes give 7 + kPhraseRecordSize.
    if (!putByte(0) || !putByte(0))
        return;
    r.length = (wp_ - r.phraseStart) + kPhraseRecordSize;
    props_.resetBlock(PropertyBlock::Effects);
}

void Compiler::beginPicture()
{
    if (!reserve(3))
        return;
    pictureHead_ = wp_ - 3;
    pictureData_ = wp_;
    props_.resetBlock(PropertyBlock::Picture);
}

void Compiler::endPicture()
{
    const int width = props_.byte(kPictureWidth);
    const int height = props_.byte(kPictureHeight);
    // Without a size the picture is dropped whole, its reserved header and its data included.
    if (width == 0 || height == 0) {
        wp_ = pictureHead_;
        return;
    }
    // Each column takes one byte per 8 dots of height, rounded up: 10 by 12 dots need 10 * 2 = 20
    // bytes. With 17 bytes three zeros are added, with 25 the last five are cut.
    const int expected = width * ((height + 7) / 8);
    const int count = wp_ - pictureData_;
    if (count < expected) {
        for (int i = count; i < expected; ++i)
            if (!putByte(0))
                return;
    } else if (count > expected) {
        const int cut = wp_ - (count - expected);
        if (cut < 0) {
            fail(kErrBufferUnderflow);
            return;
        }
        wp_ = cut;
    }
    out_[pictureHead_] = kItemPicture;
    out_[pictureHead_ + 1] = uint8_t(width);
    out_[pictureHead_ + 2] = uint8_t(height);
}

void Compiler::finishMessage()
{
    // The last phrase has no separator after it to close it.
    closePhrase();
    if (failed())
        return;
    fitRegions();
    if (failed())
        return;

    out_[0] = kTagInit;
    // Colours are stored by channel: red of the four pens in bytes 1 to 4, green in 5 to 8, blue
    // in 9 to 12.
    for (int pen = 0; pen < 4; ++pen) {
        const uint32_t colour = uint32_t(props_.get(kPenA + pen));
        out_[1 + pen] = uint8_t(colour);
        out_[5 + pen] = uint8_t(colour >> 8);
        out_[9 + pen] = uint8_t(colour >> 16);
    }
    for (int i = 0; i < kLayouts[layout_].regions; ++i)
        if (regions_[i].phraseStart != 0)
            writeRegionRecords(regions_[i]);
}

void Compiler::writeRegionRecords(const MessageRegion& r)
{
    int x = r.x, y = r.y, cellX = r.cellX, cellY = r.cellY;
    if (props_.get(kMirrorX) == 1) {
        // Mirroring moves the box but not its contents: 20 dots wide at x 10 on a 96-dot sign goes
        // to 96 - 20 - 10 = 66.
        x = W_ - r.width - x;
        cellX = W_ - r.cellWidth - cellX;
    }
    if (props_.get(kMirrorY) == 1) {
        y = H_ - r.height - y;
        cellY = H_ - r.cellHeight - cellY;
    }
    const bool scrolling = scrolls(r);

    uint8_t* region = out_ + r.phraseStart - kRegionRecordSize - kPhraseRecordSize;
    region[0] = kTagRegion;
    region[1] = uint8_t(cellX);
    region[2] = uint8_t(cellY);
    region[3] = uint8_t(r.cellWidth);
    region[4] = uint8_t(r.cellHeight);
    region[5] = uint8_t(x);
    region[6] = uint8_t(y);
    region[7] = uint8_t(r.width);
    region[8] = uint8_t(r.height);
    region[9] = uint8_t(r.fontNumber);
    region[10] = uint8_t(r.effects[kInsetType - kEffectsFirst]);
    region[11] = uint8_t(r.effects[kOutlineType - kEffectsFirst]);
    for (int i = 0; i < kPenIndexCount; ++i)
        region[12 + i] = uint8_t(r.pens[i]);
    region[16] = scrolling ? uint8_t(r.prop(kRepeat)) : 1;
    // High byte first: a length of 300 is stored as 1, 44.
    region[17] = uint8_t(r.length >> 8);
    region[18] = uint8_t(r.length);

    // Alignment only shares out spare room: with 9 dots left, 1 adds 4 and 2 adds 9. Text as wide
    // as the inner box or wider starts at its edge.
    int xOffset = r.innerX;
    if (r.textWidth < r.innerWidth) {
        const int room = r.innerWidth - r.textWidth;
        if (r.prop(kHorizontalAlign) == 1)
            xOffset += room / 2;
        else if (r.prop(kHorizontalAlign) == 2)
            xOffset += room;
    }
    int yOffset = r.innerY;
    if (r.textHeight < r.innerHeight) {
        const int room = r.innerHeight - r.textHeight;
        if (r.prop(kVerticalAlign) == 1)
            yOffset += room / 2;
        else if (r.prop(kVerticalAlign) == 2)
            yOffset += room;
    }

    uint8_t* phrase = region + kRegionRecordSize;
    phrase[0] = kTagPhrase;
    phrase[1] = uint8_t(r.prop(kScrollMode));
    phrase[2] = uint8_t(r.fontNumber);
    phrase[3] = scrolling ? 0 : uint8_t(xOffset);
    phrase[4] = uint8_t(yOffset);
    phrase[5] = uint8_t(r.spacing);
    if (scrolling) {
        const int32_t min = r.prop(kMinSpacing);
        const int32_t max = r.prop(kMaxSpacing);
        // -2 stands for the fitted spacing, and a maximum of -1 for the region's width; other
        // negative values become 0. With spacing 2 and width 60, a maximum of -2 gives 2 and -1
        // gives 60.
        phrase[6] = uint8_t(min == -2 ? r.spacing : min < 0 ? 0 : min);
        phrase[7] = uint8_t(max == -2 ? r.spacing : max == -1 ? r.width : max < 0 ? 0 : max);
        // One scrolling region is enough to set the flag that compile returns for the whole
        // message.
        scrolling_ = true;
    } else {
        phrase[6] = 0;
        phrase[7] = 0;
    }
}

}  // namespace nevrall
