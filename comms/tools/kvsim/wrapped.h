#pragma once
// kvsim's own reader of the wrapped format the controller receives: wrap
// records ("wf", type, header, data, CRC) and containers of them.
#include <cstdint>
#include <string>
#include <vector>

namespace kvsim {

using Bytes = std::vector<uint8_t>;

struct WrapRecord {
  uint8_t type = 0;
  Bytes header;
  Bytes data;
};

struct ContainerItem {
  Bytes profiles;
  WrapRecord record;
};

struct Wrapped {
  bool container = false;
  WrapRecord record;                 // a single record
  Bytes containerHeader;             // a container's header bytes
  std::vector<ContainerItem> items;  // a container's records
};

// The record register: reflected CRC-32 from 0xFFFFFFFF, not inverted.
uint32_t recordCrc(const uint8_t* data, size_t size);

// Reads a whole wrap record or container; false with `why` when the bytes
// are not one (wrong marker, lengths that disagree, a CRC that fails).
bool readWrapped(const Bytes& bytes, Wrapped& out, std::string& why);

}  // namespace kvsim
