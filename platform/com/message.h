#pragma once
// The messages between a client and its server process. On the socket each
// message is a 32-bit little-endian length followed by that many bytes; a
// length above kMaxMessage ends the connection.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "variant.h"

namespace com::wire {

inline constexpr size_t kMaxMessage = 1u << 20;

enum class Op : uint8_t {
  Create = 1,          // name: the class id to serve
  QueryInterface = 2,  // name: the interface's name or IID
  Get = 3,             // iface; name, or dispId when name is empty
  Put = 4,             // the same, values[0] the new value
  Call = 5,            // the same, values the arguments
  Reply = 6,           // hresult (with source, description on failure); values[0] the result;
                       // name: the interface granted by Create or QueryInterface
};

struct Message {
  Op op = Op::Reply;
  HRESULT hresult = kOk;
  DispId dispId = 0;
  std::string iface;
  std::string name;
  std::string source;
  std::string description;
  std::vector<Variant> values;

  bool operator==(const Message&) const = default;
};

// The message's bytes without the length prefix.
std::string encode(const Message& m);
// nullopt for anything that encode() cannot have written: an unknown op or
// variant type, a length running past the end, bytes left over.
std::optional<Message> decode(std::string_view bytes);

// The length prefix and the message.
std::string frame(const Message& m);

}  // namespace com::wire
