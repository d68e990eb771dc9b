#pragma once

namespace vistrel {

// The server process's start procedure.
int Main(int argc, char** argv);

}  // namespace vistrel
