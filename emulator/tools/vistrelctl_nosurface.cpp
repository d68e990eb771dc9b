// Without the display library in the build vistrelctl has no surfaces.
#include "client.h"
#include "vistrelctl_surface.h"

namespace vistrelctl {

struct Surface::Impl {};
Surface::Surface() = default;
Surface::~Surface() = default;
uint32_t Surface::make(int, int) { throw com::Error(com::kFail, "vistrelctl", "No surfaces in this build"); }
void Surface::snap(const std::string&) { throw com::Error(com::kFail, "vistrelctl", "No surface made"); }

}  // namespace vistrelctl
