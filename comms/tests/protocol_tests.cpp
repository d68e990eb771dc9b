// Pieces of the download protocol that need no line.
#include <gtest/gtest.h>

#include <string>

#include "kv_comms.h"
#include "kv_protocol.h"

namespace {

namespace kv = kelvarin;

TEST(SpeedChoice, FastRatesWinOverTheStandardOnes) {
  struct Case {
    uint16_t mask;
    int bit;
  } cases[] = {
      {0x0000, 3},           // nothing shared: 19200
      {0x301F, 13},          // a COM port host and a remote with everything
      {0x3FBF, 11},          // both over USB: 312500
      {0x001F, 4},           // 38400
      {0x2400 | 0x001F, 10}, // 115200 and 156250: 156250
      {0x1080, 7},           // 57600 and 62500: 62500
      {0x1000, 12},
      {0x0060, 6},           // 44642 and 52083, nothing above
  };
  for (const Case& c : cases) EXPECT_EQ(kv::baud_select(c.mask), c.bit) << std::hex << c.mask;
}

TEST(IntelHexChecksum, SumsTheDataBytesOnly) {
  uint32_t sum = 0;
  EXPECT_TRUE(kv::intelHexChecksum(":020000000102FB\r\n:00000001FF\r\n", sum));
  EXPECT_EQ(sum, 3u);
  EXPECT_TRUE(kv::intelHexChecksum(":0300100041ff0aA3\r\n:020000021000EC\r\n:00000001FF\r\n", sum));
  EXPECT_EQ(sum, 0x41u + 0xFF + 0x0A + 0x10 + 0x00);
  EXPECT_FALSE(kv::intelHexChecksum(":02000000010GFB\r\n:00000001FF\r\n", sum));  // not a digit
  EXPECT_FALSE(kv::intelHexChecksum(":020000000102FB\r\nX00000001FF\r\n", sum));  // CR not before a record
}

}  // namespace
