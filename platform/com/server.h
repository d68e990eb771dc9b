#pragma once
// The server program's side: one object per process, served on the socket
// that the client's spawn left at kServerSocketFd.
#include "dispatch.h"

namespace com {

inline constexpr int kServerSocketFd = 3;
inline constexpr std::string_view kEmbeddingArg = "-Embedding";

// The server program's start: "--regserver" and "--unregserver" write and
// remove its registry entries (the program's own path as the server);
// kEmbeddingArg serves one object. Gives the exit code.
int serverMain(int argc, char** argv, const TypeLibrary& lib, ObjectFactory factory);

// Serves one object over the connected socket fd until the client lets go
// or its process ends; then releases the object. Gives the exit code.
int serve(int fd, const TypeLibrary& lib, ObjectFactory factory);

}  // namespace com
