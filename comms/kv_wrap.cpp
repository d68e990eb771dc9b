#include "kv_wrap.h"

#include <algorithm>
#include <bitset>

namespace kelvarin {

namespace {

void putBE16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void putBE32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void putLE32(Bytes& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t getBE(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}

void appendCrc(Bytes& out) { putLE32(out, crcRegister(0xFFFFFFFFu, out.data(), out.size())); }

constexpr bool recordType(uint8_t type) { return (type >= 1 && type <= 12) || type == 17; }

}  // namespace

const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

uint32_t crcRegister(uint32_t reg, const uint8_t* data, size_t size) {
  const auto& t = crcTable();
  for (size_t i = 0; i < size; ++i) reg = t[(reg ^ data[i]) & 0xFF] ^ (reg >> 8);
  return reg;
}

int32_t writeWrapRecord(uint8_t type, const std::string& header, const uint8_t* data, size_t size,
                        Bytes& out) {
  if (!recordType(type)) return kWrapBadType;
  const size_t h = header.size();
  if (h > 0xFFFF) return kWrapHeaderTooLong;
  // Test firmware arrives wrapped already: its own record head is moved out
  // of the data and the tail filled with zeros.
  size_t skip = 0;
  if (type == 12) {
    if (h + 9 >= 512) return kWrapUpptestHeader;
    if (size < h + 525) return kWrapUpptestShort;
    skip = h + 9;
  } else if (type == 9 || type == 10) {
    if (h + 9 >= 48) return kWrapTestHeader;
    if (size < h + 59) return kWrapTestShort;
    skip = h + 9;
  }
  out.clear();
  out.reserve(size + h + 13);
  out.push_back('w');
  out.push_back('f');
  out.push_back(type);
  putBE16(out, static_cast<uint32_t>(h));
  out.insert(out.end(), header.begin(), header.end());
  putBE32(out, static_cast<uint32_t>(size));
  out.insert(out.end(), data + skip, data + size);
  out.insert(out.end(), skip, 0);
  appendCrc(out);
  return kWrapOk;
}

Bytes gzipMember(const uint8_t* image, size_t imageSize, const uint8_t* zlibStream, size_t zlibSize,
                 uint32_t imageCrc) {
  const bool comment = imageSize >= 16 && image[0] == 'A' && image[1] == 'L';
  const size_t deflateSize = zlibSize >= 6 ? zlibSize - 6 : 0;
  Bytes out;
  out.reserve(10 + (comment ? 17 : 0) + deflateSize + 8);
  for (uint8_t b : {0x1F, 0x8B, 0x08, comment ? 0x10 : 0x00, 0, 0, 0, 0, 0x00, 0x03}) out.push_back(b);
  if (comment) {
    out.insert(out.end(), image, image + 16);
    out.push_back(0);
  }
  if (deflateSize) out.insert(out.end(), zlibStream + 2, zlibStream + 2 + deflateSize);
  putLE32(out, imageCrc);
  putLE32(out, static_cast<uint32_t>(imageSize));
  return out;
}

bool containerRecordValid(const Bytes& r) {
  if (r.size() <= 12 || r[0] != 'w' || r[1] != 'f' || r[2] < 1 || r[2] > 12) return false;
  const size_t h = getBE(r, 3, 2);
  if (r.size() < 9 + h) return false;
  const size_t n = getBE(r, 5 + h, 4);
  return r.size() == h + n + 13 && crcRegister(0xFFFFFFFFu, r.data(), r.size()) == 0;
}

bool writeContainer(const std::string* header, const std::vector<ContainerItem>& items, Bytes& out) {
  if (items.size() > 0xFF || (header && header->size() + 1 > 0xFFFF)) return false;
  size_t total = 14 + items.size();
  for (const ContainerItem& item : items) {
    if (!containerRecordValid(*item.record) || item.profiles->size() > 0xFF) return false;
    total += item.profiles->size() + item.record->size();
  }
  const size_t h = header ? header->size() + 1 : 0;
  total += h;
  out.clear();
  out.reserve(total);
  out.push_back('w');
  out.push_back('f');
  out.push_back(16);
  putBE16(out, static_cast<uint32_t>(h));
  if (header) {
    out.insert(out.end(), header->begin(), header->end());
    out.push_back(0);
  }
  putBE32(out, static_cast<uint32_t>(total - 4));
  out.push_back(static_cast<uint8_t>(items.size()));
  for (const ContainerItem& item : items) {
    out.push_back(static_cast<uint8_t>(item.profiles->size()));
    out.insert(out.end(), item.profiles->begin(), item.profiles->end());
    out.insert(out.end(), item.record->begin(), item.record->end());
  }
  appendCrc(out);
  return true;
}

bool assignProfiles(std::vector<std::vector<uint8_t>*>& inputs) {
  if (inputs.empty()) return false;
  std::bitset<256> held;
  for (const auto* slots : inputs) {
    if (slots->empty()) return false;
    for (uint8_t p : *slots) held.set(p);
  }
  for (auto* slots : inputs)
    for (uint8_t& p : *slots) {
      if (p != 0xFF) continue;
      for (int n = 0; n < 255; ++n)
        if (!held.test(n)) {
          p = static_cast<uint8_t>(n);
          held.set(n);
          break;
        }
    }
  std::bitset<256> seen;
  for (const auto* slots : inputs)
    for (uint8_t p : *slots) {
      if (seen.test(p)) return false;
      seen.set(p);
    }
  return true;
}

namespace {

constexpr size_t kSegment = 0x10000;
constexpr size_t kHexLimit = 0x100000;  // what 16-bit segment values can address

void hexByte(std::string& out, uint8_t b, uint8_t& sum) {
  static const char digits[] = "0123456789ABCDEF";
  out.push_back(digits[b >> 4]);
  out.push_back(digits[b & 0xF]);
  sum = static_cast<uint8_t>(sum + b);
}

void hexRecord(std::string& out, uint8_t type, uint16_t address, const uint8_t* data, size_t count) {
  uint8_t sum = 0;
  out.push_back(':');
  hexByte(out, static_cast<uint8_t>(count), sum);
  hexByte(out, static_cast<uint8_t>(address >> 8), sum);
  hexByte(out, static_cast<uint8_t>(address), sum);
  hexByte(out, type, sum);
  for (size_t i = 0; i < count; ++i) hexByte(out, data[i], sum);
  uint8_t ignored = 0;
  hexByte(out, static_cast<uint8_t>(-sum), ignored);
  out += "\r\n";
}

void segmentRecord(std::string& out, uint32_t segment) {
  const uint8_t value[2] = {static_cast<uint8_t>(segment >> 8), static_cast<uint8_t>(segment)};
  hexRecord(out, 0x02, 0, value, 2);
}

}  // namespace

size_t intelHexLength(size_t size) {
  size_t length = (size / 16) * 45 + 13;
  if (size % 16) length += 13 + 2 * (size % 16);
  length += (size / kSegment) * 17;
  if (size > kSegment) length += 17;
  return length;
}

bool intelHex(const uint8_t* data, size_t size, std::string& out) {
  if (size >= kHexLimit) return false;
  out.clear();
  out.reserve(intelHexLength(size));
  if (size > kSegment) segmentRecord(out, 0);
  for (size_t at = 0; at < size; at += 16) {
    const size_t count = std::min<size_t>(16, size - at);
    hexRecord(out, 0x00, static_cast<uint16_t>(at % kSegment), data + at, count);
    if ((at + count) % kSegment == 0) segmentRecord(out, static_cast<uint32_t>((at + count) / kSegment) * 0x1000);
  }
  out += ":00000001FF\r\n";
  return true;
}

}  // namespace kelvarin
