#pragma once
// The patterns that are drawn by hand rather than derived from their shape.
#include <cstdint>
#include <vector>

namespace stripes::data {

// 40 x 24, types 1 to 4 (types 5 to 15 follow from the shape rules).
extern const std::vector<uint32_t> kBand40x24[4];
// 28 x 12, type 1.
extern const std::vector<uint32_t> kBand28x12Type1;

}  // namespace stripes::data
