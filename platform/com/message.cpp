/*
 * Turns a Message into bytes and back. Both directions must walk the fields in the same order,
 * since nothing in the bytes names them; texts carry their length in front. Decoding reads on
 * after a failure and checks for it at a few points, and frame adds the length that a stream
 * reader needs.
 */
#include "message.h"

#include <cstring>

namespace com::wire {

namespace {

void putU8(std::string& out, uint8_t v) { out.push_back(char(v)); }
// Lowest byte first, whatever the machine: 0x01020304 goes out as 04 03 02 01.
void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void putText(std::string& out, std::string_view s) {
  putU32(out, uint32_t(s.size()));
  out.append(s);
}

struct Reader {
  std::string_view in;
  bool ok = true;

  uint8_t u8() {
    if (in.empty()) return fail(), 0;
    uint8_t v = uint8_t(in[0]);
    in.remove_prefix(1);
    return v;
  }
  uint32_t u32() {
    if (in.size() < 4) return fail(), 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[i])) << (8 * i);
    in.remove_prefix(4);
    return v;
  }
  std::string text() {
    uint32_t n = u32();
    // The length is held against the bytes left before copying, so a huge one allocates nothing.
    if (!ok || n > in.size()) return fail(), std::string();
    std::string s(in.substr(0, n));
    in.remove_prefix(n);
    return s;
  }
  // Emptying the input makes the failure stick: later reads find nothing and return 0 or an empty
  // text.
  void fail() { ok = false; in = {}; }
};

}  // namespace

std::string encode(const Message& m) {
  std::string out;
  putU8(out, uint8_t(m.op));
  putU32(out, m.hresult);
  putU32(out, uint32_t(m.dispId));
  putText(out, m.iface);
  putText(out, m.name);
  putText(out, m.source);
  putText(out, m.description);
  putU32(out, uint32_t(m.values.size()));
  for (const Variant& v : m.values) {
    putU8(out, uint8_t(v.type()));
    switch (v.type()) {
      case VarType::I2: {
        // Sent as two's complement, so -2 becomes FE FF.
        uint16_t x = uint16_t(int16_t(v.toI4()));
        putU8(out, uint8_t(x & 0xFF));
        putU8(out, uint8_t(x >> 8));
        break;
      }
      case VarType::I4: putU32(out, uint32_t(v.toI4())); break;
      case VarType::String: putText(out, v.toString()); break;
      // Other types write their type byte alone.
      default: break;
    }
  }
  return out;
}

std::optional<Message> decode(std::string_view bytes) {
  Reader r{bytes};
  Message m;
  uint8_t op = r.u8();
  if (op < uint8_t(Op::Create) || op > uint8_t(Op::Reply)) return std::nullopt;
  m.op = Op(op);
  m.hresult = r.u32();
  m.dispId = DispId(r.u32());
  m.iface = r.text();
  m.name = r.text();
  m.source = r.text();
  m.description = r.text();
  uint32_t count = r.u32();
  // Every value takes at least its type byte: a count beyond the bytes left is a lie.
  if (!r.ok || count > r.in.size()) return std::nullopt;
  m.values.reserve(count);
  for (uint32_t i = 0; i < count && r.ok; ++i) {
    switch (VarType(r.u8())) {
      case VarType::Empty: m.values.emplace_back(); break;
      case VarType::I2: {
        // Separate declarators fix the order, low byte first; two reads inside one expression
        // could run either way round.
        uint16_t lo = r.u8(), hi = r.u8();
        m.values.push_back(Variant::i2(int16_t(uint16_t(lo | (hi << 8)))));
        break;
      }
      case VarType::I4: m.values.emplace_back(int32_t(r.u32())); break;
      case VarType::String: m.values.emplace_back(r.text()); break;
      default: return std::nullopt;
    }
  }
  // Leftover bytes are refused too, so a body must end exactly with its last value.
  if (!r.ok || !r.in.empty()) return std::nullopt;
  return m;
}

std::string frame(const Message& m) {
  std::string body = encode(m);
  std::string out;
  putU32(out, uint32_t(body.size()));
  return out + body;
}

}  // namespace com::wire
