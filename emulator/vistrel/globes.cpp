// The server program's start: the program folder goes in front of PATH,
// then the one object of this process is served (or the registry written).
#include "globes.h"

#include "object_factory.h"
#include "server.h"
#include "shell.h"
#include "typelib.h"

namespace vistrel {

int Main(int argc, char** argv) {
  AddToPath(shell::programFolder().string());
  return com::serverMain(argc, argv, typeLibrary(), createObject);
}

}  // namespace vistrel

int main(int argc, char** argv) { return vistrel::Main(argc, argv); }
