#pragma once
// A fuzz target's own temporary folder for the files it reads and writes.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzztest {

// Makes "/tmp/<name>-XXXXXX" and removes it, whatever it holds, when the
// process ends. Call it once, from the target's first run.
inline std::string makeFuzzFolder(const char* name) {
  static std::string folder;
  std::string templ = std::string("/tmp/") + name + "-XXXXXX";
  if (mkdtemp(templ.data()) == nullptr) std::abort();
  folder = templ;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return folder;
}

}  // namespace fuzztest
