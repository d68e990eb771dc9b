// Fuzzes the compiler: the first byte picks the sign type and colour mode,
// the second the buffer size, the rest is markup of any bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "compiler.h"
#include "dump.h"
#include "signtypes.h"

namespace {

nevrall::Compiler compiler;
uint8_t out[2100];
char text[8000];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const nevrall::BuiltInSignType& type = nevrall::kSignTypes[data[0] % nevrall::kSignTypeCount];
    const uint8_t colourMode = uint8_t(data[0] >> 6);
    const int bufferSize = data[1] < 8 ? data[1] : 2000 - data[1];
    const nevrall::CompileTarget target{&type, colourMode, "444"};
    std::memset(out, 0xEE, sizeof out);
    const nevrall::CompileResult result = compiler.compile(out, bufferSize, data + 2, size - 2, target);
    if (result.length > bufferSize - 2 && result.length != 0)
        __builtin_trap();
    for (size_t i = size_t(bufferSize > 0 ? bufferSize : 0); i < sizeof out; ++i)
        if (out[i] != 0xEE)
            __builtin_trap();
    if (result.length > 0)
        nevrall::DumpCompiledMessage(text, sizeof text, out, result.length);
    return 0;
}
