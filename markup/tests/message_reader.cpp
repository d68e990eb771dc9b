/*
 * Compiles markup through the library's interface and turns the resulting bytes into records the
 * tests can compare. Compile selects the sign type with qInit, runs qParse, reads qErrorCode and
 * passes the bytes to ReadMessage only when the length is positive; after a failure the message
 * stays empty. ReadMessage walks the records by tag and reports malformed bytes as test failures.
 * qInit has to come first, because qParse works for the sign type it set.
 */
#include "message_reader.h"

#include <gtest/gtest.h>

namespace nevrall::test {

Message ReadMessage(const std::vector<uint8_t>& b)
{
    Message m;
    size_t p = 0;
    // Past the end this returns 0, the value that closes phrases and regions, so the inner loops
    // stop on a cut message.
    auto at = [&](size_t i) -> int {
        if (i >= b.size()) {
            ADD_FAILURE() << "read past the message at " << i;
            return 0;
        }
        return b[i];
    };
    while (p < b.size()) {
        const int tag = b[p];
        if (tag == 0) {
            m.ended = true;
            EXPECT_EQ(p + 1, b.size()) << "bytes after END";
            break;
        }
        if (tag == 1) {
            for (int k = 0; k < 4; ++k)
                for (int plane = 0; plane < 3; ++plane)
                    m.pens[k][plane] = at(p + 1 + size_t(plane * 4 + k));
            p += 13;
            continue;
        }
        if (tag != 2) {
            ADD_FAILURE() << "unexpected tag " << tag << " at " << p;
            break;
        }
        Region r{};
        int* fields[] = {&r.cellX, &r.cellY, &r.cellWidth, &r.cellHeight, &r.x, &r.y, &r.width, &r.height,
                         &r.font, &r.insetType, &r.outlineType, &r.pens[0], &r.pens[1], &r.pens[2], &r.pens[3],
                         &r.repeat};
        for (size_t i = 0; i < 16; ++i)
            *fields[i] = at(p + 1 + i);
        r.length = at(p + 17) << 8 | at(p + 18);
        size_t q = p + 19;
        // Taken from the stored length, so the walk can be checked against it and goes on from
        // there even if they differ.
        const size_t next = q + size_t(r.length);
        while (at(q) == 3) {
            Phrase ph{};
            int* pf[] = {&ph.scroll, &ph.font, &ph.x, &ph.y, &ph.spacing, &ph.minSpacing, &ph.scrollOut};
            for (size_t i = 0; i < 7; ++i)
                *pf[i] = at(q + 1 + i);
            q += 8;
            while (at(q) != 0) {
                if (at(q) == 4) {
                    // Tag 4 carries columns, rows and a bitmap with whole bytes per column: 5
                    // columns of 12 rows take 3 + 5 * 2 = 13 bytes. They are copied as a block,
                    // since a 0 among them would otherwise end the phrase.
                    const size_t n = 3 + size_t(at(q + 1)) * size_t((at(q + 2) + 7) / 8);
                    for (size_t i = 0; i < n; ++i)
                        ph.content.push_back(uint8_t(at(q + i)));
                    q += n;
                } else {
                    ph.content.push_back(uint8_t(at(q++)));
                }
            }
            ++q;
            r.phrases.push_back(ph);
        }
        EXPECT_EQ(at(q), 0);
        EXPECT_EQ(q + 1, next) << "region length";
        m.regions.push_back(r);
        p = next;
    }
    return m;
}

Compiled Compile(int32_t signType, const std::string& markup, int size)
{
    Compiled c;
    EXPECT_EQ(qInit(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, signType), 1);
    // Guard bytes after the size catch writes past it.
    std::vector<uint8_t> out(size_t(size) + 8, 0xEE);
    c.length = qParse(out.data(), int16_t(size), markup.c_str());
    c.error = qErrorCode();
    for (size_t i = size_t(size); i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE) << "write past the buffer";
    if (c.length > 0) {
        EXPECT_LE(c.length, size - 2);
        c.bytes.assign(out.begin(), out.begin() + c.length);
        c.message = ReadMessage(c.bytes);
    }
    return c;
}

}  // namespace nevrall::test
