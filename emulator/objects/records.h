#pragma once
// The records an ELED object shares with the display library and
// Nevrall's player. They are handed over by address, so their layouts are
// fixed: little-endian, no gaps.
#include <cstdint>

#include "nevrall.h"
#include "qdisplay.h"

namespace vistrel {

using qdisplay::DisplayConfig;
using qdisplay::DisplayExtBlock;

inline constexpr int kExtRegions = 4;
// The compiled-message buffer: 2,001 bytes, of which the compile is offered 2,000.
inline constexpr int kCompiledBufferSize = 2001;
inline constexpr int16_t kCompileSize = 2000;

struct EmulationRecords {
  EmulationRecords() {
    regionArray.dimensions = 1;
    regionArray.elementSize = sizeof(ExtRegion);
    regionArray.data = regions;
    regionArray.bounds[0].elements = kExtRegions;
    regionArray.bounds[0].lowerBound = 0;
    regionRef = &regionArray;
  }
  EmulationRecords(const EmulationRecords&) = delete;
  EmulationRecords& operator=(const EmulationRecords&) = delete;

  DisplayConfig config{};
  DisplaySync sync{};
  DisplayBuffers buffers{};
  DisplayExtBlock ext{};
  ExtRegion regions[kExtRegions]{};
  ExtRegionArray regionArray{};
  ExtRegionArray* regionRef = nullptr;  // the libraries take the address of this reference
  uint8_t compiled[kCompiledBufferSize]{};
};

static_assert(sizeof(DisplayConfig) == 72);
static_assert(sizeof(DisplayExtBlock) == 48 && offsetof(DisplayExtBlock, header) == 24);
static_assert(sizeof(DisplaySync) == 6);
static_assert(sizeof(ExtHeader) == 24 && sizeof(ExtRegion) == 32);
static_assert(sizeof(EmulationRecords::regions) == kExtRegions * 32);
static_assert(sizeof(DisplayBuffers) == 6 * sizeof(void*), "six values, pointer-sized on this platform");

}  // namespace vistrel
