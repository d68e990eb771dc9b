// The server program's seam: one object per process, and the program
// folder in front of PATH.
#include <cstdlib>

#include "ELED.h"
#include "object_factory.h"
#include "server.h"
#include "shell.h"
#include "typelib.h"

namespace vistrel {

std::unique_ptr<com::DispatchObject> createObject(const com::CoClass& cls) {
  if (cls.name == kClassELED) {
    // The surfaces the client hands over are named by its process.
    qdisplay::clientFromSocket(com::kServerSocketFd);
    return std::make_unique<ELED>(loadNevrall(shell::programFolder()), linkedDisplay());
  }
  if (cls.name == kClassEmulator) return std::make_unique<Emulator>();
  if (cls.name == kClassFlipDot) return std::make_unique<FlipDot>();
  return nullptr;
}

void AddToPath(const std::string& folder) {
  if (auto path = pathWithFolder(folder, std::getenv("PATH"))) setenv("PATH", path->c_str(), 1);
}

}  // namespace vistrel
