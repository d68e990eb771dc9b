// The readable text of a compiled message.
#pragma once

#include <cstdint>

namespace nevrall {

// Writes the dump of `length` message bytes into text (at most size
// characters with the terminating zero); returns the characters written
// including the zero.
int DumpCompiledMessage(char* text, int size, const uint8_t* message, int length);

}  // namespace nevrall
