// The graphic record compressor of the second pass: pixels, optional crop
// to the bounding box and column delta, and a two-symbol run coder whose
// zero-run and literal lengths are searched per record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image.h"
#include "log.h"

namespace dbgen {

struct CompressionSettings {
  bool enabled = false;
  int zMin = 2, zMax = 4;
  int lMin = 4, lMax = 6;
  bool tryCrop = false;
  bool tryDelta = false;
  bool verbose = false;
  bool dump = false;
};

// Settings from the -j text (nullopt: no -j). Returns 0, or 1 after an
// invalid value (logged); compression is then off.
int ParseCompressionParams(const std::optional<std::string>& text, CompressionSettings& settings,
                           GeneratorLog& log);

constexpr size_t kMaxCodeBits = 8192;

class BitBuffer {
 public:
  bool put(bool bit);  // false when full
  size_t size() const { return bits_; }
  bool overflow() const { return overflow_; }
  bool bit(size_t i) const { return bytes_[i / 8] & (0x80 >> (i % 8)); }
  std::string packed() const { return std::string(reinterpret_cast<const char*>(bytes_.data()), (bits_ + 7) / 8); }
  void clear();

 private:
  std::array<uint8_t, kMaxCodeBits / 8> bytes_{};
  size_t bits_ = 0;
  bool overflow_ = false;
};

// Codes width × height pixels (0 or 1, column after column); returns the
// number of bits written. unread receives the pixels left after an overflow.
size_t encode(const uint8_t* pixels, int width, int height, int z, int l, BitBuffer& out, size_t* unread = nullptr);

struct CompressionStats {
  uint64_t read = 0;
  uint64_t written = 0;
};

// The compressed record's bytes (its LF included), or nullopt when the
// record keeps its uncompressed form.
std::optional<std::string> compressRecord(const GraphicRecord& record, int32_t width, int32_t height,
                                          const CompressionSettings& settings, const std::string& name,
                                          GeneratorLog& log);

}  // namespace dbgen
