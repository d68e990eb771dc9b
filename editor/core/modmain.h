#pragma once
// The start module: the three libraries the editor pins in memory (the
// language library, zlib and Kelvarin, from the program folder) and the
// error callback the transfer commands hand to Kelvarin.
#include "kelvarin.h"

namespace modMain {

struct LibraryHandles {
  void* language = nullptr;
  void* zlib = nullptr;
  void* comms = nullptr;
};

// Loads AppFolder + "/libcorvanelang.so", "/Dlls/libz.so.1" and
// "/libKelvarin.so", in that order; a library that cannot be loaded leaves
// its handle null and nothing is reported.
void loadLibraries();
// Frees the three handles in the same order; the handles are not cleared.
void freeLibraries();
// freeLibraries, then loadLibraries.
void reloadLibraries();
// The handles as the last loadLibraries left them.
const LibraryHandles& libraryHandles();

// Kelvarin's error callback: shows "<code>: <last error text>" with the
// critical icon, an OK button and the title "Error!".
void commsErrorCallback(kv_error code, const char* text);

}  // namespace modMain
