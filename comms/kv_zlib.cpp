#include "kv_zlib.h"

#include <dlfcn.h>

namespace kelvarin {

ModuleHandle DlModuleLoader::open(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

void* DlModuleLoader::symbol(ModuleHandle module, const char* name) { return dlsym(module, name); }

void DlModuleLoader::close(ModuleHandle module) {
  if (module) dlclose(module);
}

namespace {

bool readNumber(const char*& p, int32_t& out) {
  if (*p < '0' || *p > '9') return false;
  int64_t value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (*p++ - '0');
    if (value > INT32_MAX) return false;
  }
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

std::optional<ZlibVersion> parseZlibVersion(const char* text) {
  if (!text) return std::nullopt;
  ZlibVersion v;
  const char* p = text;
  if (!readNumber(p, v.major) || *p++ != '.' || !readNumber(p, v.minor)) return std::nullopt;
  if (*p == '.') {
    ++p;
    if (!readNumber(p, v.third)) return std::nullopt;
  }
  return v;
}

bool versionAccepted(const ZlibVersion& v, const ZlibVersion& min) {
  if (v.major != min.major) return false;
  return v.minor > min.minor || (v.minor == min.minor && v.third >= min.third);
}

}  // namespace kelvarin
