#pragma once
// zlib is bound at run time: the module loader below is the seam through
// which tests offer modules of any version.
#include <cstdint>
#include <optional>

namespace kelvarin {

using ModuleHandle = void*;

class ModuleLoader {
 public:
  virtual ~ModuleLoader() = default;
  // Loads a module by its bare name through the system's search; null on failure.
  virtual ModuleHandle open(const char* name) = 0;
  // The address of an exported symbol; null when the module lacks it.
  virtual void* symbol(ModuleHandle module, const char* name) = 0;
  virtual void close(ModuleHandle module) = 0;
};

class DlModuleLoader final : public ModuleLoader {
 public:
  ModuleHandle open(const char* name) override;
  void* symbol(ModuleHandle module, const char* name) override;
  void close(ModuleHandle module) override;
};

using Compress2Fn = int (*)(unsigned char* dest, unsigned long* destLen, const unsigned char* source,
                            unsigned long sourceLen, int level);
using Crc32Fn = unsigned long (*)(unsigned long crc, const unsigned char* buf, unsigned int len);
using ZlibVersionFn = const char* (*)();

struct ZlibVersion {
  int32_t major = 0, minor = 0, third = 0;
};

// "major.minor" or "major.minor.third", anything after the numbers ignored
// ("1.2.13.1-motley"); a missing third number counts as 0 ("1.3").
std::optional<ZlibVersion> parseZlibVersion(const char* text);

// The major number must equal the minimum's; minor and third must reach it.
bool versionAccepted(const ZlibVersion& version, const ZlibVersion& minimum);

struct ZlibFile {
  const char* name;
  uint8_t variant;
  ZlibVersion minimum;
};

// Tried in this order. Both follow the C convention on Linux; the two
// attempts remain so that an older library can still serve.
inline constexpr ZlibFile kZlibFiles[] = {
    {"libz.so.1", 2, {1, 2, 1}},
    {"libz.so", 1, {1, 1, 4}},
};

}  // namespace kelvarin
