// The library's process-wide state and the work behind each export.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compiler.h"
#include "nevrall.h"
#include "player.h"
#include "route_text.h"
#include "signtypes.h"

namespace nevrall {

class Library {
public:
    // Compiling and the queries.
    int parse(uint8_t* out, int size, const uint8_t* markup, size_t length);
    int errorCode() const { return lastError_; }
    int errorText(char* buffer, int size) const;
    int properties() const { return scrolling_ ? 1 : 0; }
    bool progRoute(const char* text);
    const char* routeText() const { return routeText_; }
    int renderText(uint8_t* out, int size, const char* text);

    // The sign type and the display.
    bool init(const DisplayBinding& display, int32_t signType);
    bool initExt(ExtHeader* header, ExtRegionArray** regions);
    bool selected() const { return selected_; }
    const BuiltInSignType* signType() const { return selection_.type; }
    int colourMode() const { return colourMode_; }

    // The player.
    bool run(const uint8_t* message, uint16_t length);
    void stop() { player_.requestStop(); }
    bool running() const { return player_.running(); }
    void invert(uint8_t flag) { player_.setInvert(flag); }

private:
    SignTypeSelection selection_;
    bool selected_ = false;
    int width_ = 0, height_ = 0;
    int rowBytes_ = 0, frameSize_ = 0;
    uint8_t colourMode_ = 2;
    uint8_t lastError_ = kErrOk;
    bool scrolling_ = false;
    char routeText_[5] = {'4', '4', '4', 0, 0};
    Compiler compiler_;
    RouteTextRenderer renderer_;
    Player player_;
};

// The one instance of the process.
Library& TheLibrary();

// Base-64 digits to little-endian bytes (no state).
int Base64Long(uint8_t* buffer, int length, const char* text);
// Copies at most size characters of text, without a terminating zero.
int CopyText(char* buffer, int size, const char* text);

}  // namespace nevrall
