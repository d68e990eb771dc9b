/*
 * Checks the byte form of messages without a server process: round trips through encode and
 * decode, damaged bytes, and transfer over a socket pair. The damage is done at fixed offsets in
 * encoded messages, so a change to the layout needs new offsets here. The last test covers how
 * Error derives its number and text.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "channel.h"
#include "message.h"

using namespace com;
using namespace com::wire;

namespace {

Message sample() {
  Message m;
  m.op = Op::Put;
  m.hresult = 0x800A0005;
  m.dispId = 0x4003000E;
  m.iface = "_ELED";
  m.name = "signmsg";
  m.source = "Vistrel.ELED";
  m.description = "Invalid procedure call or argument";
  // Covers the empty value, a negative I2, the smallest I4 and non-ASCII text. The last string is
  // built with its length, as the zero byte would otherwise cut it to "a".
  m.values = {Variant(), Variant::i2(-2), Variant(int32_t(-2147483647 - 1)), Variant("\xc3\xa9t\xc3\xa9"),
              Variant(std::string("a\0b", 3))};
  return m;
}

TEST(ComMessage, EveryFieldAndVariantTypeComesBackAsWritten) {
  Message m = sample();
  auto back = decode(encode(m));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, m);
  // An I2 stays an I2 on the wire; the server turns it into I4.
  EXPECT_EQ(back->values[1].type(), VarType::I2);
  EXPECT_EQ(back->values[1].toI4(), -2);
}

TEST(ComMessage, DecodeRefusesWhatEncodeCannotHaveWritten) {
  const std::string good = encode(sample());
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string badOp = good;
  // One above Reply, the highest op.
  badOp[0] = 7;
  std::string zeroOp = good;
  zeroOp[0] = 0;
  std::string badType = encode([] {
    Message m;
    m.values = {Variant(1)};
    return m;
  }());
  // An I4 ends the message with a type byte and four bytes of number, so its type is fifth from
  // the end.
  badType[badType.size() - 5] = 9;  // the I4's type byte
  std::string lyingCount = encode(Message{});
  // A message without values ends in its four-byte value count, which now claims 0x0FFFFFFF values
  // with no bytes behind it.
  lyingCount.replace(lyingCount.size() - 4, 4, std::string("\xff\xff\xff\x0f", 4));
  std::string lyingText = good;
  // One byte of op and four each of hresult and dispId put the iface length at offset 9. Its low
  // byte goes from 5 to 240, more than the whole message holds.
  lyingText[9] = char(0xF0);  // iface length far beyond the bytes
  const Case cases[] = {
      {"empty", ""},
      {"unknown op", badOp},
      {"op 0", zeroOp},
      {"unknown variant type", badType},
      {"value count beyond the bytes", lyingCount},
      {"text length beyond the bytes", lyingText},
      {"cut short", good.substr(0, good.size() - 1)},
      {"bytes left over", good + "x"},
  };
  for (const Case& c : cases) EXPECT_FALSE(decode(c.bytes)) << c.what;
}

TEST(ComMessage, ReceiveRefusesALengthAboveTheCapWithoutReadingOn) {
  int sv[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  uint32_t len = uint32_t(kMaxMessage + 1);
  // Just the length is sent, so the refusal has to come from it alone.
  ASSERT_EQ(::write(sv[0], &len, 4), 4);
  Message out;
  EXPECT_EQ(receive(sv[1], out, std::chrono::steady_clock::now() + std::chrono::seconds(2)),
            IoStatus::Bad);
  // A message cut off by the peer's close is broken, a close between messages is a release.
  ASSERT_EQ(send(sv[0], sample(), std::nullopt), IoStatus::Ok);
  ::close(sv[0]);
  // Bytes sent before the close can still be read, so the whole message arrives first and Closed
  // follows.
  EXPECT_EQ(receive(sv[1], out, std::nullopt), IoStatus::Ok);
  EXPECT_EQ(out, sample());
  EXPECT_EQ(receive(sv[1], out, std::nullopt), IoStatus::Closed);
  ::close(sv[1]);
}

TEST(ComError, NumberOfAnErrorRaisedByNumberIsTheNumberElseTheHresult) {
  struct Case {
    HRESULT hr;
    // Under 0x800A the low 16 bits are the number: 0x01C5 gives 453. Other values come back whole,
    // as 0x800403E9 does.
    uint32_t number;
  } cases[] = {{0x800A0005, 5}, {0x800A0035, 53}, {0x800A01C5, 453},
               {0x800403E9, 0x800403E9}, {0x800706BA, 0x800706BA}, {0x80040154, 0x80040154}};
  for (auto c : cases) EXPECT_EQ(Error(c.hr).number(), c.number) << std::hex << c.hr;
  Error e(kClassNotRegistered);
  EXPECT_EQ(e.description(), "Class not registered");
  EXPECT_STREQ(Error(0x800403E9, "Vistrel.ELED", "Failed to Stop Display Thread").what(),
               "error 0x800403E9 Vistrel.ELED: Failed to Stop Display Thread");
}

}  // namespace
