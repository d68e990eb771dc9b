// nevrallc: the command-line face of Nevrall. Compiles markup for a
// built-in sign type and shows the result, lists the built-in fonts and
// sign types, and plays a message frame by frame into picture files.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "builtin_fonts.h"
#include "image_out.h"
#include "nevrall.h"
#include "signtypes.h"

namespace {

using nevrall::tools::DotPicture;

constexpr int kMessageSize = 2000;

void usage()
{
    std::fprintf(stderr,
                 "usage:\n"
                 "  nevrallc compile <sign> <markup> [--size N]\n"
                 "  nevrallc play <sign> <markup> <file-prefix> [--frames N] [--pbm] [--scale N] [--invert]\n"
                 "  nevrallc fonts\n"
                 "  nevrallc signs [--layouts]\n"
                 "<sign> is a built-in sign type: its index (0-63) or its size WxH.\n"
                 "<markup> is the markup text, @file to read it from a file, or - for standard input.\n");
}

// The sign-type index of "12" or "160x19", or -1.
int signIndex(const std::string& text)
{
    const size_t x = text.find('x');
    char* end = nullptr;
    if (x == std::string::npos) {
        const long v = std::strtol(text.c_str(), &end, 10);
        return *end == 0 && !text.empty() && v >= 0 && v < nevrall::kSignTypeCount ? int(v) : -1;
    }
    const long w = std::strtol(text.substr(0, x).c_str(), &end, 10);
    const long h = std::strtol(text.substr(x + 1).c_str(), &end, 10);
    int16_t size[2];
    for (int i = 0; qEnumSigns(size, i); ++i)
        if (size[0] == w && size[1] == h)
            return i;
    return -1;
}

bool readMarkup(const std::string& argument, std::string& markup)
{
    if (argument == "-") {
        markup.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    if (!argument.empty() && argument[0] == '@') {
        std::ifstream file(argument.substr(1), std::ios::binary);
        if (!file)
            return false;
        markup.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return true;
    }
    markup = argument;
    return true;
}

std::string errorText()
{
    char text[64] = {};
    qErrorText(text, sizeof text - 1);
    return text;
}

// Selects the type for compiling only: no display is bound.
bool selectSign(int index)
{
    return qInit(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, index) == 1;
}

int compileCommand(int index, const std::string& markup, int size)
{
    if (!selectSign(index)) {
        std::fprintf(stderr, "nevrallc: no sign type %d\n", index);
        return 2;
    }
    std::vector<uint8_t> out(size_t(size > 0 ? size : 1), 0);
    const int length = qParse(out.data(), int16_t(size), markup.c_str());
    if (length == 0) {
        std::printf("error %d: %s\n", qErrorCode(), errorText().c_str());
        return 1;
    }
    std::printf("length %d\n", length);
    for (int i = 0; i < length; ++i)
        std::printf("%02X%s", out[size_t(i)], (i % 16 == 15 || i + 1 == length) ? "\n" : " ");
    std::vector<char> dump(16000);
    qDump(dump.data(), int16_t(dump.size()), out.data(), uint16_t(length));
    std::printf("%s\n", dump.data());
    if (qProperties())
        std::printf("scrolling\n");
    return 0;
}

DotPicture frameToPicture(const uint8_t* frame, int width, int height)
{
    DotPicture picture(width, height);
    const int rowBytes = (width + 7) / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.at(x, y) = (frame[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
    return picture;
}

// Plays the message with this tool standing in for the display: it takes
// every finished frame, writes it to a file and hands the pair back.
int playCommand(int index, const std::string& markup, const std::string& prefix, int frames, bool png, int scale,
                bool invert)
{
    int16_t size[2];
    if (!qEnumSigns(size, index)) {
        std::fprintf(stderr, "nevrallc: no sign type %d\n", index);
        return 2;
    }
    const int width = size[0], height = size[1];
    const size_t frameBytes = size_t((width + 7) / 8) * size_t(height);
    std::vector<uint8_t> frameA(frameBytes), frameB(frameBytes), colourA(frameBytes), colourB(frameBytes);
    DisplaySync sync;
    sync.word[0] = 1;
    sync.word[1] = 1;
    sync.word[2] = 0;
    if (!qInit(frameA.data(), colourA.data(), frameB.data(), colourB.data(), 0, 0, &sync, index))
        return 2;
    qInvert(invert ? 1 : 0);

    std::vector<uint8_t> message(kMessageSize + 1, 0);
    const int length = qParse(message.data(), kMessageSize, markup.c_str());
    if (length == 0) {
        std::printf("error %d: %s\n", qErrorCode(), errorText().c_str());
        return 1;
    }
    if (!qRun(message.data(), int16_t(length))) {
        std::fprintf(stderr, "nevrallc: the player did not start\n");
        return 1;
    }

    int written = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (written < frames && std::chrono::steady_clock::now() < deadline) {
        const int pair = sync.word[0].load() == 0 ? 0 : 1;
        if (sync.word[1 + pair].load(std::memory_order_acquire) == 0) {
            if (!qState() && sync.word[1 + pair].load(std::memory_order_acquire) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        const uint8_t* frame = pair == 0 ? frameA.data() : frameB.data();
        char name[32];
        std::snprintf(name, sizeof name, "%04d.%s", written, png ? "png" : "pbm");
        const DotPicture picture = frameToPicture(frame, width, height);
        const std::string path = prefix + name;
        if (!(png ? nevrall::tools::writePng(path, picture, scale) : nevrall::tools::writePbm(path, picture, scale))) {
            std::fprintf(stderr, "nevrallc: cannot write %s\n", path.c_str());
            break;
        }
        ++written;
        // Show this pair; the other one is free for the next frame.
        sync.word[0].store(uint16_t(1 - pair));
        sync.word[2 - pair].store(0, std::memory_order_release);
    }
    qStop();
    while (qState())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("%d frames\n", written);
    return 0;
}

int fontsCommand()
{
    std::printf("font height bytes/col spacing space 0 A M widest glyphs\n");
    for (int f = 0; f < nevrall::kFontCount; ++f) {
        const nevrall::BuiltInFont& font = nevrall::kBuiltInFonts[f];
        int widest = 0, glyphs = 0;
        for (int code = nevrall::kFirstGlyph; code <= nevrall::kLastGlyph; ++code) {
            const int w = nevrall::GlyphWidth(font, code);
            widest = w > widest ? w : widest;
            glyphs += w > 0;
        }
        std::printf("%4d %6d %9d %7d %5d %d %d %d %6d %6d\n", f, font.height, font.bytesPerColumn, font.spacing,
                    nevrall::GlyphWidth(font, ' '), nevrall::GlyphWidth(font, '0'), nevrall::GlyphWidth(font, 'A'),
                    nevrall::GlyphWidth(font, 'M'), widest, glyphs);
    }
    return 0;
}

std::string listText(const uint8_t* list)
{
    std::ostringstream s;
    for (int e = 0; list[2 * e] != nevrall::kFontListEnd; ++e) {
        s << (e ? " " : "") << int(list[2 * e]);
        if (list[2 * e + 1])
            s << "/" << int(list[2 * e + 1]);
    }
    return s.str().empty() ? "empty" : s.str();
}

int signsCommand(bool layouts)
{
    std::printf("type W H flags lines joined line-chars bytes/col bitmap\n");
    for (int i = 0; i < nevrall::kSignTypeCount; ++i) {
        const nevrall::BuiltInSignType& t = nevrall::kSignTypes[size_t(i)];
        std::printf("%2d %3d %2d 0x%04X %u %u %u %u %u\n", i, t.width, t.height, t.flags, t.routeTextLines + 1,
                    t.routeTextJoinedLength, t.routeTextLineLength, t.routeTextBytesPerColumn, t.routeTextBitmapBytes);
        if (!layouts)
            continue;
        std::printf("   default list: %s\n", listText(nevrall::DefaultFontList(t)).c_str());
        std::printf("   route-number list: %s\n", listText(nevrall::RouteNumberFontList(t)).c_str());
        for (int layout = 0; layout < nevrall::kLayoutCount; ++layout) {
            std::printf("   layout %d:", layout);
            for (int region = 0; region < nevrall::kRegionsPerLayout; ++region) {
                const nevrall::RegionRect& r = nevrall::LayoutRect(t, layout, region);
                const bool hasList = layout >= 2;
                if (!r.width && !r.height && !r.x && !r.y &&
                    (!hasList || nevrall::FontListCount(nevrall::StoredFontList(t, layout, region)) == 0))
                    continue;
                std::printf(" (%d,%d,%d,%d", r.x, r.y, r.width, r.height);
                if (hasList)
                    std::printf(": %s", listText(nevrall::StoredFontList(t, layout, region)).c_str());
                std::printf(")");
            }
            std::printf("\n");
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        usage();
        return 2;
    }
    const std::string command = args[0];
    auto option = [&](const char* name, int fallback) {
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == name)
                return std::atoi(args[i + 1].c_str());
        return fallback;
    };
    auto flag = [&](const char* name) {
        for (const std::string& a : args)
            if (a == name)
                return true;
        return false;
    };

    if (command == "fonts")
        return fontsCommand();
    if (command == "signs")
        return signsCommand(flag("--layouts"));
    if ((command == "compile" && args.size() >= 3) || (command == "play" && args.size() >= 4)) {
        const int index = signIndex(args[1]);
        if (index < 0) {
            std::fprintf(stderr, "nevrallc: no built-in sign type %s\n", args[1].c_str());
            return 2;
        }
        std::string markup;
        if (!readMarkup(args[2], markup)) {
            std::fprintf(stderr, "nevrallc: cannot read %s\n", args[2].c_str());
            return 2;
        }
        if (command == "compile")
            return compileCommand(index, markup, option("--size", kMessageSize));
        return playCommand(index, markup, args[3], option("--frames", 1000), !flag("--pbm"), option("--scale", 4),
                           flag("--invert"));
    }
    usage();
    return 2;
}
