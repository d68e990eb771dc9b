#pragma once
// vistrelctl's windowless surface: the handle an emulator draws into, and
// its picture written as a PNG file. Failures throw com::Error.
#include <cstdint>
#include <memory>
#include <string>

namespace vistrelctl {

class Surface {
 public:
  Surface();
  ~Surface();
  // Makes a surface of w by h pixels; its handle.
  uint32_t make(int w, int h);
  // Writes the surface's last complete picture to `file`.
  void snap(const std::string& file);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vistrelctl
