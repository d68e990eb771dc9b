#pragma once
// A module loader that offers zlib modules of any version, with or without
// their functions.
#include <map>
#include <string>
#include <vector>

#include "kv_zlib.h"

namespace kelvarin::testing {

struct FakeModule {
  ZlibVersionFn version = nullptr;  // null: the module has no version symbol
  bool hasCompress2 = true;
  bool hasCrc32 = true;
};

int fakeCompress2(unsigned char*, unsigned long*, const unsigned char*, unsigned long, int);
unsigned long fakeCrc32(unsigned long, const unsigned char*, unsigned int);

class FakeLoader : public ModuleLoader {
 public:
  std::map<std::string, FakeModule> modules;
  std::vector<std::string> opened, closed;

  ModuleHandle open(const char* name) override {
    opened.push_back(name);
    auto it = modules.find(name);
    return it == modules.end() ? nullptr : &it->second;
  }
  void* symbol(ModuleHandle module, const char* name) override {
    auto* m = static_cast<FakeModule*>(module);
    std::string n = name;
    if (n == "zlibVersion") return reinterpret_cast<void*>(m->version);
    if (n == "compress2" && m->hasCompress2) return reinterpret_cast<void*>(&fakeCompress2);
    if (n == "crc32" && m->hasCrc32) return reinterpret_cast<void*>(&fakeCrc32);
    return nullptr;
  }
  void close(ModuleHandle module) override {
    for (auto& [name, m] : modules)
      if (&m == module) closed.push_back(name);
  }
};

}  // namespace kelvarin::testing
