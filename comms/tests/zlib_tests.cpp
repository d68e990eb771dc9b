/*
 * Binds the system's real libz through Library and checks that the bound functions work.
 * kv_ensure_init must succeed first, since the function pointers are taken from the state it
 * fills. The CRC is compared with a known value, and packed text is unpacked again and compared
 * with the input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "corvanelang.h"
#include "kv_library.h"

namespace {

using UncompressFn = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);

TEST(RealZlib, BindsLibzAndItsFunctionsWork) {
  kelvarin::DlModuleLoader loader;
  kelvarin::Library lib(loader);
  ASSERT_EQ(lib.kv_ensure_init(), KV_NOERROR) << lib.state().lastErrorText;
  const kelvarin::State& s = lib.state();
  EXPECT_EQ(s.zlibVariant, 2);

  const std::string check = "123456789";
  EXPECT_EQ(s.crc32(0, reinterpret_cast<const unsigned char*>(check.data()), 9), 0xCBF43926ul);

  std::string input;
  for (int i = 0; i < 200; ++i) input += "destination " + std::to_string(i % 7) + "\n";
  std::vector<unsigned char> packed(input.size() + 64);
  // Holds the buffer's capacity going in and the packed size coming out. The input is 200 lines of
  // 14 bytes, so the result must stay below 700.
  unsigned long packedSize = packed.size();
  ASSERT_EQ(s.compress2(packed.data(), &packedSize, reinterpret_cast<const unsigned char*>(input.data()),
                        input.size(), 9),
            0);
  EXPECT_LT(packedSize, input.size() / 4);

  auto uncompress = reinterpret_cast<UncompressFn>(loader.symbol(s.zlibModule, "uncompress"));
  ASSERT_NE(uncompress, nullptr);
  std::string output(input.size(), '\0');
  unsigned long outputSize = output.size();
  ASSERT_EQ(uncompress(reinterpret_cast<unsigned char*>(output.data()), &outputSize, packed.data(), packedSize), 0);
  EXPECT_EQ(output, input);
}

}  // namespace
