#include "dump.h"

#include <cstdio>

#include "compiler.h"

namespace nevrall {

namespace {

class DumpText {
public:
    DumpText(char* text, int size) : text_(text), limit_(size - 4) {}

    void put(const char* s)
    {
        for (; *s; ++s) {
            if (used_ < limit_)
                text_[used_++] = *s;
            else
                full_ = true;
        }
    }
    void number(unsigned v, const char* format = " %u")
    {
        char piece[16];
        std::snprintf(piece, sizeof piece, format, v);
        put(piece);
    }
    void escaped(uint8_t b) { number(b, "\\'%02x"); }
    void character(uint8_t c)
    {
        const char s[2] = {char(c), 0};
        put(s);
    }

    int finish()
    {
        if (full_ || used_ >= limit_) {
            for (const char* s = "***"; *s; ++s)
                text_[used_++] = *s;
        }
        text_[used_++] = 0;
        return used_;
    }

private:
    char* text_;
    int limit_;
    int used_ = 0;
    bool full_ = false;
};

class Walker {
public:
    Walker(DumpText& out, const uint8_t* message, int length) : out_(out), m_(message), length_(length) {}

    void run()
    {
        while (pos_ < length_) {
            const uint8_t tag = m_[pos_++];
            switch (tag) {
            case kTagEnd: out_.put("[END]"); break;
            case kTagInit:
                out_.put("[INIT");
                fields(12);
                out_.put("]");
                break;
            case kTagRegion: region(); break;
            default: out_.escaped(tag); break;
            }
        }
    }

private:
    void fields(int n)
    {
        for (int i = 0; i < n && pos_ < length_; ++i)
            out_.number(m_[pos_++]);
    }

    void region()
    {
        out_.put("[REGION");
        fields(16);
        if (pos_ + 1 < length_) {
            out_.number(unsigned(m_[pos_] << 8 | m_[pos_ + 1]));
            pos_ += 2;
        } else {
            pos_ = length_;
        }
        while (pos_ < length_) {
            const uint8_t b = m_[pos_++];
            if (b == 0) {
                out_.put("]");
                return;
            }
            if (b == kTagPhrase)
                phrase();
            else
                out_.escaped(b);
        }
    }

    void phrase()
    {
        out_.put("[PHRASE");
        fields(7);
        out_.put(" [");
        while (pos_ < length_) {
            const uint8_t b = m_[pos_++];
            if (b == 0) {
                out_.put("]]");
                return;
            }
            if (b == kItemPicture)
                picture();
            else if (b < 32)
                out_.escaped(b);
            else
                out_.character(b);
        }
    }

    void picture()
    {
        out_.put("[PIC");
        if (pos_ + 1 >= length_) {
            fields(1);
            return;
        }
        const int width = m_[pos_], height = m_[pos_ + 1];
        out_.number(unsigned(width));
        out_.number(unsigned(height), " %u ");
        pos_ += 2;
        const int bytes = width * ((height + 7) / 8);
        for (int i = 0; i < bytes && pos_ < length_; ++i)
            out_.escaped(m_[pos_++]);
        out_.put("]");
    }

    DumpText& out_;
    const uint8_t* m_;
    int length_;
    int pos_ = 0;
};

}  // namespace

int DumpCompiledMessage(char* text, int size, const uint8_t* message, int length)
{
    if (!text || size <= 0 || !message)
        return 0;
    if (size < 4) {
        // No room for any text and the overflow mark.
        text[0] = 0;
        return 1;
    }
    DumpText out(text, size);
    Walker(out, message, length).run();
    return out.finish();
}

}  // namespace nevrall
