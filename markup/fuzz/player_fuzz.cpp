// Fuzzes the player's reading and drawing of a compiled message of any
// bytes: the first byte picks the sign type, the rest is the message.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "player.h"
#include "signtypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65535)
        return 0;
    static nevrall::Player player;
    const nevrall::BuiltInSignType& type = nevrall::kSignTypes[data[0] % nevrall::kSignTypeCount];
    // Exactly as long as the message: reads past it show up at once.
    std::vector<uint8_t> message(data + 1, data + size);
    std::vector<uint8_t> frames[2];
    for (auto& f : frames)
        f.assign(size_t((type.width + 7) / 8 * type.height), 0);
    ExtHeader header{};
    std::vector<ExtRegion> regions(4);
    nevrall::ExtBinding ext;
    ext.header = &header;
    ext.regions = regions.data();
    ext.count = 4;
    player.bindExt(ext);
    player.bind(nevrall::DisplayBinding{}, type.width, type.height);
    player.setInvert(data[0] & 0x80);
    if (player.load(message.data(), uint16_t(message.size())) == 0)
        return 0;
    for (int frame = 0; frame < 300; ++frame)
        if (player.drawFrame(frames[frame & 1].data(), frames[1 - (frame & 1)].data(), frame == 0) == 0)
            break;
    return 0;
}
