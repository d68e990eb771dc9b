/*
 * Parses received bytes into a Wrapped and checks every length and CRC on the way. readWrapped
 * tells a container from a single record by the third byte; both paths go through readRecord,
 * which recordCrc backs, and a container adds its own CRC around all its items. Each length is
 * tested against the buffer before the bytes behind it are read, so the order of the checks
 * matters. On failure why names the first test that failed, and out may already be partly filled.
 */
#include "wrapped.h"

namespace kvsim {

namespace {

// Lengths are stored with the high byte first, the CRCs with the low byte first, hence two
// readers.
uint32_t be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t le32(const uint8_t* p) {
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// One record at `at`; `used` is its length.
bool readRecord(const Bytes& b, size_t at, WrapRecord& out, size_t& used, std::string& why) {
  // 13 is the smallest record: marker 2, type 1, header length 2, data length 4 and CRC 4, with
  // header and data empty. A 5-byte header and 2000 data bytes make 2018.
  if (b.size() < at + 13 || b[at] != 'w' || b[at + 1] != 'f') return why = "no wrap record marker", false;
  out.type = b[at + 2];
  const size_t h = (size_t{b[at + 3]} << 8) | b[at + 4];
  if (b.size() < at + 9 + h) return why = "header longer than the record", false;
  const size_t n = be32(&b[at + 5 + h]);
  if (b.size() < at + 13 + h + n) return why = "data longer than the record", false;
  // The CRC covers everything before it, from the marker to the last data byte.
  if (recordCrc(&b[at], 9 + h + n) != le32(&b[at + 9 + h + n])) return why = "record CRC fails", false;
  out.header.assign(b.begin() + static_cast<long>(at + 5), b.begin() + static_cast<long>(at + 5 + h));
  out.data.assign(b.begin() + static_cast<long>(at + 9 + h), b.begin() + static_cast<long>(at + 9 + h + n));
  used = 13 + h + n;
  return true;
}

}  // namespace

// Works bit by bit from the lowest bit, so the polynomial is in its reversed form. Empty input
// gives 0xFFFFFFFF, and "123456789" gives 0x340BC6D9, the complement of the usual CRC-32.
uint32_t recordCrc(const uint8_t* data, size_t size) {
  uint32_t reg = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    reg ^= data[i];
    for (int k = 0; k < 8; ++k) reg = (reg & 1) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
  }
  return reg;
}

bool readWrapped(const Bytes& b, Wrapped& out, std::string& why) {
  out = Wrapped{};
  if (b.size() >= 3 && b[0] == 'w' && b[1] == 'f' && b[2] == 16) {
    out.container = true;
    // Ten fixed bytes and the CRC, with no header and no items.
    if (b.size() < 14) return why = "container too short", false;
    const size_t h = (size_t{b[3]} << 8) | b[4];
    if (b.size() < 10 + h) return why = "container header longer than the container", false;
    const size_t l = be32(&b[5 + h]);
    // The stored length counts all bytes before the CRC. This test comes first because the CRC is
    // then read at offset l.
    if (l + 4 != b.size()) return why = "container length disagrees", false;
    if (recordCrc(b.data(), l) != le32(&b[l])) return why = "container CRC fails", false;
    out.containerHeader.assign(b.begin() + 5, b.begin() + 5 + static_cast<long>(h));
    const size_t k = b[9 + h];
    size_t at = 10 + h;
    for (size_t i = 0; i < k; ++i) {
      if (at >= l) return why = "container item past the end", false;
      ContainerItem item;
      const size_t p = b[at];
      if (at + 1 + p > l) return why = "profile list past the end", false;
      item.profiles.assign(b.begin() + static_cast<long>(at + 1), b.begin() + static_cast<long>(at + 1 + p));
      at += 1 + p;
      size_t used = 0;
      // readRecord checks against the whole buffer, which includes the container's CRC. An item
      // that runs into those four bytes leaves at beyond l, and the test at the top of the loop or
      // the one after it rejects it.
      if (!readRecord(b, at, item.record, used, why)) return false;
      at += used;
      out.items.push_back(std::move(item));
    }
    if (at != l) return why = "container items do not fill it", false;
    return true;
  }
  size_t used = 0;
  if (!readRecord(b, 0, out.record, used, why)) return false;
  if (used != b.size()) return why = "bytes after the record", false;
  return true;
}

}  // namespace kvsim
